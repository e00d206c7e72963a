// The main log and the side logs. A file is opened and closed for every line, so that the log
// survives a crash of the host. Logging never fails: a line that cannot be written is skipped.

#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#if defined(__MINGW32__)
#define VESPAROL_PRINTF(format_at) [[gnu::format(gnu_printf, format_at, (format_at) + 1)]]
#else
#define VESPAROL_PRINTF(format_at) [[gnu::format(printf, format_at, (format_at) + 1)]]
#endif

namespace vesparol {

// ---- The main log, written while param::logEnabled is set. Raw lines have no time stamp.

void SetLogFileName(std::string_view fileName) noexcept;
void LogDelete() noexcept;

// The text is written as it is, never read as a format.
void LogLine(std::string_view text) noexcept;
void LogLineRaw(std::string_view text) noexcept;

// Cut to 511 characters.
VESPAROL_PRINTF(1) void LogPrintf(const char* format, ...) noexcept;
VESPAROL_PRINTF(1) void LogPrintfRaw(const char* format, ...) noexcept;

void LogValue(const char* label, std::int32_t value) noexcept;

// As in "Jan 5,2026 9:05:07", whatever the host's locale.
std::string FormatTimeStamp(const std::tm& time);

// Keeps a copy of the host's configuration block beside the main log.
void DumpConfigBlock() noexcept;

// ---- The log of one topic, written when both "DebugLog" and its own switch are set.

class SideLog {
 public:
  SideLog(const char* switchName, const char* fileName);

  void WriteLine(std::string_view text) const noexcept;
  VESPAROL_PRINTF(2) void Printf(const char* format, ...) const noexcept;

  // Deletes the file.
  void Remove() const noexcept;

 private:
  std::string m_path;  // Empty when the log is off.
};

}  // namespace vesparol
