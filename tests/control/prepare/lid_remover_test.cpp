/*
 * Runs ShouldRemoveLid and RemoveLid on small images and checks the pixels, the lid colour
 * parameter and the log. The first number of the ">LR" line picks the algorithm: 0 tones the image
 * and paints what matches the lid file, 1 subtracts the lid file and stretches the result, and the
 * other numbers tried only tone. Scan sets the state up through ParameterStore and the
 * configuration; it clears the store first, so parameters such as the feeder flag have to be set
 * after it.
 */
#include "control/prepare/lid_remover.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/tovask_config.h"
#include "support/lid_files.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

using test::DriverFile;
using test::LidBitmap;
using testing::HasSubstr;

constexpr const char* kModel = "Remover";
constexpr const char* kLidFile = "lidRemover75.bmp";
constexpr int kLidColour = 243;

RgbImage With(RgbImage image, PixelRect rect, std::uint8_t gray) {
  FillRect24(image, rect, gray);
  return image;
}

RgbImage WithoutLid(RgbImage image) {
  EXPECT_TRUE(ShouldRemoveLid());
  EXPECT_TRUE(RemoveLid(image));
  return image;
}

class LidRemoverTest : public testing::Test {
 protected:
  LidRemoverTest() { Scan(kModel, "0"); }
  ~LidRemoverTest() override { ParameterStore::Clear(); }

  // `lidSettings` is the rest of the ">LR" line.
  void Scan(const char* model, const std::string& lidSettings) {
    ParameterStore::Clear();
    const std::string block = "TovaskConfig\n>Model\n>LR " + lidSettings;
    ParameterStore::SetAddress(param::configBlock, block.c_str());
    m_config.Load();
    // The block is a local string that ends with this function, so its address is withdrawn once
    // the configuration is loaded.
    ParameterStore::SetAddress(param::configBlock, nullptr);
    ParameterStore::SetAddress(param::modelString, model);
    ParameterStore::Set(param::analysisResolution, 75);
    ParameterStore::Set(param::scannerLidColor, kLidColour);
    ParameterStore::Set(param::logEnabled, 1);
  }

  std::string Log() const { return m_sandbox.ReadText("_AnalysisLog.txt"); }

  test::Sandbox m_sandbox;
  TovaskConfig m_config;
};

// Linear 150 is toned 200, and linear 60 is toned 132.
TEST_F(LidRemoverTest, LegacyTonesTheImageAndPaintsWhatLooksLikeTheLid) {
  const DriverFile file(kLidFile, LidBitmap(RgbImage(41, 30, 200)));
  const PixelRect print = {5, 5, 25, 20};

  // The file covers 41 x 30 pixels. Within them the toned 200 equals the lid and becomes 243,
  // while the print's 132 is too far from it; outside them the image is only toned.
  const RgbImage covered = With(RgbImage(50, 40, 200), {0, 0, 41, 30}, kLidColour);
  EXPECT_EQ(WithoutLid(With(RgbImage(50, 40, 150), print, 60)), With(covered, print, 132));
  EXPECT_EQ(WithoutLid(RgbImage(3, 2, 150)), RgbImage(3, 2, kLidColour));
  EXPECT_THAT(Log(), testing::AllOf(HasSubstr("Model string: Remover\n"),
                                    HasSubstr("Do lid removal\n"), HasSubstr("Using Legacy")));
}

TEST_F(LidRemoverTest, LegacyIsMoreTolerantInALongFeederWindow) {
  // The image is toned to 200. A file of 428 rows allows a difference of 33, one of 427 rows only
  // 28, and hostFlag70 brings the longer one back to 28.
  const struct {
    int hostFlag70;
    int rows;  // 5.7 inches are 427.5 rows.
    int lidLevel;
    bool isPainted;
  } cases[] = {{0, 428, 233, true},
               {0, 428, 234, false},
               {0, 427, 228, true},
               {0, 427, 229, false},
               {1, 428, 229, false}};
  for (const auto& scan : cases) {
    const std::string bitmap = LidBitmap(RgbImage(1, scan.rows, scan.lidLevel));
    // Both names get the same bitmap, so the outcome does not depend on which of the two is
    // opened.
    const DriverFile window("lid75wnd.qmd", bitmap);
    const DriverFile lid(kLidFile, bitmap);
    ParameterStore::Set(param::ADFScan, 1);
    ParameterStore::Set(param::hostFlag70, scan.hostFlag70);
    EXPECT_EQ(WithoutLid(RgbImage(1, 500, 150)).At(0, 0)[0], scan.isPainted ? kLidColour : 200)
        << scan.rows << ", " << scan.lidLevel;
  }
}

