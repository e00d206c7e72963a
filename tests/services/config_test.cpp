/*
 * Follows configuration text from single fields up to published parameters. The first test covers
 * the field reader, the next group gives the parser a text and a scanner identity and inspects the
 * settings and overrides it returns. The last group puts the text and the identity into the
 * parameter store, loads a TovaskConfig and reads the results back through the store and the
 * Configured functions. The store is shared by the whole program, so that group's fixture clears
 * it before and after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "services/config_parser.h"
#include "services/field_reader.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "services/tovask_config.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A failed value also stops the later ones, even in another Read call: in "1 x 3" the third
// variable stays untouched although 3 would parse. A value ends where its type ends, so "1.5 2"
// gives the int 1, the float 0.5 from what is left, and then 2. A number out of range counts as a
// failure: 4e38 is beyond a float, 3e38 is not.
TEST(FieldReader, StopsAtTheFirstValueThatDoesNotParse) {
  // Occurs in none of the texts, so finding it afterwards proves that the variable was not
  // written.
  constexpr int kKept = -7;
  const struct {
    const char* text;
    int first;
    float second;
    int third;
  } cases[] = {
      {" 1\t2.5 \r-3", 1, 2.5f, -3},
      {"+1 +.5e1 010", 1, 5, 10},
      {"1.5 2", 1, 0.5f, 2},
      {"1 2. 3.9", 1, 2, 3},
      {"-2147483648 3e38 2147483647", INT32_MIN, 3e38f, INT32_MAX},
      {"", kKept, kKept, kKept},
      {"1 x 3", 1, kKept, kKept},
      {"1 2,5 3", 1, 2, kKept},
      {"+-1 2 3", kKept, kKept, kKept},
      {"+ 1 2 3", kKept, kKept, kKept},
      {"2147483648 2 3", kKept, kKept, kKept},
      {"1 4e38 3", 1, kKept, kKept},
      {"1 -inf 3", 1, kKept, kKept},
      {"1 nan 3", 1, kKept, kKept},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.text);
    int first = kKept;
    float second = kKept;
    int third = kKept;
    FieldReader reader(expected.text);
    reader.Read(first, second);
    reader.Read(third);
    EXPECT_EQ(first, expected.first);
    EXPECT_EQ(second, expected.second);
    EXPECT_EQ(third, expected.third);
  }
}

// ---- The parser.

constexpr ScannerIdentity kScanner = {"Q1", "90", 200};

// The lines land in a section headed for kScanner, so another identity must keep the model Q1 and
// the selector 90 to see them. A refused text makes value() throw, which fails the test.
ParsedConfig ParseSection(const std::string& lines, const ScannerIdentity& scanner = kScanner) {
  return ParseConfig("TovaskConfig\n>M Q1 90\n" + lines, scanner).value();
}

TEST(ConfigParser, NeedsTheSignatureAtTheVeryStart) {
  for (const char* text : {"", "TovaskConfi", " TovaskConfig", "\nTovaskConfig", "tovaskconfig"}) {
    EXPECT_FALSE(ParseConfig(text, kScanner)) << text;
  }
  // The signature is compared as a prefix; what follows it on its line does no harm.
  EXPECT_TRUE(ParseConfig("TovaskConfig, second edition", kScanner));
}

// Model and selector must match whole: 9 is not 90 and Q11 is not Q1. Records before the first
// section belong to nobody. The last section shows that letters after >M and words after the
// selector are tolerated, and that a final line needs no line end.
TEST(ConfigParser, AppliesEverySectionOfThisScannerAndNoOther) {
  const char* text =
      "TovaskConfig\n>TIL 1\n"
      ">M Q1 90\n>TIL 2\n"
      ">M Q1 9\n>TIL 3\n"
      ">M Q11 90\n>TIL 4\n"
      ">M Q1\n>TIL 5\n"
      ">Model Q1 90 again\n>TIL 6";
  EXPECT_THAT(ParseConfig(text, kScanner).value().settings.templateTypeRecords,
              ElementsAre(StripGapsTest{2, 0}, StripGapsTest{6, 0}));
  // An empty selector is no wildcard; it matches just the section that names none.
  EXPECT_THAT(ParseConfig(text, {"Q1", "", 0}).value().settings.templateTypeRecords,
              ElementsAre(StripGapsTest{5, 0}));
}

// Lines starting >TI and >TL go to two separate lists, each in the order of the text however the
// lines are mixed. The second >TIF breaks at "wide": the record is still added, with the 0.5 read
// before it and zeros for the rest, the final 128 included.
TEST(ConfigParser, ReadsTemplateRecordsInOrder) {
  const ConfigSettings settings = ParseSection(
                                      ">TIL 1.5 2.5\n"
                                      ">TLW 2 0.5 1.5 2.5 3.5\n"
                                      ">TIB 0.5 1.5 2.5 3.5\n"
                                      ">TIF 1 2 0.5 1.5 2.5 3.5 128\n"
                                      ">TLG 1 0.5 1.5 2.5 3.5 3 4\n"
                                      ">TIH 2 3 0.5 1.5 2.5 3.5\n"
                                      ">TLP 1 0.5 1.5\n"
                                      ">TIF 1 2 0.5 wide 2.5 3.5 128\n")
                                      .settings;
  const InchRect area = {0.5f, 1.5f, 2.5f, 3.5f};
  EXPECT_THAT(settings.templateTypeRecords,
              ElementsAre(StripGapsTest{1.5f, 2.5f}, EdgeOffsetTest{area},
                          BrightnessAreaTest{1, 2, area, 128}, HolderFramesTest{2, 3, area},
                          BrightnessAreaTest{1, 2, {0.5f, 0, 0, 0}, 0}));
  EXPECT_THAT(settings.templateLayoutRecords,
              ElementsAre(FilmWindow{2, area}, SlotGrid{1, 0.5f, 1.5f, 2.5f, 3.5f, 3, 4},
                          SlotPosition{1, 0.5f, 1.5f}));
}

// With L as the last letter the area takes the host's colour, and neither the 99 on its line nor
// the >LC before it changes that. With V it takes the fifth number, or 0 if there is none. The
// host's 256 + 200 = 456 leaves 200 in its low byte.
TEST(ConfigParser, FillAreasPaintAValueOrTheLowByteOfTheHostsLidColour) {
  const char* lines =
      ">LC 180\n>FXL 1 2 3 4 99\n>FLV 1 2 3 4 17\n>FMV 1 2 3 4\n>FSL 1 2 3 4\n>FRV 1 2 3 4 5\n";
  const InchRect area = {1, 2, 3, 4};
  EXPECT_THAT(ParseSection(lines, {"Q1", "90", 256 + 200}).settings.fillAreas,
              ElementsAre(FillAreaRecord{FillKind::kAdapter, area, 200},
                          FillAreaRecord{FillKind::kLargeFormatHolder, area, 17},
                          FillAreaRecord{FillKind::kSlideHolder, area, 0},
                          FillAreaRecord{FillKind::kStripHolder, area, 200},
                          FillAreaRecord{FillKind::kFlatbed, area, 5}));
}

// The second group of lines repeats the keys with values missing or unreadable. In ">IB x 70" the
// failure at x also keeps 70 from being read, so both earlier numbers stay. ">LR x" keeps the
// algorithm but drops the parameters that came with it.
TEST(ConfigParser, AMissingValueZeroesAnOverrideButKeepsASetting) {
  const auto [settings, overrides] = ParseSection(
      ">AM 2\n>AT 1\n>LC 180\n>G 1.5 2.5\n>IB 240 90\n>LR 2 P 7\n"
      ">AM x\n>LC \n>G 1.25\n>IB x 70\n>LR x\n");
  EXPECT_EQ(overrides.analysisMode, 0);
  EXPECT_EQ(overrides.photoMode, 1);
  EXPECT_EQ(overrides.lidColour, 0);
  EXPECT_TRUE(settings.gammaBoost.configured);
  EXPECT_EQ(settings.gammaBoost.boost, 1.25f);
  EXPECT_EQ(settings.gammaBoost.secondValue, 2.5f);
  EXPECT_EQ(settings.slotBrightnessLimit, 240);
  EXPECT_EQ(settings.contentThreshold, 90);
  EXPECT_EQ(settings.lid.algorithm, LidAlgorithm::kBrightnessBoost);
  EXPECT_EQ(settings.lid.parameters, "");
}

// A key needs its separator and must start the line, so >G1 and the indented >AM are passed over.
// The bare >M does not end the section: the >IBV after it is still read as >IB and supplies the
// limits 1 and 2.
TEST(ConfigParser, IgnoresWhatItDoesNotUnderstand) {
  const auto [settings, overrides] = ParseSection(
      "\n>G1\n>AM\r\n >AM 1\n>AX 1\n>LX 1\n>FXQ 1 2 3 4\n>TIW 1\n>TLB 1\n>M\n>IBV 1 2 3 4 5\n");
  EXPECT_FALSE(overrides.analysisMode || overrides.photoMode || overrides.lidColour);
  EXPECT_FALSE(settings.gammaBoost.configured);
  EXPECT_THAT(settings.fillAreas, IsEmpty());
  EXPECT_THAT(settings.templateTypeRecords, IsEmpty());
  EXPECT_THAT(settings.templateLayoutRecords, IsEmpty());
  EXPECT_EQ(settings.slotBrightnessLimit, 1);
  EXPECT_EQ(settings.contentThreshold, 2);
}

// A line of 254 characters is passed over and reading goes on to the first >LR; one of 255 stops
// it, so the second >LR is not seen. The carriage return does not count, or the line of 254 would
// stop the reading too.
TEST(ConfigParser, AnOverlongLineEndsTheReadingWithEitherLineEnd) {
  for (const char* lineEnd : {"\n", "\r\n"}) {
    std::string lines;
    for (const std::string& line : {std::string(254, '#'), std::string(">LR 1 P 0.5 3"),
                                    std::string(255, '#'), std::string(">LR 2")}) {
      lines += line + lineEnd;
    }
    const LidSettings lid = ParseSection(lines).settings.lid;
    EXPECT_EQ(lid.algorithm, LidAlgorithm::kSubtractive);
    EXPECT_EQ(lid.parameters, " 0.5 3");
  }
}

// ---- Loading and publishing.

constexpr const char* kFullBlock =
    "TovaskConfig\n>M Q1 90\n>AM 2\n>LC 180\n>G 1.5 2\n>IB 240 90\n>LR 1 P7\n"
    ">FXL 1 2 3 4\n>TIL 1 2\n>TLP 1 2 3\n";

class ConfigLoading : public testing::Test {
 protected:
  ConfigLoading() {
    ParameterStore::Clear();
    ParameterStore::SetAddress(param::modelString, "Q1");
    ParameterStore::SetAddress(param::selectorString, "90");
    ParameterStore::SetAddress(param::configBlock, kFullBlock);
    // These host values differ from what kFullBlock sets, 1 against 2 and 200 against 180, so an
    // override shows. The block has no >AT, so photoMode has to stay at 1.
    ParameterStore::Set(param::photoMode, 1);
    ParameterStore::Set(param::analysisMode, 1);
    ParameterStore::Set(param::scannerLidColor, 200);
  }
  ~ConfigLoading() override { ParameterStore::Clear(); }

  static void ExpectNoRecordsOrSettings() {
    EXPECT_THAT(ConfiguredFillAreas(), IsEmpty());
    EXPECT_THAT(ConfiguredTemplateTests(), IsEmpty());
    EXPECT_THAT(ConfiguredTemplateLayouts(), IsEmpty());
    EXPECT_FALSE(ConfiguredGammaBoost().configured);
    EXPECT_EQ(ConfiguredLidSettings().algorithm, LidAlgorithm::kLegacy);
  }

  test::Sandbox m_sandbox;
};

TEST_F(ConfigLoading, PublishesTheSettingsAndOverridesOnlyWhatTheTextNames) {
  TovaskConfig config;
  config.Load();

  EXPECT_EQ(ParameterStore::Get(param::analysisMode), 2);
  EXPECT_EQ(ParameterStore::Get(param::photoMode), 1);
  EXPECT_EQ(ParameterStore::Get(param::scannerLidColor), 180);
  EXPECT_EQ(ParameterStore::Get(param::slotBrightnessLimit), 240);
  EXPECT_EQ(ParameterStore::Get(param::contentThreshold), 90);
  EXPECT_EQ(ConfiguredGammaBoost().boost, 1.5f);
  EXPECT_EQ(ConfiguredLidSettings().parameters, "7");
  ASSERT_EQ(ConfiguredFillAreas().size(), 1u);
  // The area keeps the host's 200 although the store holds 180 by now: the fill uses the colour
  // from before the override.
  EXPECT_EQ(ConfiguredFillAreas()[0].value, 200);
  ASSERT_EQ(ConfiguredTemplateTests().size(), 1u);
  EXPECT_EQ(ConfiguredTemplateTests()[0], TemplateRecord(StripGapsTest{1, 2}));
  ASSERT_EQ(ConfiguredTemplateLayouts().size(), 1u);
  EXPECT_EQ(ConfiguredTemplateLayouts()[0], TemplateRecord(SlotPosition{1, 2, 3}));
}

TEST_F(ConfigLoading, ANullModelAndSelectorAreEmptyTexts) {
  ParameterStore::SetAddress(param::modelString, nullptr);
  ParameterStore::SetAddress(param::selectorString, nullptr);
  // A >Model line without names fits the empty model and selector. The section for Q1 90 then ends
  // it, so the last >AT must not replace the 2.
  ParameterStore::SetAddress(param::configBlock, "TovaskConfig\n>Model\n>AT 2\n>M Q1 90\n>AT 0");
  TovaskConfig().Load();
  EXPECT_EQ(ParameterStore::Get(param::photoMode), 2);
}

TEST_F(ConfigLoading, WithoutAUsableTextTheDefaultsReturnAndTheLogSaysWhy) {
  const struct {
    const char* block;
    const char* logLine;
  } cases[] = {{"Config\n>M Q1 90\n>IB 1 2\n", "Using ZDM-TCF data block\n"},
               {nullptr, "Using Legacy Tovask Configuration File\n"}};
  ParameterStore::Set(param::logEnabled, 1);
  SetLogFileName("_AnalysisLog.txt");
  for (const auto& [block, logLine] : cases) {
    LogDelete();
    TovaskConfig config;
    ParameterStore::SetAddress(param::configBlock, kFullBlock);
    // Loading a good block first gives the second load something to withdraw, and the same object
    // does both.
    config.Load();
    EXPECT_THAT(m_sandbox.ReadText("_AnalysisLog.txt"), Not(HasSubstr("Invalid")));

    // Starts the log afresh, so that the lines looked for below can come only from the second
    // load.
    LogDelete();
    ParameterStore::SetAddress(param::configBlock, block);
    config.Load();
    ExpectNoRecordsOrSettings();
    EXPECT_EQ(ParameterStore::Get(param::slotBrightnessLimit), 250);
    EXPECT_EQ(ParameterStore::Get(param::contentThreshold), 80);
    EXPECT_THAT(m_sandbox.ReadText("_AnalysisLog.txt"), HasSubstr(logLine));
    EXPECT_THAT(m_sandbox.ReadText("_AnalysisLog.txt"), HasSubstr("!!!!! Invalid Config File\n"));
  }
}

// Both objects publish to the same ids and the newer one's addresses stand. Destroying the older
// must leave those alone; destroying the newer sets them to 0 rather than leaving pointers to
// freed records.
TEST_F(ConfigLoading, ADyingObjectWithdrawsOnlyItsOwnAddresses) {
  auto older = std::make_unique<TovaskConfig>();
  auto newer = std::make_unique<TovaskConfig>();
  older->Load();
  newer->Load();

  older.reset();
  EXPECT_EQ(ConfiguredFillAreas().size(), 1u);

  newer.reset();
  for (const int id : {37, 38, 39, 40, 44}) EXPECT_EQ(ParameterStore::Get64(id), 0) << id;
  ExpectNoRecordsOrSettings();
}

TEST_F(ConfigLoading, DeletesItsOldSideLog) {
  m_sandbox.SetSwitch("DebugLog");
  m_sandbox.SetSwitch("ConfigLog");
  m_sandbox.WriteBytes("_LogConfig.txt", "old");
  // Construction alone removes the file; Load is not called.
  const TovaskConfig config;
  EXPECT_THAT(m_sandbox.FileNames(), IsEmpty());
}

}  // namespace
}  // namespace vesparol
