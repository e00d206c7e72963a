// What a configuration text can say. Lengths are in inches from the top-left corner of the bed.

#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vesparol {

struct InchRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool operator==(const InchRect&) const = default;
};

// ---- ">F": a rectangle painted over before the analysis.

enum class FillKind {
  kFlatbed = 0,
  kAdapter = 1,
  kSlideHolder = 2,
  kStripHolder = 3,
  kLargeFormatHolder = 4,
};

struct FillAreaRecord {
  FillKind kind = FillKind::kFlatbed;
  InchRect area;
  std::int32_t value = 0;  // Its low byte is painted.

  bool operator==(const FillAreaRecord&) const = default;
};

// ---- ">TI": tests that tell which film holder lies on the bed.

struct EdgeOffsetTest {  // ">TIB"
  InchRect area;

  bool operator==(const EdgeOffsetTest&) const = default;
};

struct BrightnessAreaTest {  // ">TIF"
  std::int32_t typeWhenBright = 0;
  std::int32_t typeWhenDark = 0;
  InchRect area;
  std::int32_t brightnessLimit = 0;

  bool operator==(const BrightnessAreaTest&) const = default;
};

struct HolderFramesTest {  // ">TIH"
  std::int32_t frameType = 0;
  std::int32_t frameCount = 0;
  InchRect area;

  bool operator==(const HolderFramesTest&) const = default;
};

struct StripGapsTest {  // ">TIL"
  float lengthAbove = 0;
  float lengthBelow = 0;

  bool operator==(const StripGapsTest&) const = default;
};

// ---- ">TL": where a holder keeps its film.

struct SlotGrid {  // ">TLG"
  std::int32_t templateType = 0;
  float firstCentreX = 0;
  float firstCentreY = 0;
  float columnPitch = 0;
  float rowPitch = 0;
  std::int32_t columns = 0;
  std::int32_t rows = 0;

  bool operator==(const SlotGrid&) const = default;
};

struct SlotPosition {  // ">TLP"
  std::int32_t templateType = 0;
  float centreX = 0;
  float centreY = 0;

  bool operator==(const SlotPosition&) const = default;
};

struct FilmWindow {  // ">TLW"
  std::int32_t templateType = 0;
  InchRect area;

  bool operator==(const FilmWindow&) const = default;
};

using TemplateRecord = std::variant<EdgeOffsetTest, BrightnessAreaTest, HolderFramesTest,
                                    StripGapsTest, SlotGrid, SlotPosition, FilmWindow>;

// ---- ">G": extra gamma for positive film.

struct GammaBoostSettings {
  bool configured = false;
  float boost = 0;
  float secondValue = 0;
};

// ---- ">LR": how the lid is removed. A text may name an algorithm that does not exist.

enum class LidAlgorithm : std::int32_t { kLegacy = 0, kSubtractive = 1, kBrightnessBoost = 2 };

struct LidSettings {
  LidAlgorithm algorithm = LidAlgorithm::kLegacy;
  std::string parameters;
};

// ---- All of it. Lists are in the order of their lines.

struct ConfigSettings {
  GammaBoostSettings gammaBoost;
  std::int32_t slotBrightnessLimit = 250;
  std::int32_t contentThreshold = 80;
  std::vector<FillAreaRecord> fillAreas;
  std::vector<TemplateRecord> templateTypeRecords;
  std::vector<TemplateRecord> templateLayoutRecords;
  LidSettings lid;
};

}  // namespace vesparol