TEST_F(LidRemoverTest, SubtractiveKeepsWhatIsDarkerThanTheLidChannelByChannel) {
  test::RegisterModelFolder(m_sandbox, kModel);
  m_sandbox.WriteBytes(kLidFile, LidBitmap(RgbImage(1, 2, {110, 120, 130, 90, 100, 255})));
  Scan(kModel, "1 P 255 230");

  // A covered channel becomes 255 less the amount by which the lid exceeds the image: 110 over 100
  // gives 245. Where the lid is equal or darker, as with 100 or 90, the result is 255. The second
  // column and the third row lie outside the 1 x 2 file and keep their 100.
  EXPECT_EQ(WithoutLid(RgbImage(2, 3, 100)), RgbImage(2, 3,
                                                      {245, 235, 225, 100, 100, 100,  //
                                                       255, 255, 100, 100, 100, 100,  //
                                                       100, 100, 100, 100, 100, 100}));
  EXPECT_EQ(ParameterStore::Get(param::scannerLidColor), 230);
}

TEST_F(LidRemoverTest, SubtractiveStretchesByHowMuchIsOffWhite) {
  test::RegisterModelFolder(m_sandbox, kModel);
  m_sandbox.WriteBytes(kLidFile, LidBitmap(RgbImage(10, 10, 255)));
  // Three tenths of what the lid covers are off-white.
  const RgbImage bed = With(With(RgbImage(20, 10, 200), {0, 0, 10, 7}, 255), {0, 0, 1, 1}, 41);
  // After P come a level and a lid colour, then a limit in percent with a second level and colour
  // for when more than that is off-white. A white lid leaves 41 as it is, so only the stretch
  // shows: with a limit of 30, level 85 gives 41 * 255 / 85 = 123, while a limit of 29 is exceeded
  // and level 51 gives 205. Where the colour that applies is left out it becomes 240, and a
  // negative level does not stretch.
  const struct {
    const char* settings;
    int darkPixel;
    int lidColour;
  } cases[] = {{"1 P 85 1 30 51 2", 123, 1},
               {"1 P 85 1 29 51 2", 205, 2},
               {"1 P 85 1 29", 43, 240},
               {"1 P 200", 52, 240},
               {"1", 43, 240},
               {"1 P -5 7", 41, 7}};
  for (const auto& [settings, darkPixel, lidColour] : cases) {
    Scan(kModel, settings);
    const RgbImage result = WithoutLid(bed);
    EXPECT_EQ(result.At(0, 0)[0], darkPixel) << settings;
    EXPECT_EQ(result.At(10, 0)[0], 200) << settings;
    EXPECT_EQ(ParameterStore::Get(param::scannerLidColor), lidColour) << settings;
  }
  EXPECT_THAT(Log(), HasSubstr(" Level 30 51 2\n"));
}

TEST_F(LidRemoverTest, OnlySubtractiveAsksTheDeviceKeyAndItFallsBackOnTheDriversFolder) {
  const std::string bitmap = LidBitmap(RgbImage(4, 4, 150));
  Scan(kModel, "1");
  {
    const DriverFile file(kLidFile, bitmap);
    EXPECT_EQ(WithoutLid(RgbImage(4, 4, 150)), RgbImage(4, 4, 255));
  }
  test::RegisterModelFolder(m_sandbox, kModel);
  m_sandbox.WriteBytes(kLidFile, bitmap);
  EXPECT_TRUE(ShouldRemoveLid());
  // The driver file went with its scope above. The copy in the model folder serves algorithm 1 but
  // not algorithm 0.
  Scan(kModel, "0");
  EXPECT_FALSE(ShouldRemoveLid());
}

TEST_F(LidRemoverTest, AnyOtherAlgorithmOnlyTonesAndNeedsNoFile) {
  for (const char* algorithm : {"2", "3", "-1"}) {
    Scan(nullptr, algorithm);
    EXPECT_EQ(ConfiguredLidAlgorithm(), LidAlgorithm::kBrightnessBoost);
    EXPECT_EQ(WithoutLid(RgbImage(4, 4, 150)), RgbImage(4, 4, 200));
    // This turns the removal off even for an algorithm that needs no file; the next Scan clears it
    // again.
    ParameterStore::Set(param::scannerUseKVA, 1);
    EXPECT_FALSE(ShouldRemoveLid());
  }
}

