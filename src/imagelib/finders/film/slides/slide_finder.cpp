// In transmitted light a mount is a dark frame, and its window is whatever it encloses that is not
// dark. Where the picture is as dark as the mount, that is only a part of the window, so each is
// completed to a whole frame before it is judged.

#include "imagelib/finders/film/slides/slide_finder.h"

#include <optional>
#include <utility>

#include "imagelib/core/ink_map.h"
#include "imagelib/finders/common/reading_order.h"
#include "imagelib/finders/film/core/film_levels.h"
#include "imagelib/finders/film/core/film_maps.h"
#include "imagelib/finders/film/core/frame_lists.h"
#include "imagelib/finders/film/slides/frame_fit.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMaxBridgedGapPixels = 2;  // Thin dark lines in a picture do not part its window.

std::optional<LabelMap> MapOfSlideWindows(VardenmorContext& context) {
  const int darkLevel = FindDarkLevel(SmoothedGrayHistogram(context), FarValley::kTaken);
  const LabelMap dark = MapOfLevels(context.m_gray, {0, darkLevel});
  LabelMap mounts = dark;
  CleanWholeBedMap(mounts, context.m_dpi);

  std::optional<LabelMap> windows = MapOfWindows(std::move(mounts), dark);
  if (windows) CloseShortGaps(*windows, kMaxBridgedGapPixels, kMaxBridgedGapPixels);
  return windows;
}

VardenmorStatus CompleteToFrames(Frames& windows, const ByteMap& gray, const FrameFormat& format) {
  for (VardenmorComponent& window : windows) {
    const SlideFit fit = FitSlideFrame(gray, window.m_box, format);
    window.m_scores.photo = fit.confidence;
    if (SetFrameBox(window, fit.box, gray.Extent()) != VS_OK) return VS_FAILED;
  }
  return VS_OK;
}

}  // namespace

VardenmorStatus FindSlides(VardenmorContext& context) {
  const FrameFormat format = FrameFormat::At(context.m_dpi);
  const Size image = context.ImageSize();
  if (image.IsEmpty()) return VS_OK;

  std::optional<LabelMap> windows = MapOfSlideWindows(context);
  if (!windows) return VS_FAILED;
  Frames frames = TraceFrames(std::move(*windows));
  if (SquareFrames(frames, context.m_Skew, image) != VS_OK) return VS_FAILED;
  if (MergeOverlappingFrames(frames, image) != VS_OK) return VS_FAILED;
  RemoveSmallFrames(frames, format.SixthOfArea());

  if (CompleteToFrames(frames, context.m_gray, format) != VS_OK) return VS_FAILED;
  ResolveFrameOverlaps(frames, format, image);
  RemoveMisfits(frames, format, image);
  RemoveBlankFrames(frames, context.m_gray);

  OrderRowMajor(frames);
  return ReportFrames(context, std::move(frames));
}

}  // namespace vesparol::imagelib
