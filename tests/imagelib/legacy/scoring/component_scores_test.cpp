/*
 * Checks two scoring steps that divide the components between them: one scores plain text by its
 * line counts, the other scores structured components as drawings. Each check runs a single step
 * on a context with one component whose scores are already set. Components marked as non-text keep
 * their earlier scores in both steps.
 */
#include "imagelib/legacy/scoring/component_scores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vesparol::imagelib {
namespace {

using testing::DoubleEq;
using testing::FieldsAre;

// No step checked here gives these values, so finding them afterwards shows that the scores were
// left alone.
constexpr ClassScores kEarlier{5, 6, 7, 8, 9};

struct Traits {
  bool nonText = false;
  Structure structure = Structure::kNone;
  int rowPeaks = 0;
  int columnPeaks = 0;
};

ClassScores After(void (*step)(VardenmorContext&), const Traits& traits) {
  VardenmorContext context;
  VardenmorComponent& component = context.m_components.emplace_back();
  component.m_nonText = traits.nonText;
  component.m_structure = traits.structure;
  component.m_rowPeakCount = traits.rowPeaks;
  component.m_columnPeakCount = traits.columnPeaks;
  component.m_scores = kEarlier;
  // The reference taken above stays valid as long as the step does not add or remove components.
  step(context);
  return component.m_scores;
}

TEST(ComponentScores, PlainTextScoresByItsRowsOrElseItsColumns) {
  // One row peak gives 0.1 + 0.1 = 0.2, and the 7 column peaks are ignored. They count only when
  // there are no row peaks, giving 0.1 + 0.7 = 0.8.
  EXPECT_THAT(After(ScoreTextByLineCount, {.rowPeaks = 1, .columnPeaks = 7}),
              FieldsAre(0.1, DoubleEq(0.2), 0, 0.1, 0.1));
  EXPECT_DOUBLE_EQ(After(ScoreTextByLineCount, {.columnPeaks = 7}).text, 0.8);
  EXPECT_DOUBLE_EQ(After(ScoreTextByLineCount, {}).text, 0.1);

  EXPECT_EQ(After(ScoreTextByLineCount, {.nonText = true}), kEarlier);
  EXPECT_EQ(After(ScoreTextByLineCount, {.structure = Structure::kUnlikeText}), kEarlier);
}

TEST(ComponentScores, AnyStructureMakesADrawing) {
  for (const Structure structure :
       {Structure::kStrokeRectangle, Structure::kUnlikeText, Structure::kHolesSplitOff}) {
    EXPECT_THAT(
        After(ScoreStructuredComponents, {.structure = structure, .rowPeaks = 3, .columnPeaks = 7}),
        FieldsAre(0.1, 0.1, 0.1, DoubleEq(1.3), 0.1));
    EXPECT_EQ(After(ScoreStructuredComponents, {.nonText = true, .structure = structure}),
              kEarlier);
  }
  // Peaks without a structure are not enough; such a component belongs to the text step.
  EXPECT_EQ(After(ScoreStructuredComponents, {.rowPeaks = 3}), kEarlier);
}

}  // namespace
}  // namespace vesparol::imagelib
