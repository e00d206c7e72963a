// Rectangles turned by a skew angle. A region's rectangle is the extent of its outline in the
// frame of its skew (u along the lines, v across them), mapped back to image corners.
//
// Reducing an outline drops, pass after pass, each inner vertex that lies inside or on the polygon
// of the vertices still kept, until a pass drops nothing: what remains are the corners that stick
// out. The first vertex always stays, so this is not a convex hull. The polygon without the vertex
// in question is never built; the winding walks the kept vertices and steps over it.

#include "zoning/core/skewed_rectangles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "regiontoolkit/shape_record.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/polygon_predicates.h"
#include "zoning/core/skew_frame.h"

namespace vesparol::zoning {
namespace {

// Four corners and the closing vertex, the least outline that measures or snaps.
constexpr int kLeastRectangleVertices = 5;
// A triangle and its closing vertex: the least outline that gives a rectangle or a reduction.
constexpr int kLeastPolygonVertices = 4;
constexpr double kLeastRectangleArea = 0.000001;
// m_flags of a rectangle that stands for a group.
constexpr std::uint8_t kGroupRectangleFlag = 1;
// m_colourCode of a region that took its colour over from its members.
constexpr int kColourTakenOver = 2;
constexpr int kHundredths = 100;

double Distance(RealPoint a, RealPoint b) {
  const double dx = std::fabs(a.x - b.x);
  const double dy = std::fabs(a.y - b.y);
  return std::sqrt(dx * dx + dy * dy);
}

// ---- Reduction.

// Whether the vertex at place `candidate` of the kept list lies inside or on the polygon of the
// other kept vertices, closed by `closing`.
bool IsCoveredByOthers(const OutlinePolygon& outline, const std::vector<int>& kept, int candidate,
                       Point closing) {
  const Point point = outline[kept[candidate]];
  const int last = static_cast<int>(kept.size()) - 1;
  const auto vertex = [&](int place) { return place == last ? closing : outline[kept[place]]; };
  Point from = vertex(0);
  if (from == point) return true;
  int winding = 0;
  for (int place = 1; place <= last; ++place) {
    if (place == candidate) continue;
    const Point to = vertex(place);
    if (to == point) return true;
    const int share = EdgeWinding(point, from, to);
    if (share == WINDING_ON_EDGE) return true;
    winding += share;
    from = to;
  }
  return winding != 0;
}

// The places of the vertices that stay, the first and the last included. The reduction gives up
// as soon as fewer than four are left, and then returns those three.
std::vector<int> KeptVertices(const OutlinePolygon& outline, Point closing) {
  std::vector<int> kept(outline.size());
  std::iota(kept.begin(), kept.end(), 0);
  bool removed = true;
  while (removed) {
    removed = false;
    for (int place = 1; place + 1 < std::ssize(kept);) {
      if (!IsCoveredByOthers(outline, kept, place, closing)) {
        ++place;
        continue;
      }
      kept.erase(kept.begin() + place);
      removed = true;
      if (std::ssize(kept) < kLeastPolygonVertices) return kept;
    }
  }
  return kept;
}

// ---- The rectangle region of a group.

// Only ids that exist are read, whatever limit the caller gives.
int MemberLimit(const ZoningState& state, int requested) {
  return std::min({requested, static_cast<int>(state.m_regions.size()),
                   static_cast<int>(state.m_groupIds.size())});
}

// The regions below the limit that share the member's group id. A member that is in no group
// stands alone: the regions of no group are not a group.
std::vector<int> GroupMembers(const ZoningState& state, int member, int limit) {
  const int group = state.m_groupIds[member];
  if (group == kNone) return {member};
  std::vector<int> members;
  for (int j = 0; j < limit; ++j) {
    if (state.m_groupIds[j] == group) members.push_back(j);
  }
  return members;
}

int TextSizeOf(const RectangleRegionRequest& request, int unit) {
  if (request.partCount < 1) return 0;
  return RoundHalfAway(static_cast<double>(request.sizePixels) * kHundredths / unit);
}

// A fresh record with the rectangle's outline, runs, area and box; nothing when the rectangle
// crosses no row of the image.
std::optional<RegionRecord> RectangleRecord(const ZoningState& state,
                                            const RectangleRegionRequest& request) {
  const Size image = state.ImageSize();
  std::optional<ShapeRecord> shape = ShapeFromOutline(
      SkewFrame(request.angle)
          .Rectangle({request.umin, request.umax, request.vmin, request.vmax}, image),
      image);
  if (!shape) return std::nullopt;
  RegionRecord record;
  record.ReplaceShape(std::move(*shape));
  return record;
}

void SetGroupFacts(RegionRecord& record, const RectangleRegionRequest& request, int index,
                   int unit) {
  record.m_flags = kGroupRectangleFlag;
  record.m_skew = request.angle;
  record.m_orientation = request.orientation;
  record.m_vertical = !LinesAlongRows(request.orientation);
  record.m_type = request.type;
  record.m_final = true;
  record.m_isGroup = true;
  record.m_index = index;
  record.m_parent = request.parent;
  record.m_partCount = request.partCount;
  record.m_textSize = TextSizeOf(request, unit);
  record.m_fromText = true;
}

void InheritFromParent(RegionRecord& record, const RegionRecord& parent, int parentIndex) {
  record.m_level = parent.m_level;
  if (!parent.m_isContainer) return;
  record.m_link = parentIndex;
  record.m_container = parentIndex;
  record.m_isGrouped = true;
  record.m_hasContainer = true;
}

// A container weighs with its box, since its own pixels leave out the holes its members fill.
double ScoreWeight(const RegionRecord& member) {
  return member.m_isContainer ? static_cast<double>(member.m_box.Area())
                              : static_cast<double>(member.m_area);
}

ClassScores PooledScores(const std::vector<RegionRecord>& regions,
                         const std::vector<int>& members) {
  ClassScores pooled;
  for (const int j : members) {
    const double weight = ScoreWeight(regions[j]);
    for (int c = 0; c < kClassCount; ++c)
      pooled.byClass[c] += weight * regions[j].m_scores.byClass[c];
  }
  return pooled;
}

void TakeFactsFromMembers(RegionRecord& record, const std::vector<RegionRecord>& regions,
                          const std::vector<int>& members) {
  for (const int j : members) {
    if (!regions[j].m_fromText) record.m_fromText = false;
    if (regions[j].m_colour) {
      record.m_colour = true;
      record.m_colourCode = kColourTakenOver;
    }
  }
}

void HandMembersTo(std::vector<RegionRecord>& regions, const std::vector<int>& members, int index) {
  for (const int j : members) {
    regions[j].m_container = index;
    regions[j].m_link = index;
    regions[j].m_parent = index;
    regions[j].m_isGrouped = true;
    regions[j].m_excluded = true;
  }
}

}  // namespace

double MeasureRectangleFill(const RegionRecord& region) {
  if (std::ssize(region.m_outline) < kLeastRectangleVertices) return 0;
  const SkewFrame frame(region.m_skew);
  const FrameBounds bounds = frame.Bounds(region.m_outline);
  const RealPoint a = frame.Corner(bounds.umin, bounds.vmax);
  const RealPoint b = frame.Corner(bounds.umin, bounds.vmin);
  const RealPoint c = frame.Corner(bounds.umax, bounds.vmax);
  const RealPoint d = frame.Corner(bounds.umax, bounds.vmin);
  const double h1 = Distance(a, b);
  const double h2 = Distance(c, d);
  const double w1 = Distance(a, c);
  const double w2 = Distance(b, d);
  // Rounded corners can leave the sides a little unequal, so the area is averaged over the four
  // corners.
  const double area = (w1 * h2 + h2 * w2 + w2 * h1 + h1 * w1) / 4;
  if (area < kLeastRectangleArea) return 0;
  return static_cast<double>(region.m_area) / area;
}

void SnapToSkewedRectangle(RegionRecord& region, Size image) {
  if (std::ssize(region.m_outline) < kLeastRectangleVertices) return;
  const SkewFrame frame(region.m_skew);
  region.m_outline = frame.Rectangle(frame.Bounds(region.m_outline), image);
  region.ComputeBounds();
}

std::optional<OutlinePolygon> GetSkewedRectangle(const ZoningState& state, int i) {
  if (i < 0 || i >= std::ssize(state.m_regions)) return std::nullopt;
  const RegionRecord& region = state.m_regions[i];
  if (std::ssize(region.m_outline) < kLeastPolygonVertices) return std::nullopt;
  if (std::fabs(region.m_skew) >= kLeastTurnedSkew) {
    const SkewFrame frame(region.m_skew);
    return frame.Rectangle(frame.Bounds(region.m_outline), state.ImageSize());
  }
  const Box& box = region.m_box;
  return Quadrilateral({box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y0}, {box.x0, box.y0});
}

std::optional<OutlinePolygon> ReducePolygon(const OutlinePolygon& outline) {
  if (std::ssize(outline) < kLeastPolygonVertices) return std::nullopt;
  const std::vector<int> kept = KeptVertices(outline, outline.front());
  if (std::ssize(kept) < kLeastPolygonVertices) return std::nullopt;
  // An open outline is closed differently by the count, and the two must agree.
  if (outline.front() != outline.back() && CountReducedPolygon(outline) != std::ssize(kept)) {
    return std::nullopt;
  }
  OutlinePolygon reduced;
  reduced.reserve(kept.size());
  for (std::size_t place = 0; place + 1 < kept.size(); ++place) {
    reduced.push_back(outline[kept[place]]);
  }
  reduced.push_back(outline.front());
  return reduced;
}

int CountReducedPolygon(const OutlinePolygon& outline) {
  if (std::ssize(outline) < kLeastPolygonVertices) return 0;
  return static_cast<int>(KeptVertices(outline, outline.back()).size());
}

ZoningStatus AppendRectangleRegion(ZoningState& state, const RectangleRegionRequest& request) {
  const int unit = state.Unit();
  const int limit = MemberLimit(state, request.memberLimit);
  if (request.member < 0 || request.member >= limit || unit < 1) return ZS_OK;

  std::optional<RegionRecord> record = RectangleRecord(state, request);
  if (!record) return ZS_FAILED;
  const int index = static_cast<int>(state.m_regions.size());
  SetGroupFacts(*record, request, index, unit);
  if (request.parent >= 0 && request.parent < limit) {
    InheritFromParent(*record, state.m_regions[request.parent], request.parent);
  }

  const std::vector<int> members = GroupMembers(state, request.member, limit);
  TakeFactsFromMembers(*record, state.m_regions, members);
  record->m_scores = PooledScores(state.m_regions, members);
  BoostClassScore(record->m_scores, request.confidence, request.type);

  state.m_regions.push_back(std::move(*record));
  HandMembersTo(state.m_regions, members, index);
  return ZS_OK;
}

}  // namespace vesparol::zoning
