/*
 * Writes the main log, the configuration dump and the side logs as files in one folder. Each
 * main-log line ends in LogWrite, which tests the switch, builds the stamp, asks DiagnosticPath
 * for the path and hands the pieces to WriteToFile. The printf variants first format into a fixed
 * buffer, then pass the result on as plain text. The main log's name is process-wide, so
 * SetLogFileName must come before the lines and the deletion it is meant for.
 */
#include "services/log.h"

#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <new>

#include "platform/platform.h"
#include "services/log_switches.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

constexpr std::size_t kMaxFormattedLength = 511;

// A plain array, so that a host may still log while the process runs its destructors. A name that
// has to be cut is still longer than any path, and so never opens some other file.
constinit std::array<char, platform::kMaxPathLength + 2> g_logFileName{"_AnalysisLog.txt"};

enum class LineStyle { kTimeStamped, kRaw };

bool IsLogEnabled() { return ParameterStore::IsSet(param::logEnabled); }

// Diagnosis must not change the answer: when memory runs out, only the diagnosis is lost.
template <typename Action>
void SkipIfOutOfMemory(Action action) noexcept {
  // Only std::bad_alloc is swallowed. Any other exception from an action would meet the noexcept
  // and end the process.
  try {
    action();
  } catch (const std::bad_alloc&) {
  }
}

class FormattedText {
 public:
  FormattedText(const char* format, std::va_list arguments) {
    // The buffer starts uninitialised, so a failed conversion must leave an empty text. Excess
    // length is no failure: vsnprintf cuts the text and still terminates it.
    if (std::vsnprintf(m_text.data(), m_text.size(), format, arguments) < 0) m_text[0] = '\0';
  }

  std::string_view View() const { return m_text.data(); }

 private:
  std::array<char, kMaxFormattedLength + 1> m_text;
};

void WriteToFile(const std::string& path, const char* mode,
                 std::initializer_list<std::string_view> texts) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) return;
  for (const std::string_view text : texts) {
    // An empty view may hold a null pointer, which fwrite should not be given.
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
  }
  std::fclose(file);
}

void LogWrite(LineStyle style, std::string_view text) noexcept {
  if (!IsLogEnabled()) return;
  SkipIfOutOfMemory([&] {
    const std::string prefix =
        style == LineStyle::kRaw ? "" : FormatTimeStamp(platform::LocalTime()) + "   ";
    if (const auto path = DiagnosticPath(g_logFileName.data())) {
      WriteToFile(*path, "a", {prefix, text, "\n"});
    }
  });
}

}  // namespace

void SetLogFileName(std::string_view fileName) noexcept {
  const std::size_t length = fileName.copy(g_logFileName.data(), g_logFileName.size() - 1);
  g_logFileName[length] = '\0';
}

void LogDelete() noexcept {
  if (!IsLogEnabled()) return;
  SkipIfOutOfMemory([] {
    if (const auto path = DiagnosticPath(g_logFileName.data())) std::remove(path->c_str());
  });
}

void LogLine(std::string_view text) noexcept { LogWrite(LineStyle::kTimeStamped, text); }

void LogLineRaw(std::string_view text) noexcept { LogWrite(LineStyle::kRaw, text); }

void LogPrintf(const char* format, ...) noexcept {
  if (!IsLogEnabled()) return;
  std::va_list arguments;
  va_start(arguments, format);
  // The temporary lives until LogLine returns, so the view into its buffer stays valid.
  LogLine(FormattedText(format, arguments).View());
  va_end(arguments);
}

void LogPrintfRaw(const char* format, ...) noexcept {
  if (!IsLogEnabled()) return;
  std::va_list arguments;
  va_start(arguments, format);
  LogLineRaw(FormattedText(format, arguments).View());
  va_end(arguments);
}

void LogValue(const char* label, std::int32_t value) noexcept {
  LogPrintf("%s    %d", label, value);
}

std::string FormatTimeStamp(const std::tm& time) {
  static constexpr std::array kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  constexpr int kFirstYear = 1900;
  constexpr std::size_t kStampCapacity = 80;  // Far more than the longest stamp.
  std::array<char, kStampCapacity> stamp{};
  // With tm_mon 0, tm_mday 5, tm_year 126 and the time 9:05:07 this gives "Jan 5,2026 9:05:07".
  // tm_mon indexes the table directly and must lie in 0 to 11.
  std::snprintf(stamp.data(), stamp.size(), "%s %d,%d %d:%02d:%02d", kMonths[time.tm_mon],
                time.tm_mday, kFirstYear + time.tm_year, time.tm_hour, time.tm_min, time.tm_sec);
  return stamp.data();
}

void DumpConfigBlock() noexcept {
  const char* block = ParameterStore::GetAddress<char>(param::configBlock);
  if (!IsLogEnabled() || block == nullptr) return;
  SkipIfOutOfMemory([block] {
    // Binary, because the block brings its own line ends.
    if (const auto path = DiagnosticPath(IsDebugMode() ? "_PeltoTCF.tcf" : "_AnalysisTCF.tcf")) {
      // Removing first and then appending leaves only the latest block in the file. The block is
      // taken as text up to its first zero byte.
      std::remove(path->c_str());
      WriteToFile(*path, "ab", {block});
    }
  });
}

// Both switches are read once, here, so a change in the registry reaches only objects built later.
SideLog::SideLog(const char* switchName, const char* fileName) {
  if (ReadLogSwitch("DebugLog") == 0 || ReadLogSwitch(switchName) == 0) return;
  SkipIfOutOfMemory([&] { m_path = DiagnosticPath(fileName).value_or(""); });
}

// No memory guard is needed, since the path is ready and the pieces are only views.
void SideLog::WriteLine(std::string_view text) const noexcept {
  if (!m_path.empty()) WriteToFile(m_path, "a", {text, "\n"});
}

void SideLog::Printf(const char* format, ...) const noexcept {
  if (m_path.empty()) return;
  std::va_list arguments;
  va_start(arguments, format);
  WriteLine(FormattedText(format, arguments).View());
  va_end(arguments);
}

void SideLog::Remove() const noexcept {
  if (!m_path.empty()) std::remove(m_path.c_str());
}

}  // namespace vesparol
