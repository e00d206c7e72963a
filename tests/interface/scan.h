// A whole scan through the public interface, as a host makes it:
//
//   const ScanResult result = Scan(preview, {.dpi = 150, .parameters = {{param::photoMode, 1}}});

#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "services/rgb_image.h"
#include "vesparol/tovask.h"

namespace vesparol {

inline void PrintTo(const RegionTypedef& region, std::ostream* out) {
  *out << "(" << region.left << ", " << region.top << ", " << region.right << ", " << region.bottom
       << ") skew " << region.skew << " type " << region.type << " colour " << region.colourType;
}

}  // namespace vesparol

namespace vesparol::test {

// Unless `parameters` says otherwise, the scan asks for each photo, under a lid of colour 240.
struct ScanSettings {
  int dpi = 75;
  bool gray = false;  // Sends the green channel alone, as depth 8.
  int stripLines = 64;
  std::string model{};  // Empty texts are sent as null.
  std::string selector{};
  std::string config{};
  std::vector<ScanBedArea> exclusionAreas{};
  std::vector<std::pair<std::int32_t, std::int64_t>> parameters{};  // Set last, in this order.
};

struct ScanPolygon {
  std::vector<std::int32_t> x;
  std::vector<std::int32_t> y;
  int type = 0;

  bool operator==(const ScanPolygon&) const = default;
};

struct ScanResult {
  std::vector<RegionTypedef> regions;         // As many as param::regionCount says.
  std::vector<ScanPolygon> polygons;          // One for each region.
  std::vector<InterframeGap> interframeGaps;  // None, or all of them, used or not.
  int orientation = 0;
  int blankPage = 0;
  int fullBedResult = 0;
  int templateType = 0;
};

inline void PrintTo(const ScanResult& result, std::ostream* out) {
  for (const RegionTypedef& region : result.regions) {
    vesparol::PrintTo(region, out);
    *out << "; ";
  }
  *out << "orientation " << result.orientation << " blankPage " << result.blankPage
       << " fullBedResult " << result.fullBedResult << " templateType " << result.templateType;
}

inline std::int64_t AddressOf(const void* data) { return reinterpret_cast<std::intptr_t>(data); }

// The table outlives every object, so one test would otherwise inherit from another.
inline void ResetInputs(Tovask2& tovask) {
  using namespace param;
  for (const Id id : {width,
                      height,
                      depth,
                      resolution,
                      photoMode,
                      analysisMode,
                      scannerUseKVA,
                      photoNegative,
                      polygonOutput,
                      scannerLidColor,
                      modelString,
                      selectorString,
                      configBlock,
                      exclusionAreaCount,
                      exclusionAreas,
                      maskSampleLayout,
                      ADFScan,
                      scannerUseADF,
                      scannerUseADFDuplex,
                      hostFlag70,
                      hostFlag71,
                      hostFlag72,
                      hostFlag75,
                      hostFlag76,
                      orientation}) {
    tovask.SetParameter(id, 0);
  }
  // Setting this one deletes the main log, so it is set only if it must be.
  if (tovask.GetParameter(debugMode) != 0) tovask.SetParameter(debugMode, 0);
}

// The table is left pointing into `settings`.
inline void SetInputs(Tovask2& tovask, int width, int height, const ScanSettings& settings) {
  const auto setAddress = [&](param::Id id, const auto& items) {
    tovask.SetParameterEx(id, items.empty() ? 0 : AddressOf(items.data()));
  };
  ResetInputs(tovask);
  tovask.SetParameter(param::width, width);
  tovask.SetParameter(param::height, height);
  tovask.SetParameter(param::depth, settings.gray ? 8 : 24);
  tovask.SetParameter(param::resolution, settings.dpi);
  tovask.SetParameter(param::analysisMode, 1);
  tovask.SetParameter(param::scannerLidColor, 240);
  setAddress(param::modelString, settings.model);
  setAddress(param::selectorString, settings.selector);
  setAddress(param::configBlock, settings.config);
  setAddress(param::exclusionAreas, settings.exclusionAreas);
  tovask.SetParameter(param::exclusionAreaCount, static_cast<int>(settings.exclusionAreas.size()));
  for (const auto& [id, value] : settings.parameters) tovask.SetParameterEx(id, value);
}

// The levels of `preview` are linear; each is sent as level x 257.
inline void SendStrips(Tovask& tovask, const RgbImage& preview, const ScanSettings& settings = {}) {
  const std::size_t first = settings.gray ? 1 : 0;
  const std::size_t step = settings.gray ? RgbImage::kChannels : 1;
  std::vector<std::uint16_t> strip;
  for (int top = 0; top < preview.Height(); top += settings.stripLines) {
    const int lines = std::min(settings.stripLines, preview.Height() - top);
    strip.clear();
    for (int y = top; y < top + lines; ++y) {
      const auto row = preview.Row(y);
      for (std::size_t i = first; i < row.size(); i += step) strip.push_back(row[i] * 257);
    }
    tovask.ImageStrip16(strip.data(), lines);
  }
}

inline ScanResult ReadResult(const Tovask2& tovask) {
  ScanResult result;
  for (int i = 0; i < tovask.GetParameter(param::regionCount); ++i) {
    tovask.GetRegion(i, result.regions.emplace_back());
    PolygonTypedef polygon;
    tovask.GetPolygon(i, polygon);
    result.polygons.push_back({{polygon.x, polygon.x + polygon.count},
                               {polygon.y, polygon.y + polygon.count},
                               polygon.type});
  }
  const auto address = static_cast<std::intptr_t>(tovask.GetParameterEx(param::interframeGaps));
  if (const auto* gaps = reinterpret_cast<const InterframeGap*>(address)) {
    result.interframeGaps.assign(gaps, gaps + kInterframeGapCount);
  }
  result.orientation = tovask.GetParameter(param::orientation);
  result.blankPage = tovask.GetParameter(param::blankPage);
  result.fullBedResult = tovask.GetParameter(param::fullBedResult);
  result.templateType = tovask.GetParameter(param::templateType);
  return result;
}

inline ScanResult Scan(Tovask2& tovask, const RgbImage& preview,
                       const ScanSettings& settings = {}) {
  SetInputs(tovask, preview.Width(), preview.Height(), settings);
  tovask.Init();
  SendStrips(tovask, preview, settings);
  tovask.DoAnalysis();
  // `settings` may not outlive this call.
  for (const param::Id id :
       {param::modelString, param::selectorString, param::configBlock, param::exclusionAreas}) {
    tovask.SetParameter(id, 0);
  }
  return ReadResult(tovask);
}

inline ScanResult Scan(const RgbImage& preview, const ScanSettings& settings = {}) {
  Tovask2 tovask;
  return Scan(tovask, preview, settings);
}

}  // namespace vesparol::test
