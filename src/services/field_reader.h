// Reads the fields of a line of text as scanf's "%s", "%d" and "%f" do, but whatever the host's
// locale. A number takes as many characters as make sense and leaves the rest to the next field, so
// "1.5" read as an integer is 1, with ".5" to come. Numbers are decimal; one that is not finite or
// does not fit its type does not parse.

#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace vesparol {

class FieldReader {
 public:
  // The text must outlive the reader and the words it returns.
  explicit FieldReader(std::string_view text) : m_rest(text) {}

  // The next run of characters without white space; empty when none is left.
  std::string_view ReadWord() {
    SkipWhiteSpace();
    const std::string_view word = m_rest.substr(0, m_rest.find_first_of(kWhiteSpace));
    m_rest.remove_prefix(word.size());
    return word;
  }

  // Fills integers and floats in order. The first that does not parse ends the reading for good: it
  // and all later fields keep the values they had.
  template <typename... Numbers>
  void Read(Numbers&... fields) {
    (ReadNumber(fields), ...);
  }

 private:
  static constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

  template <typename Number>
  void ReadNumber(Number& field) {
    SkipWhiteSpace();
    // from_chars knows only the minus sign.
    if (m_rest.starts_with('+') && !m_rest.starts_with("+-")) m_rest.remove_prefix(1);

    Number value{};
    const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
      m_rest.remove_prefix(m_rest.size());
      return;
    }
    field = value;
    m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
  }

  void SkipWhiteSpace() {
    m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kWhiteSpace), m_rest.size()));
  }

  std::string_view m_rest;
};

}  // namespace vesparol
