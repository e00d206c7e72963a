// The sandbox shares no code with the library: it checks the library's idea of the registry from
// outside, and serves programs that see nothing but the exported classes.

#include "support/sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vesparol::test {
namespace {

namespace fs = std::filesystem;

// Sets up a registry and a scratch folder for one test and clears both when the object dies. The
// constructor makes a uniquely named temporary folder, creates the platform's registry object with
// it, then creates the "files" subfolder and points "Pathname" there. Settings and switch reads
// pass through the registry object, while the file methods work on "files" directly. The root
// folder has to exist before the registry object, because outside Windows the registry is a file
// in that root.
constexpr int kMaxDevices = 10;

std::string DeviceKey(int index) {
  return R"(System\CurrentControlSet\Control\Class\{6BDD1FC6-810F-11D0-BEC7-08002BE2092F}\Sandbox)" +
         std::to_string(index);
}

std::string CreateUniqueFolder() {
  std::random_device random;
  for (;;) {
    const fs::path folder = fs::temp_directory_path() / ("vesparol-" + std::to_string(random()));
    // False means the name is already taken, so another number is tried. Other failures, such as a
    // missing parent folder, throw and so end the loop.
    if (fs::create_directory(folder)) return folder.string();
  }
}

std::string ReadFile(const std::string& path, std::ios::openmode mode) {
  std::ostringstream content;
  // A file that cannot be opened inserts no characters. That sets the fail bit on `content`, but
  // `str()` still returns an empty string.
  content << std::ifstream(path, mode).rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& bytes, std::ios::openmode mode) {
  std::ofstream file(path, mode | std::ios::binary);
  // The flush comes before the stream is tested, so a write that fails only when the buffer is
  // emptied also throws. Binary mode keeps "\n" a single byte on Windows.
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path);
}

}  // namespace

#ifdef _WIN32

// The real registry. What is set here is noted, to be taken out again.
class Sandbox::Registry {
 public:
  // A test that crashed may have left its switches and devices behind.
  explicit Registry(const std::string& /*folder*/) { DeleteSwitchesAndDevices(); }

  ~Registry() {
    DeleteSwitchesAndDevices();
    for (const auto& [key, name] : m_values) {
      RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str());
    }
    // Each noted key is the topmost one that was missing, so deleting its tree also removes the
    // keys made beneath it.
    for (const std::string& key : m_createdKeys) RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
  }

  void SetDword(const std::string& key, const std::string& name, std::int32_t value) {
    Set(key, name, REG_DWORD, &value, sizeof value);
  }

  void SetString(const std::string& key, const std::string& name, const std::string& value) {
    // The size of a REG_SZ value counts the terminating null, hence the extra byte.
    Set(key, name, REG_SZ, value.c_str(), value.size() + 1);
  }

  std::int32_t Switch(const std::string& name) const {
    // Stays 0 when the value is missing, so an unset switch and one set to 0 read alike.
    std::int32_t value = 0;
    DWORD size = sizeof value;
    RegGetValueA(HKEY_LOCAL_MACHINE, kLogKey, name.c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                 &size);
    return value;
  }

 private:
  static void DeleteSwitchesAndDevices() {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kLogKey);
    // Goes over all possible indexes rather than a count, since devices left by an earlier process
    // are not counted in this one. Deleting a key that is not there just returns an error, which
    // is ignored.
    for (int i = 0; i < kMaxDevices; ++i) RegDeleteTreeA(HKEY_LOCAL_MACHINE, DeviceKey(i).c_str());
  }

  static bool Exists(const std::string& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyA(HKEY_LOCAL_MACHINE, key.c_str(), &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
  }

  // Tests the path one prefix at a time, cutting at each backslash and at the end. For `A\B\C`
  // with only `A` present, it finds `A`, misses `A\B`, notes that and stops. If the whole path
  // exists, nothing is noted.
  void NoteFirstMissingKeyOnPath(const std::string& key) {
    for (std::size_t end = 1; end <= key.size(); ++end) {
      if ((end == key.size() || key[end] == '\\') && !Exists(key.substr(0, end))) {
        m_createdKeys.push_back(key.substr(0, end));
        return;
      }
    }
  }

  void Set(const std::string& key, const std::string& name, DWORD type, const void* data,
           DWORD size) {
    // Must come before the write: RegSetKeyValueA creates missing keys, and afterwards they could
    // not be told from keys that were there before.
    NoteFirstMissingKeyOnPath(key);
    m_values.emplace_back(key, name);
    if (RegSetKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), type, data, size) !=
        ERROR_SUCCESS) {
      throw std::runtime_error("cannot write to the registry key " + key);
    }
  }

  std::vector<std::string> m_createdKeys;
  std::vector<std::pair<std::string, std::string>> m_values;
};

#else

