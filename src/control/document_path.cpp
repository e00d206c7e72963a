// Two zonings can find the page, chosen by the registry switch "VardenmorAnalysis": the zoning
// engine by default, or the legacy zoning of the image-analysis library. The engine's answer
// also says which way the text runs and whether the page is blank. The legacy zoning judges
// neither, so it leaves both parameters alone.

#include "control/document_path.h"

#include <cstdint>
#include <optional>

#include "control/image_levels.h"
#include "control/legacy_page.h"
#include "control/library_bridge.h"
#include "control/plausibility.h"
#include "control/prepare/area_filler.h"
#include "control/prepare/lid_remover.h"
#include "control/zone_page.h"
#include "services/histogram.h"
#include "services/log.h"
#include "services/log_switches.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "zoning/zoning_engine.h"

namespace vesparol {
namespace {

constexpr double kPageMarginInches = 0.08;

// The far sides stop at the last pixel, as those of the whole bed do.
Box WithPageMargin(const Box& content, const AnalysisRun& run) {
  const int margin = static_cast<int>(run.m_dpi * kPageMarginInches);
  const Box bed{0, run.m_image.Width() - 1, 0, run.m_image.Height() - 1};
  return Intersection(Grown(content, margin, margin), bed);
}

// ---- The legacy zoning.

// Pushes the paper's grain and what shows through it towards white.
constexpr int kLegacyBrightening = 15;

void PrepareForLegacyZoning(AnalysisRun& run, const std::optional<LevelTable>& tone) {
  PrepareLevelsForLegacyZoning(run.m_image, tone);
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
const imagelib::VardenmorRegion* FindPageByLegacyZoning(AnalysisRun& run,
                                                        const std::optional<LevelTable>& tone) {
  PrepareForLegacyZoning(run, tone);
  auto& regions = run.m_analysis.m_regions;
  if (!ZonePage(run) || regions.empty()) return nullptr;

  imagelib::VardenmorRegion& page = regions.front();
  if (regions.size() == 1) page.m_box = WithPageMargin(page.m_box, run);
  return IsInvalidLibraryRegion(page) ? nullptr : &page;
}

void AnalyzeByLegacyZoning(AnalysisRun& run, ResultList& results,
                           const std::optional<LevelTable>& tone) {
  run.m_boxLevels.reset();
  run.m_resultsFromLibrary = true;
  const imagelib::VardenmorRegion* page = FindPageByLegacyZoning(run, tone);
  if (page == nullptr || run.m_mode == AnalysisMode::kWholeBed) {
    results.SelectFullBed();
  } else {
    results.Add(MakeRegion(*page, results), MakePolygon(*page));
  }
}

// ---- The zoning engine.

// Paper at least this light becomes white; on darker paper this level does.
constexpr int kLeastPaperLevel = 230;
constexpr int kWhite = 255;

constexpr double kLeastPageSquareInches = 0.14;
constexpr std::int32_t kPageRegionType = 6;  // The host's code for the box of a page.

// Ink then stands out against white whatever the paper's tint, which the engine's levels need.
void StretchPageContrast(AnalysisRun& run) {
  RgbImage& image = run.m_image;
  const RunningStats levels = LevelStatsOfImage(image, run.m_boxLevels);
  run.m_boxLevels.reset();
  const double mean = levels.Mean();
  LogPrintf("Page Stats: %3.2f %3.2f", mean, levels.StdDev());
  const int maxInputLevel = mean < kLeastPaperLevel ? kLeastPaperLevel : static_cast<int>(mean);
  StretchContrast(image.Samples(), {0, maxInputLevel}, {0, kWhite});
  LogPrintf("Contrast adjusted: maxInputLevel %d", maxInputLevel);
}

// Subtracting the lid's image already leaves the paper white.
bool NeedsContrastStretch(const AnalysisRun& run) {
  return !(run.m_lidRemoved && ConfiguredLidAlgorithm() == LidAlgorithm::kSubtractive);
}

// Filling the configured areas again, after the photo path filled them, leaves the image as it
// was, and the levels it kept with it.
void PrepareForEngineZoning(AnalysisRun& run) {
  AreaFiller(run.m_image).FillConfiguredAreas();
  if (NeedsContrastStretch(run)) StretchPageContrast(run);
  DumpPreparedImage(run);
}

// The document path never stops a zoning once it has begun.
void ZoningProgress(float /*percent*/, std::uint8_t* cancel) {
  if (cancel != nullptr) *cancel = 0;
}

// False when the engine failed: the zones it left are then only part of the page.
bool ZoneWithEngine(zoning::ZoningEngine& engine, const AnalysisRun& run) {
  const RgbImage& image = run.m_image;
  if (engine.SetImage(run.m_dpi, {image.Width(), image.Height()}, image.Samples()) ==
      zoning::ZS_FAILED) {
    return false;
  }
  engine.SetProgressCallback(ZoningProgress);
  if (engine.Run(zoning::ALL_CLASS_FLAGS).status == zoning::ZS_FAILED) return false;
  return engine.ReclassifyAfterRun(zoning::ALL_CLASS_FLAGS).status != zoning::ZS_FAILED;
}

void MarkBlank() { ParameterStore::Set(param::blankPage, 1); }

RegionTypedef PageRegion(const ZonedPage& page, const AnalysisRun& run, const ResultList& results) {
  RegionTypedef region = results.ToScanRegion(ToPixelRect(WithPageMargin(page.box, run)));
  region.skew = ToHostSkew(page.skew);
  region.type = kPageRegionType;
  return region;
}

// A page is called blank only when nothing on it passes for content.
void ReportPage(const std::optional<ZonedPage>& page, const AnalysisRun& run, ResultList& results) {
  const bool isValid =
      page && !IsInvalidRegion(ToPixelRect(page->box), run.m_dpi, kLeastPageSquareInches);
  if (!page || run.m_mode == AnalysisMode::kWholeBed) {
    if (!isValid) {
      MarkBlank();
      LogLine("Blank page detected");
    }
    results.SelectFullBed();
    LogLine("Full scanbed requested or no regions found");
  } else if (!isValid) {
    results.SelectFullBed();
    LogLine("Invalid Document Region discarded - Blank page detected");
    MarkBlank();
  } else {
    results.Add(PageRegion(*page, run, results));
  }
}

// A failed zoning says nothing about the page, and a host drops blank pages.
void ReportFailedZoning(ResultList& results) {
  ParameterStore::Set(param::orientation, 0);
  ParameterStore::Set(param::blankPage, 0);
  results.SelectFullBed();
}

void AnalyzeByZoningEngine(AnalysisRun& run, ResultList& results) {
  PrepareForEngineZoning(run);
  run.m_resultsFromLibrary = false;
  zoning::ZoningEngine engine;
  if (!ZoneWithEngine(engine, run)) {
    ReportFailedZoning(results);
    return;
  }
  zoning::ZoningState& zones = engine.State();
  RemoveUnwantedZones(zones, run.m_image);
  ParameterStore::Set(param::orientation, OrientationFromZones(zones));
  ReportPage(BoundingBoxFromScanBedAnalysis(zones), run, results);
}

}  // namespace

void AnalyzeDocument(AnalysisRun& run, ResultList& results, const std::optional<LevelTable>& tone) {
  if (ReadChoiceSwitch("VardenmorAnalysis") != 0) {
    AnalyzeByLegacyZoning(run, results, tone);
    return;
  }
  // The engine's stretch is worked out from the levels of the toned image.
  if (tone) MapLevels(run.m_image.Samples(), *tone);
  AnalyzeByZoningEngine(run, results);
}

// Between the curve and the brightening only the filling touches the samples, so where no area
// applies, the two tables are chained and each sample is looked up once.
void PrepareLevelsForLegacyZoning(RgbImage& image, const std::optional<LevelTable>& tone) {
  AreaFiller filler(image);
  const LevelTable brightening = BrighteningLevels(kLegacyBrightening);
  if (tone && !filler.HasAreasToFill()) {
    MapLevels(image.Samples(), ChainedLevels(*tone, brightening));
    return;
  }
  if (tone) MapLevels(image.Samples(), *tone);
  filler.FillConfiguredAreas();
  MapLevels(image.Samples(), brightening);
}

}  // namespace vesparol
