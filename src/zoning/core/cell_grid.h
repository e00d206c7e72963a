// The cell grid of the first stage. Grid lines run every cell width and cell height; where they
// cross lies a node, the top-left corner of its cell. For each gray level a node carries one flag
// byte saying which of the four grid segments leaving it that level's pixels touch or fill, so
// that later stages can flood whole cells instead of pixels.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// The bits of a node's flag byte. A segment is full when every pixel of it, both ends included,
// is in the plane; touched when one other than the node itself is. Up and left are copied from
// the nodes above and on the left.
inline constexpr std::uint8_t kDownFull = 0x80;
inline constexpr std::uint8_t kRightFull = 0x40;
inline constexpr std::uint8_t kUpFull = 0x20;
inline constexpr std::uint8_t kLeftFull = 0x10;
inline constexpr std::uint8_t kDownTouched = 0x08;
inline constexpr std::uint8_t kRightTouched = 0x04;
inline constexpr std::uint8_t kUpTouched = 0x02;
inline constexpr std::uint8_t kLeftTouched = 0x01;
// What each flag byte starts as: every segment full, none touched.
inline constexpr std::uint8_t kCellFlagPreset = 0xF0;

// Cells of about a fifteenth of an inch; none below 30 dpi.
CellGrid GridFor(Size image, Resolution dpi);

// Sets the grid and the flag planes of every level from the level map.
void BuildCellGrid(ZoningState& state);

// The flag planes of a map: every byte preset, then plane k from the pixels that have bit
// 128 >> k. Plane k starts at k * grid.m_cellCount.
std::vector<std::uint8_t> ComputeCellFlagPlanes(const ByteMap& map, int planeCount,
                                                const CellGrid& grid);

// One plane's flags, from the pixels of `map` that have `bit`, into a plane that was preset.
void ComputeCellFlags(std::span<std::uint8_t> plane, const ByteMap& map, std::uint8_t bit,
                      const CellGrid& grid);

// Whether the plane's pixels connect column `columns.start` to column `columns.end - 1` within
// the rows; an empty band counts as connected.
bool TestLeftRightContinuity(const ByteMap& map, std::uint8_t bit, Range columns, Range rows);
// The same from the first row to the last, within the columns.
bool TestTopBottomContinuity(const ByteMap& map, std::uint8_t bit, Range columns, Range rows);

}  // namespace vesparol::zoning
