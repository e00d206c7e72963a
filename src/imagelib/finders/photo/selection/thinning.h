// Cuts an over-full list of candidates down to the few dozen that are worth comparing in pairs.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// About `keep` of m_regions remain, in their order: up to a few hundred when many are equally
// confident, and none when even the best is too weak for so long a list. A list of no more than
// `keep` is left alone.
void ThinPhotoCandidates(VardenmorContext& context, int keep);

}  // namespace vesparol::imagelib
