/*
 * Keeps every parameter as a 64-bit slot in one process-wide array, where a number and an address
 * look alike. Except for Clear, all access passes through Get64 and Set64, which check the id.
 */
#include "services/parameter_store.h"

#include <array>
#include <cstddef>

namespace vesparol {
namespace {

constexpr std::int32_t kSlotCount = 100;
constexpr std::size_t kMaxTextLength = 127;
constexpr std::int32_t kDebugModeOn = 2;

constinit std::array<std::int64_t, kSlotCount> g_slots{};

bool IsInTable(std::int32_t id) { return id >= 0 && id < kSlotCount; }

}  // namespace

// A number set as 32 bits comes back unchanged, sign included. Of a wider value only the low half
// is seen: 4294967301 reads as 5.
std::int32_t ParameterStore::Get(std::int32_t id) noexcept {
  return static_cast<std::int32_t>(Get64(id));
}

std::int64_t ParameterStore::Get64(std::int32_t id) noexcept {
  return IsInTable(id) ? g_slots[id] : 0;
}

void ParameterStore::Set64(std::int32_t id, std::int64_t value) noexcept {
  if (IsInTable(id)) g_slots[id] = value;
}

void ParameterStore::SetAddress(param::Id id, const void* address) noexcept {
  Set64(id, reinterpret_cast<std::intptr_t>(address));
}

void ParameterStore::WithdrawAddress(param::Id id, const void* address) noexcept {
  if (GetAddress<void>(id) == address) Set64(id, 0);
}

std::string ParameterStore::GetText(param::Id id) {
  const char* text = GetAddress<char>(id);
  if (text == nullptr) return {};
  // Reading stops at the limit, so a longer text is never scanned to its end.
  std::size_t length = 0;
  while (length < kMaxTextLength && text[length] != '\0') ++length;
  return {text, length};
}

void ParameterStore::Clear() noexcept { g_slots.fill(0); }

bool IsDebugMode() noexcept { return ParameterStore::Get(param::debugMode) == kDebugModeOn; }

}  // namespace vesparol
