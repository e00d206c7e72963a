// Each side takes the best evidence there is for it: its own strong edge; the opposite side and the
// average size; the average position; the same side of a slide in line with it; its own faint edge.

#include "control/templates/slot_sides.h"

#include <array>
#include <optional>

namespace vesparol {
namespace {

// Scores of the snapper.
constexpr int kStrongAbove = 60;
constexpr int kWeakUpTo = 30;
constexpr int kMinUsableScore = 15;

// Two strong edges closer than this share of the nominal side are not both the opening's.
constexpr int kMinExtentPercent = 80;

// Only so many rows and columns of a grid share their edges.
constexpr int kSharingLines = 6;

bool IsStrong(const SideEntry& side) { return side.score > kStrongAbove; }
bool IsWeak(const SideEntry& side) { return side.score <= kWeakUpTo; }

// Two opposite sides.
struct SidePair {
  SlotSide start;
  SlotSide end;

  bool IsHorizontal() const { return start == SlotSide::kLeft; }

  bool SpansLongSideOf(const SlideFrame& slot) const {
    return IsHorizontal() == (slot.Orientation() == SlotOrientation::kLandscape);
  }
};

constexpr std::array<SidePair, 2> kSidePairs = {
    {{SlotSide::kLeft, SlotSide::kRight}, {SlotSide::kTop, SlotSide::kBottom}}};

// Truncated toward zero.
class IntegerMean {
 public:
  void Add(int value) {
    m_sum += value;
    ++m_count;
  }
  int ValueOr(int fallback) const { return m_count == 0 ? fallback : m_sum / m_count; }

 private:
  int m_sum = 0;
  int m_count = 0;
};

AverageFit MeasureAverageFit(std::span<const SlideFrame> slots, int longSide, int shortSide) {
  IntegerMean longExtent;
  IntegerMean shortExtent;
  IntegerMean shiftX;
  IntegerMean shiftY;
  for (const SlideFrame& slot : slots) {
    for (const SidePair& pair : kSidePairs) {
      const SideEntry& start = slot.Side(pair.start);
      const SideEntry& end = slot.Side(pair.end);
      if (!IsStrong(start) || !IsStrong(end)) continue;

      IntegerMean& shift = pair.IsHorizontal() ? shiftX : shiftY;
      shift.Add(start.snappedOffset);
      shift.Add(end.snappedOffset);

      const bool isLong = pair.SpansLongSideOf(slot);
      const int nominal = isLong ? longSide : shortSide;
      const int extent = nominal + end.snappedOffset - start.snappedOffset;
      if (extent > nominal * kMinExtentPercent / 100)
        (isLong ? longExtent : shortExtent).Add(extent);
    }
  }
  return {.deltaMajor = longSide - longExtent.ValueOr(longSide),
          .deltaMinor = shortSide - shortExtent.ValueOr(shortSide),
          .shiftX = shiftX.ValueOr(0),
          .shiftY = shiftY.ValueOr(0)};
}

void Choose(SideEntry& side, SideMode mode, int offset) {
  side.mode = mode;
  side.chosenOffset = offset;
}

void PlaceWeakSidesByAverage(SlideFrame& slot, const SidePair& pair, const AverageFit& fit) {
  SideEntry& start = slot.Side(pair.start);
  SideEntry& end = slot.Side(pair.end);
  const int shortfall = pair.SpansLongSideOf(slot) ? fit.deltaMajor : fit.deltaMinor;

  if (IsWeak(start) && IsStrong(end)) {
    Choose(start, SideMode::kFromOppositeSide, end.snappedOffset + shortfall);
  } else if (IsStrong(start) && IsWeak(end)) {
    Choose(end, SideMode::kFromOppositeSide, start.snappedOffset - shortfall);
  } else if (IsWeak(start) && IsWeak(end)) {
    const int shift = pair.IsHorizontal() ? fit.shiftX : fit.shiftY;
    Choose(start, SideMode::kFromAverageShift, shift + shortfall / 2);
    Choose(end, SideMode::kFromAverageShift, shift - shortfall / 2);
  }
}

// The column of the grid along which a left or right side runs, or the row for a top or bottom.
int GridLine(const SlideFrame& slot, SlotSide side) {
  const bool isUpright = side == SlotSide::kLeft || side == SlotSide::kRight;
  return isUpright ? slot.Cell().column : slot.Cell().row;
}

// The offset of the strongest edge in line with this side, among the slides that are turned alike.
std::optional<int> OffsetInLineWith(const SlideFrame& slot, SlotSide side,
                                    std::span<const SlideFrame> slots) {
  const int line = GridLine(slot, side);
  if (line == kNone || line >= kSharingLines) return std::nullopt;

  std::optional<int> offset;
  int bestScore = kStrongAbove;
  for (const SlideFrame& other : slots) {
    const bool isInLine =
        GridLine(other, side) == line && other.Orientation() == slot.Orientation();
    if (isInLine && other.Side(side).score > bestScore) {
      bestScore = other.Side(side).score;
      offset = other.Side(side).snappedOffset;
    }
  }
  return offset;
}

void PlaceRemainingSide(SlideFrame& slot, SlotSide side, std::span<const SlideFrame> slots) {
  SideEntry& entry = slot.Side(side);
  const std::optional<int> inLine =
      entry.score < kWeakUpTo ? OffsetInLineWith(slot, side, slots) : std::nullopt;
  if (IsStrong(entry)) {
    entry.mode = SideMode::kSnapped;
  } else if (inLine) {
    Choose(entry, SideMode::kFromRowOrColumn, *inLine);
  } else if (entry.score >= kMinUsableScore) {
    Choose(entry, SideMode::kWeakSnap, entry.snappedOffset);
  }
}

}  // namespace

AverageFit ChooseSlotSides(std::span<SlideFrame> slots, int dpi) {
  const AverageFit fit =
      MeasureAverageFit(slots, SlideFrame::LongSide(dpi), SlideFrame::ShortSide(dpi));
  for (SlideFrame& slot : slots) {
    for (const SidePair& pair : kSidePairs) PlaceWeakSidesByAverage(slot, pair, fit);
    for (const SlotSide side : kSlotSides) {
      if (slot.Side(side).mode == SideMode::kUnmoved) PlaceRemainingSide(slot, side, slots);
    }
  }
  return fit;
}

}  // namespace vesparol
