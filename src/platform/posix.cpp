// The platform layer on Linux. The registry file is read afresh for every question, so that, as on
// Windows, a switch can be thrown while the host runs.

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/platform.h"
#include "platform/registry_file.h"

namespace vesparol::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kImagingClassKey =
    R"(System\CurrentControlSet\Control\Class\{6BDD1FC6-810F-11D0-BEC7-08002BE2092F}\)";

// An open file, or one that failed to open and on which every call fails in turn.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}

  // Without O_NONBLOCK, a pipe of that name would hang the host.
  Descriptor(const std::string& path, int access)
      : Descriptor(open(path.c_str(), access | O_CLOEXEC | O_NONBLOCK)) {}

  ~Descriptor() {
    if (IsOpen()) close(m_descriptor);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool IsOpen() const { return m_descriptor >= 0; }
  int Get() const { return m_descriptor; }

  // Nothing for anything but a regular file.
  std::optional<std::size_t> Size() const {
    struct stat status {};
    if (!IsOpen() || fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(status.st_size);
  }

 private:
  int m_descriptor;
};

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return value;
}

std::string FolderOf(std::string_view path) {
  return std::string(path.substr(0, path.rfind(kPathSeparator) + 1));
}

// A file that does not exist is empty; one that exists but cannot be read gives nothing.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  const Descriptor file(path, O_RDONLY);
  if (!file.IsOpen() && errno == ENOENT) return std::string();
  const std::optional<std::size_t> size = file.Size();
  if (!size) return std::nullopt;
  std::string text(*size, '\0');
  if (read(file.Get(), text.data(), text.size()) != std::ssize(text)) return std::nullopt;
  return text;
}

// A reader sees the old file or the new one, never a part. Links and permissions stay as they are.
void ReplaceFile(const std::string& path, std::string_view text) {
  std::error_code error;
  const std::string target = fs::weakly_canonical(path, error).string();
  if (error) return;
  std::string draftPath = target + ".XXXXXX";
  const Descriptor draft(mkostemp(draftPath.data(), O_CLOEXEC));
  if (!draft.IsOpen()) return;

  struct stat old {};
  if (stat(target.c_str(), &old) == 0) fchmod(draft.Get(), old.st_mode & ACCESSPERMS);
  const bool replaced = write(draft.Get(), text.data(), text.size()) == std::ssize(text) &&
                        fsync(draft.Get()) == 0 &&
                        std::rename(draftPath.c_str(), target.c_str()) == 0;
  if (!replaced) unlink(draftPath.c_str());
}

std::optional<std::string> RegistryPath() { return EnvironmentVariable("VESPAROL_REGISTRY"); }

std::optional<RegistryFile> LoadRegistry(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  return text ? RegistryFile::Parse(*text) : std::nullopt;
}

RegistryFile CurrentRegistry() {
  const std::optional<std::string> path = RegistryPath();
  return path ? LoadRegistry(*path).value_or(RegistryFile()) : RegistryFile();
}

std::optional<std::string> ReadString(const RegistryFile& registry, std::string_view key,
                                      std::string_view name) {
  std::optional<std::string> text = registry.String(key, name);
  if (text && text->size() > kMaxRegStringLength) return std::nullopt;
  return text;
}

// Empty when no such library is loaded.
std::string_view LoadedLibraryPath(const std::string& fileName) {
  struct Search {
    std::string suffix;
    std::string_view found;
  } search{kPathSeparator + fileName, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* library, std::size_t, void* context) {
        auto& [suffix, found] = *static_cast<Search*>(context);
        if (std::string_view(library->dlpi_name).ends_with(suffix)) found = library->dlpi_name;
        return found.empty() ? 0 : 1;
      },
      &search);
  return search.found;
}

}  // namespace

std::optional<std::string> TempFolder() {
  std::string folder = EnvironmentVariable("TMPDIR").value_or("/tmp");
  if (!folder.ends_with(kPathSeparator)) folder += kPathSeparator;
  return folder;
}

std::optional<std::string> ModuleFolder(const std::string& fileName) {
  const std::string_view library = LoadedLibraryPath(fileName);
  if (!library.empty()) return FolderOf(library);
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return FolderOf(executable.native());
}

std::optional<std::int32_t> RegReadDword(const std::string& key, const std::string& name) {
  return CurrentRegistry().Dword(key, name);
}

std::optional<std::string> RegReadString(const std::string& key, const std::string& name) {
  return ReadString(CurrentRegistry(), key, name);
}

void RegWriteDword(const std::string& key, const std::string& name, std::int32_t value) {
  const std::optional<std::string> path = RegistryPath();
  if (!path) return;
  // A broken file reads as empty, but it is somebody's work and must not be written over.
  if (const std::optional<RegistryFile> registry = LoadRegistry(*path)) {
    ReplaceFile(*path, registry->TextWithDword(key, name, value));
  }
}

std::vector<ImagingDevice> ImagingDevices() {
  const RegistryFile registry = CurrentRegistry();
  std::vector<ImagingDevice> devices;
  for (const std::string& name : registry.SubkeyNames(kImagingClassKey)) {
    const std::string data = std::string(kImagingClassKey) + name + "\\DeviceData";
    if (const auto model = ReadString(registry, data, "ModelString")) {
      devices.push_back({*model, ReadString(registry, data, "InstallRegPath")});
    }
  }
  return devices;
}

std::optional<FileVersion> ModuleFileVersion(const std::string& /*name*/) {
  return FileVersion{VESPAROL_FILE_VERSION};
}

std::tm LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  return localtime_r(&now, &local) != nullptr ? local : std::tm{};
}

std::uint32_t TickCount() {
  const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(elapsed / std::chrono::milliseconds(1));
}

// The mapping outlives the descriptor.
MappedFile::MappedFile(const std::string& path, Access access) : m_access(access) {
  const bool writable = access == Access::kReadWrite;
  const Descriptor file(path, writable ? O_RDWR : O_RDONLY);
  const std::size_t size = file.Size().value_or(0);
  if (size == 0) return;
  void* view =
      mmap(nullptr, size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, file.Get(), 0);
  if (view != MAP_FAILED) m_bytes = {static_cast<std::uint8_t*>(view), size};
}

MappedFile::~MappedFile() {
  if (!m_bytes.empty()) munmap(m_bytes.data(), m_bytes.size());
}

}  // namespace vesparol::platform
