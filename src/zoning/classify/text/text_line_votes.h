// The votes of one or two text lines for text, drawing, handwriting and equations, gathered from
// tables keyed by ink share, run lengths, the density of ink edges, aspect and size.

#pragma once

#include "zoning/classify/text/text_line_evidence.h"

namespace vesparol::zoning {

// A region and its lines, measured once for the evidence.
struct LineFeatures {
  TextLineMeasures lines;  // The line count at least 0.
  int unit = 1;
  bool horizontal = true;
  int width = 0;
  int height = 0;
  double size = 0;     // Area in square units.
  double boxFill = 1;  // Area over the box's; 1 for an empty box.
  int along = 0;       // Extent along the text direction.
  double aspect = 0;   // Along over across.
  double spread = 0;   // Tallest over lowest line, less 1.
  double longest = 0;  // Longest ink run over the mean line height.
  double meanRun = 0;  // Mean ink run over the mean line height.
  int textSize = 0;    // Hundredths of an inch.
};

struct LineVotes {
  double text = 0;
  double drawing = 0;
  double handwriting = 0;
  double equation = 0;

  LineVotes& operator+=(const LineVotes& other) {
    text += other.text;
    drawing += other.drawing;
    handwriting += other.handwriting;
    equation += other.equation;
    return *this;
  }
};

LineVotes OneLineVotes(const LineFeatures& features);

// Two lines of uneven height.
LineVotes TwoUnevenLinesVotes(const LineFeatures& features);

}  // namespace vesparol::zoning
