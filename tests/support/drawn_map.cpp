/*
 * Turns rows of text into label maps, run shapes and shape records, turns maps back into text, and
 * prints geometry for failure messages. Draw and Rows go opposite ways through the same symbol
 * table. The PrintTo overloads stand outside the test namespace so that GoogleTest can find them
 * by argument-dependent lookup.
 */
#include "support/drawn_map.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace vesparol::test {
namespace {

// Indexed by value.
constexpr std::string_view kSymbols = ".#ox456789";

// A digit is its own value, so '1' and '#' both give 1. Other symbols count by their place in the
// table: 'x' is 3.
Label LabelOf(char symbol) {
  if (symbol >= '0' && symbol <= '9') return static_cast<Label>(symbol - '0');
  const std::size_t value = kSymbols.find(symbol);
  if (value == std::string_view::npos) throw std::invalid_argument("unknown symbol in a picture");
  return static_cast<Label>(value);
}

// Values above 9 have no symbol. They become '?', which LabelOf rejects.
char SymbolOf(Label value) { return value < kSymbols.size() ? kSymbols[value] : '?'; }

}  // namespace

LabelMap Draw(const Picture& rows) {
  if (rows.empty()) return {};
  LabelMap map({static_cast<int>(rows.front().size()), static_cast<int>(rows.size())});
  for (int y = 0; y < map.Height(); ++y) {
    // The first row sets the width. Checking before the inner loop keeps rows[y][x] within the
    // row.
    if (std::ssize(rows[y]) != map.Width()) throw std::invalid_argument("ragged picture");
    for (int x = 0; x < map.Width(); ++x) map.At(x, y) = LabelOf(rows[y][x]);
  }
  return map;
}

Picture Rows(const LabelMap& map) {
  Picture rows(map.Height());
  for (int y = 0; y < map.Height(); ++y) {
    for (const Label value : map.Row(y)) rows[y] += SymbolOf(value);
  }
  return rows;
}

// Symbols other than '#' count as background, and rows may differ in length. "##.#" gives the runs
// [0, 2) and [3, 4).
RunShape DrawRuns(const Picture& rows, Point origin) {
  RunShape shape;
  for (int y = 0; y < std::ssize(rows); ++y) {
    const std::string row = rows[y] + '.';  // So that every run has an end.
    for (std::size_t start = row.find('#'); start != std::string::npos;) {
      const std::size_t end = row.find_first_not_of('#', start);
      shape.AppendRun(y, {static_cast<int>(start), static_cast<int>(end)});
      start = row.find('#', end);
    }
  }
  shape.Translate(origin);
  return shape;
}

ShapeRecord BoxShape(const Box& box) {
  // The record is filled by hand, so outline, runs, box and area must all describe the same
  // half-open box.
  ShapeRecord shape;
  shape.m_outline =
      Quadrilateral({box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1});
  for (int y = box.y0; y < box.y1; ++y) shape.m_runs.AppendRun(y, box.Columns());
  shape.m_box = box;
  shape.m_area = box.Area();
  return shape;
}

}  // namespace vesparol::test

namespace vesparol {

void PrintTo(const Point& point, std::ostream* out) {
  *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const Range& range, std::ostream* out) {
  *out << '[' << range.start << ", " << range.end << ')';
}

void PrintTo(const Box& box, std::ostream* out) {
  *out << "columns ";
  PrintTo(box.Columns(), out);
  *out << " rows ";
  PrintTo(box.Rows(), out);
}

}  // namespace vesparol
