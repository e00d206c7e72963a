// A content blob straddles a level blob when their boxes meet, not all of its outline lies in the
// level blob, and its runs stick out across the level blob's boundary. A framed rectangle inside
// the page never takes content. Of several level blobs crossed, the one sharing the most pixels
// takes the blob, else the one of the darkest level, else the smallest. A level blob that takes
// members paints itself and them into one map and is traced again from its own pixels, so that
// a member meeting it only at a corner cannot replace it.

#include "zoning/blobs/overlap_merge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "regiontoolkit/adjacency.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// Smaller or thinner than this, in square inches or inches, a straddler is a fringe.
constexpr double kFringeMaxSquareInches = 0.1;
constexpr double kFringeMaxThicknessInches = 0.1;
constexpr double kLeastHalfPerimeter = 1e-6;
// A target that says the blob is to leave the list.
constexpr int kRemovedTarget = -2;

bool IsWholeImageLevelBlob(const BlobRecord& blob, Size image) {
  return blob.m_isLevelBlob && blob.HasRectangleOutline() &&
         blob.m_area == std::int64_t{image.width} * image.height;
}

bool Crosses(const BlobRecord& content, const BlobRecord& level) {
  return BoxesMeet(content.m_box, level.m_box) &&
         !PolygonInsidePolygon(content.m_outline, level.m_outline) &&
         RunShapesCross(content, level);
}

bool IsFramedBoxInsidePage(const BlobRecord& level, Size image) {
  const Box& box = level.m_box;
  return level.HasRectangleOutline() && box.x0 > 0 && box.x1 < image.width && box.y0 > 0 &&
         box.y1 < image.height;
}

bool ReachesImageSide(const Box& box, Size image) {
  return box.x0 == 0 || box.x1 == image.width || box.y0 == 0 || box.y1 == image.height;
}

// Small by area, or thin: the area over half the outline's length, both in inches.
bool IsFringe(const BlobRecord& blob, Resolution dpi) {
  const double squareInch = static_cast<double>(dpi.x) * dpi.y;
  const double size = blob.m_area / squareInch;
  std::int64_t perimeter = 0;
  for (std::size_t v = 1; v < blob.m_outline.size(); ++v) {
    perimeter += std::abs(blob.m_outline[v].x - blob.m_outline[v - 1].x) +
                 std::abs(blob.m_outline[v].y - blob.m_outline[v - 1].y);
  }
  const double halfPerimeter = perimeter / (2 * std::sqrt(squareInch));
  const double thickness =
      halfPerimeter > kLeastHalfPerimeter ? size / halfPerimeter : halfPerimeter;
  return size < kFringeMaxSquareInches || thickness < kFringeMaxThicknessInches;
}

struct Straddler {
  bool merges = false;
  int target = kNone;
  bool removed = false;
};

class OverlapMerge {
 public:
  OverlapMerge(ZoningState& state, int levelBlobCount)
      : m_state(state),
        m_blobs(state.m_blobs),
        m_image(state.ImageSize()),
        m_levelCount(levelBlobCount),
        m_firstLevel(IsWholeImageLevelBlob(state.m_blobs[0], m_image) ? 1 : 0),
        m_straddlers(state.m_blobs.size()) {}

  void Run() {
    for (int i = m_levelCount; i < std::ssize(m_blobs); ++i) ChooseTarget(i);
    DropBorderFringes();
    std::vector<int> memberCounts = CountMembers();
    for (int j = m_firstLevel; j < m_levelCount; ++j) {
      if (memberCounts[j] > 0) Absorb(j);
    }
    MarkFringes();
    RemoveMarked();
  }

 private:
  std::vector<int> CrossedLevelBlobs(int i) const {
    std::vector<int> crossed;
    for (int j = m_firstLevel; j < m_levelCount; ++j) {
      if (Crosses(m_blobs[i], m_blobs[j]) && !IsFramedBoxInsidePage(m_blobs[j], m_image)) {
        crossed.push_back(j);
      }
    }
    return crossed;
  }

  // The one level blob that holds `best` of the measure, or nothing when none or several do.
  template <typename Measure>
  static std::optional<int> SoleHolder(const std::vector<int>& crossed, Measure measure,
                                       std::int64_t best) {
    int holder = kNone;
    for (int j : crossed) {
      if (measure(j) != best) continue;
      if (holder != kNone) return std::nullopt;
      holder = j;
    }
    return holder == kNone ? std::nullopt : std::optional<int>(holder);
  }

  int ChooseAmong(int i, const std::vector<int>& crossed) const {
    std::vector<std::int64_t> shared(m_levelCount, 0);
    std::int64_t mostShared = 0;
    for (int j : crossed) {
      shared[j] = MeasureRunShapeOverlap(m_blobs[i], m_blobs[j]);
      mostShared = std::max(mostShared, shared[j]);
    }
    if (mostShared > 0) {
      if (auto holder = SoleHolder(
              crossed, [&](int j) { return shared[j]; }, mostShared)) {
        return *holder;
      }
    }
    // The lightest band, level 0, counts only when every crossed blob lies on it.
    int darkest = 0;
    for (int j : crossed) {
      const int level = m_blobs[j].m_level;
      if (level != 0 && (darkest == 0 || level < darkest)) darkest = level;
    }
    if (auto holder = SoleHolder(
            crossed, [&](int j) { return std::int64_t{m_blobs[j].m_level}; }, darkest)) {
      return *holder;
    }
    int smallest = crossed.front();
    for (int j : crossed) {
      if (m_blobs[j].m_area < m_blobs[smallest].m_area) smallest = j;
    }
    return smallest;
  }

