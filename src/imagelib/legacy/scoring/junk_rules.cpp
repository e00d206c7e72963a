// Each rule recognises one kind of junk and answers with a full set of scores. The junk score is
// the highest in every set, and grows with the margin by which the component meets the rule. The
// first rule to answer decides.

#include "imagelib/legacy/scoring/junk_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "imagelib/core/areas.h"
#include "imagelib/legacy/scoring/junk_measures.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {
namespace {

constexpr double kSpeckSquareInches = 0.0016;
constexpr double kSmallSquareInches = 0.2;
constexpr double kLargeSquareInches = 1.0;
constexpr double kThinInches = 0.05;
constexpr double kBorderReachInches = 0.1;

constexpr double kDarknessOfInkPixel = 128.0;  // Gray levels below the threshold.

// A shadow has at least one part in so many of its half perimeter on the border.
constexpr int kSmallShadowContactParts = 8;
constexpr int kLargeShadowContactParts = 2;
constexpr double kSlenderMaxCompactness = 0.1;  // A square has 0.25.
constexpr double kShadowMaxDetailShare = 0.05;

constexpr double kEvidenceUnit = 0.1;
constexpr double kLeastMeasure = 1e-6;

constexpr ClassScores kSpeckScores{
    .junk = 0.3, .text = 0.3, .photo = 0, .drawing = 0.3, .table = 0.1};
constexpr ClassScores kBorderDrawingScores{
    .junk = 0.3, .text = 0.1, .photo = 0.2, .drawing = 0.3, .table = 0.1};
constexpr ClassScores kBorderPhotoScores{
    .junk = 0.3, .text = 0.1, .photo = 0.3, .drawing = 0.2, .table = 0.1};

// Nothing when the rule does not apply.
using Verdict = std::optional<ClassScores>;

ClassScores WithEvidence(ClassScores scores, double evidence) {
  scores.junk += evidence;
  return scores;
}

// One unit, and another for each time that the measure goes into its limit.
template <typename Measure>
double Evidence(double limit, Measure measure) {
  const auto divisor = static_cast<double>(measure);
  return divisor > kLeastMeasure ? kEvidenceUnit + kEvidenceUnit * limit / divisor : kEvidenceUnit;
}

// In pixels.
struct Limits {
  explicit Limits(int dpi)
      : speckArea(AreaInPixels(kSpeckSquareInches, dpi)),
        smallArea(AreaInPixels(kSmallSquareInches, dpi)),
        largeArea(AreaInPixels(kLargeSquareInches, dpi)),
        thin(dpi * kThinInches),
        borderReach(RoundHalfAway(dpi * kBorderReachInches)) {}

