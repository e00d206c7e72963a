// A gamma curve is infinitely steep at black. Its dark end is therefore replaced by a chord: the
// line from the origin to the first point of the curve that can be reached within the slope limit.

#include "services/tone_curve.h"

#include <cmath>

#include "services/log.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

constexpr int kWhite = 255;

constexpr double kUsualGamma = 2.2;
constexpr double kQ118NegativeGamma = 1.6;

// In output levels per input level. No table is steep enough to reach the second.
constexpr double kUsualMaxSlope = 4.0;
constexpr double kUnlimitedSlope = 1000.0;

LevelTable GammaTable(double gamma) {
  LevelTable table{};
  for (int level = 0; level <= kWhite; ++level) {
    const double light = static_cast<double>(level) / kWhite;
    table[level] = static_cast<std::uint8_t>(kWhite * std::pow(light, 1 / gamma) + 0.5);
  }
  return table;
}

double ChordSlope(const LevelTable& table, int level) {
  return static_cast<double>(table[level]) / level;
}

void StraightenDarkEnd(LevelTable& table, double maxSlope) {
  int knee = 1;
  while (knee < kWhite && ChordSlope(table, knee) > maxSlope) ++knee;

  const double slope = ChordSlope(table, knee);
  for (int level = 0; level <= knee; ++level) {
    table[level] = static_cast<std::uint8_t>(level * slope);
  }
}

bool IsQ118Negative() {
  return ParameterStore::GetText(param::modelString) == "Q118" &&
         ParameterStore::GetText(param::selectorString) == "90" &&
         ParameterStore::IsSet(param::photoNegative);
}

bool HostAsksForPlainGamma() {
  return ParameterStore::IsSet(param::hostFlag75) && !ParameterStore::IsSet(param::hostFlag70);
}

}  // namespace

ToneCurve ToneCurve::Build(double gamma, double maxSlope) {
  ToneCurve curve;
  curve.m_table = GammaTable(gamma);
  StraightenDarkEnd(curve.m_table, maxSlope);
  LogPrintf("Gamma = %f", gamma);
  return curve;
}

ToneCurve ToneCurve::InitGamma(double gamma) { return Build(gamma, kUsualMaxSlope); }

ToneCurve ToneCurve::InitFromParameters() {
  return Build(IsQ118Negative() ? kQ118NegativeGamma : kUsualGamma,
               HostAsksForPlainGamma() ? kUnlimitedSlope : kUsualMaxSlope);
}

void ToneCurve::Apply(RgbImage& image) const { MapLevels(image.Samples(), m_table); }

}  // namespace vesparol
