// Text rows are thin and alike, text columns wide and uneven, so the shapes of the two families'
// peaks tell how the text runs; each lead of one family over the other is a vote.

#include "zoning/classify/tables/table_orientation.h"

#include "regiontoolkit/rounding.h"
#include "zoning/classify/tables/table_measures.h"

namespace vesparol::zoning {
namespace {

// A family with no more than this share of alike peaks has no regularity to vote with.
constexpr double kMinSimilarShare = 1e-6;

void WriteOrientation(ZoningState& state, const TableCandidate& candidate, int orientation) {
  ForEachMember(state, candidate, [&](int j) { state.m_regions[j].m_orientation = orientation; });
}

bool IsGroupedIndex(const ZoningState& state, int index) {
  return index >= 0 && index < static_cast<int>(state.m_groupIds.size());
}

// ---- The vote: each lead of one family's shape over the other's adds its size.

int Lead(double larger, double smaller) {
  const int ratio = RoundHalfAway(larger / smaller);
  return ratio > 1 ? ratio - 1 : 0;
}

struct Votes {
  int horizontal = 0;
  int vertical = 0;
};

void VoteOnWidths(const PeakFigures& rows, const PeakFigures& columns, Votes& votes) {
  if (rows.meanWidth < columns.meanWidth) {
    votes.horizontal += Lead(columns.meanWidth, rows.meanWidth);
  } else {
    votes.vertical += Lead(rows.meanWidth, columns.meanWidth);
  }
}

void VoteOnRegularity(const PeakFigures& rows, const PeakFigures& columns, Votes& votes) {
  const double rowShare = SimilarShare(rows);
  const double columnShare = SimilarShare(columns);
  if (rowShare <= kMinSimilarShare || columnShare <= kMinSimilarShare) return;
  if (columnShare < rowShare) {
    votes.horizontal += Lead(rowShare, columnShare);
  } else {
    votes.vertical += Lead(columnShare, rowShare);
  }
}

void VoteOnSpread(const PeakFigures& rows, const PeakFigures& columns, Votes& votes) {
  if (columns.widthDeviation <= rows.meanWidth && rows.widthDeviation <= columns.meanWidth) return;
  if (columns.widthDeviation > rows.widthDeviation && rows.meanWidth > 0) {
    votes.horizontal += RoundHalfAway(static_cast<double>(columns.widthDeviation) / rows.meanWidth);
  } else if (rows.widthDeviation > columns.widthDeviation && columns.meanWidth > 0) {
    votes.vertical += RoundHalfAway(static_cast<double>(rows.widthDeviation) / columns.meanWidth);
  }
}

}  // namespace

bool VoteRegionOrientation(ZoningState& state, const PeakFigures& rows, const PeakFigures& columns,
                           int& orientation, const TableCandidate& candidate) {
  if (rows.meanWidth <= 0 || columns.meanWidth <= 0) return false;
  if (rows.peakCount < 2 || columns.peakCount < 2) return false;
  if (!IsGroupedIndex(state, candidate.index)) return false;

  Votes votes;
  VoteOnWidths(rows, columns, votes);
  VoteOnRegularity(rows, columns, votes);
  VoteOnSpread(rows, columns, votes);
  const int chosen = votes.horizontal > votes.vertical   ? kTextAlongRows
                     : votes.vertical > votes.horizontal ? kTextDownColumns
                                                         : orientation;
  if (chosen % kHalfTurnDegrees == orientation % kHalfTurnDegrees) return false;
  orientation = chosen;
  WriteOrientation(state, candidate, chosen);
  return true;
}

void ToggleRegionOrientation(ZoningState& state, const TableCandidate& candidate) {
  if (!IsGroupedIndex(state, candidate.index)) return;
  const int current = state.m_regions[candidate.index].m_orientation;
  WriteOrientation(state, candidate, QuarterTurned(current));
}

}  // namespace vesparol::zoning
