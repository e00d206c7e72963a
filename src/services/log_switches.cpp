#include "services/log_switches.h"

#include <new>

#include "platform/platform.h"

namespace vesparol {
namespace {

constexpr const char* kLogKey = R"(Software\Orbelline\Vistachromelab\AnalysisLog\)";
constexpr const char* kLastResortFolder = R"(C:\)";

// "Pathname" is taken as it stands: without a final separator, its tail prefixes the file names.
std::string LogFolder() {
  const std::string configured = ReadLogString("Pathname");
  return configured.empty() ? platform::TempFolder().value_or(kLastResortFolder) : configured;
}

}  // namespace

std::int32_t ReadChoiceSwitch(const char* name) {
  return platform::RegReadDword(kLogKey, name).value_or(0);
}

std::int32_t ReadLogSwitch(const char* name) noexcept {
  try {
    return ReadChoiceSwitch(name);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

void WriteLogSwitch(const char* name, std::int32_t value) noexcept {
  try {
    platform::RegWriteDword(kLogKey, name, value);
  } catch (const std::bad_alloc&) {
    // The switch keeps its old value, as it does when the registry refuses.
  }
}

std::string ReadLogString(const char* name) {
  return platform::RegReadString(kLogKey, name).value_or("");
}

bool IsDetailedLogEnabled() noexcept { return ReadLogSwitch("DetailedLogEnabled") != 0; }

std::optional<std::string> DiagnosticPath(std::string_view fileName) {
  std::string path = LogFolder();
  path += fileName;
  if (path.size() > platform::kMaxPathLength) return std::nullopt;
  return path;
}

}  // namespace vesparol
