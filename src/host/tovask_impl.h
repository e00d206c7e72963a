// One scan from Init to DoAnalysis: strips in, a masked analysis image out to the ImageFinder.
//
// Whatever goes wrong on the way, be it senseless parameters, a bad strip or memory running out,
// ends alike: the finder is handed no image, and answers with the whole bed.

#pragma once

#include <cstdint>
#include <optional>

#include "control/image_finder.h"
#include "host/exclusion_mask.h"
#include "host/scale_info.h"
#include "host/scan_geometry.h"
#include "host/strip_intake.h"
#include "services/tovask_config.h"
#include "vesparol/records.h"

namespace vesparol {

inline constexpr std::int32_t kInterfaceVersion = 100;

class TovaskImpl {
 public:
  TovaskImpl();

  // The Tovask objects that share this one. It is made with one handle.
  void AddHandle() noexcept;
  [[nodiscard]] int DropHandle() noexcept;  // Gives the number left.

  static void SetParameter(std::int32_t id, std::int64_t value) noexcept;
  // The low half of the slot with its sign, except for the addresses that a host deals in.
  static std::int64_t GetParameter(std::int32_t id) noexcept;

  void Init() noexcept;
  void Term() noexcept;

  // These do nothing, and give nothing, before the first Init.
  void ImageStrip16(const std::uint16_t* samples, int lines) noexcept;
  void DoAnalysis() noexcept;
  std::optional<RegionTypedef> GetRegion(int index) const noexcept;
  std::optional<PolygonTypedef> GetPolygon(int index) const noexcept;

 private:
  void StartLog() const;
  void PrepareScan();
  RgbImage MakeAnalysisImage();
  void DumpInput(const RgbImage& scan);

  TovaskConfig m_config;
  ImageFinder m_finder;
  ScanGeometry m_geometry;
  StripIntake m_intake;
  ScaleInfo m_scale;
  ExclusionMask m_mask;
  std::int32_t m_logNumber = 0;  // Numbers each scan's log and input dump, unless it is 0.
  int m_handleCount = 1;
  bool m_initialised = false;
};

}  // namespace vesparol
