/*
 * Turns the foreground of the work map into components and sifts them by size. Only the tracing
 * touches the context; the other functions work on the list they are given. Limits in inches are
 * scaled by the resolution first.
 */
#include "imagelib/finders/photo/bed_components.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "imagelib/core/areas.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

constexpr double kCrumbSquareInches = 0.0032;
constexpr double kUniformLeastPixels = 16.6359375;  // Midway between the smallest and the largest.
constexpr double kTextMostInches = 0.5;

}  // namespace

bool TraceBedComponents(VardenmorContext& context) {
  std::vector<ShapeRecord> shapes = TraceRegions(context.m_workMap);
  if (shapes.empty()) return false;
  RemoveDust(shapes, context.m_dpi);
  std::vector<VardenmorComponent> components;
  components.reserve(shapes.size());
  for (ShapeRecord& shape : shapes) components.push_back(ComponentFromShape(std::move(shape)));
  context.m_components = std::move(components);
  // False here comes with an emptied list, when nothing outlasted the dust removal; the early
  // return keeps the old one.
  return !context.m_components.empty();
}

void RemoveCrumbs(std::vector<VardenmorComponent>& components, int dpi) {
  // At 300 dpi this is 288 pixels, and a patch of exactly 288 stays.
  const int leastArea = RoundHalfAway(kCrumbSquareInches * dpi * dpi);
  std::erase_if(components, [=](const ShapeRecord& shape) { return shape.m_area < leastArea; });
}

bool AreUniformInSize(std::span<const VardenmorComponent> components) {
  if (components.empty()) return false;
  const auto [smallest, largest] =
      std::ranges::minmax_element(components, {}, &ShapeRecord::m_area);
  // Rounded up: areas 16 and 17 give 17 and reach the floor, 16 and 16 do not.
  const std::int64_t midway = (smallest->m_area + largest->m_area + 1) / 2;
  // The halving rounds down, so 12 beside 25 passes and 11 does not.
  return static_cast<double>(midway) >= kUniformLeastPixels &&
         smallest->m_area >= largest->m_area / 2;
}

int FlagLargeComponents(std::span<VardenmorComponent> components, Resolution dpi) {
  // At 300 dpi a side of 150 pixels is still text, 151 is not.
  const Size text{RoundHalfAway(dpi.x * kTextMostInches), RoundHalfAway(dpi.y * kTextMostInches)};
  int textCount = 0;
  for (VardenmorComponent& component : components) {
    const Box& box = component.m_box;
    component.m_nonText = box.Width() > text.width || box.Height() > text.height;
    if (!component.m_nonText) ++textCount;
  }
  return textCount;
}

}  // namespace vesparol::imagelib
