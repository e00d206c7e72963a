// The files that the library reads besides the preview: the empty lid's bitmap, as the driver
// installs it, and the registry, as REGEDIT4 text in the file that VESPAROL_REGISTRY names. The
// first byte picks one; a scan under it follows.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/config_line.h"
#include "support/drawn_bed.h"
#include "support/lid_files.h"
#include "support/sandbox.h"

using namespace vesparol;

namespace {

constexpr const char* kModel = "FuzzLid";
constexpr const char* kLidFile = "lidFuzzLid75.bmp";  // Lid images exist for 75 dpi alone.
constexpr int kMaxEdits = 8;
constexpr int kMaxRawBytes = 4096;
// The lid removal's algorithm, one either side of those there are.
constexpr int kLeastLidAlgorithm = -1;
constexpr int kMostLidAlgorithm = 2;
constexpr int kMostPercent = 100;

// Diagnostic files go where the registry's "Pathname" leads, or without one to the temporary
// folder. Both are here: a relative path leads here, the registry text cannot hold another, since
// every slash is replaced, and the temporary folder is the process's own.
std::filesystem::path g_scratch;

std::string LidFile(fuzz::FuzzInput& input, int width, int height) {
  if (input.Bool()) return input.Bytes(input.Int(0, kMaxRawBytes));
  std::string bytes = test::LidBitmap(fuzz::DrawBed(input, fuzz::Bed::kFlatbed, width, height));
  const int editCount = input.Int(0, kMaxEdits);
  for (int i = 0; i < editCount; ++i) {
    const int offset = input.Int(0, 0xffff);
    if (offset < std::ssize(bytes)) bytes[offset] = static_cast<char>(input.Byte());
  }
  if (input.Bool()) bytes.resize(input.Int(0, static_cast<int>(bytes.size())));
  return bytes;
}

void ScanUnderLid(fuzz::FuzzInput& input) {
  test::Sandbox sandbox;
  if (input.Bool()) sandbox.SetSwitch("analysis");
  test::RegisterModelFolder(sandbox, kModel);
  test::ScanSettings settings = fuzz::ReadSettings(input);
  settings.dpi = std::max(settings.dpi, 72);
  settings.model = kModel;
  const std::string lidRemoval = fuzz::ConfigLine(input, ">LR")
                                     .Int(kLeastLidAlgorithm, kMostLidAlgorithm)
                                     .Word("P")
                                     .Byte()
                                     .Byte()
                                     .Int(0, kMostPercent)
                                     .Text();
  settings.config = "TovaskConfig\n>M " + std::string(kModel) + "\n" + lidRemoval;
  settings.parameters.emplace_back(param::photoMode, input.Int(0, 2));
  const RgbImage bed = fuzz::DrawBed(input, fuzz::Bed::kFlatbed);
  const std::string file = LidFile(input, bed.Width(), bed.Height());
  sandbox.WriteBytes(kLidFile, file);
  const test::DriverFile driverFile(kLidFile, file);
  fuzz::ScanAndCheck(bed, settings);
}

void ScanUnderRegistry(fuzz::FuzzInput& input) {
  std::string text = input.Text();
  std::ranges::replace(text, '/', '_');
  const std::filesystem::path registry = g_scratch / "registry.reg";
  std::ofstream(registry, std::ios::binary) << text;
  setenv("VESPAROL_REGISTRY", registry.c_str(), 1);
  test::ScanSettings settings = fuzz::ReadSettings(input);
  settings.model = input.Text();
  settings.parameters.emplace_back(param::photoMode, input.Int(0, 2));
  settings.parameters.emplace_back(param::debugMode, input.Int(0, 2));
  fuzz::ScanAndCheck(fuzz::DrawBed(input, fuzz::Bed::kFlatbed), settings);
  fuzz::UseEmptyRegistry();
  for (const auto& entry : std::filesystem::directory_iterator(g_scratch)) {
    std::filesystem::remove_all(entry.path());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_scratch = fuzz::StartAlone();
  if (chdir(g_scratch.c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  if (input.Bool()) {
    ScanUnderRegistry(input);
  } else {
    ScanUnderLid(input);
  }
  return 0;
}
