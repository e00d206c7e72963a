#include "zoning/core/records.h"

#include <algorithm>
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

}  // namespace vesparol::zoning