  void ChooseTarget(int i) {
    if (m_blobs[i].m_isPhotoBlob) return;
    const std::vector<int> crossed = CrossedLevelBlobs(i);
    if (crossed.empty()) return;
    m_straddlers[i].merges = true;
    m_straddlers[i].target = crossed.size() == 1 ? crossed.front() : ChooseAmong(i, crossed);
  }

  void DropBorderFringes() {
    for (int i = m_levelCount; i < std::ssize(m_blobs); ++i) {
      Straddler& straddler = m_straddlers[i];
      if (straddler.merges && ReachesImageSide(m_blobs[i].m_box, m_image) &&
          IsFringe(m_blobs[i], m_state.m_resolution)) {
        straddler.target = kRemovedTarget;
        straddler.removed = true;
      }
    }
  }

  std::vector<int> CountMembers() {
    std::vector<int> counts(m_levelCount, 0);
    for (int i = m_levelCount; i < std::ssize(m_blobs); ++i) {
      Straddler& straddler = m_straddlers[i];
      if (!straddler.merges) continue;
      if (straddler.target < 0 || straddler.target >= m_levelCount) {
        straddler.merges = false;
        straddler.target = kNone;
      } else {
        ++counts[straddler.target];
      }
    }
    return counts;
  }

  // The first pixel of the level blob's own runs on its box rows.
  std::optional<Point> OwnPixel(const BlobRecord& level) const {
    std::optional<Point> first;
    ForEachRun(level.m_runs, Intersection(m_image.Bounds(), level.m_box), [&](int y, Range run) {
      if (!first) first = Point{run.start, y};
    });
    return first;
  }

  static bool Holds(const RunShape& runs, Point pixel) {
    return std::ranges::any_of(runs.Row(pixel.y), [&](const Range& run) {
      return run.start <= pixel.x && pixel.x < run.end;
    });
  }

  // The painted region that holds `pixel`; regions before it are erased on the way.
  std::optional<ShapeRecord> TraceRegionHolding(Point pixel, int startRow) {
    for (;;) {
      std::optional<ShapeRecord> region = TraceFirstRegion(m_canvas, startRow);
      if (!region) return std::nullopt;
      if (Holds(region->m_runs, pixel)) return region;
      startRow = region->m_runs.Rows().start;
      EraseRunShape(m_canvas, region->m_runs);
    }
  }

  void Absorb(int j) {
    if (m_canvas.IsEmpty()) m_canvas = LabelMap(m_image);
    BlobRecord& level = m_blobs[j];
    Range rows = level.m_box.Rows();
    FillRunShapeRows(m_canvas, level.m_runs, level.m_box.Rows());
    for (int i = m_levelCount; i < std::ssize(m_blobs); ++i) {
      if (!m_straddlers[i].merges || m_straddlers[i].target != j) continue;
      BlobRecord& member = m_blobs[i];
      FillRunShapeRows(m_canvas, member.m_runs, member.m_box.Rows());
      member.m_parent = j;
      rows = {std::min(rows.start, member.m_box.y0), std::max(rows.end, member.m_box.y1)};
    }
    if (const std::optional<Point> own = OwnPixel(level)) {
      if (std::optional<ShapeRecord> region = TraceRegionHolding(*own, rows.start)) {
        level.ReplaceShape(std::move(*region));
      }
    }
    ClearRect(m_canvas, {0, m_image.width, rows.start, rows.end});
  }

  void MarkFringes() {
    for (int i = m_levelCount; i < std::ssize(m_blobs); ++i) {
      if (m_straddlers[i].merges && IsFringe(m_blobs[i], m_state.m_resolution)) {
        m_straddlers[i].removed = true;
      }
    }
  }

  void RemoveMarked() {
    for (int i = m_levelCount; i < std::ssize(m_blobs);) {
      if (!m_straddlers[i].removed) {
        ++i;
        continue;
      }
      RemoveFromList(m_blobs, i);
      m_straddlers.erase(m_straddlers.begin() + i);
    }
  }

  ZoningState& m_state;
  std::vector<BlobRecord>& m_blobs;
  Size m_image;
  int m_levelCount;
  int m_firstLevel;
  std::vector<Straddler> m_straddlers;
  LabelMap m_canvas;  // Image-sized, painted and cleared one level blob at a time.
};

}  // namespace

void MergeOverlappingBlobs(ZoningState& state, int levelBlobCount) {
  const Size image = state.ImageSize();
  const double squareInch = static_cast<double>(state.m_resolution.x) * state.m_resolution.y;
  levelBlobCount = std::min(levelBlobCount, static_cast<int>(state.m_blobs.size()));
  if (levelBlobCount < 1 || image.width < 0 || image.height < 0 || squareInch <= 1.0) {
    return;
  }
  OverlapMerge(state, levelBlobCount).Run();
}

}  // namespace vesparol::zoning
