// A host that gets everything wrong must still get the whole bed, and never a blank page.

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "interface/scan.h"
#include "interface/whole_bed.h"
#include "vesparol/tovask.h"

namespace vesparol::test {
namespace {

// Gives the analysis unusable geometry, missing or unreadable strips and calls out of order, and
// expects a well-formed answer each time. The fixed cases follow the normal path of inputs, Init,
// strips, DoAnalysis and read-back, and break one step of it. RandomHost then mixes those calls at
// random over two objects, copying and replacing them on the way, and checks every answer that
// follows an Init.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// A white sheet scanned as a document, which a sound scan would call blank.
const RgbImage kSheet(40, 30, 255);

// Stops short of sending strips, so that a test can send none, or put a bad one before or after
// the sheet.
void InitDocumentScan(Tovask2& tovask) {
  SetInputs(tovask, kSheet.Width(), kSheet.Height(), {.parameters = {{param::photoMode, 1}}});
  tovask.Init();
}

ScanResult Analyse(Tovask2& tovask) {
  tovask.DoAnalysis();
  return ReadResult(tovask);
}

// The box ends at the last pixel, so the sheet of 40 x 30 gives 39 and 29. A height of kMax still
// gives 29, so the bottom comes from the lines that arrived and not from the height that was
// declared.
TEST(UnusableScan, SenselessGeometryGivesTheWholeBedWithASizeWhereOneIsKnown) {
  const struct {
    param::Id id;
    int value, right, bottom;
  } cases[] = {
      {param::width, 0, 0, 0},
      {param::width, kMin, 0, 0},
      {param::width, kMax, kMax - 1, 29},  // Too large for a band.
      {param::height, 0, 0, 0},
      {param::height, kMin, 0, 0},
      {param::height, kMax, 39, 29},  // Too large for an image.
      {param::depth, 0, 39, 29},
      {param::depth, 9, 39, 29},
      {param::depth, 48, 39, 29},
      {param::depth, -24, 39, 29},
      {param::resolution, 0, 0, 0},
      {param::resolution, kMin, 0, 0},
      {param::resolution, 2400, 0, 0},  // One analysis pixel wide, but none high.
      {param::resolution, kMax, 0, 0},
  };
  // One object serves all the cases, so each scan must also shake off the senseless geometry of
  // the one before.
  Tovask2 tovask;
  for (const auto& c : cases) {
    EXPECT_THAT(Scan(tovask, kSheet, {.parameters = {{param::photoMode, 1}, {c.id, c.value}}}),
                IsWholeBed(c.right, c.bottom))
        << "parameter " << c.id << " = " << c.value;
  }
}

TEST(UnusableScan, AScaleThatTruncatesToZero) {
  Tovask2 tovask;
  // At 75 dpi the analysis image would be 2200 * 75 / 80000 = 2 pixels wide and 1 high, so neither
  // side is empty. Only the scale, 1000 * 75 / 80000 = 0.94 in thousandths, truncates to zero.
  EXPECT_THAT(Scan(tovask, RgbImage(2200, 1100), {.dpi = 80000, .gray = true}),
              IsWholeBed(0, 0, kColourTypeGray));
  EXPECT_EQ(tovask.GetParameter(param::analysisWidth), 2);
  EXPECT_EQ(tovask.GetParameter(param::analysisScale), 0);
}

TEST(UnusableScan, NoStrips) {
  Tovask2 tovask;
  InitDocumentScan(tovask);
  // The declared height of 30 counts for nothing without lines: the height reads 0 afterwards, and
  // the box has no size.
  EXPECT_THAT(Analyse(tovask), IsWholeBed(0, 0));
  EXPECT_EQ(tovask.GetParameter(param::height), 0);
}

TEST(UnusableScan, AStripThatCannotBeRead) {
  Tovask2 tovask;
  InitDocumentScan(tovask);
  tovask.ImageStrip16(nullptr, 10);
  // Good strips after the bad one restore the size of the bed, but must not restore trust in the
  // image.
  SendStrips(tovask, kSheet);
  EXPECT_THAT(Analyse(tovask), IsWholeBed(39, 29));

  const std::uint16_t sample = 0;
  InitDocumentScan(tovask);
  SendStrips(tovask, kSheet);
  // The pointer is valid here, so only the negative line count can give the strip away. It must
  // not be taken off the 30 lines already received.
  tovask.ImageStrip16(&sample, kMin);
  EXPECT_THAT(Analyse(tovask), IsWholeBed(39, 29));
}

TEST(UnusableScan, ASecondAnalysisWithoutInit) {
  Tovask2 tovask;
  InitDocumentScan(tovask);
  SendStrips(tovask, kSheet);
  tovask.DoAnalysis();
  SendStrips(tovask, kSheet);
  EXPECT_THAT(Analyse(tovask), IsWholeBed(39, 29));
}

// Init fixes the geometry. Neither a scan by another object in between nor new numbers in the
// table before DoAnalysis may change it.
TEST(HostileHost, AScanKeepsItsGeometryWhateverHappensToTheTable) {
  Tovask2 tovask;
  SetInputs(tovask, 40, 30, WholeBed({.dpi = 150}));
  tovask.Init();
  Scan(RgbImage(500, 7), WholeBed({.dpi = 50, .gray = true}));
  SendStrips(tovask, kSheet);
  for (const int id : {2, 3, 4, 5, 30, 31, 32, 33}) tovask.SetParameter(id, kMax);

  // At 150 dpi the 40 x 30 sheet is analysed as 20 x 15 pixels. The last of them, 19 and 14, are
  // doubled to 38 and 28, not to 39 and 29.
  EXPECT_THAT(Analyse(tovask), IsWholeBed(38, 28));
  EXPECT_EQ(tovask.GetParameter(param::analysisResolution), 75);
  EXPECT_EQ(tovask.GetParameter(param::analysisWidth), 20);
  EXPECT_EQ(tovask.GetParameter(param::analysisHeight), 15);
  EXPECT_EQ(tovask.GetParameter(param::analysisScale), 500);
}

// Makes any call with any number, keeping only to the duties that the public header lists.
class RandomHost {
 public:
  explicit RandomHost(std::uint32_t seed) : m_random(seed) {
    for (std::uint16_t& sample : m_strip) sample = static_cast<std::uint16_t>(m_random());
    SetInputs(m_objects[0], 64, 64, {});
    m_objects[0].SetParameterEx(param::exclusionAreas, AddressOf(m_areas.data()));
  }
  ~RandomHost() { ResetInputs(m_objects[0]); }

