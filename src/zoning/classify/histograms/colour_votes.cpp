// A coloured region has channels that differ: the largest spread of a channel difference, the
// gap between channel means and the gap between difference means each decide it, from sure
// thresholds down. A drawn colour puts its differences into few narrow peaks and a photographed
// one spreads them. The grain of the gray values then settles close calls on small regions, a
// large region is a photograph where the votes are even, and flat gray is drawn.

#include "zoning/classify/histograms/colour_votes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "regiontoolkit/statistics.h"
#include "zoning/classify/histograms/colour_difference.h"

namespace vesparol::zoning {
namespace {

using enum RegionClass;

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

struct ColourFacts {
  double peakShare = 0;         // Mean over the three difference histograms.
  double occupiedBinShare = 0;  // Likewise.
  int mostPeaks = 0;            // Of the three.
  int largestDeviation = 0;     // Of the three difference histograms.
  int channelGap = 0;           // The largest gap between two channel means.
  int differenceGap = 0;        // The largest gap between two difference means.
};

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
    const HistogramPeakSummary peaks =
        AnalyseGrayHistogramPeaks(differences[k], RegionPixelCount(region))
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

void VoteOnColourPeaks(const ColourFacts& facts, HistogramVotes& votes) {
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
                   HistogramVotes& votes) {
  const bool drawingLeads = votes[DRAWING] - votes[PHOTO] > kVoteTolerance;
  const bool photoLeads = votes[PHOTO] - kVoteTolerance > votes[DRAWING] + kTexturePhotoLead;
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

void FavourPhotoWhenLarge(double squareInches, HistogramVotes& votes) {
  if (squareInches >= kLeastPhotoSquareInches && votes[PHOTO] <= votes[DRAWING] + kVoteTolerance) {
    votes[PHOTO] = votes[DRAWING] + 1;
  }
}

// Nearly all pixels in or between the peaks, and most of them in the main two: flat gray.
void FavourDrawingWhenFlat(const HistogramPeakSummary& gray, HistogramVotes& votes) {
  if (!(votes[DRAWING] < votes[PHOTO]) || gray.peakShare + gray.betweenShare < kFlatGrayShare) {
    return;
  }
  const double mainOfPeaks =
      gray.peakShare < kVoteTolerance ? 0 : gray.mainPeaksShare / gray.peakShare;
  if (mainOfPeaks >= kFlatGrayMainOfPeaks || gray.mainPeaksShare >= kFlatGrayMainShare) {
    votes[DRAWING] = votes[PHOTO] + 1;
  }
}

}  // namespace

void VoteOnColour(const ZoningState& state, RegionRecord& region, const HistogramPeakSummary& gray,
                  double squareInches, HistogramVotes& votes) {
  const ColourFacts facts = MeasureColour(state, region);
  region.m_colour = LooksColoured(facts);
  region.m_colourCode = 1;
  if (region.m_colour) VoteOnColourPeaks(facts, votes);
  VoteOnTexture(state, region, squareInches, votes);
  FavourPhotoWhenLarge(squareInches, votes);
  FavourDrawingWhenFlat(gray, votes);
}

}  // namespace vesparol::zoning
