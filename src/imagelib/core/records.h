// What the library finds: components while it works, regions as its answer.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

enum class VardenmorClass { JUNK = 0, TEXT = 1, PHOTO = 2, DRAWING = 3, TABLE = 4 };

// The evidence for each class. They are plain weights until a region is built from them.
struct ClassScores {
  double junk = 0;
  double text = 0;
  double photo = 0;
  double drawing = 0;
  double table = 0;

  bool operator==(const ClassScores&) const = default;
};

enum class Structure {
  kNone = 0,
  kStrokeRectangle = 1,  // Rebuilt from a row of thin strokes: a rule or a dashed line.
  kUnlikeText = 2,       // Its projection profiles do not look like lines of text.
  kHolesSplitOff = 3,    // What lay in its large holes became components of their own.
};

// A connected patch of ink, holes included.
struct VardenmorComponent : ShapeRecord {
  bool m_nonText = false;  // Too dense to be text.
  Structure m_structure = Structure::kNone;

  // The number of dark runs in the profile across the lines and their mean width in pixels: for
  // level text, its lines and their height.
  int m_rowPeakCount = 0;
  int m_rowPeakPitch = 0;
  // The same for the profile along the lines.
  int m_columnPeakCount = 0;
  int m_columnPeakPitch = 0;

  ClassScores m_scores;
  double m_Skew = 0;  // As the context's. Only regions and the items on a bed have one.

  // Nothing so far speaks against its being text.
  bool IsPlainText() const { return !m_nonText && m_structure == Structure::kNone; }

  // Makes the scores sum to 1.
  void NormalizeScores();
};

// A new component of that shape.
VardenmorComponent ComponentFromShape(ShapeRecord shape);

// What the edge-line search knew about a candidate photo.
struct PhotoTags {
  int borderSides = 0;       // How many of its sides are the image's border rather than lines.
  bool isPrintSize = false;  // It has the size of a standard print.

  bool operator==(const PhotoTags&) const = default;
};

struct VardenmorRegion : VardenmorComponent {
  bool m_hidden = false;  // Junk, or swallowed by another region.
  bool m_isColour = false;
  VardenmorClass m_type = VardenmorClass::TEXT;
  double m_confidence = 0;  // Of a found photo or frame.
  PhotoTags m_tags;
  // None until they are built; then gray, followed for colour input by red, green and blue.
  std::vector<LevelCounts> m_histograms;

  // Red, green and blue, or none.
  std::span<const LevelCounts> PlaneHistograms() const {
    return std::span(m_histograms).subspan(m_histograms.empty() ? 0 : 1);
  }

  // The first class with the highest score; unchanged when no score is above 0.
  void SetTypeFromScores();
};

}  // namespace vesparol::imagelib
