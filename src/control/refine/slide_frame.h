// One slot of a slide holder: where the configuration expects the slide's opening, and how far each
// of its sides should move to meet the opening that the image shows.

#pragma once

#include <array>

#include "regiontoolkit/geometry.h"
#include "services/log.h"
#include "services/rgb_image.h"

namespace vesparol {

enum class SlotOrientation { kPortrait, kLandscape };

enum class SlotSide { kLeft, kTop, kRight, kBottom };

inline constexpr std::array kSlotSides = {SlotSide::kLeft, SlotSide::kTop, SlotSide::kRight,
                                          SlotSide::kBottom};

// What decided a side's place. The results log shows the numbers.
enum class SideMode {
  kUnmoved = 0,  // It stays where the configuration puts it.
  kSnapped = 1,
  kFromOppositeSide = 2,
  kFromAverageShift = 3,
  kFromRowOrColumn = 4,
  kWeakSnap = 5,
};

// Offsets are in pixels, positive to the right or down.
struct SideEntry {
  int score = 0;          // The strength of the edge that the snapper found, 0 to 255.
  int snappedOffset = 0;  // Where it found that edge.
  int chosenOffset = 0;   // Where the side goes in the modes after kSnapped.
  SideMode mode = SideMode::kUnmoved;

  int AppliedOffset() const;
};

// A slot that is configured on its own has no place in the grid.
struct GridCell {
  int row = kNone;
  int column = kNone;
};

class SlideFrame {
 public:
  // The opening of a mount, in pixels.
  static int LongSide(int dpi);
  static int ShortSide(int dpi);

  // Starts out as portrait. The centre may lie anywhere.
  SlideFrame(Point centre, int dpi, GridCell cell = {});

  // Turns the opening about its centre.
  void UpdateRect(SlotOrientation orientation);

  Point Center() const { return m_centre; }
  GridCell Cell() const { return m_cell; }
  SlotOrientation Orientation() const { return m_orientation; }

  SideEntry& Side(SlotSide side) { return m_sides[static_cast<int>(side)]; }
  const SideEntry& Side(SlotSide side) const { return m_sides[static_cast<int>(side)]; }

  PixelRect TemplateRect() const { return m_rect; }
  PixelRect AdjustedRect() const;

  void LogTemplateRect(const SideLog& log) const;
  void LogAdjustedRect(const SideLog& log) const;
  void LogSides(const SideLog& log) const;

 private:
  Point m_centre;
  int m_dpi;
  GridCell m_cell;
  SlotOrientation m_orientation = SlotOrientation::kPortrait;
  PixelRect m_rect;
  std::array<SideEntry, kSlotSides.size()> m_sides;
};

}  // namespace vesparol
