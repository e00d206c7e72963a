// What the passes of the refinement ask about a candidate, a pair of them, or a group. Candidates
// lie inside the image, and their confidences are never negative.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imagelib/core/records.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {

inline constexpr double kLeastConfidence = 0.000001;  // Anything less is none.

// ---- One candidate.

// That share of its pixels, rounded.
std::int64_t PartOfArea(const ShapeRecord& shape, double share);

// The farthest that one side runs in x, and in y: for an upright rectangle, its size.
Size MaxOutlineSteps(const OutlinePolygon& outline);

// ---- A pair.

// They cannot share more pixels than this, which is known without a look at their runs.
std::int64_t MostSharedPixels(const ShapeRecord& a, const ShapeRecord& b);

// They overlap, and by that much.
bool ShareAtLeast(const ShapeRecord& a, const ShapeRecord& b, std::int64_t pixels);

// Remembers a costly test of two shapes, for the passes that come back to a pair again and again.
// The test is given the earlier candidate first. The list must not move or shrink meanwhile.
class CandidatePairs {
 public:
  using Test = bool (*)(const ShapeRecord& earlier, const ShapeRecord& later);

  CandidatePairs(std::span<const VardenmorRegion> candidates, Test test);

  bool Passes(int a, int b);

  // To be called when a candidate has been given another shape.
  void Forget(int index);

 private:
  enum class Answer : std::uint8_t { kUnknown, kNo, kYes };

  Answer& AnswerFor(int a, int b);

  std::span<const VardenmorRegion> m_candidates;
  Test m_test;
  std::vector<Answer> m_answers;
};

// ---- A group.

// In list order.
using CandidateGroup = std::vector<VardenmorRegion*>;

// The extents of all its outlines together.
FrameBounds GroupExtents(const CandidateGroup& group, const SkewFrame& frame);

// 0 for an empty group.
double BestConfidence(const CandidateGroup& group);
double SummedConfidence(const CandidateGroup& group);

}  // namespace vesparol::imagelib
