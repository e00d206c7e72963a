// A document page on the flatbed or from the feeder, for the zoning engine: drawn columns of words,
// rules, pictures and tints at any angle.

#include <cstdlib>

#include "support/drawn_bed.h"

using namespace vesparol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("VESPAROL_REGISTRY", "", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  test::ScanSettings settings = fuzz::ReadSettings(input);
  settings.parameters.emplace_back(param::photoMode, input.Int(1, 2));
  fuzz::ScanAndCheck(fuzz::DrawBed(input, fuzz::Bed::kFlatbed), settings);
  return 0;
}
