// The classes that the zoning engine sorts a page's regions into.

#pragma once

namespace vesparol::zoning {

// A region's type, and the index of its score for that type.
enum class RegionClass {
  JUNK = 0,
  TEXT = 1,
  PHOTO = 2,
  DRAWING = 3,
  HANDWRITING = 4,
  CARTOON = 5,
  TABLE = 6,
  GRAPH = 7,
  BUSINESSGRAPHIC = 8,
  BACKGROUND = 9,
  EQUATION = 10,
};

}  // namespace vesparol::zoning
