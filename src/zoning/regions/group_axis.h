// The two ways of grouping text blobs, seen through one view. A row group stacks horizontal text
// lines: its bands are row bands, its grouping axis is vertical and its lines run horizontally. A
// column group does the same for vertical text with the axes exchanged. Every rule of the group
// decision is written once over this view, together with the comparisons of band sizes that the
// seed tests and the growth share.

#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/core/records.h"
#include "zoning/regions/blob_group_features.h"

namespace vesparol::zoning {

// Blobs of one group lie at nearly the same skew.
inline constexpr double kGroupMaxSkewDifference = 0.04363323129986111;  // 2.5 degrees.

// Text smaller than this, in hundredths of an inch, is small text.
inline constexpr int kSmallTextSize = 18;

// An extent along one coordinate.
struct Interval {
  double start = 0;
  double end = 0;
};

// The skew-corrected box of a group, growing rightward and downward.
struct GroupBox {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
};

struct GroupAxis {
  Axis axis;
  int index;  // 0 for rows, 1 for columns: the slot of per-axis working arrays.
  // Across the lines, along the grouping axis.
  double BlobGroupFeatures::*start;
  int BlobGroupFeatures::*extent;
  // Along the lines.
  double BlobGroupFeatures::*crossStart;
  int BlobGroupFeatures::*crossExtent;
  std::vector<Range> BlobGroupFeatures::*bands;
  int BlobGroupFeatures::*maxBand;
  int BlobGroupFeatures::*minBand;
  int BlobGroupFeatures::*maxStep;
  int BlobGroupFeatures::*minStep;
  double BlobGroupFeatures::*meanBand;
  double BlobGroupFeatures::*meanPitch;
  double GroupBox::*boxStart;
  double GroupBox::*boxEnd;
  double GroupBox::*boxCrossStart;
  double GroupBox::*boxCrossEnd;
  bool horizontalText;  // The text direction of a group along this axis.

  double Start(const BlobGroupFeatures& f) const { return f.*start; }
  double End(const BlobGroupFeatures& f) const { return f.*start + f.*extent; }
  int Extent(const BlobGroupFeatures& f) const { return f.*extent; }
  double CrossStart(const BlobGroupFeatures& f) const { return f.*crossStart; }
  double CrossEnd(const BlobGroupFeatures& f) const { return f.*crossStart + f.*crossExtent; }
  int CrossExtent(const BlobGroupFeatures& f) const { return f.*crossExtent; }
  const std::vector<Range>& Bands(const BlobGroupFeatures& f) const { return f.*bands; }
  int BandCount(const BlobGroupFeatures& f) const { return static_cast<int>((f.*bands).size()); }
  int MaxBand(const BlobGroupFeatures& f) const { return f.*maxBand; }
  int MinBand(const BlobGroupFeatures& f) const { return f.*minBand; }
  int MaxStep(const BlobGroupFeatures& f) const { return f.*maxStep; }
  int MinStep(const BlobGroupFeatures& f) const { return f.*minStep; }
  double MeanBand(const BlobGroupFeatures& f) const { return f.*meanBand; }
  double MeanPitch(const BlobGroupFeatures& f) const { return f.*meanPitch; }

  double Start(const GroupBox& box) const { return box.*boxStart; }
  double End(const GroupBox& box) const { return box.*boxEnd; }
  double CrossStart(const GroupBox& box) const { return box.*boxCrossStart; }
  double CrossEnd(const GroupBox& box) const { return box.*boxCrossEnd; }

