// The first two stages on a drawn page with paragraphs, a photograph and a tinted panel: what its
// regions come out as, upright, turned a little, and on its side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "support/noise.h"
#include "support/scene.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"
#include "zoning/stages.h"

namespace vesparol::zoning {
namespace {

constexpr int kDpi = 75;
constexpr Size kUprightPage{480, 600};

// Letters are outlined boxes of one-pixel strokes, 7 pixels tall and 4 to 10 wide: none is dense
// enough for a photo piece, and their widths vary along a line.
constexpr int kLetterHeight = 7;
constexpr int kLeastLetterWidth = 4;
constexpr int kMostLetterWidth = 10;
constexpr int kLetterGap = 3;
constexpr int kWordGap = 6;
constexpr int kLineStep = 16;

constexpr PixelRect kFirstParagraph{40, 40, 300, 136};
constexpr PixelRect kPhoto{330, 40, 450, 160};
constexpr PixelRect kSecondParagraph{40, 200, 440, 296};
// Two inches of light tint; its text keeps a clear rim of a fifth of an inch and covers about a
// tenth of it.
constexpr PixelRect kPanel{100, 340, 250, 490};
constexpr PixelRect kPanelText{115, 355, 235, 475};
constexpr std::uint8_t kTint = 200;

constexpr std::uint8_t kDarkestPaper = 127;
// A text zone's outline keeps a little off its strokes.
constexpr int kZoneRim = 2;

struct Layout {
  const char* what;
  double turn = 0;  // Degrees, counter-clockwise on screen as the scene turns.
  bool onItsSide = false;
};

// The page and where its parts landed.
class Page {
 public:
  explicit Page(const Layout& layout)
      : m_layout(layout),
        m_scene(PageSize().width, PageSize().height),
        m_pivotX(PageSize().width / 2.0),
        m_pivotY(PageSize().height / 2.0) {
    m_scene.Turn(layout.turn);
    m_scene.Fill(Placed(kPanel), test::Gray(kTint));
    m_scene.Print(Placed(kPhoto), 11, test::PrintKind::kGray);
    for (const PixelRect& block : {kFirstParagraph, kSecondParagraph, kPanelText})
      m_letterCount += Text(block, block.top);
  }

  Size PageSize() const {
    return m_layout.onItsSide ? Size{kUprightPage.height, kUprightPage.width} : kUprightPage;
  }

  // The upright box of a rectangle of the layout once drawn, with `margin` pixels around it.
  Box Landed(const PixelRect& rect, int margin) const {
    const PixelRect placed = Placed(rect);
    const double radians = m_layout.turn * std::numbers::pi / 180;
    double x0 = placed.right, x1 = placed.left, y0 = placed.bottom, y1 = placed.top;
    for (const double x : {placed.left, placed.right}) {
      for (const double y : {placed.top, placed.bottom}) {
        const double dx = x - m_pivotX;
        const double dy = y - m_pivotY;
        const double tx = m_pivotX + dx * std::cos(radians) + dy * std::sin(radians);
        const double ty = m_pivotY - dx * std::sin(radians) + dy * std::cos(radians);
        x0 = std::min(x0, tx), x1 = std::max(x1, tx), y0 = std::min(y0, ty), y1 = std::max(y1, ty);
      }
    }
    return Grown({static_cast<int>(std::floor(x0)), static_cast<int>(std::ceil(x1)),
                  static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(y1))},
                 margin, margin);
  }

  int LetterCount() const { return m_letterCount; }
  const RgbImage& Image() const { return m_scene.Image(); }

 private:
  PixelRect Placed(const PixelRect& rect) const {
    if (!m_layout.onItsSide) return rect;
    return {rect.top, rect.left, rect.bottom, rect.right};
  }

  int Text(const PixelRect& rect, std::uint32_t seed) {
    test::Noise noise(seed);
    int letters = 0;
    for (int top = rect.top; top + kLetterHeight <= rect.bottom; top += kLineStep) {
      for (int left = rect.left;;) {
        const int width = noise.Between(kLeastLetterWidth, kMostLetterWidth);
        if (left + width > rect.right) break;
        m_scene.Frame(Placed({left, top, left + width, top + kLetterHeight}), 1, test::Gray(0));
        ++letters;
        left += width + kLetterGap + (noise.Chance(20) ? kWordGap : 0);
      }
    }
    return letters;
  }

