// Walks along the rows and columns of a rectangle, forward or backward, so that one edge search
// serves both directions. A column iterator can follow a row iterator, and the pair then covers the
// rectangle:
//
//   BitmapRowIterator columns(image, rect.top, rect);
//   BitmapColumnIterator pixels(image, &columns, rect);
//   for (; columns.NotAt(columns.End()); columns.Next()) {
//     for (pixels.Reset(); pixels.NotAt(pixels.End()); pixels.Next()) Use(pixels.Pixel());
//   }
//
// A walk visits its Begin but not its End. Backward it therefore starts ON the rectangle's right or
// bottom and leaves out its left or top: to walk backward, give a right or bottom inside the image.

#pragma once

#include "services/histogram.h"
#include "services/rgb_image.h"

namespace vesparol {

enum class WalkDirection { kForward, kBackward };

// Borrows the image. The walk over an inverted rectangle is empty.
class BitmapIterator {
 public:
  virtual ~BitmapIterator() = default;
  BitmapIterator(const BitmapIterator&) = delete;
  BitmapIterator& operator=(const BitmapIterator&) = delete;

  // The iterator must stand inside the image.
  virtual RgbImage::ConstPixel Pixel() const = 0;

  int Begin() const { return m_forward ? m_low : m_high; }
  int End() const { return m_forward ? m_high : m_low; }
  int Position() const { return m_position; }
  bool NotAt(int position) const { return m_position != position; }
  bool IsForward() const { return m_forward; }

  // Neither goes past End.
  void Next() { Advance(1); }
  void Advance(int steps);

  void Reset() { m_position = Begin(); }
  void Reverse();  // Turns round, and starts again from the other end.

 protected:
  BitmapIterator(int low, int high, WalkDirection direction);

 private:
  int m_low;
  int m_high;
  bool m_forward;
  int m_position;
};

// Walks x along `row`, between the rectangle's left and right.
class BitmapRowIterator final : public BitmapIterator {
 public:
  BitmapRowIterator(const RgbImage& image, int row, PixelRect rect,
                    WalkDirection direction = WalkDirection::kForward)
      : BitmapIterator(rect.left, rect.right, direction), m_image(image), m_row(row) {}

  RgbImage::ConstPixel Pixel() const override { return m_image.At(Position(), m_row); }

 private:
  const RgbImage& m_image;
  int m_row;
};

// Walks y between the rectangle's top and bottom, in the column where `outer` stands at the time;
// with a null `outer`, in column 0.
class BitmapColumnIterator final : public BitmapIterator {
 public:
  BitmapColumnIterator(const RgbImage& image, const BitmapIterator* outer, PixelRect rect,
                       WalkDirection direction = WalkDirection::kForward)
      : BitmapIterator(rect.top, rect.bottom, direction), m_image(image), m_outer(outer) {}

  RgbImage::ConstPixel Pixel() const override {
    return m_image.At(m_outer ? m_outer->Position() : 0, Position());
  }

 private:
  const RgbImage& m_image;
  const BitmapIterator* m_outer;
};

// The luma of every pixel that the pair has yet to visit. Leaves `outer` at its End.
Histogram HistogramOfRect(BitmapIterator& outer, BitmapIterator& inner);

// What a forward pair gives for the part of `rect` inside the image, only faster.
Histogram HistogramOfRect(const RgbImage& image, PixelRect rect);

}  // namespace vesparol
