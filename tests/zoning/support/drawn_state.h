// Zoning state drawn by hand for the tests: painted boxes, box blobs and profile lines.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_record.h"
#include "support/drawn_map.h"
#include "zoning/classify/tables/table_lines.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t gray = 0;
};

// A white gray page at 75 dpi holding the given regions.
inline ZoningState WhiteGrayPage(Size size, std::vector<RegionRecord> regions = {}) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(size, 255);
  state.m_regions = std::move(regions);
  return state;
}

// Appends a filled box region; it is its own parent unless given one.
inline RegionRecord& AddBoxRegion(ZoningState& state, const Box& box, RegionClass type,
                                  int parent = kNone) {
  RegionRecord region;
  region.m_outline = BoxOutline(box);
  region.m_runs = ScanConvertPolygon(region.m_outline, state.Height());
  region.m_box = box;
  region.m_area = box.Area();
  region.m_type = type;
  region.m_parent = parent == kNone ? static_cast<int>(state.m_regions.size()) : parent;
  state.m_regions.push_back(region);
  return state.m_regions.back();
}

// A region of that outline, without runs where the outline crosses no row of the page.
inline RegionRecord ShapedRegion(const OutlinePolygon& outline, RegionClass type, int parent,
                                 Size page) {
  RegionRecord region;
  region.m_outline = outline;
  region.ComputeBounds();
  if (std::optional<ShapeRecord> shape = ShapeFromOutline(outline, page))
    region.ReplaceShape(*shape);
  region.m_type = type;
  region.m_parent = parent;
  return region;
}

// Paints the box into the gray map and, on a colour page, into the colour planes.
inline void Paint(ZoningState& state, const Box& box, Colour colour) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      state.m_gray.At(x, y) = colour.gray;
      if (!state.IsColour()) continue;
      state.m_planes[0].At(x, y) = colour.red;
      state.m_planes[1].At(x, y) = colour.green;
      state.m_planes[2].At(x, y) = colour.blue;
    }
  }
}

// A level blob, photo-marked as every level blob leaves extraction, covering the box.
inline BlobRecord BoxBlob(const Box& box, int level) {
  BlobRecord blob;
  blob.m_outline = BoxOutline(box);
  blob.m_box = box;
  blob.m_area = box.Area();
  blob.m_level = level;
  blob.m_isLevelBlob = true;
  blob.m_isPhotoBlob = true;
  return blob;
}

// Lines of 100 pixels inside a candidate with the given ink shares.
inline std::vector<ProfileLineStats> Lines(const std::vector<double>& shares) {
  std::vector<ProfileLineStats> records;
  for (const double share : shares) {
    const int ink = static_cast<int>(share * 100 + 0.5);
    records.push_back({.m_nonBackground = 100, .m_foreground = ink, .m_ratio = ink / 100.0});
  }
  return records;
}

// A white page at 75 dpi, without stage 1, whose level blob at index 0 is the parent of every
// other blob.
inline ZoningState PageUnderOneLevelBlob(Size size) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(size, 255);
  state.m_levelMap = ByteMap(size, 0);
  state.m_levelCount = kLevelCount;
  BlobRecord page;
  page.ReplaceShape(test::BoxShape(size.Bounds()));
  page.m_outline = BoxOutline(size.Bounds());
  page.m_isLevelBlob = true;
  page.m_isPhotoBlob = true;  // As every level blob leaves extraction.
  state.m_blobs.push_back(page);
  return state;
}

struct Patch {
  Box box;
  std::uint8_t gray;
};

// An RGB page of one gray with gray patches on it.
inline std::vector<std::uint8_t> PatchedRgb(Size size, std::uint8_t paper,
                                            const std::vector<Patch>& patches) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.width) * size.height * 3, paper);
  for (const Patch& patch : patches) {
    for (int y = patch.box.y0; y < patch.box.y1; ++y) {
      for (int x = patch.box.x0; x < patch.box.x1; ++x) {
        for (int c = 0; c < 3; ++c)
          rgb[(static_cast<std::size_t>(y) * size.width + x) * 3 + c] = patch.gray;
      }
    }
  }
  return rgb;
}

}  // namespace vesparol::zoning
