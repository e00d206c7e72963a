// A line of text cut into its pieces (one for each peak across the line, so a region that holds
// two words gives two) has pieces of one thickness, lying one after the other with small gaps,
// that fill most of the line's box. The first score counts how well the pieces agree on that.
// Drawings and rules can agree as well, so a set that is not mostly text must show straight
// edges instead: the starts, or the ends, of its pieces across the line lie on one line.

#include "zoning/final/aligned/alignment_score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr int kAcceptedScore = 10;
// A first score that thickness does not carry must be at least the number of pieces.
constexpr int kMinShapePoints = 2;
// Coverage is scored by tenths above this share of members that give a piece.
constexpr double kCoverageBase = 0.8;
constexpr double kCoverageTenths = 10;
// Smaller pieces, or thinner members, than these shares of the mean do not count.
constexpr double kMinPieceAreaShare = 0.1;
constexpr double kMinThicknessShare = 0.6;
// Each tier reached by the thickness spread and deviation, and by the gap against thickness and
// piece length, is worth a point.
constexpr std::array<double, 3> kTightTiers = {0.27, 0.135, 0.0675};
constexpr double kFillForOnePoint = 0.73;
constexpr double kFillForTwoMore = 0.865;
constexpr double kMostlyShare = 0.499999;
constexpr double kTiny = 0.000001;
constexpr double kVariedAreas = 0.2;
constexpr int kPiecesBeforeCountBonus = 3;
// Half horizontal text and half vertical gives mixed = 0.5, ten steps of this size.
constexpr double kMixStep = 0.05;

struct Piece {
  int area = 0;
  int thickness = 0;
  int length = 0;
  double start = 0;
  double end = 0;
};

struct SetPieces {
  int members = 0;
  std::int64_t area = 0;
  std::vector<Piece> pieces;  // Only those that count.
};

int RegionCount(const ZoningState& state, const AlignedMeasures& measures,
                const std::vector<bool>& members) {
  return static_cast<int>(std::min({state.m_regions.size(), measures.size(), members.size()}));
}

struct MemberMeans {
  int area = 0;
  int thickness = 0;
};

// Counts the set's members and their area into `set`; the mean area is taken over the pieces
// the members would give, one for each cross peak.
MemberMeans MeasureMembers(const ZoningState& state, const AlignedMeasures& measures,
                           const GroupAlignmentRequest& request, SetPieces& set) {
  int pieceSlots = 0;
  std::int64_t thicknessSum = 0;
  int thicknessCount = 0;
  for (int i = 0; i < RegionCount(state, measures, request.members); ++i) {
    if (!request.members[i]) continue;
    ++set.members;
    ++pieceSlots;
    set.area += state.m_regions[i].m_area;
    const BandMeasures& along = measures[i].Band(request.along);
    const int crossPeaks = measures[i].Band(OtherAxis(request.along)).PeakCount();
    if (crossPeaks > 0) pieceSlots += crossPeaks - 1;
    if (along.PeakCount() > 0) {
      thicknessSum += along.extent;
      ++thicknessCount;
    }
  }
  MemberMeans means;
  if (pieceSlots > 0) means.area = RoundHalfAway(static_cast<double>(set.area) / pieceSlots);
  if (thicknessCount > 0) {
    means.thickness = RoundHalfAway(static_cast<double>(thicknessSum) / thicknessCount);
  }
  return means;
}

// Each cross peak of a member gets the member's area in proportion to the peak's length.
void CutMember(const RegionRecord& region, const BandMeasures& along, const BandMeasures& cross,
               int minArea, int minThickness, std::vector<Piece>& pieces) {
  int totalLength = 0;
  for (const Range& peak : cross.peaks) totalLength += peak.Length();
  if (totalLength <= 0) return;
  for (const Range& peak : cross.peaks) {
    const int area = RoundHalfAway(static_cast<double>(peak.Length()) / totalLength *
                                   static_cast<double>(region.m_area));
    if (area < minArea || along.extent < minThickness) continue;
    pieces.push_back({area, along.extent, peak.Length(), along.start, along.End()});
  }
}

SetPieces CutIntoPieces(const ZoningState& state, const AlignedMeasures& measures,
                        const GroupAlignmentRequest& request) {
  SetPieces set;
  const MemberMeans means = MeasureMembers(state, measures, request, set);
  const int minArea = std::max(1, RoundHalfAway(kMinPieceAreaShare * means.area));
  const int minThickness = std::max(1, RoundHalfAway(kMinThicknessShare * means.thickness));
  for (int i = 0; i < RegionCount(state, measures, request.members); ++i) {
    if (!request.members[i]) continue;
    const RegionRecord& region = state.m_regions[i];
    const BandMeasures& along = measures[i].Band(request.along);
    const BandMeasures& cross = measures[i].Band(OtherAxis(request.along));
    if (region.m_area < minArea || along.PeakCount() < 1 || cross.PeakCount() < 1) continue;
    CutMember(region, along, cross, minArea, minThickness, set.pieces);
  }
  return set;
}

