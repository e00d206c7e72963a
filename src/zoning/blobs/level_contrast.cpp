// A background shows itself at its rim: just inside the outline lies its own level, just outside
// one other level, the one it sits on. Content that happens to be flat has a ragged rim with other
// levels on both sides. Bands of growing width are laid along the outline, and the rings between
// them are judged too, so that a thin halo along the edge does not hide a clean rim further in.
//
// Geometry settles the clear cases first: a blob that reaches all four sides of the image is the
// page, and a filled panel nested in two others is a panel. Containment settles the rest: what
// lies inside content is content, and a background inside another that is nearly all of one
// level besides the outer one is a flat picture rather than a panel.

#include "zoning/blobs/level_contrast.h"

#include <algorithm>
#include <numeric>

#include "regiontoolkit/scan_conversion.h"
#include "zoning/blobs/blob_runs.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// A blob of the whole image reaches all four sides.
constexpr int kAllSides = 4;

// A filled box nested at least this deep is a panel.
constexpr double kNestedPanelMinFill = 0.852;
constexpr int kNestedPanelMinContainers = 2;

// A container whose children cover more than this share of it holds content, not backgrounds.
constexpr double kCrowdedMinChildShare = 0.25;
constexpr int kCrowdedMinChildren = 2;

// The rim tests, from the inner band alone to the three measures together. The last of them is
// three times 0.95 as the arithmetic gives it, a step below 2.85.
constexpr double kCleanInnerBand = 0.95;
constexpr double kCleanInnerAndOuter = 1.9;
constexpr double kCleanRim = 2.8499999999999996;
constexpr double kLeastComplexity = 1e-6;
// A blob on three sides or more may be the page with a margin cut off.
constexpr int kPageMinSides = 3;
constexpr double kPageRim = 2.375;

// Large blobs pass with a weaker rim: their area counts in hundreds of square inches.
constexpr double kLargeBlobMinShare = 0.75;
constexpr double kLargeBlobMinScore = 0.95;
constexpr double kLargeBlobAreaSquareInches = 100;

// A background inside another that holds this much of its own level besides the outer one is a
// flat picture.
constexpr double kFlatPictureMinShare = 0.95;

constexpr int kLeastBandStep = 2;
constexpr int kMostRounds = 3;

// The level index of a byte of the extraction's level map, kNone for a byte that is none.
int LevelOfCode(std::uint8_t code) {
  if (code == 0) return 0;
  for (int level = 1; level < kLevelBinCount; ++level) {
    if (code == (256 >> level)) return level;
  }
  return kNone;
}

void CountLevel(LevelHistogram& histogram, std::uint8_t code) {
  const int level = LevelOfCode(code);
  if (level != kNone) ++histogram[level];
}

void CountRowLevels(LevelHistogram& histogram, const ByteMap& levelMap, int y, Range columns) {
  if (y < 0 || y >= levelMap.Height()) return;
  const int end = std::min(columns.end, levelMap.Width());
  for (int x = std::max(columns.start, 0); x < end; ++x) CountLevel(histogram, levelMap.At(x, y));
}

void CountColumnLevels(LevelHistogram& histogram, const ByteMap& levelMap, int x, Range rows) {
  if (x < 0 || x >= levelMap.Width()) return;
  const int end = std::min(rows.end, levelMap.Height());
  for (int y = std::max(rows.start, 0); y < end; ++y) CountLevel(histogram, levelMap.At(x, y));
}

// From the start of a line's first run to the end of its last.
struct LineBounds {
  int first = 0;
  int last = 0;
};

std::optional<LineBounds> BoundsOfLine(const RunShape& shape, int line) {
  const std::span<const Range> runs = shape.Row(line);
  if (runs.empty()) return std::nullopt;
  return LineBounds{runs.front().start, runs.back().end};
}

std::int64_t Total(const LevelHistogram& histogram) {
  return std::accumulate(histogram.begin(), histogram.end(), std::int64_t{0});
}

