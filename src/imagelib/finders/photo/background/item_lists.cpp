// A light area of a photo can pass for bed and break the photo up. While there is room on the bed,
// pieces whose boxes overlap are therefore taken for one item. On a crowded bed they are more
// likely neighbours, and only the rectangles that they are later squared to must not overlap.

#include "imagelib/finders/photo/background/item_lists.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

#include "imagelib/core/areas.h"
#include "imagelib/core/box_index.h"
#include "imagelib/finders/common/overlap.h"
#include "regiontoolkit/assembly.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

constexpr double kCrowdedBedMinCoverage = 0.5;
constexpr double kItemMinSquareInches = 1.0;

// The boxes cover no more than their areas add up to, which settles most beds without a map.
bool IsCrowded(std::span<const Box> boxes, Size image) {
  const std::int64_t area = image.Bounds().Area();
  std::int64_t boxAreas = 0;
  for (const Box& box : boxes) {
    const Box inImage = Intersection(box, image.Bounds());
    if (!inImage.IsEmpty()) boxAreas += inImage.Area();
  }
  if (Share(boxAreas, area) < kCrowdedBedMinCoverage) return false;

  LabelMap uncovered(image, kLabelForeground);
  for (const Box& box : boxes) ClearRect(uncovered, box);
  return Share(area - CountForeground(uncovered), area) >= kCrowdedBedMinCoverage;
}

template <typename Record>
void EraseMarked(std::vector<Record>& records, const std::vector<bool>& marked) {
  std::vector<Record> kept;
  for (int i = 0; i < std::ssize(records); ++i) {
    if (!marked[i]) kept.push_back(std::move(records[i]));
  }
  records = std::move(kept);
}

// Each piece taken in shares a row with an earlier one, so filling the spans joins them all into a
// single region.
void AbsorbLaterPieces(std::vector<ShapeRecord>& pieces, int first, std::vector<bool>& absorbed,
                       Size image) {
  Box box = pieces[first].m_box;
  std::vector<const RunShape*> members{&pieces[first].m_runs};
  // The pieces come from the top down, so the first one below the box ends the search.
  for (int i = first + 1; i < std::ssize(pieces) && pieces[i].m_box.y0 < box.y1; ++i) {
    if (absorbed[i] || !BoxesOverlap(pieces[i].m_box, box)) continue;
    box = Union(box, pieces[i].m_box);
    members.push_back(&pieces[i].m_runs);
    absorbed[i] = true;
  }
  if (members.size() == 1) return;
  pieces[first] = TraceFirstWindowRegion(FilledSpansWindow(box, image, members)).value();
}

}  // namespace

std::vector<ShapeRecord> MergeSparsePieces(std::vector<ShapeRecord> pieces, Size image) {
  if (IsCrowded(BoxesOf(pieces), image)) return pieces;
  std::vector<bool> absorbed(pieces.size());
  for (int i = 0; i < std::ssize(pieces); ++i) {
    if (!absorbed[i]) AbsorbLaterPieces(pieces, i, absorbed, image);
  }
  EraseMarked(pieces, absorbed);
  return pieces;
}

std::int64_t RemoveSmallItems(std::vector<ShapeRecord>& items, int dpi) {
  const int leastArea = AreaInPixels(kItemMinSquareInches, dpi);
  const auto isSmall = [=](const ShapeRecord& item) { return item.m_area < leastArea; };
  std::int64_t givenUp = 0;
  for (const ShapeRecord& item : items) {
    if (isSmall(item)) givenUp += item.m_area;
  }
  std::erase_if(items, isSmall);
  return givenUp;
}

std::int64_t RemoveOverlappedItems(std::vector<VardenmorComponent>& items) {
  const BoxIndex index(BoxesOf(items));
  std::vector<bool> removed(items.size());
  std::int64_t givenUp = 0;
  for (int i = 0; i < std::ssize(items); ++i) {
    for (const int j : index.Meeting(items[i].m_box)) {
      if (j <= i || removed[i] || removed[j]) continue;
      const std::int64_t shared = MeasureRecordOverlap(items[i], items[j]);
      if (shared == 0) continue;
      const int smaller = items[i].m_area < items[j].m_area ? i : j;
      removed[smaller] = true;
      givenUp += items[smaller].m_area - shared;
    }
  }
  EraseMarked(items, removed);
  return givenUp;
}

}  // namespace vesparol::imagelib
