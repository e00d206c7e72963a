/*
 * Checks how a region is turned into a rectangle along its skew, how an outline is reduced to the
 * corners that stick out, and how a group of regions is pooled into one new rectangle region.
 * Small hand-built states go in, and the tests compare exact corners, scores and links. The
 * reduction is also compared with a slow reference on random outlines. The tests on groups share
 * one layout and one request, each changing only the field it is about. Failure cases check the
 * state as well as the result, since a refused request must leave the regions as they were.
 */
#include "zoning/core/skewed_rectangles.h"

#include <gtest/gtest.h>

#include <vector>

#include "regiontoolkit/scan_conversion.h"
#include "support/noise.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// Outline, runs, box and area all describe the same upright box. The skew is only recorded, so the
// shape itself is never turned, and a test that changes one field afterwards makes the record
// disagree with itself on purpose.
RegionRecord BoxRegion(const Box& box, double skew = 0) {
  RegionRecord region;
  region.m_outline = BoxOutline(box);
  region.m_runs = ScanConvertPolygon(region.m_outline, box.y1);
  region.m_box = box;
  region.m_area = box.Area();
  region.m_skew = skew;
  return region;
}

// The gray map sets the image size, which is what corners are clamped to. Group ids stay unset, so
// a test that needs groups has to fill them in, one per region.
ZoningState StateWith(Size image, std::vector<RegionRecord> regions, int dpi = 300) {
  ZoningState state;
  state.m_gray = ByteMap(image);
  state.m_resolution = {dpi, dpi};
  state.m_regions = std::move(regions);
  return state;
}

// ---- The rectangle of a region.

const Box kStrip{0, 400, 100, 140};

TEST(SkewedRectangles, BelowHalfADegreeTheBoxIsTheRectangle) {
  // Half a degree is about 0.008727 radians, so 0.0087 here and 0.00873 in the next test lie just
  // on either side of the limit. Turned by this angle, the far corner would already have moved by
  // 3.48 pixels, so an exact box shows that no turning took place.
  const ZoningState state = StateWith({500, 300}, {BoxRegion(kStrip, 0.0087)});
  const OutlinePolygon expected{{0, 140}, {400, 140}, {400, 100}, {0, 100}, {0, 140}};
  EXPECT_EQ(GetSkewedRectangle(state, 0), expected);
}

// Worked out by hand: the corner far from the first moves by tan(angle) * 400, some 3.5 pixels.
TEST(SkewedRectangles, FromHalfADegreeTheRectangleTurns) {
  const ZoningState state = StateWith({500, 300}, {BoxRegion(kStrip, 0.00873)});
  // Corners run from the bottom left through bottom right, top right and top left, and back to the
  // first, with y growing downwards. Coordinates are rounded to the nearest pixel: 140 + 3.49
  // gives 143, and 100 - 3.49 = 96.51 gives 97.
  const OutlinePolygon expected{{0, 140}, {400, 143}, {400, 100}, {0, 97}, {0, 140}};
  EXPECT_EQ(GetSkewedRectangle(state, 0), expected);
}

// The bottom-left corner would be at x = -4.
TEST(SkewedRectangles, CornersOutsideTheImageAreClamped) {
  const ZoningState state = StateWith({500, 300}, {BoxRegion(kStrip, 0.1)});
  // The turned rectangle encloses the whole strip, so its corners leave the strip's own: the
  // bottom right one lies at x = 400 / (1 + tan² 0.1) = 396.01. Only the corner outside the image
  // is moved; the others stay where the turn puts them.
  const OutlinePolygon expected{{0, 140}, {396, 180}, {404, 100}, {4, 60}, {0, 140}};
  EXPECT_EQ(GetSkewedRectangle(state, 0), expected);
}

TEST(SkewedRectangles, NoRectangleForABadIndexOrOutline) {
  RegionRecord flat = BoxRegion({0, 4, 0, 4});
  // There and back along one segment, this encloses nothing. Box, area and runs still describe the
  // 4 by 4 square, so the refusal has to come from the outline.
  flat.m_outline = {{0, 0}, {4, 0}, {0, 0}};
  const ZoningState state = StateWith({10, 10}, {BoxRegion({0, 4, 0, 4}), flat});
  EXPECT_EQ(GetSkewedRectangle(state, -1), std::nullopt);
  EXPECT_EQ(GetSkewedRectangle(state, 2), std::nullopt);
  EXPECT_EQ(GetSkewedRectangle(state, 1), std::nullopt);
}

