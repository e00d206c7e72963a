// Everything the library asks of the operating system, beyond the C++ standard library.
//
// win32.cpp makes the real calls. posix.cpp stands in for them so that the same code can be
// debugged, sanitized and fuzzed natively: its registry is the REGEDIT4 text file named by the
// environment variable VESPAROL_REGISTRY. Nothing here reports why it failed, since every caller
// has a fall-back.

#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vesparol::platform {

// ---- Paths. Folders end in the separator.

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Characters in the longest path: 260, less the terminator.
inline constexpr std::size_t kMaxPathLength = 259;

std::optional<std::string> TempFolder();

// The folder of the loaded library `fileName`, or that of the executable when it is not loaded.
std::optional<std::string> ModuleFolder(const std::string& fileName);

// ---- The registry: keys under HKEY_LOCAL_MACHINE, in the 32-bit view. Key paths are written with
// backslashes on every platform, and may end in one.

std::optional<std::int32_t> RegReadDword(const std::string& key, const std::string& name);

// Characters in the longest text that is read: 1024, less the terminator.
inline constexpr std::size_t kMaxRegStringLength = 1023;

// Nothing, too, for a longer text.
std::optional<std::string> RegReadString(const std::string& key, const std::string& name);

// Creates the key if need be.
void RegWriteDword(const std::string& key, const std::string& name, std::int32_t value);

// The "DeviceData" of a device registered in the imaging-device setup class.
struct ImagingDevice {
  std::string modelString;
  std::optional<std::string> installRegPath;
};

// The devices that have a "ModelString", in the registry's order.
std::vector<ImagingDevice> ImagingDevices();

// ---- This library's own version.

struct FileVersion {
  int major = 0;
  int minor = 0;
  int build = 0;
  int revision = 0;
};

// On Windows, from the version resource of the loaded module `name`. Elsewhere there are no
// resources, and it is the version this library was built as.
std::optional<FileVersion> ModuleFileVersion(const std::string& name);

// ---- Clocks.

// Only the date and the time of day can be relied on.
std::tm LocalTime();

// Milliseconds since some fixed moment. It wraps, so only differences mean anything.
std::uint32_t TickCount();

// ---- Files.

// A whole file in memory, for the life of the object.
class MappedFile {
 public:
  enum class Access { kRead, kReadWrite };

  MappedFile(const std::string& path, Access access);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Empty when the file is, or could not be mapped.
  std::span<const std::uint8_t> Bytes() const { return m_bytes; }

  // Empty, too, unless the file was opened for writing.
  std::span<std::uint8_t> WritableBytes() {
    return m_access == Access::kReadWrite ? m_bytes : std::span<std::uint8_t>();
  }

 private:
  std::span<std::uint8_t> m_bytes;
  Access m_access;
};

}  // namespace vesparol::platform
