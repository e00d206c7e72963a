#include "regiontoolkit/slanted_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

TEST(SlantedLines, WithoutSkewTheLinesAreTheRowsOrTheColumns) {
  const LabelMap window = Draw({"#o.", "oo#"});
  const Box box{10, 13, 20, 22};
  const SlantedLines rows = SlantedLinesOver(Axis::kRows, box, BoxOutline(box), 0);
  EXPECT_EQ(rows.count, 2);
  EXPECT_THAT(SampleProfile(window, rows),
              ElementsAre(FieldsAre(2, 1, 0.5), FieldsAre(3, 1, 1.0 / 3)));
  const SlantedLines columns = SlantedLinesOver(Axis::kColumns, box, BoxOutline(box), 0);
  EXPECT_EQ(columns.count, 3);
  EXPECT_THAT(SampleProfile(window, columns),
              ElementsAre(FieldsAre(2, 1, 0.5), FieldsAre(2, 0, 0.0), FieldsAre(1, 1, 1.0)));
}

// Across the lines the box's corners lie at 0, -2, 0 and 2, so four lines cover it. Line 0 starts
// at -2 + 0.5 + 0.5 * 0.5 = -1.25 and meets the columns at rows trunc(-1.25), trunc(-0.75),
// trunc(-0.25) and trunc(0.25).
TEST(SlantedLines, SlopedLinesShearTheWindowAndMeetEachPixelOnce) {
  const Box box{0, 4, 0, 2};
  const SlantedLines lines = SlantedLinesOver(Axis::kRows, box, BoxOutline(box), 0.5);
  EXPECT_EQ(lines.count, 4);
  EXPECT_THAT(lines.entries, ElementsAre(-1, 0, 0, 0));
  const LabelMap window = Draw({"####", "####"});
  EXPECT_THAT(SampleProfile(window, lines),
              ElementsAre(FieldsAre(3, 3, 1.0), FieldsAre(4, 4, 1.0), FieldsAre(1, 1, 1.0),
                          FieldsAre(0, 0, 0.0)));
}

// Lines along the columns run back a column for each two rows down. Across them the corners of
// a box 2 wide and 4 high at (10, 20) lie at 20, 22, 24 and 22; line 0 starts at
// 20 - 10 + 0.5 - 20.5 * 0.5 = 0.25 and meets the rows at columns 0, 0, 0 and trunc(-1.25).
TEST(SlantedLines, SlopedLinesAlongTheColumnsRunBackAsTheyGoDown) {
  const Box box{10, 12, 20, 24};
  const SlantedLines lines = SlantedLinesOver(Axis::kColumns, box, BoxOutline(box), 0.5);
  EXPECT_EQ(lines.count, 4);
  EXPECT_THAT(lines.entries, ElementsAre(0, 0, 0, -1));
  const LabelMap window = Draw({"##", "##", "##", "##"});
  EXPECT_THAT(SampleProfile(window, lines),
              ElementsAre(FieldsAre(3, 3, 1.0), FieldsAre(4, 4, 1.0), FieldsAre(1, 1, 1.0),
                          FieldsAre(0, 0, 0.0)));
}

TEST(SlantedLines, ThePixelsOfALineComeInOrderAlongIt) {
  const LabelMap window = Draw({"1234", "5678"});
  const SlantedLines lines{.axis = Axis::kRows, .count = 2, .entries = {0, 0, 1, 1}};
  std::vector<int> seen;
  ForEachLinePixel(window, lines, 0, [&](Label label) { seen.push_back(label); });
  EXPECT_THAT(seen, ElementsAre(1, 2, 7, 8));
  seen.clear();
  ForEachLinePixel(window, lines, 1, [&](Label label) { seen.push_back(label); });
  EXPECT_THAT(seen, ElementsAre(5, 6));
}

TEST(SlantedLines, LinesSkipWhatLiesOutsideTheWindow) {
  const LabelMap window = Draw({"#o.",  //
                                "o##"});
  EXPECT_THAT(SampleProfile(window, {Axis::kRows, 3, {-1, 0, 1}}),
              ElementsAre(FieldsAre(2, 1, 0.5), FieldsAre(2, 2, 1.0), FieldsAre(1, 0, 0.0)));
  EXPECT_THAT(SampleProfile(window, {Axis::kColumns, 3, {0, 1}}),
              ElementsAre(FieldsAre(2, 2, 1.0), FieldsAre(2, 1, 0.5), FieldsAre(0, 0, 0.0)));
}

