// Scans under a lid whose empty image the driver has installed, through the public interface. In
// debug mode the autofind's dump shows the prepared image, and the log is "_PeltoLog.txt".

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "interface/scan.h"
#include "support/lid_files.h"
#include "support/sandbox.h"

namespace vesparol::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kModel = "LidScan";
constexpr const char* kLidFile = "lidLidScan75.bmp";
constexpr int kWidth = 64;  // Rows of the dump need no padding.
constexpr int kHeight = 48;
constexpr PixelRect kPrint = {16, 12, 48, 36};
constexpr std::size_t kBitmapHeaderBytes = 54;

// Linear 150 is toned 200, and linear 60 is toned 132.
RgbImage Bed(std::uint8_t bed, std::uint8_t print) {
  RgbImage image(kWidth, kHeight, bed);
  for (int y = kPrint.top; y < kPrint.bottom; ++y) {
    for (int x = kPrint.left; x < kPrint.right; ++x) std::ranges::fill(image.At(x, y), print);
  }
  return image;
}

// A bed toned 200 and 132 that the document path dumps: its mean lies below 230, so levels
// 0 to 230 are stretched onto 0 to 255 first, 200 to 221 and 132 to 146.
RgbImage StretchedBed() { return Bed(221, 146); }

struct LidScan {
  ScanResult result;
  RgbImage prepared;  // As the autofind got it.
  int lidColour = 0;
  std::string log;  // Of this scan alone.
};

class LidScanTest : public ::testing::Test {
 protected:
  LidScanTest() {
    for (const char* name : {"analysis", "bitmaps"}) sandbox.SetSwitch(name);
    RegisterModelFolder(sandbox, kModel);
  }

  // `lidSettings` is the rest of the ">LR" line.
  LidScan ScanUnderLid(const std::string& lidSettings, bool asDocument = false) {
    const std::string config = "TovaskConfig\n>M " + std::string(kModel) + "\n>LR " + lidSettings;
    Tovask2 tovask;
    LidScan scan;
    ScanSettings settings{.model = kModel, .config = config, .parameters = {{param::debugMode, 2}}};
    if (asDocument) settings.parameters.emplace_back(param::photoMode, 1);
    scan.result = Scan(tovask, Bed(150, 60), settings);
    scan.prepared = ReadDump();
    scan.lidColour = tovask.GetParameter(param::scannerLidColor);
    const std::string log = sandbox.ReadText("_PeltoLog.txt");
    scan.log = log.substr(log.rfind("TovaskLog\n"));
    return scan;
  }

  // The dump holds the bottom row first, in the order B, G, R.
  RgbImage ReadDump() const {
    const std::string bytes = sandbox.ReadBytes("_PeltoAutofind.bmp");
    RgbImage image(kWidth, kHeight);
    if (bytes.size() != kBitmapHeaderBytes + image.Samples().size()) return {};
    for (int y = 0; y < kHeight; ++y) {
      const std::size_t row = kBitmapHeaderBytes + (kHeight - 1 - y) * kWidth * 3;
      for (int x = 0; x < kWidth; ++x) {
        const RgbImage::Pixel pixel = image.At(x, y);
        for (int c = 0; c < 3; ++c)
          pixel[c] = static_cast<std::uint8_t>(bytes[row + x * 3 + 2 - c]);
      }
    }
    return image;
  }

  // What a scan of this model gives when the driver installed no lid image.
  LidScan ScanWithoutLidFile(const std::string& lidSettings) {
    const LidScan scan = ScanUnderLid(lidSettings);
    EXPECT_EQ(scan.prepared, StretchedBed()) << lidSettings;
    EXPECT_EQ(scan.lidColour, 240);
    return scan;
  }

  Sandbox sandbox;
};

void ExpectSameScan(const LidScan& scan, const LidScan& without, const std::string& what) {
  EXPECT_EQ(scan.result.regions, without.result.regions) << what;
  EXPECT_EQ(scan.result.polygons, without.result.polygons) << what;
  EXPECT_EQ(scan.prepared, without.prepared) << what;
  EXPECT_EQ(scan.lidColour, without.lidColour) << what;
  EXPECT_THAT(scan.log, Not(HasSubstr("Lid Removal Algorithm"))) << what;
}

