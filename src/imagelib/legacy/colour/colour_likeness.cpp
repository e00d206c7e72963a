// A component's pixels are clustered by chroma, and each colour again by gray level. That gives the
// palette with which one would redraw it. A drawing needs a short palette and is matched closely;
// a photograph needs a long one, or its pixels lie far from their entries. The likeness to a
// photograph runs from 0 to 1.

#include "imagelib/legacy/colour/colour_likeness.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/core/status.h"
#include "imagelib/legacy/colour/chroma_clusters.h"
#include "imagelib/legacy/colour/chroma_plane.h"
#include "imagelib/legacy/colour/gray_clusters.h"
#include "imagelib/legacy/colour/luma_chroma.h"

namespace vesparol::imagelib {
namespace {

// No chroma bin counts more than a quarter of the box, lest a backdrop drown the other colours.
constexpr int kBoxToBinLimitRatio = 4;

constexpr std::size_t kMostShades = 14;  // Over all colours.
constexpr double kBlackLevel = 16;       // Every channel of a black shade is below it.

// Spreads are mean squared distances, in levels squared.
constexpr double kChromaSpreadWeight = 2.0;
constexpr double kUndecidedSpread = 748.45;
constexpr double kDecisiveMargin = 200.0;

constexpr double kCertainPhoto = 1.0;
constexpr double kBaseScore = 0.1;
constexpr ClassScores kUnmeasuredScores{
    .junk = kBaseScore, .text = kBaseScore, .photo = 0.36, .drawing = 0.34, .table = kBaseScore};

// The shades of each of the plane's clusters.
using Palette = std::vector<GrayClusters>;

LumaChroma PixelAt(const VardenmorContext& context, int x, int y) {
  if (!context.IsColour()) return {.gray = context.m_gray.At(x, y)};
  const auto& [red, green, blue] = context.m_planes;
  return LumaChroma::FromRgb(red.At(x, y), green.At(x, y), blue.At(x, y));
}

// The pixels of the shape inside `box`, in raster order.
std::vector<LumaChroma> CropLumaChroma(const VardenmorContext& context, const RunShape& shape,
                                       const Box& box) {
  std::vector<LumaChroma> pixels;
  ForEachPixel(shape, box, [&](int x, int y) { pixels.push_back(PixelAt(context, x, y)); });
  return pixels;
}

std::vector<LevelCounts> GrayHistogramsByColour(std::span<const LumaChroma> pixels,
                                                const ChromaPlane& plane) {
  std::vector<LevelCounts> histograms(plane.ClusterCount());
  for (const LumaChroma& pixel : pixels) {
    const ChromaBin& bin = plane.At(pixel.Position());
    if (bin.HasCluster() && !pixel.IsNearBlack()) ++histograms[bin.cluster][pixel.gray];
  }
  return histograms;
}

bool IsBlack(double gray, ChromaCentre chroma) {
  const double red = ChannelExcess(chroma.a);
  const double green = ChannelExcess(chroma.b);
  return std::max({gray + red, gray + green, gray - red - green}) < kBlackLevel;
}

int CountBlackShades(const ChromaPlane& plane, const Palette& palette) {
  int count = 0;
  for (int colour = 0; colour < plane.ClusterCount(); ++colour) {
    for (const double gray : palette[colour].centres) {
      if (IsBlack(gray, plane.Centre(colour))) ++count;
    }
  }
  return count;
}

double SquaredDistance(const LumaChroma& pixel, double gray, ChromaCentre chroma) {
  const auto square = [](double value) { return value * value; };
  return square(gray - pixel.gray) + square(chroma.a - pixel.a) + square(chroma.b - pixel.b);
}

// Nothing for a pixel that belongs to no shade.
std::optional<double> SquaredDistanceToShade(const LumaChroma& pixel, const ChromaPlane& plane,
                                             const Palette& palette) {
  const ChromaBin& bin = plane.At(pixel.Position());
  if (!bin.HasCluster()) return std::nullopt;
  const GrayClusters& shades = palette[bin.cluster];
  const int shade = shades.clusterOf[pixel.gray];
  if (shade == kNone) return std::nullopt;
  return SquaredDistance(pixel, shades.centres[shade], plane.Centre(bin.cluster));
}

// The near-black pixels were not clustered. They count only where the palette has one black that
// they clearly belong to, and are then measured from pure black.
double ColourSpread(std::span<const LumaChroma> pixels, const ChromaPlane& plane,
                    const Palette& palette) {
  const bool hasBlack = CountBlackShades(plane, palette) == 1;
  double squares = 0;
  std::int64_t count = 0;
  for (const LumaChroma& pixel : pixels) {
    std::optional<double> distance;
    if (!pixel.IsNearBlack()) {
      distance = SquaredDistanceToShade(pixel, plane, palette);
    } else if (hasBlack) {
      distance = SquaredDistance(pixel, 0, {kNeutralChroma, kNeutralChroma});
    }
    if (!distance) continue;
    squares += *distance;
    ++count;
  }
  return count > 0 ? squares / static_cast<double>(count) : 0.0;
}

double LikenessFromSpreads(double colourSpread, double chromaSpread) {
  const double excess = colourSpread + chromaSpread * kChromaSpreadWeight - kUndecidedSpread;
  return std::clamp((excess + kDecisiveMargin) / (2 * kDecisiveMargin), 0.0, kCertainPhoto);
}

// The likeness to a photograph; nothing when the clustering lost track. `plane` is scratch.
std::optional<double> MeasureColourClusters(std::span<const LumaChroma> pixels,
                                            std::int64_t boxArea, ChromaPlane& plane) {
  plane.Load(pixels, boxArea / kBoxToBinLimitRatio);
  const VardenmorStatus status = FindChromaClusters(plane);
  if (status == VS_LIMIT) return std::nullopt;
  if (status == VS_OVERFLOW) return kCertainPhoto;

  Palette palette;
  std::size_t shadeCount = 0;
  for (const LevelCounts& histogram : GrayHistogramsByColour(pixels, plane)) {
    std::optional<GrayClusters> shades = FindGrayClusters(histogram);
    if (!shades) return std::nullopt;
    shadeCount += shades->centres.size();
    if (shadeCount > kMostShades) return kCertainPhoto;
    palette.push_back(std::move(*shades));
  }
  return LikenessFromSpreads(ColourSpread(pixels, plane, palette), ChromaSpread(plane));
}

ClassScores ScoresFromLikeness(double likeness) {
  return {.junk = kBaseScore,
          .text = kBaseScore,
          .photo = likeness + kBaseScore,
          .drawing = (1.0 - likeness) + kBaseScore,
          .table = kBaseScore};
}

}  // namespace

void ScoreColourClusters(VardenmorContext& context) {
  if (!context.HasImage()) return;
  ChromaPlane plane;
  for (VardenmorComponent& component : context.m_components) {
    const Box box = Intersection(component.m_box, context.ImageSize().Bounds());
    if (!component.m_nonText || box.IsEmpty()) continue;
    const std::optional<double> likeness =
        MeasureColourClusters(CropLumaChroma(context, component.m_runs, box), box.Area(), plane);
    component.m_scores = likeness ? ScoresFromLikeness(*likeness) : kUnmeasuredScores;
  }
}

}  // namespace vesparol::imagelib
