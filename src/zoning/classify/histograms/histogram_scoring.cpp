// Votes from a region's histograms. A drawing or flat colour puts most of its pixels into a few
// narrow gray peaks and uses few gray values; a photograph spreads over many. So the share of the
// pixels in the peaks' windows sets how strongly the region leans to DRAWING or to PHOTO, broad
// use of the gray scale pushes it to PHOTO, and pixels off the region's own gray level speak
// against everything but JUNK, PHOTO and DRAWING. On a colour page the channel differences decide
// whether the region is coloured at all, and for a coloured one how peaked they are; the grain of
// its gray values settles close calls. Every voting class starts each rule with one vote, so that
// a rule moves the balance without wiping out what the others said.
//
// Regions that came from text or from a whole gray level get nothing from this pass, nor does a
// region that looks like one line of text: its histogram would only blur the evidence of the text
// passes.

#include "zoning/classify/histograms/histogram_scoring.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/statistics.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/histograms/colour_votes.h"
#include "zoning/classify/histograms/histogram_peaks.h"
#include "zoning/classify/histograms/histogram_votes.h"
#include "zoning/core/class_scores.h"

namespace vesparol::zoning {
namespace {

using enum RegionClass;

// One line of text that was not found as text.
constexpr int kLeastLineTextSize = 6;  // Hundredths of an inch.
constexpr int kMostLineTextSize = 18;
constexpr int kLeastLargeLineTextSize = 18;
constexpr double kLeastLineAspect = 4.0;
constexpr double kLeadWithoutRival = 2;  // The text lead when photo and drawing have nothing.
constexpr double kMostSmallLineSquareInches = 0.1;
constexpr double kLeastSmallLineLead = 4.0;
constexpr double kLeastLinePeakShare = 0.8;

// Gray peaks.
constexpr double kLargeRegionSquareInches = 12;
constexpr int kLeastPeaksOfSubTypeZero = 3;

// The photo lean of a region whose peaks do not make it a drawing.
struct ExtraPhotoVotes {
  double peakShareBelow;
  double votes;
};
constexpr std::array<ExtraPhotoVotes, 3> kPhotoLean{{{0.7, 1}, {0.6, 1}, {0.45, 2}}};

// Many gray values in use.
constexpr double kManyGrayValuesShare = 0.4;
constexpr std::array<double, 4> kMoreGrayValuesShares{0.5, 0.55, 0.6, 0.65};

// Pixels off the region's own gray level.
constexpr std::array<double, 3> kOffLevelShares{0.8, 0.9, 0.95};

// ---- Gray peaks.

// How a band of the peak share votes: PHOTO and DRAWING as given, one to each of the others.
struct Lean {
  double photo;
  double drawing;
};

// What makes the peaks of a band look drawn: at least two of them, and little in the tails.
constexpr int kLeastDrawnPeaks = 2;
constexpr int kMostFewDrawnPeaks = 3;
constexpr int kMostPeaksWithoutTailLimit = 4;
constexpr double kMostShortTailShare = 0.11;
constexpr double kMostTailShareOfFewPeaks = 0.09;
constexpr double kMostThinTailShare = 0.07;
constexpr double kMostNoTailShare = 0.06;

bool AlwaysDrawn(int, double) { return true; }
bool TwoPeaksShortTails(int peaks, double tails) {
  return peaks >= kLeastDrawnPeaks && tails <= kMostShortTailShare;
}
bool TwoPeaksUnlessTailed(int peaks, double tails) {
  const bool tailed = (peaks > kMostPeaksWithoutTailLimit || tails > kMostTailShareOfFewPeaks) &&
                      tails > kMostThinTailShare;
  return peaks >= kLeastDrawnPeaks && !tailed;
}
bool TwoPeaksThinTails(int peaks, double tails) {
  return peaks >= kLeastDrawnPeaks && tails <= kMostThinTailShare;
}
bool TwoOrThreePeaksNoTails(int peaks, double tails) {
  return peaks >= kLeastDrawnPeaks && peaks <= kMostFewDrawnPeaks && tails <= kMostNoTailShare;
}

// Bands from the top; each holds its lower bound. A small region leans to DRAWING only when its
// peaks look drawn; a large one has its own lean, or that of a small one where none is given.
struct PeakBand {
  double leastPeakShare;
  Lean plain;
  Lean drawn;
  bool (*looksDrawn)(int validPeaks, double tailShare);
  std::optional<Lean> large;
};
constexpr std::array<PeakBand, 5> kPeakBands{{
    {0.85, {1, 6}, {1, 6}, AlwaysDrawn, std::nullopt},
    {0.8, {1, 1}, {1, 5}, TwoPeaksShortTails, std::nullopt},
    {0.75, {1, 1}, {1, 5}, TwoPeaksUnlessTailed, Lean{2, 1}},
    {0.7, {1, 1}, {1, 3}, TwoPeaksThinTails, Lean{3, 1}},
    {0.6, {1, 1}, {1, 2}, TwoOrThreePeaksNoTails, Lean{4, 1}},
}};

void VoteOnPeaks(const HistogramPeakSummary& gray, double squareInches, HistogramVotes& votes) {
  for (const PeakBand& band : kPeakBands) {
    if (gray.peakShare < band.leastPeakShare) continue;
    if (squareInches > kLargeRegionSquareInches && band.large) {
      votes.AddLeaning(band.large->photo, band.large->drawing);
    } else {
      const Lean lean =
          band.looksDrawn(gray.validPeakCount, gray.tailShare) ? band.drawn : band.plain;
      votes.AddLeaning(lean.photo, lean.drawing);
    }
    return;
  }
}

void LeanToPhoto(double peakShare, HistogramVotes& votes) {
  if (!(votes[DRAWING] < votes[PHOTO] + kVoteTolerance)) return;
  votes.AddLeaning(2, 1);
  for (const ExtraPhotoVotes& extra : kPhotoLean) {
    if (peakShare < extra.peakShareBelow) votes[PHOTO] += extra.votes;
  }
}

void VoteOnGrayValues(double occupiedBinShare, HistogramVotes& votes) {
  if (!(occupiedBinShare > kManyGrayValuesShare)) return;
  votes.AddLeaning(2, 1);
  for (const double share : kMoreGrayValuesShares) {
    if (occupiedBinShare > share) votes[PHOTO] += 1;
  }
}

// ---- Off-level pixels.

void VoteOffLevel(const ZoningState& state, const RegionRecord& region, HistogramVotes& votes) {
  const Range band = GrayBandOfLevel(state, region.m_level);
  const std::int64_t inBand = CountInBand(region.m_histograms.front(), band);
  const double offLevel =
      region.m_area < 1 ? 1 : 1 - static_cast<double>(inBand) / static_cast<double>(region.m_area);
  for (const double share : kOffLevelShares) {
    if (offLevel < share) continue;
    votes[JUNK] += 1;
    votes[PHOTO] += 1;
    votes[DRAWING] += 1;
  }
}

// ---- The region.

double SquareInches(const ZoningState& state, const RegionRecord& region) {
  const std::int64_t unit = std::max(state.Unit(), 1);
  return static_cast<double>(region.m_area) / static_cast<double>(unit * unit);
}

HistogramPeakSummary GrayPeaks(const RegionRecord& region) {
  return AnalyseHistogramPeaks(region.m_histograms.front(), RegionPixelCount(region))
      .value_or(HistogramPeakSummary{});
}

[[nodiscard]] ZoningStatus EnsureHistograms(const ZoningState& state, RegionRecord& region) {
  if (region.HasHistograms()) return ZS_OK;
  return region.BuildRunsAndHistograms(state.Planes());
}

bool TextLeads(const RegionRecord& region) {
  const ClassScores& scores = region.m_scores;
  return scores[PHOTO] < scores[TEXT] && scores[DRAWING] < scores[TEXT];
}

// How far TEXT leads the stronger of PHOTO and DRAWING.
double TextLead(const RegionRecord& region) {
  const ClassScores& scores = region.m_scores;
  const double rival = std::max(scores[PHOTO], scores[DRAWING]);
  return rival <= kVoteTolerance ? kLeadWithoutRival : scores[TEXT] / rival;
}

bool IsSingleLine(const RegionRecord& region) { return region.m_partCount == 1; }

// Long along its text direction for its size, the more so when the text passes favour it.
bool IsLongTextLine(const RegionRecord& region) {
  if (!IsSingleLine(region) || region.m_textSize < kLeastLineTextSize ||
      region.m_textSize > kMostLineTextSize) {
    return false;
  }
  const bool vertical = region.m_orientation == kTextDownColumns;
  const int along = vertical ? region.m_box.Height() : region.m_box.Width();
  const int across = vertical ? region.m_box.Width() : region.m_box.Height();
  double aspect = across == 0 ? 0 : static_cast<double>(along) / across;
  if (TextLeads(region)) aspect *= TextLead(region);
  return aspect >= kLeastLineAspect;
}

// A small line of large text must still show its peaks before it counts as text.
bool MayBeSmallTextLine(const ZoningState& state, const RegionRecord& region) {
  const double squareInches = SquareInches(state, region);
  if (!IsSingleLine(region) || region.m_textSize < kLeastLargeLineTextSize ||
      squareInches >= kMostSmallLineSquareInches || !TextLeads(region)) {
    return false;
  }
  double lead = TextLead(region);
  if (region.m_area > 0) {
    lead *= static_cast<double>(region.m_box.Area()) / static_cast<double>(region.m_area);
  }
  if (squareInches >= kVoteTolerance) lead *= kMostSmallLineSquareInches / squareInches;
  return lead >= kLeastSmallLineLead;
}

struct TextLineTest {
  ZoningStatus status = ZS_OK;
  bool textLike = false;
};

TextLineTest LooksLikeTextLine(const ZoningState& state, RegionRecord& region) {
  if (IsLongTextLine(region)) return {ZS_OK, true};
  if (!MayBeSmallTextLine(state, region)) return {};
  const ZoningStatus status = EnsureHistograms(state, region);
  if (status == ZS_FAILED || !region.HasHistograms()) return {status, false};
  return {status, GrayPeaks(region).peakShare >= kLeastLinePeakShare};
}

HistogramVotes CastVotes(const ZoningState& state, RegionRecord& region) {
  HistogramVotes votes;
  const double squareInches = SquareInches(state, region);
  const HistogramPeakSummary gray = GrayPeaks(region);
  VoteOnPeaks(gray, squareInches, votes);
  LeanToPhoto(gray.peakShare, votes);
  VoteOnGrayValues(gray.occupiedBinShare, votes);
  if (state.IsColour()) VoteOnColour(state, region, gray, squareInches, votes);
  VoteOffLevel(state, region, votes);
  region.m_subType = gray.validPeakCount < kLeastPeaksOfSubTypeZero ? 1 : 0;
  return votes;
}

[[nodiscard]] ZoningStatus ScoreRegion(const ZoningState& state, RegionRecord& region) {
  if (region.m_fromText || region.m_isBackgroundLevel) return ZS_OK;
  const TextLineTest line = LooksLikeTextLine(state, region);
  if (line.status == ZS_FAILED || line.textLike) return line.status;
  const ZoningStatus status = EnsureHistograms(state, region);
  if (status == ZS_FAILED) return status;
  std::array<double, kClassCount> increments{};
  if (region.HasHistograms()) increments = CastVotes(state, region).Shares();
  NormalizeClassScores(increments);
  for (int k = 0; k < kClassCount; ++k) region.m_scores.byClass[k] += increments[k];
  return status;
}

}  // namespace

ZoningStatus ScoreRegionHistograms(ZoningState& state) {
  if (!state.IsGrayOrColour()) return ZS_OK;
  for (RegionRecord& region : state.m_regions) {
    if (ScoreRegion(state, region) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
