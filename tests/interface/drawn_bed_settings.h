// What the scans of drawn beds share: the levels of the lid, paper and ink, the settings of a
// page, and those of film on the adapter.

#pragma once

#include <string>

#include "interface/scan.h"
#include "support/scene.h"

namespace vesparol::test {

// Linear levels, which the tone curve takes to 246 for paper and 16 for ink.
inline constexpr Colour kLid = Gray(223);  // The lid of colour 240 once toned.
inline constexpr Colour kPaper = Gray(235);
inline constexpr Colour kInk = Gray(4);
inline constexpr TextStyle kText{.ink = kInk};

inline ScanSettings Document(ScanSettings settings = {}) {
  settings.parameters.emplace_back(param::photoMode, 1);
  return settings;
}

// Forces the holder's type, whatever the image shows, so that the scan reaches the finder for
// that holder.
inline std::string HolderOfType(int type) {
  const std::string digit = std::to_string(type);
  return ">TIF " + digit + " " + digit + " 0.1 0.1 0.3 0.3 128\n";
}

// Film on the adapter; without holder lines the model has no configuration.
inline ScanSettings OnTheAdapter(const std::string& holderLines, bool isNegative = false) {
  ScanSettings settings{.model = "Bench", .selector = "1"};
  if (!holderLines.empty()) settings.config = "TovaskConfig\n>M Bench 1\n" + holderLines;
  settings.parameters = {{param::scannerUseKVA, 1}, {param::photoNegative, isNegative ? 1 : 0}};
  return settings;
}

}  // namespace vesparol::test