TEST_F(LidRemoverTest, AMissingShortOrForeignFileChangesNothing) {
  const std::string whole = LidBitmap(RgbImage(5, 4, 200));
  const auto patched = [&](std::size_t offset, const std::string& bytes) {
    return std::string(whole).replace(offset, bytes.size(), bytes);
  };
  // The 5 x 4 bitmap has 54 bytes of headers and 4 rows of 15 bytes padded to 16, so 53 bytes cut
  // the headers short and pixels starting at 55 would run one byte past the end. The width
  // 0x55555556 times 3 is 0x100000002, which 32 bits cut to 2 and padding makes 4, so such a row
  // would seem to fit.
  const std::vector<std::string> files = {
      "",
      whole.substr(0, 53),
      whole.substr(0, whole.size() - 1),
      patched(0, "PK"),
      patched(10, "\x37"),                              // The pixels start a byte later.
      patched(10, "\xFF\xFF\xFF\xFF"),                  // ... or nowhere.
      patched(18, std::string(1, '\0')),                // No width.
      patched(18, "\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F"),  // The largest size.
      patched(18, "\x56\x55\x55\x55"),                  // Rows of 4 bytes, in 32-bit arithmetic.
      patched(22, "\xFC\xFF\xFF\xFF"),                  // A negative height.
      patched(28, "\x08"),                              // Bits a pixel.
      patched(30, "\x01"),                              // Compressed.
  };
  const auto isLeftAlone = [] {
    RgbImage image(5, 4, 150);
    return !RemoveLid(image) && image == RgbImage(5, 4, 150) &&
           ParameterStore::Get(param::scannerLidColor) == kLidColour;
  };

  test::RegisterModelFolder(m_sandbox, kModel);
  for (const char* algorithm : {"0", "1"}) {
    Scan(kModel, algorithm);
    EXPECT_FALSE(ShouldRemoveLid());
    EXPECT_TRUE(isLeftAlone());
    for (const std::string& bytes : files) {
      const DriverFile file(kLidFile, bytes);
      // Algorithm 1 looks in the model folder before the driver's, so the damaged file goes there
      // too. Algorithm 0 has its turn first, and the folder is still empty when the check above
      // expects no removal.
      if (*algorithm == '1') m_sandbox.WriteBytes(kLidFile, bytes);
      EXPECT_TRUE(isLeftAlone()) << algorithm << ", file " << &bytes - files.data();
    }
  }
}

TEST_F(LidRemoverTest, ChoosesTheFileByModelResolutionAndFeeder) {
  const std::vector<std::string> names = {
      "",           "lid75.qma", "lid100.qma", "lid75.qmb",    "lid100.qmb",    "lid75.qmc",
      "lid100.qmc", "lid75.qmd", "lid100.qmd", "lid75wnd.qmd", "lid100wnd.qmd", kLidFile};
  // Subtracted from black, each file tells its place in the list.
  for (int i = 1; i < std::ssize(names); ++i) {
    // Black under a lid of 255 - i comes out as 255 - (255 - i) = i. The pixel stays 0, the place
    // of the empty name, when no file is used.
    m_sandbox.WriteBytes(names[i], LidBitmap(RgbImage(1, 1, 255 - i)));
  }
  for (const char* model : {"Q227", "Q336", "Q445", "Q554", "Q663", kModel}) {
    test::RegisterModelFolder(m_sandbox, model);
  }
  // 72 and 75 dpi take the 75 file, while 74 and 50 take the 100 one for Q445 and Q227. Q554 and
  // the feeder get no file at 50. With the feeder on, the window file replaces the model's own.
  const struct {
    const char* model;
    int dpi;
    int feeder;
    const char* file;
  } cases[] = {{"Q227", 72, 0, "lid75.qma"},
               {"Q227", 50, 0, "lid100.qma"},
               {"Q336", 75, 0, "lid75.qmb"},
               {"Q336", 100, 0, "lid100.qmb"},
               {"Q445", 75, 0, "lid75.qmc"},
               {"Q445", 74, 0, "lid100.qmc"},
               {"Q554", 75, 0, "lid75.qmd"},
               {"Q554", 50, 0, ""},
               {"Q663", 100, 0, "lid100.qmd"},
               {kModel, 72, 0, kLidFile},
               {kModel, 100, 0, ""},
               {"Q227", 75, 1, "lid75wnd.qmd"},
               {kModel, 100, 1, "lid100wnd.qmd"},
               {"Q227", 50, 1, ""}};
  for (const auto& [model, dpi, feeder, file] : cases) {
    Scan(model, "1 P 255");
    ParameterStore::Set(param::analysisResolution, dpi);
    ParameterStore::Set(param::ADFScan, feeder);
    RgbImage image(1, 1, 0);
    EXPECT_EQ(RemoveLid(image), *file != '\0');
    EXPECT_EQ(names.at(image.At(0, 0)[0]), file) << model << " at " << dpi;
  }
}

