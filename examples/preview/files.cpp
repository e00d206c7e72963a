/*
 * Reads an image file whole, decodes it in memory with stb_image and turns its levels into the
 * 16-bit linear samples of a scan. ReadPicture gets its bytes from ReadFile, and ScanOf then maps
 * each level through a table built once per image. Failures to read or decode go through
 * CannotRead, which puts the path and the reason into one BadInput message.
 */
#include "files.h"

#include <stb_image.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "bad_input.h"

namespace preview {
namespace {

constexpr double kFileGamma = 2.2;
// This also keeps the cast in Size within int.
constexpr std::size_t kMaxFileBytes = 1 << 30;  // stb_image counts in int.

using Pixels = std::unique_ptr<stbi_uc[], void (*)(void*)>;

const stbi_uc* Data(const std::string& bytes) {
  return reinterpret_cast<const stbi_uc*>(bytes.data());
}
int Size(const std::string& bytes) { return static_cast<int>(bytes.size()); }

[[noreturn]] void CannotRead(const std::string& path, const char* reason) {
  // The reason may be null, and then a general one takes its place.
  throw BadInput("cannot read '" + path + "': " + (reason ? reason : "Corrupt image"));
}

// stb_image takes the wrong byte of a 16-bit PNM, and does not notice when a PNM is cut short.
void CheckPnm(const std::string& path, const std::string& bytes, std::size_t sampleCount) {
  if (stbi_is_16_bit_from_memory(Data(bytes), Size(bytes))) CannotRead(path, "PNM must be 8-bit");
  // A header comes before the samples, so a file no longer than its sample count must lack some of
  // them.
  if (bytes.size() <= sampleCount) CannotRead(path, "File is cut short");
}

std::array<std::uint16_t, 256> SamplesByLevel(bool linear) {
  std::array<std::uint16_t, 256> samples{};
  for (int level = 0; level < 256; ++level) {
    // Both ways map 0 to 0 and 255 to 65535, as 255 * 257 = 65535. Level 128 becomes 32896 when
    // linear, but about 14386 once the gamma is taken out.
    samples[level] = static_cast<std::uint16_t>(
        linear ? level * 257 : std::round(65535 * std::pow(level / 255.0, kFileGamma)));
  }
  return samples;
}

}  // namespace

Picture ReadPicture(const std::string& path) {
  const std::string bytes = ReadFile(path);
  Picture picture;
  // The final 0 asks for the channels the file has, so picture.channels also tells how the levels
  // are laid out.
  const Pixels pixels(stbi_load_from_memory(Data(bytes), Size(bytes), &picture.width,
                                            &picture.height, &picture.channels, 0),
                      stbi_image_free);
  if (!pixels) CannotRead(path, stbi_failure_reason());
  const std::size_t sampleCount =
      static_cast<std::size_t>(picture.width) * picture.height * picture.channels;
  if (bytes.starts_with('P')) CheckPnm(path, bytes, sampleCount);
  picture.levels.assign(pixels.get(), pixels.get() + sampleCount);
  return picture;
}

Scan ScanOf(const Picture& picture, bool linear) {
  const auto samplesByLevel = SamplesByLevel(linear);
  Scan scan{picture.width, picture.height, picture.channels < 3 ? 1 : 3, {}};
  const std::size_t pixelCount = static_cast<std::size_t>(picture.width) * picture.height;
  scan.samples.reserve(pixelCount * scan.channels);
  for (std::size_t pixel = 0; pixel < pixelCount; ++pixel) {
    for (int channel = 0; channel < scan.channels; ++channel) {
      // The step between pixels counts the picture's channels, but only the scan's are read, which
      // drops alpha: with four channels, pixel 2 reads levels 8, 9 and 10 and skips 11.
      scan.samples.push_back(samplesByLevel[picture.levels[pixel * picture.channels + channel]]);
    }
  }
  return scan;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes;
  std::array<char, 4096> block{};
  while (file) {
    file.read(block.data(), block.size());
    // The last read usually falls short and ends the loop, yet its bytes count, so gcount sets the
    // length and not the block's size.
    bytes.append(block.data(), file.gcount());
    if (bytes.size() > kMaxFileBytes) CannotRead(path, "File is too large");
  }
  // Only reaching the end of the file is success. A file that did not open skips the loop and also
  // ends up here.
  if (!file.eof()) CannotRead(path, std::strerror(errno));
  return bytes;
}

}  // namespace preview
