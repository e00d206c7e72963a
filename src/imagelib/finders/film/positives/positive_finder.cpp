// On positive film the gaps between the frames are as dark as the holder, and the bare lamp is
// bright, so the pictures are the patches of middle gray. They are only evidence: the frames that
// are reported lie on the regular grid of their strip.

#include "imagelib/finders/film/positives/positive_finder.h"

#include <optional>
#include <utility>
#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/finders/common/reading_order.h"
#include "imagelib/finders/film/core/film_levels.h"
#include "imagelib/finders/film/core/film_maps.h"
#include "imagelib/finders/film/core/frame_lists.h"
#include "imagelib/finders/film/positives/strip_layout.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kMinPieceShareOfFrame = 0.1;

LabelMap MapOfPictures(VardenmorContext& context, const FrameFormat& format) {
  const std::vector<int> histogram = SmoothedGrayHistogram(context);
  const int darkLevel = FindDarkLevel(histogram, FarValley::kIgnored);
  const int brightLevel = FindBrightLevel(histogram, darkLevel, format);
  LabelMap pictures = MapOfLevels(context.m_gray, {darkLevel, brightLevel});
  CleanWholeBedMap(pictures, context.m_dpi);
  return pictures;
}

void KeepPiecesOfFrames(Frames& pieces, const FrameFormat& format) {
  RemoveSmallFrames(pieces,
                    RoundHalfAway(static_cast<double>(format.Area()) * kMinPieceShareOfFrame));
  std::erase_if(pieces,
                [&](const ShapeRecord& piece) { return !FitsInFrame(piece.m_box, format); });
}

VardenmorStatus ReplacePiecesByFrames(Frames& pieces, const FrameFormat& format, Size image) {
  Frames frames;
  for (const std::optional<Box>& box : LayOutStrips(BoxesOf(pieces), format, image)) {
    if (box && SetFrameBox(frames.emplace_back(), *box, image) != VS_OK) return VS_FAILED;
  }
  pieces = std::move(frames);
  return VS_OK;
}

}  // namespace

VardenmorStatus FindPositiveFrames(VardenmorContext& context) {
  const FrameFormat format = FrameFormat::At(context.m_dpi);
  const Size image = context.ImageSize();
  if (image.IsEmpty()) return VS_OK;

  Frames frames = TraceFrames(MapOfPictures(context, format));
  if (SquareFrames(frames, context.m_Skew, image) != VS_OK) return VS_FAILED;
  if (MergeOverlappingFrames(frames, image) != VS_OK) return VS_FAILED;
  KeepPiecesOfFrames(frames, format);

  if (ReplacePiecesByFrames(frames, format, image) != VS_OK) return VS_FAILED;
  if (MergeOverlappingFrames(frames, image) != VS_OK) return VS_FAILED;

  OrderColumnMajor(frames);
  return ReportFrames(context, std::move(frames));
}

}  // namespace vesparol::imagelib
