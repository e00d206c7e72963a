// The command line, turned into the parameters that a scanner driver would set.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace preview {

struct Setting {
  std::int32_t id = 0;
  std::int32_t value = 0;
};

struct Options {
  bool help = false;
  bool linear = false;
  std::string imagePath;
  std::optional<std::string> configPath;
  std::optional<std::string> overlayPath;
  std::string model;
  std::string selector;
  std::vector<Setting> settings;  // In the order in which to apply them.
};

// Throws BadInput.
Options ParseOptions(const std::vector<std::string>& arguments);

const char* HelpText();

}  // namespace preview
