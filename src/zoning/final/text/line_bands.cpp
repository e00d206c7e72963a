// A rule broken into pieces lies on one deskewed band of the page. Each line found by the
// detection is stretched along its direction into a band over the whole image, and the band is
// cut back where a region that is no piece of a rule crosses it: text, pictures, a line of the
// other direction, a background panel of its own. The line-like pieces between those obstacles
// are taken into the line, which then covers the band from the first piece to the last.
//
// The band's outline is built aside; a band that covers no row of the image leaves every region
// as it was.

#include "zoning/final/text/line_bands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "regiontoolkit/shape_sets.h"
#include "zoning/final/common/retyping.h"

namespace vesparol::zoning {
namespace {

// A JUNK line smaller than this, in inches, both ways is a speck and keeps its type.
constexpr double kLeastRetypedLineInches = 0.25;
// The sub-type of a drawing made from a piece of text.
constexpr int kPieceCutFromText = 2;
// Below this slope a band edge is taken as level where it leaves the image.
constexpr double kLeastSlope = 0.000001;

struct Line {
  int index = kNone;
  bool horizontal = true;
  double slope = 0;
  FrameBounds extent;
};

// The stretch of a box along the line's direction.
Range AlongLine(const Box& box, bool horizontal) { return horizontal ? box.Columns() : box.Rows(); }

// A band corner computed on the line's edge, and where it lands when that leaves the image.
struct BandCorner {
  Point point;
  int edge = 0;      // The side of the image the corner was laid on, across the line.
  double frame = 0;  // The deskewed coordinate of the band edge that carries the corner.
};

// A corner of a level band beyond the top or bottom moves along its edge onto that side.
Point FitHorizontalCorner(BandCorner corner, double slope, Size image) {
  Point p = corner.point;
  const bool below = p.y > image.height;
  if (!below && p.y >= 0) return p;
  p.y = below ? image.height : 0;
  p.x = corner.edge;
  if (std::fabs(slope) > kLeastSlope) p.x = RoundHalfAway((p.y - corner.frame) / slope);
  return p;
}

// A corner of an upright band beyond the left or right side moves along its edge onto it.
Point FitVerticalCorner(BandCorner corner, double slope, Size image) {
  Point p = corner.point;
  const bool beyond = p.x > image.width;
  if (!beyond && p.x >= 0) return p;
  p.x = beyond ? image.width : 0;
  p.y = corner.edge;
  if (std::fabs(slope) > kLeastSlope) p.y = RoundHalfAway((corner.frame - p.x) / slope);
  return p;
}

OutlinePolygon HorizontalBand(const Line& line, Size image) {
  const double t = line.slope;
  const int w = image.width;
  const double vmax = line.extent.vmax;
  const double vmin = line.extent.vmin;
  const BandCorner corners[] = {
      {{0, RoundHalfAway(vmax)}, 0, vmax},
      {{w, RoundHalfAway(w * t + vmax)}, w, vmax},
      {{w, RoundHalfAway(w * t + vmin)}, w, vmin},
      {{0, RoundHalfAway(vmin)}, 0, vmin},
  };
  OutlinePolygon outline;
  for (const BandCorner& corner : corners) outline.push_back(FitHorizontalCorner(corner, t, image));
  outline.push_back(outline.front());
  return ClampToCorners(std::move(outline), image);
}

OutlinePolygon VerticalBand(const Line& line, Size image) {
  const double t = line.slope;
  const int h = image.height;
  const double umin = line.extent.umin;
  const double umax = line.extent.umax;
  const BandCorner corners[] = {
      {{RoundHalfAway(umin - h * t), h}, h, umin},
      {{RoundHalfAway(umax - h * t), h}, h, umax},
      {{RoundHalfAway(umax), 0}, 0, umax},
      {{RoundHalfAway(umin), 0}, 0, umin},
  };
  OutlinePolygon outline;
  for (const BandCorner& corner : corners) outline.push_back(FitVerticalCorner(corner, t, image));
  outline.push_back(outline.front());
  return ClampToCorners(std::move(outline), image);
}

// The band's corners move back along its edges onto the span of the pieces.
OutlinePolygon CutBandToSpan(OutlinePolygon outline, const Line& line, Range span) {
  const double t = line.slope;
  for (Point& p : outline) {
    int& along = line.horizontal ? p.x : p.y;
    int& across = line.horizontal ? p.y : p.x;
    // Along a level band y falls as x falls; along an upright one x rises as y falls.
    const int sign = line.horizontal ? 1 : -1;
    if (along > span.end) {
      across -= sign * RoundHalfAway((along - span.end) * t);
      along = span.end;
    } else if (along < span.start) {
      across += sign * RoundHalfAway((span.start - along) * t);
      along = span.start;
    }
  }
  return outline;
}

bool IsPerpendicularLine(const LinePiece& piece, const Line& line) {
  return piece.isLine && piece.horizontal != line.horizontal;
}

// What stops a band: regions that are no piece of a rule. A background panel around the line
// does not.
std::vector<bool> FindObstacles(const ZoningState& state, const std::vector<LinePiece>& pieces,
                                const Line& line) {
  const RegionRecord& lineRegion = state.m_regions[line.index];
  std::vector<bool> obstacle(pieces.size());
  for (std::size_t j = 0; j < pieces.size(); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (static_cast<int>(j) == line.index || region.m_excluded) continue;
    if (pieces[j].selected) {
      obstacle[j] = IsPerpendicularLine(pieces[j], line);
    } else if (region.m_type == RegionClass::BACKGROUND) {
      obstacle[j] = !BoxesOverlap(region.m_box, lineRegion.m_box);
    } else {
      obstacle[j] = true;
    }
  }
  return obstacle;
}

// The line-like pieces that the band crosses; found afresh for every line.
std::vector<bool> FindClosePieces(const ZoningState& state, const std::vector<LinePiece>& pieces,
                                  const std::vector<bool>& obstacle, const Line& line,
                                  const ShapeRecord& band) {
  std::vector<bool> close(pieces.size());
  for (std::size_t j = 0; j < pieces.size(); ++j) {
    if (static_cast<int>(j) == line.index || !pieces[j].selected || obstacle[j]) continue;
    close[j] = CountSharedPixels(band, state.m_regions[j]) >= 1;
  }
  return close;
}

// The stretch of the band that no obstacle crosses on either side of the line.
Range FreeStretch(const ZoningState& state, const std::vector<bool>& obstacle, const Line& line,
                  const ShapeRecord& band) {
  const Range own = AlongLine(state.m_regions[line.index].m_box, line.horizontal);
  Range free{0, line.horizontal ? state.Width() : state.Height()};
  for (std::size_t j = 0; j < obstacle.size(); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (!obstacle[j] || !BoxesOverlap(region.m_box, band.m_box)) continue;
    const RunListOverlap overlap = MeasureRunListOverlap(band, region);
    if (!overlap.Found()) continue;
    const Range crossed = AlongLine(overlap.extent, line.horizontal);
    if (crossed.start < own.start) {
      free.start = crossed.end < own.start ? std::max(free.start, crossed.end) : own.start;
    }
    if (crossed.end > own.end) {
      free.end = crossed.start > own.end ? std::min(free.end, crossed.start) : own.end;
    }
  }
  return free;
}

std::vector<int> FindMembers(const ZoningState& state, const std::vector<bool>& close,
                             const Line& line, Range free) {
  std::vector<int> members{line.index};
  for (std::size_t j = 0; j < close.size(); ++j) {
    const Range along = AlongLine(state.m_regions[j].m_box, line.horizontal);
    if (close[j] && along.start >= free.start && along.end <= free.end)
      members.push_back(static_cast<int>(j));
  }
  return members;
}

Range SpanOf(const ZoningState& state, const std::vector<int>& members, bool horizontal) {
  Range span = AlongLine(state.m_regions[members.front()].m_box, horizontal);
  for (const int j : members) {
    const Range along = AlongLine(state.m_regions[j].m_box, horizontal);
    span = {std::min(span.start, along.start), std::max(span.end, along.end)};
  }
  return span;
}

// A line becomes a drawing, and comes back if it had been excluded. A tiny JUNK stroke stays
// JUNK.
void RetypeLine(const ZoningState& state, RegionRecord& region) {
  const int least = std::max(1, RoundHalfAway(state.Unit() * kLeastRetypedLineInches));
  const bool speck = region.m_type == RegionClass::JUNK && region.m_box.Width() < least &&
                     region.m_box.Height() < least;
  if (!speck && (state.m_flagSet & DRAWING_FLAG) != 0) RetypeRegion(region, RegionClass::DRAWING);
  region.m_subType = kPieceCutFromText;
  region.m_excluded = false;
}

void Drop(LinePiece& piece) {
  piece.isLine = false;
  piece.selected = false;
}

// The line takes the band's shape over the pieces' span; the pieces leave the answer.
[[nodiscard]] ZoningStatus MergeMembers(ZoningState& state, std::vector<LinePiece>& pieces,
                                        const Line& line, const std::vector<int>& members,
                                        ShapeRecord band) {
  const Range span = SpanOf(state, members, line.horizontal);
  std::optional<ShapeRecord> cut =
      ShapeFromOutline(CutBandToSpan(std::move(band.m_outline), line, span), state.ImageSize());
  if (!cut) return ZS_OK;  // Degenerate: the regions stay as they were.
  RegionRecord& region = state.m_regions[line.index];
  region.ReplaceShape(std::move(*cut));
  region.m_histograms.clear();
  const ZoningStatus status = region.BuildRunsAndHistograms(state.Planes());
  if (status == ZS_FAILED) return status;
  for (const int j : members) {
    Drop(pieces[j]);
    if (j != line.index) state.m_regions[j].m_excluded = true;
  }
  RetypeLine(state, region);
  return status;
}

[[nodiscard]] ZoningStatus JoinLine(ZoningState& state, std::vector<LinePiece>& pieces, int i) {
  const Line line{.index = i,
                  .horizontal = pieces[i].horizontal,
                  .slope = std::tan(state.m_regions[i].m_skew),
                  .extent = pieces[i].extent};
  const std::vector<bool> obstacle = FindObstacles(state, pieces, line);
  const Size image = state.ImageSize();
  std::optional<ShapeRecord> band = ShapeFromOutline(
      line.horizontal ? HorizontalBand(line, image) : VerticalBand(line, image), image);
  if (!band) return ZS_OK;  // Degenerate: the regions stay as they were.
  const std::vector<bool> close = FindClosePieces(state, pieces, obstacle, line, *band);
  std::vector<int> members{i};
  if (std::ranges::find(close, true) != close.end())
    members = FindMembers(state, close, line, FreeStretch(state, obstacle, line, *band));
  if (members.size() < 2) {
    RetypeLine(state, state.m_regions[i]);
    Drop(pieces[i]);
    return ZS_OK;
  }
  return MergeMembers(state, pieces, line, members, std::move(*band));
}

}  // namespace

ZoningStatus JoinLinePieces(ZoningState& state, std::vector<LinePiece>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].isLine) continue;
    state.m_status = JoinLine(state, pieces, static_cast<int>(i));
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

