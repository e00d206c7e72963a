// A registry and a scratch folder of a test's own.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesparol::test {

// While it lives, the library sees only the registry values set through it: on Windows in the real
// registry, elsewhere in a file named by VESPAROL_REGISTRY. At first that is just "Pathname", which
// sends diagnostic files to the scratch folder. Everything is removed again afterwards.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  static constexpr const char* kLogKey = R"(Software\Orbelline\Vistachromelab\AnalysisLog)";

  // Keys are under HKEY_LOCAL_MACHINE.
  void SetDword(const std::string& key, const std::string& name, std::int32_t value);
  void SetString(const std::string& key, const std::string& name, const std::string& value);
  void SetSwitch(const std::string& name, std::int32_t value = 1) {
    SetDword(kLogKey, name, value);
  }
  std::int32_t Switch(const std::string& name) const;

  // Registers an imaging device. An empty `installRegPath` leaves that value out.
  void AddImagingDevice(const std::string& model, const std::string& installRegPath);

  // The scratch folder, ending in a separator, and the files in it by name. A missing file reads
  // as empty.
  std::string Folder() const;
  std::vector<std::string> FileNames() const;  // Sorted.
  std::string ReadBytes(const std::string& fileName) const;
  std::string ReadText(const std::string& fileName) const;  // Lines end in "\n" on every platform.
  void WriteBytes(const std::string& fileName, const std::string& bytes) const;

 private:
  class Registry;

  std::string m_root;  // Holds the scratch folder and, beside it, the registry file.
  std::unique_ptr<Registry> m_registry;
  int m_deviceCount = 0;
};

}  // namespace vesparol::test
