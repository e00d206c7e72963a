// The answer to one scan: the regions, in scan pixels, and their outlines, in analysis pixels.

#pragma once

#include <cstdint>
#include <vector>

#include "services/rgb_image.h"
#include "vesparol/records.h"

namespace vesparol {

// How the analysis image lies on the scan. Nothing is negative; all may be 0.
struct BedMapping {
  int analysisWidth = 0;
  int analysisHeight = 0;
  int scanWidth = 0;
  int scanHeight = 0;
  double scale = 0;  // Analysis pixels per scan pixel.
};

// The points of a polygon; both arrays have the same length.
struct ResultOutline {
  std::vector<std::int32_t> x;
  std::vector<std::int32_t> y;
};

class ResultList {
 public:
  ResultList();

  // Empties the list. `colourType` is the one that regions start out with.
  void Reset(const BedMapping& bed, std::int32_t colourType) noexcept;

  double Scale() const { return m_bed.scale; }

  // The region, without skew or type, for a box in analysis pixels. It lies within the scan.
  RegionTypedef ToScanRegion(PixelRect box) const noexcept;

  // The way back, to analysis pixels.
  PixelRect ToAnalysisRect(const RegionTypedef& region) const noexcept;

  // Reaches to the last analysis pixel. The box is all zero when there is none, or no scale.
  RegionTypedef FullBedRegion() const noexcept;

  static PolygonTypedef DefaultPolygon() noexcept { return {}; }

  // `region` comes from ToScanRegion. Without an outline it gets the default polygon.
  void Add(const RegionTypedef& region, ResultOutline outline = {});

  // Makes the whole bed the one result, and says so in param::fullBedResult. Needs no memory.
  void SelectFullBed() noexcept;

  // The same, with a line in the log, unless something was found.
  void SelectFullBedIfEmpty() noexcept;

  void SetColourType(int index, std::int32_t colourType) {
    m_results[index].region.colourType = colourType;
  }

  int Count() const { return static_cast<int>(m_results.size()); }
  bool IsEmpty() const { return m_results.empty(); }

  // An index out of range gives the default record. A polygon's arrays last as long as its region.
  RegionTypedef GetRegion(int index) const noexcept;
  PolygonTypedef GetPolygon(int index) const noexcept;

 private:
  struct Result {
    RegionTypedef region;
    ResultOutline outline;
  };

  bool Holds(int index) const { return index >= 0 && index < Count(); }
  RegionTypedef DefaultRegion() const { return {.colourType = m_colourType}; }

  BedMapping m_bed;
  std::int32_t m_colourType = kColourTypeUndecided;
  std::vector<Result> m_results;
};

}  // namespace vesparol
