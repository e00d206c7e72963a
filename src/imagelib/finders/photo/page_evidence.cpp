// What the photo finder left unexplained tells whether the glass holds a page: lines of text and
// pictures that lie within the image speak for one. Evidence is counted in halvings of the doubt:
// one for each line of text, and one for each square inch of picture. Pictures that touch the
// image's border, and junk, take halvings away.

#include "imagelib/finders/photo/page_evidence.h"

#include <algorithm>
#include <cmath>

#include "imagelib/legacy/scoring/junk_measures.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kLeastTextScore = 0.39999900000000005;
constexpr int kLeastLines = 3;
constexpr double kLeastBorderElongation = 4.065040650406504;
constexpr int kMostSquareInches = 10;  // That count for one component.

double Certainty(int halvings) { return halvings > 0 ? 1.0 - std::ldexp(1.0, -halvings) : 0.0; }

bool IsText(const VardenmorComponent& component) {
  return component.m_scores.text >= kLeastTextScore;
}

int LineCount(const VardenmorComponent& component) {
  return std::max(component.m_rowPeakCount, component.m_columnPeakCount);
}

// The extent of one line in the direction in which the lines follow each other, over the other.
double Elongation(const VardenmorComponent& text) {
  const Box& box = text.m_box;
  const bool hasRows = text.m_columnPeakCount <= text.m_rowPeakCount;
  const double aspect =
      hasRows ? Share(box.Height(), box.Width()) : Share(box.Width(), box.Height());
  return aspect / LineCount(text);
}

int LineEvidence(const VardenmorComponent& component, Size image) {
  if (!IsText(component) || LineCount(component) < kLeastLines) return 0;
  if (TouchesBorder(component.m_box, image) && Elongation(component) < kLeastBorderElongation) {
    return 0;
  }
  return LineCount(component);
}

int AreaEvidence(const VardenmorComponent& component, Size image, int squareInch) {
  if (IsText(component)) return 0;
  const int weight =
      std::min(RoundHalfAway(Share(component.m_area, squareInch)), kMostSquareInches);
  const ClassScores& scores = component.m_scores;
  const bool isPicture = scores.photo > scores.junk || scores.drawing > scores.junk;
  if (isPicture) return TouchesBorder(component.m_box, image) ? -weight : weight;
  // Junk that spans the whole image is the bed itself.
  return BoxInsideBox(image.Bounds(), component.m_box) ? 0 : -weight;
}

}  // namespace

double ScoreComponentLines(std::span<const VardenmorComponent> components, Size image) {
  int halvings = 0;
  for (const VardenmorComponent& component : components) halvings += LineEvidence(component, image);
  return Certainty(halvings);
}

double ScoreComponentAreas(std::span<const VardenmorComponent> components, Size image,
                           Resolution dpi) {
  const int squareInch = std::max(RoundHalfAway(dpi.SquareInches(1.0)), 1);
  int halvings = 0;
  for (const VardenmorComponent& component : components) {
    halvings += AreaEvidence(component, image, squareInch);
  }
  return Certainty(halvings);
}

}  // namespace vesparol::imagelib
