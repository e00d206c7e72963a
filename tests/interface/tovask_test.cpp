// The exported classes as a well-behaved host uses them: sizes, calling order, parameters, copies.

#include "vesparol/tovask.h"

#include <gmock/gmock.h>

#include <array>
#include <optional>

#include "interface/scan.h"
#include "interface/whole_bed.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;

constexpr RegionTypedef kUntouched{1, 2, 3, 4, 5.0, 6, 7};

std::array<int, 4> AnalysisFacts(const Tovask& tovask) {
  return {tovask.GetParameter(param::analysisResolution), tovask.GetParameter(param::analysisWidth),
          tovask.GetParameter(param::analysisHeight), tovask.GetParameter(param::analysisScale)};
}

RegionTypedef RegionAt(const Tovask& tovask, int index) {
  RegionTypedef region = kUntouched;
  tovask.GetRegion(index, region);
  return region;
}

TEST(Tovask, GivesTheWholeBedOfAnA4ScanWhateverTheStripSize) {
  const RgbImage preview(2552, 3508, 200);
  for (const int stripLines : {37, 3508}) {
    Tovask2 tovask;
    EXPECT_THAT(Scan(tovask, preview, WholeBed({.dpi = 300, .stripLines = stripLines})),
                IsWholeBed(2548, 3504));
    EXPECT_THAT(AnalysisFacts(tovask), ElementsAre(75, 638, 877, 250));
    EXPECT_EQ(tovask.GetParameter(param::grayConverted), 0);
  }
}

TEST(Tovask, ConvertsGrayAndSaysSoForThatScanOnly) {
  Tovask2 tovask;
  EXPECT_THAT(Scan(tovask, RgbImage(2552, 3508, 200), WholeBed({.dpi = 300, .gray = true})),
              IsWholeBed(2548, 3504, kColourTypeGray));
  EXPECT_EQ(tovask.GetParameter(param::depth), 24);
  EXPECT_EQ(tovask.GetParameter(param::grayConverted), 1);

  EXPECT_THAT(Scan(tovask, RgbImage(20, 10), WholeBed()), IsWholeBed(19, 9, kColourTypeColour));
  EXPECT_EQ(tovask.GetParameter(param::grayConverted), 0);
}

TEST(Tovask, KeepsTheResultInsideTheScanDespiteTheTruncatedScale) {
  EXPECT_THAT(Scan(RgbImage(3200, 160), WholeBed({.dpi = 1200})), IsWholeBed(3200, 145));
}

TEST(Tovask, CountsTheLinesReceivedUpToTheDeclaredHeight) {
  const struct { int declared, sent, received; } cases[] = {{300, 130, 130}, {130, 300, 130}};
  for (const auto& c : cases) {
    Tovask2 tovask;
    EXPECT_THAT(
        Scan(tovask, RgbImage(20, c.sent), WholeBed({.parameters = {{param::height, c.declared}}})),
        IsWholeBed(19, c.received - 1));
    EXPECT_EQ(tovask.GetParameter(param::height), c.received);
    EXPECT_EQ(tovask.GetParameter(param::analysisHeight), c.received);
  }
}

TEST(Tovask, DoesNothingBeforeTheFirstInit) {
  Tovask2 tovask;
  SetInputs(tovask, 20, 10, {.parameters = {{param::regionCount, 77}}});
  SendStrips(tovask, RgbImage(20, 4));
  tovask.DoAnalysis();
  tovask.Term();

  PolygonTypedef polygon{.count = 9};
  tovask.GetPolygon(0, polygon);
  EXPECT_EQ(polygon.count, 9);
  EXPECT_EQ(RegionAt(tovask, 0), kUntouched);
  EXPECT_EQ(tovask.GetParameter(param::regionCount), 77);
  EXPECT_EQ(tovask.GetParameter(param::height), 10);
  EXPECT_EQ(tovask.Version(), 100);
}

TEST(Tovask, ResultsOutliveTermButNotTheNextInit) {
  const RegionTypedef empty{.colourType = kColourTypeColour};
  Tovask2 tovask;
  Scan(tovask, RgbImage(20, 10), WholeBed());
  tovask.Term();
  EXPECT_THAT(ReadResult(tovask), IsWholeBed(19, 9));
  EXPECT_EQ(RegionAt(tovask, -1), empty);
  EXPECT_EQ(RegionAt(tovask, 1), empty);

  tovask.Init();
  EXPECT_EQ(RegionAt(tovask, 0), empty);
  EXPECT_EQ(tovask.GetParameter(param::fullBedResult), 0);
}

