/*
 * Produces lid images as bitmap bytes and the places from which the library reads them: a sandbox
 * folder reached through registry entries, or a real file beside the executable that lives as long
 * as its DriverFile.
 */
#include "support/lid_files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vesparol::test {
namespace {

std::filesystem::path ExecutablePath() {
#ifdef _WIN32
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
#else
  return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

// The lowest byte comes first: 54 in four bytes is 54, 0, 0, 0.
std::string LittleEndian(std::uint64_t value, int byteCount) {
  std::string bytes;
  for (int i = 0; i < byteCount; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

}  // namespace

std::string LidBitmap(const RgbImage& lid) {
  // Each row is padded to a multiple of four bytes, so five pixels take 15 bytes and one zero.
  // Testing the total size is enough because the rows before are already padded.
  std::string rows;
  for (int y = 0; y < lid.Height(); ++y) {
    for (int x = 0; x < lid.Width(); ++x) {
      const RgbImage::ConstPixel pixel = lid.At(x, y);
      // A bitmap stores blue, green, red, hence the reversal.
      rows.append(pixel.rbegin(), pixel.rend());
    }
    while (rows.size() % 4 != 0) rows += '\0';
  }
  const std::string fileHeader =
      "BM" + LittleEndian(54 + rows.size(), 4) + LittleEndian(0, 4) + LittleEndian(54, 4);
  std::string infoHeader = LittleEndian(40, 4) + LittleEndian(lid.Width(), 4) +
                           LittleEndian(lid.Height(), 4) + LittleEndian(1, 2) + LittleEndian(24, 2);
  // The fields above fill 16 bytes. The remaining 24 become zero, which also marks the pixels as
  // uncompressed.
  infoHeader.resize(40);
  return fileHeader + infoHeader + rows;
}

void RegisterModelFolder(Sandbox& sandbox, const std::string& model) {
  const std::string installKey = R"(Software\Orbelline\Driver)";
  sandbox.AddImagingDevice(model, installKey);
  sandbox.SetString(installKey + "\\" + model, "IniLocation", sandbox.Folder());
}

DriverFile::DriverFile(const std::string& fileName, const std::string& bytes)
    : m_path(ExecutablePath().replace_filename(fileName).string()) {
  // Binary mode keeps Windows from expanding newline bytes within the image.
  std::ofstream file(m_path, std::ios::binary);
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + m_path);
}

DriverFile::~DriverFile() { std::remove(m_path.c_str()); }

}  // namespace vesparol::test
