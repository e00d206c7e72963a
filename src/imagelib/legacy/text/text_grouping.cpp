// Words are first stacked into blocks, each of which decides for itself which way its lines run.
// Only whole blocks show that clearly enough to settle it for the page, and only then can the words
// that are left over be joined along their lines.

#include "imagelib/legacy/text/text_grouping.h"

#include <vector>

#include "imagelib/legacy/profiles/profile_peaks.h"
#include "imagelib/legacy/profiles/projection.h"
#include "imagelib/legacy/text/clustering.h"
#include "imagelib/legacy/text/page_orientation.h"
#include "imagelib/legacy/text/single_line_zones.h"
#include "imagelib/legacy/text/text_zones.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

void MeasureZoneProfiles(VardenmorComponent& zone, const VardenmorContext& context) {
  const ComponentProfiles profiles = ProjectComponent(zone, context);
  const PeakRuns rows = CountProfilePeaks(profiles.rows, context.m_resolution);
  const PeakRuns columns = CountProfilePeaks(profiles.columns, context.m_resolution);
  zone.m_rowPeakCount = rows.count;
  zone.m_rowPeakPitch = RoundHalfAway(rows.meanWidth);
  zone.m_columnPeakCount = columns.count;
  zone.m_columnPeakPitch = RoundHalfAway(columns.meanWidth);
}

}  // namespace

VardenmorStatus GroupTextComponents(VardenmorContext& context) {
  if (context.m_components.empty()) return VS_OK;

  const std::vector<Box> pageBoxes = DeskewedBoxes(context);
  const std::vector<TextCluster> clusters =
      ClusterTextComponents(context.m_components, pageBoxes, context.m_dpi);
  if (BuildTextZones(context, clusters, pageBoxes) == VS_FAILED) return VS_FAILED;

  for (VardenmorComponent& component : context.m_components) {
    if (component.IsPlainText()) MeasureZoneProfiles(component, context);
  }
  context.m_orientation = DecidePageOrientation(context.m_components);
  return MergeSingleLineZones(context);
}

}  // namespace vesparol::imagelib
