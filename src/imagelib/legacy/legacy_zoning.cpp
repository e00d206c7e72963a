// The zoning works from the bottom up. Ink becomes components, about a word each; the way they line
// up gives the skew; those that look like text grow into zones. Whatever is then left on the page
// is scored in the five classes and becomes a region of the best one.

#include "imagelib/legacy/legacy_zoning.h"

#include "imagelib/core/components.h"
#include "imagelib/core/regions.h"
#include "imagelib/core/threshold.h"
#include "imagelib/legacy/colour/colour_likeness.h"
#include "imagelib/legacy/scoring/component_scores.h"
#include "imagelib/legacy/scoring/junk_rules.h"
#include "imagelib/legacy/scoring/tables.h"
#include "imagelib/legacy/structure/component_structure.h"
#include "imagelib/legacy/structure/page_skew.h"
#include "imagelib/legacy/text/text_grouping.h"

namespace vesparol::imagelib {

VardenmorStatus RunLegacyZoning(VardenmorContext& context) {
  ComputeBackgroundThreshold(context);
  ExtractComponents(context);

  if (EstimateSkew(context) == VS_FAILED) return VS_FAILED;
  if (AnalyseComponentStructure(context) == VS_FAILED) return VS_FAILED;
  if (GroupTextComponents(context) == VS_FAILED) return VS_FAILED;

  // Each of these replaces a component's scores, so the last to have an opinion wins.
  ScoreTextByLineCount(context);
  ScoreColourClusters(context);
  ScoreStructuredComponents(context);
  ScoreComponentTypes(context);
  DetectTables(context);

  return BuildRegions(context);
}

}  // namespace vesparol::imagelib
