#include "support/drawn_bed.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "support/film.h"
#include "support/scene.h"

namespace vesparol::fuzz {
namespace {

// Small beds keep each run short; a slow one is then a finding, not the size of the bed.
constexpr int kMaxSide = 400;
constexpr int kMaxShapes = 24;
constexpr int kMargin = 40;  // How far a shape may reach beyond the bed.
constexpr double kMaxTurn = 50;
constexpr int kResolutions[] = {75, 75, 75, 150, 300, 50, 30, 600};
constexpr int kMaxExclusionAreas = 4;

test::Colour ReadColour(FuzzInput& input) {
  if (input.Bool()) return test::Gray(input.Byte());
  return {input.Byte(), input.Byte(), input.Byte()};
}

PixelRect ReadRect(FuzzInput& input, int width, int height) {
  const int left = input.Int(-kMargin, width + kMargin);
  const int top = input.Int(-kMargin, height + kMargin);
  return {left, top, left + input.Int(0, width), top + input.Int(0, height)};
}

test::TextStyle ReadTextStyle(FuzzInput& input) {
  return {.wordWidth = input.Int(1, 40),
          .wordHeight = input.Int(1, 12),
          .wordGap = input.Int(0, 12),
          .lineGap = input.Int(0, 12),
          .ink = ReadColour(input),
          .onItsSide = input.Bool()};
}

test::FilmTexture ReadTexture(FuzzInput& input) {
  const int darkest = input.Byte();
  return {darkest, input.Int(darkest, 255), input.Int(1, 8)};
}

void DrawShape(FuzzInput& input, test::Scene& scene, int width, int height) {
  switch (input.Byte() % 10) {
    case 0:
      scene.Fill(ReadRect(input, width, height), ReadColour(input));
      break;
    case 1:
      scene.Frame(ReadRect(input, width, height), input.Int(1, 8), ReadColour(input));
      break;
    case 2:
      scene.Words(ReadRect(input, width, height), ReadTextStyle(input));
      break;
    case 3: {
      const PixelRect rect = ReadRect(input, width, height);
      scene.Print(rect, input.Byte(),
                  input.Bool() ? test::PrintKind::kGray : test::PrintKind::kColour);
      break;
    }
    case 4:
      scene.Turn(input.Degrees(kMaxTurn));
      break;
    case 5:
      scene.Turn(input.Degrees(kMaxTurn), input.Int(0, width), input.Int(0, height));
      break;
    case 6: {
      const PixelRect rect = ReadRect(input, width, height);
      test::PaintPicture(scene, rect, input.Byte(), ReadTexture(input));
      break;
    }
    case 7: {
      const int left = input.Int(-kMargin, width);
      const int top = input.Int(-kMargin, height);
      const std::uint32_t seed = input.Byte();
      test::DrawSlide(scene, left, top, seed,
                      {.windowWidth = input.Int(8, 140),
                       .windowHeight = input.Int(8, 140),
                       .picture = ReadTexture(input)});
      break;
    }
    case 8: {
      const int left = input.Int(-kMargin, width);
      const int top = input.Int(-kMargin, height);
      const std::uint32_t seed = input.Byte();
      test::DrawStrip(scene, left, top, seed,
                      {.frameCount = input.Int(1, 6),
                       .pitch = input.Int(20, 150),
                       .base = ReadColour(input),
                       .horizontal = input.Bool(),
                       .picture = ReadTexture(input)});
      break;
    }
    default:
      scene.AddNoise(input.Int(0, 40), input.Byte());
      break;
  }
}

[[noreturn]] void Broken(const char* promise) {
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace

RgbImage DrawBed(FuzzInput& input, Bed bed) {
  const int width = input.Int(1, kMaxSide);
  return DrawBed(input, bed, width, input.Int(1, kMaxSide));
}

RgbImage DrawBed(FuzzInput& input, Bed bed, int width, int height) {
  const test::Colour base = bed == Bed::kFilm ? test::kHolderGray : test::Gray(240);
  test::Scene scene(width, height, input.Bool() ? ReadColour(input) : base);
  const int shapeCount = input.Int(0, kMaxShapes);
  for (int i = 0; i < shapeCount && !input.IsEmpty(); ++i) DrawShape(input, scene, width, height);
  return scene.Image();
}

test::ScanSettings ReadSettings(FuzzInput& input) {
  test::ScanSettings settings;
  const int choice = input.Byte();
  settings.dpi = choice < 240 ? kResolutions[choice % std::size(kResolutions)] : input.Int(1, 1200);
  settings.gray = input.Bool();
  settings.stripLines = input.Int(1, 100);
  const int areaCount = input.Int(0, kMaxExclusionAreas);
  for (int i = 0; i < areaCount; ++i) {
    settings.exclusionAreas.push_back({input.Byte(), input.Int(-50, 450), input.Int(-50, 450),
                                       input.Int(-50, 450), input.Int(-50, 450)});
  }
  using namespace param;
  settings.parameters = {{analysisMode, input.Int(0, 3)},
                         {scannerLidColor, input.Byte()},
                         {polygonOutput, input.Bool()},
                         {maskSampleLayout, input.Bool()   ? 0
                                            : input.Bool() ? 19
                                                           : input.Byte()},
                         {ADFScan, input.Bool()},
                         {hostFlag70, input.Bool()},
                         {hostFlag72, input.Bool()},
                         {hostFlag75, input.Bool()},
                         {hostFlag76, input.Bool()}};
  return settings;
}

void CheckResult(const test::ScanResult& result, int width, int height) {
  for (std::size_t i = 0; i < result.regions.size(); ++i) {
    const RegionTypedef& region = result.regions[i];
    if (region.left < 0 || region.top < 0 || region.right > width || region.bottom > height ||
        region.left > region.right || region.top > region.bottom) {
      Broken("a region lies within the preview");
    }
    if (!std::isfinite(region.skew)) Broken("a skew is a number");
    const test::ScanPolygon& polygon = result.polygons[i];
    if (polygon.x.size() != polygon.y.size()) Broken("an outline has as many x as y");
  }
}

test::ScanResult ScanAndCheck(const RgbImage& preview, const test::ScanSettings& settings) {
  const test::ScanResult result = test::Scan(preview, settings);
  CheckResult(result, preview.Width(), preview.Height());
  return result;
}

}  // namespace vesparol::fuzz
