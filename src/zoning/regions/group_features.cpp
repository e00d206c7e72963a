/*
 * Turns each blob into numbers that grouping can compare. A first pass decides which photo blobs
 * may pass for text. A second measures those and the blobs that are not photos: the ink is
 * cropped, projected along the skew onto rows and columns, cut into bands, and the band statistics
 * are stored. The state is only read; results go to the entry of the feature list with the blob's
 * own index. The second pass relies on the flags of the first, so their order matters.
 */
#include "zoning/regions/group_features.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/slanted_lines.h"
#include "zoning/core/profile_peaks.h"
#include "zoning/regions/blob_components.h"

namespace vesparol::zoning {
namespace {

// Photo blobs up to a square inch may be text; past two thirds of an inch both ways they are
// pictures.
constexpr double kPhotoCandidateSquareInches = 1.0;
constexpr double kPhotoCandidateSideInches = 0.666667;
// A profile's bands count where the ink share rises above a tenth, as text lines need.
constexpr bool kStrictBands = true;
// Bands of a blob at most an inch each way that no thinner ink separates are one band: a
// heading in bold type rather than lines of text.
constexpr double kMergeMaxInches = 1.0;
constexpr double kBandGapInkShare = 0.1;
// A bar is solid where its ink share reaches this.
constexpr double kSolidInkShare = 0.9128707466010728;
constexpr double kSolidGapInches = 0.05;
// With a unit of 300 the gap is 15 pixels, so a bar may be up to 45 bins thick.
constexpr int kSolidBarMaxThicknessInGaps = 3;
constexpr int kSolidBarMinElongation = 5;

constexpr int kBrightestCode = 255;
// Codes are 255 shifted right once per level, so the eighth level gets 1 and a ninth would get 0,
// the value that stands for no usable level.
constexpr int kMaxCodedLevels = 8;

struct Lengths {
  int unit = 0;
  double inverseUnit = 1.0;
  // At 300 by 300 dpi this is 90000 pixels of area, and the side limit below is 200 pixels, from
  // the mean of the two resolutions.
  int squareInch = 0;
  int twoThirdsInch = 0;
  int solidGap = 1;  // Pixels.
};

Lengths LengthsOf(const ZoningState& state) {
  const Resolution dpi = state.m_resolution;
  Lengths lengths;
  lengths.unit = state.Unit();
  // The fallback of 1.0 avoids a division by zero; bin counts are then compared with inch limits
  // as they are.
  lengths.inverseUnit = lengths.unit > 0 ? 1.0 / lengths.unit : 1.0;
  lengths.squareInch = RoundHalfAway(dpi.x * kPhotoCandidateSquareInches * dpi.y);
  lengths.twoThirdsInch = RoundHalfAway((dpi.x + dpi.y) / 2.0 * kPhotoCandidateSideInches);
  lengths.solidGap = std::max(1, RoundHalfAway(kSolidGapInches * lengths.unit));
  return lengths;
}

// Ink is what differs in gray level from the area the blob lies on.
Label ReferenceLevelCode(const ZoningState& state, const BlobRecord& parent) {
  // Levels count from 1: level 1 gives 255 and level 3 gives 63. A level outside 1 to m_levelCount
  // gives 0.
  const int level = parent.m_level;
  if (state.m_levelCount > kMaxCodedLevels || level < 1 || level > state.m_levelCount) return 0;
  return static_cast<Label>(kBrightestCode >> (level - 1));
}

// Must hold before BuildInkCrop, which uses m_parent as an index without checking it again.
bool CanBeMeasured(const ZoningState& state, const BlobRecord& blob) {
  return blob.m_box.Width() >= 1 && blob.m_box.Height() >= 1 && !blob.m_outline.empty() &&
         blob.m_parent >= 0 && blob.m_parent < std::ssize(state.m_blobs);
}

Window BuildInkCrop(const ZoningState& state, const BlobRecord& blob) {
  Window crop(blob.m_box, state.ImageSize());
  PaintRunShapeWindow(crop, blob.m_runs, kLabelCurrent);
  MaskWindowByMap(crop, state.m_levelMap, ReferenceLevelCode(state, state.m_blobs[blob.m_parent]),
                  kLabelForeground);
  return crop;
}

// Bands are half-open ranges of indexes into bins. The number of bins also serves as the blob's
// deskewed extent in that direction.
struct Projection {
  std::vector<ProfileBin> bins;
  std::vector<Range> bands;
  double least = 0;  // Of the deskewed coordinate across the lines, over the outline.
};

double LeastDeskewed(Axis axis, const OutlinePolygon& outline, double slope) {
  double least = 0;
  bool first = true;
  for (const Point vertex : outline) {
    // With a slope of 0.1 the vertex (100, 50) gives 40 for rows and 105 for columns.
    const double across =
        axis == Axis::kRows ? vertex.y - vertex.x * slope : vertex.x + vertex.y * slope;
    // The first vertex replaces the initial 0, which would otherwise win over outlines whose
    // coordinates are all positive. An empty outline gives 0.
    least = first ? across : std::min(least, across);
    first = false;
  }
  return least;
}

Projection Project(const Window& crop, const BlobRecord& blob, Axis axis, int unit) {
  const double slope = std::tan(blob.m_skew);
  const SlantedLines lines = SlantedLinesOver(axis, blob.m_box, blob.m_outline, slope);
  Projection projection;
  projection.least = LeastDeskewed(axis, blob.m_outline, slope);
  // Without lines both lists stay empty, so the band and bin counts are 0, while the least
  // coordinate is already set.
  if (lines.count <= 0) return projection;
  projection.bins = SampleProfile(crop, lines);
  projection.bands = FindProfilePeaks(projection.bins, kStrictBands, unit);
  return projection;
}

int BandCount(const Projection& projection) { return static_cast<int>(projection.bands.size()); }
int BinCount(const Projection& projection) { return static_cast<int>(projection.bins.size()); }

// A single band in one direction is what a line of print shows, unless the other direction has
// several bands and the blob is too long for one line.
bool PhotoLooksLikeText(const Projection& rows, const Projection& columns, int twoThirdsInch) {
  const int rowBands = BandCount(rows);
  const int columnBands = BandCount(columns);
  // With a limit of 200, one row band over 250 row bins and four column bands is rejected; over
  // 150 row bins it passes. One band both ways passes at any size.
  if (rowBands == 1 && columnBands >= 2 && BinCount(rows) > twoThirdsInch) return false;
  if (columnBands == 1 && rowBands >= 2 && BinCount(columns) > twoThirdsInch) return false;
  return rowBands == 1 || columnBands == 1;
}

bool IsPhotoCandidate(const ZoningState& state, const BlobRecord& blob, const Lengths& lengths) {
  if (!blob.m_isPhotoBlob || blob.m_area > lengths.squareInch) return false;
  // Both sides must exceed the limit. At 300 dpi a 500 by 150 blob goes on to the profile test,
  // while a 250 by 250 one is out although its area is below the square inch.
  if (blob.m_box.Width() > lengths.twoThirdsInch && blob.m_box.Height() > lengths.twoThirdsInch)
    return false;
  if (!CanBeMeasured(state, blob)) return false;
  const Window crop = BuildInkCrop(state, blob);
  return PhotoLooksLikeText(Project(crop, blob, Axis::kRows, lengths.unit),
                            Project(crop, blob, Axis::kColumns, lengths.unit),
                            lengths.twoThirdsInch);
}

void MergeBandsOverDenseInk(Projection& projection) {
  std::vector<Range>& bands = projection.bands;
  // Also keeps front() and back() below from being called on an empty list.
  if (bands.size() < 2) return;
  const std::span<const ProfileBin> covered(projection.bins.begin() + bands.front().start,
                                            projection.bins.begin() + bands.back().end);
  // Looks at every bin from the first band's start to the last band's end; one bin under the share
  // keeps all the bands apart.
  const bool gapless = std::ranges::none_of(
      covered, [](const ProfileBin& bin) { return bin.darkShare < kBandGapInkShare; });
  if (!gapless) return;
  // The end must be copied before the resize drops the last band: [3, 10) and [14, 20) become [3,
  // 20).
  bands.front().end = bands.back().end;
  bands.resize(1);
}

bool FitsBandMerge(const Projection& rows, const Projection& columns, double inverseUnit) {
  const int rowBands = BandCount(rows);
  const int columnBands = BandCount(columns);
  return rowBands >= 1 && columnBands >= 1 && (rowBands >= 2 || columnBands >= 2) &&
         BinCount(columns) * inverseUnit <= kMergeMaxInches &&
         BinCount(rows) * inverseUnit <= kMergeMaxInches;
}

struct BandStatistics {
  int maxLength = 0;
  int minLength = 0;
  int maxStep = 0;  // Between the starts, or the ends, of consecutive bands.
  int minStep = 0;
  double meanLength = 0;
  double meanPitch = 0;
};

// Bands [0, 10) and [20, 32) have starts 20 apart and ends 22 apart, so the steps are 20 and 22,
// and the mean pitch is 42 / 2 = 21. No bands leave everything 0; a single band leaves steps and
// pitch 0.
BandStatistics MeasureBands(const std::vector<Range>& bands) {
  BandStatistics stats;
  const int count = static_cast<int>(bands.size());
  std::int64_t lengthSum = 0;
  for (const Range& band : bands) {
    stats.maxLength = std::max(stats.maxLength, band.Length());
    lengthSum += band.Length();
  }
  // The minimum starts from the maximum, since starting from 0 it could never rise; the steps
  // below do the same.
  stats.minLength = stats.maxLength;
  for (const Range& band : bands) stats.minLength = std::min(stats.minLength, band.Length());
  std::int64_t doubledPitchSum = 0;
  for (int k = 1; k < count; ++k) {
    stats.maxStep = std::max(
        {stats.maxStep, bands[k].start - bands[k - 1].start, bands[k].end - bands[k - 1].end});
    // Adding start and end gives twice a band's centre, which keeps half bins exact in integers;
    // the division by 2 * count - 2 undoes the doubling.
    doubledPitchSum += (bands[k].start + bands[k].end) - (bands[k - 1].start + bands[k - 1].end);
  }
  stats.minStep = stats.maxStep;
  for (int k = 1; k < count; ++k) {
    stats.minStep = std::min(
        {stats.minStep, bands[k].start - bands[k - 1].start, bands[k].end - bands[k - 1].end});
  }
  if (count > 0) stats.meanLength = static_cast<double>(lengthSum) / count;
  if (count > 1) stats.meanPitch = static_cast<double>(doubledPitchSum) / (2 * count - 2);
  return stats;
}

void StoreRowFeatures(BlobGroupFeatures& features, const Projection& rows) {
  const BandStatistics stats = MeasureBands(rows.bands);
  features.m_rowBands = rows.bands;
  features.m_maxRowBandHeight = stats.maxLength;
  features.m_minRowBandHeight = stats.minLength;
  features.m_maxRowBandStep = stats.maxStep;
  features.m_minRowBandStep = stats.minStep;
  features.m_meanRowBandHeight = stats.meanLength;
  features.m_meanRowBandPitch = stats.meanPitch;
  features.m_skewedTop = rows.least;
  features.m_skewedHeight = BinCount(rows);
}

void StoreColumnFeatures(BlobGroupFeatures& features, const Projection& columns) {
  const BandStatistics stats = MeasureBands(columns.bands);
  features.m_columnBands = columns.bands;
  features.m_maxColumnBandWidth = stats.maxLength;
  features.m_minColumnBandWidth = stats.minLength;
  features.m_maxColumnBandStep = stats.maxStep;
  features.m_minColumnBandStep = stats.minStep;
  features.m_meanColumnBandWidth = stats.meanLength;
  features.m_meanColumnBandPitch = stats.meanPitch;
  features.m_skewedLeft = columns.least;
  features.m_skewedWidth = BinCount(columns);
}

// The solid bins that start at the first solid one inside the band.
int SolidRunLength(const Projection& projection, const Range& band) {
  // Lighter bins at the band's edge are skipped. Shares of 0.5, 0.95, 0.97, 0.6 and 0.99 give 2: a
  // later solid run is not counted, and a band without solid bins gives 0.
  int bin = band.start;
  while (bin < band.end && projection.bins[bin].darkShare < kSolidInkShare) ++bin;
  const int first = bin;
  while (bin < band.end && projection.bins[bin].darkShare >= kSolidInkShare) ++bin;
  return bin - first;
}

bool IsSolidAcross(const Projection& projection, int solidGap) {
  // Needs at least one band, which IsSolidBar has checked. With a gap of 15 the band may have up
  // to 45 bins and needs a solid run of 14.
  const Range& band = projection.bands.front();
  return band.Length() <= kSolidBarMaxThicknessInGaps * solidGap &&
         SolidRunLength(projection, band) >= solidGap - 1;
}

// A rule: one thin band across a blob at least five times longer than thick, solid for a few
// bins.
bool IsSolidBar(const Projection& rows, const Projection& columns, int solidGap) {
  if (BandCount(rows) != 1 || BandCount(columns) != 1) return false;
  // Few row bins and many column bins mean a bar lying flat, so its thickness is read from the
  // rows: 20 by 200 bins qualifies, 100 by 200 does not in either direction.
  if (kSolidBarMinElongation * BinCount(rows) <= BinCount(columns))
    return IsSolidAcross(rows, solidGap);
  if (kSolidBarMinElongation * BinCount(columns) <= BinCount(rows))
    return IsSolidAcross(columns, solidGap);
  return false;
}

// Fills the features of a blob that takes part in grouping, and tells whether it stays in.
bool MeasureCandidate(const ZoningState& state, const BlobRecord& blob, const Lengths& lengths,
                      BlobGroupFeatures& features) {
  // A blob that cannot be measured stays in grouping with its default features.
  if (!CanBeMeasured(state, blob)) return true;
  const Window crop = BuildInkCrop(state, blob);
  // Leaves before any band feature or centroid is stored.
  if (MeasureBlobComponents(crop, blob.m_horizontalText, lengths.unit)) return false;
  Projection rows = Project(crop, blob, Axis::kRows, lengths.unit);
  Projection columns = Project(crop, blob, Axis::kColumns, lengths.unit);
  // Merging comes before the features are stored and before the bar test, so both see the merged
  // bands.
  if (FitsBandMerge(rows, columns, lengths.inverseUnit)) {
    MergeBandsOverDenseInk(rows);
    MergeBandsOverDenseInk(columns);
  }
  // Taken from the blob's runs rather than its ink crop, with the rows cut off at the image's
  // height.
  const RealPoint centroid =
      RunShapeCentroid(blob.m_runs, {blob.m_box.y0, std::min(blob.m_box.y1, state.Height())});
  features.m_centroidX = centroid.x;
  features.m_centroidY = centroid.y;
  StoreRowFeatures(features, rows);
  StoreColumnFeatures(features, columns);
  // A bar keeps its stored features; only the returned flag takes it out.
  return !IsSolidBar(rows, columns, lengths.solidGap);
}

}  // namespace

BlobFeatureList MeasureBlobGroupFeatures(const ZoningState& state) {
  const int blobCount = static_cast<int>(state.m_blobs.size());
  BlobFeatureList features(blobCount);
  const Lengths lengths = LengthsOf(state);
  // This leaves the flag false for blobs that are not photos as well; the second loop decides
  // those.
  for (int i = 0; i < blobCount; ++i)
    features[i].m_inGrouping = IsPhotoCandidate(state, state.m_blobs[i], lengths);
  for (int i = 0; i < blobCount; ++i) {
    const BlobRecord& blob = state.m_blobs[i];
    // Skips only rejected photo blobs, which keep their default features.
    if (blob.m_isPhotoBlob && !features[i].m_inGrouping) continue;
    features[i].m_inGrouping = MeasureCandidate(state, blob, lengths, features[i]);
  }
  return features;
}

}  // namespace vesparol::zoning
