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

#include "zoning/classify/histogram_scoring.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/statistics.h"
#include "zoning/classify/colour_difference.h"
#include "zoning/classify/histogram_peaks.h"
#include "zoning/core/class_scores.h"

namespace vesparol::zoning {
namespace {

using enum RegionClass;

constexpr int kGrayValues = 256;
constexpr double kTolerance = 1e-6;
constexpr double kEvenVoteShare = 0.125;  // Of the eight voting classes, without any vote.
constexpr int kVerticalTextDegrees = 90;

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

// The colour flag, from the deviations and means of the channel differences.
constexpr int kLeastColourDeviation = 20;
constexpr int kSureColourDeviation = 46;
constexpr int kLeastColourChannelGap = 15;
constexpr int kSureColourChannelGap = 31;
constexpr int kLeastColourDifferenceGap = 42;

// Colour-difference peaks.
constexpr double kPeakedColour = 0.675;
constexpr double kVeryPeakedColour = 0.8;
constexpr double kSpreadColour = 0.56;
constexpr double kFewColourValues = 0.205;
constexpr double kVeryFewColourValues = 0.11;
constexpr double kManyColourValues = 0.27;
constexpr int kMostDrawnColourPeaks = 8;

// Texture, large regions and flat gray.
constexpr double kTexturePhotoLead = 3;
constexpr double kMostTextureSquareInches = 1.0;
constexpr int kLeastTextureVotes = 3;
constexpr int kTextureVoteCount = 5;
constexpr double kLeastPhotoSquareInches = 15.84;
constexpr double kFlatGrayShare = 0.98;  // Of the pixels in or between the peaks.
constexpr double kFlatGrayMainOfPeaks = 0.9;
constexpr double kFlatGrayMainShare = 0.7;

// Pixels off the region's own gray level.
constexpr std::array<double, 3> kOffLevelShares{0.8, 0.9, 0.95};

// The classes that this pass votes for.
constexpr std::array<RegionClass, 8> kVotingClasses{JUNK,    TEXT,  PHOTO, DRAWING,
                                                    CARTOON, TABLE, GRAPH, BUSINESSGRAPHIC};

// The votes of one region; one vote is worth 1.
class Votes {
 public:
  double& operator[](RegionClass type) { return m_votes[static_cast<int>(type)]; }
  double operator[](RegionClass type) const { return m_votes[static_cast<int>(type)]; }

  // To PHOTO and DRAWING as given, one to each of the other six.
  void AddLeaning(double photo, double drawing) {
    for (const RegionClass type : kVotingClasses) {
      (*this)[type] += type == PHOTO ? photo : type == DRAWING ? drawing : 1;
    }
  }

  // Each class's share of the votes, or an even share without any.
  std::array<double, kClassCount> Shares() const {
    double total = 0;
    for (const RegionClass type : kVotingClasses) total += (*this)[type];
    std::array<double, kClassCount> shares{};
    for (const RegionClass type : kVotingClasses) {
      shares[static_cast<int>(type)] = total <= kTolerance ? kEvenVoteShare : (*this)[type] / total;
    }
    return shares;
  }

