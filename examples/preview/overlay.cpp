/*
 * Copies the picture into an RGB buffer, draws the outline of each region over it in red and saves
 * the result as a PNG. WriteOverlay drives this: for each index below the region count it asks
 * Outline for a list of points and joins neighbours with Canvas::Line, which stamps square dots.
 * Everything is drawn in picture pixels, so polygon points are scaled on the way. The file is
 * written once, after the last region.
 */
#include "overlay.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bad_input.h"

namespace preview {
namespace {

namespace param = vesparol::param;

constexpr int kRgb = 3;
constexpr std::array<std::uint8_t, kRgb> kOutlineColour = {255, 0, 0};
// Wide enough to see on a preview shrunk to fit a page.
constexpr int kPenPixels = 3;

struct Point {
  double x = 0;
  double y = 0;
};

// Owns its own RGB copy, three bytes a pixel in rows without padding, so drawing never changes the
// caller's picture.
class Canvas {
 public:
  explicit Canvas(const Picture& picture) : m_width(picture.width), m_height(picture.height) {
    // Gray repeats in every channel; alpha is dropped.
    const int colourChannels = picture.channels < 3 ? 1 : kRgb;
    m_levels.reserve(static_cast<std::size_t>(m_width) * m_height * kRgb);
    for (std::size_t pixel = 0; pixel < picture.levels.size() / picture.channels; ++pixel) {
      for (int channel = 0; channel < kRgb; ++channel) {
        // With one or two channels the remainder is always 0, so the gray level is read three
        // times. With four, pixel 5 reads levels 20, 21 and 22 and skips the alpha at 23.
        m_levels.push_back(picture.levels[pixel * picture.channels + channel % colourChannels]);
      }
    }
  }

  // Takes one step per pixel along the longer axis, so the dots leave no holes. From (0, 0) to (4,
  // 2) there are 4 steps and 5 dots, with y rising by 0.5.
  void Line(Point from, Point to) {
    const double steps = std::ceil(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)));
    for (double step = 0; step <= steps; ++step) {
      // Equal end points give no steps; the test avoids 0 / 0 and still draws one dot.
      const double share = steps == 0 ? 0 : step / steps;
      Dot(from.x + share * (to.x - from.x), from.y + share * (to.y - from.y));
    }
  }

  bool WritePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), m_width, m_height, kRgb, m_levels.data(), kRgb * m_width) !=
           0;
  }

 private:
  void Dot(double centreX, double centreY) {
    const int left = static_cast<int>(std::lround(centreX)) - kPenPixels / 2;
    const int top = static_cast<int>(std::lround(centreY)) - kPenPixels / 2;
    // Clipping to the canvas keeps writes inside the buffer. A centre at x = 0 starts at -1 and
    // fills columns 0 and 1 only.
    for (int y = std::max(top, 0); y < std::min(top + kPenPixels, m_height); ++y) {
      for (int x = std::max(left, 0); x < std::min(left + kPenPixels, m_width); ++x) {
        std::ranges::copy(kOutlineColour,
                          m_levels.begin() + (static_cast<std::ptrdiff_t>(y) * m_width + x) * kRgb);
      }
    }
  }

  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_levels;
};

// Polygons are in analysis pixels, which are coarser than the preview's above 75 dpi.
std::vector<Point> PolygonPoints(const vesparol::Tovask2& tovask, const Picture& picture,
                                 const vesparol::PolygonTypedef& polygon) {
  const std::int32_t analysisWidth = tovask.GetParameter(param::analysisWidth);
  const std::int32_t analysisHeight = tovask.GetParameter(param::analysisHeight);
  // A picture 1700 wide analysed at 850 gives 2, so x = 100 is drawn at 200. A size of zero or
  // less leaves the points unscaled rather than dividing by it.
  const double scaleX = analysisWidth > 0 ? static_cast<double>(picture.width) / analysisWidth : 1;
  const double scaleY =
      analysisHeight > 0 ? static_cast<double>(picture.height) / analysisHeight : 1;
  std::vector<Point> points;
  for (int i = 0; i < polygon.count; ++i)
    points.push_back({polygon.x[i] * scaleX, polygon.y[i] * scaleY});
  return points;
}

std::vector<Point> Outline(const vesparol::Tovask2& tovask, const Picture& picture, int index) {
  vesparol::PolygonTypedef polygon;
  tovask.GetPolygon(index, polygon);
  if (polygon.count > 0) return PolygonPoints(tovask, picture, polygon);
  vesparol::RegionTypedef region;
  tovask.GetRegion(index, region);
  const double left = region.left;
  const double top = region.top;
  const double right = region.right;
  const double bottom = region.bottom;
  // The first corner is repeated because the caller joins only neighbours; without it the left
  // side would be missing.
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

}  // namespace

void WriteOverlay(const std::string& path, const Picture& picture,
                  const vesparol::Tovask2& tovask) {
  Canvas canvas(picture);
  for (int index = 0; index < tovask.GetParameter(param::regionCount); ++index) {
    const std::vector<Point> outline = Outline(tovask, picture, index);
    // Starting at 1 means that an outline of no points or one draws nothing.
    for (std::size_t i = 1; i < outline.size(); ++i) canvas.Line(outline[i - 1], outline[i]);
  }
  if (!canvas.WritePng(path)) throw BadInput("cannot write '" + path + "'");
}

}  // namespace preview
