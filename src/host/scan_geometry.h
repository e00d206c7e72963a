// What the host declared at Init. A scan keeps to it, whatever happens to the parameters later.

#pragma once

namespace vesparol {

struct ScanGeometry {
  static constexpr int kGrayDepth = 8;
  static constexpr int kColourDepth = 24;

  int width = 0;   // Pixels in a line.
  int height = 0;  // The most lines that count.
  int depth = 0;
  int dpi = 0;

  bool IsGray() const { return depth == kGrayDepth; }
  bool MakesSense() const {
    return width > 0 && height > 0 && dpi > 0 && (IsGray() || depth == kColourDepth);
  }
};

}  // namespace vesparol
