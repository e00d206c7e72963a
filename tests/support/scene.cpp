// A turned rectangle is drawn backwards: each pixel's centre is turned back, and the pixel is
// painted if that lands inside. Edges stay hard, and rectangles that abut leave no seam.

#include "support/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/noise.h"

namespace vesparol::test {
namespace {

// Draws test pictures by working out which image pixels a rectangle covers under the current turn,
// then colouring them. `Fill`, `Frame`, `Words` and `Print` all get their pixels from `SpotsOf`,
// which also tells each pixel's place in the unturned rectangle, and they paint through `Put`,
// which widens the drawn bounds. A turn affects only later drawing, so the order of calls matters.
// Noise and the paper colour change samples without going through `Put`, and so leave the bounds
// alone.
constexpr int kBlotchPixels = 16;
constexpr int kDarkestBlotch = 16;
constexpr int kLightestBlotch = 152;
// Blended levels stay within 16 to 152, so with grain added a sample lies between 8 and 160. It
// therefore fits a byte without clamping.
constexpr int kGrainLevels = 8;

// Maths libraries disagree in the last bits of a sine, so those are dropped.
double Coarsened(double value) {
  // Steps of about a millionth also turn the tiny cosine that floating point gives for 90 degrees
  // into exactly 0.
  constexpr double kSteps = 1 << 20;
  return std::round(value * kSteps) / kSteps;
}

// A plain cast rounds towards zero and would put -0.5 in column 0, although it lies outside a
// rectangle that starts at 0.
int Floor(double value) { return static_cast<int>(std::floor(value)); }

PixelRect Including(const PixelRect& rect, int x, int y) {
  return {std::min(rect.left, x), std::min(rect.top, y), std::max(rect.right, x + 1),
          std::max(rect.bottom, y + 1)};
}

void Store(RgbImage::Pixel pixel, Colour colour) {
  pixel[0] = colour.red;
  pixel[1] = colour.green;
  pixel[2] = colour.blue;
}

// Where the items start when as many as fit are laid out from `start` to `end`.
std::vector<int> LayOut(int start, int end, int length, int gap) {
  std::vector<int> starts;
  // The last item needs room for its length but not for the gap after it: length 20 and gap 5 from
  // 0 to 45 give 0 and 25. Length plus gap must be positive, or the loop would not end.
  for (; start + length <= end; start += length + gap) starts.push_back(start);
  return starts;
}

// Random colours on a coarse lattice, blended between its nodes.
class Blotches {
 public:
  Blotches(int width, int height, Noise& noise)
      : m_nodes(width / kBlotchPixels + 2, height / kBlotchPixels + 2) {
    for (std::uint8_t& level : m_nodes.Samples()) {
      level = static_cast<std::uint8_t>(noise.Between(kDarkestBlotch, kLightestBlotch));
    }
  }

  int Level(int x, int y, int channel) const {
    const auto alongRow = [&](int row) {
      const int column = x / kBlotchPixels;
      return Blend(m_nodes.At(column, row)[channel], m_nodes.At(column + 1, row)[channel], x);
    };
    return Blend(alongRow(y / kBlotchPixels), alongRow(y / kBlotchPixels + 1), y);
  }

 private:
  static int Blend(int before, int after, int position) {
    // Between 16 and 152, position 20 is 4 pixels past its node: 16 + 136 * 4 / 16 = 50.
    return before + (after - before) * (position % kBlotchPixels) / kBlotchPixels;
  }

  RgbImage m_nodes;
};

RgbImage Photograph(int width, int height, std::uint32_t seed) {
  // One generator gives first the lattice, then the grain, row by row. Drawing more numbers or in
  // another order changes the picture that a seed stands for.
  Noise noise(seed);
  const Blotches blotches(width, height, noise);
  RgbImage photograph(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int channel = 0; channel < RgbImage::kChannels; ++channel) {
        const int grain = noise.Between(-kGrainLevels, kGrainLevels);
        photograph.At(x, y)[channel] =
            static_cast<std::uint8_t>(blotches.Level(x, y, channel) + grain);
      }
    }
  }
  return photograph;
}

}  // namespace

Scene::Scene(int width, int height, Colour paper) : m_image(width, height) {
  for (int y = 0; y < height; ++y) {
    // Stores directly instead of through `Put`, so that paper does not count as drawn.
    for (int x = 0; x < width; ++x) Store(m_image.At(x, y), paper);
  }
}

Scene& Scene::Turn(double degrees) {
  return Turn(degrees, m_image.Width() / 2.0, m_image.Height() / 2.0);
}

Scene& Scene::Turn(double degrees, double pivotX, double pivotY) {
  const double radians = degrees * std::numbers::pi / 180;
  // Replaces the former turn instead of adding to it: `Turn(5)` twice still means 5 degrees, and
  // `Turn(0)` draws upright again.
  m_rotation = {{pivotX, pivotY}, Coarsened(std::cos(radians)), Coarsened(std::sin(radians))};
  return *this;
}

Scene& Scene::Fill(PixelRect rect, Colour colour) {
  for (const Spot& spot : SpotsOf(rect)) Put(spot, colour);
  return *this;
}

