// The process-wide table through which settings reach the library and page facts leave it. What
// the slots mean is told in vesparol/parameters.h.

#pragma once

#include <cstdint>
#include <string>

#include "vesparol/parameters.h"

namespace vesparol {

// Ids outside the table read 0 and are ignored on write.
class ParameterStore {
 public:
  ParameterStore() = delete;

  // The low half of the slot.
  static std::int32_t Get(std::int32_t id) noexcept;
  static std::int64_t Get64(std::int32_t id) noexcept;
  static bool IsSet(std::int32_t id) noexcept { return Get(id) != 0; }

  static void Set(std::int32_t id, std::int32_t value) noexcept { Set64(id, value); }
  static void Set64(std::int32_t id, std::int64_t value) noexcept;

  // The address in a slot, which may be null.
  template <typename T>
  static const T* GetAddress(param::Id id) noexcept {
    return reinterpret_cast<const T*>(static_cast<std::intptr_t>(Get64(id)));
  }
  static void SetAddress(param::Id id, const void* address) noexcept;

  // Empties the slot if it holds `address`. Owners call this as they die, and so leave alone what
  // another object has published since.
  static void WithdrawAddress(param::Id id, const void* address) noexcept;

  // A copy of the model or selector text, cut to 127 characters. Null is the empty text.
  static std::string GetText(param::Id id);

  // Back to the zeros that the process starts with.
  static void Clear() noexcept;
};

// param::debugMode asks for the debug file names and the extra dumps.
bool IsDebugMode() noexcept;

}  // namespace vesparol