// A REGEDIT4 file. The last mention of a value counts, so setting one only appends, and whatever
// the library has written meanwhile stays.
class Sandbox::Registry {
 public:
  explicit Registry(const std::string& folder) : m_path(folder + "/registry.reg") {
    WriteFile(m_path, "REGEDIT4\n", std::ios::trunc);
    // Copied before setenv replaces the variable, so that a sandbox made inside another hands the
    // outer one's file back when it ends.
    if (const char* outer = std::getenv(kVariable)) m_outerPath = outer;
    setenv(kVariable, m_path.c_str(), /*replace=*/1);
  }

  ~Registry() {
    if (m_outerPath) {
      setenv(kVariable, m_outerPath->c_str(), /*replace=*/1);
    } else {
      unsetenv(kVariable);
    }
  }

  void SetDword(const std::string& key, const std::string& name, std::int32_t value) {
    std::ostringstream data;
    // Hex output shows a negative number in two's complement: -1 becomes `dword:ffffffff`, and 1
    // becomes `dword:00000001`.
    data << "dword:" << std::hex << std::setw(8) << std::setfill('0') << value;
    Append(key, name, data.str());
  }

  void SetString(const std::string& key, const std::string& name, const std::string& value) {
    Append(key, name, Quoted(value));
  }

  std::int32_t Switch(const std::string& name) const {
    const std::string prefix = Quoted(name) + "=dword:";
    std::int32_t value = 0;
    bool inLogKey = false;
    std::ifstream file(m_path);
    for (std::string line; std::getline(file, line);) {
      // Each heading switches the flag on or off, so a value of the same name under another key is
      // not picked up. Reading on to the end lets the last mention win.
      if (line.starts_with('[')) inLogKey = line == Heading(kLogKey);
      if (inLogKey && line.starts_with(prefix)) {
        // Parsed in a wider type because `ffffffff` is 4294967295, beyond a 32-bit signed integer;
        // the cast turns it back into -1.
        value = static_cast<std::int32_t>(std::stoll(line.substr(prefix.size()), nullptr, 16));
      }
    }
    return value;
  }

 private:
  static constexpr const char* kVariable = "VESPAROL_REGISTRY";

  static std::string Heading(const std::string& key) { return "[HKEY_LOCAL_MACHINE\\" + key + "]"; }

  static std::string Quoted(const std::string& text) {
    std::ostringstream quoted;
    // Puts a backslash before each quote and backslash, so the path `C:\a` is written as
    // `"C:\\a"`.
    quoted << std::quoted(text);
    return quoted.str();
  }

  void Append(const std::string& key, const std::string& name, const std::string& data) {
    std::ostringstream entry;
    // Every entry repeats its heading, as the file may by then end under another key. The leading
    // newline also closes a last line that was left open.
    entry << '\n' << Heading(key) << '\n' << Quoted(name) << '=' << data << '\n';
    WriteFile(m_path, entry.str(), std::ios::app);
  }

  std::string m_path;
  std::optional<std::string> m_outerPath;
};

#endif

// The registry is built from `m_root`, so `m_root` has to stay declared first in the class:
// members are initialised in order of declaration.
Sandbox::Sandbox() : m_root(CreateUniqueFolder()), m_registry(std::make_unique<Registry>(m_root)) {
  fs::create_directory(Folder());
  SetString(kLogKey, "Pathname", Folder());
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  // `m_registry` is destroyed after this body, and its destructor does not need the folder.
  fs::remove_all(m_root, ignored);
}

void Sandbox::SetDword(const std::string& key, const std::string& name, std::int32_t value) {
  m_registry->SetDword(key, name, value);
}

void Sandbox::SetString(const std::string& key, const std::string& name, const std::string& value) {
  m_registry->SetString(key, name, value);
}

std::int32_t Sandbox::Switch(const std::string& name) const { return m_registry->Switch(name); }

void Sandbox::AddImagingDevice(const std::string& model, const std::string& installRegPath) {
  // Cleaning up deletes exactly the indexes 0 to 9, so an eleventh device would leave its key
  // behind.
  if (m_deviceCount == kMaxDevices) throw std::length_error("too many imaging devices");
  const std::string key = DeviceKey(m_deviceCount++) + "\\DeviceData";
  SetString(key, "ModelString", model);
  if (!installRegPath.empty()) SetString(key, "InstallRegPath", installRegPath);
}

// Joining an empty last part adds the trailing separator, which lets callers append a file name
// directly. The registry file lies one level up and so stays out of `FileNames`.
std::string Sandbox::Folder() const { return (fs::path(m_root) / "files" / "").string(); }

std::vector<std::string> Sandbox::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Folder())) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

std::string Sandbox::ReadBytes(const std::string& fileName) const {
  return ReadFile(Folder() + fileName, std::ios::binary);
}

std::string Sandbox::ReadText(const std::string& fileName) const {
  return ReadFile(Folder() + fileName, std::ios::in);
}

void Sandbox::WriteBytes(const std::string& fileName, const std::string& bytes) const {
  WriteFile(Folder() + fileName, bytes, std::ios::trunc);
}

}  // namespace vesparol::test
