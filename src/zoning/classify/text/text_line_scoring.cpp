// The text-line pass. Each region is cut across its text direction into lines, and the lines
// become class evidence. Three things come first:
//
// - Thin pieces along the image border (a scanner's rim, the edge of a page) are measured but
//   get no evidence: their lines say nothing.
// - Tall regions that did not come from text are skipped: a photograph cut into lines would only
//   look like large print.
// - A region of unknown parts whose ink forms no lines along its direction, and whose box stands
//   the other way, is measured the other way too, and keeps the direction that reads as one line.
//
// A region whose lines have clearly mixed heights (a heading over its paragraph) is scored by a
// fixed rule on its full and short lines; any other by the line evidence.

#include "zoning/classify/text/text_line_scoring.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/classify/text/text_line_evidence.h"
#include "zoning/core/line_profile.h"

namespace vesparol::zoning {
namespace {

constexpr int kHundredths = 100;

// Border pieces, in units and square units.
constexpr double kThinPieceWidthUnits = 0.2;
constexpr double kLongPieceRatio = 3;  // Border length over width.
constexpr double kSmallPieceArea = 0.25;
constexpr double kPieceWeight = 3;

// Extent across the lines beyond which a region not from text is no text, in units, for one part
// and for two.
constexpr double kOnePartExtentUnits = 1.0;
constexpr double kTwoPartsExtentUnits = 1.5;
constexpr double kExtentRounding = 0.5;

// Ink over the lines' area, per pixel of line height, below which the lines are doubtful.
constexpr double kLeastLineInkPerHeight = 0.2;
constexpr double kLeastMeanHeight = 1e-6;
// A turned measurement that finds one line from none must give text of this size.
constexpr int kSmallestTurnedTextSize = 6;  // Hundredths of an inch.
constexpr int kLargestTurnedTextSize = 17;

constexpr double kMixedHeightSpread = 0.27;

struct Lengths {
  int unit = 1;
  int onePartExtent = 1;
  int twoPartsExtent = 1;
  double thinPieceWidth = 0;
};

Lengths LengthsOf(const ZoningState& state) {
  Lengths lengths;
  lengths.unit = std::max(state.Unit(), 1);
  lengths.onePartExtent =
      std::max(RoundHalfAway(lengths.unit * kOnePartExtentUnits + kExtentRounding), 1);
  lengths.twoPartsExtent =
      std::max(RoundHalfAway(lengths.unit * kTwoPartsExtentUnits + kExtentRounding), 1);
  lengths.thinPieceWidth = kThinPieceWidthUnits * lengths.unit;
  return lengths;
}

// The length of the box's sides that lie on the image border.
int BorderLength(const Box& box, Size image) {
  int length = 0;
  if (box.x0 == 0) length += box.Height();
  if (box.x1 == image.width) length += box.Height();
  if (box.y0 == 0) length += box.Width();
  if (box.y1 == image.height) length += box.Width();
  return length;
}

// Long and thin along the border, or small for its border length.
bool IsBorderPiece(const ZoningState& state, const RegionRecord& region, const Lengths& lengths) {
  if (region.m_borderTouchCount < 1) return false;
  const int border = BorderLength(region.m_box, state.ImageSize());
  const double area = static_cast<double>(region.m_area);
  const double width = border == 0 ? 0 : area / border;
  const double ratio = width == 0 ? 0 : border / width;
  const double size = area / (static_cast<double>(lengths.unit) * lengths.unit);
  const double thin = lengths.thinPieceWidth;
  return (ratio >= kLongPieceRatio && size <= kSmallPieceArea) ||
         (ratio >= kLongPieceRatio && width <= thin) ||
         kPieceWeight * size <= kSmallPieceArea * ratio ||
         (kPieceWeight * width <= thin * ratio && size <= kSmallPieceArea);
}

bool IsHorizontal(const RegionRecord& region) { return LinesAlongRows(region.m_orientation); }

// A region not from text that stands too tall across its lines for its parts.
bool IsTallNonText(const RegionRecord& region, const Lengths& lengths) {
  if (region.m_fromText) return false;
  const Box& box = region.m_box;
  const int along = IsHorizontal(region) ? box.Width() : box.Height();
  const int across =
      along < 1 ? 0 : RoundHalfAway(static_cast<double>(box.Width()) * box.Height() / along);
  return (region.m_partCount <= 1 && across > lengths.onePartExtent) ||
         (region.m_partCount == 2 && across > lengths.twoPartsExtent);
}

TextLineMeasures Measure(const ZoningState& state, int i) {
  const RegionLines lines = MeasureRegionLines(state, i);
  return {.maxHeight = lines.maxLineWidth,
          .minHeight = lines.minLineWidth,
          .meanHeight = lines.meanLineWidth,
          .lineCount = lines.lineCount,
          .inkShare = lines.inkDensity,
          .longestRun = lines.longestRun,
          .meanRun = lines.meanRun,
          .runEnds = lines.runEdges};
}

// The region's ink over the lines' area, per pixel of line height: low when the ink does not
// lie in lines along the measured direction.
double LineInkPerHeight(const RegionRecord& region, const TextLineMeasures& lines) {
  const int lineArea = RoundHalfAway(lines.lineCount * lines.meanHeight);
  const int ink = RoundHalfAway(static_cast<double>(region.m_area) * lines.inkShare);
  const double inkPerLineArea = lineArea <= 0 ? 0 : static_cast<double>(ink) / lineArea;
  return lines.meanHeight < kLeastMeanHeight ? 0 : inkPerLineArea / lines.meanHeight;
}

// The turned measurement wins when its ink lies in a single line that is thinner, or that is
// text-sized where the first found none.
bool TurnedReadsBetter(const TextLineMeasures& first, const TextLineMeasures& turned,
                       const RegionRecord& region, int unit) {
  if (LineInkPerHeight(region, turned) < kLeastLineInkPerHeight || turned.lineCount > 1) {
    return false;
  }
  const int size = RoundHalfAway(turned.meanHeight * kHundredths / unit);
  const bool textSized = turned.lineCount == 1 && first.lineCount == 0 &&
                         size >= kSmallestTurnedTextSize && size <= kLargestTurnedTextSize;
  return turned.meanHeight < first.meanHeight || textSized;
}

// Whether the box stands across the region's direction, so that turning it is worth a try.
bool StandsAcross(const RegionRecord& region) {
  const Box& box = region.m_box;
  return IsHorizontal(region) ? box.Width() < box.Height() : box.Height() < box.Width();
}

// Lines of a region of unknown parts, turned when that reads better.
TextLineMeasures MeasureSettlingDirection(ZoningState& state, int i, int unit) {
  RegionRecord& region = state.m_regions[i];
  const TextLineMeasures first = Measure(state, i);
  if (LineInkPerHeight(region, first) >= kLeastLineInkPerHeight || !StandsAcross(region)) {
    return first;
  }
  const int orientation = region.m_orientation;
  region.m_orientation = QuarterTurned(region.m_orientation);
  const TextLineMeasures turned = Measure(state, i);
  if (TurnedReadsBetter(first, turned, region, unit)) return turned;
  region.m_orientation = orientation;
  return first;
}

// Lines already known from the grouping: as many as its parts, all of its text size.
TextLineMeasures KnownLines(const RegionRecord& region, TextLineMeasures lines, int unit) {
  const int height = RoundHalfAway(static_cast<double>(region.m_textSize) * unit / kHundredths);
  lines.lineCount = region.m_partCount;
  lines.maxHeight = height;
  lines.minHeight = height;
  lines.meanHeight = height;
  return lines;
}

constexpr int kKnownLinesParts = 3;

// `previous` is what the last measured region left, which a region of known lines keeps where
// it is not measured.
TextLineMeasures MeasureLines(ZoningState& state, int i, const TextLineMeasures& previous,
                              int unit) {
  const RegionRecord& region = state.m_regions[i];
  // A region zoned again can arrive with its parts but no text size; it is measured instead.
  if (region.m_partCount >= kKnownLinesParts && region.m_textSize > 0) {
    return KnownLines(region, previous, unit);
  }
  if (region.m_partCount == 0) return MeasureSettlingDirection(state, i, unit);
  return Measure(state, i);
}

bool HeightsDiffer(const TextLineMeasures& lines) {
  return lines.lineCount > 1 && lines.maxHeight > 0 && lines.minHeight > 0 &&
         static_cast<double>(lines.maxHeight) / lines.minHeight - 1 > kMixedHeightSpread;
}

// Evidence for lines of clearly mixed heights: each full line counts for text, each short one
// against it and for a drawing.
struct MixedLinesIncrement {
  RegionClass type;
  double base;
  double perFullLine;
  double perShortLine;
};
constexpr MixedLinesIncrement kMixedLines[] = {
    {RegionClass::TEXT, 0.1, 0.2, -0.1},   {RegionClass::DRAWING, 0.1, 0, 0.05},
    {RegionClass::HANDWRITING, 0.1, 0, 0}, {RegionClass::CARTOON, 0.05, 0, 0},
    {RegionClass::TABLE, 0.05, 0, 0},      {RegionClass::GRAPH, 0.05, 0, 0},
    {RegionClass::EQUATION, 0.1, 0, 0},
};

void ScoreMixedLines(RegionRecord& region, const LineEvenness& mixed) {
  region.m_partCount = mixed.lineCount;
  for (const MixedLinesIncrement& row : kMixedLines) {
    region.m_scores[row.type] +=
        row.perFullLine * mixed.lineCount + row.base + row.perShortLine * mixed.faintCount;
  }
}

ZoningStatus ScoreLines(ZoningState& state, int i, const TextLineMeasures& lines) {
  if (HeightsDiffer(lines)) {
    const std::optional<LineEvenness> mixed = MeasureRegionLinesEx(state, i, lines.lineCount);
    if (mixed && mixed->evenLines) {
      ScoreMixedLines(state.m_regions[i], *mixed);
      return ZS_OK;
    }
  }
  return ScoreTextLineFeatures(state, lines, i);
}

}  // namespace

ZoningStatus ScoreTextLines(ZoningState& state) {
  const Lengths lengths = LengthsOf(state);
  TextLineMeasures lines;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (region.m_isBackgroundLevel) continue;
    const bool borderPiece = IsBorderPiece(state, region, lengths);
    if (IsTallNonText(region, lengths)) continue;
    lines = MeasureLines(state, i, lines, lengths.unit);
    if (borderPiece) continue;
    state.m_status = ScoreLines(state, i, lines);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