TEST(SkewedRectangles, FillOfTheRegionsOwnRectangle) {
  RegionRecord region = BoxRegion({3, 13, 2, 7});
  EXPECT_EQ(MeasureRectangleFill(region), 1.0);
  // Half of the 10 by 5 rectangle. The fill is the recorded area over the rectangle's, so the
  // outline need not change for it to drop.
  region.m_area = 25;
  EXPECT_EQ(MeasureRectangleFill(region), 0.5);
  // The outline is now open. That yields a fill of 0, although the recorded area is still 25.
  region.m_outline.pop_back();
  EXPECT_EQ(MeasureRectangleFill(region), 0.0);
}

TEST(SkewedRectangles, SnappingReplacesOutlineAndBoxOnly) {
  RegionRecord region;
  region.m_outline = {{0, 0}, {6, 0}, {6, 2}, {3, 2}, {3, 5}, {0, 5}, {0, 0}};
  region.m_box = {0, 6, 0, 5};
  // The L covers 6 * 2 + 3 * 3 = 21 pixels and its rectangle 30, so an area recomputed from the
  // new outline would show.
  region.m_area = 21;
  region.m_runs = ScanConvertPolygon(region.m_outline, 5);
  const RunShape runs = region.m_runs;
  SnapToSkewedRectangle(region, {20, 20});
  const OutlinePolygon expected{{0, 5}, {6, 5}, {6, 0}, {0, 0}, {0, 5}};
  EXPECT_EQ(region.m_outline, expected);
  EXPECT_EQ(region.m_box, (Box{0, 6, 0, 5}));
  EXPECT_EQ(region.m_area, 21);
  EXPECT_EQ(region.m_runs, runs);
}

// ---- Reduction.

struct ReductionCase {
  const char* name;
  OutlinePolygon outline;
  // Closed like the outline: its size, closing point included, is also the expected count, 5 for a
  // square.
  OutlinePolygon reduced;
};

TEST(SkewedRectangles, ReductionKeepsTheCornersThatStickOut) {
  const ReductionCase cases[] = {
      {"rectangle", BoxOutline({0, 4, 0, 4}), BoxOutline({0, 4, 0, 4})},
      {"reflex corner of an L",
       {{0, 0}, {6, 0}, {6, 2}, {3, 2}, {3, 5}, {0, 5}, {0, 0}},
       {{0, 0}, {6, 0}, {6, 2}, {3, 5}, {0, 5}, {0, 0}}},
      {"vertices on straight sides and a repeated one",
       {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {0, 4}, {0, 4}, {0, 0}},
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}},
      // Once the notch's bottom is gone, its left side lies on the new top edge, which only a
      // second pass sees.
      {"notch",
       {{0, 0}, {2, 0}, {3, 2}, {4, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}},
       {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}}},
      {"first vertex on a straight side stays",
       {{2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 0}},
       {{2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 0}}},
  };
  for (const ReductionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountReducedPolygon(c.outline), std::ssize(c.reduced));
    EXPECT_EQ(ReducePolygon(c.outline), c.reduced);
  }
}

// The reduction stops as soon as fewer than four vertices are left, and the count says how many
// were left then: three, with nothing to reduce to.
TEST(SkewedRectangles, AReductionThatCollapsesCountsThree) {
  // Five points, closing one included. (2, 0) lies on the line through the others and goes,
  // leaving four; then (4, 0) goes, leaving three, and (6, 0) is no longer tested.
  const OutlinePolygon collinear{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {0, 0}};
  EXPECT_EQ(CountReducedPolygon(collinear), 3);
  EXPECT_EQ(ReducePolygon(collinear), std::nullopt);
}

TEST(SkewedRectangles, NoReductionOfFewerThanFourVertices) {
  const OutlinePolygon segment{{0, 0}, {4, 4}, {0, 0}};
  EXPECT_EQ(CountReducedPolygon(segment), 0);
  EXPECT_EQ(ReducePolygon(segment), std::nullopt);
}

// The plain way: pass after pass, build the polygon of the other kept vertices for each one.
struct PlainReduction {
  int count = 0;
  OutlinePolygon reduced;  // Empty when fewer than four are kept.
};

// Reference for the reduction: a vertex goes when it lies in the polygon of the others still kept,
// edges included. Passes repeat until one removes nothing, because a removal can make an earlier
// vertex removable.
PlainReduction ReduceByCopying(const OutlinePolygon& outline) {
  const int n = static_cast<int>(outline.size());
  std::vector<bool> keep(n, true);
  int kept = n;
  for (bool removed = true; removed;) {
    removed = false;
    // The first and last entries are the same point and are never tested, which is why a first
    // vertex on a straight side survives.
    for (int i = 1; i < n - 1; ++i) {
      // Tested before each vertex rather than once a pass, so the count is the one at the moment
      // of collapse.
      if (kept < 4) return {kept, {}};
      if (!keep[i]) continue;
      OutlinePolygon others{outline.front()};
      for (int j = 1; j < n - 1; ++j) {
        if (j != i && keep[j]) others.push_back(outline[j]);
      }
      others.push_back(outline.back());
      if (PointInPolygon(outline[i], others)) {
        // Takes effect at once: the next vertex of the same pass is tested without this one. The
        // order of the vertices therefore decides which of them survive.
        keep[i] = false;
        --kept;
        removed = true;
      }
    }
  }
  if (kept < 4) return {kept, {}};
  OutlinePolygon reduced;
  for (int j = 0; j < n - 1; ++j) {
    if (keep[j]) reduced.push_back(outline[j]);
  }
  reduced.push_back(outline.front());
  return {kept, reduced};
}

