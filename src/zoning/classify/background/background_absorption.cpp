// The ground of a photo or a drawing often comes out of the level split as a region of its own
// that fills a rectangle, with the picture's pieces inside it. When those pieces are mostly photo
// and background material, hold hardly any text and fill their boxes loosely, they are one
// picture: the ground keeps its outline and takes their place. Material that hangs from a parent
// outside the rectangle is tolerated from one such parent only, and then under looser rules.

#include "zoning/classify/background/background_absorption.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/classify/background/picture_members.h"
#include "zoning/classify/common/region_removal.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// The share of its skewed rectangle a ground must fill.
constexpr double kLeastRectangleFill = 0.95;
// A skewed rectangle smaller than this has no fill.
constexpr double kLeastRectangleArea = 0.5;

// The members of a picture: together less than half the page, mostly photo and background,
// mostly background, with little two-line and hardly any longer text, loosely filled.
constexpr double kMostPageShare = 0.5;
constexpr double kLeastPhotoOrBackgroundShare = 0.85;
constexpr double kLeastBackgroundShare = 0.7;
constexpr double kMostTwoLineTextShare = 0.025;
constexpr double kMostLongTextShare = 0.005;
constexpr double kMostLooseFill = 0.125;
constexpr double kMostFill = 0.75;
constexpr double kMostTextFill = 0.75;
// Members that are small on average, in square inches, or for their rectangle.
constexpr double kMostMeanMemberSquareInches = 0.1;
constexpr double kMostMeanMemberForRectangle = 0.01;
// Otherwise a picture that is drawing wherever it is not background.
constexpr double kLeastDrawingShare = 0.25;
constexpr double kLeastDrawingShareOfMaterial = 0.98;

constexpr double kAbsorptionConfidence = 0.05;

struct RectangleFill {
  double fill = 0;
  double area = 0;  // Of the skewed rectangle, in pixels.
};

// The region's area over that of its bounding rectangle turned by its skew.
RectangleFill MeasureSkewedRectangleFill(const RegionRecord& region) {
  if (region.m_outline.empty()) return {};
  const double slope = std::tan(region.m_skew);
  double uMin = std::numeric_limits<double>::max();
  double uMax = std::numeric_limits<double>::lowest();
  double vMin = uMin;
  double vMax = uMax;
  for (const Point& vertex : region.m_outline) {
    const double u = vertex.y - vertex.x * slope;
    const double v = vertex.y * slope + vertex.x;
    uMin = std::min(uMin, u);
    uMax = std::max(uMax, u);
    vMin = std::min(vMin, v);
    vMax = std::max(vMax, v);
  }
  const double area = (uMax - uMin) * (vMax - vMin);
  return {area >= kLeastRectangleArea ? region.m_area / area : 0, area};
}

// The ground, its children and whatever lies within its outline, in index order.
std::vector<int> FindMembers(const ZoningState& state, int ground) {
  const RegionRecord& outer = state.m_regions[ground];
  std::vector<int> members;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (j == ground || region.m_parent == ground ||
        (BoxInsideBox(region.m_box, outer.m_box) &&
         PolygonInsidePolygon(region.m_outline, outer.m_outline)))
      members.push_back(j);
  }
  return members;
}

// The parents of members that are neither the ground nor members themselves.
OutsideParents FindOutsideParentsOfMembers(const ZoningState& state, int ground,
                                           const std::vector<int>& members) {
  std::vector<bool> isMember(state.m_regions.size(), false);
  for (const int j : members) isMember[j] = true;
  return FindOutsideParents(state, ground, members, [&](int parent) { return isMember[parent]; });
}

// What the members are made of, as shares of their area.
struct PictureMaterial {
  double area = 0;
  double photoOrBackground = 0;
  double twoLineText = 0;
  double longText = 0;
  double drawing = 0;
  double background = 0;
  double drawingOfMaterial = 0;  // Of what is not background.
  double fill = 0;               // Of the members that are not background.
  double looseFill = 0;          // That fill, less as more of them is background.
  double textFill = 0;
  double meanMaterialArea = 0;  // Pixels, by count, of the members that are not background.
};

bool IsBackground(const RegionRecord& region) { return region.m_type == RegionClass::BACKGROUND; }
bool IsText(const RegionRecord& region) { return region.m_type == RegionClass::TEXT; }

// Pixels of the members by what they are; `material` is all that is not background.
struct MaterialAreas {
  double all = 0;
  double photoOrBackground = 0;
  double twoLineText = 0;
  double longText = 0;
  double drawing = 0;
  double background = 0;
  double material = 0;
  int materialCount = 0;
};

MaterialAreas SumMaterialAreas(const ZoningState& state, const std::vector<int>& members) {
  MaterialAreas sums;
  for (const int j : members) {
    const RegionRecord& region = state.m_regions[j];
    const double area = static_cast<double>(region.m_area);
    sums.all += area;
    const RegionClass type = region.m_type;
    if (type == RegionClass::PHOTO || type == RegionClass::BACKGROUND) {
      sums.photoOrBackground += area;
    }
    if (type == RegionClass::TEXT && region.m_partCount == 2) sums.twoLineText += area;
    if (type == RegionClass::TEXT && region.m_partCount > 2) sums.longText += area;
    if (type == RegionClass::DRAWING) sums.drawing += area;
    if (type == RegionClass::BACKGROUND) {
      sums.background += area;
    } else {
      sums.material += area;
      ++sums.materialCount;
    }
  }
  return sums;
}

