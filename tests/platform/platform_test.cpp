// What both sides of the platform layer must do alike, and then what is peculiar to each.

#include "platform/platform.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "support/sandbox.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace vesparol::platform {
namespace {

namespace fs = std::filesystem;

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// GoogleTest builds a new fixture for each test, so each starts with its own sandbox. Most tests
// store through the sandbox and read through the platform functions, or the other way round, so
// that neither side is checked only against itself.
class Platform : public testing::Test {
 protected:
  const std::string m_key = test::Sandbox::kLogKey;
  test::Sandbox m_sandbox;
};

TEST_F(Platform, ReadsAValueOnlyAsItsOwnType) {
  m_sandbox.SetDword(m_key, "number", -7);
  m_sandbox.SetString(m_key, "text", "a\\\"");  // Four bytes, like a DWORD.

  // A backslash after the key and a value name in other case must still find the value.
  EXPECT_EQ(RegReadDword(m_key + "\\", "NUMBER"), -7);
  EXPECT_EQ(RegReadString(m_key, "text"), "a\\\"");
  // The text is three characters and a terminating zero, as long as a DWORD, so only the stored
  // type can rule it out.
  EXPECT_EQ(RegReadDword(m_key, "text"), std::nullopt);
  EXPECT_EQ(RegReadString(m_key, "number"), std::nullopt);
  EXPECT_EQ(RegReadDword(m_key, "missing"), std::nullopt);
  EXPECT_EQ(RegReadString(m_key + "\\Missing", "text"), std::nullopt);
}

TEST_F(Platform, ReadsTextsOfUpTo1023Characters) {
  for (const std::size_t length : {0, 1023}) {
    m_sandbox.SetString(m_key, "text", std::string(length, 'x'));
    EXPECT_EQ(RegReadString(m_key, "text"), std::string(length, 'x'));
  }
  // One character over the limit gives no value at all, not the first 1023 characters.
  m_sandbox.SetString(m_key, "text", std::string(1024, 'x'));
  EXPECT_EQ(RegReadString(m_key, "text"), std::nullopt);
}

TEST_F(Platform, WritingKeepsOtherValuesAndCreatesTheKey) {
  m_sandbox.SetSwitch("LogNumber", 7);
  RegWriteDword(m_key + "\\", "LogNumber", 8);
  // Neither New nor Deep exists yet, so one write has to create both levels.
  RegWriteDword(m_key + "\\New\\Deep\\", "LogNumber", -1);
  m_sandbox.SetSwitch("bitmaps");

  EXPECT_EQ(m_sandbox.Switch("LogNumber"), 8);
  EXPECT_EQ(RegReadDword(m_key + "\\New\\Deep", "LogNumber"), -1);
  // The test itself never sets Pathname, so finding it intact shows that the writes left other
  // values alone.
  EXPECT_EQ(RegReadString(m_key, "Pathname"), m_sandbox.Folder());
}

TEST_F(Platform, ListsImagingDevicesInOrder) {
  EXPECT_THAT(ImagingDevices(), IsEmpty());
  // Q2 is added before Q1, so a list sorted by name would fail.
  m_sandbox.AddImagingDevice("Q2", R"(Software\Two)");
  m_sandbox.AddImagingDevice("Q1", "");

  EXPECT_THAT(ImagingDevices(),
              ElementsAre(FieldsAre("Q2", R"(Software\Two)"), FieldsAre("Q1", std::nullopt)));
}

TEST_F(Platform, FindsTheFolderOfALibraryOrElseOfTheExecutable) {
#ifdef _WIN32
  const std::string library = "kernel32.dll";
#else
  const std::string library = "libc.so.6";
#endif
  const std::string executable = fs::path(testing::internal::GetArgvs()[0]).filename().string();

  // The file name is appended directly, so the folder must end in a separator.
  EXPECT_TRUE(fs::exists(ModuleFolder(library).value() + library));
  // A module that is not loaded gives the executable's folder, not nullopt.
  EXPECT_TRUE(fs::exists(ModuleFolder("not-loaded.dll").value() + executable));
}

TEST_F(Platform, TheTempFolderExistsAndEndsInASeparator) {
  EXPECT_TRUE(fs::is_directory(TempFolder().value()));
  EXPECT_EQ(TempFolder().value().back(), kPathSeparator);
}

TEST_F(Platform, AMappedFileIsWritableOnlyOnRequest) {
  m_sandbox.WriteBytes("file", "abc");
  {
    MappedFile file(m_sandbox.Folder() + "file", MappedFile::Access::kRead);
    EXPECT_THAT(std::vector(file.Bytes().begin(), file.Bytes().end()), ElementsAre('a', 'b', 'c'));
    EXPECT_TRUE(file.WritableBytes().empty());
  }
  {
    MappedFile file(m_sandbox.Folder() + "file", MappedFile::Access::kReadWrite);
    // Stops the test here if the mapping is too short, since the next line writes to index 1.
    ASSERT_EQ(file.WritableBytes().size(), 3u);
    file.WritableBytes()[1] = 'X';
  }
  // The block above has ended, so the mapping is gone before the file is read back.
  EXPECT_EQ(m_sandbox.ReadBytes("file"), "aXc");
}

TEST_F(Platform, WhatCannotBeMappedIsEmpty) {
  m_sandbox.WriteBytes("empty", "");
  // The dot names the sandbox folder itself, which exists but is no file to map.
  for (const char* name : {"empty", "missing", "."}) {
    EXPECT_TRUE(MappedFile(m_sandbox.Folder() + name, MappedFile::Access::kRead).Bytes().empty())
        << name;
  }
}

#ifdef _WIN32

TEST_F(Platform, CopesWithValuesOfOddSizes) {
  // A failed ASSERT_EQ leaves only this lambda, not the test, and compiles here because the lambda
  // returns void.
  const auto store = [&](DWORD type, const std::string& bytes) {
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, m_key.c_str(), "odd", type, bytes.data(),
                              bytes.size() - 1),
              ERROR_SUCCESS);
  };
  // The last character is not stored; it keeps the system from seeing and adding a terminator.
  store(REG_SZ, "abc!");
  EXPECT_EQ(RegReadString(m_key, "odd"), "abc");
  store(REG_SZ, std::string(1024, 'x') + "!");
  EXPECT_EQ(RegReadString(m_key, "odd"), std::nullopt);
  // Stores two bytes under the DWORD type, too few for a number, so the right type alone is not
  // enough.
  store(REG_DWORD, "12!");
  EXPECT_EQ(RegReadDword(m_key, "odd"), std::nullopt);
}

