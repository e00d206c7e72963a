#include "imagelib/legacy/scoring/component_scores.h"

namespace vesparol::imagelib {
namespace {

constexpr double kScorePerLine = 0.1;

// Text that lies on its side has its lines in the column profile.
int LineCount(const VardenmorComponent& component) {
  return component.m_rowPeakCount >= 1 ? component.m_rowPeakCount : component.m_columnPeakCount;
}

ClassScores TextScores(int lines) {
  return {
      .junk = 0.1, .text = kScorePerLine * lines + 0.1, .photo = 0, .drawing = 0.1, .table = 0.1};
}

ClassScores DrawingScores(int lines) {
  return {
      .junk = 0.1, .text = 0.1, .photo = 0.1, .drawing = kScorePerLine * lines + 1.0, .table = 0.1};
}

}  // namespace

void ScoreTextByLineCount(VardenmorContext& context) {
  for (VardenmorComponent& component : context.m_components) {
    if (component.IsPlainText()) component.m_scores = TextScores(LineCount(component));
  }
}

void ScoreStructuredComponents(VardenmorContext& context) {
  for (VardenmorComponent& component : context.m_components) {
    if (!component.m_nonText && component.m_structure != Structure::kNone) {
      component.m_scores = DrawingScores(component.m_rowPeakCount);
    }
  }
}

}  // namespace vesparol::imagelib
