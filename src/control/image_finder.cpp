#include "control/image_finder.h"

#include <optional>
#include <utility>

#include "control/adapter_path.h"
#include "control/analysis_run.h"
#include "control/document_path.h"
#include "control/photo_path.h"
#include "control/prepare/lid_remover.h"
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
  return run;
}

// The colour of a photo is judged on the image as the lid removal left it, if there was one.
void FindAndTypePhotos(AnalysisRun& run, ResultList& results) {
  const RgbImage withoutLid = run.m_lidRemoved ? run.m_image : RgbImage();
  FindPhotos(run, results);
  if (run.m_mode == AnalysisMode::kWholeBed) return;
  ClassifyRegionTypes(run.m_lidRemoved ? withoutLid : run.m_image, results);
}

void FollowPath(AnalysisRun& run, ResultList& results, InterframeGaps& gaps) {
  const ToneCurve toneCurve = ToneCurve::InitFromParameters();
  run.m_lidRemoved = ShouldRemoveLid() && RemoveLid(run.m_image);
  if (ParameterStore::IsSet(param::scannerUseKVA)) {
    // Film is also measured in linear light, so this path tones the image itself.
    AnalyzeTemplates(run, results, gaps);
    return;
  }

  // The lid's removal has toned what it left.
  if (ParameterStore::IsSet(param::photoMode)) {
    AnalyzeDocument(run, results,
                    run.m_lidRemoved ? std::nullopt : std::optional(toneCurve.Levels()));
    return;
  }
  if (!run.m_lidRemoved) toneCurve.Apply(run.m_image);
  FindAndTypePhotos(run, results);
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
    if (!run.m_image.IsEmpty()) FollowPath(run, m_results, m_interframeGaps);
    PublishResults();
    LogResults(run, m_results);
  } catch (...) {
    LogLine("Exception caught in FindImages - setting result to full scan bed");
    // A path that broke off may have listed only some of the items, and the host would scan no
    // others. A host drops blank pages, so only an analysis that ran to its end may call one blank.
    m_results.SelectFullBed();
    ParameterStore::Set(param::blankPage, 0);
    PublishResults();
  }
}

void ImageFinder::PublishResults() noexcept {
  m_results.SelectFullBedIfEmpty();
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
