// The logs and dumps of a scan: their names, their texts, and their absence without a switch.

#include <gmock/gmock.h>

#include <limits>
#include <regex>
#include <string>

#include "interface/scan.h"
#include "interface/whole_bed.h"
#include "support/sandbox.h"
#include "vesparol/tovask.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr std::size_t kBitmapHeaderBytes = 54;

class Diagnostics : public ::testing::Test {
 protected:
  // With "@" for each time stamp, and "N" for the version.
  std::string Log(const std::string& fileName = "_AnalysisLog.txt") const {
    const std::regex stamp(R"([A-Z][a-z]{2} \d{1,2},\d{4} \d{1,2}:\d\d:\d\d   )");
    const std::regex version(R"([1-9]\d*\.\d+\.\d+\.\d+)");
    return std::regex_replace(std::regex_replace(sandbox.ReadText(fileName), stamp, "@"), version,
                              "N");
  }

  // Bottom row first, in the order B, G, R.
  std::string Pixels(const std::string& fileName) const {
    return sandbox.ReadBytes(fileName).substr(kBitmapHeaderBytes);
  }

  Sandbox sandbox;
};

RgbImage ImageOf(int width, int height, const std::string& samples) {
  return {width, height, std::vector<std::uint8_t>(samples.begin(), samples.end())};
}

TEST_F(Diagnostics, NoFileIsWrittenWithoutASwitch) {
  Scan(RgbImage(40, 30), {.config = "TovaskConfig\n"});
  Scan(RgbImage(40, 30), {.parameters = {{param::debugMode, 2}}});
  Scan(RgbImage(40, 30), {.parameters = {{param::height, std::numeric_limits<int>::max()}}});
  EXPECT_THAT(sandbox.FileNames(), IsEmpty());
}

