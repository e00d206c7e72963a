// The zones of a page while the engine works on them: blobs during the second stage, regions from
// then on. Both are shapes with the engine's own facts attached.

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/shape_record.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/region_class.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// A gray level counts from 1, the darkest band; its code in the level map is 255 >> (level - 1).
inline constexpr int kNoLevel = -1;

// Hundredths of an inch; not measured.
inline constexpr int kNoTextSize = -1;

// The orientation of text, in degrees: its lines run along the rows or down the
// columns, and the engine writes only these two. A half turn more gives the same lines, so a test
// of their direction goes by the orientation modulo a half turn.
inline constexpr int kTextAlongRows = 0;
inline constexpr int kTextDownColumns = 90;
inline constexpr int kHalfTurnDegrees = 180;

constexpr bool LinesAlongRows(int orientationDegrees) {
  return orientationDegrees % kHalfTurnDegrees == 0;
}

// Whether `orientationDegrees` is `orientation` or that turned by a half turn; angles between
// the two orientations match neither.
constexpr bool MatchesOrientation(int orientationDegrees, int orientation) {
  return orientationDegrees == orientation || orientationDegrees == orientation + kHalfTurnDegrees;
}

// The other of the two orientations.
constexpr int QuarterTurned(int orientationDegrees) {
  return LinesAlongRows(orientationDegrees) ? kTextDownColumns : kTextAlongRows;
}

// The image planes that region histograms are counted over: gray, then red, green and blue for
// colour input (empty maps for gray input).
struct ImagePlanes {
  const ByteMap& gray;
  const std::array<ByteMap, 3>& colour;
  bool isColour = false;
};

// One connected component of the second stage. An empty run shape means it has not been built.
struct BlobRecord : ShapeRecord {
  bool m_isLevelBlob = false;  // Covers a whole gray level; becomes a background region.
  bool m_isPhotoBlob = false;  // Becomes a photo region.
  int m_level = 0;
  bool m_isContainer = false;  // Has holes holding other blobs.
  double m_skew = 0;           // Radians; positive when lines descend to the right.
  bool m_skewValid = false;
  // The containing blob. It starts at 0, not at kNone: snapping photos relies on that.
  int m_parent = 0;
  int m_textSize = kNoTextSize;
  int m_partCount = 0;
  bool m_horizontalText = true;  // False for text that runs down the page.
  bool m_orientationDecided = false;

  // Clears the shape and the kind, and keeps the level, container flag, skew, parent and text
  // facts, so that a blob can be traced again in place.
  void ResetGeometry();

  // The share of the box that the runs on its rows cover; 0 for an empty box or no runs.
  double ComputeFillRatio() const;
};

// One zone of the page. An empty run shape or histogram list means it has not been built.
struct RegionRecord : ShapeRecord {
  std::uint8_t m_flags = 0;  // 1 on a rectangle that stands for a group.
  // Whether the box reaches the left, right, top and bottom side of the image.
  std::array<bool, 4> m_borderTouch{};
  int m_borderTouchCount = 0;
  bool m_fromText = false;             // Came from a text blob, or still stands for text.
  double m_skew = 0;                   // Radians.
  int m_orientation = kTextAlongRows;  // Of its text.
  // The orientation is not a multiple of 180, as it stood when a group's rectangle region was
  // made; steps that turn a region later change only m_orientation.
  bool m_vertical = false;
  bool m_excluded = false;  // Dropped from the answer and from most passes.
  bool m_isBackgroundLevel = false;
  bool m_isContainer = false;
  bool m_hasContainer = false;
  // Indexes into the region list. A region without a parent is its own parent, or has kNone;
  // the parent starts at 0, as a blob's does.
  int m_link = kNone;
  int m_parent = 0;
  bool m_isGroup = false;    // Stands for a group of regions.
  bool m_isGrouped = false;  // Belongs to a group region or a container.
  int m_container = kNone;
  int m_index = kNone;  // Its own place once the hierarchy is final.
  RegionClass m_type = RegionClass::JUNK;
  ClassScores m_scores;
  int m_subType = 0;
  int m_partCount = 0;  // Text segments, or table rows and columns.
  bool m_colour = false;
  int m_colourCode = 0;  // 1 from the colour rules, 2 taken over by a rectangle region.
  // None until they are built; then gray, followed for colour input by red, green and blue.
  std::vector<LevelCounts> m_histograms;
  int m_textSize = 0;
  int m_level = 0;
  int m_nestingLevel = 0;
  bool m_final = false;

  bool HasHistograms() const { return !m_histograms.empty(); }

  // Builds the run shape from the outline when it has none (an existing one is kept as it is),
  // then the histograms over the runs inside the image, and sets the area to their total. Without
  // a usable outline or image it builds nothing. Fails for an outline that crosses no row.
  [[nodiscard]] ZoningStatus BuildRunsAndHistograms(const ImagePlanes& planes);
};

// Take entry i out of the list; later entries move down one place in order. The children of the
// removed record, whatever its kind, go to its parent, or become roots; every index above i drops
// by one, and an index that named the removed record becomes kNone. A bad i changes nothing.
void RemoveFromList(std::vector<RegionRecord>& regions, int i);
void RemoveFromList(std::vector<BlobRecord>& blobs, int i);

// Takes out every entry whose flag is set, with the same result as removing them one at a time
// from the first, but in one pass over the list. Flags beyond `removed` are unset.
void RemoveEntriesFromList(std::vector<RegionRecord>& regions, const std::vector<bool>& removed);
void RemoveEntriesFromList(std::vector<BlobRecord>& blobs, const std::vector<bool>& removed);

}  // namespace vesparol::zoning
