/*
 * Runs the library's zoning on the image already loaded into its context, then edits the context's
 * region list in place until one region stands for the page. The caller reads the answer from the
 * front of that list. When the zoning fails, the list is neither merged nor given the page's skew.
 */
#include "control/legacy_page.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "services/log.h"
#include "services/log_switches.h"

namespace vesparol {
namespace {

using imagelib::VardenmorClass;
using imagelib::VardenmorContext;
using imagelib::VardenmorRegion;

const char* TypeWord(VardenmorClass type) {
  switch (type) {
    case VardenmorClass::JUNK:
      return "JUNK  ";
    case VardenmorClass::TEXT:
      return "TEXT  ";
    case VardenmorClass::PHOTO:
      return "PHOTO  ";
    case VardenmorClass::DRAWING:
      return "DRAWING  ";
    case VardenmorClass::TABLE:
      return "TABLE  ";
  }
  // Reached by a value that matches no enumerator, since the switch has no default.
  return "UNKNOWN  ";
}

void LogRegions(const std::vector<VardenmorRegion>& regions) {
  for (int i = 0; i < std::ssize(regions); ++i) {
    const VardenmorRegion& region = regions[i];
    const Box& box = region.m_box;
    LogPrintf("\tRegion %d  l %d t %d r %d b %d%s  hidden=%d    skew=%f  \n", i, box.x0, box.y0,
              box.x1, box.y1, TypeWord(region.m_type), region.m_hidden, region.m_Skew);
  }
}

imagelib::VardenmorStatus RunTimedZoning(VardenmorContext& library) {
  const std::uint32_t start = platform::TickCount();
  LogLine("\tcalling VardenmorPerformAnalysis()");
  const imagelib::VardenmorStatus status = VardenmorPerformAnalysis(library);
  LogPrintf(" Time for Analysis = %d millisec", static_cast<int>(platform::TickCount() - start));
  return status;
}

}  // namespace

void MergeVisibleRegions(VardenmorContext& library) {
  std::vector<VardenmorRegion>& regions = library.m_regions;
  const auto isHidden = [](const VardenmorRegion& region) { return region.m_hidden; };
  // This also holds for an empty list, so past this point at least one region survives the erasing
  // and front() is valid.
  if (std::ranges::all_of(regions, isHidden)) return;
  std::erase_if(regions, isHidden);
  if (regions.size() == 1) return;

  Box box = regions.front().m_box;
  // The union is taken before the list is cut to one entry, while the other boxes still exist:
  // sides 10 to 50 and 30 to 90 give 10 to 90.
  for (const VardenmorRegion& region : regions) box = Union(box, region.m_box);
  regions.resize(1);
  VardenmorRegion& page = regions.front();
  page.m_box = box;
  if (VardenmorRectangularizePolygonRegionFromBBox(page, box, library.ImageSize()) < 0) {
    LogLine("VardenmorRectangularizePolygonRegionFromBBox ERROR!");
    page.m_outline.clear();  // It is still that of the first region, and would cut the others off.
  }
}

bool BoundingBoxFromVardenmorAnalysis(VardenmorContext& library) {
  LogLine("+++BoundingBoxFromVardenmorAnalysis()");
  const bool zoned = RunTimedZoning(library) != imagelib::VS_FAILED;
  if (zoned) {
    // Logged before the merge, while the hidden and the separate regions are still listed.
    if (IsDetailedLogEnabled()) LogRegions(library.m_regions);
    MergeVisibleRegions(library);
    // The skew of the whole page replaces that of the first region, which covered only a part. The
    // list can be empty even after a zoning that succeeded, so callers must test for that as well
    // as for false.
    if (!library.m_regions.empty()) library.m_regions.front().m_Skew = library.m_Skew;
    LogPrintf("Orientation %d", library.m_orientation);
  } else {
    LogLine("memory alloc error - returning false");
  }
  LogLine("---BoundingBoxFromVardenmorAnalysis()");
  return zoned;
}

}  // namespace vesparol
