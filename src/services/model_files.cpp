// The registry leads to the folder in two hops: the imaging device with the host's model text names
// the driver's install key, and that key's subkey for the model names the folder.

#include "services/model_files.h"

#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

constexpr const char* kDriverLibrary = "brevok.dll";
constexpr char kKeySeparator = '\\';

std::string EndingIn(char separator, std::string path) {
  if (!path.ends_with(separator)) path += separator;
  return path;
}

// Only the first device of the model is asked, even if it has no answer.
std::optional<std::string> FindDeviceInstallPath() {
  const std::string model = ParameterStore::GetText(param::modelString);
  const std::vector<platform::ImagingDevice> devices = platform::ImagingDevices();
  const auto device = std::ranges::find(devices, model, &platform::ImagingDevice::modelString);
  if (device == devices.end() || !device->installRegPath) return std::nullopt;
  return EndingIn(kKeySeparator, EndingIn(kKeySeparator, *device->installRegPath) + model);
}

std::optional<std::string> ReadIniLocation() {
  const std::optional<std::string> key = FindDeviceInstallPath();
  if (!key) return std::nullopt;
  const std::string location = platform::RegReadString(*key, "IniLocation").value_or("");
  if (location.empty()) return std::nullopt;
  std::string folder = EndingIn(platform::kPathSeparator, location);
  if (folder.size() > platform::kMaxPathLength) return std::nullopt;
  return folder;
}

}  // namespace

std::optional<std::string> GetModelFilesFolder(ModelFolderLookup lookup) {
  if (lookup == ModelFolderLookup::kRegistryFirst) {
    if (std::optional<std::string> folder = ReadIniLocation()) return folder;
  }
  return platform::ModuleFolder(kDriverLibrary);
}

}  // namespace vesparol
