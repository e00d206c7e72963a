/*
 * Turns a fuzzer's bytes into a drawn preview and a set of scan settings, runs the scan and aborts
 * when the result is out of bounds. Values come off one shared FuzzInput in a fixed sequence, so
 * adding, removing or moving a read changes what later bytes mean. DrawBed reads a background and
 * a shape count, then DrawShape dispatches to Canvas methods that paint into the same Scene.
 * ScanFlatbed chains the steps: ReadSettings, photo mode, DrawBed, ScanAndCheck. StartAlone
 * prepares the process's environment and temporary folder.
 */
#include "support/drawn_bed.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <system_error>

#include "support/film.h"
#include "support/scene.h"

namespace vesparol::fuzz {
namespace {

// Small beds keep each run short; a slow one is then a finding, not the size of the bed.
constexpr int kMaxSide = 400;
constexpr int kMaxShapes = 24;
constexpr int kMargin = 40;  // How far a shape may reach beyond the bed.
constexpr double kMaxTurn = 50;
// The repeats are weights: 75 fills three of the eight slots, so 90 of the 240 common choice bytes
// lead to it.
constexpr int kResolutions[] = {75, 75, 75, 150, 300, 50, 30, 600};
constexpr int kMaxExclusionAreas = 4;
// Out of 256, the inputs that take one of the resolutions above; the rest take any.
constexpr int kCommonResolutionChoices = 240;
constexpr int kMostDpi = 1200;
constexpr int kMostStripLines = 100;
constexpr int kAreaMargin = 50;  // How far an exclusion area may reach beyond the largest bed.
constexpr int kMostAnalysisMode = 3;
// The layouts of the exclusion areas' samples; any other value turns them off.
constexpr int kColourAreaTests = 0;
constexpr int kGrayAreaTests = 19;
constexpr int kMaxStroke = 8;
constexpr int kLeastSlideWindow = 8;
constexpr int kMostSlideWindow = 140;
constexpr int kMaxStripFrames = 6;
constexpr int kLeastFramePitch = 20;
constexpr int kMostFramePitch = 150;
constexpr int kMaxNoise = 40;

// Takes two bytes for a gray and four for a colour. Braces evaluate left to right, so the three
// samples keep their order in every build.
test::Colour ReadColour(FuzzInput& input) {
  if (input.Bool()) return test::Gray(input.Byte());
  return {input.Byte(), input.Byte(), input.Byte()};
}

// Corner first, then extent, so right and bottom never fall below left and top, though a rectangle
// may lie wholly off the bed. With width 400, left runs from -40 to 440 and right may reach 840.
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
  // Read first because it is the lower bound of the next range: with 200, a following byte of 100
  // gives 200 + 100 % 56 = 244.
  const int darkest = input.Byte();
  return {darkest, input.Int(darkest, 255), input.Int(1, 8)};
}

// Each reads its values one statement at a time: the order of a call's arguments is the
// compiler's, and an input must mean the same scene to every build.
struct Canvas {
  FuzzInput& input;
  test::Scene& scene;
  int width;
  int height;

  PixelRect Rect() { return ReadRect(input, width, height); }

  void Fill() {
    const PixelRect rect = Rect();
    scene.Fill(rect, ReadColour(input));
  }

  void Frame() {
    const PixelRect rect = Rect();
    const int thickness = input.Int(1, kMaxStroke);
    scene.Frame(rect, thickness, ReadColour(input));
  }

  void Words() {
    const PixelRect rect = Rect();
    scene.Words(rect, ReadTextStyle(input));
  }

  void Print() {
    const PixelRect rect = Rect();
    const std::uint32_t seed = input.Byte();
    scene.Print(rect, seed, input.Bool() ? test::PrintKind::kGray : test::PrintKind::kColour);
  }

  // Two bytes give hundredths of a degree from -50 to 50; an exhausted input gives -50, the low
  // end, not 0.
  void Turn() { scene.Turn(input.Degrees(kMaxTurn)); }

  void TurnAboutAPoint() {
    const double degrees = input.Degrees(kMaxTurn);
    const int pivotX = input.Int(0, width);
    scene.Turn(degrees, pivotX, input.Int(0, height));
  }

  void Picture() {
    const PixelRect rect = Rect();
    const std::uint32_t seed = input.Byte();
    test::PaintPicture(scene, rect, seed, ReadTexture(input));
  }

  void Slide() {
    const int left = input.Int(-kMargin, width);
    const int top = input.Int(-kMargin, height);
    const std::uint32_t seed = input.Byte();
    // Members of a braced list are evaluated in the order written, so these nested reads stay in
    // sequence; as plain call arguments they would not.
    test::DrawSlide(scene, left, top, seed,
                    {.windowWidth = input.Int(kLeastSlideWindow, kMostSlideWindow),
                     .windowHeight = input.Int(kLeastSlideWindow, kMostSlideWindow),
                     .picture = ReadTexture(input)});
  }

  void Strip() {
    const int left = input.Int(-kMargin, width);
    const int top = input.Int(-kMargin, height);
    const std::uint32_t seed = input.Byte();
    test::DrawStrip(scene, left, top, seed,
                    {.frameCount = input.Int(1, kMaxStripFrames),
                     .pitch = input.Int(kLeastFramePitch, kMostFramePitch),
                     .base = ReadColour(input),
                     .horizontal = input.Bool(),
                     .picture = ReadTexture(input)});
  }

