/*
 * Passes the analysis image to the library's context and turns the regions found there into
 * records for the host. The makers of regions share one conversion and differ only in whether, and
 * by which rule, the sides are snapped first. Boxes stay in analysis pixels until that conversion,
 * which takes its mapping from the result list.
 */
#include "control/library_bridge.h"

#include "control/plausibility.h"
#include "services/bitmap_dump.h"
#include "services/log.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

constexpr float kSnapMarginInches = 0.1F;

// The library's boxes are judged as if at this resolution, whatever the real one is.
constexpr int kJudgedDpi = 75;
// At 75 dpi this comes to about 400 pixels (0.07115 * 75 * 75), such as a box of 20 by 20.
constexpr double kLeastSquareInches = 0.07115;

// The box is passed apart from the region because it may have been snapped; skew and type still
// come from the region itself.
RegionTypedef RegionAt(PixelRect box, const imagelib::VardenmorRegion& region,
                       const ResultList& results) {
  RegionTypedef result = results.ToScanRegion(box);
  result.skew = ToHostSkew(region.m_Skew);
  result.type = static_cast<std::int32_t>(region.m_type);
  return result;
}

}  // namespace

imagelib::VardenmorStatus LoadIntoLibrary(AnalysisRun& run) {
  const RgbImage& image = run.m_image;
  return InternalizeData(run.m_analysis, {.bitsPerPixel = RgbImage::kBitsPerPixel,
                                          .size = {image.Width(), image.Height()},
                                          .resolution = {run.m_dpi, run.m_dpi},
                                          .data = image.Samples().data()});
}

bool LoadIntoLibraryAndLog(AnalysisRun& run) {
  // Any status other than VS_FAILED counts as loaded.
  const bool loaded = LoadIntoLibrary(run) != imagelib::VS_FAILED;
  LogLine(loaded ? "\tinternalize data: ok" : "\tinternalize data: returned memory alloc error");
  return loaded;
}

void DumpPreparedImage(const AnalysisRun& run) {
  if (IsDebugMode()) DumpImageBmp("_PeltoAutofind.bmp", run.m_image, run.m_dpi);
}

bool IsInvalidLibraryRegion(const imagelib::VardenmorRegion& region) {
  return IsInvalidRegion(ToPixelRect(region.m_box), kJudgedDpi, kLeastSquareInches);
}

// The minus sign reverses the direction of turning: 0.1 radians becomes about -5.73 degrees.
double ToHostSkew(double radians) { return radians * -180.0 / 3.14159265359; }

RegionTypedef MakeRegion(const imagelib::VardenmorRegion& region, const ResultList& results) {
  return RegionAt(ToPixelRect(region.m_box), region, results);
}

RegionTypedef MakeSnappedRegion(const imagelib::VardenmorRegion& region, const EdgeSnapper& snapper,
                                const ResultList& results) {
  // Snapping comes before the conversion to scan pixels, because the snapper works on the analysis
  // image.
  return RegionAt(snapper.SnapRect(ToPixelRect(region.m_box), kSnapMarginInches), region, results);
}

RegionTypedef MakePhotoSnappedRegion(const imagelib::VardenmorRegion& region,
                                     const EdgeSnapper& snapper, const ResultList& results) {
  return RegionAt(snapper.SnapPhotoRect(ToPixelRect(region.m_box), kSnapMarginInches), region,
                  results);
}

// The two lists run in parallel, with x[i] and y[i] forming one vertex. The points are copied as
// the library gave them, neither snapped nor scaled here.
ResultOutline MakePolygon(const imagelib::VardenmorRegion& region) {
  ResultOutline outline;
  if (!ParameterStore::IsSet(param::polygonOutput)) return outline;
  for (const Point vertex : region.m_outline) {
    outline.x.push_back(vertex.x);
    outline.y.push_back(vertex.y);
  }
  return outline;
}

}  // namespace vesparol
