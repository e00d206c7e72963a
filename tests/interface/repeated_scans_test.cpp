// A host keeps one object for a whole run of scans, of every kind, in any order. Each scan must
// answer as a fresh object would, and the object must not grow.
//
// VESPAROL_REPEATED_SCANS sets the number of scans, for a longer run than the test's own.

#include <gmock/gmock.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "interface/drawn_bed_settings.h"
#include "interface/same_answer.h"
#include "interface/scan.h"
#include "support/film.h"
#include "support/noise.h"
#include "support/scene.h"

// After the standard headers, which tell whether this is glibc.
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer serves the heap itself; the header that declares this is not always installed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vesparol::test {
namespace {

// A few seconds' worth; under Wine each scan takes far longer. A thousand take some 14 s natively.
#if defined(_WIN32)
constexpr int kScans = 40;
#else
constexpr int kScans = 250;
#endif
constexpr int kWarmUpRounds = 2;
// Buffers settle at the largest size that the kinds need, some 15 KB above the warm sample after a
// few thousand scans; anything that a scan leaks adds up past this.
constexpr std::int64_t kMaxGrowthBytes = 64 * 1024;

int ScanCount() {
  if (const char* text = std::getenv("VESPAROL_REPEATED_SCANS")) return std::atoi(text);
  return kScans;
}

// Bytes held by the heap, where the platform tells.
std::optional<std::int64_t> HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#else
  return std::nullopt;
#endif
}

struct Kind {
  std::string name;
  RgbImage preview;
  ScanSettings settings;
};

// Each leaves something behind that the next scan must not inherit: outlines, a turned
// orientation, a blank page, a holder, the film base between frames, a gray scan.
std::vector<Kind> Kinds() {
  std::vector<Kind> kinds;
  Scene prints(320, 400, kLid);
  prints.Print({30, 30, 290, 180}, 1, PrintKind::kGray).Print({60, 220, 240, 370}, 2);
  prints.AddNoise(2, 4);
  kinds.push_back({"photos",
                   prints.Image(),
                   {.parameters = {{param::analysisMode, 1}, {param::polygonOutput, 1}}}});
  kinds.push_back({"all photos in gray",
                   prints.Image(),
                   {.gray = true, .stripLines = 7, .parameters = {{param::analysisMode, 2}}}});

  Scene page(200, 240, kPaper);
  page.Words({40, 30, 160, 210}, {.ink = kInk, .onItsSide = true}).AddNoise(2, 7);
  kinds.push_back({"page down the side", page.Image(), {.parameters = {{param::photoMode, 1}}}});
  kinds.push_back({"blank page",
                   Scene(160, 120, kPaper).AddNoise(2, 8).Image(),
                   {.parameters = {{param::photoMode, 1}}}});

  Scene strips(300, 600, kHolderGray);
  strips.Fill({75, 75, 180, 525}, Gray(255));
  DrawStrip(strips, 93, 100, 1, {.frameCount = 3});
  kinds.push_back({"negatives in a holder", strips.AddNoise(1, 5).Image(),
                   OnTheAdapter(HolderOfType(2) + ">TLW 2 1.0 1.0 1.4 6\n", true)});

  Scene slides(420, 230, kLampGray);
  DrawSlide(slides, 30, 40, 1);
  DrawSlide(slides, 230, 40, 2);
  kinds.push_back({"slides", slides.AddNoise(1, 4).Image(), OnTheAdapter("", false)});

  Scene large(300, 300, kHolderGray);
  PaintPicture(large, {75, 75, 225, 225}, 1, {.darkest = 60, .lightest = 120, .grain = 4});
  kinds.push_back(
      {"large format", large.Image(), OnTheAdapter(HolderOfType(3) + ">TLW 3 1 1 2 2\n", false)});
  return kinds;
}

TEST(RepeatedScans, OneObjectAnswersEveryScanAsAFreshOneAndDoesNotGrow) {
  const std::vector<Kind> kinds = Kinds();
  std::vector<ScanResult> fresh;
  for (const Kind& kind : kinds) fresh.push_back(Scan(kind.preview, kind.settings));
  ASSERT_EQ(fresh[2].orientation, 90);
  ASSERT_EQ(fresh[3].blankPage, 1);
  ASSERT_EQ(fresh[4].templateType, 2);

  Tovask2 tovask;
  const auto expectFresh = [&](int index, int scan) {
    SCOPED_TRACE(::testing::Message() << "scan " << scan << ", " << kinds[index].name);
    ExpectSameAnswer(Scan(tovask, kinds[index].preview, kinds[index].settings), fresh[index]);
  };
  // Every kind follows every other before the first sample; each sample follows the same kind,
  // since each kind leaves buffers of its own size.
  const int kindCount = static_cast<int>(kinds.size());
  for (int round = 0; round < kWarmUpRounds; ++round) {
    for (int index = 0; index < kindCount; ++index) expectFresh(index, -1);
  }
  expectFresh(0, -1);
  const std::optional<std::int64_t> warm = HeapInUse();

  Noise order(10);
  const int scans = ScanCount();
  for (int scan = 0; scan < scans && !::testing::Test::HasFailure(); ++scan) {
    expectFresh(order.Between(0, kindCount - 1), scan);
  }
  expectFresh(0, scans);
  if (const std::optional<std::int64_t> now = HeapInUse(); warm && now) {
    EXPECT_LT(*now - *warm, kMaxGrowthBytes) << "after " << scans << " scans";
  }
}

}  // namespace
}  // namespace vesparol::test
