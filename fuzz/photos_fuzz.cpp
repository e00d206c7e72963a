// Photos on the flatbed: drawn prints, words, rules and tints at any angle, scanned with any of the
// host's settings.

#include "support/drawn_bed.h"

using namespace vesparol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartAlone();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  fuzz::ScanFlatbed(input, {});
  return 0;
}
