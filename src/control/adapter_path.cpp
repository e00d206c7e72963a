// Film lies in a holder, and the configuration may know how to recognise each holder and where it
// keeps its film. That knowledge is tried first. Only without it is the whole bed searched for
// frames of 35 mm film.

#include "control/adapter_path.h"

#include <optional>
#include <vector>

#include "control/library_bridge.h"
#include "control/prepare/area_filler.h"
#include "control/refine/edge_snapper.h"
#include "control/templates/large_format_finder.h"
#include "control/templates/slot_finder.h"
#include "control/templates/strip_finder.h"
#include "control/templates/template_type_detector.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "services/template_type.h"
#include "services/tone_curve.h"
#include "services/tovask_config.h"

namespace vesparol {
namespace {

// Positives are dense, and their shadows would be lost against the mount.
constexpr double kSlideGammaBoost = 1.4;
constexpr double kNoGammaBoost = 1.0;

bool IsNegative() { return ParameterStore::IsSet(param::photoNegative); }

// ---- Preparing the image.

TemplateType IdentifyHolder(const RgbImage& image) {
  const TemplateType holder = DetectTemplateType(image);
  ParameterStore::Set(param::templateType, static_cast<std::int32_t>(holder));
  LogPrintf("    KVA Template type %d", static_cast<int>(holder));
  return holder;
}

double GammaBoostFor(TemplateType holder) {
  if (IsNegative() || !(HoldsSlides(holder) || HoldsStrips(holder))) return kNoGammaBoost;
  const GammaBoostSettings settings = ConfiguredGammaBoost();
  if (settings.configured) return static_cast<double>(settings.boost);
  return HoldsSlides(holder) ? kSlideGammaBoost : kNoGammaBoost;
}

void BoostGamma(RgbImage& image, double boost) {
  if (boost > kNoGammaBoost) {
    ToneCurve::InitGamma(boost).Apply(image);
    LogPrintf("\tGammaBoost  %f", boost);
  }
}

// ---- The finders that know the holder. No list at all, unlike an empty one, calls for a search.

using FilmRects = std::optional<std::vector<PixelRect>>;

FilmRects FindInSlots(const RgbImage& tonedImage) {
  FilmRects slides = CFindSlidesInTemplate(tonedImage).Find();
  if (slides) LogLine("\tMounted Template  >>  CFindSlidesInTemplate");
  return slides;
}

// A search of a window that broke off may have listed only some of the frames, and taken for an
// empty window it would send the bed to the free search. An empty list leaves the whole bed.
FilmRects FindInWindows(const RgbImage& linearImage, TemplateType holder) {
  LogLine("\tStrip Template");
  FilmRects frames = CFindStripsInTemplate(linearImage, holder).Find();
  if (!frames) {
    LogLine("\tVardenmor Memory alloc error");
    return std::vector<PixelRect>();
  }
  if (frames->empty()) return std::nullopt;
  return frames;
}

FilmRects FindLargeFormat(const RgbImage& tonedImage, const RgbImage& linearImage) {
  if (FilmRects windows = FindInWindows(linearImage, TemplateType::kLargeFormat)) return windows;
  LogLine("\tLarge Format Template  >>  cFindRectsInZelTemplate");
  return cFindRectsInZelTemplate(tonedImage).Find();
}

FilmRects FindInHolder(const RgbImage& tonedImage, const RgbImage& linearImage,
                       TemplateType holder) {
  if (holder == TemplateType::kSlidesInSlots) return FindInSlots(tonedImage);
  if (holder == TemplateType::kLargeFormat) return FindLargeFormat(tonedImage, linearImage);
  if (HoldsStrips(holder)) return FindInWindows(linearImage, holder);
  return std::nullopt;
}

// ---- The library's search of the whole bed.

imagelib::VardenmorStatus RunLibraryFinder(AnalysisRun& run, TemplateType holder) {
  if (const auto status = LoadIntoLibrary(run); status != imagelib::VS_OK) return status;

  if (HoldsSlides(holder)) {
    LogLine(IsNegative() ? "\tMounted Negatives  >> VardenmorFindSlides "
                         : "\tMounted Positives >> VardenmorFindSlides ");
    return VardenmorFindSlides(run.m_analysis);
  }
  if (IsNegative()) {
    LogLine("\tNegative UnknownFormat  >>  VardenmorFindNegatives");
    return VardenmorFindNegatives(run.m_analysis);
  }
  LogLine("\tPositive UnknownFormat  >>  VardenmorFindSlides");
  return VardenmorFindSlides(run.m_analysis);
}

void LogLibraryStatus(imagelib::VardenmorStatus status) {
  if (status == imagelib::VS_FAILED) {
    LogLine("\tVardenmor Memory alloc error");
  } else if (status != imagelib::VS_OK) {
    LogPrintf("  VardenmorError = %d", status);
  }
}

void SearchWholeBed(AnalysisRun& run, TemplateType holder, ResultList& results) {
  run.m_resultsFromLibrary = true;
  LogLibraryStatus(RunLibraryFinder(run, holder));

  const EdgeSnapper snapper(run.m_image, Polarity::kBrighter);
  for (const imagelib::VardenmorRegion& frame : run.m_analysis.m_regions) {
    if (!frame.m_hidden)
      results.Add(MakeSnappedRegion(frame, snapper, results), MakePolygon(frame));
  }
}

}  // namespace

void AnalyzeTemplates(AnalysisRun& run, ResultList& results, InterframeGaps& gaps) {
  // Only the windows of a holder that a test has recognised are searched in linear light; where
  // no test can recognise one, the image as it came need not be kept.
  const RgbImage linearImage = CanTellHolders() ? run.m_image : RgbImage();
  ToneCurve::InitFromParameters().Apply(run.m_image);
  const TemplateType holder = IdentifyHolder(run.m_image);
  AreaFiller(run.m_image).FillConfiguredAreas();
  BoostGamma(run.m_image, GammaBoostFor(holder));
  DumpPreparedImage(run);

  if (const FilmRects rects = FindInHolder(run.m_image, linearImage, holder)) {
    for (const PixelRect& rect : *rects) results.Add(results.ToScanRegion(rect));
  } else {
    SearchWholeBed(run, holder, results);
  }
  if (IsNegative() && HoldsStrips(holder)) SampleInterframeGaps(linearImage, results, gaps);
  results.SelectFullBedIfEmpty();
}

}  // namespace vesparol
