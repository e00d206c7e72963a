// Three prints of hills at dusk, dropped a little askew on a letter-size bed with a light lid.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "demo_beds.h"

namespace demo {
namespace {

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
  Hills picture;
};

// The first number of each picture repeats the print's skew, -4.0 in the second row, but there it
// is the phase and only shifts the ridges.
constexpr Print kPrints[] = {
    {290, 190, 450, 300, 3.0, {3.0, {200, 120, 70}, {70, 50, 90}}},
    {165, 590, 225, 300, -4.0, {-4.0, {90, 140, 200}, {40, 100, 60}}},
    {465, 610, 240, 240, 6.5, {6.5, {160, 160, 160}, {80, 80, 80}}},
};

// `noise` is between -1 and 1.
Colour BedAt(int x, int y, double noise) {
  // The colour stays that of the lid unless a print holds the pixel. The loop does not stop at the
  // first hit, so where prints overlap the later one would lie on top.
  Colour colour = kLid;
  double noiseLevels = kLidNoiseLevels;
  for (const Print& print : kPrints) {
    const double angle = print.skewDegrees * std::numbers::pi / 180;
    const double dx = x - print.centreX;
    const double dy = y - print.centreY;
    // Turns the offset from the centre into the print's own axes. With y running down, an offset
    // of (90, 0) in the first print gives u = 0.70 and v = 0.516: going right on the bed leads
    // lower in the picture, so its right side is raised.
    const double u = 0.5 + (dx * std::cos(angle) - dy * std::sin(angle)) / print.width;
    const double v = 0.5 + (dx * std::sin(angle) + dy * std::cos(angle)) / print.height;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
    colour = HillsAt(print.picture, u, v);
    noiseLevels = kGrainLevels;
  }
  // One noise value moves all three channels alike, so the grain is gray. The clamp keeps the
  // levels within what DrawPrints can cast to a byte.
  for (double& level : colour) level = std::clamp(level + noise * noiseLevels, 0.0, 255.0);
  return colour;
}

}  // namespace

Colour HillsAt(const Hills& hills, double u, double v) {
  Colour colour = hills.sky;
  double brightness = 0.7 + 0.6 * v;
  for (int ridge = 0; ridge < kRidges; ++ridge) {
    const double phase = hills.phase + 2 * ridge;
    const double crest =
        0.4 + 0.14 * ridge + 0.07 * std::sin(6 * u + phase) + 0.015 * std::sin(23 * u + 3 * phase);
    // Ridges run from far to near and the last one whose crest is above the point wins. Crests
    // average 0.14 apart but each may swing by up to 0.085, so missing one does not rule out the
    // next.
    if (v < crest) continue;
    colour = hills.hills;
    brightness = 1.4 - 0.25 * ridge - (v - crest);
  }
  for (double& level : colour) level *= brightness;
  return colour;
}

vesparol::RgbImage DrawPrints() {
  // The generator keeps its default seed, so repeated runs draw the same noise.
  std::minstd_rand random;
  std::vector<std::uint8_t> samples;
  for (int y = 0; y < kBedHeight; ++y) {
    for (int x = 0; x < kBedWidth; ++x) {
      const double noise = 2.0 * random() / std::minstd_rand::max() - 1;
      for (const double level : BedAt(x, y, noise)) {
        samples.push_back(static_cast<std::uint8_t>(std::round(level)));
      }
    }
  }
  return {kBedWidth, kBedHeight, std::move(samples)};
}

}  // namespace demo
