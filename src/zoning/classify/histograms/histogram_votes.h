// The votes of the histogram pass: each rule adds votes to the classes it speaks for, and the
// region's increments are each class's share of all the votes.

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "zoning/core/class_scores.h"
#include "zoning/core/records.h"

namespace vesparol::zoning {

// Votes closer than this are equal.
inline constexpr double kVoteTolerance = 1e-6;
inline constexpr double kEvenVoteShare = 0.125;  // Of the eight voting classes, without any vote.

// The classes that this pass votes for.
inline constexpr std::array<RegionClass, 8> kVotingClasses{
    RegionClass::JUNK,    RegionClass::TEXT,  RegionClass::PHOTO, RegionClass::DRAWING,
    RegionClass::CARTOON, RegionClass::TABLE, RegionClass::GRAPH, RegionClass::BUSINESSGRAPHIC};

// The votes of one region; one vote is worth 1.
class HistogramVotes {
 public:
  double& operator[](RegionClass type) { return m_votes[static_cast<int>(type)]; }
  double operator[](RegionClass type) const { return m_votes[static_cast<int>(type)]; }

  // To PHOTO and DRAWING as given, one to each of the other six.
  void AddLeaning(double photo, double drawing) {
    for (const RegionClass type : kVotingClasses) {
      (*this)[type] += type == RegionClass::PHOTO     ? photo
                       : type == RegionClass::DRAWING ? drawing
                                                      : 1;
    }
  }

  // Each class's share of the votes, or an even share without any.
  std::array<double, kClassCount> Shares() const {
    double total = 0;
    for (const RegionClass type : kVotingClasses) total += (*this)[type];
    std::array<double, kClassCount> shares{};
    for (const RegionClass type : kVotingClasses) {
      shares[static_cast<int>(type)] =
          total <= kVoteTolerance ? kEvenVoteShare : (*this)[type] / total;
    }
    return shares;
  }

 private:
  std::array<double, kClassCount> m_votes{};
};

// The region's area as a pixel count for the peak analyses, clamped to the range of int.
inline int RegionPixelCount(const RegionRecord& region) {
  return static_cast<int>(
      std::clamp<std::int64_t>(region.m_area, 0, std::numeric_limits<int>::max()));
}

}  // namespace vesparol::zoning
