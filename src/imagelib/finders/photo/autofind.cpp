// The finder tries the cheap explanations of a bed first, and stops at the first that holds:
//
//   - what differs from the bed's colour is plainly the prints, or is a set of like-sized items;
//   - nothing is larger than a word, so it is all one page;
//   - it is all one block against the edge of the glass.
//
// Failing those, straight edges propose rectangles, and the best supported of them are kept.

#include "imagelib/finders/photo/autofind.h"

#include <string_view>
#include <utility>

#include "imagelib/core/ink_map.h"
#include "imagelib/finders/photo/background/background_map.h"
#include "imagelib/finders/photo/bed_components.h"
#include "imagelib/finders/photo/core/photo_regions.h"
#include "imagelib/finders/photo/core/skew_estimators.h"
#include "imagelib/finders/photo/edge_map.h"
#include "imagelib/finders/photo/edges/edge_rectangles.h"
#include "imagelib/finders/photo/full_page.h"
#include "imagelib/finders/photo/selection/edge_support.h"
#include "imagelib/finders/photo/selection/refinement.h"
#include "imagelib/finders/photo/selection/region_fill.h"
#include "imagelib/finders/photo/skew_agreement.h"
#include "imagelib/finders/photo/work_map.h"
#include "regiontoolkit/painting.h"
#include "services/bitmap_dump.h"

namespace vesparol::imagelib {
namespace {

constexpr double kSureConfidence = 1000.0;  // Of a region that had no rivals.
constexpr int kLeastWordsForSkew = 260;
constexpr int kTooManyForFillTest = 50;  // Candidates.
constexpr int kDumpDpi = 75;

// What is known of the bed so far, beside the context.
struct Survey {
  WorkMapEdits edits;
  BackgroundModel background;
  bool hasTracedComponents = false;  // Otherwise any components are the background model's items.
  std::optional<SkewEstimate> skew;