TEST(Tovask, AnAnalysisClearsThePageFactsButNotTheOrientation) {
  Tovask2 tovask;
  SetInputs(tovask, 20, 10, WholeBed());
  tovask.Init();
  SendStrips(tovask, RgbImage(20, 10));
  for (const int id : {param::regionCount, param::orientation, param::blankPage,
                       param::templateType, param::interframeGaps}) {
    tovask.SetParameter(id, 90);
  }
  tovask.DoAnalysis();

  ASSERT_EQ(tovask.GetParameterEx(param::interframeGaps), 0);
  const ScanResult result = ReadResult(tovask);
  EXPECT_THAT(result, IsWholeBed(19, 9));
  EXPECT_EQ(result.templateType, 0);
  EXPECT_EQ(result.orientation, 90);
}

TEST(Tovask, InitDropsTheLinesOfAnUnfinishedScan) {
  Tovask2 tovask;
  SetInputs(tovask, 50, 200, {});
  tovask.Init();
  SendStrips(tovask, RgbImage(50, 130));
  EXPECT_THAT(Scan(tovask, RgbImage(20, 10), WholeBed()), IsWholeBed(19, 9));
}

TEST(Tovask, TheConfigurationOverridesTheHostAndIsWithdrawnWithItsObject) {
  constexpr std::array kAddressIds = {37, 38, 39, 40, 44};
  Tovask2 observer;
  {
    Tovask2 tovask;
    Scan(tovask, RgbImage(20, 10),
         {.model = "Q1", .selector = "7", .config = "TovaskConfig\n>M Q1 7\n>AM 3\n>LC 99\n"});
    EXPECT_EQ(observer.GetParameter(param::analysisMode), 3);
    EXPECT_EQ(observer.GetParameter(param::scannerLidColor), 99);
    for (const int id : kAddressIds) EXPECT_NE(observer.GetParameter(id), 0) << id;
  }
  for (const int id : kAddressIds) EXPECT_EQ(observer.GetParameter(id), 0) << id;
}

TEST(Parameters, OutliveTheirObjectExceptThoseThatAConstructorSets) {
  {
    Tovask first;
    for (const int id : {50, 20, 21, 64}) first.SetParameter(id, -5);
  }
  const Tovask second;
  EXPECT_EQ(second.GetParameter(50), -5);
  EXPECT_EQ(second.GetParameter(param::polygonOutput), 0);
  EXPECT_EQ(second.GetParameter(param::fixedLevel), 220);
  EXPECT_EQ(second.GetParameter(param::templateType), 0);
}

TEST(Parameters, OnlyAddressesComeBackWhole) {
  Tovask2 tovask;
  tovask.SetParameterEx(50, 0x12'FFFF'FFFF);
  EXPECT_EQ(tovask.GetParameterEx(50), -1);
  EXPECT_EQ(tovask.GetParameter(50), -1);

  for (const int id : {68, 69, 74, 77, 78}) {
    tovask.SetParameterEx(id, 0x12'0000'0034);
    EXPECT_EQ(tovask.GetParameterEx(id), sizeof(void*) == 8 ? 0x12'0000'0034 : 0x34) << id;
    EXPECT_EQ(tovask.GetParameter(id), 0x34) << id;
    tovask.SetParameterEx(id, 0);
  }

  for (const int id : {-1, 100}) {
    tovask.SetParameter(id, 7);
    EXPECT_EQ(tovask.GetParameterEx(id), 0) << id;
  }
}

TEST(Copies, ShareOneScanThatLivesUntilTheLastIsGone) {
  std::optional<Tovask2> original(std::in_place);
  std::optional<Tovask2> copy(*original);
  Tovask2 assigned;
  assigned = *copy;
  assigned = *original;
  const Tovask2& same = assigned;
  assigned = same;

  SetInputs(*original, 20, 10, WholeBed());
  original->Init();
  original.reset();
  SendStrips(*copy, RgbImage(20, 10));
  copy.reset();
  assigned.DoAnalysis();
  EXPECT_THAT(ReadResult(assigned), IsWholeBed(19, 9));

  // The configuration is withdrawn as the scan's owner dies.
  EXPECT_NE(assigned.GetParameter(param::lidSettings), 0);
  assigned = Tovask2();
  EXPECT_EQ(assigned.GetParameter(param::lidSettings), 0);
}

}  // namespace
}  // namespace vesparol::test