  // Out of twenty draws, five set a number, three run Init, six send a strip and three analyse.
  // Term, a copy and a fresh object get one each, so most scans receive some strips before they
  // are analysed or disturbed.
  void Step() {
    Tovask2& tovask = m_objects[Below(2)];
    const int action = Below(20);
    if (action < 5) {
      SetAnyNumber(tovask);
    } else if (action < 8) {
      Init(tovask);
    } else if (action < 14) {
      // One strip in twenty is null. The line count runs from -4 to kMaxLines, so it can be
      // negative or zero but never asks for more lines than m_strip holds.
      tovask.ImageStrip16(Below(20) == 0 ? nullptr : m_strip.data(), Below(kMaxLines + 5) - 4);
    } else if (action < 17) {
      AnalyseAndCheck(tovask);
    } else if (action == 17) {
      tovask.Term();
    } else {
      // The conditional yields a temporary, so the assignment works from a separate copy even when
      // the draw picks the object itself.
      tovask = action == 18 ? m_objects[Below(2)] : Tovask2();
    }
  }

  int AnswersWithASize() const { return m_answersWithASize; }

 private:
  // Every width in AnyNumber is at most this, or too large for its strips ever to be read.
  static constexpr int kMaxWidth = 300;
  // Together with kMaxWidth this sizes m_strip for three samples a pixel: 300 * 3 * 120 = 108000.
  // Raise either limit in AnyNumber or Step and the buffer must grow with it.
  static constexpr int kMaxLines = 120;

