#include "host/exclusion_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "services/log.h"
#include "services/parameter_store.h"
#include "services/saturate.h"

namespace vesparol {
namespace {

using LumaBands = ExclusionMask::LumaBands;

constexpr int kAreaUnitsPerInch = 300;
// An area lies along an edge when it stays within the quarter of the bed next to that edge.
constexpr int kEdgeBandsPerSide = 4;
constexpr double kLidGamma = 2.2;
constexpr std::size_t kMaxRecolourAreas = 8;

// Values of param::maskSampleLayout.
constexpr int kColourLayout = 0;
constexpr int kGrayLayout = 19;

constexpr int kNeutralChroma = 128;
constexpr int kNeutralChromaLimit = 18;  // Levels from neutral at which a pixel has a colour.

constexpr LumaBands kDefaultBands = {{100, 240}, {0, 100}};

// These models have bands of their own for their first recolour areas.
constexpr std::array<std::string_view, 3> kModelsWithOwnBands = {"Q445", "Q772", "Q881"};
constexpr std::array<LumaBands, 6> kOwnBands = {{{{148, 184}, {40, 104}},
                                                 {{18, 80}, {0, 1}},
                                                 {{150, 210}, {50, 80}},
                                                 {{205, 220}, {0, 1}},
                                                 {{130, 225}, {0, 1}},
                                                 {{120, 235}, {0, 120}}}};

LumaBands BandsOfRecolourArea(std::size_t index) {
  const bool hasOwnBands =
      std::ranges::count(kModelsWithOwnBands, ParameterStore::GetText(param::modelString)) > 0;
  return hasOwnBands && index < kOwnBands.size() ? kOwnBands[index] : kDefaultBands;
}

// At 75 dpi or less every side shrinks to a quarter at least, so that sums of two cannot overflow.
ScanBedArea InAnalysisPixels(const ScanBedArea& area, int dpi) {
  const auto pixels = [dpi](std::int64_t units) {
    return static_cast<int>(units * dpi / kAreaUnitsPerInch);
  };
  return {area.flags, pixels(area.left), pixels(area.top), pixels(area.right), pixels(area.bottom)};
}

// The image is linear, whereas the lid's colour is given with gamma.
std::uint8_t LinearLidGray() {
  const int level = std::max(ParameterStore::Get(param::scannerLidColor), 0);
  return static_cast<std::uint8_t>(SaturateToInt(255 * std::pow(level / 255.0, kLidGamma) + 0.5));
}

// Luma and chroma with the weights of digital video in 256ths, as the mask tests them.
bool IsInBands(RgbImage::ConstPixel pixel, const LumaBands& bands) {
  const int luma = (77 * pixel[0] + 150 * pixel[1] + 29 * pixel[2]) >> 8;
  const auto holds = [luma](LevelRange band) { return band.low <= luma && luma <= band.high; };
  return holds(bands.a) || holds(bands.b);
}

bool IsNeutral(RgbImage::ConstPixel pixel) {
  const int blueChroma = (128 * pixel[2] + 32768 - 43 * pixel[0] - 85 * pixel[1]) >> 8;
  const int redChroma = (128 * pixel[0] + 32768 - 107 * pixel[1] - 21 * pixel[2]) >> 8;
  return std::abs(blueChroma - kNeutralChroma) < kNeutralChromaLimit &&
         std::abs(redChroma - kNeutralChroma) < kNeutralChromaLimit;
}

bool IsBottomMarginOff() {
  return ParameterStore::IsSet(param::hostFlag75) && ParameterStore::IsSet(param::hostFlag72);
}

bool IsRecolouringOn() {
  return ParameterStore::IsSet(param::hostFlag75) || ParameterStore::IsSet(param::hostFlag76);
}

}  // namespace

std::span<const ScanBedArea> HostExclusionAreas() noexcept {
  const auto* areas = ParameterStore::GetAddress<ScanBedArea>(param::exclusionAreas);
  const int count = ParameterStore::Get(param::exclusionAreaCount);
  if (areas == nullptr || count <= 0) return {};
  return {areas, static_cast<std::size_t>(count)};
}

void ExclusionMask::Init(int width, int height, int dpi) {
  m_bed = m_insideMargins = {0, 0, width, height};
  m_recolourAreas.clear();

  const bool onAdapter = ParameterStore::IsSet(param::scannerUseKVA);
  LogValue("Num Exclusion Areas", onAdapter ? 0 : ParameterStore::Get(param::exclusionAreaCount));
  if (onAdapter) return;

  for (const ScanBedArea& given : HostExclusionAreas()) {
    LogPrintf("  <%d>  L %d, T %d, R %d, B %d", given.flags, given.left, given.top, given.right,
              given.bottom);
    const ScanBedArea area = InAnalysisPixels(given, dpi);
    if ((area.flags & kAreaEdge) != 0) AddEdgeArea(area);
    if ((area.flags & (kAreaRecolour | kAreaRecolourNeutral)) != 0) AddRecolourArea(area);
  }
}

// An area belongs to each edge whose quarter of the bed holds it. Areas count columns from 0 but
// rows from 1, and include both ends.
void ExclusionMask::AddEdgeArea(const ScanBedArea& area) {
  const int width = m_bed.Width();
  const int height = m_bed.Height();

  const int sideMargin = std::clamp(area.right - area.left + 1, 0, width);
  if (area.right <= width / kEdgeBandsPerSide) {
    m_insideMargins.left = sideMargin;
  } else if (area.left >= std::int64_t{width} * (kEdgeBandsPerSide - 1) / kEdgeBandsPerSide) {
    m_insideMargins.right = width - sideMargin;
  }

  if (area.bottom <= height / kEdgeBandsPerSide) {
    m_insideMargins.top = std::max(area.bottom, 0);
  } else if (area.top >= std::int64_t{height} * (kEdgeBandsPerSide - 1) / kEdgeBandsPerSide &&
             !IsBottomMarginOff()) {
    m_insideMargins.bottom = std::clamp(area.top - 1, 0, height);
  }
}

void ExclusionMask::AddRecolourArea(const ScanBedArea& area) {
  // The last area of the list decides for all.
  m_testsBands = (area.flags & kAreaRecolourNeutral) != 0;
  if (m_recolourAreas.size() == kMaxRecolourAreas) return;

  const PixelRect rect{area.left, area.top - 1, area.right + 1, area.bottom};
  m_recolourAreas.push_back({rect, BandsOfRecolourArea(m_recolourAreas.size())});
}

void ExclusionMask::Apply(RgbImage& image) const {
  const int layout = ParameterStore::Get(param::maskSampleLayout);
  if (layout != kColourLayout && layout != kGrayLayout) return;

  // All paint is the same gray, so the order of painting does not matter.
  const std::uint8_t lidGray = LinearLidGray();
  PaintMargins(image, lidGray);
  if (!IsRecolouringOn()) return;
  for (const RecolourArea& area : m_recolourAreas) Recolour(image, area, lidGray);
}

void ExclusionMask::PaintMargins(RgbImage& image, std::uint8_t lidGray) const {
  FillRect24(image, {0, 0, m_bed.right, m_insideMargins.top}, lidGray);
  FillRect24(image, {0, m_insideMargins.bottom, m_bed.right, m_bed.bottom}, lidGray);
  FillRect24(image, {0, 0, m_insideMargins.left, m_bed.bottom}, lidGray);
  FillRect24(image, {m_insideMargins.right, 0, m_bed.right, m_bed.bottom}, lidGray);
}

void ExclusionMask::Recolour(RgbImage& image, const RecolourArea& area,
                             std::uint8_t lidGray) const {
  const bool ignoresColour = ParameterStore::Get(param::maskSampleLayout) == kGrayLayout;
  const auto showsLid = [&](RgbImage::ConstPixel pixel) {
    return IsInBands(pixel, area.bands) && (ignoresColour || IsNeutral(pixel));
  };

  const PixelRect rect = ClipToImage(area.rect, image);
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const RgbImage::Pixel pixel = image.At(x, y);
      if (!m_testsBands || showsLid(pixel)) std::ranges::fill(pixel, lidGray);
    }
  }
}

}  // namespace vesparol