  bool IsMasked() const { return background.mode == BackgroundMode::kMask; }
};

void Dump(std::string_view fileName, const LabelMap& map) {
  DumpMapBmp(fileName, {map.Bytes(), map.Width(), map.Height()}, kDumpDpi);
}

void AddSkewEstimate(VardenmorContext& context, Survey& survey, const SkewEstimate& estimate) {
  survey.skew = survey.skew ? CombineSkewEstimates(*survey.skew, estimate) : estimate;
  context.m_Skew = survey.skew->radians;
}

// ---- The cheap explanations.

VardenmorStatus TakeComponentsAsPhotos(VardenmorContext& context) {
  for (const VardenmorComponent& item : context.m_components) {
    const VardenmorStatus status =
        AppendPolygonRegion(context, item.m_outline, kSureConfidence, item.m_Skew);
    if (status != VS_OK) return status;
  }
  DescribeRegions(context);
  return VS_OK;
}

VardenmorStatus TakeUniformItemsAsPhotos(VardenmorContext& context) {
  const VardenmorStatus status = SquareComponentsToOwnSkew(context);
  return status == VS_OK ? TakeComponentsAsPhotos(context) : status;
}

VardenmorStatus TakeTextAsOnePage(VardenmorContext& context) {
  if (context.m_components.empty()) return VS_OK;
  Box text = context.m_components.front().m_box;
  for (const VardenmorComponent& word : context.m_components) text = Union(text, word.m_box);
  std::optional<ShapeRecord> page =
      BuildSkewedBoxPolygon(text, context.m_Skew, context.ImageSize());
  if (!page) return VS_FAILED;
  SetSinglePhotoRegion(context, std::move(*page));
  return VS_OK;
}

// The block explains everything, so nothing is left for the document score.
void TakeBlockAsPhoto(VardenmorContext& context, const Box& block) {
  AppendRectangleRegion(context, block, kSureConfidence);
  DescribeRegions(context);
  context.m_residualMap = LabelMap(context.ImageSize());
  context.m_components.clear();
}

std::optional<Box> FindBlock(const VardenmorContext& context, const Survey& survey,
                             const LabelMap& edges) {
  if (!survey.hasTracedComponents || survey.IsMasked()) return std::nullopt;
  LabelMap content = edges;
  ClearWhereMaskHolds(content, survey.edits.borderBands, kLabelForeground);
  return FindFullPageContent(content, context.m_dpi);
}

// ---- The search along edge lines.

// Words have edges in every direction, and would blur those of the prints.
LabelMap ContentWithoutText(const VardenmorContext& context, const Survey& survey) {
  LabelMap content = context.m_workMap;
  if (!survey.hasTracedComponents) return content;
  for (const VardenmorComponent& component : context.m_components) {
    if (!component.m_nonText) EraseRunShape(content, component.m_runs);
  }
  return content;
}

VardenmorStatus SearchEdgeLines(VardenmorContext& context, Survey& survey, const LabelMap& edges) {
  Dump("_EdgeMap.bmp", edges);
  const EdgeSearchResult search =
      DetectEdgeRectangles(context, ContentWithoutText(context, survey), edges);
  if (search.status != VS_OK) return search.status;
  AddSkewEstimate(context, survey, search.skew);
  if (context.m_regions.empty()) return VS_OK;

  if (WeighByEdgeSupport(context.m_regions, edges) != VS_OK) return VS_FAILED;
  if (survey.IsMasked() && std::ssize(context.m_regions) < kTooManyForFillTest) {
    MeasureRegionFill(context, survey.background.map);
    return VS_OK;
  }
  return RefinePhotoRegions(context, search.skewCandidateCount);
}

// ---- The driver.

void KeepUnexplainedContent(VardenmorContext& context, int gapLimit) {
  context.m_residualMap = context.m_workMap;
  // A dark threshold catches only the cores of strokes, which lie further apart.
  if (context.m_thresholds[0] < kDefaultThreshold) {
    context.m_labelMap = context.m_workMap;
    CloseShortGaps(context.m_residualMap, gapLimit + 1, gapLimit + 1);
  }
  for (const VardenmorRegion& region : context.m_regions) {
    EraseRunShape(context.m_residualMap, region.m_runs);
  }
}

VardenmorStatus ExplainMixedContent(VardenmorContext& context, Survey& survey) {
  context.m_Skew = 0;
  const int wordCount = FlagLargeComponents(context.m_components, context.m_resolution);
  if (wordCount >= kLeastWordsForSkew) {
    AddSkewEstimate(context, survey, EstimateSkewFromCentroidPairs(context.m_components));
  }

  VardenmorStatus status = VS_OK;
  if (wordCount == std::ssize(context.m_components)) {
    status = TakeTextAsOnePage(context);
  } else {
    const LabelMap edges = FindEdges(context);
    if (const std::optional<Box> block = FindBlock(context, survey, edges)) {
      TakeBlockAsPhoto(context, *block);
      return VS_OK;
    }
    status = SearchEdgeLines(context, survey, edges);
  }
  if (status == VS_OK) KeepUnexplainedContent(context, survey.edits.gapLimit);
  return status;
}

VardenmorStatus ExplainBed(VardenmorContext& context, Survey& survey) {
  if (survey.background.mode == BackgroundMode::kPhotos) return TakeComponentsAsPhotos(context);

  if (survey.IsMasked()) {
    ClearWhereMaskHolds(context.m_workMap, survey.background.map, kLabelBackground);
  }
  survey.hasTracedComponents = TraceBedComponents(context);
  if (survey.IsMasked() && survey.hasTracedComponents) {
    RemoveCrumbs(context.m_components, context.m_dpi);
    if (AreUniformInSize(context.m_components)) return TakeUniformItemsAsPhotos(context);
  }
  return ExplainMixedContent(context, survey);
}

}  // namespace

AutofindResult FindPrints(VardenmorContext& context, std::optional<Range> bedLevels) {
  if (context.ImageSize().IsEmpty()) return {};
  context.m_regions.clear();

  WorkMapEdits edits = BuildWorkMap(context);
  std::optional<BackgroundModel> background = BuildBackgroundMap(context, bedLevels);
  if (!background) return {VS_FAILED};
  Dump("_BkgndMap.bmp", background->map);

  Survey survey{.edits = std::move(edits), .background = std::move(*background), .skew = {}};
  const VardenmorStatus status = ExplainBed(context, survey);
  return {status, survey.skew ? survey.skew->confidence : 0.0};
}

}  // namespace vesparol::imagelib
