// Which level blobs are backgrounds of their level. Geometry settles the clear cases first: a blob
// that reaches all four sides of the image is the page, and a filled panel nested in two others
// is a panel. The rim measures settle the rest of the blobs, and large blobs pass with a weaker
// rim. Containment has the last word: what lies inside content is content, and a background
// inside another that is nearly all of one level besides the outer one is a flat picture rather
// than a panel.

#include "zoning/blobs/level_backgrounds.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "regiontoolkit/rounding.h"
#include "zoning/blobs/level_contrast.h"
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

// 1 for a convex outline, less the more ragged it is.
double Simplicity(const BorderContrast& contrast) {
  return contrast.runComplexity > kLeastComplexity ? 1 / contrast.runComplexity : 0;
}

bool HasCleanRim(const BorderContrast& contrast) {
  const double inner = contrast.innerShare;
  const double outer = contrast.outerShare;
  const double simplicity = Simplicity(contrast);
  return inner >= kCleanInnerBand || inner + outer >= kCleanInnerAndOuter ||
         inner + outer + simplicity >= kCleanRim;
}

bool IsCutPage(const BorderContrast& contrast, double fill) {
  const double inner = contrast.innerShare;
  const double outer = contrast.outerShare;
  const double simplicity = Simplicity(contrast);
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
