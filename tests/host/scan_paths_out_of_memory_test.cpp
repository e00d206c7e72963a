// Each analysis path, with memory running out at points spread over the whole scan, from Init to
// the answer. Whatever breaks off, the host gets a sound answer, a page it may drop only if the
// unhindered scan called it blank, and an object whose next scan is right.

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/allocation_shortage.h"
#include "interface/drawn_bed_settings.h"
#include "interface/same_answer.h"
#include "interface/scan.h"
#include "support/film.h"
#include "support/sandbox.h"
#include "support/scene.h"
#include "vesparol/tovask.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

// Enough shortages to reach every stage of a path, few enough for a few seconds a path.
constexpr int kShortagesPerPath = 48;

constexpr int kPageType = 6;

struct ShortScan {
  ScanResult result;
  bool struck = false;
};

// A preview cut into the host's strips beforehand, so that the test allocates nothing while a
// shortage is armed. It is sent in colour, whatever the settings say.
class HostScan {
 public:
  HostScan(const RgbImage& preview, ScanSettings settings)
      : m_width(preview.Width()), m_height(preview.Height()), m_settings(std::move(settings)) {
    const int lines = m_settings.stripLines;
    for (int top = 0; top < m_height; top += lines) {
      std::vector<std::uint16_t>& strip = m_strips.emplace_back();
      for (int y = top; y < std::min(top + lines, m_height); ++y) {
        for (const std::uint8_t level : preview.Row(y)) strip.push_back(level * 257);
      }
    }
  }

  ShortScan Run(Tovask2& tovask, std::optional<Shortage> shortage = {}) const {
    SetInputs(tovask, m_width, m_height, m_settings);
    g_shortage = shortage;
    tovask.Init();
    for (const std::vector<std::uint16_t>& strip : m_strips) {
      tovask.ImageStrip16(strip.data(), static_cast<int>(strip.size()) / (3 * m_width));
    }
    tovask.DoAnalysis();
    const bool struck = g_shortage && g_shortage->struck;
    g_shortage.reset();
    return {ReadResult(tovask), struck};
  }

  RegionTypedef WholeBed() const {
    return {.right = m_width - 1, .bottom = m_height - 1, .colourType = kColourTypeColour};
  }

 private:
  int m_width;
  int m_height;
  ScanSettings m_settings;
  std::vector<std::vector<std::uint16_t>> m_strips;
};

bool IsWholeBed(const ScanResult& result, const RegionTypedef& bed) {
  if (result.regions.size() != 1 || result.fullBedResult != 1) return false;
  // Whether the bed is gray or colour is told as for any item.
  RegionTypedef found = result.regions.front();
  found.colourType = bed.colourType;
  return found == bed;
}

// The answer that a path may give when memory runs out: the unhindered one, or the whole bed.
::testing::AssertionResult IsSound(const ScanResult& result, const ScanResult& unhindered,
                                   const RegionTypedef& bed) {
  if (result.blankPage != 0 && unhindered.blankPage == 0) {
    return ::testing::AssertionFailure() << "a false blank page";
  }
  if (IsWholeBed(result, bed)) return ::testing::AssertionSuccess();
  if (result.fullBedResult != unhindered.fullBedResult) {
    return ::testing::AssertionFailure() << "fullBedResult " << result.fullBedResult;
  }
  if (result.regions != unhindered.regions) {
    return ::testing::AssertionFailure() << ::testing::PrintToString(result.regions);
  }
  return ::testing::AssertionSuccess();
}

class ScanPathsOutOfMemory : public ::testing::Test {
 protected:
  // In the MinGW build the replaced operator new does not see most of the library's allocations
  // (a scan of a large transparency counts 35), so shortages there would prove nothing.
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "allocations are not all counted in this build";
#endif
  }

  // Returns the number of shortages that struck.
  int ExpectSoundAnswersAndARightNextScan(const RgbImage& preview, const ScanSettings& settings) {
    const HostScan scan(preview, settings);
    Tovask2 tovask;
    const ScanResult unhindered = scan.Run(tovask).result;
    // Counted on the second scan, as the hindered ones are: the first also sets up what the
    // object keeps, and counts more.
    const std::int64_t before = AllocationsMade();
    ExpectSameAnswer(scan.Run(tovask).result, unhindered);
    const std::int64_t allocations = AllocationsMade() - before;
    const std::int64_t stride = std::max<std::int64_t>(allocations / kShortagesPerPath, 1);

    int struck = 0;
    for (std::int64_t allowed = stride / 2; allowed < allocations; allowed += stride) {
      SCOPED_TRACE(::testing::Message() << "allocation " << allowed << " of " << allocations);
      // Every other shortage lasts, so that what the failure leaves behind fails too.
      const bool lasts = (allowed / stride) % 2 == 1;
      const ShortScan hindered =
          scan.Run(tovask, Shortage{.allocationsLeft = allowed, .lasts = lasts});
      struck += hindered.struck ? 1 : 0;
      EXPECT_TRUE(IsSound(hindered.result, unhindered, scan.WholeBed()))
          << ::testing::PrintToString(hindered.result) << "\nunhindered "
          << ::testing::PrintToString(unhindered);
      ExpectSameAnswer(scan.Run(tovask).result, unhindered);
      if (HasFailure()) break;
    }
    return struck;
  }

  Sandbox m_sandbox;
};

