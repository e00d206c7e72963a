/*
 * The entry points that take a context check it first, then run their analysis inside Guarded, so
 * that running out of memory comes back as a status instead of ending the program at the noexcept
 * boundary. The checks are not alike: the same unfit context gets VS_OK from a film finder and
 * VS_BAD_RESOLUTION from the scoring. Callers can therefore not read one status the same way
 * everywhere.
 */
#include "imagelib/imagelib.h"

#include <optional>

#include "imagelib/core/entry_guard.h"
#include "imagelib/finders/common/reshaping.h"
#include "imagelib/finders/film/negatives/negative_finder.h"
#include "imagelib/finders/film/positives/positive_finder.h"
#include "imagelib/finders/film/slides/slide_finder.h"
#include "imagelib/finders/photo/autofind.h"
#include "imagelib/finders/photo/document_score.h"
#include "imagelib/legacy/legacy_zoning.h"

namespace vesparol::imagelib {
namespace {

bool IsAnalysable(const VardenmorContext& context) {
  return context.HasImage() && context.m_dpi >= 1;
}

// An image without pixels holds no film.
VardenmorStatus RunFilmFinder(VardenmorStatus (*find)(VardenmorContext&),
                              VardenmorContext& context) {
  // A resolution below 1 also ends here with VS_OK. The finder is then not run, so the context
  // keeps whatever regions it held before.
  if (!IsAnalysable(context) || context.ImageSize().IsEmpty()) return VS_OK;
  return Guarded([&] { return find(context); });
}

}  // namespace

VardenmorStatus VardenmorPerformAnalysis(VardenmorContext& context) noexcept {
  if (context.m_dpi < 1) return VS_BAD_RESOLUTION;
  return Guarded([&] { return RunLegacyZoning(context); });
}

AutofindResult VardenmorCropToRectangle(VardenmorContext& context, int bedStart,
                                        int bedEnd) noexcept {
  // This test comes first, so a context with neither image nor resolution gets the default result,
  // not VS_BAD_RESOLUTION.
  if (!context.HasImage()) return {};
  if (context.m_dpi < 1) return {VS_BAD_RESOLUTION};
  std::optional<Range> bedLevels;
  // One bound alone is dropped: 0 and 240 pass on no range, just as 0 and 0 do.
  if (bedStart != 0 && bedEnd != 0) bedLevels = {bedStart, bedEnd};
  return Guarded([&] { return FindPrints(context, bedLevels); });
}

DocumentScore VardenmorScoreDocumentContent(VardenmorContext& context, double limit) noexcept {
  // A missing image is reported with this status too.
  if (!IsAnalysable(context)) return {VS_BAD_RESOLUTION};
  return Guarded([&] { return ScoreDocumentContent(context, limit); });
}

VardenmorStatus VardenmorFindSlides(VardenmorContext& context) noexcept {
  return RunFilmFinder(FindSlides, context);
}

VardenmorStatus VardenmorFindNegatives(VardenmorContext& context) noexcept {
  return RunFilmFinder(FindNegatives, context);
}

VardenmorStatus VardenmorAnalyzePositiveStrips(VardenmorContext& context) noexcept {
  return RunFilmFinder(FindPositiveFrames, context);
}

VardenmorStatus VardenmorRectangularizePolygonRegionFromBBox(ShapeRecord& record, const Box& box,
                                                             Size image) noexcept {
  return Guarded([&] { return RectangularizeRegion(record, box, image); });
}

}  // namespace vesparol::imagelib
