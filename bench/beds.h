// The previews that the speed table times, drawn at 75 dpi on a bed of 8.5 x 11.7 inches: a few of
// each kind that a host scans, and hostile ones that give the finders the most to do.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "interface/scan.h"
#include "services/rgb_image.h"

namespace vesparol::bench {

inline constexpr int kBedWidth = 638;
inline constexpr int kBedHeight = 877;
inline constexpr int kBedDpi = 75;

enum class Family { kDocuments, kPhotos, kFilm, kHostile };

struct Bed {
  std::string name;
  Family family = Family::kDocuments;
  RgbImage image;
  test::ScanSettings settings;  // At 75 dpi; the timing scales the resolution with the image.
  // What a right answer shows, where the bed is simple enough to know it.
  std::optional<int> regionCount;
  std::optional<int> blankPage;
};

std::vector<Bed> DocumentBeds();
std::vector<Bed> PhotoBeds();
std::vector<Bed> FilmBeds();

// Each hostile picture once for every way of scanning it: photos, a page and film.
std::vector<Bed> HostileBeds();

// An upright page of text, and the same page repeated to `pages` times its height.
Bed TextPages(int pages);

}  // namespace vesparol::bench
