// vesparol-preview stands in for a scanner driver: it streams an image file through the library and
// prints what was found. It uses only the public headers.

#include <vesparol/tovask.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "bad_input.h"
#include "files.h"
#include "options.h"
#include "overlay.h"
#include "report.h"

namespace preview {
namespace {

namespace param = vesparol::param;

constexpr std::int64_t kLinesPerStrip = 64;
constexpr int kExitBadInput = 2;
// The depth parameter counts bits per pixel: one 8-bit sample for gray, three for colour.
constexpr int kBitsPerSample = 8;
constexpr int kColourChannels = 3;

void SetText(vesparol::Tovask2& tovask, param::Id id, const std::string& text) {
  tovask.SetParameterEx(id, reinterpret_cast<std::intptr_t>(text.c_str()));
}

// From the parameters and not from the image: --set may have changed them, and the library believes
// them. Ask before Init, which overwrites the depth.
std::int64_t SamplesPerLine(const vesparol::Tovask2& tovask) {
  const int channels = tovask.GetParameter(param::depth) == kBitsPerSample ? 1 : kColourChannels;
  return std::int64_t{tovask.GetParameter(param::width)} * channels;
}

void SendStrips(vesparol::Tovask2& tovask, const Scan& scan, std::int64_t lineSamples) {
  if (lineSamples <= 0) return;
  const std::int64_t lines = std::ssize(scan.samples) / lineSamples;
  for (std::int64_t line = 0; line < lines; line += kLinesPerStrip) {
    tovask.ImageStrip16(scan.samples.data() + line * lineSamples,
                        static_cast<std::int32_t>(std::min(kLinesPerStrip, lines - line)));
  }
}

std::string Analyse(const Options& options) {
  const Picture picture = ReadPicture(options.imagePath);
  const Scan scan = ScanOf(picture, options.linear);
  const std::string config = options.configPath ? ReadFile(*options.configPath) : "";

  vesparol::Tovask2 tovask;
  tovask.SetParameter(param::width, scan.width);
  tovask.SetParameter(param::height, scan.height);
  tovask.SetParameter(param::depth, kBitsPerSample * scan.channels);
  SetText(tovask, param::modelString, options.model);
  SetText(tovask, param::selectorString, options.selector);
  if (options.configPath) SetText(tovask, param::configBlock, config);
  for (const Setting& setting : options.settings) tovask.SetParameter(setting.id, setting.value);
  const std::int64_t lineSamples = SamplesPerLine(tovask);

  const auto start = std::chrono::steady_clock::now();
  tovask.Init();
  SendStrips(tovask, scan, lineSamples);
  tovask.DoAnalysis();
  const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;

  std::string report = Report(tovask, time.count());
  if (options.overlayPath) WriteOverlay(*options.overlayPath, picture, tovask);
  tovask.Term();
  return report;
}

int Fail(const std::exception& error, int status) {
  std::cerr << "vesparol-preview: " << error.what() << '\n';
  return status;
}

}  // namespace
}  // namespace preview

int main(int argc, char** argv) {
  using namespace preview;
  try {
    const Options options = ParseOptions({argv + 1, argv + argc});
    std::cout << (options.help ? HelpText() : Analyse(options)) << std::flush;
    return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const BadInput& error) {
    return Fail(error, kExitBadInput);
  } catch (const std::exception& error) {
    return Fail(error, EXIT_FAILURE);
  }
}
