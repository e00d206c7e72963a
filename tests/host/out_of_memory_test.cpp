// Runs a scan once for each allocation in it, with memory running out at that very allocation.

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/allocation_shortage.h"
#include "host/tovask_impl.h"
#include "interface/scan.h"
#include "services/parameter_store.h"
#include "support/sandbox.h"
#include "support/scene.h"
#include "vesparol/tovask.h"

namespace vesparol {
namespace {

using test::g_shortage;

constexpr int kMaxWidth = 40;
constexpr int kShortWidth = 20;
constexpr int kLines = 110;
constexpr int kDpi = 150;
constexpr int kGrayDepth = 8;
constexpr int kColourDepth = 24;
constexpr int kColourChannels = 3;
constexpr int kWholeBedMode = 3;  // The analysis mode that asks for the whole bed.
constexpr ScanBedArea kArea{kAreaEdge | kAreaRecolour, 0, 0, 8, 8};

void ScanForWholeBed(TovaskImpl& impl, int width, int depth) {
  static const std::vector<std::uint16_t> kStrip(kMaxWidth * kColourChannels * kLines);
  TovaskImpl::SetParameter(param::width, width);
  TovaskImpl::SetParameter(param::height, kLines);
  TovaskImpl::SetParameter(param::depth, depth);
  TovaskImpl::SetParameter(param::resolution, kDpi);
  TovaskImpl::SetParameter(param::analysisMode, kWholeBedMode);
  impl.Init();
  impl.ImageStrip16(kStrip.data(), kLines);
  // As if the last scan had left them.
  TovaskImpl::SetParameter(param::regionCount, 5);
  TovaskImpl::SetParameter(param::blankPage, 1);
  impl.DoAnalysis();
}

// Gives the number of allocations that a scan makes.
int ExpectWholeBedAtEveryShortage(bool lasts) {
  ParameterStore::SetAddress(param::configBlock, "TovaskConfig\n>M  \n>FXL 0 0 1 1\n");
  ParameterStore::SetAddress(param::exclusionAreas, &kArea);
  ParameterStore::Set(param::exclusionAreaCount, 1);
  for (int allowed = 0;; ++allowed) {
    TovaskImpl impl;
    // Every other run is the object's first, when no list has grown yet.
    if (allowed % 2 == 0) ScanForWholeBed(impl, kMaxWidth, kColourDepth);

    const bool struck = test::StrikesDuring({.allocationsLeft = allowed, .lasts = lasts}, [&] {
      ScanForWholeBed(impl, kShortWidth, kGrayDepth);
    });

    SCOPED_TRACE(allowed);
    EXPECT_EQ(impl.GetRegion(0), (RegionTypedef{0, 0, 18, 108, 0.0, 0, kColourTypeGray}));
    EXPECT_EQ(ParameterStore::Get(param::regionCount), 1);
    EXPECT_EQ(ParameterStore::Get(param::fullBedResult), 1);
    EXPECT_EQ(ParameterStore::Get(param::blankPage), 0);
    if (!struck || ::testing::Test::HasFailure()) return allowed;
  }
}

// A scan whose analysis may make `allowed` allocations; says whether it wanted more.
bool AnalyseShortOfMemory(Tovask2& tovask, const RgbImage& preview,
                          const test::ScanSettings& settings, std::int64_t allowed) {
  test::SetInputs(tovask, preview.Width(), preview.Height(), settings);
  tovask.Init();
  test::SendStrips(tovask, preview);
  return test::StrikesDuring({.allocationsLeft = allowed}, [&] { tovask.DoAnalysis(); });
}

class OutOfMemory : public ::testing::Test {
 protected:
  OutOfMemory() { ParameterStore::Clear(); }
  ~OutOfMemory() override { ParameterStore::Clear(); }

