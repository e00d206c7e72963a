#include "control/results_log.h"

#include "control/library_bridge.h"
#include "services/log.h"

namespace vesparol {
namespace {

constexpr int kUsualDpi = 75;

void LogBox(PixelRect box) {
  LogPrintf("\t\tl=%d  t=%d  r=%d  b=%d", box.left, box.top, box.right, box.bottom);
}

}  // namespace

void LogLibraryRegions(const imagelib::VardenmorContext& library, int dpi) {
  const int count = static_cast<int>(library.m_regions.size());
  LogValue("\tm_analysis->m_number_of_full_regions = ", count);
  LogPrintf("\tm_analysis->m_Skew = %f", library.m_Skew);
  for (int i = 0; i < count; ++i) {
    const imagelib::VardenmorRegion& region = library.m_regions[i];
    LogPrintf("\tRegion = %d", i + 1);
    LogPrintf("\t\tm_Skew = %f", region.m_Skew);
    LogBox(ToPixelRect(region.m_box));
    if (dpi != kUsualDpi) LogPrintf("\tNote: Analysis Results at %d dpi", dpi);
  }
}

void LogResultRectangles(const ResultList& results) {
  LogValue("\tm_numRects = ", results.Count());
  for (int i = 0; i < results.Count(); ++i) {
    LogPrintf("\tRegion = %d", i + 1);
    LogBox(results.ToAnalysisRect(results.GetRegion(i)));
  }
}

}  // namespace vesparol