// Linear levels.
constexpr Colour kOpenLight = Gray(255);

TEST_F(ScanPathsOutOfMemory, PhotosOnTheGlass) {
  Scene bed(320, 400, kLid);
  bed.Print({30, 30, 290, 180}, 1, PrintKind::kGray).Print({60, 220, 240, 370}, 2);
  const RgbImage& preview = bed.AddNoise(2, 4).Image();
  const ScanSettings settings{.parameters = {{param::analysisMode, 1}, {param::polygonOutput, 1}}};
  ASSERT_EQ(Scan(preview, settings).regions.size(), 2U);
  EXPECT_GT(ExpectSoundAnswersAndARightNextScan(preview, settings), kShortagesPerPath / 2);
}

TEST_F(ScanPathsOutOfMemory, ADocumentPage) {
  Scene page(200, 160, kPaper);
  const RgbImage& preview = page.Words({40, 30, 160, 120}, kText).AddNoise(2, 7).Image();
  const ScanSettings settings{.parameters = {{param::photoMode, 1}}};
  ASSERT_THAT(Scan(preview, settings).regions, ElementsAre(Field(&RegionTypedef::type, kPageType)));
  EXPECT_GT(ExpectSoundAnswersAndARightNextScan(preview, settings), kShortagesPerPath / 2);
}

TEST_F(ScanPathsOutOfMemory, APageScannedForPhotos) {
  Scene bed(240, 300, kLid);
  bed.Fill({20, 20, 220, 280}, kPaper).Words({50, 50, 190, 200}, kText);
  const RgbImage& preview = bed.AddNoise(2, 7).Image();
  const ScanSettings settings{.parameters = {{param::analysisMode, 1}}};
  ASSERT_THAT(Scan(preview, settings).regions, ElementsAre(Field(&RegionTypedef::type, kPageType)));
  EXPECT_GT(ExpectSoundAnswersAndARightNextScan(preview, settings), kShortagesPerPath / 2);
}

TEST_F(ScanPathsOutOfMemory, SlidesFoundByTheFreeSearch) {
  Scene bed(420, 230, kLampGray);
  DrawSlide(bed, 30, 40, 1);
  DrawSlide(bed, 230, 40, 2);
  const RgbImage& preview = bed.AddNoise(1, 4).Image();
  ASSERT_EQ(Scan(preview, OnTheAdapter("")).regions.size(), 2U);
  EXPECT_GT(ExpectSoundAnswersAndARightNextScan(preview, OnTheAdapter("")), kShortagesPerPath / 2);
}

// A window 1.4 inches wide and 6 high, one inch from the top and the left.
TEST_F(ScanPathsOutOfMemory, NegativesInAStripHolder) {
  Scene bed(300, 600, kHolderGray);
  bed.Fill({75, 75, 180, 525}, kOpenLight);
  DrawStrip(bed, 93, 100, 1, {.frameCount = 3});
  const RgbImage& preview = bed.AddNoise(1, 5).Image();
  const ScanSettings settings = OnTheAdapter(HolderOfType(2) + ">TLW 2 1.0 1.0 1.4 6\n", true);
  const ScanResult unhindered = Scan(preview, settings);
  ASSERT_EQ(unhindered.regions.size(), 3U);
  ASSERT_EQ(unhindered.templateType, 2);
  EXPECT_GT(ExpectSoundAnswersAndARightNextScan(preview, settings), kShortagesPerPath / 2);
}

TEST_F(ScanPathsOutOfMemory, ALargeTransparency) {
  Scene bed(300, 300, kHolderGray);
  PaintPicture(bed, {75, 75, 225, 225}, 1, {.darkest = 60, .lightest = 120, .grain = 4});
  const ScanSettings settings = OnTheAdapter(HolderOfType(3) + ">TLW 3 1 1 2 2\n");
  const ScanResult unhindered = Scan(bed.Image(), settings);
  ASSERT_EQ(unhindered.regions.size(), 1U);
  ASSERT_EQ(unhindered.templateType, 3);
  EXPECT_GT(ExpectSoundAnswersAndARightNextScan(bed.Image(), settings), kShortagesPerPath / 2);
}

}  // namespace
}  // namespace vesparol::test
