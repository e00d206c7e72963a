#include "control/result_list.h"

#include <algorithm>
#include <utility>

#include "services/log.h"
#include "services/parameter_store.h"
#include "services/saturate.h"

namespace vesparol {

// The whole bed is also the answer when memory has run out, so its room is there from the start.
ResultList::ResultList() { m_results.reserve(1); }

void ResultList::Reset(const BedMapping& bed, std::int32_t colourType) noexcept {
  m_bed = bed;
  m_colourType = colourType;
  m_results.clear();
}

RegionTypedef ResultList::ToScanRegion(PixelRect box) const noexcept {
  if (m_bed.scale <= 0) return DefaultRegion();

  // The scale is truncated (0.062 for 0.0625), so dividing by it can overshoot the scan.
  const auto toScan = [this](int side, int scanLength) {
    return std::clamp(SaturateToInt(side / m_bed.scale), 0, scanLength);
  };
  return {.left = toScan(box.left, m_bed.scanWidth),
          .top = toScan(box.top, m_bed.scanHeight),
          .right = toScan(box.right, m_bed.scanWidth),
          .bottom = toScan(box.bottom, m_bed.scanHeight),
          .colourType = m_colourType};
}

PixelRect ResultList::ToAnalysisRect(const RegionTypedef& region) const noexcept {
  const auto toAnalysis = [this](int side) { return SaturateToInt(side * m_bed.scale); };
  return {toAnalysis(region.left), toAnalysis(region.top), toAnalysis(region.right),
          toAnalysis(region.bottom)};
}

RegionTypedef ResultList::FullBedRegion() const noexcept {
  if (m_bed.analysisWidth <= 0 || m_bed.analysisHeight <= 0) return DefaultRegion();
  return ToScanRegion({0, 0, m_bed.analysisWidth - 1, m_bed.analysisHeight - 1});
}

void ResultList::Add(const RegionTypedef& region, ResultOutline outline) {
  m_results.push_back({region, std::move(outline)});
}

void ResultList::SelectFullBed() noexcept {
  m_results.clear();
  Add(FullBedRegion());
  ParameterStore::Set(param::fullBedResult, 1);
}

void ResultList::SelectFullBedIfEmpty() noexcept {
  if (!IsEmpty()) return;
  LogLine("\tNo Regions Found - Select Entire Bed");
  SelectFullBed();
}

RegionTypedef ResultList::GetRegion(int index) const noexcept {
  return Holds(index) ? m_results[index].region : DefaultRegion();
}

PolygonTypedef ResultList::GetPolygon(int index) const noexcept {
  if (!Holds(index)) return DefaultPolygon();
  const auto& [region, outline] = m_results[index];
  if (outline.x.empty()) return DefaultPolygon();
  return {.count = static_cast<std::int32_t>(outline.x.size()),
          .x = outline.x.data(),
          .y = outline.y.data(),
          .type = region.type};
}

}  // namespace vesparol
