// Where the installed driver keeps its per-model files: the lid images and the configuration file.

#pragma once

#include <optional>
#include <string>

namespace vesparol {

enum class ModelFolderLookup {
  kRegistryFirst,  // The folder registered for param::modelString, else the driver's.
  kDriverFolder,
};

// The folder ends in a separator. Nothing when not even the executable's folder can be named.
std::optional<std::string> GetModelFilesFolder(ModelFolderLookup lookup);

}  // namespace vesparol