  void Noise() {
    const int amplitude = input.Int(0, kMaxNoise);
    scene.AddNoise(amplitude, input.Byte());
  }
};

// The order of the table is what the kept inputs mean: append, never reorder.
void DrawShape(Canvas& canvas) {
  using Member = void (Canvas::*)();
  // A byte of 23 picks entry 3, Print; an exhausted input picks entry 0, Fill.
  static constexpr Member kShapes[] = {
      &Canvas::Fill,  &Canvas::Frame,           &Canvas::Words,   &Canvas::Print,
      &Canvas::Turn,  &Canvas::TurnAboutAPoint, &Canvas::Picture, &Canvas::Slide,
      &Canvas::Strip, &Canvas::Noise,
  };
  (canvas.*kShapes[canvas.input.Byte() % std::size(kShapes)])();
}

// abort ends the process by a signal, which fuzzing engines record as a crash. It also skips the
// atexit handlers, so the folder of StartAlone stays behind.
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
  Canvas canvas{input, scene, width, height};
  // Shapes are painted in input order. Without the IsEmpty test, a count of 24 on a spent input
  // would go on repeating the same Fill with no extent.
  for (int i = 0; i < shapeCount && !input.IsEmpty(); ++i) DrawShape(canvas);
  return scene.Image();
}

test::ScanSettings ReadSettings(FuzzInput& input) {
  test::ScanSettings settings;
  const int choice = input.Byte();
  // Bytes below 240 index the table: 77 % 8 = 5 gives 50 dpi. The other 16 values read two more
  // bytes for any dpi from 1 to 1200.
  settings.dpi = choice < kCommonResolutionChoices ? kResolutions[choice % std::size(kResolutions)]
                                                   : input.Int(1, kMostDpi);
  settings.gray = input.Bool();
  settings.stripLines = input.Int(1, kMostStripLines);
  const int areaCount = input.Int(0, kMaxExclusionAreas);
  for (int i = 0; i < areaCount; ++i) {
    // The coordinates are independent reads, so an area may be inverted or lie off the bed.
    settings.exclusionAreas.push_back({input.Byte(),
                                       input.Int(-kAreaMargin, kMaxSide + kAreaMargin),
                                       input.Int(-kAreaMargin, kMaxSide + kAreaMargin),
                                       input.Int(-kAreaMargin, kMaxSide + kAreaMargin),
                                       input.Int(-kAreaMargin, kMaxSide + kAreaMargin)});
  }
  using namespace param;
  // photoMode is not among these; ScanFlatbed appends it. maskSampleLayout takes one to three
  // bytes: an odd first byte chooses 0, an odd second one 19, otherwise the third is the value
  // itself.
  settings.parameters = {{analysisMode, input.Int(0, kMostAnalysisMode)},
                         {scannerLidColor, input.Byte()},
                         {polygonOutput, input.Bool()},
                         {maskSampleLayout, input.Bool()   ? kColourAreaTests
                                            : input.Bool() ? kGrayAreaTests
                                                           : input.Byte()},
                         {ADFScan, input.Bool()},
                         {hostFlag70, input.Bool()},
                         {hostFlag72, input.Bool()},
                         {hostFlag75, input.Bool()},
                         {hostFlag76, input.Bool()}};
  return settings;
}

// Edges may coincide with each other and with the preview's width and height, and a result without
// regions passes. The two lists are read in parallel, so `polygons` needs an entry for each
// region.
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

void ScanFlatbed(FuzzInput& input, PhotoModes modes) {
  test::ScanSettings settings = ReadSettings(input);
  // With equal bounds nothing is read: {0, 0} leaves the next byte to DrawBed, while {1, 2} spends
  // one on the choice.
  const int photoMode = modes.least < modes.most ? input.Int(modes.least, modes.most) : modes.least;
  settings.parameters.emplace_back(param::photoMode, photoMode);
  ScanAndCheck(DrawBed(input, Bed::kFlatbed), settings);
}

// The final 1 makes setenv replace a value inherited from the environment.
void UseEmptyRegistry() { setenv("VESPAROL_REGISTRY", "", 1); }

std::filesystem::path StartAlone() {
  // Static because atexit takes a plain function pointer, so the lambda below can't capture.
  // Constructed before the handler is registered, it is destroyed only after the handler has run.
  static std::filesystem::path folder;
  UseEmptyRegistry();
  std::string name = (std::filesystem::temp_directory_path() / "vesparol-fuzz-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so `name` is the folder's path only once
  // this succeeds.
  if (mkdtemp(name.data()) == nullptr) std::abort();
  folder = name;
  // Must follow the temp_directory_path call, which consults TMPDIR itself; from here on that call
  // leads to the new folder.
  setenv("TMPDIR", name.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    // The error_code overload reports file system errors without throwing; an exception leaving an
    // atexit handler would terminate the process.
    std::filesystem::remove_all(folder, ignored);
  });
  return folder;
}

}  // namespace vesparol::fuzz
