// The files that stand in for a scanner and its driver. Both readers throw BadInput.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace preview {

// What a scanner delivers: 16-bit samples, linear in light, line after line.
struct Scan {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 for gray, 3 for R, G, B.
  std::vector<std::uint16_t> samples;
};

// Unless the file is `linear`, its gamma of 2.2 is taken out. Transparency is ignored.
Scan ReadScan(const std::string& path, bool linear);

std::string ReadFile(const std::string& path);

}  // namespace preview
