// Between the control's terms and the image-analysis library's: the image in, result records out.

#pragma once

#include "control/analysis_run.h"
#include "control/refine/edge_snapper.h"
#include "control/result_list.h"
#include "imagelib/imagelib.h"
#include "services/rgb_image.h"
#include "vesparol/records.h"

namespace vesparol {

// Starts the library afresh on the analysis image as it now stands.
imagelib::VardenmorStatus LoadIntoLibrary(AnalysisRun& run);
[[nodiscard]] bool LoadIntoLibraryAndLog(AnalysisRun& run);

// In debug mode, writes that image to the diagnostic folder.
void DumpPreparedImage(const AnalysisRun& run);

// Whether the box of a page or a photo from the library is too small or too thin to report.
bool IsInvalidLibraryRegion(const imagelib::VardenmorRegion& region);

inline PixelRect ToPixelRect(const Box& box) { return {box.x0, box.y0, box.x1, box.y1}; }

// The libraries' angles are radians and grow clockwise; the host's are degrees and do not.
double ToHostSkew(double radians);

RegionTypedef MakeRegion(const imagelib::VardenmorRegion& region, const ResultList& results);

// The same with the sides snapped to the image, by the rule for film and by that for prints.
RegionTypedef MakeSnappedRegion(const imagelib::VardenmorRegion& region, const EdgeSnapper& snapper,
                                const ResultList& results);
RegionTypedef MakePhotoSnappedRegion(const imagelib::VardenmorRegion& region,
                                     const EdgeSnapper& snapper, const ResultList& results);

// Empty unless the host asked for outlines.
ResultOutline MakePolygon(const imagelib::VardenmorRegion& region);

}  // namespace vesparol
