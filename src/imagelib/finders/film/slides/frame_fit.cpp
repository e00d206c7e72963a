// Even the darkest part of a picture passes a little more light than the mount. So each axis gets a
// brightness profile that reaches as far as the frame could, and the frame's side is laid where
// that is brightest. While a window is too small to tell which way up it is, both lengths are tried
// on both axes, and the one that gains more by being long becomes the long side.

#include "imagelib/finders/film/slides/frame_fit.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "imagelib/finders/film/core/axis_extents.h"
#include "imagelib/finders/film/slides/profile_windows.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// Against the line's mean. A single highlight shows that a line crosses film.
constexpr int kBrightestPixelWeight = 2;

constexpr double kLeastScore = 1e-06;
constexpr double kGainWithoutShortScore = 100.0;  // For each unit of the long score.

// One value for each position of `area` along the axis.
std::vector<int> BrightnessProfile(const ByteMap& gray, const Box& area, Axis axis) {
  struct Line {
    std::int64_t sum = 0;
    int brightest = 0;
  };
  std::vector<Line> lines(ExtentAlong(area, axis).Length());
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      Line& line = lines[axis == Axis::kRows ? x - area.x0 : y - area.y0];
      line.sum += gray.At(x, y);
      line.brightest = std::max<int>(line.brightest, gray.At(x, y));
    }
  }

  const int lineLength = ExtentAcross(area, axis).Length();
  std::vector<int> profile(lines.size());
  std::ranges::transform(lines, profile.begin(), [=](const Line& line) {
    return kBrightestPixelWeight * line.brightest + RoundHalfAway(Share(line.sum, lineLength));
  });
  return profile;
}

Range Shifted(Range range, int by) { return {range.start + by, range.end + by}; }

struct LengthFit {
  Range extent;
  double score = 0;
};

// The profile starts at `origin`; `seen` and the answer are in image coordinates.
LengthFit FitLength(std::span<const int> profile, int origin, Range seen, int length) {
  const Range window = SnapWindowToSteps(profile, FindBrightestWindow(profile, length));
  return {Shifted(window, origin), MeasureWindowContrast(profile, window, Shifted(seen, -origin))};
}

// Nothing while both sides could still be the short one.
std::optional<Axis> LongAxisOf(const Box& window, const FrameFormat& format) {
  if (std::max(window.Width(), window.Height()) <= format.shortSide) return std::nullopt;
  return window.Width() >= window.Height() ? Axis::kRows : Axis::kColumns;
}

// Searches wherever a side that holds the window could lie.
ExtentFit FitSide(const ByteMap& gray, const Box& window, Axis axis, const FrameFormat& format) {
  const std::optional<Axis> longAxis = LongAxisOf(window, format);
  const bool isShort = longAxis && *longAxis != axis;
  const Range seen = ExtentAlong(window, axis);
  const int missing = std::max((isShort ? format.shortSide : format.longSide) - seen.Length(), 0);
  const Box reach = Intersection(Grown(window, missing, missing), gray.Bounds());
  return FitSlideExtent(gray, window, axis, ExtentAlong(reach, axis),
                        longAxis == axis ? SideLength::kLong : SideLength::kEither, format);
}

// How much better the long length fits than the short one.
double GainByBeingLong(const ExtentFit& fit) {
  return fit.shortScore > kLeastScore ? fit.longScore / fit.shortScore
                                      : fit.longScore * kGainWithoutShortScore;
}

bool CameOutLong(const ExtentFit& fit, const FrameFormat& format) {
  return fit.extent.Length() >= format.middle;
}

// Where only one side came out long it is the long one; otherwise the side that gained more.
bool IsPortrait(const ExtentFit& width, const ExtentFit& height, const FrameFormat& format) {
  if (CameOutLong(width, format) != CameOutLong(height, format)) return CameOutLong(height, format);
  return GainByBeingLong(height) > GainByBeingLong(width);
}

// A side that was taken as short by itself still has its long fit to offer, and the other way
// round.
Range AsLongSide(const ExtentFit& fit, const FrameFormat& format) {
  return CameOutLong(fit, format) ? fit.extent : fit.alternative.value_or(fit.extent);
}

Range AsShortSide(const ExtentFit& fit, const FrameFormat& format) {
  const bool hasWholeAlternative = fit.alternative && fit.alternative->Length() >= format.shortSide;
  return CameOutLong(fit, format) && hasWholeAlternative ? *fit.alternative : fit.extent;
}

SlideFit Combine(const ExtentFit& longFit, const ExtentFit& shortFit, Axis longAxis,
                 const FrameFormat& format) {
  return {BoxFromExtents(AsLongSide(longFit, format), AsShortSide(shortFit, format), longAxis),
          std::max(longFit.longScore + shortFit.shortScore, kLeastScore)};
}

}  // namespace

ExtentFit FitSlideExtent(const ByteMap& gray, const Box& window, Axis axis, Range search,
                         SideLength side, const FrameFormat& format) {
  const Range seen = ExtentAlong(window, axis);
  const bool triesLong = search.Length() >= format.longSide;
  const bool triesShort = side == SideLength::kEither && search.Length() >= format.shortSide;
  if (search == seen || (!triesLong && !triesShort)) return {search};

  const std::vector<int> profile =
      BrightnessProfile(gray, BoxFromExtents(search, ExtentAcross(window, axis), axis), axis);
  const auto fit = [&](int length) { return FitLength(profile, search.start, seen, length); };
  const LengthFit asLong = triesLong ? fit(format.longSide) : LengthFit{};
  const LengthFit asShort = triesShort ? fit(format.shortSide) : LengthFit{};

  const bool longWins = !triesShort || asLong.score > asShort.score;
  ExtentFit result{.extent = (longWins ? asLong : asShort).extent,
                   .shortScore = asShort.score,
                   .longScore = asLong.score};
  if (triesLong && triesShort) result.alternative = (longWins ? asShort : asLong).extent;
  return result;
}

SlideFit FitSlideFrame(const ByteMap& gray, const Box& window, const FrameFormat& format) {
  const ExtentFit width = FitSide(gray, window, Axis::kRows, format);
  const ExtentFit height = FitSide(gray, window, Axis::kColumns, format);
  return IsPortrait(width, height, format) ? Combine(height, width, Axis::kColumns, format)
                                           : Combine(width, height, Axis::kRows, format);
}

}  // namespace vesparol::imagelib
