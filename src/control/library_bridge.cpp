#include "control/library_bridge.h"

#include "services/parameter_store.h"

namespace vesparol {

imagelib::VardenmorStatus LoadIntoLibrary(AnalysisRun& run) {
  const RgbImage& image = run.m_image;
  return InternalizeData(run.m_analysis, {.bitsPerPixel = RgbImage::kBitsPerPixel,
                                          .size = {image.Width(), image.Height()},
                                          .resolution = {run.m_dpi, run.m_dpi},
                                          .data = image.Samples().data()});
}

double ToHostSkew(double radians) { return radians * -180.0 / 3.14159265359; }

RegionTypedef MakeRegion(const imagelib::VardenmorRegion& region, const ResultList& results) {
  RegionTypedef result = results.ToScanRegion(ToPixelRect(region.m_box));
  result.skew = ToHostSkew(region.m_Skew);
  result.type = static_cast<std::int32_t>(region.m_type);
  return result;
}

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
