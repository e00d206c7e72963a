// Finds the configuration text and puts what it says into the parameter table. The addresses
// published are those of the settings' own members, which never move, so no reload can leave one
// dangling.

#include "services/tovask_config.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "services/config_parser.h"
#include "services/log.h"
#include "services/model_files.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

constexpr const char* kLegacyFileName = "obLegacy.tcf";

// Empty when the file cannot be opened.
std::string ReadFile(const std::string& path) {
  // A path that is too long gives the same empty text as a missing file.
  if (path.size() > platform::kMaxPathLength) return {};
  const platform::MappedFile file(path, platform::MappedFile::Access::kRead);
  return {file.Bytes().begin(), file.Bytes().end()};
}

// Nothing when there is not even a place to look.
std::optional<std::string> FindConfigText() {
  // A block from the host wins over the file. It is copied up to its terminator, so the result
  // does not depend on the host's memory.
  if (const char* block = ParameterStore::GetAddress<char>(param::configBlock)) {
    LogLine("Using ZDM-TCF data block");
    return block;
  }
  if (const auto folder = GetModelFilesFolder(ModelFolderLookup::kDriverFolder)) {
    LogLine("Using Legacy Tovask Configuration File");
    // A missing file yields an empty text here, not nullopt, so Read still passes it to the
    // parser.
    return ReadFile(*folder + kLegacyFileName);
  }
  LogLine("No Config File");
  return std::nullopt;
}

// A setting that the configuration leaves out keeps the value already in its slot.
void ApplyOverrides(const ParameterOverrides& overrides) {
  if (overrides.analysisMode) ParameterStore::Set(param::analysisMode, *overrides.analysisMode);
  if (overrides.photoMode) ParameterStore::Set(param::photoMode, *overrides.photoMode);
  if (overrides.lidColour) ParameterStore::Set(param::scannerLidColor, *overrides.lidColour);
}

// The two numbers are copied into their slots, while the rest is published by address. After
// m_settings changes, the numbers are stale until this runs again. An address added here needs its
// counterpart in Withdraw.
void Publish(const ConfigSettings& settings) {
  ParameterStore::SetAddress(param::gammaBoostSettings, &settings.gammaBoost);
  ParameterStore::SetAddress(param::fillAreas, &settings.fillAreas);
  ParameterStore::Set(param::slotBrightnessLimit, settings.slotBrightnessLimit);
  ParameterStore::Set(param::contentThreshold, settings.contentThreshold);
  ParameterStore::SetAddress(param::lidSettings, &settings.lid);
  ParameterStore::SetAddress(param::templateTypeRecords, &settings.templateTypeRecords);
  ParameterStore::SetAddress(param::templateLayoutRecords, &settings.templateLayoutRecords);
}

// The two plain numbers stay in the table, since they point to nothing that dies.
void Withdraw(const ConfigSettings& settings) {
  ParameterStore::WithdrawAddress(param::gammaBoostSettings, &settings.gammaBoost);
  ParameterStore::WithdrawAddress(param::fillAreas, &settings.fillAreas);
  ParameterStore::WithdrawAddress(param::lidSettings, &settings.lid);
  ParameterStore::WithdrawAddress(param::templateTypeRecords, &settings.templateTypeRecords);
  ParameterStore::WithdrawAddress(param::templateLayoutRecords, &settings.templateLayoutRecords);
}

// The slot keeps no type, so Record must be the element type of the vector published under `id`.
// The span views that vector without copying it, and is valid only until the next Load or the end
// of the TovaskConfig.
template <typename Record>
std::span<const Record> PublishedList(param::Id id) {
  const auto* list = ParameterStore::GetAddress<std::vector<Record>>(id);
  return list ? std::span<const Record>(*list) : std::span<const Record>();
}

// Returns a copy, which a later Load does not touch.
template <typename Settings>
Settings PublishedOrDefault(param::Id id) {
  const auto* settings = ParameterStore::GetAddress<Settings>(id);
  return settings ? *settings : Settings();
}

}  // namespace

// Each new configuration starts its side log afresh, provided the log's switches are on.
TovaskConfig::TovaskConfig() { SideLog("ConfigLog", "_LogConfig.txt").Remove(); }

TovaskConfig::~TovaskConfig() { Withdraw(m_settings); }

void TovaskConfig::Load() {
  // Should memory run out while reading, the defaults stand, not the last scan's settings.
  m_settings = {};
  Publish(m_settings);

  Read();
  // The addresses are still the same; this call brings the two copied numbers up to date.
  Publish(m_settings);
}

void TovaskConfig::Read() {
  const std::optional<std::string> text = FindConfigText();
  if (!text) return;

  const std::string model = ParameterStore::GetText(param::modelString);
  const std::string selector = ParameterStore::GetText(param::selectorString);
  std::optional<ParsedConfig> config =
      ParseConfig(*text, {model, selector, ParameterStore::Get(param::scannerLidColor)});
  if (!config) {
    LogLine("!!!!! Invalid Config File");
    return;
  }
  // Both steps wait for a successful parse, so an invalid text changes neither the defaults nor
  // the modes already in the table.
  m_settings = std::move(config->settings);
  ApplyOverrides(config->overrides);
}

std::span<const FillAreaRecord> ConfiguredFillAreas() {
  return PublishedList<FillAreaRecord>(param::fillAreas);
}

std::span<const TemplateRecord> ConfiguredTemplateTests() {
  return PublishedList<TemplateRecord>(param::templateTypeRecords);
}

std::span<const TemplateRecord> ConfiguredTemplateLayouts() {
  return PublishedList<TemplateRecord>(param::templateLayoutRecords);
}

GammaBoostSettings ConfiguredGammaBoost() {
  return PublishedOrDefault<GammaBoostSettings>(param::gammaBoostSettings);
}

LidSettings ConfiguredLidSettings() { return PublishedOrDefault<LidSettings>(param::lidSettings); }

}  // namespace vesparol
