// Times the zoning engine's first two stages on a drawn page of text at 638 x 877 pixels and
// 75 dpi: the level maps and cell flags alone, then with blobs and regions on top. A page whose
// regions come out clearly wrong is an error, not a time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "support/printed_text.h"
#include "support/scene.h"
#include "zoning/classify/classify_regions.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"
#include "zoning/core/state.h"
#include "zoning/stages.h"

namespace vesparol::zoning {
namespace {

constexpr int kPageWidth = 638;
constexpr int kPageHeight = 877;
constexpr int kDpi = 75;

// A heading over two columns of three paragraphs, a little turned as a page lies on the bed.
constexpr double kTurnDegrees = 1.5;
constexpr PixelRect kBlocks[] = {
    {60, 50, 420, 80},    {60, 110, 305, 330}, {333, 110, 578, 330}, {60, 360, 305, 580},
    {333, 360, 578, 580}, {60, 610, 305, 820}, {333, 610, 578, 820},
};

constexpr int kNoiseAmplitude = 2;
constexpr std::uint32_t kNoiseSeed = 7;

// The background and at least a zone for each block; a zone for every line or more means that
// the lines were never grouped.
constexpr int kFewestRegions = 1 + static_cast<int>(std::size(kBlocks));
constexpr int kMostRegions = 80;
// Most blocks may be split, or merged into neighbours, but a page of text must show text.
constexpr int kFewestTextRegions = 3;

const RgbImage& TextPage() {
  static const test::Scene page = [] {
    test::Scene scene(kPageWidth, kPageHeight);
    scene.Turn(kTurnDegrees);
    for (const PixelRect& block : kBlocks) test::DrawText(scene, block);
    return scene.AddNoise(kNoiseAmplitude, kNoiseSeed);
  }();
  return page.Image();
}

bool StartStage1(ZoningState& state, const RgbImage& image) {
  return SetImage(state, kDpi, {image.Width(), image.Height()}, image.Samples()) == ZS_OK &&
         RunStage1(state) == ZS_OK;
}

void Stage1(benchmark::State& bench) {
  const RgbImage& image = TextPage();
  for ([[maybe_unused]] const auto iteration : bench) {
    ZoningState state;
    if (!StartStage1(state, image)) {
      bench.SkipWithError("stage 1 failed");
      break;
    }
    benchmark::DoNotOptimize(state.m_cellFlags);
  }
}

void Stages1And2(benchmark::State& bench) {
  const RgbImage& image = TextPage();
  for ([[maybe_unused]] const auto iteration : bench) {
    ZoningState state;
    if (!StartStage1(state, image) || RunStage2(state) != ZS_OK) {
      bench.SkipWithError("a stage failed");
      break;
    }
    const auto regionCount = std::ssize(state.m_regions);
    if (regionCount < kFewestRegions || regionCount > kMostRegions) {
      bench.SkipWithError("wrong number of regions");
      break;
    }
  }
}

// The classification alone: the first two stages run outside the timing.
void Stage3(benchmark::State& bench) {
  const RgbImage& image = TextPage();
  for ([[maybe_unused]] const auto iteration : bench) {
    bench.PauseTiming();
    ZoningState state;
    state.m_flagSet = ALL_CLASS_FLAGS;
    const bool ready = StartStage1(state, image) && RunStage2(state) == ZS_OK;
    bench.ResumeTiming();
    if (!ready || ClassifyRegions(state) != ZS_OK) {
      bench.SkipWithError("a stage failed");
      break;
    }
    const auto text = std::count_if(
        state.m_regions.begin(), state.m_regions.end(),
        [](const RegionRecord& region) { return region.m_type == RegionClass::TEXT; });
    if (text < kFewestTextRegions) {
      bench.SkipWithError("the text was not found");
      break;
    }
  }
}

BENCHMARK(Stage1)->Unit(benchmark::kMillisecond);
BENCHMARK(Stages1And2)->Unit(benchmark::kMillisecond);
BENCHMARK(Stage3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesparol::zoning
