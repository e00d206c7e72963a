// docs/configuration.md ends in a whole example. Read as the scanner of its section reads it, it
// must give what the document says of each of its lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "configuration_document.h"
#include "services/config_parser.h"

namespace vesparol {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::VariantWith;

// The leading newline restricts the match to fences that start a line, so backticks within a
// sentence do not count.
constexpr std::string_view kFence = "\n```";
// Handed to the parser as the host's colour and expected again in the fills that take it; it
// differs from the 255 that the example writes out.
constexpr std::int32_t kHostLidColour = 200;

// The lines between the document's first fence and the next; empty when there are none.
std::string_view FencedExample(std::string_view document) {
  const std::size_t open = document.find(kFence);
  if (open == std::string_view::npos) return {};
  // Skips whatever follows the opening fence on its line, such as a language name. The search for
  // the closing fence begins on this newline, not after it, so that a block with no lines is found
  // as well.
  const std::size_t start = document.find('\n', open + kFence.size());
  const std::size_t close = document.find(kFence, start);
  if (close == std::string_view::npos) return {};
  // Keeps the newline of the last line. In "\n```\nA\n```" start is 4 and close is 6, which gives
  // the 2 characters from 5 on: "A\n".
  return document.substr(start + 1, close + 1 - (start + 1));
}

ParsedConfig ReadExampleAs(std::string_view model, std::string_view selector) {
  const std::string_view example = FencedExample(kConfigurationDocument);
  EXPECT_TRUE(example.starts_with("TovaskConfig\n")) << example;
  const std::optional<ParsedConfig> config =
      ParseConfig(example, {model, selector, kHostLidColour});
  EXPECT_TRUE(config);
  // A refused example has already been reported above; the default config lets the caller go on to
  // its own checks instead of reading an empty optional.
  return config.value_or(ParsedConfig());
}

// Compares the kind and leaves area and value open, so the document's measurements can change
// without touching the tests that use this.
auto OfKind(FillKind kind) { return Field(&FillAreaRecord::kind, kind); }

// Fails for a record that holds another alternative of the variant, and compares nothing but the
// type of one that fits.
auto HolderMark(std::int32_t type) {
  return VariantWith<HolderFramesTest>(Field(&HolderFramesTest::frameType, type));
}

auto Window(std::int32_t type) {
  return VariantWith<FilmWindow>(Field(&FilmWindow::templateType, type));
}

TEST(ConfigurationDocument, TheExampleGivesTheAdapterScannerItsHoldersAndFills) {
  const auto [settings, overrides] = ReadExampleAs("Q550", "2");

  // An assertion, because the lines below index the first two areas and must not run on a shorter
  // list.
  ASSERT_THAT(settings.fillAreas,
              ElementsAre(OfKind(FillKind::kFlatbed), OfKind(FillKind::kFlatbed),
                          OfKind(FillKind::kAdapter), OfKind(FillKind::kSlideHolder),
                          OfKind(FillKind::kStripHolder)));
  EXPECT_EQ(settings.fillAreas[0].value, kHostLidColour);
  EXPECT_EQ(settings.fillAreas[1],
            (FillAreaRecord{FillKind::kFlatbed, {8.36f, 0, 0.14f, 11.7f}, 255}));

  EXPECT_THAT(settings.templateTypeRecords,
              ElementsAre(HolderMark(1), HolderMark(2), HolderMark(3)));
  EXPECT_THAT(settings.templateLayoutRecords,
              ElementsAre(TemplateRecord(SlotGrid{1, 1.6f, 1.9f, 2.3f, 2.3f, 3, 4}),
                          VariantWith<SlotPosition>(Field(&SlotPosition::templateType, 1)),
                          Window(2), Window(2), Window(3)));

  EXPECT_TRUE(settings.gammaBoost.configured);
  // The suffix matters: the field is a float, and the double 1.3 would not compare equal to it.
  EXPECT_EQ(settings.gammaBoost.boost, 1.3f);
  EXPECT_EQ(settings.slotBrightnessLimit, 240);
  EXPECT_EQ(settings.contentThreshold, 90);
  EXPECT_EQ(settings.lid.algorithm, LidAlgorithm::kSubtractive);
  // The parameters stay unparsed text, with the space that followed the letter before them.
  EXPECT_EQ(settings.lid.parameters, " 235 232 20 225 221");
  EXPECT_FALSE(overrides.analysisMode || overrides.photoMode || overrides.lidColour);
}

// Guards against lines leaking from one section into another: the lists filled for the Q550 must
// be empty here, and its gamma line must not count.
TEST(ConfigurationDocument, TheExampleGivesAnotherScannerOnlyItsOwnSection) {
  const ConfigSettings settings = ReadExampleAs("Q227", "1").settings;
  EXPECT_THAT(settings.fillAreas,
              ElementsAre(FillAreaRecord{FillKind::kFlatbed, {0, 0, 8.5f, 0.12f}, kHostLidColour}));
  EXPECT_THAT(settings.templateTypeRecords, IsEmpty());
  EXPECT_THAT(settings.templateLayoutRecords, IsEmpty());
  EXPECT_FALSE(settings.gammaBoost.configured);
}

}  // namespace
}  // namespace vesparol