  Layout m_layout;
  test::Scene m_scene;
  double m_pivotX;
  double m_pivotY;
  int m_letterCount = 0;
};

ZoningState ZonedPage(const Page& page) {
  const RgbImage& image = page.Image();
  ZoningState state;
  EXPECT_EQ(SetImage(state, kDpi, {image.Width(), image.Height()}, image.Samples()), ZS_OK);
  EXPECT_EQ(RunStage1(state), ZS_OK);
  EXPECT_EQ(RunStage2(state), ZS_OK);
  EXPECT_EQ(state.m_blobs.capacity(), 0u);  // The blobs are released, not only emptied.
  return state;
}

std::vector<int> IndexesOf(const std::vector<RegionRecord>& regions, RegionClass type) {
  std::vector<int> found;
  for (int i = 0; i < std::ssize(regions); ++i) {
    if (regions[i].m_type == type) found.push_back(i);
  }
  return found;
}

bool HoldsPixel(const RegionRecord& region, int x, int y) {
  if (y < region.m_box.y0 || y >= region.m_box.y1 || region.m_runs.IsEmpty()) return false;
  return std::ranges::any_of(region.m_runs.Row(y),
                             [&](const Range& run) { return x >= run.start && x < run.end; });
}

void ExpectLinksInRange(const std::vector<RegionRecord>& regions) {
  const int count = static_cast<int>(regions.size());
  const auto valid = [&](int index) { return index == kNone || (index >= 0 && index < count); };
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(valid(regions[i].m_parent)) << "region " << i;
    EXPECT_TRUE(valid(regions[i].m_link)) << "region " << i;
    EXPECT_TRUE(valid(regions[i].m_container)) << "region " << i;
  }
}

// The page is the background, the photograph one photo region, the panel a background region
// over the text on it, and the letters are grouped into text zones that keep to their blocks.
void ExpectZones(const Page& page, const ZoningState& state, int margin) {
  const std::vector<RegionRecord>& regions = state.m_regions;
  ExpectLinksInRange(regions);
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_EQ(regions[0].m_box, page.PageSize().Bounds());
  EXPECT_EQ(regions[0].m_parent, 0);

  const std::vector<int> photos = IndexesOf(regions, RegionClass::PHOTO);
  ASSERT_EQ(photos.size(), 1u);
  const Box photoBox = regions[photos[0]].m_box;
  EXPECT_TRUE(BoxInsideBox(photoBox, page.Landed(kPhoto, margin)));
  EXPECT_TRUE(BoxInsideBox(page.Landed(kPhoto, -margin), photoBox));

  const std::vector<int> backgrounds = IndexesOf(regions, RegionClass::BACKGROUND);
  const auto panel = std::ranges::find_if(backgrounds, [&](int i) {
    return BoxInsideBox(regions[i].m_box, page.Landed(kPanel, margin)) &&
           BoxInsideBox(page.Landed(kPanel, -margin), regions[i].m_box);
  });
  ASSERT_NE(panel, backgrounds.end());
  EXPECT_TRUE(regions[*panel].m_isBackgroundLevel);

  const std::vector<int> texts = IndexesOf(regions, RegionClass::TEXT);
  ASSERT_FALSE(texts.empty());
  EXPECT_LT(texts.size() * 10, static_cast<std::size_t>(page.LetterCount()));
  const int zoneMargin = margin + kZoneRim;
  int onPanel = 0;
  for (const int i : texts) {
    const Box& box = regions[i].m_box;
    if (BoxInsideBox(box, page.Landed(kPanelText, zoneMargin))) {
      ++onPanel;
      EXPECT_EQ(regions[i].m_parent, *panel) << "text region " << i;
      continue;
    }
    EXPECT_TRUE(BoxInsideBox(box, page.Landed(kFirstParagraph, zoneMargin)) ||
                BoxInsideBox(box, page.Landed(kSecondParagraph, zoneMargin)))
        << "text region " << i;
  }
  EXPECT_GE(onPanel, 1);

  // Every stroke outside the photograph lies in a text zone.
  const RgbImage& image = page.Image();
  const Box around = page.Landed(kPhoto, margin);
  int missed = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.At(x, y)[0] > kDarkestPaper ||
          (x >= around.x0 && x < around.x1 && y >= around.y0 && y < around.y1))
        continue;
      const bool held =
          std::ranges::any_of(texts, [&](int i) { return HoldsPixel(regions[i], x, y); });
      if (!held) ++missed;
    }
  }
  EXPECT_EQ(missed, 0);
}

TEST(Stage2, ADrawnPageHasTextZonesOnePhotoAndAPanelOverItsText) {
  const Page page({"upright"});
  const ZoningState state = ZonedPage(page);
  ExpectZones(page, state, 2);
  EXPECT_EQ(state.m_orientation, 0);
  EXPECT_EQ(state.m_skew, 0);
}

TEST(Stage2, ATurnedPageHasItsSkewAndAPageOnItsSideIsVertical) {
  // Positive skew: lines descend to the right, which is a clockwise turn on screen.
  for (const double turn : {-3.0, 2.5}) {
    const Page page({"turned", turn});
    SCOPED_TRACE(testing::Message() << "turned by " << turn);
    const ZoningState state = ZonedPage(page);
    ExpectZones(page, state, 3);
    EXPECT_NEAR(state.m_skew * 180 / std::numbers::pi, -turn, 0.7);
    EXPECT_EQ(state.m_orientation, 0);
  }

  const Page page({"on its side", 0, true});
  SCOPED_TRACE("on its side");
  const ZoningState state = ZonedPage(page);
  ExpectZones(page, state, 2);
  EXPECT_EQ(state.m_orientation, 90);
  for (const int i : IndexesOf(state.m_regions, RegionClass::TEXT))
    EXPECT_EQ(state.m_regions[i].m_orientation, 90) << "text region " << i;
}

}  // namespace
}  // namespace vesparol::zoning
