// Levels are linear in light, as the strips carry them. Each bed gets a little seeded noise, since
// a scanner never sends flat levels and flat levels would spare the finders work.

#include "beds.h"

#include <array>
#include <cstdint>
#include <utility>

#include "support/film.h"
#include "support/noise.h"
#include "support/printed_text.h"
#include "support/scene.h"

namespace vesparol::bench {
namespace {

using test::Colour;
using test::Gray;
using test::Scene;

// Draws the beds that the speed table scans and pairs each picture with its scan settings and,
// where it is known, the expected answer. A builder starts a Scene at a background level, draws on
// it and hands it to Document, Photos or Film, which adds noise last and takes the image out. The
// hostile pictures stay Scenes until HostileBeds crosses each with three ways of scanning.
// Positions and seeds are fixed here, so changing one changes what is timed and makes figures from
// before and after hard to compare.
constexpr Colour kLid = Gray(223);
constexpr Colour kPaper = Gray(235);
constexpr Colour kInk = Gray(4);
constexpr Colour kHolder = Gray(4);
constexpr Colour kLamp = Gray(255);
constexpr Colour kFilmBase = Gray(90);
constexpr test::FilmTexture kPicture{.darkest = 15, .lightest = 70, .grain = 2};

// In pixels at 75 dpi. On the 638 x 877 bed this leaves lid showing on all four sides: 40 left, 30
// above, 38 right and 27 below.
constexpr PixelRect kSheet{40, 30, 600, 850};
constexpr int kPaperNoise = 2;
constexpr int kFilmNoise = 1;

// A one-page document comes back as one region, the whole bed when it is blank.
test::ScanSettings AsDocument() { return {.parameters = {{param::photoMode, 1}}}; }
test::ScanSettings OnTheAdapter() { return {.parameters = {{param::scannerUseKVA, 1}}}; }

// Noise goes in here, after the drawing, so that it lies over lid, sheet and ink alike. It changes
// the caller's scene, so a scene passed through twice would carry it twice. With a blankPage of
// nullopt that part of the answer is not checked, while the region count is 1 for each document.
Bed Document(std::string name, Scene& scene, std::uint32_t seed, std::optional<int> blankPage) {
  return {std::move(name),
          Family::kDocuments,
          scene.AddNoise(kPaperNoise, seed).Image(),
          AsDocument(),
          1,
          blankPage};
}

Bed TextPage() {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Turn(1.5).Fill(kSheet, kPaper);
  for (const PixelRect& block :
       {PixelRect{70, 60, 430, 90}, PixelRect{70, 120, 310, 800}, PixelRect{330, 120, 570, 800}}) {
    test::DrawText(bed, block, kInk);
  }
  return Document("text page", bed, 7, 0);
}

// Text around a photograph.
Bed MixedPage() {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Fill(kSheet, kPaper).Print({70, 330, 400, 580}, 5);
  for (const PixelRect& block :
       {PixelRect{70, 60, 570, 300}, PixelRect{420, 330, 570, 580}, PixelRect{70, 610, 570, 800}}) {
    test::DrawText(bed, block, kInk);
  }
  return Document("text and picture", bed, 7, 0);
}

// A ruled grid of four columns and twenty rows, with a word or two in each cell.
Bed TablePage() {
  constexpr PixelRect kGrid{70, 80, 570, 800};
  constexpr int kColumns = 4;
  constexpr int kRows = 20;
  constexpr int kRule = 1;
  constexpr int kCellMargin = 8;
  // The grid divides without remainder: 500 / 4 gives cells 125 wide and 720 / 20 gives cells 36
  // high. Other sizes would be rounded down and leave the grid short of its right or bottom edge.
  const int cellWidth = kGrid.Width() / kColumns;
  const int cellHeight = kGrid.Height() / kRows;

  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Turn(-0.8).Fill(kSheet, kPaper);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int left = kGrid.left + column * cellWidth;
      const int top = kGrid.top + row * cellHeight;
      // Each frame reaches one rule beyond its cell, so that neighbours draw their shared line on
      // the same pixels. The first cell's frame spans 70 to 196 and the next begins at 195, which
      // keeps the line one pixel thick, not two.
      bed.Frame({left, top, left + cellWidth + kRule, top + cellHeight + kRule}, kRule, kInk);
      // The margin keeps words off the rules: the first cell leaves a box from (78, 88) to (187,
      // 108).
      test::DrawText(bed,
                     {left + kCellMargin, top + kCellMargin, left + cellWidth - kCellMargin,
                      top + cellHeight - kCellMargin},
                     kInk);
    }
  }
  return Document("table", bed, 11, std::nullopt);
}

