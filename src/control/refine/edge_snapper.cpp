// All three rules work alike: grow the rectangle by a margin, take the profiles of its rows and of
// its columns, and search each from both ends. The Laplace map is made only for the rectangle in
// hand, since the items cover little of the bed and prints do not need it at all.

#include "control/refine/edge_snapper.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "control/refine/edge_search.h"
#include "control/refine/laplace_map.h"
#include "control/refine/line_profiles.h"
#include "control/refine/slide_frame.h"
#include "services/bitmap_dump.h"
#include "services/inches.h"
#include "services/log_switches.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/saturate.h"

namespace vesparol {
namespace {

constexpr float kSlotMarginInches = 0.14F;
constexpr int kMinSearchLines = 2;
constexpr int kStrongEdgeLevel = 150;  // Gray level in the Laplace map.
constexpr int kLaplaceDumpDpi = 75;
constexpr int kWhite = 255;

// The lines to cut off either end of a profile; 0 where no edge was found.
struct Insets {
  int start = 0;
  int end = 0;
};

void DumpLaplaceMap(const RgbImage& image) {
  if (ReadLogSwitch("bitmaps") == 0) return;
  try {
    DumpImageBmp("_Laplace.bmp", LaplaceMap(image, image.Bounds()), kLaplaceDumpDpi);
  } catch (const std::bad_alloc&) {
    // Diagnosis must not change the answer: only the dump is lost.
  }
}

// Inside the image. One too thin to hold an edge is empty, and so are its profiles.
PixelRect SearchRect(const RgbImage& image, PixelRect rect, std::int64_t margin) {
  const PixelRect search =
      ClipToImage({SaturateToInt(rect.left - margin), SaturateToInt(rect.top - margin),
                   SaturateToInt(rect.right + margin), SaturateToInt(rect.bottom + margin)},
                  image);
  return std::min(search.Width(), search.Height()) < kMinSearchLines ? PixelRect() : search;
}

// Only a margin above 0 grows the rectangle.
int GrowthOf(int margin) { return std::max(margin, 0); }

// A dark item on a bright background becomes a bright one on a background near 0.
LineProfile InvertProfile(LineProfile mean) {
  for (int& level : mean) level = kWhite - level;
  return LoweredToFloor(std::move(mean));
}

// The mean gray of each row and column, such that it rises towards the item.
LineProfiles RisingProfiles(const RgbImage& image, PixelRect search, Polarity polarity) {
  LineProfiles mean = MeanGrayProfiles(image, search);
  if (polarity == Polarity::kBrighter) return mean;
  return {InvertProfile(std::move(mean.rows)), InvertProfile(std::move(mean.columns))};
}

struct SearchProfiles {
  EdgeProfiles rows;
  EdgeProfiles columns;
};

SearchProfiles TakeProfiles(const RgbImage& image, PixelRect search, Polarity polarity) {
  const RgbImage map = LaplaceMap(image, search);
  LineProfiles mean = RisingProfiles(image, search, polarity);
  LineProfiles laplace = MeanGrayProfiles(map, map.Bounds());
  LineProfiles strongEdges = BrightCountProfiles(map, map.Bounds(), kStrongEdgeLevel);
  return {{std::move(mean.rows), std::move(laplace.rows), std::move(strongEdges.rows)},
          {std::move(mean.columns), std::move(laplace.columns), std::move(strongEdges.columns)}};
}

Insets FindRectEdges(EdgeProfiles profiles) {
  const int start = FindRectEdge(profiles);
  profiles.Reverse();
  return {start, FindRectEdge(profiles)};
}

Insets FindPhotoEdges(LineProfile mean) {
  const int start = FindPhotoEdge(mean);
  std::ranges::reverse(mean);
  return {start, FindPhotoEdge(mean)};
}

PixelRect MovedToEdges(PixelRect rect, PixelRect search, Insets rows, Insets columns) {
  if (columns.start > 0) rect.left = search.left + columns.start;
  if (rows.start > 0) rect.top = search.top + rows.start;
  if (columns.end > 0) rect.right = search.right - columns.end;
  if (rows.end > 0) rect.bottom = search.bottom - rows.end;
  return rect;
}

void NoteEdge(SideEntry& side, int score, int offset) {
  side.score = score;
  side.snappedOffset = offset;
  side.mode = SideMode::kUnmoved;
}

// From the slot's side to the edge found `inset` lines in, positive to the right or down. The side
// is taken to lie `expected` lines in even where the image cuts the margin short; a negative
// `expected` marks the far side, so without a margin both sides count as near ones.
int OffsetFromSide(int inset, int expected) {
  return expected >= 0 ? inset - expected : -expected - inset;
}

void SnapSlotSides(EdgeProfiles profiles, int margin, SideEntry& start, SideEntry& end) {
  const int expectedInset = std::abs(margin);
  const SlotEdge startEdge = FindSlotEdge(profiles, expectedInset);
  NoteEdge(start, startEdge.score, OffsetFromSide(startEdge.inset, margin));
  profiles.Reverse();
  const SlotEdge endEdge = FindSlotEdge(profiles, expectedInset);
  NoteEdge(end, endEdge.score, OffsetFromSide(endEdge.inset, -margin));
}

}  // namespace

EdgeSnapper::EdgeSnapper(const RgbImage& image, Polarity polarity)
    : m_image(image),
      m_polarity(polarity),
      m_dpi(ParameterStore::Get(param::analysisResolution)),
      m_snapLog("SnapLog", "_LogSnap.txt") {
  m_snapLog.Remove();
  DumpLaplaceMap(image);
}

PixelRect EdgeSnapper::SnapRect(PixelRect rect, float marginInches) const {
  const int margin = ToPixels(marginInches, m_dpi);
  const PixelRect search = SearchRect(m_image, rect, GrowthOf(margin));
  SearchProfiles profiles = TakeProfiles(m_image, search, m_polarity);
  const Insets rows = FindRectEdges(std::move(profiles.rows));
  const Insets columns = FindRectEdges(std::move(profiles.columns));
  m_snapLog.Printf("L %d    T %d    R %d    B %d", columns.start, rows.start - margin, columns.end,
                   rows.end);
  return MovedToEdges(rect, search, rows, columns);
}

PixelRect EdgeSnapper::SnapPhotoRect(PixelRect rect, float marginInches) const {
  const PixelRect search = SearchRect(m_image, rect, GrowthOf(ToPixels(marginInches, m_dpi)));
  LineProfiles rising = RisingProfiles(m_image, search, m_polarity);
  const Insets rows = FindPhotoEdges(std::move(rising.rows));
  const Insets columns = FindPhotoEdges(std::move(rising.columns));
  return MovedToEdges(rect, search, rows, columns);
}

void EdgeSnapper::SnapSlot(SlideFrame& slot) const {
  const int margin = ToPixels(kSlotMarginInches, m_dpi);
  const PixelRect search = SearchRect(m_image, slot.AdjustedRect(), GrowthOf(margin));
  if (search == PixelRect()) {
    for (const SlotSide side : kSlotSides) NoteEdge(slot.Side(side), 0, 0);
    return;
  }
  SearchProfiles profiles = TakeProfiles(m_image, search, Polarity::kBrighter);
  SnapSlotSides(std::move(profiles.rows), margin, slot.Side(SlotSide::kTop),
                slot.Side(SlotSide::kBottom));
  SnapSlotSides(std::move(profiles.columns), margin, slot.Side(SlotSide::kLeft),
                slot.Side(SlotSide::kRight));
}

}  // namespace vesparol
