// Whether a rectangle has the size of a standard photographic print, lying either way.

#pragma once

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

struct InchSize {
  double width = 0;
  double height = 0;
};

// Each side by the resolution of its own axis; 0 where there is none.
InchSize ToInches(Size pixels, Resolution dpi);

// A side that the image's edge may have cut is given twice the tolerance.
struct CutSides {
  bool width = false;
  bool height = false;
};

bool MatchPrintSize(Size pixels, Resolution dpi, CutSides cut);
inline bool MatchPrintSizeStrict(Size pixels, Resolution dpi) {
  return MatchPrintSize(pixels, dpi, {});
}

// Also takes a size that is a little further off but has a print's proportions.
bool MatchPrintSizeOrAspect(InchSize size);

struct PrintScore {
  double score = 0;
  bool isPrintSize = false;
};

// The evidence of a rectangle's edges, plus a bonus that grows the nearer it is to a print size.
// Below one square inch the sum shrinks with the area.
PrintScore ScorePrintSize(InchSize size, double edgeEvidence);

}  // namespace vesparol::imagelib
