/*
 * Parses REGEDIT4 text into a map from key paths to values, answers lookups from that map, and
 * spells out edited copies of the text. Parse runs the nested Parser once over the whole text, and
 * each value it finds keeps the byte range of its data. TextWithDword cuts by those ranges, so
 * m_text must stay exactly the text that was parsed. Paths and names go through UpperCase both
 * when stored and when sought, which is why case does not matter.
 */
#include "platform/registry_file.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <set>
#include <utility>

namespace vesparol::platform {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

// ASCII only: the host's locale must have no say.
std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Drops every trailing backslash, not just one.
std::string_view WithoutFinalBackslash(std::string_view path) {
  while (path.ends_with('\\')) path.remove_suffix(1);
  return path;
}

// An empty key gives the root itself, without a backslash. The view points into a temporary
// string, which lives just long enough for the copy made here.
std::string WholePath(std::string_view key) {
  return std::string(WithoutFinalBackslash("HKEY_LOCAL_MACHINE\\" + std::string(key)));
}

// Shared by SpellString and TakeString, so that what one writes the other reads back unchanged.
bool NeedsEscape(char c) { return c == '"' || c == '\\'; }

std::string SpellString(std::string_view text) {
  std::string spelt = "\"";
  for (const char c : text) {
    if (NeedsEscape(c)) spelt += '\\';
    spelt += c;
  }
  return spelt + '"';
}

// The cast makes -1 come out as dword:ffffffff. The buffer is sized by a sample spelling,
// terminator included.
std::string SpellDword(std::int32_t value) {
  std::array<char, sizeof "dword:00000000"> spelt{};
  std::snprintf(spelt.data(), spelt.size(), "dword:%08x", static_cast<unsigned>(value));
  return spelt.data();
}

}  // namespace

// Recursive descent. Each Take function consumes what it names and tells whether that was there.
class RegistryFile::Parser {
 public:
  explicit Parser(std::string_view text) : m_size(text.size()), m_rest(text) {}

  // Moves the keys out, so a parser serves for one text. One bad line rejects the whole.
  std::optional<std::map<std::string, Key>> TakeFile() {
    if (!Take("REGEDIT4") || !TakeLineEnd()) return std::nullopt;
    while (!m_rest.empty()) {
      if (!TakeLine()) return std::nullopt;
    }
    return std::move(m_keys);
  }

 private:
  std::size_t Position() const { return m_size - m_rest.size(); }

  std::string_view RestOfLine() const { return m_rest.substr(0, m_rest.find('\n')); }

  // A count past the end, npos included, takes all that is left.
  std::string_view TakeFirst(std::size_t count) {
    const std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(taken.size());
    return taken;
  }

  std::string_view TakeAnyOf(std::string_view characters) {
    return TakeFirst(m_rest.find_first_not_of(characters));
  }

  // Ignores case, and consumes nothing when the word is not there.
  bool Take(std::string_view word) {
    if (UpperCase(m_rest.substr(0, word.size())) != UpperCase(word)) return false;
    m_rest.remove_prefix(word.size());
    return true;
  }

  bool TakeLineBreak() { return Take("\n") || Take("\r\n"); }

  // Blanks are consumed even when the answer is false; TakeLine relies on this to accept indented
  // lines. The end of the text counts as a line end.
  bool TakeLineEnd() {
    TakeAnyOf(kBlanks);
    if (Take(";")) TakeFirst(RestOfLine().size());
    return m_rest.empty() || TakeLineBreak();
  }

  bool TakeLine() {
    if (TakeLineEnd()) return true;
    return (m_rest.starts_with('[') ? TakeKey() : TakeValue()) && TakeLineEnd();
  }

  bool TakeKey() {
    // The last bracket on the line closes the key, so a path may itself contain one.
    const std::size_t close = RestOfLine().rfind(']');
    if (close == std::string_view::npos) return false;
    const std::string_view path = TakeFirst(close + 1).substr(1, close - 1);
    // A key mentioned again goes on filling the same entry. The pointer stays good while keys are
    // added, since a map does not move its elements.
    m_key = &m_keys[UpperCase(WithoutFinalBackslash(path))];
    return true;
  }

  bool TakeValue() {
    // The default value, written @, is stored under the empty name.
    const std::optional<std::string> name = Take("@") ? std::string() : TakeString();
    TakeAnyOf(kBlanks);
    if (m_key == nullptr || !name || !Take("=")) return false;
    TakeAnyOf(kBlanks);

    Value& value = (*m_key)[UpperCase(*name)];
    // Starting afresh drops whatever an earlier mention stored. The range covers the data alone:
    // for "Count"=dword:0000002a it is the 14 characters after the equals sign, without blanks or
    // comment behind them.
    value = {{}, Position(), Position()};
    if (!TakeData(value)) return false;
    value.end = Position();
    return true;
  }

