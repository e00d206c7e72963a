// Draws the previews that `make demo` analyses into a folder: demo-photos.png, demo-page.png and
// demo-film.png.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "demo_beds.h"

namespace {

// Holds the function and not an image, so that each preview is drawn only when its turn comes.
struct Preview {
  const char* name;
  vesparol::RgbImage (*draw)();
};

constexpr Preview kPreviews[] = {
    {"demo-photos.png", demo::DrawPrints},
    {"demo-page.png", demo::DrawPage},
    {"demo-film.png", demo::DrawFilm},
};

bool Write(const std::string& path, const vesparol::RgbImage& image) {
  // The last argument is the length of a row in bytes, 3 * 638 = 1914 for the prints, as the rows
  // lie without padding. stb_image_write returns 0 on failure.
  return stbi_write_png(path.c_str(), image.Width(), image.Height(), vesparol::RgbImage::kChannels,
                        image.Samples().data(), vesparol::RgbImage::kChannels * image.Width()) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: draw-demo FOLDER\n";
    return EXIT_FAILURE;
  }
  // The first file that cannot be written ends the run; those written before it stay in the
  // folder.
  for (const Preview& preview : kPreviews) {
    const std::string path = std::string(argv[1]) + "/" + preview.name;
    if (!Write(path, preview.draw())) {
      std::cerr << "draw-demo: cannot write " << path << '\n';
      return EXIT_FAILURE;
    }
  }
  return EXIT_SUCCESS;
}
