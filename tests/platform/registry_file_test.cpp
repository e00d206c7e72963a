/*
 * Parses small registry exports written as literals and checks lookups by key and value name, the
 * list of subkeys, the rejection of malformed lines and the text that TextWithDword gives back.
 * Parsed serves the texts that must parse; malformed ones go to RegistryFile::Parse directly, so
 * that its empty result can be tested. None of it is compiled where _WIN32 is defined.
 */
#ifndef _WIN32

#include "platform/registry_file.h"

#include <gmock/gmock.h>

namespace vesparol::platform {
namespace {

using testing::ElementsAre;

RegistryFile Parsed(std::string_view text) { return RegistryFile::Parse(text).value(); }

TEST(RegistryFile, ReadsNumbersAndTextsWithoutRegardToCase) {
  const RegistryFile file = Parsed(R"(REGEDIT4
; A comment.
[HKEY_LOCAL_MACHINE\Software\Lab\]
"Count"=dword:0000002A ; Another.
  "All" = DWORD:ffffffff
"Say \"x\""="C:\\Logs\temp; \"y\"\\"
@="default"
[HKEY_CURRENT_USER\Software\Lab]
"Mine"=dword:1)");

  EXPECT_EQ(file.Dword(R"(SOFTWARE\lab)", "cOUNT"), 42);
  // ffffffff is expected back as -1, the signed view of the same 32 bits. The key matches with or
  // without a trailing backslash, in the file and in the query.
  EXPECT_EQ(file.Dword(R"(Software\Lab\)", "All"), -1);
  EXPECT_EQ(file.String(R"(Software\Lab)", R"(Say "x")"), R"(C:\Logs\temp; "y"\)");
  EXPECT_EQ(file.String(R"(Software\Lab)", ""), "default");
  // "Mine" stands under the same path but in HKEY_CURRENT_USER, and the lookup sees only
  // HKEY_LOCAL_MACHINE.
  EXPECT_EQ(file.Dword(R"(Software\Lab)", "Mine"), std::nullopt);
  EXPECT_EQ(file.Dword("Software", "Count"), std::nullopt);
}

TEST(RegistryFile, TheLastMentionOfAValueCounts) {
  const RegistryFile file = Parsed(R"(REGEDIT4
[HKEY_LOCAL_MACHINE\K]
"changed"=dword:1
"deleted"=dword:1
"kept"=dword:1
[hkey_local_machine\k]
"CHANGED"=dword:2
"deleted"=-
)");

  EXPECT_EQ(file.Dword("K", "changed"), 2);
  EXPECT_EQ(file.Dword("K", "deleted"), std::nullopt);
  // A key's second section adds to the first instead of replacing it, so a value it doesn't
  // mention survives.
  EXPECT_EQ(file.Dword("K", "kept"), 1);
}

TEST(RegistryFile, ListsDirectSubkeysInOrder) {
  const RegistryFile file = Parsed(R"(REGEDIT4
[HKEY_LOCAL_MACHINE\K\b\Deep]
[HKEY_LOCAL_MACHINE\K\B]
[HKEY_LOCAL_MACHINE\K\a\Deep]
[HKEY_LOCAL_MACHINE\Kin\c]
)");

  // The names come back in upper case and sorted, with b and B as one. A is listed though only its
  // child has a section; Kin merely begins like K.
  EXPECT_THAT(file.SubkeyNames("K"), ElementsAre("A", "B"));
}

TEST(RegistryFile, OneMalformedLineBreaksTheFile) {
  EXPECT_FALSE(RegistryFile::Parse("[HKEY_LOCAL_MACHINE\\K]\n"));
  EXPECT_FALSE(RegistryFile::Parse("REGEDIT4\n\"keyless\"=dword:1\n"));
  // Each bad line follows a valid header and key, so it alone can make the parse fail.
  for (const char* line : {"[Unclosed", "word", R"("a")", R"("a"=)", R"("a"=1)", R"("a"="open\")",
                           R"("a"="b" c)", R"("a"=dword:)", R"("a"=dword:12x)",
                           R"("a"=dword:100000000)", R"("a"=hex(:00)", R"("a"=hex:00,\)"}) {
    EXPECT_FALSE(RegistryFile::Parse(std::string("REGEDIT4\n[K]\n") + line)) << line;
  }
}

TEST(RegistryFile, ChangingAValueKeepsEveryOtherByte) {
  const std::string before =
      "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"list\"=hex(7):41,00,\\\r\n  00\r\n\"n\"=";
  const std::string after = " ; Scans so far.\r\n\"s\"=\"t\"\r\n";

  for (const char* old : {"dword:7", "\"text\"", "hex:01,\\\r\n  02"}) {
    // 26 is 1a, padded to eight digits. The name keeps the file's own spelling although the query
    // differs in case, and an old value continued on a second line is replaced whole.
    EXPECT_EQ(Parsed(before + old + after).TextWithDword("k\\", "N", 26),
              before + "dword:0000001a" + after);
  }
}

TEST(RegistryFile, ANewValueIsAppendedWithTheFilesOwnLineEnds) {
  EXPECT_EQ(Parsed("").TextWithDword("K\\", "a\"b", -2),
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n\"a\\\"b\"=dword:fffffffe\n");
  // The last line has no line end, so it gets one first, in the file's own \r\n.
  EXPECT_EQ(Parsed("REGEDIT4\r\n; Unfinished").TextWithDword("K", "n", 1),
            "REGEDIT4\r\n; Unfinished\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"n\"=dword:00000001\r\n");
}

}  // namespace
}  // namespace vesparol::platform

#endif
