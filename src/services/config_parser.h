// The configuration language, as a pure function from text to settings. One text serves many
// scanners: a ">M" line names a model and a selector, and opens the section that is theirs.
//
//   TovaskConfig
//   >M Q118 90
//   >IB 250 95
//   >TLW 2 1.5 1.0 0.943 9.053
//
// config_records.h tells what the lines mean. Any line that is not understood is a comment.

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "services/config_records.h"

namespace vesparol {

// The scanner for which a text is read.
struct ScannerIdentity {
  std::string_view model;
  std::string_view selector;
  std::int32_t lidColour = 0;  // The host's; a ">LC" line does not change what ">F?L" lines paint.
};

// Values that take the place of the host's.
struct ParameterOverrides {
  std::optional<std::int32_t> analysisMode;  // ">AM"
  std::optional<std::int32_t> photoMode;     // ">AT"
  std::optional<std::int32_t> lidColour;     // ">LC"
};

struct ParsedConfig {
  ConfigSettings settings;
  ParameterOverrides overrides;
};

// Nothing unless the text begins with "TovaskConfig". Lines end in LF or CR LF; one of more than
// 254 characters ends the reading, and what came before it stands.
std::optional<ParsedConfig> ParseConfig(std::string_view text, const ScannerIdentity& scanner);

}  // namespace vesparol
