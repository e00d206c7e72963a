// The registry key that switches all diagnosis, and the folder that its files go to. Switches are
// read afresh at every use; without the key, all are off.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesparol {

// 0 when the value is missing or unreadable.
std::int32_t ReadLogSwitch(const char* name) noexcept;
// The same for a switch that chooses between two analyses, which must not fall to 0 for want of
// memory: std::bad_alloc passes to the caller.
std::int32_t ReadChoiceSwitch(const char* name);
void WriteLogSwitch(const char* name, std::int32_t value) noexcept;

// Empty when the value is missing or unreadable.
std::string ReadLogString(const char* name);

// The switch "DetailedLogEnabled".
bool IsDetailedLogEnabled() noexcept;

// Where the diagnostic file `fileName` goes; nothing when the path would be too long.
std::optional<std::string> DiagnosticPath(std::string_view fileName);

}  // namespace vesparol
