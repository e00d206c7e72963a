// What differs from the bed is cut into items, and each is squared to its own skew. The model is
// trusted as far as it explains the image: large items with next to nothing left over are the
// photos, whereas many scraps mean that the bed's colour also runs through what lies on it.

#include "imagelib/finders/photo/background/background_map.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "imagelib/core/areas.h"
#include "imagelib/finders/photo/background/item_lists.h"
#include "imagelib/finders/photo/background/item_map.h"
#include "imagelib/finders/photo/core/skew_estimators.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

constexpr double kSmallPrintSquareInches = 13.2;
constexpr double kFullPrintSquareInches = 17.5;  // 3.5 by 5 inches.
constexpr double kWholeBedSquareInches = 95.0;

constexpr double kMaxScrapSquareInches = 1.0;
// How many times the largest item has to outweigh the scraps.
constexpr double kMaskMinTimesScraps = 25.0;
constexpr double kPhotosMinTimesScraps = 50.0;

constexpr double kCleanBedMinBareSquareInches = 1.5;
constexpr double kCleanBedMaxScrapSquareInches = 1.5;
constexpr double kCleanBedMaxScrapShare = 0.025;  // Of the bare bed.

BackgroundMode JudgeByLargestItem(const BedAreas& areas) {
  if (areas.scraps > kMaxScrapSquareInches || areas.items < kSmallPrintSquareInches) {
    return BackgroundMode::kUnusable;
  }
  if (areas.largestItem < kSmallPrintSquareInches) {
    const bool isSwamped = kMaskMinTimesScraps * areas.scraps > areas.largestItem;
    return isSwamped ? BackgroundMode::kUnusable : BackgroundMode::kMask;
  }
  if (areas.largestItem == kSmallPrintSquareInches) return BackgroundMode::kUnusable;
  const bool standsOut = areas.largestItem > kFullPrintSquareInches ||
                         areas.largestItem > kPhotosMinTimesScraps * areas.scraps;
  return standsOut ? BackgroundMode::kPhotos : BackgroundMode::kMask;
}

bool HasPrintsOnCleanBed(const BedAreas& areas) {
  const double bare = areas.image - areas.items;
  return bare > kCleanBedMinBareSquareInches && areas.scraps < kCleanBedMaxScrapSquareInches &&
         areas.scraps / bare < kCleanBedMaxScrapShare && areas.items > kFullPrintSquareInches;
}

BedAreas MeasureAreas(const VardenmorContext& context, std::int64_t scrapPixels) {
  std::int64_t total = 0;
  std::int64_t largest = 0;
  for (const VardenmorComponent& item : context.m_components) {
    total += item.m_area;
    largest = std::max(largest, item.m_area);
  }
  const int dpi = context.m_dpi;
  return {.image = Share(context.m_gray.Width(), dpi) * Share(context.m_gray.Height(), dpi),
          .items = ToSquareInches(total, dpi),
          .largestItem = ToSquareInches(largest, dpi),
          .scraps = ToSquareInches(scrapPixels, dpi),
          .itemCount = static_cast<int>(context.m_components.size())};
}

LabelMap PaintItems(const VardenmorContext& context, Label items, Label bed) {
  LabelMap map(context.ImageSize(), bed);
  for (const VardenmorComponent& item : context.m_components) {
    PaintRunShape(map, item.m_runs, items);
  }
  return map;
}

}  // namespace

BackgroundMode DecideBackgroundMode(const BedAreas& areas) {
  // It may be several photos that have run together, or a lid of an unexpected colour.
  if (areas.itemCount == 1 && areas.largestItem > kWholeBedSquareInches) {
    return BackgroundMode::kMask;
  }
  return HasPrintsOnCleanBed(areas) ? BackgroundMode::kPhotos : JudgeByLargestItem(areas);
}

std::optional<BackgroundModel> BuildBackgroundMap(VardenmorContext& context,
                                                  std::optional<Range> bedLevels) {
  const Size image = context.ImageSize();
  if (image.IsEmpty() || context.m_dpi < 1) return BackgroundModel{.map = LabelMap(image)};

  std::vector<ShapeRecord> items =
      MergeSparsePieces(TraceRegions(BuildItemMap(context, bedLevels)), image);
  std::int64_t scrapPixels = RemoveSmallItems(items, context.m_dpi);
  context.m_components.clear();
  for (ShapeRecord& item : items) {
    context.m_components.push_back(ComponentFromShape(std::move(item)));
  }
  if (SquareComponentsToOwnSkew(context) != VS_OK) return std::nullopt;
  scrapPixels += RemoveOverlappedItems(context.m_components);

  const BackgroundMode mode = DecideBackgroundMode(MeasureAreas(context, scrapPixels));
  if (mode != BackgroundMode::kUnusable) {
    context.m_residualMap = PaintItems(context, kLabelBackground, kLabelForeground);
  }
  return BackgroundModel{PaintItems(context, kLabelForeground, kLabelBackground), mode};
}

}  // namespace vesparol::imagelib