TEST(SkewedRectangles, ReductionAgreesWithThePlainWay) {
  test::Noise noise(7);
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    // At least three vertices and the closing point make four entries. With fewer, the two ways
    // differ by design: the reference would return its starting count, while CountReducedPolygon
    // returns 0.
    OutlinePolygon outline(noise.Between(3, 12));
    // So small a grid makes repeated vertices, collinear runs and crossing sides common, which is
    // where the point test is most delicate.
    for (Point& vertex : outline) vertex = {noise.Between(0, 8), noise.Between(0, 8)};
    outline.push_back(outline.front());
    const PlainReduction expected = ReduceByCopying(outline);
    ASSERT_EQ(CountReducedPolygon(outline), expected.count);
    ASSERT_EQ(ReducePolygon(outline).value_or(OutlinePolygon{}), expected.reduced);
  }
}

// ---- The rectangle region of a group.

// Regions 0 and 1 form group 0 under the container 3; region 2 is in no group.
ZoningState TableLayout() {
  RegionRecord text = BoxRegion({10, 20, 20, 30});
  text.m_scores[RegionClass::TEXT] = 1;
  text.m_fromText = true;
  RegionRecord picture = BoxRegion({30, 50, 20, 30});  // A container: its box weighs.
  picture.m_isContainer = true;
  // Differs from the box's 200 so that the scores reveal which one weighs: with 50, the text's
  // share would be 100 / 325 instead of 100 / 650.
  picture.m_area = 50;
  picture.m_scores[RegionClass::PHOTO] = 1;
  picture.m_fromText = true;
  picture.m_colour = true;
  RegionRecord other = BoxRegion({100, 120, 100, 120});
  RegionRecord frame = BoxRegion({0, 200, 0, 200});
  frame.m_isContainer = true;
  frame.m_level = 3;
  ZoningState state = StateWith({200, 200}, {text, picture, other, frame});
  state.m_groupIds = {0, 0, kNone, kNone};
  return state;
}

RectangleRegionRequest TableRequest() {
  RectangleRegionRequest request;
  request.partCount = 3;
  request.sizePixels = 30;
  request.memberLimit = 4;
  // One member is enough to name the group: region 0 is drawn in because it has the same group id.
  request.member = 1;
  request.confidence = 0.5;
  request.type = RegionClass::TABLE;
  request.parent = 3;
  // Without skew, u is x and v is y, so these limits are the new box itself, 40 by 40 pixels.
  request.umin = 10;
  request.umax = 50;
  request.vmin = 20;
  request.vmax = 60;
  return request;
}

TEST(SkewedRectangles, RectangleRegionStandsForItsGroup) {
  ZoningState state = TableLayout();
  ASSERT_EQ(AppendRectangleRegion(state, TableRequest()), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 5u);
  // Bound only after the append, as growing the vector can move its records.
  const RegionRecord& table = state.m_regions[4];
  const OutlinePolygon expected{{10, 60}, {50, 60}, {50, 20}, {10, 20}, {10, 60}};
  EXPECT_EQ(table.m_outline, expected);
  EXPECT_EQ(table.m_box, (Box{10, 50, 20, 60}));
  EXPECT_EQ(table.m_area, 1600);
  EXPECT_FALSE(table.m_runs.IsEmpty());
  EXPECT_EQ(table.m_type, RegionClass::TABLE);
  EXPECT_EQ(table.m_textSize, 10);  // 30 pixels at 300 dpi.
  EXPECT_EQ(table.m_partCount, 3);
  EXPECT_EQ(table.m_index, 4);
  EXPECT_EQ(table.m_flags, 1);
  EXPECT_TRUE(table.m_isGroup && table.m_final);
  // Only the picture is coloured, and that is enough for the table.
  EXPECT_TRUE(table.m_colour);
  EXPECT_EQ(table.m_colourCode, 2);
  EXPECT_TRUE(table.m_fromText);
  // The container parent takes the table in.
  EXPECT_EQ(table.m_parent, 3);
  EXPECT_EQ(table.m_link, 3);
  EXPECT_EQ(table.m_container, 3);
  EXPECT_TRUE(table.m_hasContainer && table.m_isGrouped);
  EXPECT_EQ(table.m_level, 3);

  for (const int member : {0, 1}) {
    SCOPED_TRACE(member);
    const RegionRecord& region = state.m_regions[member];
    EXPECT_TRUE(region.m_excluded && region.m_isGrouped);
    EXPECT_EQ(region.m_parent, 4);
    EXPECT_EQ(region.m_link, 4);
    EXPECT_EQ(region.m_container, 4);
  }
  EXPECT_FALSE(state.m_regions[2].m_excluded);
  EXPECT_EQ(state.m_regions[2].m_link, kNone);
}

