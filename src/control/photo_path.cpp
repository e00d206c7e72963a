// The library's autofind proposes the photos. To it a sheet of paper is one large photo, or none at
// all when it is as white as the lid, so those two answers get a second look.

#include "control/photo_path.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "control/document_path.h"
#include "control/library_bridge.h"
#include "control/plausibility.h"
#include "control/prepare/area_filler.h"
#include "control/prepare/lid_remover.h"
#include "control/refine/edge_snapper.h"
#include "control/refine/region_type_classifier.h"
#include "services/histogram.h"
#include "services/log.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

using imagelib::VardenmorRegion;

// ---- The autofind.

// Their lids are not of the colour that the host announces.
constexpr std::array<std::string_view, 6> kModelsWithMeasuredLid{"Q990", "R109", "R218",
                                                                 "Q772", "Q881", "Q445"};
constexpr int kLidShadeLevels = 10;  // How much darker than its colour a lid may show.
constexpr int kWhite = 255;
constexpr LevelRange kLevelsUnknown{0, 0};  // The library then measures them.

bool IsLidColourTrusted() {
  const std::string model = ParameterStore::GetText(param::modelString);
  return std::ranges::find(kModelsWithMeasuredLid, model) == kModelsWithMeasuredLid.end();
}

LevelRange LidLevels(const AnalysisRun& run) {
  const int lidColour = ParameterStore::Get(param::scannerLidColor);
  if (run.m_lidRemoved) {
    const bool isKnown = ConfiguredLidAlgorithm() != LidAlgorithm::kLegacy;
    return isKnown ? LevelRange{lidColour, kWhite} : kLevelsUnknown;
  }
  if (!IsLidColourTrusted()) {
    LogLine("\tbg histo peak will be calculated");
    return kLevelsUnknown;
  }
  const LevelRange levels{std::max(lidColour, kLidShadeLevels) - kLidShadeLevels, kWhite};
  LogPrintf("\tbg histo peak based on user provided lid color: %d - %d", levels.low, levels.high);
  return levels;
}

// False when memory ran out, whether for the preview or in the search.
[[nodiscard]] bool RunAutofind(AnalysisRun& run) {
  if (!LoadIntoLibraryAndLog(run)) return false;
  const LevelRange lid = LidLevels(run);
  LogPrintf("\tVardenmorCropToRectangle()\tStart %d\t End %d", lid.low, lid.high);
  const imagelib::VardenmorStatus status =
      VardenmorCropToRectangle(run.m_analysis, lid.low, lid.high).status;
  LogValue("\treturned ", status);
  return status != imagelib::VS_FAILED;
}

// ---- Photo or page?

// Paper is bright and even, with a thin tail of ink.
constexpr int kShadowPercentile = 15;
constexpr double kPaperMinShadowLevel = 128.0;
constexpr double kPaperMaxDeviation = 20.0;
constexpr double kPaperMaxEntropy = 4.0;

constexpr double kTextMinScore = 0.95;
constexpr double kDocumentMinScore = 0.875;

bool HasLevelsOfPaper(const Histogram& levels) {
  const double shadowLevel = levels.Percentile(kShadowPercentile);
  const double deviation = levels.StdDev();
  const double entropy = levels.Entropy();
  const double skewness = levels.PearsonSkew();
  LogPrintf("15th Percentile %f\tStd Dev %f\tEntropy %f\tPearsonSkew %f Kittler %d", shadowLevel,
            deviation, entropy, skewness, levels.KittlerThreshold());
  return shadowLevel > kPaperMinShadowLevel && deviation < kPaperMaxDeviation &&
         entropy < kPaperMaxEntropy && skewness < 0.0;
}

// Empty when memory ran out before the library could tell.
std::optional<bool> HasLinesOfText(imagelib::VardenmorContext& library) {
  const imagelib::DocumentScore content = VardenmorScoreDocumentContent(library, kTextMinScore);
  if (content.status == imagelib::VS_FAILED) return std::nullopt;
  return content.status == imagelib::VS_OK && content.hasText && content.score >= kDocumentMinScore;
}

// A photo that is reported takes the same levels again to see whether it is blank.
const Histogram& KeepLevelsOf(AnalysisRun& run, PixelRect box) {
  run.m_boxLevels = BoxLevels{box, Histogram()};
  run.m_boxLevels->levels.AddRect(run.m_image, box);
  return run.m_boxLevels->levels;
}

// Empty when that cannot be told.
std::optional<bool> BelongsToDocumentPath(AnalysisRun& run) {
  const auto& regions = run.m_analysis.m_regions;
  if (regions.size() != 1) return regions.empty();

  const bool looksLikePage =
      IsInvalidLibraryRegion(regions.front()) ||
      HasLevelsOfPaper(KeepLevelsOf(run, ToPixelRect(regions.front().m_box)));
  const std::optional<bool> isPage = looksLikePage ? true : HasLinesOfText(run.m_analysis);
  LogLine("Single region");
  return isPage;
}

