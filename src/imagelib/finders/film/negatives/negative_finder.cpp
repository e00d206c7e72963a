// A strip of negatives is an area of middle brightness that a dark holder encloses. Each strip is
// cut where the film shows no picture, and the pieces are then held against what is known of film:
// its frames have one size, and follow each other at one pitch.

#include "imagelib/finders/film/negatives/negative_finder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/finders/common/reading_order.h"
#include "imagelib/finders/film/core/film_levels.h"
#include "imagelib/finders/film/core/film_maps.h"
#include "imagelib/finders/film/core/frame_format.h"
#include "imagelib/finders/film/core/frame_lists.h"
#include "imagelib/finders/film/negatives/frame_grid.h"
#include "imagelib/finders/film/negatives/frame_separators.h"
#include "imagelib/finders/film/negatives/frame_sizes.h"
#include "imagelib/finders/film/negatives/stray_frame.h"
#include "imagelib/finders/film/negatives/strip_openings.h"

namespace vesparol::imagelib {
namespace {

// A sixth of a frame is enough for a candidate, which the pitch may yet complete.
constexpr std::int64_t kLeastSixthsOfFrame = 4;

// Darker is holder, and brighter is open light.
Range FindFilmLevels(VardenmorContext& context, const FrameFormat& format) {
  const std::vector<int> histogram = SmoothedGrayHistogram(context);
  const int darkLevel = FindDarkLevel(histogram, FarValley::kIgnored);
  // Half open: for 40 and 200, the strip profiles count levels 40 to 199 as film, and
  // ClearOpenLight takes out 200 and up.
  return {darkLevel, FindBrightLevel(histogram, darkLevel, format)};
}

// Labels and levels are paired by index, so both maps must have the same extent. A label is only
// ever cleared, never set.
void ClearOpenLight(LabelMap& map, const ByteMap& gray, int brightLevel) {
  const std::span<Label> labels = map.Bytes();
  const std::span<const std::uint8_t> levels = gray.Bytes();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i] = levels[i] >= brightLevel ? kLabelBackground : labels[i];
  }
}

std::optional<LabelMap> MapOfFilm(const VardenmorContext& context, Range filmLevels,
                                  const FrameFormat& format) {
  // Stays unaltered while its copy is cleaned and sealed, as MapOfWindows takes both.
  const LabelMap dark = MapOfLevels(context.m_gray, {0, filmLevels.start});
  LabelMap holder = dark;
  CleanWholeBedMap(holder, context.m_dpi);
  SealStripOpenings(holder, context.m_gray, filmLevels.start, format);

  std::optional<LabelMap> film = MapOfWindows(std::move(holder), dark);
  // The holder map parts only dark from not dark, so open light has to be ruled out by its level
  // here.
  if (film) ClearOpenLight(*film, context.m_gray, filmLevels.end);
  return film;
}

std::optional<Frames> TraceRectangles(LabelMap map, double skewRadians) {
  // Read first, because the map is moved away on the next line.
  const Size image = map.Extent();
  Frames rectangles = TraceFrames(std::move(map));
  if (SquareFrames(rectangles, skewRadians, image) != VS_OK) return std::nullopt;
  // Merging compares boxes, so it has to follow the squaring, which changes them.
  if (MergeOverlappingFrames(rectangles, image) != VS_OK) return std::nullopt;
  return rectangles;
}

std::optional<Frames> FindCandidates(const VardenmorContext& context, Range filmLevels,
                                     const FrameFormat& format) {
  std::optional<LabelMap> film = MapOfFilm(context, filmLevels, format);
  if (!film) return std::nullopt;
  const std::optional<Frames> strips = TraceRectangles(std::move(*film), context.m_Skew);
  if (!strips) return std::nullopt;

  LabelMap cells(context.ImageSize());
  for (const ShapeRecord& strip : *strips) {
    const Window window = MaskStripWindow(context.m_gray, strip);
    // Painting clears the strip's whole box first, so it relies on the merging in TraceRectangles
    // to keep a later strip from wiping an earlier one's cells. A piece too short both ways gets
    // no cells and drops out here.
    PaintFrameCells(cells, strip.m_box, FindFrameSeparators(window, filmLevels, format));
  }
  return TraceRectangles(std::move(cells), context.m_Skew);
}

VardenmorStatus CleanFrames(Frames& frames, const VardenmorContext& context, int darkLevel,
                            const FrameFormat& format) {
  const Size image = context.ImageSize();
  // With a sixth of 1000 pixels, a piece of 1500 stays for now, but unless a step in between
  // enlarges it, the last removal, at 4000, drops it.
  RemoveSmallFrames(frames, format.SixthOfArea());
  ResolveFrameOverlaps(frames, format, image);
  if (FitFramesToPitch(frames, format, image) != VS_OK) return VS_FAILED;
  // Follows the pitch, since a frame is judged by its area, which a corrected top or bottom
  // changes.
  RemoveMisfits(frames, format, image);
  RemoveBlankFrames(frames, context.m_gray);
  RemoveStrayFrame(frames, context.m_gray, darkLevel, format);
  RemoveSmallFrames(frames, kLeastSixthsOfFrame * format.SixthOfArea());
  // Comes last because frames grow over others in line with them: a blank or stray one still in
  // the list could stretch the good ones.
  return HarmonizeFrameSizes(frames, context.m_dpi, image);
}

}  // namespace

VardenmorStatus FindNegatives(VardenmorContext& context) {
  const FrameFormat format = FrameFormat::At(context.m_dpi);
  const Range filmLevels = FindFilmLevels(context, format);

  std::optional<Frames> frames = FindCandidates(context, filmLevels, format);
  if (!frames || CleanFrames(*frames, context, filmLevels.start, format) != VS_OK) return VS_FAILED;

  for (VardenmorComponent& frame : *frames) frame.m_scores.photo = 1.0;
  // Sorted only now, since HarmonizeFrameSizes meets the frames in list order, and another order
  // could change what they grow to.
  OrderColumnMajor(*frames);
  return ReportFrames(context, std::move(*frames));
}

}  // namespace vesparol::imagelib
