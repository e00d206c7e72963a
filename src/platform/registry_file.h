// A registry held as REGEDIT4 text, the stand-in for the real one outside Windows:
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Software\Example]
//   "Count"=dword:0000002a ; A comment.
//   "Folder"="C:\\Logs\\"
//
// As when such a file is imported, names match without regard to case and the last mention of a
// value counts. Values of other types are accepted but cannot be read. No file is touched here.

#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vesparol::platform {

// Keys are given below HKEY_LOCAL_MACHINE, and may end in a backslash.
class RegistryFile {
 public:
  // Nothing when any line is malformed. The empty text is the empty registry.
  static std::optional<RegistryFile> Parse(std::string_view text);

  std::optional<std::int32_t> Dword(std::string_view key, std::string_view name) const;
  std::optional<std::string> String(std::string_view key, std::string_view name) const;

  // In upper case and sorted, which is the order in which Windows lists them.
  std::vector<std::string> SubkeyNames(std::string_view key) const;

  // The text with one value changed or added, and every other byte as it was. Neither `key` nor
  // `name` may hold a line end.
  std::string TextWithDword(std::string_view key, std::string_view name, std::int32_t value) const;

 private:
  class Parser;

  struct Value {
    std::variant<std::monostate, std::int32_t, std::string> data;
    std::size_t begin = 0;  // Where the data is spelt in m_text.
    std::size_t end = 0;
  };
  using Key = std::map<std::string, Value>;

  const Value* Find(std::string_view key, std::string_view name) const;

  template <typename T>
  std::optional<T> Read(std::string_view key, std::string_view name) const;

  std::string m_text = "REGEDIT4\n";
  std::map<std::string, Key> m_keys;  // By whole path. Paths and value names are in upper case.
};

}  // namespace vesparol::platform