  int speckArea;
  int smallArea;
  int largeArea;
  double thin;
  int borderReach;
};

// ---- Too little ink, anywhere on the page.

ClassScores SpeckScores(const VardenmorComponent& component, const Limits& limits) {
  return WithEvidence(kSpeckScores, Evidence(limits.speckArea, component.m_area));
}

Verdict AsSpeck(const VardenmorComponent& component, const Limits& limits) {
  if (component.m_area >= limits.speckArea) return std::nullopt;
  return SpeckScores(component, limits);
}

bool IsSmallAndLineless(const VardenmorComponent& component, const Limits& limits) {
  return component.m_area < limits.smallArea && component.m_rowPeakCount <= 1 &&
         component.m_columnPeakCount <= 1;
}

// A few grains that the closing of gaps has joined into something larger than a speck.
Verdict AsScatteredDust(const VardenmorComponent& component, const VardenmorContext& context,
                        const Limits& limits) {
  const std::int64_t inkPixels = CountRunShapeForeground(context.m_labelMap, component.m_runs);
  if (inkPixels >= limits.speckArea) return std::nullopt;
  return SpeckScores(component, limits);
}

// All its darkness, gathered into proper ink, would make no more than a speck.
Verdict AsFaintMark(const VardenmorComponent& component, const VardenmorContext& context,
                    const Limits& limits) {
  const auto darkness =
      static_cast<double>(SumDarkness(context.m_gray, component.m_runs, context.m_thresholds[0]));
  const int inkPixels = RoundHalfAway(darkness / kDarknessOfInkPixel);
  if (inkPixels > limits.speckArea) return std::nullopt;
  return WithEvidence(kSpeckScores, Evidence(limits.speckArea, std::max(inkPixels, 1)));
}

// ---- Lines and shadows at the border of the scan.

int HalfPerimeter(const Box& box) { return box.Width() + box.Height(); }

// For a long strip, or two that meet in a corner, very nearly their width.
double Thickness(const VardenmorComponent& component) {
  return Share(component.m_area, HalfPerimeter(component.m_box));
}

bool IsDrawingLike(const ClassScores& scores) {
  return scores.drawing > std::max({scores.photo, scores.text, scores.table});
}

bool ClingsToBorder(const Box& box, const EdgeDistance& edge, int contactParts,
                    const Limits& limits) {
  return edge.borderPixels >= HalfPerimeter(box) / contactParts || edge.mean <= limits.borderReach;
}

Verdict AsBorderLine(const VardenmorComponent& component, const Limits& limits) {
  const double thickness = Thickness(component);
  if (thickness > limits.thin) return std::nullopt;
  return WithEvidence(kSpeckScores, Evidence(limits.thin, thickness));
}

Verdict AsSmallShadow(const VardenmorComponent& component, const EdgeDistance& edge,
                      const Limits& limits) {
  if (!ClingsToBorder(component.m_box, edge, kSmallShadowContactParts, limits)) return std::nullopt;
  return WithEvidence(kBorderDrawingScores, Evidence(limits.largeArea, component.m_area));
}

// A large drawing may well reach the border, so a shadow must also be all but free of detail.
Verdict AsLargeShadow(const VardenmorComponent& component, const EdgeDistance& edge,
                      const ByteMap& gray, const Limits& limits) {
  const Box& box = component.m_box;
  const bool slender = Thickness(component) / HalfPerimeter(box) <= kSlenderMaxCompactness;
  if (!slender && !ClingsToBorder(box, edge, kLargeShadowContactParts, limits)) return std::nullopt;

  const OutsidePeakPixels detail = MeasureOutsidePeakPixels(gray, component.m_runs);
  if (detail.count >= limits.largeArea || detail.share >= kShadowMaxDetailShare) {
    return std::nullopt;
  }
  return WithEvidence(kBorderDrawingScores, Evidence(kShadowMaxDetailShare, detail.share));
}

// Whatever it looks like, it hardly reaches into the page.
Verdict AsBorderFringe(const EdgeDistance& edge, const Limits& limits) {
  if (edge.mean > limits.borderReach) return std::nullopt;
  return WithEvidence(kBorderPhotoScores, Evidence(limits.borderReach, edge.mean));
}

Verdict AsBorderJunk(const VardenmorComponent& component, const VardenmorContext& context,
                     const Limits& limits) {
  if (!TouchesBorder(component.m_box, context.ImageSize())) return std::nullopt;
  if (const Verdict line = AsBorderLine(component, limits)) return line;

  const EdgeDistance edge = MeasureEdgeDistance(component.m_runs, context.ImageSize());
  if (!IsDrawingLike(component.m_scores)) return AsBorderFringe(edge, limits);
  if (component.m_area < limits.largeArea) return AsSmallShadow(component, edge, limits);
  return AsLargeShadow(component, edge, context.m_gray, limits);
}

Verdict AsJunk(const VardenmorComponent& component, const VardenmorContext& context,
               const Limits& limits) {
  if (const Verdict speck = AsSpeck(component, limits)) return speck;
  if (IsSmallAndLineless(component, limits)) {
    if (const Verdict dust = AsScatteredDust(component, context, limits)) return dust;
    if (const Verdict mark = AsFaintMark(component, context, limits)) return mark;
  }
  return AsBorderJunk(component, context, limits);
}

// ---- The edge of the sheet, which looks like a rule but has content on one side at most.

bool HasContentOnBothSides(const Box& stroke, const Box& content) {
  if (stroke.Width() >= stroke.Height()) return content.y0 <= stroke.y0 && content.y1 >= stroke.y1;
  return content.x0 <= stroke.x0 && content.x1 >= stroke.x1;
}

void ScoreOutermostStrokes(std::span<VardenmorComponent* const> strokes,
                           const std::optional<Box>& content) {
  for (VardenmorComponent* stroke : strokes) {
    if (content && HasContentOnBothSides(stroke->m_box, *content)) continue;
    stroke->m_scores = WithEvidence(kSpeckScores, kEvidenceUnit);
  }
}

}  // namespace

void ScoreComponentTypes(VardenmorContext& context) {
  const Limits limits(context.m_dpi);
  std::vector<VardenmorComponent*> strokes;
  std::optional<Box> content;  // Around all that is neither junk nor a stroke.
  for (VardenmorComponent& component : context.m_components) {
    if (const Verdict junk = AsJunk(component, context, limits)) {
      component.m_scores = *junk;
    } else if (component.m_structure == Structure::kStrokeRectangle) {
      strokes.push_back(&component);
    } else {
      content = Union(content.value_or(component.m_box), component.m_box);
    }
  }
  ScoreOutermostStrokes(strokes, content);
}

}  // namespace vesparol::imagelib