// Text weighs 100 pixels, the picture its box of 200. With a total of 300 and a top of 200 the
// table gets 300 * 0.5 + 200 = 350, of 650 in all.
TEST(SkewedRectangles, RectangleRegionPoolsScoresByArea) {
  ZoningState state = TableLayout();
  ASSERT_EQ(AppendRectangleRegion(state, TableRequest()), ZS_OK);
  const ClassScores& scores = state.m_regions.back().m_scores;
  EXPECT_DOUBLE_EQ(scores[RegionClass::TEXT], 100.0 / 650);
  EXPECT_DOUBLE_EQ(scores[RegionClass::PHOTO], 200.0 / 650);
  // Adding the top score puts the table class ahead of both others: 350 against 200 and 100.
  EXPECT_DOUBLE_EQ(scores[RegionClass::TABLE], 350.0 / 650);
}

TEST(SkewedRectangles, RectangleRegionOfMembersWithoutEvidence) {
  ZoningState state = TableLayout();
  // With all scores cleared the pooled total is 0, which leaves nothing to divide by; the
  // requested class then gets the full score.
  state.m_regions[0].m_scores.Clear();
  state.m_regions[1].m_scores.Clear();
  // The picture keeps its flag, so this shows that one member from text does not make the table
  // so.
  state.m_regions[0].m_fromText = false;
  RectangleRegionRequest request = TableRequest();
  request.partCount = 0;
  request.parent = 2;  // Not a container: no link.
  ASSERT_EQ(AppendRectangleRegion(state, request), ZS_OK);
  const RegionRecord& table = state.m_regions.back();
  EXPECT_EQ(table.m_scores[RegionClass::TABLE], 1.0);
  EXPECT_EQ(table.m_scores[RegionClass::TEXT], 0.0);
  // The request still asks for 30 pixels, but without parts the table gets no text size.
  EXPECT_EQ(table.m_textSize, 0);
  EXPECT_FALSE(table.m_fromText);
  EXPECT_EQ(table.m_link, kNone);
  EXPECT_FALSE(table.m_hasContainer);
}

TEST(SkewedRectangles, MemberOfNoGroupStandsAlone) {
  ZoningState state = TableLayout();
  RectangleRegionRequest request = TableRequest();
  request.member = 2;
  ASSERT_EQ(AppendRectangleRegion(state, request), ZS_OK);
  EXPECT_TRUE(state.m_regions[2].m_excluded);
  // Region 3 has kNone as well. Having no group must not count as a shared id, or the frame would
  // be taken in too.
  EXPECT_FALSE(state.m_regions[0].m_excluded || state.m_regions[3].m_excluded);
}

TEST(SkewedRectangles, NothingIsAppendedWithoutAValidMemberOrResolution) {
  // The indexes just outside the list of four. Such a request counts as nothing to do, not as a
  // failure, so only the size of the list tells the caller that no region was added.
  for (const int member : {-1, 4}) {
    ZoningState state = TableLayout();
    RectangleRegionRequest request = TableRequest();
    request.member = member;
    EXPECT_EQ(AppendRectangleRegion(state, request), ZS_OK);
    EXPECT_EQ(state.m_regions.size(), 4u);
  }
  ZoningState state = TableLayout();
  state.m_resolution = {0, 0};
  EXPECT_EQ(AppendRectangleRegion(state, TableRequest()), ZS_OK);
  EXPECT_EQ(state.m_regions.size(), 4u);
}

// Above the image every corner is clamped onto its top side.
TEST(SkewedRectangles, CollapsedRectangleFailsAndAppendsNothing) {
  ZoningState state = TableLayout();
  RectangleRegionRequest request = TableRequest();
  request.vmin = -40;
  request.vmax = -10;
  EXPECT_EQ(AppendRectangleRegion(state, request), ZS_FAILED);
  EXPECT_EQ(state.m_regions.size(), 4u);
  // The members are untouched: a failed request must not leave them excluded or pointing at a
  // region that was never added.
  EXPECT_FALSE(state.m_regions[0].m_excluded || state.m_regions[1].m_excluded);
  EXPECT_EQ(state.m_regions[0].m_parent, 0);
}

}  // namespace
}  // namespace vesparol::zoning