  // Hex data and a minus leave the variant empty, so Read finds nothing there, yet their range is
  // kept and TextWithDword can replace them.
  bool TakeData(Value& value) {
    const auto keep = [&value](auto data) {
      if (data) value.data = std::move(*data);
      return data.has_value();
    };
    if (Take("dword:")) return keep(TakeDword());
    if (Take("hex")) return TakeTypeAndBytes();
    return Take("-") || keep(TakeString());  // A minus deletes the value.
  }

  // A backslash that escapes nothing stands for itself.
  std::optional<std::string> TakeString() {
    if (!Take("\"")) return std::nullopt;
    const std::string_view line = RestOfLine();
    std::string text;
    // Fails at a zero byte or when the line ends before the closing quote.
    for (std::size_t i = 0; i < line.size() && line[i] != '\0'; ++i) {
      if (line[i] == '"') {
        TakeFirst(i + 1);
        return text;
      }
      // A pair is taken in one step. In "C:\\Logs\\" the last backslash is thus already spent when
      // the closing quote comes up, and the text is C:\Logs\.
      if (line[i] == '\\' && i + 1 < line.size() && NeedsEscape(line[i + 1])) ++i;
      text += line[i];
    }
    return std::nullopt;
  }

  std::optional<std::int32_t> TakeDword() {
    const std::string_view digits = TakeAnyOf(kHexDigits);
    std::uint32_t bits = 0;
    // Fails without digits or beyond 32 bits, as for 100000000. Reading into an unsigned number
    // lets ffffffff through, which then becomes -1.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16).ec != std::errc()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(bits);
  }

  // As in "(7):41,00,\", where the backslash continues the list on the next line.
  bool TakeTypeAndBytes() {
    if (Take("(") && (TakeAnyOf(kHexDigits).empty() || !Take(")"))) return false;
    if (!Take(":")) return false;
    for (;;) {
      if (Take("\\")) {
        if (!TakeLineBreak()) return false;
        TakeAnyOf(kBlanks);
      }
      // The list ends at the first item without digits or without a comma after it, so an empty
      // list and a trailing comma both pass. Anything left over is for TakeLineEnd to refuse.
      if (TakeAnyOf(kHexDigits).empty() || !Take(",")) return true;
    }
  }

  std::size_t m_size;
  std::string_view m_rest;
  std::map<std::string, Key> m_keys;
  Key* m_key = nullptr;  // The one whose values are being read.
};

std::optional<RegistryFile> RegistryFile::Parse(std::string_view text) {
  RegistryFile file;
  // The default m_text stays in place, so a value added to an empty registry still comes after a
  // header.
  if (text.empty()) return file;
  auto keys = Parser(text).TakeFile();
  if (!keys) return std::nullopt;
  file.m_text = text;
  file.m_keys = std::move(*keys);
  return file;
}

// The pointer leads into m_keys and is good only as long as this object is.
const RegistryFile::Value* RegistryFile::Find(std::string_view key, std::string_view name) const {
  const auto values = m_keys.find(UpperCase(WholePath(key)));
  if (values == m_keys.end()) return nullptr;
  const auto value = values->second.find(UpperCase(name));
  return value == values->second.end() ? nullptr : &value->second;
}

template <typename T>
std::optional<T> RegistryFile::Read(std::string_view key, std::string_view name) const {
  const Value* value = Find(key, name);
  if (value == nullptr || !std::holds_alternative<T>(value->data)) return std::nullopt;
  return std::get<T>(value->data);
}

std::optional<std::int32_t> RegistryFile::Dword(std::string_view key, std::string_view name) const {
  return Read<std::int32_t>(key, name);
}

std::optional<std::string> RegistryFile::String(std::string_view key, std::string_view name) const {
  return Read<std::string>(key, name);
}

std::vector<std::string> RegistryFile::SubkeyNames(std::string_view key) const {
  // The final backslash keeps a sibling out: CLASS2 is not below CLASS.
  const std::string prefix = UpperCase(WholePath(key)) + '\\';
  std::set<std::string> names;
  for (const auto& [path, values] : m_keys) {
    if (!path.starts_with(prefix)) continue;
    const std::string below = path.substr(prefix.size());
    // A path that goes on as 0000\DEVICEDATA yields 0000, even if that key has no line of its own.
    // The set merges repeats.
    names.insert(below.substr(0, below.find('\\')));
  }
  return {names.begin(), names.end()};
}

std::string RegistryFile::TextWithDword(std::string_view key, std::string_view name,
                                        std::int32_t value) const {
  std::string text = m_text;
  if (const Value* old = Find(key, name)) {
    // Replaces the old data whatever its type, and leaves a comment on the same line alone.
    return text.replace(old->begin, old->end - old->begin, SpellDword(value));
  }
  // A single CRLF anywhere decides for CRLF in the added lines.
  const std::string lineBreak = text.find("\r\n") == std::string::npos ? "\n" : "\r\n";
  if (!text.ends_with('\n')) text += lineBreak;
  // The header is added even if the key already has one, since the parser merges the two.
  text += lineBreak + '[' + WholePath(key) + ']' + lineBreak;
  return text + SpellString(name) + '=' + SpellDword(value) + lineBreak;
}

}  // namespace vesparol::platform
