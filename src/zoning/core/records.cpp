#include "zoning/core/records.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "regiontoolkit/scan_conversion.h"

namespace vesparol::zoning {
namespace {

// A region needs at least this many vertices, the closing one included, to enclose anything.
constexpr int kLeastOutlineVertices = 5;

// Where index `removed` left the list: above it one place lower, the removed one itself none.
int Renumbered(int index, int removed) {
  if (index == removed) return kNone;
  return index > removed ? index - 1 : index;
}

// The children of a removed record go to its parent, or become their own roots when it had none
// in the list. Indexes are those before the removal.
template <typename Record>
void HandChildrenOn(std::vector<Record>& list, int removed) {
  const int count = static_cast<int>(list.size());
  const int grandparent = list[removed].m_parent;
  const bool hasGrandparent = grandparent >= 0 && grandparent < count && grandparent != removed;
  for (int k = 0; k < count; ++k) {
    if (k != removed && list[k].m_parent == removed)
      list[k].m_parent = hasGrandparent ? grandparent : k;
  }
}

template <typename Record>
bool IsValidEntry(const std::vector<Record>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size());
}

template <typename Record>
void RemoveRecord(std::vector<Record>& list, int i) {
  if (!IsValidEntry(list, i)) return;
  HandChildrenOn(list, i);
  for (Record& record : list) {
    record.m_parent = Renumbered(record.m_parent, i);
    if constexpr (std::is_same_v<Record, RegionRecord>) {
      record.m_link = Renumbered(record.m_link, i);
      record.m_container = Renumbered(record.m_container, i);
    }
  }
  list.erase(list.begin() + i);
}

// Removing entries one at a time from the first hands the children of each on to its parent as
// that parent stands at the time, which earlier removals may have moved. Each removed entry's
// hand-on target is worked out in order, in the indexes of the full list: an entry removed later,
// a kept one, or kHandToSelf when its children become their own roots. A kept entry's parent then
// follows those targets to where the removals leave it.
constexpr int kHandToSelf = -1;

class BatchRemoval {
 public:
  BatchRemoval(const std::vector<bool>& removed, int count)
      : m_count(count), m_removed(static_cast<std::size_t>(count)), m_removedBelow(count + 1) {
    for (int k = 0; k < count; ++k) {
      m_removed[k] = k < std::ssize(removed) && removed[k] ? 1 : 0;
      m_removedBelow[k + 1] = m_removedBelow[k] + (m_removed[k] ? 1 : 0);
    }
  }

  int RemovedCount() const { return m_removedBelow[m_count]; }
  bool IsRemoved(int k) const { return m_removed[k] != 0; }

  // The parents of the full list, before any removal.
  void WorkOutHandOns(const std::vector<int>& parents) {
    m_handOn.assign(static_cast<std::size_t>(m_count), kHandToSelf);
    for (int x = 0; x < m_count; ++x) {
      if (!m_removed[x]) continue;
      const int parent = ParentAt(parents[x], x, x);
      m_handOn[x] = IsEntry(parent) && parent != x ? parent : kHandToSelf;
    }
  }

  // The parent of kept entry k once every removal is done, in the indexes of the shortened list.
  int FinalParent(int parent, int k) const { return Shifted(ParentAt(parent, k, m_count)); }

  // A link or container index: one naming a removed entry becomes kNone.
  int FinalReference(int index) const {
    if (IsEntry(index) && m_removed[index]) return kNone;
    return Shifted(index);
  }

 private:
  bool IsEntry(int index) const { return index >= 0 && index < m_count; }

  // Where the parent of `entry` stands once the removals before `time` are done.
  int ParentAt(int parent, int entry, int time) const {
    while (IsEntry(parent) && m_removed[parent] && parent < time) {
      parent = m_handOn[parent] == kHandToSelf ? entry : m_handOn[parent];
    }
    return parent;
  }

  // Every index past a removed entry drops by one, those past the list's end included.
  int Shifted(int index) const {
    if (index < 0) return index;
    if (index >= m_count) return index - RemovedCount();
    return index - m_removedBelow[index];
  }

  int m_count;
  std::vector<std::uint8_t> m_removed;  // Bytes, as every entry is tested at least once.
  std::vector<int> m_removedBelow;
  std::vector<int> m_handOn;
};

template <typename Record>
void RemoveRecords(std::vector<Record>& list, const std::vector<bool>& removed) {
  const int count = static_cast<int>(list.size());
  BatchRemoval removal(removed, count);
  if (removal.RemovedCount() == 0) return;
  std::vector<int> parents(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) parents[k] = list[k].m_parent;
  removal.WorkOutHandOns(parents);
  int kept = 0;
  for (int k = 0; k < count; ++k) {
    if (removal.IsRemoved(k)) continue;
    Record& record = list[k];
    record.m_parent = removal.FinalParent(parents[k], k);
    if constexpr (std::is_same_v<Record, RegionRecord>) {
      record.m_link = removal.FinalReference(record.m_link);
      record.m_container = removal.FinalReference(record.m_container);
    }
    if (kept != k) list[kept] = std::move(record);
    ++kept;
  }
  list.erase(list.begin() + kept, list.end());
}

bool ColourPlanesMatch(const ImagePlanes& planes) {
  return std::ranges::all_of(
      planes.colour, [&](const ByteMap& plane) { return plane.Extent() == planes.gray.Extent(); });
}

}  // namespace

void BlobRecord::ResetGeometry() {
  static_cast<ShapeRecord&>(*this) = ShapeRecord{};
  m_isLevelBlob = false;
  m_isPhotoBlob = false;
}

double BlobRecord::ComputeFillRatio() const {
  const std::int64_t boxArea = m_box.Area();
  if (boxArea <= 0 || m_runs.IsEmpty()) return 0;
  std::int64_t covered = 0;
  for (int y = m_box.y0; y < m_box.y1; ++y) {
    for (const Range& run : m_runs.Row(y)) covered += run.Length();
  }
  return static_cast<double>(covered) / static_cast<double>(boxArea);
}

ZoningStatus RegionRecord::BuildRunsAndHistograms(const ImagePlanes& planes) {
  m_histograms.clear();
  const Size image = planes.gray.Extent();
  if (image.IsEmpty() || std::ssize(m_outline) < kLeastOutlineVertices) return ZS_OK;
  if (planes.isColour && !ColourPlanesMatch(planes)) return ZS_OK;
  if (m_runs.IsEmpty()) {
    m_runs = ScanConvertPolygon(m_outline, image.height);
    if (m_runs.IsEmpty()) return ZS_FAILED;
  }
  m_histograms.push_back(CountRunShapeLevels(planes.gray, m_runs));
  if (planes.isColour) {
    for (const ByteMap& plane : planes.colour)
      m_histograms.push_back(CountRunShapeLevels(plane, m_runs));
  }
  std::int64_t total = 0;
  for (const int count : m_histograms.front()) total += count;
  m_area = total;
  return ZS_OK;
}

void RemoveFromList(std::vector<RegionRecord>& regions, int i) { RemoveRecord(regions, i); }
void RemoveFromList(std::vector<BlobRecord>& blobs, int i) { RemoveRecord(blobs, i); }

void RemoveEntriesFromList(std::vector<RegionRecord>& regions, const std::vector<bool>& removed) {
  RemoveRecords(regions, removed);
}
void RemoveEntriesFromList(std::vector<BlobRecord>& blobs, const std::vector<bool>& removed) {
  RemoveRecords(blobs, removed);
}

}  // namespace vesparol::zoning