RunListOverlap MeasureRunListOverlap(BoxedRuns a, BoxedRuns b) {
  RunListOverlap overlap;
  const int columnEnd = std::min(a.box.x1, b.box.x1);
  if (columnEnd < 1) return overlap;
  const int bottom = std::min(a.box.y1, b.box.y1);
  for (int y = std::max(a.box.y0, b.box.y0); y < bottom; ++y) {
    const auto rowA = a.runs.Row(y);
    const auto rowB = b.runs.Row(y);
    if (rowA.empty() || rowB.empty()) continue;
    // A row's runs are sorted and never overlap (they may touch), so the common pixels come
    // pair by pair.
    std::size_t ia = 0;
    std::size_t ib = 0;
    while (ia < rowA.size() && ib < rowB.size()) {
      const int start = std::max({rowA[ia].start, rowB[ib].start, 0});
      const int end = std::min({rowA[ia].end, rowB[ib].end, columnEnd});
      if (start < end) {
        const Box piece{start, end, y, y + 1};
        overlap.extent = overlap.count == 0 ? piece : Union(overlap.extent, piece);
        overlap.count += end - start;
      }
      if (rowA[ia].end < rowB[ib].end)
        ++ia;
      else
        ++ib;
    }
  }
  return overlap;
}

}  // namespace vesparol::zoning
