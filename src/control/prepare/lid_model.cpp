/*
 * Finds and reads the stored image of the empty lid. The feeder state, the model and the
 * resolution give a file name, which is joined to the model folder; the file is then mapped, its
 * header checked and its rows copied into an image of their own. An empty name or a missing folder
 * ends the search early with nothing. HasLidFileOfModel shares the path building but goes by the
 * model's own name, not by the table.
 */
#include "control/prepare/lid_model.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "services/bmp_header.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

// An empty name means that there is no file.
struct LidFileNames {
  std::string_view at75Dpi;  // Also serves 72 dpi.
  std::string_view at100Dpi;
  std::string_view atOtherDpi;
};

struct KnownModel {
  std::string_view model;
  LidFileNames files;
};

constexpr LidFileNames kFeederWindowFiles = {"lid75wnd.qmd", "lid100wnd.qmd", ""};

constexpr std::array<KnownModel, 5> kKnownModels = {{
    {"Q227", {"lid75.qma", "lid100.qma", "lid100.qma"}},
    {"Q336", {"lid75.qmb", "lid100.qmb", "lid100.qmb"}},
    {"Q445", {"lid75.qmc", "lid100.qmc", "lid100.qmc"}},
    {"Q554", {"lid75.qmd", "lid100.qmd", ""}},
    {"Q663", {"lid75.qmd", "lid100.qmd", ""}},
}};

// The model text is the host's, and must not lead out of the folder.
std::string FileNamedAfter(const std::string& model) {
  // Separators and colons are refused, so the text can only be part of a file name: Q700 gives
  // lidQ70075.bmp.
  const bool isPlainName = model.find_first_of(R"(/\:)") == std::string::npos;
  return isPlainName ? "lid" + model + "75.bmp" : "";
}

std::string FileAtResolution(const LidFileNames& files) {
  const int dpi = ParameterStore::Get(param::analysisResolution);
  if (dpi == 75 || dpi == 72) return std::string(files.at75Dpi);
  return std::string(dpi == 100 ? files.at100Dpi : files.atOtherDpi);
}

std::string LidFileName() {
  // Comes before the model, as a scan through the window uses the same files for every model.
  if (ScansThroughFeederWindow()) return FileAtResolution(kFeederWindowFiles);
  const std::string model = ParameterStore::GetText(param::modelString);
  const auto known = std::ranges::find(kKnownModels, model, &KnownModel::model);
  if (known != kKnownModels.end()) return FileAtResolution(known->files);
  return FileAtResolution({FileNamedAfter(model), "", ""});
}

std::optional<std::string> ModelFilePath(ModelFolderLookup lookup, const std::string& fileName) {
  if (fileName.empty()) return std::nullopt;
  const std::optional<std::string> folder = GetModelFilesFolder(lookup);
  // The two texts are joined as they stand, so the folder has to end in its own separator. A path
  // that is too long counts as no file.
  if (!folder || folder->size() + fileName.size() > platform::kMaxPathLength) return std::nullopt;
  return *folder + fileName;
}

// Nothing unless the file holds every row that its header promises.
std::optional<BmpHeader> ReadHeader(std::span<const std::uint8_t> file) {
  BmpHeader header;
  // An empty or cut-off file stops here, before the copy could read past its end.
  if (file.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, file.data(), sizeof header);

  if (header.signature != BmpHeader::kSignature || header.compression != BmpHeader::kUncompressed ||
      header.bitsPerPixel != BmpHeader::kBitsPerPixel || header.width <= 0 || header.height <= 0) {
    return std::nullopt;
  }
  // Rows are padded to a multiple of 4 bytes: 637 pixels take 1911 bytes, stored as 1912. With 877
  // rows from offset 54, the file needs at least 1676878 bytes. ReadPixels relies on this check
  // and makes none of its own.
  const std::uint64_t end = header.pixelOffset + PaddedBmpRowBytes(header.width) * header.height;
  if (end > file.size()) return std::nullopt;
  return header;
}

// Unlike an ordinary bitmap, a lid file stores the top row first.
RgbImage ReadPixels(std::span<const std::uint8_t> file, const BmpHeader& header, Size bed) {
  // Cutting to the bed keeps the lid no larger than the image, which both removal algorithms
  // require.
  RgbImage lid(std::min(int{header.width}, bed.width), std::min(int{header.height}, bed.height));
  // The step from row to row follows the file's width, not the cut one, or a lid wider than the
  // bed would be read askew.
  const auto rowBytes = static_cast<std::size_t>(PaddedBmpRowBytes(header.width));
  for (int y = 0; y < lid.Height(); ++y) {
    const auto bgr = file.subspan(header.pixelOffset + y * rowBytes, rowBytes);
    const auto rgb = lid.Row(y);
    for (std::size_t i = 0; i < rgb.size(); i += RgbImage::kChannels) {
      // The file stores blue first, the image red first. The loop ends with the cut row, so
      // surplus columns and padding are never copied.
      rgb[i] = bgr[i + 2];
      rgb[i + 1] = bgr[i + 1];
      rgb[i + 2] = bgr[i];
    }
  }
  return lid;
}

}  // namespace

bool ScansThroughFeederWindow() {
  return ParameterStore::IsSet(param::ADFScan) && !ParameterStore::IsSet(param::hostFlag70);
}

bool HasLidFileOfModel(ModelFolderLookup lookup) {
  // Asks for the same name at any resolution, so a true result does not promise that LoadLidModel
  // will find an image for this scan.
  const std::optional<std::string> path =
      ModelFilePath(lookup, FileNamedAfter(ParameterStore::GetText(param::modelString)));
  std::FILE* file = path ? std::fopen(path->c_str(), "rb") : nullptr;
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

std::optional<RgbImage> LoadLidModel(ModelFolderLookup lookup, Size bed) {
  const std::optional<std::string> path = ModelFilePath(lookup, LidFileName());
  if (!path) return std::nullopt;
  // The mapping has to outlive both uses of its bytes; the returned image holds copies and does
  // not depend on it.
  const platform::MappedFile file(*path, platform::MappedFile::Access::kRead);
  const std::optional<BmpHeader> header = ReadHeader(file.Bytes());
  if (!header) return std::nullopt;
  return ReadPixels(file.Bytes(), *header, bed);
}

}  // namespace vesparol
