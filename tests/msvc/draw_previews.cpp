// Draws the previews that the Visual C++ host scans, one for each way that a driver scans, into a
// folder, with the driver's configuration text beside them. The host sees only these files, so
// that the Linux library and the DLL under Wine are handed the very same samples.
//
// NAME.samples holds one line "WIDTH HEIGHT CHANNELS DPI", then the samples as the library takes
// them: 16-bit, least significant byte first, line after line without padding. One channel is
// gray, three are R, G, B. Levels are linear, each sent as level x 257.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "interface/drawn_bed_settings.h"
#include "services/rgb_image.h"
#include "support/film.h"
#include "support/printed_text.h"
#include "support/scene.h"

namespace vesparol::test {
namespace {

constexpr int kDpi = 75;
constexpr int kBedWidth = 638;
constexpr int kBedHeight = 877;

constexpr Colour kHolder = Gray(4);
constexpr Colour kOpenLight = Gray(255);

// A colour print turned 3 degrees and an upright gray one, under the lid.
RgbImage Prints() {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Turn(3).Print({80, 70, 500, 360}, 1).Turn(0);
  bed.Print({120, 460, 420, 760}, 2, PrintKind::kGray);
  return bed.AddNoise(2, 4).Image();
}

// Lines of printed letters turned 3 degrees, on a page that fills the bed.
RgbImage Page() {
  Scene bed(kBedWidth, kBedHeight, kPaper);
  DrawText(bed.Turn(3), {150, 140, 480, 420}, kInk);
  return bed.AddNoise(2, 7).Image();
}

// Four mounted slides on the lamp, with no holder that the configuration knows.
RgbImage Slides() {
  Scene bed(kBedWidth, kBedHeight, kLampGray);
  for (int i = 0; i < 4; ++i) DrawSlide(bed, 60 + 200 * (i % 2), 60 + 200 * (i / 2), i);
  return bed.AddNoise(1, 4).Image();
}

// A strip of four negative frames in an open window, with no holder that the configuration knows.
RgbImage Negatives() {
  Scene bed(kBedWidth, kBedHeight, kHolder);
  bed.Fill({250, 75, 355, 750}, kOpenLight);
  DrawStrip(bed, 268, 100, 9);
  return bed.AddNoise(1, 5).Image();
}

// A strip holder with two windows and four negative frames in each, as the configuration describes.
RgbImage Holder() {
  Scene bed(kBedWidth, kBedHeight, kHolder);
  for (const int left : {135, 337}) {
    bed.Fill({left, 75, left + 105, 750}, kOpenLight);
    DrawStrip(bed, left + 18, 100, left);
  }
  return bed.AddNoise(1, 5).Image();
}

// The driver's configuration: only the holder scan selects the section, which forces the holder's
// type to strips and says where its windows lie.
std::string Configuration() {
  return "TovaskConfig\n>M Bench holder\n" + HolderOfType(2) +
         ">TLW 2 1.8 1.0 1.4 9\n>TLW 2 4.5 1.0 1.4 9\n";
}

struct Preview {
  const char* name;
  RgbImage (*draw)();
  bool gray;  // Sends the green channel alone.
};

constexpr Preview kPreviews[] = {
    {"prints", Prints, false},       {"page", Page, true},      {"slides", Slides, false},
    {"negatives", Negatives, false}, {"holder", Holder, false},
};

std::string Samples(const RgbImage& image, bool gray) {
  const int channels = gray ? 1 : RgbImage::kChannels;
  std::string bytes = std::to_string(image.Width()) + " " + std::to_string(image.Height()) + " " +
                      std::to_string(channels) + " " + std::to_string(kDpi) + "\n";
  const auto samples = image.Samples();
  for (std::size_t i = gray ? 1 : 0; i < samples.size(); i += gray ? RgbImage::kChannels : 1) {
    const int sample = samples[i] * 257;
    bytes += static_cast<char>(sample & 0xff);
    bytes += static_cast<char>(sample >> 8);
  }
  return bytes;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  return static_cast<bool>(file.flush());
}

}  // namespace
}  // namespace vesparol::test

int main(int argc, char** argv) {
  using namespace vesparol::test;
  if (argc != 2) {
    std::cerr << "usage: draw-host-previews FOLDER\n";
    return EXIT_FAILURE;
  }
  const std::string folder = std::string(argv[1]) + "/";
  bool written = Write(folder + "driver.tcf", Configuration());
  for (const Preview& preview : kPreviews) {
    written =
        written && Write(folder + preview.name + ".samples", Samples(preview.draw(), preview.gray));
  }
  if (!written) {
    std::cerr << "draw-host-previews: cannot write into " << folder << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
