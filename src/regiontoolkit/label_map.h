// Maps of one byte a pixel: image planes, label maps, and windows onto part of an image.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol {

using Label = std::uint8_t;

inline constexpr Label kLabelBackground = 0;
inline constexpr Label kLabelForeground = 1;
inline constexpr Label kLabelCurrent = 2;  // Scratch: the shape being worked on.
inline constexpr Label kLabelMark = 3;     // Scratch.
inline constexpr Label kSetCode = 0xF0;    // A set cell of the zoning engine's grid.

// Asks for a map whose bytes are left as the allocator gives them. Only a routine that writes every
// byte before anything reads one may take it: filling a page-sized map first costs a pass over
// memory that the routine's own pass makes anyway.
struct UnsetBytes {};
inline constexpr UnsetBytes kUnsetBytes{};

namespace detail {

// An allocator whose value-less construction leaves a byte unset; a construction with a value, a
// copy or a move is the standard one.
template <typename T>
struct LeaveUnsetAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = LeaveUnsetAllocator<U>;
  };

  LeaveUnsetAllocator() = default;
  template <typename U>
  LeaveUnsetAllocator(const LeaveUnsetAllocator<U>&) noexcept {}

  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

}  // namespace detail

class ByteMap {
 public:
  ByteMap() = default;

  // A negative side counts as 0.
  explicit ByteMap(Size size, std::uint8_t value = kLabelBackground)
      : m_size{std::max(size.width, 0), std::max(size.height, 0)},
        m_bytes(Offset(0, m_size.height), value) {}
  ByteMap(Size size, UnsetBytes)
      : m_size{std::max(size.width, 0), std::max(size.height, 0)},
        m_bytes(Offset(0, m_size.height)) {}

  int Width() const { return m_size.width; }
  int Height() const { return m_size.height; }
  Size Extent() const { return m_size; }
  Box Bounds() const { return m_size.Bounds(); }
  Box BoundsOnRows(Range rows) const {
    return Intersection(Bounds(), {0, Width(), rows.start, rows.end});
  }
  bool IsEmpty() const { return m_bytes.empty(); }

  std::uint8_t& At(int x, int y) { return m_bytes[Offset(x, y)]; }
  std::uint8_t At(int x, int y) const { return m_bytes[Offset(x, y)]; }

  std::span<std::uint8_t> Row(int y) { return Bytes().subspan(Offset(0, y), Width()); }
  std::span<const std::uint8_t> Row(int y) const { return Bytes().subspan(Offset(0, y), Width()); }

  // The columns must lie inside the map.
  std::span<std::uint8_t> Row(int y, Range columns) {
    return Row(y).subspan(columns.start, columns.Length());
  }
  std::span<const std::uint8_t> Row(int y, Range columns) const {
    return Row(y).subspan(columns.start, columns.Length());
  }

  std::span<std::uint8_t> Bytes() { return m_bytes; }
  std::span<const std::uint8_t> Bytes() const { return m_bytes; }

  bool operator==(const ByteMap&) const = default;

 private:
  std::size_t Offset(int x, int y) const { return static_cast<std::size_t>(y) * m_size.width + x; }

  Size m_size;
  std::vector<std::uint8_t, detail::LeaveUnsetAllocator<std::uint8_t>> m_bytes;
};

// A map whose bytes are labels or codes rather than gray levels.
using LabelMap = ByteMap;

// A scratch map that stands for one box of an image. Routines that take a Window speak image
// coordinates; those that take any LabelMap see its own, with (0, 0) at the box's origin.
class Window : public LabelMap {
 public:
  Window(const Box& box, Size image, Label value = kLabelBackground)
      : LabelMap({box.Width(), box.Height()}, value), m_origin(box.Origin()), m_image(image) {}

  Point Origin() const { return m_origin; }
  Box BoxInImage() const { return Translated(Bounds(), m_origin); }
  Size ImageSize() const { return m_image; }

  // The window check: painting is refused outright, not clipped, when this holds.
  bool OverhangsRightOrBottom() const {
    return BoxInImage().x1 > m_image.width || BoxInImage().y1 > m_image.height;
  }
  bool IsInsideImage() const { return BoxInsideBox(BoxInImage(), m_image.Bounds()); }

  std::uint8_t& AtImage(int x, int y) { return At(x - m_origin.x, y - m_origin.y); }
  std::uint8_t AtImage(int x, int y) const { return At(x - m_origin.x, y - m_origin.y); }

 private:
  Point m_origin;
  Size m_image;
};

}  // namespace vesparol
