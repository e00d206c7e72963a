// The configuration text that the host passes, then a scan that uses it: the text comes first, up
// to a zero byte, and the rest describes the scan and the scene.

#include <string>

#include "support/drawn_bed.h"

using namespace vesparol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartAlone();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  // The section header is given, so that every line of the input applies to the scan.
  const std::string text = "TovaskConfig\n>M F 1\n" + input.Text();
  test::ScanSettings settings = fuzz::ReadSettings(input);
  settings.model = "F";
  settings.selector = "1";
  settings.config = text;
  const bool onTheAdapter = input.Bool();
  settings.parameters.emplace_back(param::photoMode, input.Int(0, 2));
  settings.parameters.emplace_back(param::scannerUseKVA, onTheAdapter);
  settings.parameters.emplace_back(param::photoNegative, input.Bool());
  fuzz::ScanAndCheck(fuzz::DrawBed(input, onTheAdapter ? fuzz::Bed::kFilm : fuzz::Bed::kFlatbed),
                     settings);
  return 0;
}