TEST_F(LidRemoverTest, SomeModelsAreDecidedWhateverFilesThereAre) {
  test::RegisterModelFolder(m_sandbox, "Q118");
  m_sandbox.WriteBytes("lidQ11875.bmp", "");
  // Q118's file exists but is empty, and its answers turn on the selector and hostFlag72. Q227,
  // Q336 and Q445 answer true though no file was written for them; hostFlag72 takes that from Q445
  // but not from the other two.
  const struct {
    const char* model;
    const char* selector;
    int hostFlag72;
    bool removes;
  } cases[] = {{"Q118", "91", 0, true}, {"Q118", "90", 0, false}, {"Q118", "91", 1, false},
               {"Q227", "", 1, true},   {"Q336", "", 1, true},    {"Q445", "", 0, true},
               {"Q445", "", 1, false},  {"Q554", "", 0, false}};
  for (const auto& [model, selector, hostFlag72, removes] : cases) {
    Scan(model, "1");
    ParameterStore::SetAddress(param::selectorString, selector);
    ParameterStore::Set(param::hostFlag72, hostFlag72);
    EXPECT_EQ(ShouldRemoveLid(), removes) << model << ", " << selector << ", " << hostFlag72;
  }
}

TEST_F(LidRemoverTest, AModelTextCannotLeadOutOfTheFolder) {
  std::filesystem::create_directory(m_sandbox.Folder() + "lids");
  m_sandbox.WriteBytes("lids/Other75.bmp", LidBitmap(RgbImage(1, 1, 200)));
#ifndef _WIN32
  m_sandbox.WriteBytes("lids:Other75.bmp", LidBitmap(RgbImage(1, 1, 200)));
#endif
  // With "s/Other" the file name becomes lids/Other75.bmp, which does exist, so the refusal comes
  // from the separator and not from an absent file.
  for (const char* model : {"s/Other", "s\\Other", "s:Other"}) {
    test::RegisterModelFolder(m_sandbox, model);
    Scan(model, "1");
    RgbImage image(1, 1);
    EXPECT_FALSE(ShouldRemoveLid()) << model;
    EXPECT_FALSE(RemoveLid(image)) << model;
  }
}

// The file name takes the host's text cut to 127 characters, which makes it 136 characters long.
TEST_F(LidRemoverTest, ALongModelTextIsCutAndTheWholePathMustFit) {
  const std::string model(200, 'M');
  const std::string cutModel = model.substr(0, 127);
  const std::string fileName = "lid" + cutModel + "75.bmp";
  const std::string installKey = R"(Software\Orbelline\Driver)";
  m_sandbox.AddImagingDevice(cutModel, installKey);
  // Gives a folder path of exactly this length, closing separator included, by adding one level of
  // d's below the sandbox. The shortest asked for is 200 - 136 = 64, so the sandbox's own path
  // must be shorter than that, or the unsigned subtraction wraps.
  const auto folderOfLength = [&](std::size_t length) {
    const std::string base = m_sandbox.Folder();
    return base + std::string(length - base.size() - 1, 'd') + base.back();
  };

  const struct {
    std::size_t pathLength;
    bool isFound;
  } cases[] = {{200, true}, {259, true}, {260, false}};
  for (const auto& [pathLength, isFound] : cases) {
    const std::string folder = folderOfLength(pathLength - fileName.size());
    std::filesystem::create_directory(folder);
    m_sandbox.SetString(installKey + "\\" + cutModel, "IniLocation", folder);
    m_sandbox.WriteBytes(folder.substr(m_sandbox.Folder().size()) + fileName,
                         LidBitmap(RgbImage(1, 1, 200)));
    Scan(model.c_str(), "1");
    RgbImage image(1, 1);
    EXPECT_EQ(ShouldRemoveLid(), isFound) << pathLength;
    EXPECT_EQ(RemoveLid(image), isFound) << pathLength;
  }
}

}  // namespace
}  // namespace vesparol
