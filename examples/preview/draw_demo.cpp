// Draws the preview that `make demo` analyses: three prints of hills at dusk, dropped a little
// askew on a letter-size bed with a light lid, at 75 dpi.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Colour = std::array<double, 3>;

constexpr int kBedWidth = 638;
constexpr int kBedHeight = 825;
constexpr Colour kLid = {240, 240, 240};
constexpr double kLidNoiseLevels = 1.5;
constexpr double kGrainLevels = 12;
constexpr int kRidges = 4;

// Lengths are in pixels.
struct Print {
  double centreX;
  double centreY;
  double width;
  double height;
  double skewDegrees;  // Counter-clockwise.
  Colour sky;
  Colour hills;
};

constexpr Print kPrints[] = {
    {290, 190, 450, 300, 3.0, {200, 120, 70}, {70, 50, 90}},
    {165, 590, 225, 300, -4.0, {90, 140, 200}, {40, 100, 60}},
    {465, 610, 240, 240, 6.5, {160, 160, 160}, {80, 80, 80}},
};

// The picture at (u, v), which run from 0 to 1 across and down. Nearer ridges are darker.
Colour Landscape(const Print& print, double u, double v) {
  Colour colour = print.sky;
  double brightness = 0.7 + 0.6 * v;
  for (int ridge = 0; ridge < kRidges; ++ridge) {
    const double phase = print.skewDegrees + 2 * ridge;
    const double crest =
        0.4 + 0.14 * ridge + 0.07 * std::sin(6 * u + phase) + 0.015 * std::sin(23 * u + 3 * phase);
    if (v < crest) continue;
    colour = print.hills;
    brightness = 1.4 - 0.25 * ridge - (v - crest);
  }
  for (double& level : colour) level *= brightness;
  return colour;
}

// `noise` is between -1 and 1.
Colour BedAt(int x, int y, double noise) {
  Colour colour = kLid;
  double noiseLevels = kLidNoiseLevels;
  for (const Print& print : kPrints) {
    const double angle = print.skewDegrees * std::numbers::pi / 180;
    const double dx = x - print.centreX;
    const double dy = y - print.centreY;
    const double u = 0.5 + (dx * std::cos(angle) - dy * std::sin(angle)) / print.width;
    const double v = 0.5 + (dx * std::sin(angle) + dy * std::cos(angle)) / print.height;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
    colour = Landscape(print, u, v);
    noiseLevels = kGrainLevels;
  }
  for (double& level : colour) level = std::clamp(level + noise * noiseLevels, 0.0, 255.0);
  return colour;
}

std::vector<std::uint8_t> DrawBed() {
  std::minstd_rand random;
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kBedHeight; ++y) {
    for (int x = 0; x < kBedWidth; ++x) {
      const double noise = 2.0 * random() / std::minstd_rand::max() - 1;
      for (const double level : BedAt(x, y, noise)) {
        pixels.push_back(static_cast<std::uint8_t>(std::round(level)));
      }
    }
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: draw-demo FILE.png\n";
    return EXIT_FAILURE;
  }
  if (!stbi_write_png(argv[1], kBedWidth, kBedHeight, 3, DrawBed().data(), 3 * kBedWidth)) {
    std::cerr << "draw-demo: cannot write " << argv[1] << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