  // Gives 0 to limit - 1; the limit must be positive.
  int Below(int limit) { return static_cast<int>(m_random() % limit); }

  int AnyNumber() {
    constexpr std::array kTelling = {kMin, -1, 0, 1, 2, 3, 8, 19, 24, 75, 256, 1 << 30, kMax};
    return Below(2) == 0 ? kTelling[Below(kTelling.size())] : Below(kMaxWidth + 1);
  }

  // Ids run from -2 to 101, so some are negative. An id on the list is dropped, and the step then
  // does nothing.
  void SetAnyNumber(Tovask2& tovask) {
    constexpr std::array kOffLimits = {37, 38, 39, 40, 44, 68, 69, 73, 74, 77};
    const int id = Below(104) - 2;
    if (std::ranges::count(kOffLimits, id) == 0) tovask.SetParameter(id, AnyNumber());
  }

  void Init(Tovask2& tovask) {
    for (const int id : {param::width, param::height, param::resolution, param::scannerLidColor}) {
      tovask.SetParameter(id, AnyNumber());
    }
    // One time in eight the depth stays as earlier steps left it; otherwise it is a usable one, or
    // too few scans would get as far as the zoning.
    if (Below(8) != 0) tovask.SetParameter(param::depth, Below(2) == 0 ? 8 : 24);
    for (const int id : {param::photoMode, param::scannerUseKVA, param::hostFlag76}) {
      tovask.SetParameter(id, Below(2));
    }
    tovask.SetParameter(param::maskSampleLayout, Below(2) * 19);
    // From -1 to 10: a negative count is allowed, but never more than the ten areas that m_areas
    // really has.
    tovask.SetParameter(param::exclusionAreaCount, Below(m_areas.size() + 2) - 1);
    for (ScanBedArea& area : m_areas) {
      area = {Below(32), AnyNumber(), AnyNumber(), AnyNumber(), AnyNumber()};
    }
    tovask.Init();
  }

  void AnalyseAndCheck(Tovask2& tovask) {
    RegionTypedef probe{.type = -1};
    // A probe that comes back with its type still -1 was not written, which marks an object
    // without regions to check. DoAnalysis is called on it all the same, as that must do no harm.
    tovask.GetRegion(AnyNumber(), probe);
    const bool initialised = probe.type != -1;
    tovask.DoAnalysis();
    if (!initialised) return;

    const ScanResult result = ReadResult(tovask);
    ASSERT_FALSE(result.regions.empty());
    for (const RegionTypedef& region : result.regions) {
      // The bottom may equal the height, because a scan without lines answers with both at 0.
      EXPECT_TRUE(0 <= region.left && region.left <= region.right && 0 <= region.top &&
                  region.top <= region.bottom &&
                  region.bottom <= tovask.GetParameter(param::height))
          << ::testing::PrintToString(region);
    }
    // A bottom of 0 is what unusable scans give, so only the others show that the walk got
    // further.
    if (result.regions[0].bottom > 0) ++m_answersWithASize;
  }

  std::mt19937 m_random;
  std::array<Tovask2, 2> m_objects;
  std::array<ScanBedArea, 10> m_areas;
  std::vector<std::uint16_t> m_strip = std::vector<std::uint16_t>(kMaxWidth * 3 * kMaxLines);
  int m_answersWithASize = 0;
};

TEST(HostileHost, AnyCallsWithAnyNumbersGiveSoundAnswers) {
  RandomHost host(1);
  // About 1500 of the steps analyse. The loop ends at the first failure, before later steps can
  // bury it.
  for (int step = 0; step < 10000 && !HasFailure(); ++step) host.Step();
  EXPECT_GT(host.AnswersWithASize(), 100) << "the walk must get past the first checks";
}

}  // namespace
}  // namespace vesparol::test
