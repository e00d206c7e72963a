#include "control/refine/slide_frame.h"

#include <cstdint>

#include "services/inches.h"
#include "services/saturate.h"

namespace vesparol {
namespace {

constexpr float kLongSideInches = 1.36F;
constexpr float kShortSideInches = 0.96F;

int Moved(int coordinate, int offset) { return SaturateToInt(std::int64_t{coordinate} + offset); }

}  // namespace

int SideEntry::AppliedOffset() const {
  if (mode == SideMode::kUnmoved) return 0;
  return mode == SideMode::kSnapped ? snappedOffset : chosenOffset;
}

int SlideFrame::LongSide(int dpi) { return ToPixels(kLongSideInches, dpi); }

int SlideFrame::ShortSide(int dpi) { return ToPixels(kShortSideInches, dpi); }

SlideFrame::SlideFrame(Point centre, int dpi, GridCell cell)
    : m_centre(centre), m_dpi(dpi), m_cell(cell) {
  UpdateRect(SlotOrientation::kPortrait);
}

void SlideFrame::UpdateRect(SlotOrientation orientation) {
  const bool isLandscape = orientation == SlotOrientation::kLandscape;
  const int width = isLandscape ? LongSide(m_dpi) : ShortSide(m_dpi);
  const int height = isLandscape ? ShortSide(m_dpi) : LongSide(m_dpi);
  const int left = Moved(m_centre.x, -(width / 2));
  const int top = Moved(m_centre.y, -(height / 2));
  m_orientation = orientation;
  m_rect = {left, top, Moved(left, width), Moved(top, height)};
}

PixelRect SlideFrame::AdjustedRect() const {
  return {Moved(m_rect.left, Side(SlotSide::kLeft).AppliedOffset()),
          Moved(m_rect.top, Side(SlotSide::kTop).AppliedOffset()),
          Moved(m_rect.right, Side(SlotSide::kRight).AppliedOffset()),
          Moved(m_rect.bottom, Side(SlotSide::kBottom).AppliedOffset())};
}

void SlideFrame::LogTemplateRect(const SideLog& log) const {
  log.Printf(">T %d %d %d %d", m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
}

void SlideFrame::LogAdjustedRect(const SideLog& log) const {
  const PixelRect rect = AdjustedRect();
  log.Printf(">I %d %d %d %d", rect.left, rect.top, rect.right, rect.bottom);
}

void SlideFrame::LogSides(const SideLog& log) const {
  static constexpr std::array kNames = {"Lft", "Top", "Rgt", "Btm"};
  log.WriteLine(">M");
  for (const SlotSide side : kSlotSides) {
    const SideEntry& entry = Side(side);
    log.Printf("%s  %d  %d  %d  %d", kNames[static_cast<int>(side)], static_cast<int>(entry.mode),
               entry.score, entry.snappedOffset, entry.chosenOffset);
  }
  log.WriteLine(">>");
}

}  // namespace vesparol