 private:
  std::array<double, kClassCount> m_votes{};
};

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

void VoteOnPeaks(const HistogramPeakSummary& gray, double squareInches, Votes& votes) {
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

void LeanToPhoto(double peakShare, Votes& votes) {
  if (!(votes[DRAWING] < votes[PHOTO] + kTolerance)) return;
  votes.AddLeaning(2, 1);
  for (const ExtraPhotoVotes& extra : kPhotoLean) {
    if (peakShare < extra.peakShareBelow) votes[PHOTO] += extra.votes;
  }
}

void VoteOnGrayValues(double occupiedBinShare, Votes& votes) {
  if (!(occupiedBinShare > kManyGrayValuesShare)) return;
  votes.AddLeaning(2, 1);
  for (const double share : kMoreGrayValuesShares) {
    if (occupiedBinShare > share) votes[PHOTO] += 1;
  }
}

// ---- Colour.

struct ColourFacts {
  double peakShare = 0;         // Mean over the three difference histograms.
  double occupiedBinShare = 0;  // Likewise.
  int mostPeaks = 0;            // Of the three.
  int largestDeviation = 0;     // Of the three difference histograms.
  int channelGap = 0;           // The largest gap between two channel means.
  int differenceGap = 0;        // The largest gap between two difference means.
};

int PixelCount(const RegionRecord& region) {
  return static_cast<int>(
      std::clamp<std::int64_t>(region.m_area, 0, std::numeric_limits<int>::max()));
}

// The largest of |a - b|, |b - c| and |c - a|.
int LargestGap(int a, int b, int c) {
  return std::max({std::abs(a - b), std::abs(b - c), std::abs(c - a)});
}

ColourFacts MeasureColour(const ZoningState& state, const RegionRecord& region) {
  ColourDifferenceHistograms differences{};
  SumRegionColour(state, region, differences);
  ColourFacts facts;
  std::array<int, 3> differenceMeans{};
  for (int k = 0; k < 3; ++k) {
    const HistogramPeakSummary peaks = AnalyseGrayHistogramPeaks(differences[k], PixelCount(region))
                                           .value_or(HistogramPeakSummary{});
    facts.peakShare += peaks.peakShare;
    facts.occupiedBinShare += peaks.occupiedBinShare;
    facts.mostPeaks = std::max(facts.mostPeaks, peaks.peakCount);
    const HistogramSummary statistics = HistogramStatistics(differences[k], region.m_area);
    differenceMeans[k] = statistics.mean;
    facts.largestDeviation = std::max(facts.largestDeviation, statistics.deviation);
  }
  facts.peakShare /= 3;
  facts.occupiedBinShare /= 3;
  std::array<int, 3> channelMeans{};
  for (int k = 0; k < 3; ++k) {
    const LevelCounts channel =
        k + 1 < std::ssize(region.m_histograms) ? region.m_histograms[k + 1] : LevelCounts{};
    channelMeans[k] = HistogramStatistics(channel, region.m_area).mean;
  }
  facts.channelGap = LargestGap(channelMeans[0], channelMeans[1], channelMeans[2]);
  facts.differenceGap = LargestGap(differenceMeans[0], differenceMeans[1], differenceMeans[2]);
  return facts;
}

bool LooksColoured(const ColourFacts& facts) {
  if (facts.largestDeviation < kLeastColourDeviation) return false;
  if (facts.largestDeviation >= kSureColourDeviation) return true;
  if (facts.channelGap < kLeastColourChannelGap) return false;
  if (facts.channelGap >= kSureColourChannelGap) return true;
  return facts.differenceGap >= kLeastColourDifferenceGap;
}

void VoteOnColourPeaks(const ColourFacts& facts, Votes& votes) {
  const double peaks = facts.peakShare;
  const double values = facts.occupiedBinShare;
  int drawn = (peaks > kPeakedColour) + (peaks > kVeryPeakedColour) + (values < kFewColourValues) +
              (values < kVeryFewColourValues);
  if (facts.mostPeaks > kMostDrawnColourPeaks) drawn = 0;
  const int photographed = (peaks <= kPeakedColour) + (peaks < kSpreadColour) +
                           (values >= kFewColourValues) + (values > kManyColourValues);
  votes.AddLeaning(photographed + 1, drawn + 1);
}

// The grain decides where the votes lean to DRAWING, or to PHOTO by far, on a small region, and
// adds its weight to DRAWING where neither leads.
void VoteOnTexture(const ZoningState& state, const RegionRecord& region, double squareInches,
                   Votes& votes) {
  const bool drawingLeads = votes[DRAWING] - votes[PHOTO] > kTolerance;
  const bool photoLeads = votes[PHOTO] - kTolerance > votes[DRAWING] + kTexturePhotoLead;
  if (!drawingLeads && !photoLeads) {
    votes[DRAWING] += CountTextureVotes(state, region);
    return;
  }
  if (squareInches > kMostTextureSquareInches) return;
  const int texture = CountTextureVotes(state, region);
  if (texture < kLeastTextureVotes) return;
  if (drawingLeads) {
    votes[DRAWING] += texture;
    votes[PHOTO] += kTextureVoteCount - texture;
  } else {
    votes[DRAWING] = votes[PHOTO] + 1;
  }
}

void FavourPhotoWhenLarge(double squareInches, Votes& votes) {
  if (squareInches >= kLeastPhotoSquareInches && votes[PHOTO] <= votes[DRAWING] + kTolerance) {
    votes[PHOTO] = votes[DRAWING] + 1;
  }
}

// Nearly all pixels in or between the peaks, and most of them in the main two: flat gray.
void FavourDrawingWhenFlat(const HistogramPeakSummary& gray, Votes& votes) {
  if (!(votes[DRAWING] < votes[PHOTO]) || gray.peakShare + gray.betweenShare < kFlatGrayShare) {
    return;
  }
  const double mainOfPeaks = gray.peakShare < kTolerance ? 0 : gray.mainPeaksShare / gray.peakShare;
  if (mainOfPeaks >= kFlatGrayMainOfPeaks || gray.mainPeaksShare >= kFlatGrayMainShare) {
    votes[DRAWING] = votes[PHOTO] + 1;
  }
}

void VoteOnColour(const ZoningState& state, RegionRecord& region, const HistogramPeakSummary& gray,
                  double squareInches, Votes& votes) {
  const ColourFacts facts = MeasureColour(state, region);
  region.m_colour = LooksColoured(facts);
  region.m_colourCode = 1;
  if (region.m_colour) VoteOnColourPeaks(facts, votes);
  VoteOnTexture(state, region, squareInches, votes);
  FavourPhotoWhenLarge(squareInches, votes);
  FavourDrawingWhenFlat(gray, votes);
}

// ---- Off-level pixels.

// The gray values of a level: below the first threshold for the darkest, from the last one up for
// the paper and any level the thresholds do not name.
Range GrayBandOfLevel(const ZoningState& state, int level) {
  const std::vector<std::uint8_t>& thresholds = state.m_levelThresholds;
  const int levels = std::clamp(state.m_levelCount, 0, static_cast<int>(thresholds.size()));
  if (levels == 0) return {0, kGrayValues};
  if (level == 1) return {0, thresholds[0]};
  if (level >= 2 && level <= levels) return {thresholds[level - 2], thresholds[level - 1]};
  return {thresholds[levels - 1], kGrayValues};
}

void VoteOffLevel(const ZoningState& state, const RegionRecord& region, Votes& votes) {
  const Range band = GrayBandOfLevel(state, region.m_level);
  const LevelCounts& gray = region.m_histograms.front();
  std::int64_t inBand = 0;
  for (int value = band.start; value < band.end; ++value) inBand += gray[value];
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
  return AnalyseHistogramPeaks(region.m_histograms.front(), PixelCount(region))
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
  return rival <= kTolerance ? kLeadWithoutRival : scores[TEXT] / rival;
}

bool IsSingleLine(const RegionRecord& region) { return region.m_partCount == 1; }

// Long along its text direction for its size, the more so when the text passes favour it.
bool IsLongTextLine(const RegionRecord& region) {
  if (!IsSingleLine(region) || region.m_textSize < kLeastLineTextSize ||
      region.m_textSize > kMostLineTextSize) {
    return false;
  }
  const bool vertical = region.m_orientation == kVerticalTextDegrees;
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
  if (squareInches >= kTolerance) lead *= kMostSmallLineSquareInches / squareInches;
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

Votes CastVotes(const ZoningState& state, RegionRecord& region) {
  Votes votes;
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
