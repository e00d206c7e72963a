// The preview arrives linear in light, while the analysis thinks in perceived brightness. The curve
// between them is a gamma curve whose dark end is a straight line of limited slope, so that sensor
// noise in the shadows is not blown up.

#pragma once

#include <cstdint>

#include "services/point_operations.h"
#include "services/rgb_image.h"

namespace vesparol {

class ToneCurve {
 public:
  // Each of the three logs its gamma, which must be above 0.
  static ToneCurve Build(double gamma, double maxSlope);
  static ToneCurve InitGamma(double gamma);  // With the usual slope limit.
  static ToneCurve InitFromParameters();     // The curve for this scanner and scan.

  std::uint8_t operator()(std::uint8_t level) const { return m_table[level]; }
  const LevelTable& Levels() const { return m_table; }
  void Apply(RgbImage& image) const;

 private:
  LevelTable m_table{};
};

}  // namespace vesparol
