// The configuration says where the slots are, but a mount has play in its slot, may lie either way
// round, or may be missing. Each slot is therefore tested for a slide, turned to its brighter
// orientation and snapped to the edges of the opening.

#include "control/templates/slot_finder.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <variant>

#include "control/refine/edge_snapper.h"
#include "control/refine/slide_frame.h"
#include "control/templates/slot_sides.h"
#include "services/inches.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/running_stats.h"
#include "services/saturate.h"
#include "services/template_type.h"
#include "services/tovask_config.h"

namespace vesparol {
namespace {

constexpr int kMaxSlots = 25;

// Pixels from a slot's centre to the sides of the boxes that are tested for a slide.
constexpr int kBrightnessBoxReach = 10;
constexpr int kTextureBoxReach = 8;

constexpr int kTexturePasses = 20;
constexpr double kMaxEmptyDeviation = 2.0;  // Gray levels.

// ---- The configured slots

// Null unless the record is of that kind and belongs to the holder with slots.
template <typename Layout>
const Layout* AsSlotLayout(const TemplateRecord& record) {
  const Layout* layout = std::get_if<Layout>(&record);
  const bool applies = layout != nullptr && static_cast<TemplateType>(layout->templateType) ==
                                                TemplateType::kSlidesInSlots;
  return applies ? layout : nullptr;
}

int GridCentre(float firstInches, float pitchInches, int index, int dpi) {
  return SaturateToInt(ToPixels(firstInches, dpi) +
                       std::int64_t{index} * ToPixels(pitchInches, dpi));
}

// Row by row.
std::vector<SlideFrame> GridSlots(const SlotGrid& grid, int dpi) {
  const int count = std::min(
      std::clamp(grid.rows, 0, kMaxSlots) * std::clamp(grid.columns, 0, kMaxSlots), kMaxSlots);
  std::vector<SlideFrame> slots;
  for (int i = 0; i < count; ++i) {
    const GridCell cell = {.row = i / grid.columns, .column = i % grid.columns};
    const Point centre = {GridCentre(grid.firstCentreX, grid.columnPitch, cell.column, dpi),
                          GridCentre(grid.firstCentreY, grid.rowPitch, cell.row, dpi)};
    slots.emplace_back(centre, dpi, cell);
  }
  return slots;
}

// Those of the first grid, then the single ones.
std::vector<SlideFrame> ConfiguredSlots(int dpi) {
  const std::span<const TemplateRecord> layouts = ConfiguredTemplateLayouts();
  std::vector<SlideFrame> slots;
  const auto grid = std::ranges::find_if(layouts, AsSlotLayout<SlotGrid>);
  if (grid != layouts.end()) slots = GridSlots(std::get<SlotGrid>(*grid), dpi);

  for (const TemplateRecord& record : layouts) {
    const SlotPosition* single = AsSlotLayout<SlotPosition>(record);
    if (single == nullptr || std::ssize(slots) == kMaxSlots) continue;
    slots.emplace_back(Point{ToPixels(single->centreX, dpi), ToPixels(single->centreY, dpi)}, dpi);
  }
  return slots;
}

// ---- What is in them

std::int64_t SumSamples(const RgbImage& image, PixelRect rect) {
  const PixelRect inside = ClipToImage(rect, image);
  std::int64_t sum = 0;
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) {
      const RgbImage::ConstPixel pixel = image.At(x, y);
      sum += pixel[0] + pixel[1] + pixel[2];
    }
  }
  return sum;
}

// `box` lies inside the image and is not empty.
std::int64_t MeanSample(const RgbImage& image, PixelRect box) {
  return SumSamples(image, box) / (std::int64_t{box.Width()} * box.Height() * RgbImage::kChannels);
}

// Reads only the left column, once for each pass, which lowers the sample deviation a little.
double TextureDeviation(const RgbImage& image, PixelRect box) {
  RunningStats levels;
  for (int y = box.top; y < box.bottom; ++y)
    levels.Add(Luma(image.At(box.left, y)), kTexturePasses);
  return levels.StdDev();
}

// An empty slot shows open light, or the flat surface of a blanking plate.
bool IsSlotOccupied(const RgbImage& image, const SlideFrame& slot) {
  const Point centre = slot.Center();
  if (centre.x < 0 || centre.x >= image.Width() || centre.y < 0 || centre.y >= image.Height()) {
    return false;
  }
  const auto boxOf = [&](int reach) {
    return ClipToImage({centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach},
                       image);
  };
  return MeanSample(image, boxOf(kBrightnessBoxReach)) <=
             ParameterStore::Get(param::slotBrightnessLimit) &&
         TextureDeviation(image, boxOf(kTextureBoxReach)) > kMaxEmptyDeviation;
}

// Turned the wrong way, the opening takes in some of the dark mount.
void ChooseSlotOrientation(const RgbImage& image, SlideFrame& slot) {
  const auto lightWhen = [&](SlotOrientation orientation) {
    slot.UpdateRect(orientation);
    return SumSamples(image, slot.TemplateRect());
  };
  const std::int64_t portrait = lightWhen(SlotOrientation::kPortrait);
  const std::int64_t landscape = lightWhen(SlotOrientation::kLandscape);
  if (portrait >= landscape) slot.UpdateRect(SlotOrientation::kPortrait);
}

void LogSlides(std::span<const SlideFrame> slides, const AverageFit& fit) {
  const SideLog log("TovaskResults", "_TovaskResults.txt");
  log.Printf("DeltaMajor %d   DeltaMinor %d", fit.deltaMajor, fit.deltaMinor);
  log.Printf("Nominal X  %d   Nominal Y  %d", fit.shiftX, fit.shiftY);
  int number = 0;
  for (const SlideFrame& slide : slides) {
    log.Printf("># %d", ++number);
    slide.LogTemplateRect(log);
    slide.LogAdjustedRect(log);
    slide.LogSides(log);
  }
  log.WriteLine("># 0");
}

}  // namespace

CFindSlidesInTemplate::CFindSlidesInTemplate(const RgbImage& image) : m_image(image) {}

std::optional<std::vector<PixelRect>> CFindSlidesInTemplate::Find() const {
  const int dpi = ParameterStore::Get(param::analysisResolution);
  std::vector<SlideFrame> slots = ConfiguredSlots(dpi);
  if (slots.empty()) return std::nullopt;
  std::erase_if(slots, [&](const SlideFrame& slot) { return !IsSlotOccupied(m_image, slot); });

  const EdgeSnapper snapper(m_image, Polarity::kBrighter);
  for (SlideFrame& slot : slots) {
    ChooseSlotOrientation(m_image, slot);
    snapper.SnapSlot(slot);
  }
  const AverageFit fit = ChooseSlotSides(slots, dpi);
  if (IsDebugMode()) LogSlides(slots, fit);

  std::vector<PixelRect> openings(slots.size());
  std::ranges::transform(slots, openings.begin(), &SlideFrame::AdjustedRect);
  return openings;
}

}  // namespace vesparol
