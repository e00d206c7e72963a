// The directions in which straight edges are worth seeking.

#pragma once

#include <vector>

#include "imagelib/finders/photo/core/angle_histogram.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

struct SkewCandidate {
  double radians = 0;
  int votes = 0;
};

struct EdgeSkews {
  std::vector<SkewCandidate> candidates;  // The strongest first; never none.
  double confidence = 0;                  // Of the strongest.
};

// The boundary pixels of what is foreground in both maps, which are of one size. Lone pixels are
// left out, and the image's border bounds nothing.
LabelMap OutlineEdgesOnContent(const LabelMap& content, const LabelMap& edges);

// Too few pixels to judge by give the upright direction alone, without votes or confidence.
// Pixels that all lie too close together to vote give the first bin's direction, without votes.
EdgeSkews FindEdgeSkewCandidates(const LabelMap& boundaries, Resolution dpi);

// The twelve highest peaks, the highest first.
std::vector<SkewCandidate> TakeSkewPeaks(AngleHistogram votes);

// Keeps those before the first significant drop in votes.
void TrimSkewCandidates(std::vector<SkewCandidate>& candidates);

}  // namespace vesparol::imagelib