// A ring between two bands can lose columns near the box's sides, so its sum may be negative.
double Quotient(std::int64_t part, std::int64_t whole) {
  return whole != 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

double BinShare(const LevelHistogram& histogram, int level) {
  return Quotient(histogram[level], Total(histogram));
}

double MainBinShare(const LevelHistogram& histogram) {
  return Quotient(*std::ranges::max_element(histogram), Total(histogram));
}

LevelHistogram Ring(const LevelHistogram& band, const LevelHistogram& inner) {
  LevelHistogram ring{};
  for (int level = 0; level < kLevelBinCount; ++level) ring[level] = band[level] - inner[level];
  return ring;
}

bool IsLevelOf(int level, int levelCount) { return level >= 0 && level <= levelCount; }

// The span histogram that both share measures count: each row of the box from its first bound to
// its last, gaps included.
std::optional<LevelHistogram> RowSpanLevels(BlobRecord& blob, const ByteMap& levelMap) {
  if (!EnsureBlobRuns(blob, levelMap.Height())) return std::nullopt;
  LevelHistogram histogram{};
  const Box& box = blob.m_box;
  const int bottom = std::min(box.y1, levelMap.Height());
  for (int y = std::max(box.y0, 0); y < bottom; ++y) {
    const std::optional<LineBounds> bounds = BoundsOfLine(blob.m_runs, y);
    if (!bounds) continue;
    const Range span{std::max(bounds->first, box.x0), std::min(bounds->last, box.x1)};
    CountRowLevels(histogram, levelMap, y, span);
  }
  return histogram;
}

int BandStep(const CellGrid& grid) {
  return std::max((grid.m_cellWidth + grid.m_cellHeight + 1) / 2, kLeastBandStep);
}

// As many widths as fit in half the box twice over on both axes, the first always.
int BandRounds(int step, const Box& box) {
  for (int rounds = kMostRounds; rounds > 1; --rounds) {
    if (rounds * step < box.Width() / 2 && rounds * step < box.Height() / 2) return rounds;
  }
  return 1;
}

struct BandShapes {
  const RunShape& rows;
  const RunShape& columns;
};

double InnerShare(BandShapes shapes, const BlobRecord& blob, const ByteMap& levelMap, int binCount,
                  int step, int rounds) {
  double share = 0;
  LevelHistogram previous{};
  for (int round = 1; round <= rounds; ++round) {
    const LevelHistogram band = InnerBandLevelHistogram(shapes.rows, shapes.columns, blob.m_box,
                                                        levelMap, binCount, round * step);
    const LevelHistogram ring = Ring(band, previous);
    share = std::max({share, BinShare(band, blob.m_level), BinShare(ring, blob.m_level)});
    previous = band;
  }
  return share;
}

double OuterShare(BandShapes shapes, const ByteMap& levelMap, int binCount, int step, int rounds) {
  double share = 0;
  LevelHistogram previous{};
  for (int round = 1; round <= rounds; ++round) {
    const LevelHistogram band =
        OuterBandLevelHistogram(shapes.rows, shapes.columns, levelMap, binCount, round * step);
    const LevelHistogram ring = Ring(band, previous);
    share = std::max({share, MainBinShare(band), MainBinShare(ring)});
    previous = band;
  }
  return share;
}

double RunComplexity(const RunShape& rows, const RunShape& columns, const Box& box) {
  double complexity = 0;
  if (box.Width() >= 1 && box.Height() >= 1) {
    const int boundCount = 2 * rows.RunCount() + 2 * columns.RunCount();
    complexity = static_cast<double>(boundCount) / (2.0 * (box.Width() + box.Height()));
  }
  return std::max(complexity, 1.0);
}

// ---- The marking.

// Facts about each blob of the list that the rules read, and the marks they write.
struct Judgement {
  std::vector<double> fill;
  std::vector<int> sides;
  std::vector<int> childCount;
  std::vector<int> containerCount;
  std::vector<BorderContrast> contrast;
  // contains[i * n + j]: blob i contains blob j.
  std::vector<bool> contains;
  std::vector<bool> marks;
  int count = 0;

  bool Contains(int i, int j) const { return contains[static_cast<std::size_t>(i) * count + j]; }
};

int SidesReached(const Box& box, Size image) {
  return (box.x0 == 0) + (box.x1 == image.width) + (box.y0 == 0) + (box.y1 == image.height);
}

Judgement Survey(const std::vector<BlobRecord>& blobs, Size image) {
  const int n = static_cast<int>(blobs.size());
  Judgement judgement{.fill = std::vector<double>(n),
                      .sides = std::vector<int>(n),
                      .childCount = std::vector<int>(n),
                      .containerCount = std::vector<int>(n),
                      .contrast = std::vector<BorderContrast>(n),
                      .contains = std::vector<bool>(static_cast<std::size_t>(n) * n),
                      .marks = std::vector<bool>(n),
                      .count = n};
  for (int i = 0; i < n; ++i) {
    judgement.fill[i] = Share(blobs[i].m_area, blobs[i].m_box.Area());
    judgement.sides[i] = SidesReached(blobs[i].m_box, image);
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (j == i || !BoxInsideBox(blobs[j].m_box, blobs[i].m_box)) continue;
      const bool contained = PolygonContainedIn(blobs[j].m_outline, blobs[i].m_outline);
      judgement.contains[static_cast<std::size_t>(i) * n + j] = contained;
      // The page counts whatever lies in its box as its child.
      if (contained || judgement.sides[i] == kAllSides) {
        ++judgement.childCount[i];
        ++judgement.containerCount[j];
      }
    }
  }
  return judgement;
}