  test::Sandbox sandbox;
};

TEST_F(OutOfMemory, ForGoodStillGivesThisScansWholeBed) {
  EXPECT_GT(ExpectWholeBedAtEveryShortage(true), 10);
}

TEST_F(OutOfMemory, OnceStillGivesThisScansWholeBed) {
  EXPECT_GT(ExpectWholeBedAtEveryShortage(false), 10);
}

TEST_F(OutOfMemory, InTheLegacyZoningNeverGivesPartOfThePage) {
  sandbox.SetSwitch("VardenmorAnalysis");
  // Two discs with nothing between them, so that a zoning that breaks off late has two regions.
  test::Scene scene(120, 120);
  for (const int centre : {35, 85}) {
    for (const double degrees : {0.0, 30.0, 60.0}) {
      scene.Turn(degrees, centre, centre)
          .Fill({centre - 9, centre - 9, centre + 9, centre + 9}, {});
    }
  }
  const test::ScanSettings settings{
      .parameters = {{param::photoMode, 1}, {param::polygonOutput, 1}}};
  Tovask2 tovask;
  const test::ScanResult unhindered = test::Scan(tovask, scene.Image(), settings);
  const RegionTypedef page = unhindered.regions.at(0);
  const test::ScanPolygon outline = unhindered.polygons.at(0);
  ASSERT_LT(page.left, 35);
  ASSERT_GT(page.right, 85);
  ASSERT_GT(page.top, 0);
  const RegionTypedef bed{.right = 119, .bottom = 119, .colourType = kColourTypeColour};

  for (int allowed = 0;; ++allowed) {
    const bool struck = AnalyseShortOfMemory(tovask, scene.Image(), settings, allowed);

    const test::ScanResult result = test::ReadResult(tovask);
    ASSERT_THAT(result.regions, testing::ElementsAre(testing::AnyOf(page, struck ? bed : page)))
        << allowed;
    ASSERT_THAT(result.polygons, testing::ElementsAre(testing::AnyOf(outline, test::ScanPolygon{})))
        << allowed;
    ASSERT_EQ(result.blankPage, 0) << allowed;
    if (!struck) break;
  }
}

// A zoning engine that runs out of memory has seen only part of the page, which says nothing about
// the page: it is neither blank, which a host may take as leave to drop it, nor its box.
TEST_F(OutOfMemory, InTheZoningEngineGivesTheWholeBedAndNeverABlankPage) {
  // The scan makes some 5600 allocations, nine in ten of them in the engine; each run takes a few
  // milliseconds.
  constexpr int kStride = 11;
  sandbox.SetSwitch("analysis");
  const std::string logFile = sandbox.Folder() + "_AnalysisLog.txt";
  test::Scene scene(120, 100, test::Gray(235));
  scene.Words({25, 20, 95, 70}, {.ink = test::Gray(4)}).AddNoise(2, 7);
  // The host's orientation stands until the path writes its own.
  const test::ScanSettings settings{
      .parameters = {{param::photoMode, 1}, {param::orientation, 90}}};
  Tovask2 tovask;
  const test::ScanResult unhindered = test::Scan(tovask, scene.Image(), settings);
  ASSERT_EQ(unhindered.regions.size(), 1U);
  const RegionTypedef page = unhindered.regions.front();
  ASSERT_EQ(page.type, 6);
  ASSERT_EQ(unhindered.orientation, 0);
  const RegionTypedef bed{.right = 119, .bottom = 99, .colourType = kColourTypeColour};

  int failedZonings = 0;
  for (int allowed = 0;; allowed += kStride) {
    std::remove(logFile.c_str());
    const bool struck = AnalyseShortOfMemory(tovask, scene.Image(), settings, allowed);
    if (!struck) break;

    SCOPED_TRACE(allowed);
    const test::ScanResult result = test::ReadResult(tovask);
    ASSERT_THAT(result.regions, testing::ElementsAre(testing::AnyOf(page, bed)));
    ASSERT_EQ(result.blankPage, 0);
    const std::string log = sandbox.ReadText("_AnalysisLog.txt");
    // Memory that ran out outside the engine reaches the analysis's last resort instead.
    if (result.regions.front() != bed || log.find("Exception caught") != std::string::npos) {
      continue;
    }
    ++failedZonings;
    EXPECT_EQ(result.orientation, 0);
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("+++BoundingBoxFromScanBedAnalysis()")));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("Blank page detected")));
  }
  EXPECT_GT(failedZonings, 0);
}

// Should the library find no room for the image, it has seen nothing of the bed, which is then
// neither handed to the document path as bare, nor asked anything more.
TEST_F(OutOfMemory, ForThePhotosImageGivesTheWholeBed) {
  sandbox.SetSwitch("analysis");
  const RgbImage preview(40, 30, 200);
  const test::ScanSettings settings{.parameters = {{param::analysisMode, 0}}};
  for (int allowed = 0;; ++allowed) {
    Tovask2 tovask;
    const bool struck = AnalyseShortOfMemory(tovask, preview, settings, allowed);
    ASSERT_TRUE(struck) << "the image always found room";

    const std::string log = sandbox.ReadText("_AnalysisLog.txt");
    const std::size_t failure =
        log.find("\tinternalize data: returned memory alloc error\n", log.rfind("TovaskLog\n"));
    if (failure == std::string::npos) continue;
    const std::string after = log.substr(failure);
    for (const char* call : {"Switching to document analysis", "bg histo",
                             "VardenmorCropToRectangle", "Single region"}) {
      EXPECT_THAT(after, testing::Not(testing::HasSubstr(call)));
    }
    const test::ScanResult result = test::ReadResult(tovask);
    ASSERT_EQ(result.regions.size(), 1U);
    EXPECT_EQ(result.regions.front().right, 39);
    EXPECT_EQ(result.regions.front().bottom, 29);
    EXPECT_EQ(result.fullBedResult, 1);
    EXPECT_EQ(result.blankPage, 0);
    break;
  }
}

TEST_F(OutOfMemory, InTheConstructorLeavesAHarmlessObjectThatCallsNothingBlank) {
  g_shortage = {.allocationsLeft = 0, .lasts = true};
  Tovask tovask;
  g_shortage.reset();

  Tovask copy = tovask;
  copy = tovask;
  tovask.SetParameter(param::regionCount, 5);
  tovask.SetParameter(param::blankPage, 1);
  const std::uint16_t sample = 0;
  RegionTypedef region{.right = 7};
  PolygonTypedef polygon{.count = 7};
  copy.Init();
  copy.ImageStrip16(&sample, 1);
  copy.DoAnalysis();
  copy.GetRegion(0, region);
  copy.GetPolygon(0, polygon);
  copy.Term();

  EXPECT_EQ(tovask.GetParameter(param::regionCount), 0);
  EXPECT_EQ(tovask.GetParameter(param::blankPage), 0);
  EXPECT_EQ(region.right, 7);
  EXPECT_EQ(polygon.count, 7);
}

}  // namespace
}  // namespace vesparol
