/*
 * Exercises the main log, the copy of the configuration block and the side logs by writing into a
 * sandbox folder and reading the files back. Whether anything is written depends on two sources:
 * values in the parameter store and switches kept by the sandbox. The store and the log's file
 * name are shared by the whole program, so the fixture resets both before and after each test and
 * then turns the main log on.
 */
#include "services/log.h"

#include <gmock/gmock.h>

#include "platform/platform.h"
#include "services/log_switches.h"
#include "services/parameter_store.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

constexpr const char* kMainLog = "_AnalysisLog.txt";

class Log : public testing::Test {
 protected:
  Log() {
    Reset();
    ParameterStore::Set(param::logEnabled, 1);
  }
  ~Log() override { Reset(); }

  static void Reset() {
    ParameterStore::Clear();
    SetLogFileName(kMainLog);
  }

  void SetFolder(const std::string& folder) {
    m_sandbox.SetString(test::Sandbox::kLogKey, "Pathname", folder);
  }

  test::Sandbox m_sandbox;
};

// Text given as a line must not be taken for a format, and neither must an argument: the "%n"
// passed for %s comes out as it is.
TEST_F(Log, WritesStampedAndRawLinesLiterally) {
  LogLine("100%s %n");
  LogLineRaw("%d");
  LogLineRaw({});
  LogPrintf("%d of %s", 3, "%n");
  LogPrintfRaw(">V  %d", 100);
  LogValue("width", -5);

  // In the few regular-expression features that GoogleTest has on every platform.
  const std::string stamp = "... ..?,2... ..?:..:..   ";
  EXPECT_THAT(m_sandbox.ReadText(kMainLog), MatchesRegex(stamp + "100%s %n\n" +  //
                                                         "%d\n" +                //
                                                         "\n" +                  //
                                                         stamp + "3 of %n\n" +   //
                                                         ">V  100\n" +           //
                                                         stamp + "width    -5\n"));
}

// The formatted line loses 89 of its 600 characters, but its newline is added after the cut. The
// plain line comes through whole.
TEST_F(Log, OnlyFormattedLinesAreCut) {
  const std::string text(600, 'x');
  LogPrintfRaw("%s", text.c_str());
  LogLineRaw(text);

  EXPECT_EQ(m_sandbox.ReadText(kMainLog), std::string(511, 'x') + "\n" + text + "\n");
}

TEST_F(Log, TimeStampsPadOnlyMinutesAndSeconds) {
  std::tm time{};
  // Years count from 1900, so 126 is 2026; the month stays at 0, which is January.
  time.tm_year = 126;
  time.tm_mday = 5;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  EXPECT_EQ(FormatTimeStamp(time), "Jan 5,2026 9:05:07");
}

TEST_F(Log, TouchesNoFileWhenOff) {
  m_sandbox.WriteBytes(kMainLog, "old");
  ParameterStore::Set(param::logEnabled, 0);
  // Gives DumpConfigBlock something to copy, so that the missing file is due to the log being off.
  ParameterStore::SetAddress(param::configBlock, "TovaskConfig");

  LogLine("a");
  LogPrintfRaw("%d", 1);
  DumpConfigBlock();
  LogDelete();

  EXPECT_THAT(m_sandbox.FileNames(), ElementsAre(kMainLog));
  EXPECT_EQ(m_sandbox.ReadBytes(kMainLog), "old");
}

TEST_F(Log, WritesAndDeletesUnderTheCurrentName) {
  LogLine("a");
  SetLogFileName("_Short.txt");
  LogLine("b");
  EXPECT_THAT(m_sandbox.FileNames(), ElementsAre(kMainLog, "_Short.txt"));

  // Deletes the file of the current name and leaves the one written before the name changed.
  LogDelete();
  EXPECT_THAT(m_sandbox.FileNames(), ElementsAre(kMainLog));
}

TEST_F(Log, SkipsAFileThatCannotBeOpened) {
  SetLogFileName(std::string(1000, 'n'));
  LogLine("name too long");
  SetLogFileName("missing/log.txt");
  LogLine("no such folder");

  EXPECT_THAT(m_sandbox.FileNames(), IsEmpty());
}

// Folder and name are joined with no separator in between, so the folder must bring its own. The
// longest path allowed has 259 characters: 257 + 2 passes, 257 + 3 gives no path.
TEST_F(Log, PathsAreThePathnameOrTheTempFolderPlusTheName) {
  SetFolder("unfinished");
  EXPECT_EQ(DiagnosticPath("_a"), "unfinished_a");

  SetFolder(std::string(257, 'x'));
  EXPECT_EQ(DiagnosticPath("_a"), std::string(257, 'x') + "_a");
  EXPECT_EQ(DiagnosticPath("_ab"), std::nullopt);

  SetFolder("");
  EXPECT_EQ(DiagnosticPath("_a"), platform::TempFolder().value() + "_a");
}

TEST_F(Log, SwitchesAreReadAfreshAndWrittenBack) {
  EXPECT_FALSE(IsDetailedLogEnabled());
  // Any test for exactly 1 would fail here: 2 counts as on as well. The earlier reading of off
  // must not have been remembered.
  m_sandbox.SetSwitch("DetailedLogEnabled", 2);
  EXPECT_TRUE(IsDetailedLogEnabled());

  WriteLogSwitch("LogNumber", 8);
  EXPECT_EQ(m_sandbox.Switch("LogNumber"), 8);
}

TEST_F(Log, TheConfigCopyIsTheLatestBlockByteForByte) {
  DumpConfigBlock();
  EXPECT_THAT(m_sandbox.FileNames(), IsEmpty());

  // The second block is shorter, so leftovers of the first would show if the file were not
  // emptied. Its percent sign and carriage return must survive unchanged.
  for (const char* block : {"an earlier and longer block", "100%s\r\n>LC 3\n"}) {
    ParameterStore::SetAddress(param::configBlock, block);
    DumpConfigBlock();
  }
  EXPECT_EQ(m_sandbox.ReadBytes("_AnalysisTCF.tcf"), "100%s\r\n>LC 3\n");

  // At this level the block is written to a second file too.
  ParameterStore::Set(param::debugMode, 2);
  DumpConfigBlock();
  EXPECT_THAT(m_sandbox.FileNames(), ElementsAre("_AnalysisTCF.tcf", "_PeltoTCF.tcf"));
}

TEST_F(Log, ASideLogNeedsBothItsSwitchesButNotTheMainLog) {
  ParameterStore::Set(param::logEnabled, 0);
  for (const int master : {0, 1}) {
    for (const int own : {0, 1}) {
      m_sandbox.SetSwitch("DebugLog", master);
      m_sandbox.SetSwitch("SnapLog", own);
      // Put back in each round, since the round with both switches on replaces it. In the other
      // three, Remove and both writes must leave it alone.
      m_sandbox.WriteBytes("_LogSnap.txt", "old");

      const SideLog log("SnapLog", "_LogSnap.txt");
      log.Remove();
      log.WriteLine("%s");
      log.Printf(">R %d", 75);

      EXPECT_EQ(m_sandbox.ReadText("_LogSnap.txt"), master && own ? "%s\n>R 75\n" : "old");
    }
  }
}

}  // namespace
}  // namespace vesparol
