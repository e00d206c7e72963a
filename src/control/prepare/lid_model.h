// The images of the empty lid that the driver installs, one for each model and resolution.

#pragma once

#include <optional>

#include "regiontoolkit/geometry.h"
#include "services/model_files.h"
#include "services/rgb_image.h"

namespace vesparol {

// A page from the feeder is seen against the feeder's window, which has images of its own.
bool ScansThroughFeederWindow();

// There is a file named after param::modelString. It need not hold an image.
bool HasLidFileOfModel(ModelFolderLookup lookup);

// The lid's image for this scan, cut to at most `bed` from the top-left corner. Nothing when there
// is no such file or it is not a whole, uncompressed 24-bit bitmap.
std::optional<RgbImage> LoadLidModel(ModelFolderLookup lookup, Size bed);

}  // namespace vesparol
