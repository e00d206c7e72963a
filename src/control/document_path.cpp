// The registry switch "VardenmorAnalysis" selects the legacy zoning. That one judges neither the
// orientation nor the blankness of a page, so it leaves both parameters alone.

#include "control/document_path.h"

#include "control/legacy_page.h"
#include "control/library_bridge.h"
#include "control/prepare/area_filler.h"
#include "services/log.h"
#include "services/log_switches.h"
#include "services/point_operations.h"

namespace vesparol {
namespace {

constexpr double kPageMarginInches = 0.08;

// Pushes the paper's grain and what shows through it towards white.
constexpr int kLegacyBrightening = 15;

// The far sides stop at the last pixel, as those of the whole bed do.
Box WithPageMargin(const Box& content, const AnalysisRun& run) {
  const int margin = static_cast<int>(run.m_dpi * kPageMarginInches);
  const Box bed{0, run.m_image.Width() - 1, 0, run.m_image.Height() - 1};
  return Intersection(Grown(content, margin, margin), bed);
}

void PrepareForLegacyZoning(AnalysisRun& run) {
  AreaFiller(run.m_image).FillConfiguredAreas();
  BrightenImage(run.m_image.Samples(), kLegacyBrightening);
  LogLine("\tdata brightened 15 counts for document analysis");
  DumpPreparedImage(run);
}

// False, too, when the zoning broke off: the regions it left are only part of the page.
bool ZonePage(AnalysisRun& run) {
  if (!LoadIntoLibraryAndLog(run)) {
    LogLine("\tmemory allocation error at line:");
    return false;
  }
  return BoundingBoxFromVardenmorAnalysis(run.m_analysis);
}

// Null when there is no page worth reporting.
const imagelib::VardenmorRegion* FindPageByLegacyZoning(AnalysisRun& run) {
  PrepareForLegacyZoning(run);
  auto& regions = run.m_analysis.m_regions;
  if (!ZonePage(run) || regions.empty()) return nullptr;

  imagelib::VardenmorRegion& page = regions.front();
  if (regions.size() == 1) page.m_box = WithPageMargin(page.m_box, run);
  return IsInvalidLibraryRegion(page) ? nullptr : &page;
}

void AnalyzeByLegacyZoning(AnalysisRun& run, ResultList& results) {
  run.m_resultsFromLibrary = true;
  const imagelib::VardenmorRegion* page = FindPageByLegacyZoning(run);
  if (page == nullptr || run.m_mode == AnalysisMode::kWholeBed) {
    results.SelectFullBed();
  } else {
    results.Add(MakeRegion(*page, results), MakePolygon(*page));
  }
}

}  // namespace

void AnalyzeDocument(AnalysisRun& run, ResultList& results) {
  if (ReadLogSwitch("VardenmorAnalysis") != 0) {
    AnalyzeByLegacyZoning(run, results);
  } else {
    results.SelectFullBed();
  }
}

}  // namespace vesparol
