// What the photo finder's entry points answer, beside the regions in the context.

#pragma once

#include "imagelib/core/status.h"

namespace vesparol::imagelib {

struct AutofindResult {
  VardenmorStatus status = VS_OK;
  double skewConfidence = 0;  // Of the context's m_Skew, from 0 to 1.
};

struct DocumentScore {
  VardenmorStatus status = VS_OK;  // The rest means nothing unless this is VS_OK.
  bool hasText = false;            // Its lines of text alone score above the limit.
  bool hasPictures = false;        // So do the pictures within it.
  double score = 0;                // Of both together, from 0 to 1.
};

}  // namespace vesparol::imagelib