void MarkWholeImageBlob(Judgement& judgement) {
  int best = kNone;
  for (int i = 0; i < judgement.count; ++i) {
    if (judgement.sides[i] != kAllSides) continue;
    if (best == kNone || judgement.fill[i] > judgement.fill[best]) best = i;
  }
  if (best != kNone) judgement.marks[best] = true;
}

void MarkNestedPanels(Judgement& judgement) {
  for (int i = 0; i < judgement.count; ++i) {
    if (judgement.sides[i] < kAllSides && judgement.childCount[i] == 0 &&
        judgement.containerCount[i] >= kNestedPanelMinContainers &&
        judgement.fill[i] >= kNestedPanelMinFill) {
      judgement.marks[i] = true;
    }
  }
}

void UnmarkChildrenOf(Judgement& judgement, int i) {
  for (int j = 0; j < judgement.count; ++j) {
    if (judgement.Contains(i, j)) judgement.marks[j] = false;
  }
}

void UnmarkCrowdedContainers(Judgement& judgement, const std::vector<BlobRecord>& blobs) {
  for (int i = 0; i < judgement.count; ++i) {
    if (judgement.containerCount[i] < 1 || judgement.childCount[i] < kCrowdedMinChildren) continue;
    std::int64_t childArea = 0;
    for (int j = 0; j < judgement.count; ++j) {
      if (judgement.Contains(i, j)) childArea += blobs[j].m_area;
    }
    if (blobs[i].m_area > 0 &&
        static_cast<double>(childArea) / static_cast<double>(blobs[i].m_area) >
            kCrowdedMinChildShare) {
      UnmarkChildrenOf(judgement, i);
    }
  }
}

bool MeasureUnmarked(Judgement& judgement, ZoningState& state) {
  for (int i = 0; i < judgement.count; ++i) {
    if (judgement.marks[i]) continue;
    const std::optional<BorderContrast> contrast = MeasureBlobBorderContrast(
        state.m_blobs[i], state.m_levelMap, state.m_levelCount, state.m_grid);
    if (!contrast) return false;
    judgement.contrast[i] = *contrast;
  }
  return true;
}

bool HasCleanRim(const BorderContrast& contrast) {
  const double inner = contrast.innerShare;
  const double outer = contrast.outerShare;
  const double simplicity =
      contrast.runComplexity > kLeastComplexity ? 1 / contrast.runComplexity : 0;
  return inner >= kCleanInnerBand || inner + outer >= kCleanInnerAndOuter ||
         inner + outer + simplicity >= kCleanRim;
}

