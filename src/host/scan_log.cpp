/*
 * Writes the module version, the host's settings as tagged raw lines, and the settings by name to
 * the log. Each exported function first checks param::logEnabled and does nothing when it is off.
 * Values are read from ParameterStore during the call and no copy is kept here, so the moment of
 * the call decides which values are recorded.
 */
#include "host/scan_log.h"

#include <array>
#include <string>

#include "host/exclusion_mask.h"
#include "platform/platform.h"
#include "services/log.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

struct NamedParameter {
  const char* name;
  param::Id id;
};

constexpr auto kNamedParameters = std::to_array<NamedParameter>({
    {"photoMode", param::photoMode},
    {"width", param::width},
    {"height", param::height},
    {"depth", param::depth},
    {"resolution", param::resolution},
    {"ADFScan", param::ADFScan},
    {"analysisMode", param::analysisMode},
    {"scannerUseADF", param::scannerUseADF},
    {"scannerUseADFDuplex", param::scannerUseADFDuplex},
    {"scannerUseKVA", param::scannerUseKVA},
    {"photoNegative", param::photoNegative},
    {"scannerLidColor", param::scannerLidColor},
});

bool IsLogOn() { return ParameterStore::IsSet(param::logEnabled); }

// The block must end in a zero, since it is appended to a std::string as a C string. A null
// address writes neither the dump nor the markers.
void LogConfigBlock() {
  const char* block = ParameterStore::GetAddress<char>(param::configBlock);
  if (block == nullptr) return;
  DumpConfigBlock();
  LogLine(std::string("**ZDM-TCF Block Start**\n") + block);
  LogLine("**ZDM-TCF Block End**");
}

}  // namespace

void LogModuleVersion() {
  if (!IsLogOn()) return;
  // A version that cannot be read is replaced by a default FileVersion, so the line is still
  // written.
  const auto version = platform::ModuleFileVersion("vesparol").value_or(platform::FileVersion{});
  LogPrintf("vesparol.dll Version -  %d.%d.%d.%d", version.major, version.minor, version.build,
            version.revision);
}

void LogScanSettings() {
  if (!IsLogOn()) return;
  const auto get = ParameterStore::Get;
  const std::string model = ParameterStore::GetText(param::modelString);
  const std::string selector = ParameterStore::GetText(param::selectorString);

  LogLineRaw("");
  LogPrintfRaw(">S  %d  %s", get(param::scannerLidColor), model.c_str());
  // Fields carry no names, so their order, with the constant 1 in third place here, is the format.
  LogPrintfRaw(">M  %d  %d  1  %d", get(param::photoMode), get(param::analysisMode),
               get(param::photoNegative));
  LogPrintfRaw(">I  %d  %d  %d  %d", get(param::width), get(param::height), get(param::depth),
               get(param::resolution));
  LogPrintfRaw(">A  %d  %d  %d  %d  %d  %d  %d", get(param::ADFScan), get(param::hostFlag75),
               get(param::scannerUseADF), get(param::hostFlag70), get(param::hostFlag72),
               get(param::scannerUseADFDuplex), get(param::hostFlag71));
  LogPrintfRaw(">X  %d  %d  %s", get(param::hostFlag76), get(param::scannerUseKVA),
               selector.c_str());
  LogPrintfRaw(">EN  %d", get(param::exclusionAreaCount));
  // The count above comes from its own parameter; with a null area address no >E line follows,
  // whatever >EN says.
  for (const ScanBedArea& area : HostExclusionAreas()) {
    LogPrintfRaw(">E  %d  %d  %d  %d  %d", area.flags, area.left, area.top, area.right,
                 area.bottom);
  }
  LogLineRaw("");
}

void LogParameters() {
  if (!IsLogOn()) return;
  LogLine("");
  LogLine("*********************");
  for (const auto& [name, id] : kNamedParameters) LogValue(name, ParameterStore::Get(id));
  LogConfigBlock();
  LogLine("*********************");
  LogLine("");
}

}  // namespace vesparol
