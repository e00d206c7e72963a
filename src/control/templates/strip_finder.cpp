// Each window is cut down to its film. A large transparency is then found already; a strip is cut
// out, given a tone of its own and handed to the library as if it were the whole bed. Empty windows
// and unexposed frames are told by their lack of texture.

#include "control/templates/strip_finder.h"

#include <cstdint>
#include <optional>

#include "control/templates/film_windows.h"
#include "control/templates/strip_edges.h"
#include "imagelib/imagelib.h"
#include "services/bitmap_iterator.h"
#include "services/log.h"
#include "services/log_switches.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/saturate.h"
#include "services/tone_curve.h"

namespace vesparol {
namespace {

constexpr double kWindowGrowthInches = 0.09;  // The play of a holder on the bed.
constexpr int kMinWindowRows = 2;

constexpr double kStripGamma = 2.2;
constexpr int kWhite = 255;
constexpr int kWhitePointWithoutPeak = 240;
constexpr double kMinMajorPeakPercent = 5.0;

constexpr int kRimDivisor = 8;  // An eighth on each side may be holder or film base.
constexpr double kMaxFlatDeviation = 4.0;

bool IsTexturedRegion(const RgbImage& image, PixelRect rect) {
  const int rimX = rect.Width() / kRimDivisor;
  const int rimY = rect.Height() / kRimDivisor;
  const PixelRect inner{rect.left + rimX, rect.top + rimY, rect.right - rimX, rect.bottom - rimY};
  const double deviation = HistogramOfRect(image, inner).StdDev();
  if (deviation > kMaxFlatDeviation) return true;
  LogPrintf("Region discarded -> StdDev %3.2f: Left %d, Top %d, Right %d, Bottom %d", deviation,
            inner.left, inner.top, inner.right, inner.bottom);
  return false;
}

// A small brightest peak is stray light, and becomes white. A large one is film, and gets headroom.
int WhitePointOf(const RgbImage& crop) {
  const std::vector<PeakRange> peaks = HistogramOfRect(crop, crop.Bounds()).FindPeaks();
  if (IsDetailedLogEnabled()) {
    for (const PeakRange& peak : peaks) {
      LogPrintf("%d %d %d %3.2f", peak.start, peak.peak, peak.end, peak.percent);
    }
  }
  if (peaks.empty()) return kWhitePointWithoutPeak;
  const PeakRange& brightest = peaks.back();
  if (brightest.percent < kMinMajorPeakPercent) return brightest.peak;
  return brightest.end + (kWhite - brightest.end) / 2;
}

// The window's pixels in the tone that the library expects.
RgbImage CropWindow(const RgbImage& image, PixelRect window) {
  RgbImage crop = CopyRect24(image, window);
  const int whitePoint = WhitePointOf(crop);
  ToneCurve::InitGamma(kStripGamma).Apply(crop);
  StretchContrast(crop.Samples(), {0, whitePoint}, {0, kWhite});
  return crop;
}

imagelib::VardenmorStatus SearchForFrames(imagelib::VardenmorContext& context) {
  if (ParameterStore::IsSet(param::photoNegative)) {
    LogLine("\tNegative Strips  >>  VardenmorFindNegatives");
    return VardenmorFindNegatives(context);
  }
  LogLine("\tPositive Strips  >>  VardenmorAnalyzePositiveStrips");
  return VardenmorAnalyzePositiveStrips(context);
}

// Empty when the library broke off, for lack of memory or on an outline it could not follow: the
// frames it had listed may then be only some of them, and an empty list would pass for an empty
// window. After any other failure, whatever frames it got as far as listing are still good.
std::optional<std::vector<PixelRect>> FindFrames(const RgbImage& crop, int dpi) {
  imagelib::VardenmorContext context;
  const imagelib::InputImage input{.bitsPerPixel = RgbImage::kBitsPerPixel,
                                   .size = {crop.Width(), crop.Height()},
                                   .resolution = {dpi, dpi},
                                   .data = crop.Samples().data()};
  if (InternalizeData(context, input) == imagelib::VS_FAILED) return std::nullopt;
  if (SearchForFrames(context) == imagelib::VS_FAILED) return std::nullopt;

  std::vector<PixelRect> frames;
  for (const imagelib::VardenmorRegion& region : context.m_regions) {
    const Box& box = region.m_box;
    if (!region.m_hidden) frames.push_back(ClipToImage({box.x0, box.y0, box.x1, box.y1}, crop));
  }
  return frames;
}

}  // namespace

CFindStripsInTemplate::CFindStripsInTemplate(const RgbImage& image, TemplateType holder)
    : m_image(image),
      m_holder(HoldsStrips(holder) ? TemplateType::kStrips : holder),
      m_dpi(ParameterStore::Get(param::analysisResolution)) {}

std::optional<std::vector<PixelRect>> CFindStripsInTemplate::Find() const {
  const std::vector<PixelRect> windows = LoadWindows();
  std::vector<PixelRect> found;
  for (int index = 0; index < std::ssize(windows); ++index) {
    LogValue("Strip", index);
    const std::optional<std::vector<PixelRect>> film = ProcessWindow(windows[index]);
    if (!film) return std::nullopt;
    found.insert(found.end(), film->begin(), film->end());
  }
  return found;
}

// They come out inside the image, but may be empty.
std::vector<PixelRect> CFindStripsInTemplate::LoadWindows() const {
  const std::int64_t growth = SaturateToInt(m_dpi * kWindowGrowthInches + 0.5);
  const auto nearSide = [=](int side) { return SaturateToInt(side - growth); };
  const auto farSide = [=](int side, int imageEnd) {
    return side + growth > imageEnd ? imageEnd - 1 : SaturateToInt(side + growth);
  };

  std::vector<PixelRect> windows = ConfiguredFilmWindows(m_holder, m_dpi);
  for (PixelRect& window : windows) {
    const PixelRect grown{nearSide(window.left), nearSide(window.top),
                          farSide(window.right, m_image.Width()),
                          farSide(window.bottom, m_image.Height())};
    window = ClipToImage(grown, m_image);
  }
  return windows;
}

std::optional<std::vector<PixelRect>> CFindStripsInTemplate::ProcessWindow(PixelRect window) const {
  const std::vector<PixelRect> none;
  if (window.IsEmpty() || window.Height() < kMinWindowRows) return none;
  const PixelRect film = RefineWindowEdges(m_image, window, m_dpi);
  if (m_holder == TemplateType::kLargeFormat) {
    if (IsTexturedRegion(m_image, film)) return std::vector{film};
    return none;
  }

  const RgbImage crop = CropWindow(m_image, film);
  const std::optional<std::vector<PixelRect>> found = FindFrames(crop, m_dpi);
  if (!found) return std::nullopt;
  std::vector<PixelRect> frames;
  for (const PixelRect frame : *found) {
    if (!IsTexturedRegion(crop, frame)) continue;
    frames.push_back({frame.left + film.left, frame.top + film.top, frame.right + film.left,
                      frame.bottom + film.top});
  }
  return frames;
}

}  // namespace vesparol
