// A table is divided both ways, keeps nearly all its ink in rows and columns of text, and has
// those of similar size in at least one direction. The more rulings it has, the more is forgiven.

#include "imagelib/legacy/scoring/table_layout.h"

#include <algorithm>
#include <cmath>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr int kHeavilyRuledMinRulings = 6;  // Of both directions together.
constexpr int kGridMinRulings = 3;          // In each direction.
constexpr int kFrameMinRulings = 2;         // In each direction.
constexpr double kCellsMinInkShare = 0.9;
constexpr double kInkShareCreditPerRuling = 0.01;
constexpr double kMaxUnevenness = 3.0;

bool IsDivided(const TableDirection& direction) {
  return direction.rulings > 1 || direction.text.count > 1;
}

bool HasRulingAndText(const TableDirection& direction) {
  return direction.rulings >= 1 && direction.text.count >= 1;
}

bool HasCells(const TableLayout& layout) {
  if (IsDivided(layout.rows) && IsDivided(layout.columns)) return true;
  return layout.RulingCount() >= kHeavilyRuledMinRulings && HasRulingAndText(layout.rows) &&
         HasRulingAndText(layout.columns);
}

// The mean of both directions' shares, with credit for rulings, and more where they cross.
bool KeepsInkInCells(const TableLayout& layout) {
  const double credit = layout.RulingCount() * kInkShareCreditPerRuling;
  double share = (layout.rows.text.inkShare + layout.columns.text.inkShare + credit) / 2.0;
  const int rulingsEachWay = std::min(layout.rows.rulings, layout.columns.rulings);
  if (rulingsEachWay >= kGridMinRulings) {
    share += credit;
  } else if (rulingsEachWay >= kFrameMinRulings) {
    share += credit / 2.0;
  }
  return share >= kCellsMinInkShare;
}

bool IsUneven(const TableDirection& direction) {
  const auto& [rulings, text] = direction;
  double unevenness = Share(text.longest, text.shortest);
  if (rulings > 0) {
    unevenness = unevenness / std::sqrt(rulings) * std::sqrt(Share(text.count, rulings));
  }
  return unevenness > kMaxUnevenness;
}

double Strength(const TableDirection& direction) {
  const auto& [rulings, text] = direction;
  return static_cast<double>(rulings) * text.count * text.inkShare *
         Share(text.shortest, text.longest);
}

}  // namespace

bool IsTableLayout(const TableLayout& layout) {
  return HasCells(layout) && KeepsInkInCells(layout) &&
         !(IsUneven(layout.rows) && IsUneven(layout.columns));
}

Axis WeakerDirection(const TableLayout& layout) {
  return Strength(layout.columns) <= Strength(layout.rows) ? Axis::kColumns : Axis::kRows;
}

}  // namespace vesparol::imagelib