Scene& Scene::Frame(PixelRect rect, int thickness, Colour colour) {
  for (const Spot& spot : SpotsOf(rect)) {
    // Distance to the nearest edge, measured before turning, so the frame turns with its
    // rectangle. The outermost pixels have depth 0; a thickness of 2 paints depths 0 and 1.
    const int depth = std::min(
        {spot.column, spot.row, rect.Width() - 1 - spot.column, rect.Height() - 1 - spot.row});
    if (depth < thickness) Put(spot, colour);
  }
  return *this;
}

Scene& Scene::Words(PixelRect rect, const TextStyle& style) {
  // On its side, a 20 by 6 word takes up 6 by 20, and the gaps swap too: lines now follow each
  // other across, words downwards.
  const int width = style.onItsSide ? style.wordHeight : style.wordWidth;
  const int height = style.onItsSide ? style.wordWidth : style.wordHeight;
  const int gapX = style.onItsSide ? style.lineGap : style.wordGap;
  const int gapY = style.onItsSide ? style.wordGap : style.lineGap;
  for (const int top : LayOut(rect.top, rect.bottom, height, gapY)) {
    for (const int left : LayOut(rect.left, rect.right, width, gapX)) {
      Word({left, top, left + width, top + height}, style.ink);
    }
  }
  return *this;
}

Scene& Scene::Print(PixelRect rect, std::uint32_t seed, PrintKind kind) {
  // Made at the rectangle's full size even if part of it falls outside the image, so neither place
  // nor angle changes its content.
  const RgbImage photograph = Photograph(rect.Width(), rect.Height(), seed);
  for (const Spot& spot : SpotsOf(rect)) {
    const RgbImage::ConstPixel pixel = photograph.At(spot.column, spot.row);
    Put(spot, kind == PrintKind::kGray ? Gray(pixel[0]) : Colour{pixel[0], pixel[1], pixel[2]});
  }
  return *this;
}

Scene& Scene::AddNoise(int amplitude, std::uint32_t seed) {
  Noise noise(seed);
  for (std::uint8_t& sample : m_image.Samples()) {
    // Added up as an int, then clamped: 250 + 10 gives 255, where a byte would wrap round to 4.
    const int moved = sample + noise.Between(-amplitude, amplitude);
    sample = static_cast<std::uint8_t>(std::clamp(moved, 0, 255));
  }
  return *this;
}

PixelRect Scene::DrawnBounds() const { return m_drawn.value_or(PixelRect{}); }

const RgbImage& Scene::Image() const { return m_image; }

Scene::Position Scene::Rotation::Apply(Position position) const {
  const double dx = position.x - pivot.x;
  const double dy = position.y - pivot.y;
  // Since y grows downwards, the sine is subtracted from y. At 90 degrees a point one to the right
  // of the pivot lands one above it, which is counter-clockwise on screen.
  return {pivot.x + dx * cosine + dy * sine, pivot.y - dx * sine + dy * cosine};
}

std::vector<Scene::Spot> Scene::SpotsOf(PixelRect rect) const {
  // However it is turned, the rectangle stays within half a diagonal of its centre.
  const Position centre =
      m_rotation.Apply({(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0});
  // For 30 by 40 the diagonal is 50, so the reach is 27; the extra 2 covers rounding down and the
  // exclusive upper bounds. Clipping to the image here is what lets `Put` write without checking.
  const double reach = std::hypot(rect.Width(), rect.Height()) / 2 + 2;
  const int right = std::min(Floor(centre.x + reach), m_image.Width());
  const int bottom = std::min(Floor(centre.y + reach), m_image.Height());

  const Rotation back = m_rotation.Inverse();
  std::vector<Spot> spots;
  for (int y = std::max(Floor(centre.y - reach), 0); y < bottom; ++y) {
    for (int x = std::max(Floor(centre.x - reach), 0); x < right; ++x) {
      const Position unturned = back.Apply({x + 0.5, y + 0.5});
      const int column = Floor(unturned.x) - rect.left;
      const int row = Floor(unturned.y) - rect.top;
      // The far edges are excluded: of two rectangles meeting at x = 10, a centre turned back to
      // exactly 10 belongs to the right one alone.
      if (column >= 0 && column < rect.Width() && row >= 0 && row < rect.Height()) {
        spots.push_back({x, y, column, row});
      }
    }
  }
  return spots;
}

// Only the word's outline turns. A turned checkerboard would beat against the pixel grid and leave
// solid and bare patches.
void Scene::Word(PixelRect rect, Colour ink) {
  for (const Spot& spot : SpotsOf(rect)) {
    // Turned pixels may lie left of or above `rect`, making the sum negative. Its odd remainder is
    // then -1, so comparing with 0 still alternates properly.
    if ((spot.x - rect.left + spot.y - rect.top) % 2 == 0) Put(spot, ink);
  }
}

void Scene::Put(const Spot& spot, Colour colour) {
  Store(m_image.At(spot.x, spot.y), colour);
  // The first pixel starts from an empty box at its own place: (5, 7) gives 5, 7, 6, 8. Starting
  // from all zeros would stretch the bounds to the image's corner.
  m_drawn = Including(m_drawn.value_or(PixelRect{spot.x, spot.y, spot.x, spot.y}), spot.x, spot.y);
}

}  // namespace vesparol::test
