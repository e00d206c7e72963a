/*
 * Two separate tests of a found box: one looks only at its size and shape, the other only at how
 * much the levels inside it vary. The limits for blankness come from one table by class, which
 * both overloads of IsBlankZone consult, so the quick route through the deviation and the route
 * through a histogram judge alike.
 */
#include "control/plausibility.h"

#include "services/bitmap_iterator.h"
#include "services/histogram.h"
#include "services/log.h"
#include "services/log_switches.h"

namespace vesparol {
namespace {

constexpr double kMinSideInches = 0.13333;
constexpr double kMaxAspectRatio = 20.0;

// A zone that falls below either limit is blank.
struct ContentLimits {
  const char* logLine;
  double minDeviation;  // Gray levels.
  double minEntropy;    // Nats; no zone is below 0.
};

ContentLimits LimitsFor(zoning::RegionClass type) {
  switch (type) {
    case zoning::RegionClass::TEXT:
      return {.logLine = "\t\t\tText", .minDeviation = 16.0, .minEntropy = 0.0};
    case zoning::RegionClass::PHOTO:
      return {.logLine = "\t\t\tPhoto", .minDeviation = 25.0, .minEntropy = 0.0};
    case zoning::RegionClass::DRAWING:
      // Four equally frequent levels have an entropy of ln 4, about 1.39, so a drawing in pure
      // black and white is blank however high its deviation.
      return {.logLine = "\t\t\tDrawing", .minDeviation = 25.0, .minEntropy = 1.5};
    default:
      return {.logLine = "\t\t\tOther", .minDeviation = 5.0, .minEntropy = 1.5};
  }
}

void LogZone(const Histogram& levels, PixelRect box) {
  LogPrintf("\t\tentropy %f Mean %f, Std Dev %f, Kittler %d", levels.Entropy(), levels.Mean(),
            levels.StdDev(), levels.KittlerThreshold());
  LogPrintf("\t\t\t\tLeft %d Top %d Right %d Bottom %d", box.left, box.top, box.right, box.bottom);
}

}  // namespace

bool IsInvalidRegion(PixelRect box, int dpi, double minSquareInches) {
  // Rounded to the nearest pixel: 10 at 75 dpi, 13 at 100 dpi. Empty and inverted boxes fail here
  // too, so the products below are of positive sides.
  const int minSide = static_cast<int>(dpi * kMinSideInches + 0.5);
  if (box.Width() < minSide || box.Height() < minSide) return true;

  const double width = box.Width();
  const double height = box.Height();
  // At 100 dpi, half a square inch is 5000 pixels. A box of exactly 20 to 1 still passes.
  return width * height < dpi * minSquareInches * dpi || width > kMaxAspectRatio * height ||
         height > kMaxAspectRatio * width;
}

// No zone's entropy is below 0, so where a class asks for none, the deviation alone decides, and
// that needs only the sums of the levels.
bool IsBlankZone(const RgbImage& image, PixelRect box, zoning::RegionClass type) {
  const ContentLimits limits = LimitsFor(type);
  // The detailed log prints entropy and threshold, so it needs the histogram even where the
  // deviation would do.
  if (limits.minEntropy <= 0 && !IsDetailedLogEnabled()) {
    return LumaStatsOfRect(image, box).StdDev() < limits.minDeviation;
  }
  return IsBlankZone(HistogramOfRect(image, box), box, type);
}

bool IsBlankZone(const Histogram& levels, PixelRect box, zoning::RegionClass type) {
  const ContentLimits limits = LimitsFor(type);
  if (IsDetailedLogEnabled()) {
    LogZone(levels, box);
    LogLine(limits.logLine);
  }
  return levels.Entropy() < limits.minEntropy || levels.StdDev() < limits.minDeviation;
}

}  // namespace vesparol
