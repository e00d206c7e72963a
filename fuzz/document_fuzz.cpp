// A document page on the flatbed or from the feeder, for the zoning engine: drawn columns of words,
// rules, pictures and tints at any angle.

#include "support/drawn_bed.h"

using namespace vesparol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartAlone();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  fuzz::ScanFlatbed(input, {.least = 1, .most = 2});
  return 0;
}