// The profile is counted in one pass over the window; walking each line must give the same bins.
// Wide windows and gentle slopes give rows whose pixels of one line lie many bytes side by side,
// and any byte other than background and foreground counts as shape alone.
TEST(SlantedLines, TheProfileEqualsOneCountedLineByLine) {
  Noise noise(7);
  for (const Size size : {Size{37, 23}, Size{1, 19}, Size{19, 1}, Size{83, 11}, Size{50, 40}}) {
    LabelMap window(size);
    for (Label& pixel : window.Bytes()) {
      const int kind = noise.Between(0, 99);
      pixel = kind < 30   ? kLabelForeground
              : kind < 60 ? kLabelBackground
              : kind < 90 ? kLabelCurrent
                          : static_cast<Label>(noise.Between(0, 255));
    }
    const Box box{5, 5 + size.width, 9, 9 + size.height};
    const OutlinePolygon outline = Quadrilateral({5, 13}, {16, 9}, {42, 20}, {20, 32});
    for (const double slope : {0.0, 0.02, 0.07, -0.05, -0.3, 1.0, -1.0, 2.5}) {
      for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
        const SlantedLines lines = SlantedLinesOver(axis, box, outline, slope);
        const std::vector<ProfileBin> profile = SampleProfile(window, lines);
        ASSERT_EQ(std::ssize(profile), lines.count);
        for (int line = 0; line < lines.count; ++line) {
          ProfileBin walked;
          ForEachLinePixel(window, lines, line, [&](Label label) {
            walked.shapeCount += label != kLabelBackground;
            walked.darkCount += label == kLabelForeground;
          });
          EXPECT_THAT(profile[line], FieldsAre(walked.shapeCount, walked.darkCount,
                                               Share(walked.darkCount, walked.shapeCount)));
        }
      }
    }
  }
}

// Paper and background both end a run of ink, and so does the window's side.
TEST(SlantedLines, InkRunsFollowEachLineAndTheBinsStayThoseOfTheProfile) {
  const LabelMap window = Draw({"##o#", "o.##", "###."});
  const Box box{0, 4, 0, 3};
  const SlantedLines rows = SlantedLinesOver(Axis::kRows, box, BoxOutline(box), 0);
  const InkRunProfile profile = SampleProfileWithInkRuns(window, rows);
  EXPECT_THAT(profile.runs, FieldsAre(3, 4, 8));
  const std::vector<ProfileBin> plain = SampleProfile(window, rows);
  ASSERT_EQ(profile.bins.size(), plain.size());
  for (std::size_t line = 0; line < plain.size(); ++line) {
    EXPECT_THAT(profile.bins[line],
                FieldsAre(plain[line].shapeCount, plain[line].darkCount, plain[line].darkShare));
  }
}

// The plain form of the ink runs: each line walked from end to end.
InkRuns WalkInkRuns(const LabelMap& window, const SlantedLines& lines) {
  InkRuns runs;
  const auto record = [&](int length) {
    if (length == 0) return;
    runs.longest = std::max(runs.longest, length);
    ++runs.count;
    runs.total += length;
  };
  for (int line = 0; line < lines.count; ++line) {
    int run = 0;
    ForEachLinePixel(window, lines, line, [&](Label label) {
      if (label == kLabelForeground) {
        ++run;
      } else {
        record(run);
        run = 0;
      }
    });
    record(run);
  }
  return runs;
}

// Ink in long and short stretches, so that runs cross from one row to the next along a line, fill
// whole stretches of equal entries, or stop inside them; the lines rise or fall, steeply or not.
TEST(SlantedLines, InkRunsEqualThoseOfEachLineWalkedOnRandomWindows) {
  Noise noise(29);
  for (int trial = 0; trial < 300; ++trial) {
    const Size size{noise.Between(1, 60), noise.Between(1, 40)};
    LabelMap window(size);
    Label label = kLabelBackground;
    int left = 0;
    for (Label& pixel : window.Bytes()) {
      if (left-- == 0) {
        const int kind = noise.Between(0, 9);
        label = kind < 5 ? kLabelForeground : kind < 8 ? kLabelBackground : kLabelCurrent;
        left = noise.Between(0, 25);
      }
      pixel = label;
    }
    const Box box{3, 3 + size.width, 7, 7 + size.height};
    const double slope = noise.Between(-300, 300) / 100.0 / noise.Between(1, 30);
    for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
      const SlantedLines lines = SlantedLinesOver(axis, box, BoxOutline(box), slope);
      const InkRunProfile profile = SampleProfileWithInkRuns(window, lines);
      const InkRuns walked = WalkInkRuns(window, lines);
      ASSERT_THAT(profile.runs, FieldsAre(walked.longest, walked.count, walked.total))
          << "trial " << trial << " slope " << slope;
    }
  }
}

TEST(SlantedLines, AnOutlineWithoutVerticesGivesNoLine) {
  const SlantedLines lines = SlantedLinesOver(Axis::kRows, {0, 3, 0, 3}, {}, 0);
  EXPECT_EQ(lines.count, 0);
  EXPECT_TRUE(SampleProfile(Draw({"#o.", "o##", "..#"}), lines).empty());
}

}  // namespace
}  // namespace vesparol::test
