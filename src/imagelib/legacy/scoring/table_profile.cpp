// Cells spread their ink from one side of a table to the other, in plateaus with gaps between them.
// That is neither as jumpy as hatching or noise, nor as smooth as the shading of a picture.

#include "imagelib/legacy/scoring/table_profile.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kInkedMinShareOfLines = 0.8;
constexpr double kDarkLineMinShare = 0.1;
constexpr double kMaxMeanJump = 0.175;  // In dark share, from one line to the next.
constexpr double kMinCoherence = 0.1;
constexpr double kMaxCoherence = 0.9;

constexpr int kFarSampleCount = 10;
constexpr double kFlatMaxDifference = 0.000001;

// The mean difference in dark share over pairs of lines.
class MeanDifference {
 public:
  void Add(const ProfileBin& a, const ProfileBin& b) {
    m_sum += std::abs(a.darkShare - b.darkShare);
    ++m_pairs;
  }

  std::optional<double> Value() const {
    if (m_pairs == 0) return std::nullopt;
    return m_sum / m_pairs;
  }

 private:
  double m_sum = 0;
  int m_pairs = 0;
};

// Some ten lines, each against three times as many.
std::optional<double> FarDifference(std::span<const ProfileBin> profile) {
  const int lineCount = static_cast<int>(profile.size());
  const int stride = lineCount / kFarSampleCount + 1;
  const int innerStride = std::max(stride / 3, 1);
  MeanDifference mean;
  for (int i = stride / 4; i < lineCount; i += stride) {
    for (int j = stride / 2; j < lineCount; j += innerStride) mean.Add(profile[i], profile[j]);
  }
  return mean.Value();
}

std::optional<double> NearDifference(std::span<const ProfileBin> profile) {
  MeanDifference mean;
  for (int line = 1; line + 1 < std::ssize(profile); line += 2) {
    mean.Add(profile[line], profile[line - 1]);
    mean.Add(profile[line], profile[line + 1]);
  }
  return mean.Value();
}

bool IsInkedFromSideToSide(std::span<const ProfileBin> profile) {
  const auto hasInk = [](const ProfileBin& bin) { return bin.darkCount > 0; };
  const auto first = std::find_if(profile.begin(), profile.end(), hasInk);
  const auto end = std::find_if(profile.rbegin(), profile.rend(), hasInk).base();
  return Share(end - first, std::ssize(profile)) >= kInkedMinShareOfLines;
}

bool IsJumpy(std::span<const ProfileBin> profile) {
  MeanDifference jump;
  for (int line = 1; line < std::ssize(profile); ++line) {
    if (profile[line].darkShare >= kDarkLineMinShare) jump.Add(profile[line], profile[line - 1]);
  }
  return jump.Value().value_or(0) > kMaxMeanJump;
}

}  // namespace

double MeasureProfileCoherence(std::span<const ProfileBin> profile) {
  const std::optional<double> farMean = FarDifference(profile);
  const std::optional<double> nearMean = NearDifference(profile);
  if (!farMean || !nearMean) return 1.0;
  if (*farMean < kFlatMaxDifference) return 0.0;
  return std::max(0.0, 1 - *nearMean / *farMean);
}

bool CheckTableProfile(std::span<const ProfileBin> profile) {
  if (!IsInkedFromSideToSide(profile) || IsJumpy(profile)) return false;
  const double coherence = MeasureProfileCoherence(profile);
  return coherence >= kMinCoherence && coherence <= kMaxCoherence;
}

}  // namespace vesparol::imagelib
