// There are four kinds of test, and a scanner's configuration describes those that suit its
// holders. They run in a fixed order, and each one that comes to an answer overrules those before.

#include "control/templates/template_type_detector.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "control/templates/holder_frames.h"
#include "control/templates/holder_gaps.h"
#include "control/templates/object_locator.h"
#include "services/inches.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/tovask_config.h"

namespace vesparol {
namespace {

// How far a holder's marker lies from the left of the area searched. Nearer still is large format.
constexpr float kSlideMarkerMinInches = 0.63f;
constexpr float kStripMarkerMinInches = 0.315f;

template <typename Test>
std::vector<Test> ConfiguredTests() {
  std::vector<Test> tests;
  for (const TemplateRecord& record : ConfiguredTemplateTests()) {
    if (const auto* test = std::get_if<Test>(&record)) tests.push_back(*test);
  }
  return tests;
}

std::optional<TemplateType> TestBrightnessArea(const RgbImage& image,
                                               const BrightnessAreaTest& test, int dpi) {
  const RgbImage area = CopyRect24(image, ToPixels(test.area, dpi));
  if (area.IsEmpty()) return std::nullopt;

  std::int64_t sum = 0;
  for (const std::uint8_t sample : area.Samples()) sum += sample;
  const bool isDark = sum / std::ssize(area.Samples()) <= test.brightnessLimit;
  return static_cast<TemplateType>(isDark ? test.typeWhenDark : test.typeWhenBright);
}

std::optional<TemplateType> TestEdgeOffset(const RgbImage& image, const EdgeOffsetTest& test,
                                           int dpi) {
  const PixelRect area = ToPixels(test.area, dpi);
  const std::optional<RealPoint> marker = LocateObjectInRect(image, area);
  if (!marker) return std::nullopt;

  const double offset = marker->x - area.left;
  if (offset >= ToPixels(kSlideMarkerMinInches, dpi)) return TemplateType::kSlidesInSlots;
  if (offset >= ToPixels(kStripMarkerMinInches, dpi)) return TemplateType::kStrips;
  return TemplateType::kLargeFormat;
}

}  // namespace

TemplateType DetectTemplateType(const RgbImage& image) {
  SideLog("TemplateLog", "_LogTemplate.txt").Remove();
  const int dpi = ParameterStore::Get(param::analysisResolution);

  TemplateType type = TestHolderFrames(image, ConfiguredTests<HolderFramesTest>(), dpi);
  if (const auto tests = ConfiguredTests<BrightnessAreaTest>(); !tests.empty()) {
    type = TestBrightnessArea(image, tests.front(), dpi).value_or(type);
  }
  if (const auto tests = ConfiguredTests<EdgeOffsetTest>(); !tests.empty()) {
    type = TestEdgeOffset(image, tests.front(), dpi).value_or(type);
  }
  if (const auto tests = ConfiguredTests<StripGapsTest>(); !tests.empty()) {
    type = TestStripGaps(image, tests.back(), dpi);
  }
  return type;
}

bool CanTellHolders() { return !ConfiguredTemplateTests().empty(); }

}  // namespace vesparol
