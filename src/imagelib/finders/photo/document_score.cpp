// A print lies alone on a bare bed, but a picture on a page has text and other pictures around it.
// So what the photo finder left unexplained is zoned like a page, and its lines and pictures are
// counted. When the find covers everything, the finder's own components are zoned instead.

#include "imagelib/finders/photo/document_score.h"

#include <algorithm>
#include <utility>

#include "imagelib/core/components.h"
#include "imagelib/core/histogram_peak.h"
#include "imagelib/core/ink_map.h"
#include "imagelib/core/threshold.h"
#include "imagelib/finders/photo/page_evidence.h"
#include "imagelib/finders/photo/work_map.h"
#include "imagelib/legacy/scoring/component_scores.h"
#include "imagelib/legacy/scoring/junk_rules.h"
#include "imagelib/legacy/structure/component_structure.h"
#include "imagelib/legacy/structure/page_skew.h"
#include "imagelib/legacy/text/text_grouping.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMidGray = 128;
constexpr double kPhotoSpreadShare = 0.6;  // Of its pixels, outside the two main peaks.
constexpr double kPictureScore = 0.7;      // Shared between photo and drawing.
constexpr double kOtherScore = 0.1;

// For a context on which the photo finder has not run. A work map that is there serves as a mask.
void BuildMissingMaps(VardenmorContext& context) {
  if (!context.m_workMap.IsEmpty()) context.m_residualMap = std::move(context.m_workMap);
  ComputeBackgroundThreshold(context);
  BuildLabelMap(context);
  if (context.m_residualMap.IsEmpty()) return;
  ClearWhereMaskHolds(context.m_workMap, context.m_residualMap, kLabelBackground);
  ClearWhereMaskHolds(context.m_labelMap, context.m_residualMap, kLabelBackground);
}

void TakeUnexplainedComponents(VardenmorContext& context) {
  if (context.m_labelMap.IsEmpty()) BuildMissingMaps(context);
  const bool surroundsFinds = !context.m_residualMap.IsEmpty() && !context.m_regions.empty();
  if (context.m_residualMap.IsEmpty()) context.m_residualMap = context.m_workMap;
  if (!surroundsFinds) JoinInkIntoWords(context, context.m_residualMap);
  TakeComponents(context, context.m_residualMap);
}

// A drawing is ink and paper, so two peaks hold nearly all of it; a photo has the levels between.
double PhotoLikeness(const LevelCounts& histogram) {
  const HistogramPeak main = FindHistogramPeakInRange(histogram, {0, kLevelCount});
  const Range opposite =
      main.bins.start < kMidGray ? Range{main.bins.end, kLevelCount} : Range{0, main.bins.start};
  const double inPeaks = main.share + FindHistogramPeakInRange(histogram, opposite).share;
  return std::clamp((1.0 - inPeaks) / kPhotoSpreadShare, 0.0, 1.0);
}

void ScorePictures(VardenmorContext& context) {
  for (VardenmorComponent& component : context.m_components) {
    if (!component.m_nonText) continue;
    const double likeness = PhotoLikeness(CountRunShapeLevels(context.m_gray, component.m_runs));
    component.m_scores = {.junk = kOtherScore,
                          .text = kOtherScore,
                          .photo = kPictureScore * likeness,
                          .drawing = kPictureScore * (1.0 - likeness),
                          .table = kOtherScore};
  }
}

VardenmorStatus ClassifyComponents(VardenmorContext& context) {
  if (EstimateSkew(context) == VS_FAILED) return VS_FAILED;
  if (AnalyseComponentStructure(context) == VS_FAILED) return VS_FAILED;
  if (GroupTextComponents(context) == VS_FAILED) return VS_FAILED;

  ScoreTextByLineCount(context);
  ScorePictures(context);
  ScoreStructuredComponents(context);
  ScoreComponentTypes(context);
  for (VardenmorComponent& component : context.m_components) component.NormalizeScores();
  return VS_OK;
}

}  // namespace

DocumentScore ScoreDocumentContent(VardenmorContext& context, double limit) {
  if (context.ImageSize().IsEmpty()) return {VS_BAD_RESOLUTION};
  TakeUnexplainedComponents(context);
  if (ClassifyComponents(context) == VS_FAILED) return {VS_FAILED};

  const double text = ScoreComponentLines(context.m_components, context.ImageSize());
  const double pictures =
      ScoreComponentAreas(context.m_components, context.ImageSize(), context.m_resolution);
  return {.hasText = text > limit,
          .hasPictures = pictures > limit,
          .score = 1.0 - (1.0 - text) * (1.0 - pictures)};
}

}  // namespace vesparol::imagelib
