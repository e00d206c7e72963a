/*
 * Bounds the pixels that two candidates can share from their boxes and areas, so that the costly
 * overlap is measured only when that bound reaches the amount asked for. Pair answers are kept in
 * a table by list position, filled on first request and cleared when a shape changes. The group
 * functions pool the outlines or confidences of the members.
 */
#include "imagelib/finders/photo/selection/candidates.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "imagelib/finders/common/overlap.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {

std::int64_t PartOfArea(const ShapeRecord& shape, double share) {
  return RoundHalfAway(share * static_cast<double>(shape.m_area));
}

Size MaxOutlineSteps(const OutlinePolygon& outline) {
  // No step is taken from the last vertex back to the first; in a rectangle the opposite side has
  // the same lengths.
  Size steps;
  for (std::size_t i = 1; i < outline.size(); ++i) {
    steps.width = std::max(steps.width, std::abs(outline[i].x - outline[i - 1].x));
    steps.height = std::max(steps.height, std::abs(outline[i].y - outline[i - 1].y));
  }
  return steps;
}

std::int64_t MostSharedPixels(const ShapeRecord& a, const ShapeRecord& b) {
  if (!BoxesOverlap(a.m_box, b.m_box)) return 0;
  return std::min({Intersection(a.m_box, b.m_box).Area(), a.m_area, b.m_area});
}

bool ShareAtLeast(const ShapeRecord& a, const ShapeRecord& b, std::int64_t pixels) {
  // A share of 0.01 of 40 pixels rounds to 0, yet one shared pixel is still needed.
  const std::int64_t needed = std::max<std::int64_t>(pixels, 1);
  return MostSharedPixels(a, b) >= needed && MeasureRecordOverlap(a, b) >= needed;
}

CandidatePairs::CandidatePairs(std::span<const VardenmorRegion> candidates, Test test)
    : m_candidates(candidates), m_test(test), m_answers(candidates.size() * candidates.size()) {}

bool CandidatePairs::Passes(int a, int b) {
  Answer& answer = AnswerFor(a, b);
  if (answer == Answer::kUnknown) {
    const bool passes = m_test(m_candidates[std::min(a, b)], m_candidates[std::max(a, b)]);
    answer = passes ? Answer::kYes : Answer::kNo;
  }
  return answer == Answer::kYes;
}

void CandidatePairs::Forget(int index) {
  for (int other = 0; other < std::ssize(m_candidates); ++other) {
    AnswerFor(index, other) = Answer::kUnknown;
  }
}

CandidatePairs::Answer& CandidatePairs::AnswerFor(int a, int b) {
  // Both orders of a pair lead to one slot: among 4 candidates, (3, 1) and (1, 3) give 1 * 4 + 3 =
  // 7.
  return m_answers[std::min(a, b) * m_candidates.size() + std::max(a, b)];
}

FrameBounds GroupExtents(const CandidateGroup& group, const SkewFrame& frame) {
  OutlinePolygon vertices;
  for (const VardenmorRegion* member : group) {
    vertices.insert(vertices.end(), member->m_outline.begin(), member->m_outline.end());
  }
  // The members' own skews play no part, as all vertices are measured in the one frame.
  return frame.Bounds(vertices);
}

double BestConfidence(const CandidateGroup& group) {
  double best = 0;
  for (const VardenmorRegion* member : group) best = std::max(best, member->m_confidence);
  return best;
}

double SummedConfidence(const CandidateGroup& group) {
  double sum = 0;
  for (const VardenmorRegion* member : group) sum += member->m_confidence;
  return sum;
}

}  // namespace vesparol::imagelib
