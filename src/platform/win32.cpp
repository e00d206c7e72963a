// The platform layer on Windows. The registry is open to anyone's editing, so a value is believed
// only when its type and size are the expected ones.

#include <windows.h>
// The other system headers need windows.h first.
#include <setupapi.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/platform.h"

namespace vesparol::platform {
namespace {

// The setup class that posix.cpp spells as a key path.
constexpr GUID kImagingClass = {
    0x6BDD1FC6, 0x810F, 0x11D0, {0xBE, 0xC7, 0x08, 0x00, 0x2B, 0xE2, 0x09, 0x2F}};
// Without the terminator. DeviceNames leaves out subkeys with longer names.
constexpr std::size_t kMaxDeviceNameLength = 32;

// ---- Handles that release themselves; null where the call failed.

template <auto Release>
struct Releaser {
  // Never called for null, since unique_ptr skips its deleter then.
  void operator()(auto* handle) const { Release(handle); }
};

using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, Releaser<RegCloseKey>>;
using Mapping = std::unique_ptr<void, Releaser<CloseHandle>>;

// Owns what _lopen returns: a number, with HFILE_ERROR for failure, so the pointer-based handles
// above do not fit it.
class File {
 public:
  File(const std::string& path, int mode) : m_file(_lopen(path.c_str(), mode)) {}
  ~File() {
    if (m_file != HFILE_ERROR) _lclose(m_file);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  HANDLE Handle() const { return LongToHandle(m_file); }

  // 0, too, for a file that is not open or is larger than the address space.
  std::size_t Size() const {
    LARGE_INTEGER size{};
    if (m_file == HFILE_ERROR || !GetFileSizeEx(Handle(), &size)) return 0;
    // With a 32-bit size_t, a plain cast would turn 4 GiB plus 10 bytes into 10.
    return std::in_range<std::size_t>(size.QuadPart) ? static_cast<std::size_t>(size.QuadPart) : 0;
  }

 private:
  HFILE m_file;
};

// ---- The registry.

Key OpenKey(HKEY parent, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExA(parent, path.c_str(), 0, access | KEY_WOW64_32KEY, &key);
  return Key(status == ERROR_SUCCESS ? key : nullptr);
}

// Creates missing parent keys as well, and opens the key if it is already there.
Key OpenOrCreateKey(HKEY parent, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  const LSTATUS status = RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         access | KEY_WOW64_32KEY, nullptr, &key, nullptr);
  return Key(status == ERROR_SUCCESS ? key : nullptr);
}

// This call alone reports failure by INVALID_HANDLE_VALUE.
Key OpenImagingClassKey() {
  HKEY key = SetupDiOpenClassRegKey(&kImagingClass, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS);
  // Turned into null, the failure is caught by the same tests as any other Key and is never passed
  // to RegCloseKey.
  return Key(key != INVALID_HANDLE_VALUE ? key : nullptr);
}

// The buffer has room for the longest text and its terminator, 1024 bytes. A larger value makes
// the query fail instead of being cut short.
struct Value {
  DWORD type = REG_NONE;
  DWORD size = 0;
  std::array<BYTE, kMaxRegStringLength + 1> bytes{};
};

// Accepts a null key, so callers can pass on the result of a failed open untested.
std::optional<Value> QueryValue(const Key& key, const std::string& name) {
  if (!key) return std::nullopt;
  Value value;
  // Goes in as the room available and comes back as the number of bytes stored.
  value.size = value.bytes.size();
  const LSTATUS status = RegQueryValueExA(key.get(), name.c_str(), nullptr, &value.type,
                                          value.bytes.data(), &value.size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

std::optional<std::string> ReadString(const Key& key, const std::string& name) {
  const std::optional<Value> value = QueryValue(key, name);
  // Variables such as %TEMP% in a REG_EXPAND_SZ are left as they stand.
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
  // Whoever stored the text may have left out its terminator.
  const auto stored = std::span(value->bytes).first(value->size);
  std::string text(stored.begin(), std::ranges::find(stored, 0));
  // Possible only when all 1024 bytes are filled without a zero among them.
  if (text.size() > kMaxRegStringLength) return std::nullopt;
  return text;
}

std::vector<std::string> DeviceNames(const Key& deviceClass) {
  DWORD count = 0;
  if (!deviceClass ||
      RegQueryInfoKeyA(deviceClass.get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<std::string> names;
  // The count is taken once. If a key vanishes meanwhile, the call for an index past the end fails
  // and that index is skipped.
  for (DWORD index = 0; index < count; ++index) {
    std::array<char, kMaxDeviceNameLength + 1> name{};
    // Must be set anew for each call: it goes in as the room with terminator, 33, and comes back
    // as the length without it.
    DWORD length = name.size();
    if (RegEnumKeyExA(deviceClass.get(), index, name.data(), &length, nullptr, nullptr, nullptr,
                      nullptr) == ERROR_SUCCESS) {
      names.emplace_back(name.data(), length);
    }
  }
  return names;
}

// ---- Paths.

using PathBuffer = std::array<char, kMaxPathLength + 1>;

// The calls that fill a buffer return 0 on failure, and its size or more when it is too small.
std::optional<std::string> PathIn(const PathBuffer& buffer, DWORD length) {
  if (length == 0 || length > kMaxPathLength) return std::nullopt;
  return std::string(buffer.data(), length);
}

// The null module is the executable.
std::optional<std::string> ModulePath(HMODULE module) {
  PathBuffer buffer{};
  return PathIn(buffer, GetModuleFileNameA(module, buffer.data(), buffer.size()));
}

std::optional<FileVersion> VersionOfFile(const std::string& path) {
  // The size is 0 when the file has no version resource or cannot be read, which leaves the block
  // empty.
  std::vector<BYTE> block(GetFileVersionInfoSizeA(path.c_str(), nullptr));
  if (block.empty() || !GetFileVersionInfoA(path.c_str(), 0, block.size(), block.data())) {
    return std::nullopt;
  }
  void* root = nullptr;
  UINT size = 0;
  // The backslash asks for the fixed, language-independent part. The pointer returned leads into
  // the block, which must therefore outlive its use.
  if (!VerQueryValueA(block.data(), "\\", &root, &size) || size < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(root);
  // Each 32-bit half packs two 16-bit numbers: 0x00020005 gives major 2 and minor 5.
  return FileVersion{HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS),
                     HIWORD(info.dwFileVersionLS), LOWORD(info.dwFileVersionLS)};
}

}  // namespace

// GetTempPathA ends the path in a backslash itself, as platform.h promises for folders.
std::optional<std::string> TempFolder() {
  PathBuffer buffer{};
  return PathIn(buffer, GetTempPathA(buffer.size(), buffer.data()));
}

std::optional<std::string> ModuleFolder(const std::string& fileName) {
  // A library that is not loaded gives a null handle, which ModulePath takes for the executable.
  // That is the fall-back platform.h describes.
  const std::optional<std::string> path = ModulePath(GetModuleHandleA(fileName.c_str()));
  if (!path) return std::nullopt;
  // Adding 1 keeps the separator.
  return path->substr(0, path->rfind(kPathSeparator) + 1);
}

std::optional<std::int32_t> RegReadDword(const std::string& key, const std::string& name) {
  const std::optional<Value> value =
      QueryValue(OpenKey(HKEY_LOCAL_MACHINE, key, KEY_QUERY_VALUE), name);
  std::int32_t number = 0;
  // Four bytes stored as REG_BINARY are refused too.
  if (!value || value->type != REG_DWORD || value->size != sizeof number) return std::nullopt;
  std::memcpy(&number, value->bytes.data(), sizeof number);
  return number;
}

std::optional<std::string> RegReadString(const std::string& key, const std::string& name) {
  return ReadString(OpenKey(HKEY_LOCAL_MACHINE, key, KEY_QUERY_VALUE), name);
}

void RegWriteDword(const std::string& key, const std::string& name, std::int32_t value) {
  // If the key can be neither opened nor created, nothing is written and the caller is not told.
  if (const Key opened = OpenOrCreateKey(HKEY_LOCAL_MACHINE, key, KEY_SET_VALUE)) {
    RegSetValueExA(opened.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
  }
}

std::vector<ImagingDevice> ImagingDevices() {
  // Must stay open throughout the loop, as each device's key is opened relative to it.
  const Key deviceClass = OpenImagingClassKey();
  std::vector<ImagingDevice> devices;
  for (const std::string& name : DeviceNames(deviceClass)) {
    const Key data = OpenKey(deviceClass.get(), name + "\\DeviceData", KEY_QUERY_VALUE);
    // A device without a DeviceData key ends up here with a null key and is passed over like one
    // without a model. A missing InstallRegPath does not exclude it.
    if (const auto model = ReadString(data, "ModelString")) {
      devices.push_back({*model, ReadString(data, "InstallRegPath")});
    }
  }
  return devices;
}

// By the module's whole path: a search by name could find another copy than the one that runs.
std::optional<FileVersion> ModuleFileVersion(const std::string& name) {
  HMODULE module = GetModuleHandleA(name.c_str());
  // Without this test, a library that is not loaded would be given the version of the executable.
  if (module == nullptr) return std::nullopt;
  const std::optional<std::string> path = ModulePath(module);
  return path ? VersionOfFile(*path) : std::nullopt;
}

// Not by way of time_t, which has 32 bits here and runs out in 2038.
std::tm LocalTime() {
  constexpr int kFirstYear = 1900;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::tm local{};
  // The year counts from 1900, so 2024 becomes 124, and months run from 0 to 11. The weekday, the
  // day of the year and the daylight-saving flag stay zero.
  local.tm_year = now.wYear - kFirstYear;
  local.tm_mon = now.wMonth - 1;
  local.tm_mday = now.wDay;
  local.tm_hour = now.wHour;
  local.tm_min = now.wMinute;
  local.tm_sec = now.wSecond;
  return local;
}

// Wraps after 2^32 milliseconds, some 49.7 days. Unsigned subtraction still gives the right
// difference across one wrap.
std::uint32_t TickCount() { return GetTickCount(); }

// The view outlives both handles.
MappedFile::MappedFile(const std::string& path, Access access) : m_access(access) {
  const bool writable = access == Access::kReadWrite;
  // Other programs may keep the file open, even for writing, while it is mapped.
  const File file(path, (writable ? OF_READWRITE : OF_READ) | OF_SHARE_DENY_NONE);
  const std::size_t size = file.Size();
  // Covers a file that did not open as well as an empty one, which Windows refuses to map.
  if (size == 0) return;
  // The two zeros for the maximum size stand for the present size of the file.
  const Mapping mapping(CreateFileMappingA(
      file.Handle(), nullptr, writable ? PAGE_READWRITE : PAGE_READONLY, 0, 0, nullptr));
  if (!mapping) return;
  // FILE_MAP_WRITE allows reading as well.
  void* view = MapViewOfFile(mapping.get(), writable ? FILE_MAP_WRITE : FILE_MAP_READ, 0, 0, size);
  if (view != nullptr) m_bytes = {static_cast<std::uint8_t*>(view), size};
}

MappedFile::~MappedFile() {
  // The bytes are empty exactly when no view was mapped.
  if (!m_bytes.empty()) UnmapViewOfFile(m_bytes.data());
}

}  // namespace vesparol::platform