// The legacy algorithm tones the preview and paints what looks like the toned lid; the driver's own
// folder holds its files.
TEST_F(LidScanTest, LegacyRemovalPaintsTheLidWithItsColour) {
  const DriverFile lid(kLidFile, LidBitmap(RgbImage(kWidth, kHeight, 200)));
  const LidScan scan = ScanUnderLid("0");
  EXPECT_EQ(scan.prepared, Bed(240, 132));
  EXPECT_THAT(scan.log, HasSubstr("Do lid removal\n"));
  EXPECT_THAT(scan.log, HasSubstr("Using Legacy Lid Removal Algorithm\n"));
  EXPECT_THAT(scan.log, Not(HasSubstr("bg histo")));
  EXPECT_THAT(scan.log, HasSubstr("\tVardenmorCropToRectangle()\tStart 0\t End 0\n"));
}

// The subtractive algorithm finds its file through the device key, and works in linear levels:
// 255 - (200 - 150) and 255 - (200 - 60). Its white level of 255 stretches nothing.
TEST_F(LidScanTest, SubtractiveRemovalLeavesWhatIsDarkerThanTheLidAndSetsTheLidColour) {
  sandbox.WriteBytes(kLidFile, LidBitmap(RgbImage(kWidth, kHeight, 200)));
  const LidScan scan = ScanUnderLid("1 P 255 230");
  EXPECT_EQ(scan.prepared, Bed(205, 115));
  EXPECT_EQ(scan.lidColour, 230);
  EXPECT_THAT(scan.log, HasSubstr("Using Subtractive Lid Removal Algorithm\n"));
}

// A page is toned by the lid's removal alone, as prints are: a second toning would lift 205 to 231.
TEST_F(LidScanTest, ADocumentScanIsTonedOnlyByTheLidRemoval) {
  sandbox.WriteBytes(kLidFile, LidBitmap(RgbImage(kWidth, kHeight, 200)));
  const LidScan scan = ScanUnderLid("1 P 255 230", true);
  EXPECT_EQ(scan.prepared, Bed(205, 115));
  EXPECT_THAT(scan.log, HasSubstr("Using Subtractive Lid Removal Algorithm\n"));
}

TEST_F(LidScanTest, AMissingShortOrForeignLidFileGivesTheScanWithoutOne) {
  const std::string whole = LidBitmap(RgbImage(kWidth, kHeight, 200));
  const std::vector<std::string> files = {whole.substr(0, 53), whole.substr(0, whole.size() - 1),
                                          "PK" + whole.substr(2)};
  for (const char* settings : {"0", "1 P 255 230"}) {
    const LidScan without = ScanWithoutLidFile(settings);
    EXPECT_THAT(without.log, Not(HasSubstr("Do lid removal")));
    for (const std::string& bytes : files) {
      const DriverFile driverFile(kLidFile, bytes);
      sandbox.WriteBytes(kLidFile, bytes);
      const LidScan scan = ScanUnderLid(settings);
      EXPECT_THAT(scan.log, HasSubstr("Do lid removal\n"));
      ExpectSameScan(scan, without, std::string(settings) + ", " + std::to_string(bytes.size()));
    }
    std::remove((sandbox.Folder() + kLidFile).c_str());
  }
}

// It only tones the preview, once, and a lid file makes no difference. An algorithm that does not
// exist is taken for it, also when the autofind is told the lid's levels.
TEST_F(LidScanTest, BrightnessBoostNeedsNoFile) {
  for (const char* settings : {"2", "3", "-1"}) {
    const LidScan scan = ScanUnderLid(settings);
    EXPECT_EQ(scan.prepared, StretchedBed()) << settings;
    EXPECT_THAT(scan.log, HasSubstr("Brightness Bood Lid Removal not implemented")) << settings;
    EXPECT_THAT(scan.log, HasSubstr("\tVardenmorCropToRectangle()\tStart 240\t End 255\n"))
        << settings;
    EXPECT_THAT(scan.log, Not(HasSubstr("bg histo"))) << settings;
  }

  const DriverFile driverFile(kLidFile, LidBitmap(RgbImage(kWidth, kHeight, 0)));
  sandbox.WriteBytes(kLidFile, LidBitmap(RgbImage(kWidth, kHeight, 0)));
  EXPECT_EQ(ScanUnderLid("2").prepared, StretchedBed());
}

}  // namespace
}  // namespace vesparol::test
