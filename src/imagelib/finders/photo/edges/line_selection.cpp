// A print's side is a line with more edge on it than its neighbours have, and more than the many
// local maxima that texture and noise produce. Those make up the bulk of a histogram of coverage,
// and the sides its upper tail.

#include "imagelib/finders/photo/edges/line_selection.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "imagelib/finders/photo/edges/bin_moments.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr int kLeastProfileLength = 3;
constexpr int kPercentLevels = std::tuple_size_v<CoverageHistogram>;

constexpr double kOutlierDeviations = 1.96;
constexpr int kLeastTailLines = 5;
// Lines that are covered this well are all likely sides, so more of them are let through.
constexpr int kWellCoveredPercent = 67;
constexpr int kLeastWellCoveredTailLines = 15;

constexpr int kMostLines = 10;
constexpr int kLeastLines = 2;  // A print needs two sides in each direction.
constexpr int kLastFullBudgetCandidate = 5;

constexpr int kSurroundingLines = 2;  // On either side.
constexpr double kLeastSurroundingShare = 0.01;

int Percent(double share) { return Truncate(100 * share); }

// Skewed lines that only cut a corner of the image are too short to be judged.
int LeastLineLength(std::span<const ProfileBin> profile, int dpi) {
  const int longest = std::ranges::max(profile, {}, &ProfileBin::shapeCount).shapeCount;
  return std::min((longest + 1) / 2, std::max(dpi, 1));
}

// As if there were one more line, without any edge.
double MeanCoverage(std::span<const ProfileBin> profile, int leastLength) {
  double sum = 0;
  int count = 1;
  for (const ProfileBin& bin : profile) {
    if (bin.shapeCount < leastLength) continue;
    sum += bin.darkShare;
    ++count;
  }
  return sum / count;
}

// Every line of a plateau counts.
std::vector<int> FindLocalMaxima(std::span<const ProfileBin> profile, int leastLength) {
  std::vector<int> lines;
  const int last = static_cast<int>(profile.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const double share = profile[i].darkShare;
    if (profile[i].shapeCount >= leastLength && share >= profile[std::max(i - 1, 0)].darkShare &&
        share >= profile[std::min(i + 1, last)].darkShare) {
      lines.push_back(i);
    }
  }
  return lines;
}

CoverageHistogram CountByCoverage(std::span<const int> lines, std::span<const ProfileBin> profile) {
  CoverageHistogram lineCounts{};
  for (const int line : lines) {
    ++lineCounts[std::min(Percent(profile[line].darkShare), kPercentLevels - 1)];
  }
  return lineCounts;
}

// One line fewer for every second candidate after the first six.
int LineBudget(int candidateIndex) {
  return std::max(kMostLines - std::max(candidateIndex - kLastFullBudgetCandidate + 1, 0) / 2,
                  kLeastLines);
}

int LinesFrom(const CoverageHistogram& lineCounts, int level) {
  return std::accumulate(lineCounts.begin() + level, lineCounts.end(), 0);
}

// Outliers inflate the deviation that they are judged by, so they are peeled off in rounds.
int FindEndOfBulk(const CoverageHistogram& lineCounts) {
  int level = kPercentLevels;
  while (const std::optional<BinMoments> bulk =
             MeasureBinMoments(std::span(lineCounts).first(level))) {
    const int cut = std::max(Truncate(bulk->deviation * kOutlierDeviations + bulk->mean + 0.5), 1);
    if (cut >= level || LinesFrom(lineCounts, cut) == LinesFrom(lineCounts, level)) break;
    level = cut;
  }
  return level;
}

int LowerToAdmit(const CoverageHistogram& lineCounts, int level, int leastLines) {
  while (level > 0 && LinesFrom(lineCounts, level) < leastLines) --level;
  return level;
}

// A line's edge pixels, times how far its coverage rises above the barest line nearby.
double Distinctness(std::span<const ProfileBin> profile, int line) {
  const int first = std::max(line - kSurroundingLines, 0);
  const int end = std::min(line + kSurroundingLines + 1, static_cast<int>(profile.size()));
  const double barest =
      std::ranges::min(profile.subspan(first, end - first), {}, &ProfileBin::darkShare).darkShare;
  return profile[line].darkCount * profile[line].darkShare /
         std::max(barest, kLeastSurroundingShare);
}

}  // namespace

std::vector<int> SelectProfileLines(std::span<const ProfileBin> profile, int candidateIndex,
                                    int dpi) {
  if (std::ssize(profile) < kLeastProfileLength) return {};
  const int leastLength = LeastLineLength(profile, dpi);
  std::vector<int> lines = FindLocalMaxima(profile, leastLength);

  const int level = std::max(FindUpperTailLevel(CountByCoverage(lines, profile)),
                             Percent(MeanCoverage(profile, leastLength)));
  std::erase_if(lines, [&](int line) {
    return profile[line].darkCount == 0 || Percent(profile[line].darkShare) < level;
  });
  ReduceProfileLines(lines, profile, LineBudget(candidateIndex));
  return lines;
}

int FindUpperTailLevel(const CoverageHistogram& lineCounts) {
  if (LinesFrom(lineCounts, 0) <= kLeastTailLines) return 0;
  const int level = LowerToAdmit(lineCounts, FindEndOfBulk(lineCounts), kLeastTailLines);
  if (level < kWellCoveredPercent) return level;
  return std::max(LowerToAdmit(lineCounts, level, kLeastWellCoveredTailLines), kWellCoveredPercent);
}

void ReduceProfileLines(std::vector<int>& lines, std::span<const ProfileBin> profile, int budget) {
  if (std::ssize(lines) <= budget) return;
  std::ranges::stable_sort(lines, {}, [&](int line) { return Distinctness(profile, line); });
  lines.erase(lines.begin(), lines.end() - budget);
  std::ranges::sort(lines);
}

}  // namespace vesparol::imagelib
