// Times whole scans as a host sees them, from Init to the last result, on previews of 638 x 877
// pixels at 75 dpi: prints, slides and strips, and pages of text, of text and a picture, and a
// blank one. A scan that finds the wrong number of items is an error, not a time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "interface/scan.h"
#include "support/film.h"
#include "support/printed_text.h"
#include "support/scene.h"

namespace vesparol::test {
namespace {

constexpr int kBedWidth = 638;
constexpr int kBedHeight = 877;

// Levels are linear in light.
constexpr Colour kLid = Gray(223);
constexpr Colour kHolder = Gray(4);
constexpr Colour kLamp = Gray(255);
constexpr Colour kFilmBase = Gray(90);
constexpr FilmTexture kPicture{.darkest = 15, .lightest = 70, .grain = 2};
constexpr Colour kPaper = Gray(235);
constexpr Colour kInk = Gray(4);

// Scanned as a document; the page comes back as one region, or the whole bed when it is blank.
ScanSettings DocumentSettings() { return {.parameters = {{param::photoMode, 1}}}; }

void TimeScan(benchmark::State& state, const Scene& scene, const ScanSettings& settings,
              int itemCount) {
  std::vector<std::uint16_t> samples;
  for (const std::uint8_t level : scene.Image().Samples()) samples.push_back(level * 257);

  Tovask2 tovask;
  for ([[maybe_unused]] const auto iteration : state) {
    SetInputs(tovask, kBedWidth, kBedHeight, settings);
    tovask.Init();
    tovask.ImageStrip16(samples.data(), kBedHeight);
    tovask.DoAnalysis();
    if (std::ssize(ReadResult(tovask).regions) != itemCount) {
      state.SkipWithError("wrong number of regions");
      break;
    }
  }
}

void ThreePrints(benchmark::State& state) {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Turn(3, 300, 200).Print({75, 50, 525, 350}, 1);
  bed.Turn(-4, 170, 630).Print({40, 440, 302, 815}, 2);
  bed.Turn(6, 480, 630).Print({370, 480, 595, 780}, 3, PrintKind::kGray);
  TimeScan(state, bed.AddNoise(2, 4), {}, 3);
}

void TwelveSlides(benchmark::State& state) {
  Scene bed(kBedWidth, kBedHeight, kLamp);
  for (int i = 0; i < 12; ++i) {
    DrawSlide(bed, 50 + 190 * (i % 3), 60 + 200 * (i / 3), i, {.picture = kPicture});
  }
  TimeScan(state, bed.AddNoise(1, 4), {.parameters = {{param::scannerUseKVA, 1}}}, 12);
}

void TwoNegativeStrips(benchmark::State& state) {
  Scene bed(kBedWidth, kBedHeight, kLamp);
  bed.Fill({120, 50, 520, 830}, kHolder);
  for (const int left : {200, 370}) {
    DrawStrip(bed, left, 110, left, {.frameCount = 6, .base = kFilmBase, .picture = kPicture});
  }
  TimeScan(state, bed.AddNoise(1, 4),
           {.parameters = {{param::scannerUseKVA, 1}, {param::photoNegative, 1}}}, 12);
}

// A sheet turned a little on the bed, with a heading over two columns of text.
void TextPage(benchmark::State& state) {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Turn(1.5).Fill({40, 30, 600, 850}, kPaper);
  for (const PixelRect& block :
       {PixelRect{70, 60, 430, 90}, PixelRect{70, 120, 310, 800}, PixelRect{330, 120, 570, 800}}) {
    DrawText(bed, block, kInk);
  }
  TimeScan(state, bed.AddNoise(2, 7), DocumentSettings(), 1);
}

// Text around a photograph.
void MixedPage(benchmark::State& state) {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Fill({40, 30, 600, 850}, kPaper);
  bed.Print({70, 330, 400, 580}, 5);
  for (const PixelRect& block :
       {PixelRect{70, 60, 570, 300}, PixelRect{420, 330, 570, 580}, PixelRect{70, 610, 570, 800}}) {
    DrawText(bed, block, kInk);
  }
  TimeScan(state, bed.AddNoise(2, 7), DocumentSettings(), 1);
}

void BlankPage(benchmark::State& state) {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Fill({40, 30, 600, 850}, kPaper);
  TimeScan(state, bed.AddNoise(2, 7), DocumentSettings(), 1);
}

BENCHMARK(ThreePrints)->Unit(benchmark::kMillisecond);
BENCHMARK(TwelveSlides)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoNegativeStrips)->Unit(benchmark::kMillisecond);
BENCHMARK(TextPage)->Unit(benchmark::kMillisecond);
BENCHMARK(MixedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BlankPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesparol::test