// The area-weighted fill of the text members; 0 when they weigh too little.
double TextFill(const ZoningState& state, const std::vector<int>& members) {
  std::vector<int> text;
  for (const int j : members) {
    if (IsText(state.m_regions[j])) text.push_back(j);
  }
  double textWeight = 0;
  for (const int j : text) textWeight += static_cast<double>(state.m_regions[j].m_area);
  return textWeight > kLeastFillWeight
             ? WeightedFill(state, text, [](const RegionRecord&) { return true; })
             : 0;
}

PictureMaterial MeasureMaterial(const ZoningState& state, const std::vector<int>& members) {
  const MaterialAreas sums = SumMaterialAreas(state, members);
  const double all = sums.all;
  PictureMaterial material;
  material.area = all;
  if (all >= 1) {
    material.photoOrBackground = sums.photoOrBackground / all;
    material.twoLineText = sums.twoLineText / all;
    material.longText = sums.longText / all;
    material.drawing = sums.drawing / all;
    material.background = sums.background / all;
  }
  material.drawingOfMaterial = all > sums.background ? sums.drawing / (all - sums.background) : 0;
  material.fill = WeightedFill(state, members,
                               [](const RegionRecord& region) { return !IsBackground(region); });
  material.looseFill = (1 - material.background) * material.fill;
  material.textFill = TextFill(state, members);
  material.meanMaterialArea = sums.materialCount > 0 ? sums.material / sums.materialCount : 0;
  return material;
}

bool HoldsHardlyAnyText(const PictureMaterial& m) {
  return m.twoLineText < kMostTwoLineTextShare && m.longText < kMostLongTextShare;
}

bool IsLooselyFilled(const PictureMaterial& m) {
  return m.looseFill <= kMostLooseFill && m.fill <= kMostFill;
}

bool IsPhotoOnBackground(const PictureMaterial& m) {
  return m.photoOrBackground >= kLeastPhotoOrBackgroundShare &&
         m.background >= kLeastBackgroundShare;
}

double PageShare(const ZoningState& state, double area) {
  const std::int64_t pixels = state.ImageSize().Bounds().Area();
  return pixels < 1 ? 1.0 : area / static_cast<double>(pixels);
}

// Small members, in square inches of the rounded unit, or for their rectangle: the second divides
// square inches by pixels and so nearly always holds.
bool HasSmallMembers(const ZoningState& state, const PictureMaterial& m, double rectangleArea) {
  const double unit = state.Unit();
  const double meanSquareInches = m.meanMaterialArea / (unit * unit);
  const double forRectangle =
      rectangleArea > kLeastRectangleArea ? meanSquareInches / rectangleArea : 0;
  return meanSquareInches < kMostMeanMemberSquareInches ||
         forRectangle < kMostMeanMemberForRectangle;
}

bool IsDrawingOnBackground(const PictureMaterial& m) {
  return m.drawing >= kLeastDrawingShare && m.drawingOfMaterial >= kLeastDrawingShareOfMaterial;
}

enum class Absorption { kNone, kPhoto, kDrawing };

Absorption DecideWithoutOutsideParent(const ZoningState& state, const PictureMaterial& m) {
  const bool accepted = PageShare(state, m.area) < kMostPageShare && IsPhotoOnBackground(m) &&
                        HoldsHardlyAnyText(m) && IsLooselyFilled(m);
  return accepted ? Absorption::kPhoto : Absorption::kNone;
}

Absorption DecideWithOneOutsideParent(const ZoningState& state, const PictureMaterial& m,
                                      double rectangleArea) {
  if (IsPhotoOnBackground(m)) {
    const bool textFree = HoldsHardlyAnyText(m) && IsLooselyFilled(m);
    const bool textLoose = m.textFill <= kMostTextFill && IsLooselyFilled(m);
    if (textFree || textLoose || HasSmallMembers(state, m, rectangleArea))
      return Absorption::kPhoto;
  }
  return IsDrawingOnBackground(m) ? Absorption::kDrawing : Absorption::kNone;
}

// Absorbs the members into the ground and returns where the ground stands afterwards.
int Absorb(ZoningState& state, int ground, const std::vector<int>& members, int outsideParent,
           Absorption kind) {
  RegionRecord& region = state.m_regions[ground];
  region.m_isBackgroundLevel = false;
  region.m_isContainer = false;
  region.m_parent = outsideParent;
  region.m_partCount = 0;
  const RegionClass type = kind == Absorption::kDrawing ? RegionClass::DRAWING : RegionClass::PHOTO;
  BoostClassScore(region.m_scores, kAbsorptionConfidence, type);
  region.m_type = type;
  std::vector<int> others;
  for (const int j : members) {
    if (j != ground) others.push_back(j);
  }
  return RemoveRegions(state, others, ground);
}

// Returns where the ground stands afterwards.
int TryAbsorption(ZoningState& state, int ground) {
  const RectangleFill rectangle = MeasureSkewedRectangleFill(state.m_regions[ground]);
  if (rectangle.fill < kLeastRectangleFill) return ground;
  const std::vector<int> members = FindMembers(state, ground);
  if (members.size() < 2) return ground;
  const OutsideParents parents = FindOutsideParentsOfMembers(state, ground, members);
  if (parents.count >= 2) return ground;
  const PictureMaterial material = MeasureMaterial(state, members);
  const Absorption kind = parents.count == 0
                              ? DecideWithoutOutsideParent(state, material)
                              : DecideWithOneOutsideParent(state, material, rectangle.area);
  if (kind == Absorption::kNone) return ground;
  return Absorb(state, ground, members, parents.highest, kind);
}

}  // namespace

void AbsorbBackgroundRectangles(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (state.m_regions[i].m_isBackgroundLevel) i = TryAbsorption(state, i);
  }
}

}  // namespace vesparol::zoning