// ---- The answer, by analysis mode.

bool IsVisiblePhoto(const VardenmorRegion& region) {
  return !region.m_hidden && region.m_type == imagelib::VardenmorClass::PHOTO;
}

bool Qualifies(const VardenmorRegion& region) {
  return IsVisiblePhoto(region) && !IsInvalidLibraryRegion(region);
}

void ReportFirstPhoto(std::span<const VardenmorRegion> regions, ResultList& results) {
  const auto photo = std::ranges::find_if(regions, Qualifies);
  if (photo != regions.end()) results.Add(MakeRegion(*photo, results), MakePolygon(*photo));
}

// A single region's levels were kept when it was told from a page.
bool IsBlankPhoto(const AnalysisRun& run, PixelRect box) {
  const std::optional<BoxLevels>& known = run.m_boxLevels;
  constexpr zoning::RegionClass kClass = zoning::RegionClass::TEXT;
  return known && known->box == box ? IsBlankZone(known->levels, box, kClass)
                                    : IsBlankZone(run.m_image, box, kClass);
}

void ReportEachPhoto(const AnalysisRun& run, ResultList& results) {
  const EdgeSnapper snapper(run.m_image, Polarity::kDarker);
  for (const VardenmorRegion& region : run.m_analysis.m_regions) {
    if (!IsVisiblePhoto(region)) continue;
    if (IsInvalidLibraryRegion(region) || IsBlankPhoto(run, ToPixelRect(region.m_box))) {
      LogLine("Invalid region discarded");
    } else {
      results.Add(MakePhotoSnappedRegion(region, snapper, results), MakePolygon(region));
    }
  }
}

void ReportBoxOfAllPhotos(std::span<const VardenmorRegion> regions, ResultList& results) {
  std::optional<Box> all;
  for (const VardenmorRegion& region : regions) {
    if (Qualifies(region)) all = Union(all.value_or(region.m_box), region.m_box);
  }
  if (!all) {
    LogLine("\tNo Regions Found - Select Entire Bed as BoundingBox");
    results.SelectFullBed();
    return;
  }
  const RegionTypedef box = results.ToScanRegion(ToPixelRect(*all));
  results.Add(box);
  LogPrintf("\tBoundingBox > l=%d  t=%d  r=%d  b=%d", box.left, box.top, box.right, box.bottom);
}

void ReportPhotos(const AnalysisRun& run, ResultList& results) {
  const std::span<const VardenmorRegion> regions = run.m_analysis.m_regions;
  switch (run.m_mode) {
    case AnalysisMode::kFirstPhoto:
      ReportFirstPhoto(regions, results);
      break;
    case AnalysisMode::kEachPhoto:
      ReportEachPhoto(run, results);
      break;
    case AnalysisMode::kAllPhotos:
      ReportBoxOfAllPhotos(regions, results);
      break;
    default:
      results.SelectFullBed();
  }
  results.SelectFullBedIfEmpty();
}

}  // namespace

void FindPhotos(AnalysisRun& run, ResultList& results) {
  if (run.m_mode == AnalysisMode::kWholeBed) {
    DumpPreparedImage(run);
    LogLine("\tFull Scanbed - No Analysis Necessary");
    results.SelectFullBed();
    return;
  }

  AreaFiller(run.m_image).FillConfiguredAreas();
  DumpPreparedImage(run);
  // Where memory ran out, the library has not seen the bed, or not told a page from a photo.
  // Handed over as a bare bed, prints would be zoned as a page and could be called a blank one,
  // which the host drops; and a page taken for a photo would lose its margins.
  const std::optional<bool> isPage =
      RunAutofind(run) ? BelongsToDocumentPath(run) : std::optional<bool>();
  if (!isPage) {
    results.SelectFullBed();
    return;
  }
  if (*isPage) {
    LogLine("Switching to document analysis");
    run.m_analysis = {};
    AnalyzeDocument(run, results);
  } else {
    LogLine("Pictures found");
    run.m_resultsFromLibrary = true;
    ReportPhotos(run, results);
  }
}

void ClassifyRegionTypes(const RgbImage& image, ResultList& results) {
  const RegionTypeClassifier classifier(image);
  for (int i = 0; i < results.Count(); ++i) {
    const std::int32_t type = classifier.Classify(results.ToAnalysisRect(results.GetRegion(i)));
    results.SetColourType(i, type);
    LogPrintf("\t\tRegion %d type = %s", i, type == kColourTypeColour ? "color" : "grayscale");
  }
}

}  // namespace vesparol
