// The band is painted with what lies in it and then flattened to one label for each position along
// it: covered by a stroke, blocked by an obstacle, or open. Open paper between two strokes joins
// them however wide it is; only an obstacle parts them.
//
// Both directions share their geometry, which is worked out along and across the band.

#include "imagelib/legacy/structure/stroke_band.h"

#include <algorithm>
#include <cmath>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kLevelMaxSlope = 1e-6;

constexpr Label kCovered = kLabelForeground;
constexpr Label kBlocked = kLabelBackground;
constexpr Label kOpen = kLabelCurrent;

bool RunsAlongRows(const Band& band) { return band.axis == Axis::kRows; }

// Pixels across for each pixel along.
double Drift(const Band& band) { return RunsAlongRows(band) ? band.pageSlope : -band.pageSlope; }

Point InImage(const Band& band, int along, int across) {
  return ClampToCorners(RunsAlongRows(band) ? Point{along, across} : Point{across, along},
                        band.image);
}

int AcrossAt(const Band& band, double edge, int along) {
  return RoundHalfAway(along * Drift(band) + edge);
}

// A corner outside the image slides back along its edge, so that the edge keeps its direction.
Point SlidIntoImage(const Band& band, double edge, int along) {
  const int across = AcrossAt(band, edge, along);
  const int border =
      std::clamp(across, 0, RunsAlongRows(band) ? band.image.height : band.image.width);
  if (border != across && std::abs(Drift(band)) > kLevelMaxSlope) {
    along = RoundHalfAway((border - edge) / Drift(band));
  }
  return InImage(band, along, border);
}

// From the bottom-left corner counter-clockwise, with the points that corner(edge, along) gives.
template <typename Corner>
OutlinePolygon OutlineOver(const Band& band, Range along, Corner corner) {
  const Point lowStart = corner(band.across.low, along.start);
  const Point lowEnd = corner(band.across.low, along.end);
  const Point highStart = corner(band.across.high, along.start);
  const Point highEnd = corner(band.across.high, along.end);
  return RunsAlongRows(band) ? Quadrilateral(highStart, highEnd, lowEnd, lowStart)
                             : Quadrilateral(lowEnd, highEnd, highStart, lowStart);
}

Window PaintBand(const ShapeRecord& shape, Size image, std::span<const BandOccupant> occupants) {
  Window window(shape.m_box, image);
  PaintRunShapeWindow(window, shape.m_runs, kOpen);
  for (const BandOccupant& occupant : occupants) {
    PaintRunShapeWindow(window, *occupant.runs, occupant.isStroke ? kCovered : kBlocked);
  }
  return window;
}

// Where a stroke and an obstacle share a position, the lowest pixel decides a column and the
// leftmost a row.
std::vector<Label> BuildBandProfile(const Band& band, const ShapeRecord& shape,
                                    const Window& window) {
  const Box& box = shape.m_box;
  std::vector<Label> profile(RunsAlongRows(band) ? box.Width() : box.Height(), kOpen);
  ForEachPixel(shape.m_runs, box, [&](int x, int y) {
    const Label label = window.AtImage(x, y);
    if (label == kOpen) return;
    if (RunsAlongRows(band)) {
      profile[x - box.x0] = label;
    } else if (profile[y - box.y0] == kOpen) {
      profile[y - box.y0] = label;
    }
  });
  return profile;
}

// The segments, counted from `origin`.
std::vector<Range> ResolveBandProfileGaps(std::span<const Label> profile, int origin) {
  std::vector<Range> segments;
  Label lastDecided = kBlocked;
  for (int i = 0; i < std::ssize(profile); ++i) {
    if (profile[i] == kCovered) {
      if (lastDecided == kBlocked) segments.push_back({.start = origin + i});
      segments.back().end = origin + i + 1;
    }
    if (profile[i] != kOpen) lastDecided = profile[i];
  }
  return segments;
}

}  // namespace

OutlinePolygon BandOutline(const Band& band) {
  const Range along{0, RunsAlongRows(band) ? band.image.width : band.image.height};
  return OutlineOver(band, along,
                     [&](double edge, int at) { return SlidIntoImage(band, edge, at); });
}

OutlinePolygon SegmentOutline(const Band& band, Range segment) {
  return OutlineOver(band, segment, [&](double edge, int at) {
    return InImage(band, at, AcrossAt(band, edge, at));
  });
}

std::vector<Range> FindBandSegments(const Band& band, const ShapeRecord& shape,
                                    std::span<const BandOccupant> occupants) {
  const Window window = PaintBand(shape, band.image, occupants);
  return ResolveBandProfileGaps(BuildBandProfile(band, shape, window),
                                RunsAlongRows(band) ? shape.m_box.x0 : shape.m_box.y0);
}

}  // namespace vesparol::imagelib
