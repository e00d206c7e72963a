// The level passes grow a border strip together with whatever area of its level touches it. The
// blob's pixels are painted into a window of its box, the bands along the sides that the box
// reaches are removed there, and what is left falls into pieces. The largest piece is the real
// area; the smaller ones are handed back to the label map so that the later passes can make
// blobs of them, and the band pixels stay claimed by no one.

#include "zoning/blobs/border_bands.h"

#include <utility>
#include <vector>

#include "regiontoolkit/border_bands.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::zoning {
namespace {

bool ReachesASide(BorderSides sides) {
  return sides.left || sides.right || sides.top || sides.bottom;
}

// Every blob of the level passes is both.
bool IsFromLevelPasses(const BlobRecord& blob) { return blob.m_isLevelBlob && blob.m_isPhotoBlob; }

// The band depth rests on the mean resolution as a real, since it is used unrounded.
double PixelsPerInch(Resolution dpi) { return (dpi.x + dpi.y + 1) / 2.0; }

// What is left of the blob in a window of its box, in pieces of the window's coordinates; nothing
// when the outline crosses no row.
std::optional<std::vector<ShapeRecord>> PiecesAfterBands(const BlobRecord& blob,
                                                         const ZoningState& state,
                                                         BorderSides sides) {
  const RunShape runs = ScanConvertPolygon(blob.m_outline, state.Height());
  if (runs.IsEmpty()) return std::nullopt;
  Window crop(blob.m_box, state.ImageSize());
  PaintRunShapeWindow(crop, runs, kLabelForeground);
  RemoveBorderBandsAt(crop, PixelsPerInch(state.m_resolution), sides);
  return TakeRegions(crop);
}

void HandBackPiece(ShapeRecord& piece, Point origin, LabelMap& labelMap) {
  piece.m_runs.Translate(origin);
  FillRunShape(labelMap, piece.m_runs);
}

[[nodiscard]] bool StripBlob(BlobRecord& blob, ZoningState& state, BorderSides sides) {
  std::optional<std::vector<ShapeRecord>> pieces = PiecesAfterBands(blob, state, sides);
  if (!pieces) return false;
  const int kept = LargestRegion(*pieces);
  if (kept == kNone) return true;  // Nothing is left: the blob stays as it was.

  const Point origin = blob.m_box.Origin();
  for (int k = 0; k < static_cast<int>(pieces->size()); ++k) {
    if (k != kept) HandBackPiece((*pieces)[k], origin, state.m_labelMap);
  }
  ShapeRecord& piece = (*pieces)[kept];
  blob.m_outline = Translated(std::move(piece.m_outline), origin);
  blob.ComputeBounds();
  blob.m_area = piece.m_area;
  return true;
}

}  // namespace

ZoningStatus StripBorderBandsFromLevelBlobs(ZoningState& state) {
  for (BlobRecord& blob : state.m_blobs) {
    if (!IsFromLevelPasses(blob) || blob.m_box.IsEmpty()) continue;
    const BorderSides sides = SidesOnImageBorder(blob.m_box, state.ImageSize());
    if (!ReachesASide(sides)) continue;
    if (!StripBlob(blob, state, sides)) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
