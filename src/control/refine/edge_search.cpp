// Cutting into a picture is worse than leaving a sliver of its surround. Every search therefore
// gives up as soon as the lines that it has passed show picture content.

#include "control/refine/edge_search.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace vesparol {
namespace {

// So many strong edge pixels are picture detail, not dust.
constexpr int kContentStrongEdges = 5;

// Gray levels that a rectangle's edge must exceed.
constexpr int kRectEdgeMinLaplace = 30;
constexpr int kRectEdgeMinRise = 15;

// Gray levels above the background.
constexpr int kPhotoLineMinLevel = 30;
constexpr int kMaxPhotoContrast = 100;

// So much of a profile's sum is picture content.
constexpr int kContentPercentOfTotal = 3;

// Steps from line to line, in percent of the photo's contrast. An edge begins with one steep step
// or a steep pair, and takes in the second and third while they are still steep.
constexpr int kSingleStepPercent = 35;
constexpr int kDoubleStepPercent = 50;
constexpr int kFollowingStepPercent = 30;
constexpr int kTrailingStepPercent = 25;

// The rise at a slot's edge is measured from this many lines before it to as many after.
constexpr int kSlotRiseReach = 2;

// What an edge must score to displace one further out.
constexpr int kDisplacingPercent = 125;

std::int64_t PercentOf(std::int64_t value, int percent) { return value * percent / 100; }

// Roughly the mean level of the lines that cross the photo.
std::int64_t PhotoContrast(std::span<const int> mean, std::int64_t total) {
  const auto photoLines =
      std::ranges::count_if(mean, [](int level) { return level > kPhotoLineMinLevel; });
  return std::min<std::int64_t>(total / (photoLines + 1), kMaxPhotoContrast);
}

// The number of steps in the edge that begins at the first of these lines; 0 when none does.
int PhotoEdgeWidth(std::span<const int, 4> lines, std::int64_t contrast) {
  const int first = lines[1] - lines[0];
  const int second = lines[2] - lines[1];
  const int third = lines[3] - lines[2];
  const auto isSteep = [=](int step, int percent) { return step > PercentOf(contrast, percent); };

  if (isSteep(first, kSingleStepPercent)) {
    if (isSteep(third, kTrailingStepPercent)) return 3;
    return isSteep(second, kFollowingStepPercent) ? 2 : 1;
  }
  if (isSteep(first + second, kDoubleStepPercent)) {
    return isSteep(third, kFollowingStepPercent) ? 3 : 2;
  }
  return 0;
}

// Fades from the whole Laplace mean at the expected inset to nothing in the middle of the slot.
int SlotEdgeScore(const EdgeProfiles& profiles, int line, int expectedInset) {
  const int rise =
      profiles.mean[line + kSlotRiseReach] - profiles.mean[std::max(line - kSlotRiseReach, 0)];
  if (rise < 0) return 0;
  if (line <= expectedInset) return profiles.laplace[line];

  const float middle = static_cast<float>(profiles.Length()) / 2;
  return static_cast<int>(static_cast<float>(profiles.laplace[line]) *
                          (middle - static_cast<float>(line)) /
                          (middle - static_cast<float>(expectedInset)));
}

}  // namespace

void EdgeProfiles::Reverse() {
  for (LineProfile* profile : {&mean, &laplace, &strongEdges}) std::ranges::reverse(*profile);
}

int FindRectEdge(const EdgeProfiles& profiles) {
  int strongEdgesPassed = 0;
  for (int line = 1; line < profiles.Length() / 4; ++line) {
    const int rise = profiles.mean[line + 1] - profiles.mean[line - 1];
    if (profiles.laplace[line] > kRectEdgeMinLaplace && rise > kRectEdgeMinRise) return line + 1;
    strongEdgesPassed += profiles.strongEdges[line];
    if (strongEdgesPassed >= kContentStrongEdges) break;
  }
  return 0;
}

int FindPhotoEdge(std::span<const int> mean) {
  const std::int64_t total = std::accumulate(mean.begin(), mean.end(), std::int64_t{0});
  const std::int64_t contrast = PhotoContrast(mean, total);
  const std::int64_t content = PercentOf(total, kContentPercentOfTotal);

  std::int64_t passed = 0;
  for (int line = 0; line < std::ssize(mean) / 4 && passed < content; ++line) {
    const int width = PhotoEdgeWidth(mean.subspan(line).first<4>(), contrast);
    if (width > 0) return line + width;
    passed += mean[line];
  }
  return 0;
}

SlotEdge FindSlotEdge(const EdgeProfiles& profiles, int expectedInset) {
  SlotEdge best;
  int strongEdgesPassed = 0;
  for (int line = 1; line < profiles.Length() / 2; ++line) {
    strongEdgesPassed += profiles.strongEdges[line - 1];
    if (strongEdgesPassed >= kContentStrongEdges) break;
    const int score = SlotEdgeScore(profiles, line, expectedInset);
    if (score > PercentOf(best.score, kDisplacingPercent)) best = {line + 1, score};
  }
  return best;
}

}  // namespace vesparol