Bed BlankPage() {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Fill(kSheet, kPaper);
  return Document("blank page", bed, 7, 1);
}

// printCount becomes the expected number of regions, so it must match the prints drawn by the
// caller. The empty settings leave the scan parameters at their defaults.
Bed Photos(std::string name, Scene& scene, int printCount) {
  return {std::move(name), Family::kPhotos, scene.AddNoise(kPaperNoise, 4).Image(), {},
          printCount,      std::nullopt};
}

Bed ThreePrints() {
  Scene bed(kBedWidth, kBedHeight, kLid);
  // The turning point is the middle of the print, here exactly and in the next two rounded, so
  // that each print tilts in place and stays clear of the others.
  bed.Turn(3, 300, 200).Print({75, 50, 525, 350}, 1);
  bed.Turn(-4, 170, 630).Print({40, 440, 302, 815}, 2);
  bed.Turn(6, 480, 630).Print({370, 480, 595, 780}, 3, test::PrintKind::kGray);
  return Photos("three prints", bed, 3);
}

Bed FiveSmallPrints() {
  struct Placed {
    PixelRect rect;
    double degrees;
  };
  constexpr std::array<Placed, 5> kPrints{{{{60, 60, 260, 200}, 5},
                                           {{370, 70, 570, 210}, -3},
                                           {{60, 330, 260, 470}, -7},
                                           {{370, 340, 570, 480}, 2},
                                           {{210, 620, 410, 760}, 9}}};
  Scene bed(kBedWidth, kBedHeight, kLid);
  std::uint32_t seed = 20;
  for (const auto& [rect, degrees] : kPrints) {
    // Dividing by 2.0 keeps half pixels in the centre. The first print turns about (160, 130). The
    // seed moves on with each print, from 20 to 24, so no two share one.
    bed.Turn(degrees, (rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0)
        .Print(rect, seed++);
  }
  return Photos("five small prints", bed, 5);
}

Bed OneLargePrint() {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Turn(2).Print({70, 80, 560, 790}, 8);
  return Photos("one large print", bed, 1);
}

// Film gets weaker noise than paper. frameCount is the total over the whole bed, not per strip.
Bed Film(std::string name, Scene& scene, test::ScanSettings settings, int frameCount) {
  return {std::move(name),     Family::kFilm, scene.AddNoise(kFilmNoise, 4).Image(),
          std::move(settings), frameCount,    std::nullopt};
}

Bed TwelveSlides() {
  Scene bed(kBedWidth, kBedHeight, kLamp);
  for (int i = 0; i < 12; ++i) {
    // Fills three columns and four rows, left to right and then down: slide 7 lands in column 1,
    // row 2, at (240, 460).
    test::DrawSlide(bed, 50 + 190 * (i % 3), 60 + 200 * (i / 3), i, {.picture = kPicture});
  }
  return Film("twelve slides", bed, OnTheAdapter(), 12);
}

Bed LooseNegativeStrips() {
  Scene bed(kBedWidth, kBedHeight, kLamp);
  bed.Fill({120, 50, 520, 830}, kHolder);
  // Two strips of six frames make the 12 that Film is told to expect. Each strip's left edge also
  // serves as the last number passed, so it differs between them.
  for (const int left : {200, 370}) {
    test::DrawStrip(bed, left, 110, left,
                    {.frameCount = 6, .base = kFilmBase, .picture = kPicture});
  }
  test::ScanSettings settings = OnTheAdapter();
  settings.parameters.emplace_back(param::photoNegative, 1);
  return Film("negative strips, free search", bed, std::move(settings), 12);
}

// Two windows of a strip holder, 1.4 inches wide and 9 high, that the configuration describes,
// with a strip of four frames in each.
Bed StripHolder(std::string name, Colour base, bool negative) {
  Scene bed(kBedWidth, kBedHeight, kHolder);
  // These windows must agree with the TLW lines below, which give inches: at 75 dpi, 1.8 is 135
  // and 4.5 is 337.5, cut to 337. The top is 1.0 inch, or 75, and the size 1.4 x 9 inches is 105 x
  // 675 pixels. Move one and the other has to follow.
  for (const int left : {135, 337}) {
    bed.Fill({left, 75, left + 105, 750}, kLamp);
    test::DrawStrip(bed, left + 18, 100, left, {.base = base, .picture = kPicture});
  }
  // The model and selector repeat the name and number on the M line of the configuration.
  test::ScanSettings settings{
      .model = "Bench",
      .selector = "1",
      .config =
          "TovaskConfig\n>M Bench 1\n"
          ">TIF 2 2 0.1 0.1 0.3 0.3 128\n"
          ">TLW 2 1.8 1.0 1.4 9\n>TLW 2 4.5 1.0 1.4 9\n",
      .parameters = {{param::scannerUseKVA, 1}, {param::photoNegative, negative ? 1 : 0}}};
  return Film(std::move(name), bed, std::move(settings), 8);
}

// ---- Hostile pictures.

Scene Noise() {
  constexpr int kMiddle = 128;
  // A swing of 127 about 128 spans 1 to 255, which stays within eight bits.
  constexpr int kFullSwing = 127;
  Scene bed(kBedWidth, kBedHeight, Gray(kMiddle));
  bed.AddNoise(kFullSwing, 1);
  return bed;
}

// Rectangles of every gray, at every angle, over each other.
Scene Blots() {
  constexpr int kBlotCount = 60;
  constexpr int kLargestSide = 200;
  constexpr int kSteepest = 45;
  test::Noise noise(2);
  Scene bed(kBedWidth, kBedHeight, kLid);
  for (int i = 0; i < kBlotCount; ++i) {
    // The corner is drawn once and kept, since it is needed for both edges and a second draw would
    // give another number. Blots near the right or bottom run past the bed, so Fill has to cope
    // with that.
    const int left = noise.Between(0, kBedWidth);
    const int top = noise.Between(0, kBedHeight);
    bed.Turn(noise.Between(-kSteepest, kSteepest))
        .Fill({left, top, left + noise.Between(1, kLargestSide),
               top + noise.Between(1, kLargestSide)},
              Gray(static_cast<std::uint8_t>(noise.Between(0, 255))));
  }
  return bed;
}

Scene Stripes() {
  constexpr int kPeriod = 6;
  Scene bed(kBedWidth, kBedHeight, kPaper);
  // Three pixels of ink, then three of paper. As 638 is not a multiple of 6, the last stripe
  // starts at 636 and asks for 639, one pixel past the bed.
  for (int left = 0; left < kBedWidth; left += kPeriod) {
    bed.Fill({left, 0, left + kPeriod / 2, kBedHeight}, kInk);
  }
  bed.AddNoise(kPaperNoise, 3);
  return bed;
}

// One word as large as the bed: a checkerboard of single pixels.
Scene Checks() {
  Scene bed(kBedWidth, kBedHeight, kPaper);
  bed.Words({0, 0, kBedWidth, kBedHeight},
            {.wordWidth = kBedWidth, .wordHeight = kBedHeight, .ink = kInk});
  return bed;
}

// Dots on a grid as fine as print, each its own speck.
Scene Halftone() {
  constexpr int kPitch = 4;
  constexpr int kDot = 2;
  Scene bed(kBedWidth, kBedHeight, kPaper);
  // Gives 160 dots across and 220 down, 35,200 in all, each 2 x 2 pixels with gaps of two between
  // them.
  for (int top = 0; top < kBedHeight; top += kPitch) {
    for (int left = 0; left < kBedWidth; left += kPitch) {
      bed.Fill({left, top, left + kDot, top + kDot}, kInk);
    }
  }
  return bed;
}

Scene FullBedPrint() {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Print({0, 0, kBedWidth, kBedHeight}, 9);
  return bed;
}

Scene DustyLid() {
  constexpr int kSpeckCount = 400;
  constexpr int kLargestSpeck = 3;
  test::Noise noise(6);
  Scene bed(kBedWidth, kBedHeight, kLid);
  for (int i = 0; i < kSpeckCount; ++i) {
    const int left = noise.Between(0, kBedWidth);
    const int top = noise.Between(0, kBedHeight);
    // One draw serves both sides, so specks are square, from one to three pixels.
    const int side = noise.Between(1, kLargestSpeck);
    bed.Fill({left, top, left + side, top + side},
             Gray(static_cast<std::uint8_t>(noise.Between(0, 150))));
  }
  bed.AddNoise(kPaperNoise, 6);
  return bed;
}

// Text from edge to edge, with no margin and no paper around it.
Scene TextEverywhere() {
  Scene bed(kBedWidth, kBedHeight, kPaper);
  test::DrawText(bed, {0, 0, kBedWidth, kBedHeight}, kInk);
  return bed;
}

Scene Black() { return Scene(kBedWidth, kBedHeight, Gray(0)); }

}  // namespace

