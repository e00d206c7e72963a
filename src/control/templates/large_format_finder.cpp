// The candidates are the holder's configured windows or, when it has none, the pieces into which
// the light cuts the bed. An empty window is lit as well, so only detail proves that there is film.

#include "control/templates/large_format_finder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "control/refine/edge_snapper.h"
#include "control/refine/line_profiles.h"
#include "control/templates/film_bands.h"
#include "control/templates/film_windows.h"
#include "regiontoolkit/map_rects.h"
#include "services/bitmap_dump.h"
#include "services/inches.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"

namespace vesparol {
namespace {

// The response to the diagonal Laplacian that counts as detail. Negatives have far less contrast.
constexpr int kNegativeDetailLevels = 25;
// Positives need almost five times the response of negatives, so faint grain or dust that would
// count on a negative is ignored here.
constexpr int kPositiveDetailLevels = 120;

// Counts labelled pixels, so the same film reaches this density more easily at a higher
// resolution.
constexpr float kMinDetailPerSquareInch = 10;
constexpr float kRimInches = 0.2f;  // The edges of a window are not detail of its film.
constexpr float kMinSideInches = 0.75f;

// Light pixels an inch, over the content threshold, in a column that no negative covers.
constexpr int kOpenColumnExcess = 20;

// `measure` must return a value from 0 to 255, since the cast to a byte would wrap anything
// larger.
template <typename Measure>
ByteMap MapPixels(const RgbImage& image, Measure measure) {
  ByteMap map({image.Width(), image.Height()});
  for (int y = 0; y < image.Height(); ++y) {
    const auto row = map.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      row[x] = static_cast<std::uint8_t>(measure(image.At(x, y)));
    }
  }
  return map;
}

void DumpInDebugMode(std::string_view fileName, const LabelMap& map, int dpi) {
  if (IsDebugMode()) DumpMapBmp(fileName, {map.Bytes(), map.Width(), map.Height()}, dpi);
}

// Detail is counted inside the rim but divided by the area of the whole piece, which makes the
// test slightly stricter for small pieces. At 100 dpi, a piece of 200 by 300 pixels covers 6
// square inches and needs 60 detail pixels within its inner 160 by 260. The early return also
// keeps the division from meeting a zero area.
bool HoldsDetail(const LabelMap& content, PixelRect piece, int dpi) {
  if (piece.IsEmpty()) return false;
  const int rim = ToPixels(kRimInches, dpi);
  // Box takes left, right, top, bottom, whereas PixelRect takes left, top, right, bottom.
  const Box inner = Grown({piece.left, piece.right, piece.top, piece.bottom}, -rim, -rim);
  const auto detail = static_cast<float>(CountForegroundInRect(content, inner));
  const double widthInches = static_cast<double>(piece.Width()) / dpi;
  const auto squareInches = static_cast<float>(widthInches * piece.Height() / dpi);
  return detail / squareInches >= kMinDetailPerSquareInch;
}

}  // namespace

// The parameters are read once, here, so a later change to the store does not reach Find(). The
// image must outlive this object.
cFindRectsInZelTemplate::cFindRectsInZelTemplate(const RgbImage& image)
    : m_image(image),
      m_dpi(ParameterStore::Get(param::analysisResolution)),
      m_isNegative(ParameterStore::IsSet(param::photoNegative)),
      m_contentThreshold(ParameterStore::Get(param::contentThreshold)) {}

std::vector<PixelRect> cFindRectsInZelTemplate::Find() const {
  if (m_image.Width() < kMinProfileLength || m_image.Height() < kMinProfileLength) return {};
  const LabelMap light = BuildThresholdMap();
  DumpInDebugMode("_PeltoThreshold.bmp", light, m_dpi);
  const LabelMap content = BuildContentMap();
  DumpInDebugMode("_PeltoContent.bmp", content, m_dpi);

  // Configured windows take precedence; the light map then serves only the debug dump.
  std::vector<PixelRect> candidates = ConfiguredFilmWindows(TemplateType::kLargeFormat, m_dpi);
  if (candidates.empty()) candidates = CutBedIntoPieces(light);

  const EdgeSnapper snapper(m_image, Polarity::kBrighter);
  std::vector<PixelRect> found;
  for (const PixelRect candidate : candidates) {
    // A configured window can reach past the image. One wholly outside becomes empty here, and
    // HoldsDetail rejects it.
    const PixelRect piece = ClipToImage(candidate, m_image);
    if (HoldsDetail(content, piece, m_dpi)) found.push_back(snapper.SnapRect(piece, 0));
  }
  return found;
}

LabelMap cFindRectsInZelTemplate::BuildThresholdMap() const {
  const auto label = [](bool isLight) { return isLight ? kLabelForeground : kLabelBackground; };
  if (m_isNegative) {
    // The orange base of a negative passes little blue.
    return MapPixels(m_image, [&, limit = m_contentThreshold](RgbImage::ConstPixel pixel) {
      return label((pixel[0] + pixel[1]) / 2 >= limit);
    });
  }
  // Positives are judged by gray at half the threshold, so that fairly dark film still counts as
  // lit.
  return MapPixels(m_image, [&, limit = m_contentThreshold / 2](RgbImage::ConstPixel pixel) {
    return label(PixelGray(pixel) >= limit);
  });
}

// The outermost pixels lack diagonal neighbours, so the loops leave them as the map was
// constructed.
LabelMap cFindRectsInZelTemplate::BuildContentMap() const {
  const ByteMap gray = MapPixels(m_image, [](auto pixel) { return PixelGray(pixel); });
  const int minDetail = m_isNegative ? kNegativeDetailLevels : kPositiveDetailLevels;
  LabelMap content(gray.Extent());
  for (int y = 1; y + 1 < gray.Height(); ++y) {
    const auto above = gray.Row(y - 1);
    const auto row = gray.Row(y);
    const auto below = gray.Row(y + 1);
    const auto labels = content.Row(y);
    for (int x = 1; x + 1 < std::ssize(row); ++x) {
      // Flat areas and even gradients cancel to zero. A pixel of 100 among diagonal neighbours of
      // 90 gives 400 - 360 = 40, which is detail on a negative but not on a positive. The absolute
      // value lets dark spots count like bright ones.
      const int laplacian = 4 * row[x] - above[x - 1] - above[x + 1] - below[x - 1] - below[x + 1];
      labels[x] = std::abs(laplacian) >= minDetail ? kLabelForeground : kLabelBackground;
    }
  }
  return content;
}

std::vector<PixelRect> cFindRectsInZelTemplate::CutBedIntoPieces(const LabelMap& light) const {
  const int minSide = ToPixels(kMinSideInches, m_dpi);
  // Added in 64 bits, so that a huge configured threshold saturates instead of overflowing.
  const int openLevel = SaturateToInt(std::int64_t{m_contentThreshold} + kOpenColumnExcess);
  std::vector<PixelRect> pieces;
  for (const Range band : BandsFromRowProfile(light, m_isNegative)) {
    // The height is checked before the column profile is built, the width once the band is split;
    // a side of exactly the minimum passes.
    if (band.Length() < minSide) continue;
    const std::vector<int> profile = BandColumnProfile(light, band, m_dpi);
    for (const Range columns : m_isNegative ? SplitBandNegative(profile, openLevel)
                                            : SplitBandPositive(profile, m_image, band)) {
      if (columns.Length() < minSide) continue;
      pieces.push_back({columns.start, band.start, columns.end, band.end});
    }
  }
  return pieces;
}

}  // namespace vesparol
