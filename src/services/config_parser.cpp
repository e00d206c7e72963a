// A line is a keyword and its values. Only the first letters of the keyword count, so ">Gamma"
// reads as ">G". A line that stops short, or holds a value that does not parse, still takes effect
// with the values before that point.

#include "services/config_parser.h"

#include <algorithm>
#include <cstddef>

#include "services/field_reader.h"

namespace vesparol {
namespace {

constexpr std::string_view kSignature = "TovaskConfig";
constexpr std::size_t kMinLineCharacters = 4;
constexpr std::size_t kMaxLineCharacters = 254;

// Removes the first line from `text` and returns it without its line end.
std::string_view TakeLine(std::string_view& text) {
  std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

FieldReader AfterKeyword(std::string_view line) {
  FieldReader reader(line);
  reader.ReadWord();
  return reader;
}

bool NamesScanner(std::string_view line, const ScannerIdentity& scanner) {
  FieldReader reader = AfterKeyword(line);
  return reader.ReadWord() == scanner.model && reader.ReadWord() == scanner.selector;
}

// ---- The order of each record's values on its line.

void ReadFields(FieldReader& reader, InchRect& area) {
  reader.Read(area.x, area.y, area.width, area.height);
}

void ReadFields(FieldReader& reader, EdgeOffsetTest& test) { ReadFields(reader, test.area); }

void ReadFields(FieldReader& reader, BrightnessAreaTest& test) {
  reader.Read(test.typeWhenBright, test.typeWhenDark);
  ReadFields(reader, test.area);
  reader.Read(test.brightnessLimit);
}

void ReadFields(FieldReader& reader, HolderFramesTest& test) {
  reader.Read(test.frameType, test.frameCount);
  ReadFields(reader, test.area);
}

void ReadFields(FieldReader& reader, StripGapsTest& test) {
  reader.Read(test.lengthAbove, test.lengthBelow);
}

void ReadFields(FieldReader& reader, SlotGrid& grid) {
  reader.Read(grid.templateType, grid.firstCentreX, grid.firstCentreY, grid.columnPitch,
              grid.rowPitch, grid.columns, grid.rows);
}

void ReadFields(FieldReader& reader, SlotPosition& slot) {
  reader.Read(slot.templateType, slot.centreX, slot.centreY);
}

void ReadFields(FieldReader& reader, FilmWindow& window) {
  reader.Read(window.templateType);
  ReadFields(reader, window.area);
}

template <typename Record>
Record ReadRecord(std::string_view line) {
  FieldReader reader = AfterKeyword(line);
  Record record;
  ReadFields(reader, record);
  return record;
}

// ---- The kinds of line. Each reader passes over the lines that are not its own.

void ReadTemplateLine(std::string_view line, ConfigSettings& settings) {
  auto& tests = settings.templateTypeRecords;
  if (line.starts_with(">TIB")) tests.emplace_back(ReadRecord<EdgeOffsetTest>(line));
  if (line.starts_with(">TIF")) tests.emplace_back(ReadRecord<BrightnessAreaTest>(line));
  if (line.starts_with(">TIH")) tests.emplace_back(ReadRecord<HolderFramesTest>(line));
  if (line.starts_with(">TIL")) tests.emplace_back(ReadRecord<StripGapsTest>(line));

  auto& layouts = settings.templateLayoutRecords;
  if (line.starts_with(">TLG")) layouts.emplace_back(ReadRecord<SlotGrid>(line));
  if (line.starts_with(">TLP")) layouts.emplace_back(ReadRecord<SlotPosition>(line));
  if (line.starts_with(">TLW")) layouts.emplace_back(ReadRecord<FilmWindow>(line));
}

FillKind FillKindOf(char letter) {
  switch (letter) {
    case 'X':
      return FillKind::kAdapter;
    case 'M':
      return FillKind::kSlideHolder;
    case 'S':
      return FillKind::kStripHolder;
    case 'L':
      return FillKind::kLargeFormatHolder;
    default:
      return FillKind::kFlatbed;
  }
}

// ">F", a letter for the kind, then "L" to paint the lid's colour or "V" to paint a given value.
void ReadFillLine(std::string_view line, std::int32_t lidColour, ConfigSettings& settings) {
  const char paint = line[3];
  if (!line.starts_with(">F") || (paint != 'L' && paint != 'V')) return;

  FillAreaRecord fill;
  fill.kind = FillKindOf(line[2]);
  FieldReader reader = AfterKeyword(line);
  ReadFields(reader, fill.area);
  if (paint == 'V') {
    reader.Read(fill.value);
  } else {
    fill.value = static_cast<std::uint8_t>(lidColour);
  }
  settings.fillAreas.push_back(fill);
}

// The algorithm's own parameters follow a "P", and are left for it to read.
void ReadLidSettings(std::string_view line, LidSettings& lid) {
  auto algorithm = static_cast<std::int32_t>(lid.algorithm);
  AfterKeyword(line).Read(algorithm);
  lid.algorithm = static_cast<LidAlgorithm>(algorithm);

  const std::size_t marker = line.find('P');
  lid.parameters = marker == std::string_view::npos ? std::string_view() : line.substr(marker + 1);
}

void ReadSettingLine(std::string_view line, ConfigSettings& settings) {
  if (line.starts_with(">G")) {
    settings.gammaBoost.configured = true;
    AfterKeyword(line).Read(settings.gammaBoost.boost, settings.gammaBoost.secondValue);
  } else if (line.starts_with(">IB")) {
    AfterKeyword(line).Read(settings.slotBrightnessLimit, settings.contentThreshold);
  } else if (line.starts_with(">LR")) {
    ReadLidSettings(line, settings.lid);
  }
}

std::int32_t ValueOrZero(std::string_view line) {
  std::int32_t value = 0;
  AfterKeyword(line).Read(value);
  return value;
}

void ReadOverrideLine(std::string_view line, ParameterOverrides& overrides) {
  if (line.starts_with(">AM")) overrides.analysisMode = ValueOrZero(line);
  if (line.starts_with(">AT")) overrides.photoMode = ValueOrZero(line);
  if (line.starts_with(">LC")) overrides.lidColour = ValueOrZero(line);
}

}  // namespace

std::optional<ParsedConfig> ParseConfig(std::string_view text, const ScannerIdentity& scanner) {
  if (!text.starts_with(kSignature)) return std::nullopt;

  ParsedConfig config;
  bool inOwnSection = false;
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    if (line.size() > kMaxLineCharacters) break;
    if (line.size() < kMinLineCharacters) continue;

    if (line.starts_with(">M")) {
      inOwnSection = NamesScanner(line, scanner);
    } else if (inOwnSection) {
      ReadOverrideLine(line, config.overrides);
      ReadSettingLine(line, config.settings);
      ReadFillLine(line, scanner.lidColour, config.settings);
      ReadTemplateLine(line, config.settings);
    }
  }
  return config;
}

}  // namespace vesparol
