// An outlier's own skew is outweighed when blobs of its kind inside the window surround it with
// much more area. The surroundings are a square of the blob's longer side, laid across its text
// lines so that it reaches the lines above and below in a paragraph. Close outliers need less
// weight against them than distant ones, and beyond two ring widths none is overruled.

#include "zoning/core/skew_neighbours.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

// Decides which outlying blobs of one group keep their own skew, by weighing each against the
// in-window blobs around it. GroupSkewNeighbours checks its input, then makes two passes with
// NeighbourTest, first over outliers up to 2.5 degrees beyond the window, then over those up to 5
// degrees. For each one a search square is laid over the page, in-window blobs of the same kind
// that touch it are collected, and their summed area is compared with a multiple of the outlier's.
// The outcome is written into the caller's outlier marks, where a cleared mark means overruled.
constexpr double kRingWidthRadians = 0.04363323129986111;  // 2.5 degrees.
constexpr double kInnerRingMassFactor = 5.0;
constexpr double kOuterRingMassFactor = 10.0;

bool HasSameSize(std::size_t size, SkewWindowMarks marks, std::span<const int> groups,
                 std::span<const int> support) {
  return marks.inWindow.size() == size && marks.outlier.size() == size && groups.size() == size &&
         support.size() == size;
}

// An interval of `length` centred on `centre`, shifted inside [0, limit); shrunk only when the
// image is shorter.
Range CentredInside(int centre, int length, int limit) {
  // Taking the start as centre - length + half keeps the length exact when it is odd: length 5 at
  // centre 10 gives half 3 and the interval [8, 13).
  const int half = RoundHalfAway(length / 2.0);
  Range range{centre - length + half, centre + half};
  if (range.end > limit) range = {limit - length, limit};
  // Must follow the clamp at the end, which can push the start below 0: length 120 in limit 100
  // becomes [-20, 100) there and [0, 100) here.
  if (range.start < 0) range = {0, std::min(length, limit)};
  return range;
}

bool SearchesAcrossRows(const BlobRecord& blob) {
  if (blob.m_orientationDecided) return blob.m_horizontalText;
  return blob.m_box.Width() >= blob.m_box.Height();
}

// The side is the box's extent along its text, which is sure to be the longer one only when the
// direction is guessed from the box. A horizontal blob over columns 10 to 110 and rows 40 to 60
// searches rows 0 to 100 in the same columns.
Box SearchSquare(const BlobRecord& blob, Size image) {
  const Box& box = blob.m_box;
  if (SearchesAcrossRows(blob)) {
    const Range rows = CentredInside((box.y0 + box.y1 + 1) / 2, box.Width(), image.height);
    return {box.x0, box.x1, rows.start, rows.end};
  }
  const Range columns = CentredInside((box.x0 + box.x1 + 1) / 2, box.Height(), image.width);
  return {columns.start, columns.end, box.y0, box.y1};
}

class NeighbourTest {
 public:
  NeighbourTest(std::span<const BlobRecord> blobs, SkewWindowMarks marks, int group,
                std::span<const int> groups, std::span<const int> support, Size image)
      : m_blobs(blobs),
        m_marks(marks),
        m_group(group),
        m_groups(groups),
        m_support(support),
        m_image(image) {}

  int Count() const { return static_cast<int>(m_blobs.size()); }

  // Unsupported blobs do not count, which matches the supported list whose size the consensus
  // passes as expectedMembers.
  bool IsMember(int j) const { return m_groups[j] == m_group && m_support[j] > 0; }

  int CountMembers() const {
    int members = 0;
    for (int j = 0; j < Count(); ++j) members += IsMember(j);
    return members;
  }

  bool IsOpenOutlier(int j) const {
    return IsMember(j) && m_marks.inWindow[j] == 0 && m_marks.outlier[j] == 1;
  }