int TiersReached(double value, double scale, bool strict) {
  int points = 0;
  for (const double tier : kTightTiers) {
    if (strict ? value < tier * scale : value <= tier * scale) ++points;
  }
  return points;
}

struct ThicknessFacts {
  int largest = 0;
  double mean = 0;
  double spread = 1.0;
  double deviation = 1.0;
};

ThicknessFacts MeasureThickness(const std::vector<Piece>& pieces) {
  const int count = static_cast<int>(pieces.size());
  ThicknessFacts facts;
  int smallest = pieces.front().thickness;
  std::int64_t sum = 0;
  for (const Piece& piece : pieces) {
    facts.largest = std::max(facts.largest, piece.thickness);
    smallest = std::min(smallest, piece.thickness);
    sum += piece.thickness;
  }
  facts.mean = static_cast<double>(sum) / count;
  if (count < 2) return facts;
  facts.spread =
      smallest > 0 ? static_cast<double>(facts.largest - smallest) / facts.largest : facts.largest;
  double squares = 1;
  for (const Piece& piece : pieces) {
    squares += (piece.thickness - facts.mean) * (piece.thickness - facts.mean);
  }
  facts.deviation = std::sqrt(squares / count);
  return facts;
}

// The gap against a length; the gap itself for a single piece or a length of nothing.
double GapShare(int gap, double length, int pieceCount) {
  if (pieceCount < 2 || length < kTiny) return gap;
  return gap / length;
}

struct FirstScore {
  int points = 0;
  int shapePoints = 0;  // Those for even thickness alone.
};

int CoveragePoints(int pieceCount, int memberCount) {
  const double coverage = std::min(1.0, static_cast<double>(pieceCount) / memberCount);
  const int points = RoundHalfAway((coverage - kCoverageBase) * kCoverageTenths);
  if (points == 1) return 1 + pieceCount / 2;
  if (points == 2) return 2 + pieceCount;
  return points;
}

int FillPoints(const std::vector<Piece>& pieces, int largestThickness, int size) {
  std::int64_t area = 0;
  for (const Piece& piece : pieces) area += piece.area;
  const std::int64_t box = std::int64_t{largestThickness} * size;
  const double fill = box > 0 ? std::min(1.0, static_cast<double>(area) / box) : 0.0;
  return (fill >= kFillForOnePoint ? 1 : 0) + (fill >= kFillForTwoMore ? 2 : 0);
}

FirstScore ScoreEvenPieces(const SetPieces& set, const ThicknessFacts& thickness, int gap,
                           int size) {
  const int count = static_cast<int>(set.pieces.size());
  std::int64_t lengthSum = 0;
  for (const Piece& piece : set.pieces) lengthSum += piece.length;
  const double meanLength = static_cast<double>(lengthSum) / count;
  FirstScore score;
  score.shapePoints = TiersReached(thickness.spread, 1, false) +
                      TiersReached(thickness.deviation, thickness.mean, true);
  score.points = CoveragePoints(count, set.members) + score.shapePoints +
                 TiersReached(GapShare(gap, thickness.mean, count), 1, false) +
                 TiersReached(GapShare(gap, meanLength, count), 1, false) +
                 FillPoints(set.pieces, thickness.largest, size);
  return score;
}

struct TextFacts {
  double memberShare = 0;
  double areaShare = 0;
  std::int64_t horizontalArea = 0;
  std::int64_t verticalArea = 0;
};

TextFacts MeasureText(const ZoningState& state, const AlignedMeasures& measures,
                      const std::vector<bool>& members, const SetPieces& set) {
  TextFacts facts;
  int textMembers = 0;
  for (int i = 0; i < RegionCount(state, measures, members); ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (!members[i] || region.m_type != RegionClass::TEXT) continue;
    ++textMembers;
    (LinesAlongRows(region.m_orientation) ? facts.horizontalArea : facts.verticalArea) +=
        region.m_area;
  }
  facts.memberShare = static_cast<double>(textMembers) / set.members;
  if (set.area > 0) {
    facts.areaShare = static_cast<double>(facts.horizontalArea + facts.verticalArea) /
                      static_cast<double>(set.area);
  }
  return facts;
}

// Root mean square distance from the mean; 1.0 for a single value.
template <typename Value>
double Deviation(const std::vector<Piece>& pieces, Value value) {
  const int count = static_cast<int>(pieces.size());
  if (count < 2) return 1.0;
  double sum = 0;
  for (const Piece& piece : pieces) sum += value(piece);
  const double mean = sum / count;
  double squares = 0;
  for (const Piece& piece : pieces) squares += (value(piece) - mean) * (value(piece) - mean);
  return std::sqrt(squares / count);
}

