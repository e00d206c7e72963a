// Photos on the flatbed: drawn prints, words, rules and tints at any angle, scanned with any of the
// host's settings.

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
  settings.parameters.emplace_back(param::photoMode, 0);
  fuzz::ScanAndCheck(fuzz::DrawBed(input, fuzz::Bed::kFlatbed), settings);
  return 0;
}