bool IsCutPage(const BorderContrast& contrast, double fill) {
  const double inner = contrast.innerShare;
  const double outer = contrast.outerShare;
  const double simplicity =
      contrast.runComplexity > kLeastComplexity ? 1 / contrast.runComplexity : 0;
  return inner + outer + simplicity >= kPageRim && inner + outer + fill >= kPageRim;
}

void MarkCleanRims(Judgement& judgement) {
  for (int i = 0; i < judgement.count; ++i) {
    if (!judgement.marks[i]) judgement.marks[i] = HasCleanRim(judgement.contrast[i]);
    if (!judgement.marks[i] && judgement.sides[i] >= kPageMinSides) {
      judgement.marks[i] = IsCutPage(judgement.contrast[i], judgement.fill[i]);
    }
  }
}

bool IsLargeAndEven(double share, double hundredsOfSquareInches) {
  return share >= kLargeBlobMinShare && share + hundredsOfSquareInches >= kLargeBlobMinScore;
}

bool MarkLargeBlobs(Judgement& judgement, ZoningState& state) {
  const double squareInch =
      std::max(static_cast<double>(state.m_resolution.x) * state.m_resolution.y, 1.0);
  for (int i = 0; i < judgement.count; ++i) {
    if (judgement.marks[i]) continue;
    BlobRecord& blob = state.m_blobs[i];
    const double size = static_cast<double>(blob.m_area) / squareInch / kLargeBlobAreaSquareInches;
    if (IsLargeAndEven(judgement.contrast[i].innerShare, size)) {
      judgement.marks[i] = true;
      continue;
    }
    const std::optional<double> own =
        MeasureBlobOwnLevelShare(blob, state.m_levelMap, state.m_levelCount);
    if (!own) return false;
    judgement.marks[i] = IsLargeAndEven(*own, size);
  }
  return true;
}

bool SettleContainment(Judgement& judgement, ZoningState& state) {
  for (int i = 0; i < judgement.count; ++i) {
    if (!judgement.marks[i]) {
      UnmarkChildrenOf(judgement, i);
      continue;
    }
    for (int j = 0; j < judgement.count; ++j) {
      if (!judgement.marks[j] || !judgement.Contains(i, j)) continue;
      const std::optional<double> share =
          MeasureBlobLevelShare(state.m_blobs[j], state.m_levelMap, state.m_levelCount,
                                state.m_blobs[i].m_level, state.m_blobs[j].m_level);
      if (!share) return false;
      if (*share >= kFlatPictureMinShare) judgement.marks[j] = false;
    }
  }
  return true;
}

}  // namespace

LevelHistogram InnerBandLevelHistogram(const RunShape& rows, const RunShape& columns,
                                       const Box& box, const ByteMap& levelMap, int binCount,
                                       int bandWidth) {
  LevelHistogram histogram{};
  if (binCount != kLevelBinCount) return histogram;
  for (int y = box.y0; y < box.y1; ++y) {
    const std::optional<LineBounds> bounds = BoundsOfLine(rows, y);
    if (!bounds) continue;
    const int f = bounds->first;
    const int l = bounds->last;
    CountRowLevels(histogram, levelMap, y, {std::max(f, box.x0), std::min(f + bandWidth, box.x1)});
    CountRowLevels(histogram, levelMap, y, {std::max(l - bandWidth, box.x0), std::min(l, box.x1)});
  }
  // The corners were counted with the rows.
  for (int x = box.x0 + bandWidth; x < box.x1 - bandWidth; ++x) {
    const std::optional<LineBounds> bounds = BoundsOfLine(columns, x);
    if (!bounds) continue;
    const int f = bounds->first;
    const int l = bounds->last;
    CountColumnLevels(histogram, levelMap, x,
                      {std::max(f, box.y0), std::min(f + bandWidth, box.y1)});
    CountColumnLevels(histogram, levelMap, x,
                      {std::max(l - bandWidth, box.y0), std::min(l, box.y1)});
  }
  return histogram;
}

