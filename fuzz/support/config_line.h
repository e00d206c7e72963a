// A line of the configuration text whose values are read from the fuzzer's input.
//
// Every value is read in a call of its own: the order in which a compiler evaluates the operands
// of a `+` or the arguments of a call is its own, and an input must give the same text to every
// build.

#pragma once

#include <string>
#include <utility>

#include "support/fuzz_input.h"

namespace vesparol::fuzz {

class ConfigLine {
 public:
  ConfigLine(FuzzInput& input, std::string keyword) : m_input(input), m_text(std::move(keyword)) {}

  ConfigLine& Int(int low, int high) { return Word(std::to_string(m_input.Int(low, high))); }
  ConfigLine& Byte() { return Word(std::to_string(m_input.Byte())); }

  // `count` numbers in hundredths from `low` to `high`, written as decimals.
  ConfigLine& Hundredths(int low, int high, int count = 1) {
    constexpr double kHundredths = 100;
    for (int i = 0; i < count; ++i) Word(std::to_string(m_input.Int(low, high) / kHundredths));
    return *this;
  }

  ConfigLine& Word(const std::string& word) {
    m_text += " " + word;
    return *this;
  }

  std::string Text() const { return m_text + "\n"; }

 private:
  FuzzInput& m_input;
  std::string m_text;
};

}  // namespace vesparol::fuzz
