#include "imagelib/legacy/scoring/component_scores.h"

namespace vesparol::imagelib {
namespace {

// The score of a class that the evidence neither favours nor rules out. The favoured class gains a
// step for each line, and a component with structure starts far above the rest as a drawing.
constexpr double kBaseScore = 0.1;
constexpr double kScorePerLine = 0.1;
constexpr double kStructureScore = 1.0;

// Text that lies on its side has its lines in the column profile.
int LineCount(const VardenmorComponent& component) {
  return component.m_rowPeakCount >= 1 ? component.m_rowPeakCount : component.m_columnPeakCount;
}

ClassScores TextScores(int lines) {
  return {.junk = kBaseScore,
          .text = kScorePerLine * lines + kBaseScore,
          .photo = 0,
          .drawing = kBaseScore,
          .table = kBaseScore};
}

ClassScores DrawingScores(int lines) {
  return {.junk = kBaseScore,
          .text = kBaseScore,
          .photo = kBaseScore,
          .drawing = kScorePerLine * lines + kStructureScore,
          .table = kBaseScore};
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
