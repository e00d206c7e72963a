#include "control/image_finder.h"

#include <utility>

#include "control/analysis_run.h"
#include "control/document_path.h"
#include "control/results_log.h"
#include "services/parameter_store.h"
#include "services/tone_curve.h"

namespace vesparol {
namespace {

constexpr int kFixedLevel = 220;

BedMapping MappingOf(const Preview& preview) {
  return {.analysisWidth = ParameterStore::Get(param::analysisWidth),
          .analysisHeight = ParameterStore::Get(param::analysisHeight),
          .scanWidth = preview.scanWidth,
          .scanHeight = preview.scanHeight,
          .scale = ParameterStore::Get(param::analysisScale) / 1000.0};
}

AnalysisRun StartRun(RgbImage image) {
  AnalysisRun run;
  run.m_image = std::move(image);
  run.m_dpi = ParameterStore::Get(param::analysisResolution);
  run.m_mode = static_cast<AnalysisMode>(ParameterStore::Get(param::analysisMode));
  run.m_documentAnnounced = ParameterStore::IsSet(param::photoMode);
  return run;
}

void FollowPath(AnalysisRun& run, ResultList& results) {
  const ToneCurve toneCurve = ToneCurve::InitFromParameters();
  // Film is also measured in linear light, so it must not be toned here.
  if (ParameterStore::IsSet(param::scannerUseKVA)) return;

  toneCurve.Apply(run.m_image);
  if (run.m_documentAnnounced) AnalyzeDocument(run, results);
}

void LogResults(const AnalysisRun& run, const ResultList& results) {
  if (run.m_resultsFromLibrary) {
    LogLibraryRegions(run.m_analysis, run.m_dpi);
  } else {
    LogResultRectangles(results);
  }
}

}  // namespace

ImageFinder::ImageFinder() : m_resultsLog("TovaskResults", "_TovaskResults.txt") {
  ParameterStore::Set(param::templateType, 0);
  ParameterStore::Set(param::polygonOutput, 0);
  ParameterStore::Set(param::fixedLevel, kFixedLevel);
}

ImageFinder::~ImageFinder() {
  ParameterStore::WithdrawAddress(param::interframeGaps, m_interframeGaps.data());
}

void ImageFinder::Init() noexcept {
  m_resultsLog.Remove();
  m_resultsLog.Printf(">R %d", ParameterStore::Get(param::analysisResolution));
  Reset({});
}

void ImageFinder::Reset(const BedMapping& bed) noexcept {
  const bool isGray = ParameterStore::IsSet(param::grayConverted);
  m_results.Reset(bed, isGray ? kColourTypeGray : kColourTypeColour);
  for (InterframeGap& gap : m_interframeGaps) gap.left = gap.right = 0;
  for (const param::Id fact :
       {param::templateType, param::fullBedResult, param::interframeGaps, param::blankPage}) {
    ParameterStore::Set(fact, 0);
  }
}

void ImageFinder::FindImages(Preview preview) noexcept {
  Reset(MappingOf(preview));
  try {
    AnalysisRun run = StartRun(std::move(preview.image));
    if (!run.m_image.IsEmpty()) FollowPath(run, m_results);
    PublishResults();
    LogResults(run, m_results);
  } catch (...) {
    LogLine("Exception caught in FindImages - setting result to full scan bed");
    // A host drops blank pages, so only an analysis that ran to its end may call one blank.
    ParameterStore::Set(param::blankPage, 0);
    PublishResults();
  }
}

void ImageFinder::PublishResults() noexcept {
  if (m_results.IsEmpty()) {
    LogLine("\tNo Regions Found - Select Entire Bed");
    m_results.SelectFullBed();
  }
  ParameterStore::Set(param::regionCount, m_results.Count());
}

RegionTypedef ImageFinder::GetRegion(int index) const noexcept {
  return m_results.GetRegion(index);
}

PolygonTypedef ImageFinder::GetPolygon(int index) const noexcept {
  return m_results.GetPolygon(index);
}

// An analysis frees its working memory as it ends, which leaves nothing to release here.
void ImageFinder::Term() noexcept {}

}  // namespace vesparol