  // Marks first, then tests: a blob absorbed in one ring is not tested in the next.
  template <typename InRing>
  void AbsorbRing(InRing inRing, double factor) {
    std::vector<std::uint8_t> ring(m_blobs.size());
    for (int j = 0; j < Count(); ++j) ring[j] = IsOpenOutlier(j) && inRing(m_blobs[j].m_skew);
    for (int j = 0; j < Count(); ++j) {
      if (m_marks.outlier[j] != 1 || ring[j] != 1) continue;
      // Witnesses come from the inWindow marks, which stay unchanged, so an absorbed outlier never
      // helps to absorb another and the order of blobs does not matter.
      const std::vector<std::uint8_t> neighbours =
          FindNeighboursInSquare(m_blobs, j, m_marks.inWindow, m_image);
      const int found = static_cast<int>(std::ranges::count(neighbours, 1));
      if (TestNeighbourMass(m_blobs, j, neighbours, found, factor)) m_marks.outlier[j] = 0;
    }
  }

  int CountOutliers() const { return static_cast<int>(std::ranges::count(m_marks.outlier, 1)); }

 private:
  std::span<const BlobRecord> m_blobs;
  SkewWindowMarks m_marks;
  int m_group;
  std::span<const int> m_groups;
  std::span<const int> m_support;
  Size m_image;
};

}  // namespace

std::optional<int> GroupSkewNeighbours(std::span<const BlobRecord> blobs, SkewWindowMarks marks,
                                       int group, std::span<const int> groups,
                                       std::span<const int> support, double lo, double hi,
                                       int expectedMembers, Size image) {
  const int count = static_cast<int>(blobs.size());
  // An empty result leaves the marks untouched, so the consensus, which reads only the marks,
  // still splits off every outlier.
  if (count < 1 || group < 0 || group >= count) return std::nullopt;
  if (!HasSameSize(blobs.size(), marks, groups, support)) return std::nullopt;
  NeighbourTest test(blobs, marks, group, groups, support, image);
  if (test.CountMembers() != expectedMembers) return std::nullopt;

  const double ring = kRingWidthRadians;
  test.AbsorbRing([&](double skew) { return skew >= lo - ring && skew <= hi + ring; },
                  kInnerRingMassFactor);
  // For a window from 0 to 2.5 degrees this pass takes -5 to -2.5 and 5 to 7.5 degrees.
  test.AbsorbRing(
      [&](double skew) {
        return (skew <= lo - ring || skew >= hi + ring) && skew >= lo - 2 * ring &&
               skew <= hi + 2 * ring;
      },
      kOuterRingMassFactor);
  return test.CountOutliers();
}

std::vector<std::uint8_t> FindNeighboursInSquare(std::span<const BlobRecord> blobs, int i,
                                                 std::span<const std::uint8_t> candidates,
                                                 Size image) {
  std::vector<std::uint8_t> neighbours(blobs.size());
  if (i < 0 || i >= std::ssize(blobs)) return neighbours;
  const Box square = SearchSquare(blobs[i], image);
  const int candidateCount = static_cast<int>(std::min(candidates.size(), blobs.size()));
  for (int j = 0; j < candidateCount; ++j) {
    // Boxes are compared, not pixels, and photo blobs are weighed only against photo blobs.
    neighbours[j] = j != i && candidates[j] == 1 && BoxesOverlap(blobs[j].m_box, square) &&
                    blobs[j].m_isPhotoBlob == blobs[i].m_isPhotoBlob;
  }
  return neighbours;
}

bool TestNeighbourMass(std::span<const BlobRecord> blobs, int i,
                       std::span<const std::uint8_t> neighbours, int expectedCount, double factor) {
  if (i < 0 || i >= std::ssize(blobs)) return false;
  std::int64_t area = 0;
  int found = 0;
  const int count = static_cast<int>(std::min(neighbours.size(), blobs.size()));
  for (int j = 0; j < count; ++j) {
    if (j == i || neighbours[j] != 1) continue;
    area += blobs[j].m_area;
    ++found;
  }
  if (found != expectedCount) return false;
  // An outlier of area 200 needs 1000 at factor 5, so neighbours of 600 and 450 overrule it; at
  // factor 10 it needs 2000 and stays.
  return area >= RoundHalfAway(static_cast<double>(blobs[i].m_area) * factor);
}

}  // namespace vesparol::zoning