double Relative(double value, double scale) { return scale >= kTiny ? value / scale : value; }

// Rows by the straighter edge's deviation, columns by how many times straighter it is.
constexpr std::array<double, 4> kStraightRows = {0.01, 0.02, 0.04, 0.075};
constexpr std::array<double, 4> kRatioColumns = {10, 7.5, 5, 2.5};
// An edge without any deviation beside one with some is straighter past the first column.
constexpr double kRatioOfOnlyStraightEdge = 11;
constexpr std::array<std::array<int, 5>, 4> kStraightPoints = {{
    {10, 9, 8, 6, 2},
    {7, 6, 5, 4, 1},
    {5, 4, 3, 2, 0},
    {4, 3, 2, 1, 0},
}};

int StraightEdgePoints(double straighter, double ratio) {
  const auto row =
      std::ranges::find_if(kStraightRows, [&](double bound) { return straighter <= bound; });
  if (row == kStraightRows.end()) return 0;
  const auto column =
      std::ranges::find_if(kRatioColumns, [&](double bound) { return ratio >= bound; });
  return kStraightPoints[row - kStraightRows.begin()][column - kRatioColumns.begin()];
}

int EdgePoints(const std::vector<Piece>& pieces, double meanThickness) {
  const double starts =
      Relative(Deviation(pieces, [](const Piece& piece) { return piece.start; }), meanThickness);
  const double ends =
      Relative(Deviation(pieces, [](const Piece& piece) { return piece.end; }), meanThickness);
  const double straighter = std::min(starts, ends);
  const double rougher = std::max(starts, ends);
  double ratio = 1;
  if (straighter >= kTiny) {
    ratio = rougher / straighter;
  } else if (rougher >= kTiny) {
    ratio = kRatioOfOnlyStraightEdge;
  }
  return StraightEdgePoints(straighter, ratio);
}

int AreaVariationPoints(const std::vector<Piece>& pieces) {
  double sum = 0;
  for (const Piece& piece : pieces) sum += piece.area;
  const double mean = sum / static_cast<double>(pieces.size());
  const double variation = Relative(
      Deviation(pieces, [](const Piece& piece) { return static_cast<double>(piece.area); }), mean);
  return variation >= kVariedAreas ? 1 : 0;
}

int PieceCountPoints(int pieceCount) {
  if (pieceCount <= kPiecesBeforeCountBonus) return 0;
  const float root = std::sqrt(static_cast<float>(pieceCount - kPiecesBeforeCountBonus));
  return RoundHalfAway(static_cast<double>(root));
}

// A set with little text loses points by how little; text that runs both ways multiplies that.
int TextPenalty(const TextFacts& text) {
  if (text.areaShare >= kMostlyShare) return 0;
  int penalty = text.areaShare >= kTiny ? RoundHalfAway(1 / text.areaShare) : 0;
  const std::int64_t textArea = text.horizontalArea + text.verticalArea;
  const double horizontal =
      textArea > 0 ? static_cast<double>(text.horizontalArea) / static_cast<double>(textArea) : 0;
  const double mixed = 0.5 - std::abs(0.5 - horizontal);
  const int mix = std::max(0, RoundHalfAway(mixed / kMixStep));
  if (mix > 0) penalty = penalty < 1 ? penalty + mix : penalty * mix;
  return penalty;
}

int ScoreStraightEdges(const SetPieces& set, double meanThickness, const TextFacts& text) {
  return EdgePoints(set.pieces, meanThickness) + AreaVariationPoints(set.pieces) +
         PieceCountPoints(static_cast<int>(set.pieces.size())) - TextPenalty(text);
}

}  // namespace

bool ScoreGroupAlignment(const ZoningState& state, const AlignedMeasures& measures,
                         const GroupAlignmentRequest& request) {
  const SetPieces set = CutIntoPieces(state, measures, request);
  if (set.members < 2 || set.pieces.empty()) return false;
  const ThicknessFacts thickness = MeasureThickness(set.pieces);
  const FirstScore first = ScoreEvenPieces(set, thickness, request.gap, request.size);
  const int pieceCount = static_cast<int>(set.pieces.size());
  const bool even = first.points >= kAcceptedScore &&
                    (first.shapePoints >= kMinShapePoints || first.points >= pieceCount);
  const TextFacts text = MeasureText(state, measures, request.members, set);
  if (even && text.memberShare >= kMostlyShare && text.areaShare >= kMostlyShare) return true;
  return ScoreStraightEdges(set, thickness.mean, text) >= kAcceptedScore;
}

}  // namespace vesparol::zoning
