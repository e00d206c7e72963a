// Text has, in one direction at least, dark runs that are narrow and all much alike. A component
// is unlike text when both of its profiles fail in the same way, or one is uneven and the other
// has only wide runs. A small component has too few runs for their likeness to be judged.

#include "imagelib/legacy/structure/profile_periodicity.h"

#include <algorithm>
#include <cstdint>

#include "imagelib/legacy/profiles/profile_peaks.h"
#include "imagelib/legacy/profiles/projection.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kMaxWidthSpread = 0.27;
constexpr double kSliverMaxInches = 0.04;
constexpr double kWideRunMinInches = 0.5;
constexpr double kJudgedMinSquareInches = 0.5;

enum class Rhythm {
  kRegular,
  kUneven,     // The outermost runs are unlike the rest.
  kIrregular,  // They are not, but the widest run is unlike the narrowest.
};

struct ProfileVerdict {
  int count = 0;
  int width = 0;
  Rhythm rhythm = Rhythm::kRegular;
};

bool AreUnlike(double width, double otherWidth) {
  const double wider = std::max(width, otherWidth);
  return wider > 0 && 1 - std::min(width, otherWidth) / wider > kMaxWidthSpread;
}

ProfileVerdict JudgeRuns(const PeakRuns& runs, int dpi) {
  const int width = RoundHalfAway(runs.meanWidth);
  if (AreUnlike(runs.meanWidth, runs.endWidth)) return {runs.count, width, Rhythm::kUneven};

  const int sliver = std::max(RoundHalfAway(kSliverMaxInches * dpi), 1);
  if (!AreUnlike(runs.narrowest, runs.widest) || runs.widest - runs.narrowest <= sliver) {
    return {runs.count, width, Rhythm::kRegular};
  }
  if (runs.narrowest > sliver || runs.count > 2) return {runs.count, width, Rhythm::kIrregular};

  // One line with its underline or its accents, and a pixel between them.
  return {1, runs.widest + runs.narrowest + 1, Rhythm::kRegular};
}

bool IsUnlikeText(const ProfileVerdict& rows, const ProfileVerdict& columns, std::int64_t area,
                  int dpi) {
  const int wideRun = RoundHalfAway(kWideRunMinInches * dpi);
  if (rows.width >= wideRun && columns.width >= wideRun) return true;
  if (area < std::max(RoundHalfAway(kJudgedMinSquareInches * dpi * dpi), 1)) return false;

  return (rows.rhythm != Rhythm::kRegular && rows.rhythm == columns.rhythm) ||
         (rows.rhythm == Rhythm::kUneven && columns.width >= wideRun) ||
         (columns.rhythm == Rhythm::kUneven && rows.width >= wideRun);
}

}  // namespace

void MeasureProfilePeriodicity(VardenmorContext& context, int index) {
  VardenmorComponent& component = context.m_components[index];
  const ComponentProfiles profiles = ProjectComponent(component, context);
  const ProfileVerdict rows =
      JudgeRuns(CountProfilePeaks(profiles.rows, context.m_resolution), context.m_dpi);
  const ProfileVerdict columns =
      JudgeRuns(CountProfilePeaks(profiles.columns, context.m_resolution), context.m_dpi);

  component.m_rowPeakCount = rows.count;
  component.m_rowPeakPitch = rows.width;
  component.m_columnPeakCount = columns.count;
  component.m_columnPeakPitch = columns.width;
  if (IsUnlikeText(rows, columns, component.m_area, context.m_dpi)) {
    component.m_structure = Structure::kUnlikeText;
  }
}

}  // namespace vesparol::imagelib
