/*
 * Turns the weights gathered for a component into shares of 1, and picks a region's class from
 * them. Both walk the same table of score fields, whose positions double as class values.
 */
#include "imagelib/core/records.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vesparol::imagelib {
namespace {

constexpr double kLeastScore = 0.000001;  // Anything less is no evidence.

// In the order of VardenmorClass.
constexpr std::array kScoreFields{&ClassScores::junk, &ClassScores::text, &ClassScores::photo,
                                  &ClassScores::drawing, &ClassScores::table};

}  // namespace

void VardenmorComponent::NormalizeScores() {
  double sum = 0;
  for (const auto field : kScoreFields) {
    // Negative scores go too, so the sum is either 0 or at least kLeastScore.
    if (m_scores.*field < kLeastScore) m_scores.*field = 0;
    sum += m_scores.*field;
  }
  for (const auto field : kScoreFields) {
    double& score = m_scores.*field;
    // Weights of 3 and 1 become 0.75 and 0.25; without evidence each of the five classes gets 0.2.
    score = sum >= kLeastScore ? score * (1.0 / sum) : 1.0 / kScoreFields.size();
  }
}

VardenmorComponent ComponentFromShape(ShapeRecord shape) {
  VardenmorComponent component;
  component.ReplaceShape(std::move(shape));
  return component;
}

void VardenmorRegion::SetTypeFromScores() {
  double best = 0;
  for (std::size_t type = 0; type < kScoreFields.size(); ++type) {
    const double score = m_scores.*kScoreFields[type];
    if (score > best) {
      best = score;
      // Index 2 is PHOTO, for example, so reordering the table or the enum alone would mislabel
      // regions.
      m_type = static_cast<VardenmorClass>(type);
    }
  }
}

}  // namespace vesparol::imagelib