  // Shares the grouping-axis extent of the box, not counting contact.
  bool Overlaps(const BlobGroupFeatures& f, const GroupBox& box) const {
    return Start(f) < End(box) && End(f) > Start(box);
  }
  bool CrossOverlaps(const BlobGroupFeatures& f, const GroupBox& box) const {
    return CrossStart(f) < CrossEnd(box) && CrossEnd(f) > CrossStart(box);
  }
  // A blob whose direction is already decided the other way never joins along this axis.
  bool RunsTheOtherWay(const BlobRecord& blob) const {
    return blob.m_orientationDecided && blob.m_horizontalText != horizontalText;
  }
};

inline constexpr GroupAxis kRowAxis{
    Axis::kRows,
    0,
    &BlobGroupFeatures::m_skewedTop,
    &BlobGroupFeatures::m_skewedHeight,
    &BlobGroupFeatures::m_skewedLeft,
    &BlobGroupFeatures::m_skewedWidth,
    &BlobGroupFeatures::m_rowBands,
    &BlobGroupFeatures::m_maxRowBandHeight,
    &BlobGroupFeatures::m_minRowBandHeight,
    &BlobGroupFeatures::m_maxRowBandStep,
    &BlobGroupFeatures::m_minRowBandStep,
    &BlobGroupFeatures::m_meanRowBandHeight,
    &BlobGroupFeatures::m_meanRowBandPitch,
    &GroupBox::top,
    &GroupBox::bottom,
    &GroupBox::left,
    &GroupBox::right,
    true,
};

inline constexpr GroupAxis kColumnAxis{
    Axis::kColumns,
    1,
    &BlobGroupFeatures::m_skewedLeft,
    &BlobGroupFeatures::m_skewedWidth,
    &BlobGroupFeatures::m_skewedTop,
    &BlobGroupFeatures::m_skewedHeight,
    &BlobGroupFeatures::m_columnBands,
    &BlobGroupFeatures::m_maxColumnBandWidth,
    &BlobGroupFeatures::m_minColumnBandWidth,
    &BlobGroupFeatures::m_maxColumnBandStep,
    &BlobGroupFeatures::m_minColumnBandStep,
    &BlobGroupFeatures::m_meanColumnBandWidth,
    &BlobGroupFeatures::m_meanColumnBandPitch,
    &GroupBox::left,
    &GroupBox::right,
    &GroupBox::top,
    &GroupBox::bottom,
    false,
};

inline const GroupAxis& OtherAxis(const GroupAxis& axis) {
  return axis.axis == Axis::kRows ? kColumnAxis : kRowAxis;
}

inline GroupBox BlobBox(const BlobGroupFeatures& f) {
  return {f.m_skewedLeft, f.m_skewedLeft + f.m_skewedWidth, f.m_skewedTop,
          f.m_skewedTop + f.m_skewedHeight};
}

inline void Enclose(GroupBox& box, const BlobGroupFeatures& f) {
  const GroupBox blob = BlobBox(f);
  box.left = std::min(box.left, blob.left);
  box.right = std::max(box.right, blob.right);
  box.top = std::min(box.top, blob.top);
  box.bottom = std::max(box.bottom, blob.bottom);
}

inline bool SkewsAgree(const BlobRecord& a, const BlobRecord& b) {
  return std::fabs(a.m_skew - b.m_skew) <= kGroupMaxSkewDifference;
}

// The length unit of the decision and what follows from it.
struct GroupScale {
  static constexpr int kBandTolerance = 4;
  static constexpr int kCoarseUnit = 60;
  static constexpr int kVeryCoarseUnit = 45;

  int unit = 0;
  double inverseUnit = 1.0;
  // Pixels by which band sizes may differ however small they are.
  int bandTolerance = kBandTolerance;

  explicit GroupScale(Resolution dpi) : unit(dpi.Mean()) {
    if (unit > 0) inverseUnit = 1.0 / unit;
    if (unit < kCoarseUnit) --bandTolerance;
    if (unit < kVeryCoarseUnit) --bandTolerance;
  }

  // Hundredths of an inch.
  int TextSize(double bandSize) const { return RoundHalfAway(bandSize * inverseUnit * 100); }

  // A size passes unless it is both far off the reference in relative terms and by more pixels
  // than the tolerance.
  bool SizeFits(double reference, double size) const {
    constexpr double kMaxRelativeDeviation = 0.4;
    constexpr double kDeviationOfNoReference = 0.8;
    constexpr double kNoReference = 1e-6;
    const double difference = std::fabs(reference - size);
    const double relative =
        reference < kNoReference ? kDeviationOfNoReference : difference / reference;
    return !(relative > kMaxRelativeDeviation && RoundHalfAway(difference) > bandTolerance);
  }
};

// How far two lengths lie apart, relative to the smaller one.
inline double RelativeDifference(double p, double q) {
  constexpr double kTiny = 1e-6;
  constexpr double kDifferenceOfNothing = 0.54;
  if (q < p && q >= kTiny) return (p - q) / q;
  if (p >= kTiny) return (q - p) / p;
  return kDifferenceOfNothing;
}

}  // namespace vesparol::zoning
