// The classes that the zoning engine sorts a page's regions into.

#pragma once

#include <cstdint>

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

inline constexpr int kClassCount = 11;

// Which classes a caller lets the engine choose: bit k enables class k.
using RegionClassFlags = std::uint32_t;

constexpr RegionClassFlags FlagOf(RegionClass type) {
  return RegionClassFlags{1} << static_cast<int>(type);
}

inline constexpr RegionClassFlags JUNK_FLAG = FlagOf(RegionClass::JUNK);
inline constexpr RegionClassFlags TEXT_FLAG = FlagOf(RegionClass::TEXT);
inline constexpr RegionClassFlags PHOTO_FLAG = FlagOf(RegionClass::PHOTO);
inline constexpr RegionClassFlags DRAWING_FLAG = FlagOf(RegionClass::DRAWING);
inline constexpr RegionClassFlags HANDWRITING_FLAG = FlagOf(RegionClass::HANDWRITING);
inline constexpr RegionClassFlags CARTOON_FLAG = FlagOf(RegionClass::CARTOON);
inline constexpr RegionClassFlags TABLE_FLAG = FlagOf(RegionClass::TABLE);
inline constexpr RegionClassFlags GRAPH_FLAG = FlagOf(RegionClass::GRAPH);
inline constexpr RegionClassFlags BUSINESSGRAPHIC_FLAG = FlagOf(RegionClass::BUSINESSGRAPHIC);
inline constexpr RegionClassFlags BACKGROUND_FLAG = FlagOf(RegionClass::BACKGROUND);
inline constexpr RegionClassFlags EQUATION_FLAG = FlagOf(RegionClass::EQUATION);
inline constexpr RegionClassFlags ALL_CLASS_FLAGS = 0x7FF;

}  // namespace vesparol::zoning