LevelHistogram OuterBandLevelHistogram(const RunShape& rows, const RunShape& columns,
                                       const ByteMap& levelMap, int binCount, int bandWidth) {
  LevelHistogram histogram{};
  if (binCount != kLevelBinCount) return histogram;
  for (int y = 0; y < levelMap.Height(); ++y) {
    const std::optional<LineBounds> bounds = BoundsOfLine(rows, y);
    if (!bounds) continue;
    CountRowLevels(histogram, levelMap, y, {bounds->first - bandWidth, bounds->first});
    CountRowLevels(histogram, levelMap, y, {bounds->last, bounds->last + bandWidth});
  }
  for (int x = 0; x < levelMap.Width(); ++x) {
    const std::optional<LineBounds> bounds = BoundsOfLine(columns, x);
    if (!bounds) continue;
    CountColumnLevels(histogram, levelMap, x, {bounds->first - bandWidth, bounds->first});
    CountColumnLevels(histogram, levelMap, x, {bounds->last, bounds->last + bandWidth});
  }
  return histogram;
}

std::optional<BorderContrast> MeasureBlobBorderContrast(BlobRecord& blob, const ByteMap& levelMap,
                                                        int levelCount, const CellGrid& grid) {
  if (levelCount + 1 < 2 || !IsLevelOf(blob.m_level, levelCount)) return BorderContrast{};
  blob.m_runs = ScanConvertPolygon(blob.m_outline, levelMap.Height());
  const RunShape columns = ScanConvertColumns(blob.m_outline, levelMap.Width());
  if (blob.m_runs.IsEmpty() || columns.IsEmpty()) return std::nullopt;

  const int binCount = levelCount + 1;
  const int step = BandStep(grid);
  const int rounds = BandRounds(step, blob.m_box);
  const BandShapes shapes{blob.m_runs, columns};
  return BorderContrast{.innerShare = InnerShare(shapes, blob, levelMap, binCount, step, rounds),
                        .outerShare = OuterShare(shapes, levelMap, binCount, step, rounds),
                        .runComplexity = RunComplexity(blob.m_runs, columns, blob.m_box)};
}

std::optional<double> MeasureBlobOwnLevelShare(BlobRecord& blob, const ByteMap& levelMap,
                                               int levelCount) {
  if (levelCount + 1 < 2 || !IsLevelOf(blob.m_level, levelCount)) return 0.0;
  if (!EnsureBlobRuns(blob, levelMap.Height())) return std::nullopt;
  if (levelCount + 1 != kLevelBinCount) return 0.0;
  const std::optional<LevelHistogram> spans = RowSpanLevels(blob, levelMap);
  if (!spans) return std::nullopt;
  return BinShare(*spans, blob.m_level);
}

std::optional<double> MeasureBlobLevelShare(BlobRecord& blob, const ByteMap& levelMap,
                                            int levelCount, int excluded, int counted) {
  if (levelCount + 1 < 2 || !IsLevelOf(excluded, levelCount) || !IsLevelOf(counted, levelCount)) {
    return 0.0;
  }
  if (!EnsureBlobRuns(blob, levelMap.Height())) return std::nullopt;
  if (levelCount + 1 != kLevelBinCount) return 0.0;
  const std::optional<LevelHistogram> spans = RowSpanLevels(blob, levelMap);
  if (!spans) return std::nullopt;
  return Share((*spans)[counted], Total(*spans) - (*spans)[excluded]);
}

LevelContrastMarks MarkBlobsByLevelContrast(ZoningState& state) {
  const Size image = state.m_levelMap.Extent();
  const int count = static_cast<int>(state.m_blobs.size());
  if (count < 1 || image.IsEmpty()) return {.marks = std::vector<bool>(count)};

  Judgement judgement = Survey(state.m_blobs, image);
  MarkWholeImageBlob(judgement);
  MarkNestedPanels(judgement);
  UnmarkCrowdedContainers(judgement, state.m_blobs);
  const auto failed = [&] { return LevelContrastMarks{ZS_FAILED, std::move(judgement.marks)}; };
  if (!MeasureUnmarked(judgement, state)) return failed();
  MarkCleanRims(judgement);
  if (!MarkLargeBlobs(judgement, state) || !SettleContainment(judgement, state)) return failed();
  return {.marks = std::move(judgement.marks)};
}

}  // namespace vesparol::zoning
