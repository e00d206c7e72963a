// The per-model configuration: read at every Init, from the host's block or else the driver's
// file, and published through the parameter table.

#pragma once

#include <span>

#include "services/config_records.h"

namespace vesparol {

class TovaskConfig {
 public:
  TovaskConfig();
  ~TovaskConfig();  // Withdraws what it has published.
  TovaskConfig(const TovaskConfig&) = delete;
  TovaskConfig& operator=(const TovaskConfig&) = delete;

  // May overwrite param::photoMode, param::analysisMode and param::scannerLidColor.
  void Load();

 private:
  void Read();

  ConfigSettings m_settings;
};

// What was published last, or the defaults once its owner is gone.
std::span<const FillAreaRecord> ConfiguredFillAreas();
std::span<const TemplateRecord> ConfiguredTemplateTests();
std::span<const TemplateRecord> ConfiguredTemplateLayouts();
GammaBoostSettings ConfiguredGammaBoost();
LidSettings ConfiguredLidSettings();

}  // namespace vesparol
