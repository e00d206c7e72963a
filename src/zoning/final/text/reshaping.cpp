// Rules and underlines often reach the last stage as small text-like regions, a long rule in
// several pieces. Those that are thin, straight and solid are found first; each is then grown
// along its direction over the other pieces of the same rule and becomes one drawing.

#include "zoning/final/text/reshaping.h"

#include <vector>

#include "zoning/final/text/line_bands.h"
#include "zoning/final/text/line_detection.h"

namespace vesparol::zoning {

ZoningStatus ReshapeTextLikeRegions(ZoningState& state) {
  if (state.m_regions.empty()) return ZS_OK;
  std::vector<LinePiece> pieces = DetectLines(state);
  return JoinLinePieces(state, pieces);
}

}  // namespace vesparol::zoning
