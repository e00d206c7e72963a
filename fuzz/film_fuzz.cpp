// Film on the transparency adapter: slides and strips drawn in a dark holder, found by the free
// search, in configured slots or windows, or as large format. The input picks the holder's type
// and lays out its slots and windows.

#include <cstdlib>
#include <string>

#include "support/drawn_bed.h"

using namespace vesparol;

namespace {

constexpr int kHolderTypes = 5;
constexpr int kMaxLayoutLines = 4;

// Hundredths of an inch, a little beyond a small bed either way.
std::string Inches(fuzz::FuzzInput& input) { return std::to_string(input.Int(-50, 600) / 100.0); }

std::string LayoutLine(fuzz::FuzzInput& input, int type) {
  switch (type) {
    case 1:
      if (input.Bool()) return ">TLP 1 " + Inches(input) + " " + Inches(input) + "\n";
      return ">TLG 1 " + Inches(input) + " " + Inches(input) + " " + Inches(input) + " " +
             Inches(input) + " " + std::to_string(input.Int(0, 6)) + " " +
             std::to_string(input.Int(0, 6)) + "\n";
    default:
      return ">TLW " + std::to_string(input.Int(2, 3)) + " " + Inches(input) + " " + Inches(input) +
             " " + Inches(input) + " " + Inches(input) + "\n";
  }
}

std::string HolderLines(fuzz::FuzzInput& input) {
  const int type = input.Int(0, kHolderTypes);
  const std::string t = std::to_string(type);
  // A type of 0 leaves the holder to the tests of the image.
  std::string lines = type == 0 ? "" : ">TIF " + t + " " + t + " 0.1 0.1 0.3 0.3 128\n";
  const int layoutCount = input.Int(0, kMaxLayoutLines);
  for (int i = 0; i < layoutCount; ++i) lines += LayoutLine(input, type);
  if (input.Bool()) lines += ">G " + std::to_string(input.Int(50, 300) / 100.0) + "\n";
  if (input.Bool()) {
    lines += ">IB " + std::to_string(input.Byte()) + " " + std::to_string(input.Byte()) + "\n";
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("VESPAROL_REGISTRY", "", 1);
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
