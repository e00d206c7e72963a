// Scenes and scans described by a fuzzer's input: the finders take random pixels for noise, so the
// input says what to draw (prints, words, rules, tints, frames, slides, film strips, at angles)
// and how to scan it.

#pragma once

#include <filesystem>
#include <string>

#include "interface/scan.h"
#include "services/rgb_image.h"
#include "support/fuzz_input.h"

namespace vesparol::fuzz {

// What lies on the glass, which decides the colour that the scene starts from.
enum class Bed { kFlatbed, kFilm };

RgbImage DrawBed(FuzzInput& input, Bed bed);
RgbImage DrawBed(FuzzInput& input, Bed bed, int width, int height);  // Of that size.

// Everything of a scan but the configuration: resolution, gray or colour, the strips' height, the
// inputs of parameters.h and the exclusion areas. Film and the document page are the caller's.
test::ScanSettings ReadSettings(FuzzInput& input);

// Scans with a new object and stops the process if the answer breaks what the public headers
// promise.
test::ScanResult ScanAndCheck(const RgbImage& preview, const test::ScanSettings& settings);

// Stops the process if a region leaves the preview or an outline is not readable.
void CheckResult(const test::ScanResult& result, int width, int height);

// The photo modes that a flatbed target tries; the input picks one only where there is a choice.
struct PhotoModes {
  int least = 0;
  int most = 0;
};

// Reads the settings, then the photo mode, then the scene on the glass, and scans it.
void ScanFlatbed(FuzzInput& input, PhotoModes modes);

// Every target starts with an empty registry, so that no switch of the machine steers a scan.
void UseEmptyRegistry();

// Every target also starts with a temporary folder of its own, removed when the process ends well.
// It is where the library's diagnostic files go when no "Pathname" leads elsewhere, and an input
// can turn the logs on: the interface through `logEnabled`, a registry text through its switches,
// with log numbers of its choosing. Returns the folder.
std::filesystem::path StartAlone();

}  // namespace vesparol::fuzz
