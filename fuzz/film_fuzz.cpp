// Film on the transparency adapter: slides and strips drawn in a dark holder, found by the free
// search, in configured slots or windows, or as large format. The input picks the holder's type
// and lays out its slots and windows.

#include <string>

#include "support/config_line.h"
#include "support/drawn_bed.h"

using namespace vesparol;

namespace {

constexpr int kHolderTypes = 5;
constexpr int kMaxLayoutLines = 4;
// Hundredths of an inch, a little beyond a small bed either way.
constexpr int kLeastHundredths = -50;
constexpr int kMostHundredths = 600;
constexpr int kPointValues = 2;  // x, y
constexpr int kRectValues = 4;   // x, y, width or pitch, height or pitch
// Columns and rows of the slide grid, up to the six whose slots align.
constexpr int kMaxGridCells = 6;
constexpr int kStripWindow = 2;
constexpr int kLargeFormatWindow = 3;
// Gamma in hundredths, either side of no boost.
constexpr int kLeastGammaHundredths = 50;
constexpr int kMostGammaHundredths = 300;

constexpr int kSlideHolder = 1;

using fuzz::ConfigLine;

ConfigLine& Inches(ConfigLine& line, int count) {
  return line.Hundredths(kLeastHundredths, kMostHundredths, count);
}

std::string LayoutLine(fuzz::FuzzInput& input, int type) {
  if (type != kSlideHolder) {
    ConfigLine window(input, ">TLW");
    return Inches(window.Int(kStripWindow, kLargeFormatWindow), kRectValues).Text();
  }
  if (input.Bool()) {
    ConfigLine slot(input, ">TLP 1");
    return Inches(slot, kPointValues).Text();
  }
  ConfigLine grid(input, ">TLG 1");
  return Inches(grid, kRectValues).Int(0, kMaxGridCells).Int(0, kMaxGridCells).Text();
}

std::string HolderLines(fuzz::FuzzInput& input) {
  const int type = input.Int(0, kHolderTypes);
  const std::string typeText = std::to_string(type);
  // A type of 0 leaves the holder to the tests of the image.
  std::string lines =
      type == 0 ? "" : ">TIF " + typeText + " " + typeText + " 0.1 0.1 0.3 0.3 128\n";
  const int layoutCount = input.Int(0, kMaxLayoutLines);
  for (int i = 0; i < layoutCount; ++i) lines += LayoutLine(input, type);
  if (input.Bool()) {
    lines += ConfigLine(input, ">G").Hundredths(kLeastGammaHundredths, kMostGammaHundredths).Text();
  }
  if (input.Bool()) lines += ConfigLine(input, ">IB").Byte().Byte().Text();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartAlone();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  test::ScanSettings settings = fuzz::ReadSettings(input);
  settings.model = "Film";
  settings.selector = "1";
  settings.config = "TovaskConfig\n>M Film 1\n" + HolderLines(input);
  settings.parameters.emplace_back(param::scannerUseKVA, 1);
  settings.parameters.emplace_back(param::photoNegative, input.Bool());
  fuzz::ScanAndCheck(fuzz::DrawBed(input, fuzz::Bed::kFilm), settings);
  return 0;
}
