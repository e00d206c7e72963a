// The files that stand in for a scanner and its driver. Both readers throw BadInput.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace preview {

// An image file's pixels, with its gamma, as stb_image decodes them.
struct Picture {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 for gray, 2 for gray and alpha, 3 for R, G, B, 4 with alpha.
  std::vector<std::uint8_t> levels;
};

Picture ReadPicture(const std::string& path);

// What a scanner delivers: 16-bit samples, linear in light, line after line.
struct Scan {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 for gray, 3 for R, G, B.
  std::vector<std::uint16_t> samples;
};

// Unless the file is `linear`, its gamma of 2.2 is taken out. Transparency is ignored.
Scan ScanOf(const Picture& picture, bool linear);

std::string ReadFile(const std::string& path);

}  // namespace preview
