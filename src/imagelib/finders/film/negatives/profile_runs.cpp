// A run of values above 0 is cut at its lowest point for as long as it could hold two frames. What
// is left is one frame and some overhang. The frame is centred in the run, and each of its ends
// then moves outwards if the profile shows a better place for it.

#include "imagelib/finders/film/negatives/profile_runs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iterator>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_lines.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// An overhang at the end of the profile is picture when it stays below both, as shares of the
// picture's own height in the profile.
constexpr double kSlightStep = 0.15;
constexpr double kSlightContrast = 0.3;

// The picture is sampled inside the frame over this many times the run's excess length.
constexpr int kPictureSampleExcesses = 2;

// Foreground on the runs, once none is longer than `longest`. Cutting each long run at its first
// lowest point, again and again, hits exactly the points that are the first lowest of some stretch
// that is just too long.
std::vector<Label> MarkRuns(std::span<const int> profile, int longest) {
  std::vector<Label> marks(profile.size());
  std::ranges::transform(profile, marks.begin(),
                         [](int value) { return value > 0 ? kLabelForeground : kLabelBackground; });
  std::deque<int> lows;  // In the stretch that ends at i, the points with nothing lower after them.
  for (int i = 0; i < std::ssize(profile); ++i) {
    while (!lows.empty() && profile[lows.back()] > profile[i]) lows.pop_back();
    lows.push_back(i);
    if (lows.front() < i - longest) lows.pop_front();
    if (i >= longest) marks[lows.front()] = kLabelBackground;
  }
  return marks;
}

// One end of a run that is longer than the frame centred in it.
struct RunEnd {
  int runBound = 0;
  int frameBound = 0;
  int inward = 0;  // The step towards the frame: 1 or -1.
  Range overhang;  // Between the two bounds.
  Range picture;   // A sample from just inside the frame.
};

struct Step {
  int position = 0;
  int height = 0;
};

// The first of them.
Step SteepestStep(std::span<const int> profile, const RunEnd& end) {
  Step steepest;
  for (int i = end.overhang.start; i < end.overhang.end; ++i) {
    const int height = std::abs(profile[i] - profile[i + end.inward]);
    if (height > steepest.height) steepest = {i, height};
  }
  return steepest;
}

bool IsOnProfile(std::span<const int> profile, int position) {
  return position >= 0 && position < std::ssize(profile);
}

// A position counts as 0 unless it has a neighbour further in.
int MeanHeight(std::span<const int> profile, Range positions, int inward) {
  std::int64_t sum = 0;
  for (int i = positions.start; i < positions.end; ++i) {
    if (IsOnProfile(profile, i + inward)) sum += profile[i];
  }
  return RoundHalfAway(Share(sum, positions.Length()));
}

// The position just outside the run.
int OutsideOf(const RunEnd& end) { return end.inward > 0 ? end.runBound - 1 : end.runBound; }

// A run that ends in a blank, or that was cut at a step steeper than any in its overhang, ends
// where its picture does. Past the end of the profile nothing shows that, so there only an
// overhang that is hardly distinct from the picture counts as picture.
bool OverhangIsPicture(std::span<const int> profile, const RunEnd& end, int steepestStep,
                       double steepness, double contrast) {
  const int outside = OutsideOf(end);
  if (!IsOnProfile(profile, outside)) return steepness < kSlightStep && contrast < kSlightContrast;
  return profile[outside] == 0 ||
         std::abs(profile[outside + end.inward] - profile[outside]) > steepestStep;
}

// The run's own bound, the steepest step in the overhang, or the bound of the centred frame,
// whichever the overhang's height and steps speak for.
int RefineBound(std::span<const int> profile, const RunEnd& end) {
  const Step step = SteepestStep(profile, end);
  const int overhang = MeanHeight(profile, end.overhang, end.inward);
  const int picture = MeanHeight(profile, end.picture, end.inward);
  const double steepness = Share(step.height, picture);
  const double contrast = 1 - Share(std::min(overhang, picture), std::max(overhang, picture));
  if (OverhangIsPicture(profile, end, step.height, steepness, contrast)) return end.runBound;
  return contrast < steepness ? step.position : end.frameBound;
}

Range TrimToFrame(std::span<const int> profile, Range run, int frameLength) {
  const int excess = run.Length() - frameLength;
  if (excess <= 0) return run;
  const int start = run.start + (excess + 1) / 2;
  const int end = start + frameLength;
  return {RefineBound(profile, {.runBound = run.start,
                                .frameBound = start,
                                .inward = 1,
                                .overhang = {run.start, start},
                                .picture = {start, start + kPictureSampleExcesses * excess}}),
          RefineBound(profile, {.runBound = run.end,
                                .frameBound = end,
                                .inward = -1,
                                .overhang = {end, run.end},
                                .picture = {end - kPictureSampleExcesses * excess, end}})};
}

}  // namespace

std::vector<Range> SplitProfileRuns(std::span<const int> profile, const FrameFormat& format) {
  const int halfway = (format.longSide + format.shortSide + 1) / 2;
  const int longestSingleRun = halfway + format.longSide;  // A longer one holds two frames.
  std::vector<Label> marks = MarkRuns(profile, longestSingleRun);
  std::vector<Range> frames;
  ForEachRunOf({marks.data(), static_cast<int>(marks.size()), 1}, kLabelForeground, [&](Range run) {
    const int side = run.Length() <= halfway ? format.shortSide : format.longSide;
    frames.push_back(TrimToFrame(profile, run, side));
  });
  return frames;
}

}  // namespace vesparol::imagelib