TEST_F(Platform, OnlyALoadedModuleHasAVersion) {
  EXPECT_GE(ModuleFileVersion("kernel32").value().major, 5);
  EXPECT_FALSE(ModuleFileVersion("not-loaded"));
}

#else

// The registry is the file "registry" in the scratch folder, until the sandbox ends.
class PosixRegistry : public Platform {
 protected:
  // The base class and m_path are initialised before this body runs, so the sandbox folder is
  // already known here.
  PosixRegistry() { setenv("VESPAROL_REGISTRY", m_path.c_str(), /*replace=*/1); }

  const std::string m_path = m_sandbox.Folder() + "registry";
};

TEST_F(PosixRegistry, AMissingFileIsEmptyUntilWrittenTo) {
  EXPECT_EQ(RegReadDword("K", "n"), std::nullopt);
  // Reading alone must not create the file.
  EXPECT_THAT(m_sandbox.FileNames(), IsEmpty());

  RegWriteDword("K", "n", 3);
  EXPECT_EQ(RegReadDword("K", "n"), 3);
  EXPECT_THAT(m_sandbox.FileNames(), ElementsAre("registry"));
}

TEST_F(PosixRegistry, ABrokenFileIsEmptyAndNeverWrittenOver) {
  const std::string broken = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"n\"=dword:1\noops\n";
  m_sandbox.WriteBytes("registry", broken);

  // The value n stands above the line that breaks the file, yet it is not returned: the file
  // counts as a whole.
  EXPECT_EQ(RegReadDword("K", "n"), std::nullopt);
  RegWriteDword("K", "n", 2);
  EXPECT_EQ(m_sandbox.ReadBytes("registry"), broken);
}

TEST_F(PosixRegistry, APipeNeitherHangsNorIsReplaced) {
  // Nobody opens the other end of the pipe, so a plain blocking open would wait forever.
  ASSERT_EQ(mkfifo(m_path.c_str(), 0600), 0);

  EXPECT_EQ(RegReadDword("K", "n"), std::nullopt);
  RegWriteDword("K", "n", 2);
  EXPECT_TRUE(fs::is_fifo(m_path));
}

TEST_F(PosixRegistry, WritingSwapsInANewFileBehindTheSameLinkAndPermissions) {
  const std::string target = m_sandbox.Folder() + "target";
  m_sandbox.WriteBytes("target", "REGEDIT4\n");
  fs::permissions(target, fs::perms{0640});
  fs::create_symlink(target, m_path);
  // The hard link keeps hold of the original file. Writing in place would change what it shows,
  // while swapping in a new file leaves it at the old text.
  fs::create_hard_link(target, m_sandbox.Folder() + "old");

  RegWriteDword("K", "n", 2);

  EXPECT_EQ(RegReadDword("K", "n"), 2);
  EXPECT_EQ(m_sandbox.ReadBytes("old"), "REGEDIT4\n");
  // Renaming the new file onto m_path would replace the link, so the swap has to happen at the
  // link's target.
  EXPECT_TRUE(fs::is_symlink(m_path));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms{0640});
}

#endif

}  // namespace
}  // namespace vesparol::platform