TEST_F(Diagnostics, TheMainLogTellsTheWholeScan) {
  sandbox.SetSwitch("analysis");
  const std::string config = "TovaskConfig\n>M Q%s %n\n>LC 201\n";
  Scan(RgbImage(40, 30), WholeBed({.dpi = 150,
                                   .gray = true,
                                   .stripLines = 7,
                                   .model = "Q%s",
                                   .selector = "%n",
                                   .config = config,
                                   .exclusionAreas = {{1, 2, 3, 4, 5}, {16, 6, 7, 8, 9}},
                                   .parameters = {{param::height, 32},
                                                  {7, 107},
                                                  {61, 161},
                                                  {62, 162},
                                                  {65, 165},
                                                  {70, 170},
                                                  {71, 171},
                                                  {72, 172},
                                                  {75, 175},
                                                  {76, 176}}}));

  EXPECT_THAT(sandbox.FileNames(), ElementsAre("_AnalysisLog.txt", "_AnalysisTCF.tcf"));
  EXPECT_EQ(sandbox.ReadText("_AnalysisTCF.tcf"), config);
  EXPECT_THAT(Log(), StartsWith(R"(TovaskLog
>V  100
@vesparol.dll Version -  N

@********************************************
@***************  New Scan  *****************

>S  240  Q%s
>M  0  3  1  165
>I  40  32  8  150
>A  107  175  161  170  172  162  171
>X  176  0  %n
>EN  2
>E  1  2  3  4  5
>E  16  6  7  8  9

@Using ZDM-TCF data block
@Converting Gray to Color
@
@*********************
@photoMode    0
@width    40
@height    32
@depth    24
@resolution    150
@ADFScan    107
@analysisMode    3
@scannerUseADF    161
@scannerUseADFDuplex    162
@scannerUseKVA    0
@photoNegative    165
@scannerLidColor    201
@**ZDM-TCF Block Start**
TovaskConfig
>M Q%s %n
>LC 201

@**ZDM-TCF Block End**
@*********************
@
@Num Exclusion Areas    2
@  <1>  L 2, T 3, R 4, B 5
@  <16>  L 6, T 7, R 8, B 9
>T  7  30
@Gamma = 2.200000
)"));
  EXPECT_THAT(Log(), EndsWith("@\tm_numRects =     1\n"
                              "@\tRegion = 1\n"
                              "@\t\tl=0  t=0  r=19  b=14\n"));
}

TEST_F(Diagnostics, TheLogCopesWithNullAddressesAndLongTexts) {
  sandbox.SetSwitch("analysis");
  const std::string config = "TovaskConfig\n" + std::string(2000, '\n') + "end";
  Scan(RgbImage(40, 30), WholeBed({.selector = std::string(600, 's'),
                                   .config = config,
                                   .parameters = {{param::exclusionAreaCount, 3}}}));
  EXPECT_THAT(Log(), HasSubstr(">S  240  \n"));
  EXPECT_THAT(Log(), HasSubstr(">X  0  0  " + std::string(127, 's') + "\n>EN  3\n\n"));
  EXPECT_THAT(Log(), HasSubstr(config));
}

TEST_F(Diagnostics, AScanTooLargeIsLoggedAndNeitherDumpedNorAnalysed) {
  sandbox.SetSwitch("analysis");
  sandbox.SetSwitch("bitmaps");
  Scan(RgbImage(), {.parameters = {{param::width, 30000}, {param::height, 30000}}});
  EXPECT_THAT(sandbox.FileNames(), ElementsAre("_AnalysisLog.txt"));
  EXPECT_THAT(Log(), HasSubstr("@Memory allocation error: .\\TovaskImpl 138\n"));
  EXPECT_THAT(Log(), HasSubstr(">T  1  0\n@\tNo Regions Found - Select Entire Bed\n"));
}

TEST_F(Diagnostics, TheLogSwitchIsReadAgainAtEachInit) {
  Tovask2 tovask;
  sandbox.SetSwitch("analysis");
  tovask.DoAnalysis();
  EXPECT_THAT(sandbox.FileNames(), IsEmpty());
  Scan(tovask, RgbImage(40, 30), WholeBed());
  EXPECT_THAT(sandbox.FileNames(), ElementsAre("_AnalysisLog.txt"));
}

TEST_F(Diagnostics, TheInputDumpHoldsTheLinesReceivedBeforeAnyMasking) {
  sandbox.SetSwitch("bitmaps");
  const RgbImage preview = ImageOf(4, 2, "abcdefghijklABCDEFGHIJKL");
  ScanSettings settings =
      WholeBed({.exclusionAreas = {{kAreaEdge, 0, 0, 0, 0}}, .parameters = {{param::height, 5}}});
  Scan(preview, settings);
  EXPECT_THAT(sandbox.FileNames(), ElementsAre("_AnalysisInput.bmp"));
  EXPECT_EQ(Pixels("_AnalysisInput.bmp"), "CBAFEDIHGLKJcbafedihglkj");

  settings.gray = true;
  Scan(preview, settings);
  EXPECT_EQ(Pixels("_AnalysisInput.bmp"), "BBBEEEHHHKKKbbbeeehhhkkk");
}

TEST_F(Diagnostics, EachNumberedDumpMovesTheLogNumberOn) {
  sandbox.SetSwitch("analysis");
  sandbox.SetSwitch("LogNumber", 7);
  Tovask2 tovask;
  Scan(tovask, RgbImage(40, 30), WholeBed());
  EXPECT_EQ(sandbox.Switch("LogNumber"), 7);

  sandbox.SetSwitch("bitmaps");
  Scan(tovask, RgbImage(40, 30), WholeBed());
  Scan(tovask, RgbImage(40, 30), WholeBed());
  EXPECT_THAT(sandbox.FileNames(), ElementsAre("_AnalysisLog7.bmp", "_AnalysisLog7.txt",
                                               "_AnalysisLog8.bmp", "_AnalysisLog8.txt"));
  EXPECT_EQ(sandbox.Switch("LogNumber"), 9);
}

TEST_F(Diagnostics, TheLargestLogNumberWraps) {
  sandbox.SetSwitch("bitmaps");
  sandbox.SetSwitch("LogNumber", std::numeric_limits<int>::max());
  Scan(RgbImage(40, 30), WholeBed());
  EXPECT_THAT(sandbox.FileNames(), ElementsAre("_AnalysisLog2147483647.bmp"));
  EXPECT_EQ(sandbox.Switch("LogNumber"), std::numeric_limits<int>::min());
}

TEST_F(Diagnostics, DebugModeHasItsOwnNamesAndACopyThatIsNotResampled) {
  for (const char* name : {"analysis", "bitmaps", "WriteBmp2Enable"}) sandbox.SetSwitch(name);
  sandbox.SetSwitch("LogNumber", 7);
  Scan(ImageOf(8, 2, "abcdefghijklmnopqrstuvwxABCDEFGHIJKLMNOPQRSTUVWX"),
       WholeBed({.dpi = 150, .parameters = {{param::debugMode, 2}, {param::height, 10}}}));

  EXPECT_THAT(sandbox.FileNames(), ::testing::IsSupersetOf({"_PeltoAnalysisMid.bmp",
                                                            "_PeltoInput.bmp", "_PeltoLog.txt"}));
  EXPECT_THAT(sandbox.FileNames(), ::testing::Each(StartsWith("_Pelto")));
  EXPECT_EQ(Pixels("_PeltoAnalysisMid.bmp"), "cbafedihglkj");
  EXPECT_EQ(sandbox.Switch("LogNumber"), 7);
}

TEST_F(Diagnostics, SettingTheDebugModeDeletesTheLogThatItSelects) {
  sandbox.SetSwitch("analysis");
  sandbox.WriteBytes("_AnalysisLog.txt", "old");
  sandbox.WriteBytes("_PeltoLog.txt", "old");
  Tovask tovask;
  tovask.SetParameter(param::debugMode, 2);
  EXPECT_THAT(sandbox.FileNames(), ElementsAre("_AnalysisLog.txt"));
  tovask.SetParameter(param::debugMode, 0);
  EXPECT_THAT(sandbox.FileNames(), IsEmpty());
}

TEST_F(Diagnostics, TheResultsLogStartsAfreshWithEachScan) {
  sandbox.SetSwitch("DebugLog");
  sandbox.SetSwitch("TovaskResults");
  Tovask2 tovask;
  Scan(tovask, RgbImage(40, 30), WholeBed({.dpi = 300}));
  EXPECT_EQ(sandbox.ReadText("_TovaskResults.txt"), ">R 75\n");
  Scan(tovask, RgbImage(40, 30), WholeBed({.dpi = 50}));
  EXPECT_EQ(sandbox.ReadText("_TovaskResults.txt"), ">R 50\n");
}

}  // namespace
}  // namespace vesparol::test
