/*
 * Builds the JSON answer by joining strings, without a JSON library. Numbers become text first,
 * Member puts a name before each, and Join wraps the list in its brackets; regions and gaps are
 * finished texts by the time Report nests them. All the facts are read from the Tovask2 object
 * except the analysis time, which the caller passes in.
 */
#include "report.h"

#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <vector>

namespace preview {
namespace {

namespace param = vesparol::param;

using Items = std::vector<std::string>;

// Enough digits for any double that to_chars writes.
constexpr std::size_t kNumberChars = 32;
// The time is printed to a hundredth of a millisecond, finer than it can be measured.
constexpr double kTimeSteps = 100;

// The shortest text that reads back as `value`, whatever the locale.
std::string Number(double value) {
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(value)) return "null";
  if (value == 0) return "0";  // Not "-0".
  std::array<char, kNumberChars> text{};
  // to_chars adds no terminating zero, so the end pointer that it returns sets the length.
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

// `json` must be valid JSON already and `name` is not escaped: a text value would need its own
// quotes, and names must hold no quote or backslash.
std::string Member(const std::string& name, const std::string& json) {
  return '"' + name + "\": " + json;
}

std::string Member(const std::string& name, std::int32_t value) {
  return Member(name, std::to_string(value));
}

std::string Join(const char* open, const Items& items, const char* separator, const char* close) {
  std::string json = open;
  for (const std::string& item : items) {
    // Compares addresses, not contents, so a repeated item still gets its separator: two items "1"
    // become "[1, 1]". An empty list skips the loop and gives just the opening and closing text.
    if (&item != &items.front()) json += separator;
    json += item;
  }
  return json + close;
}

std::string Object(const Items& members) { return Join("{", members, ", ", "}"); }
std::string Array(const Items& items) { return Join("[", items, ", ", "]"); }
std::string ArrayOfLines(const Items& items) { return Join("[\n    ", items, ",\n    ", "\n  ]"); }

// Gives pairs such as [[10, 20], [30, 20]], in the library's own coordinates, without the scaling
// that the overlay applies.
std::string Polygon(const vesparol::PolygonTypedef& polygon) {
  Items points;
  for (int i = 0; i < polygon.count; ++i) {
    points.push_back(Array({std::to_string(polygon.x[i]), std::to_string(polygon.y[i])}));
  }
  return Array(points);
}

std::string Region(const vesparol::Tovask2& tovask, int index) {
  vesparol::RegionTypedef region;
  tovask.GetRegion(index, region);
  Items members = {Member("left", region.left),
                   Member("top", region.top),
                   Member("right", region.right),
                   Member("bottom", region.bottom),
                   Member("skew", Number(region.skew)),
                   Member("type", region.type),
                   Member("colourType", region.colourType)};

  vesparol::PolygonTypedef polygon;
  tovask.GetPolygon(index, polygon);
  // The member is left out when there are no points, so readers of the JSON must not count on it.
  if (polygon.count > 0) members.push_back(Member("polygon", Polygon(polygon)));
  return Object(members);
}

Items Regions(const vesparol::Tovask2& tovask) {
  Items regions;
  for (int index = 0; index < tovask.GetParameter(param::regionCount); ++index) {
    regions.push_back(Region(tovask, index));
  }
  return regions;
}

Items InterframeGaps(const vesparol::Tovask2& tovask) {
  // The parameter carries the address of the library's records as an integer, and 0 becomes the
  // null pointer tested below. The records are only read here, and their values are copied into
  // text.
  const auto* records = reinterpret_cast<const vesparol::InterframeGap*>(
      static_cast<std::intptr_t>(tovask.GetParameterEx(param::interframeGaps)));
  if (!records) return {};
  Items gaps;
  for (const vesparol::InterframeGap& gap : std::span(records, vesparol::kInterframeGapCount)) {
    // The array has a fixed length, so entries of no width, such as left 0 and right 0, are passed
    // over as holding no gap.
    if (gap.left == gap.right) continue;
    gaps.push_back(
        Object({Member("left", gap.left), Member("right", gap.right), Member("red", gap.red),
                Member("green", gap.green), Member("blue", gap.blue)}));
  }
  return gaps;
}

}  // namespace

std::string Report(const vesparol::Tovask2& tovask, double analysisMs) {
  Items members = {Member("regionCount", tovask.GetParameter(param::regionCount)),
                   Member("orientation", tovask.GetParameter(param::orientation)),
                   Member("blankPage", tovask.GetParameter(param::blankPage)),
                   Member("fullBedResult", tovask.GetParameter(param::fullBedResult)),
                   Member("templateType", tovask.GetParameter(param::templateType)),
                   Member("regions", ArrayOfLines(Regions(tovask)))};
  // Unlike "regions", which is written even when empty, this member appears only if at least one
  // gap was kept.
  if (const Items gaps = InterframeGaps(tovask); !gaps.empty()) {
    members.push_back(Member("interframeGaps", ArrayOfLines(gaps)));
  }
  // 12.3456 becomes 1234.56, rounds to 1235 and is written as 12.35.
  members.push_back(Member("analysisMs", Number(std::round(analysisMs * kTimeSteps) / kTimeSteps)));
  return Join("{\n  ", members, ",\n  ", "\n}\n");
}

}  // namespace preview
