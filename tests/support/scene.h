// Previews drawn in code: paper with words, rules and prints on it, at any angle.

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "services/rgb_image.h"

namespace vesparol::test {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

constexpr Colour Gray(std::uint8_t level) { return {level, level, level}; }

// Words are one-pixel checkerboards, since solid bars would be too dense to pass for text.
struct TextStyle {
  int wordWidth = 20;
  int wordHeight = 6;
  int wordGap = 5;
  int lineGap = 6;
  Colour ink = Gray(0);
  bool onItsSide = false;  // The lines run down the page.
};

enum class PrintKind { kColour, kGray };

class Scene {
 public:
  Scene(int width, int height, Colour paper = Gray(255));

  // What is drawn from now on is turned about the scene's centre, or the given pivot:
  // counter-clockwise on screen for positive degrees, as the library reports skew.
  Scene& Turn(double degrees);
  Scene& Turn(double degrees, double pivotX, double pivotY);

  Scene& Fill(PixelRect rect, Colour colour);
  Scene& Frame(PixelRect rect, int thickness, Colour colour);

  // As many whole words as fit, from the top-left corner.
  Scene& Words(PixelRect rect, const TextStyle& style = {});

  // A made-up photograph: smooth blotches and fine grain, all clearly darker than paper.
  Scene& Print(PixelRect rect, std::uint32_t seed, PrintKind kind = PrintKind::kColour);

  // Moves every sample by up to `amplitude` either way.
  Scene& AddNoise(int amplitude, std::uint32_t seed);

  // The upright box of everything drawn so far; all zero for bare paper.
  PixelRect DrawnBounds() const;

  const RgbImage& Image() const;

 private:
  struct Position {
    double x = 0;
    double y = 0;
  };

  // A turn about a pivot.
  struct Rotation {
    Position pivot;
    double cosine = 1;
    double sine = 0;

    Position Apply(Position position) const;
    Rotation Inverse() const { return {pivot, cosine, -sine}; }
  };

  // A pixel of the image, and the column and row of the unturned rectangle that land on it.
  struct Spot {
    int x = 0;
    int y = 0;
    int column = 0;
    int row = 0;
  };

  std::vector<Spot> SpotsOf(PixelRect rect) const;
  void Word(PixelRect rect, Colour ink);
  void Put(const Spot& spot, Colour colour);

  RgbImage m_image;
  Rotation m_rotation;
  std::optional<PixelRect> m_drawn;
};

}  // namespace vesparol::test