std::vector<Bed> DocumentBeds() { return {TextPage(), MixedPage(), TablePage(), BlankPage()}; }

std::vector<Bed> PhotoBeds() { return {ThreePrints(), FiveSmallPrints(), OneLargePrint()}; }

std::vector<Bed> FilmBeds() {
  return {TwelveSlides(), LooseNegativeStrips(),
          StripHolder("negative strips in a holder", test::kFilmBaseGray, true),
          StripHolder("positive strips in a holder", kHolder, false)};
}

// Nine pictures in three modes give 27 beds. Each picture is drawn once and its image taken for
// each mode, so the modes are timed on the same pixels. No answers are given, so these scans are
// timed but not checked.
std::vector<Bed> HostileBeds() {
  const std::pair<const char*, Scene> pictures[] = {
      {"noise", Noise()},        {"blots", Blots()},
      {"stripes", Stripes()},    {"checks", Checks()},
      {"halftone", Halftone()},  {"full-bed print", FullBedPrint()},
      {"dusty lid", DustyLid()}, {"text everywhere", TextEverywhere()},
      {"black", Black()},
  };
  const std::pair<const char*, test::ScanSettings> modes[] = {
      {"photos", {}}, {"page", AsDocument()}, {"film", OnTheAdapter()}};
  std::vector<Bed> beds;
  for (const auto& [picture, scene] : pictures) {
    for (const auto& [mode, settings] : modes) {
      beds.push_back({std::string(picture) + " as " + mode, Family::kHostile, scene.Image(),
                      settings, std::nullopt, std::nullopt});
    }
  }
  return beds;
}

Bed TextPages(int pages) {
  // Needs at least one page, since the bed's height is a multiple of it.
  const int height = pages * kBedHeight;
  Scene bed(kBedWidth, height, kLid);
  // One unbroken sheet runs down the whole bed, which is why a single region is expected however
  // many pages there are. The last 27 lines stay lid as on a single page: four pages make 3508
  // lines and the sheet ends at 3481.
  bed.Fill({kSheet.left, kSheet.top, kSheet.right, height - (kBedHeight - kSheet.bottom)}, kPaper);
  for (int page = 0; page < pages; ++page) {
    const int top = page * kBedHeight;
    for (const PixelRect& block :
         {PixelRect{70, top + 60, 430, top + 90}, PixelRect{70, top + 120, 310, top + 800},
          PixelRect{330, top + 120, 570, top + 800}}) {
      test::DrawText(bed, block, kInk);
    }
  }
  return {std::to_string(pages) + (pages == 1 ? " page" : " pages") + " of text, upright",
          Family::kDocuments,
          bed.AddNoise(kPaperNoise, 7).Image(),
          AsDocument(),
          1,
          0};
}

}  // namespace vesparol::bench
