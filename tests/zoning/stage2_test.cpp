// The first two stages on a drawn page with paragraphs, a photograph and a tinted panel: what its
// regions come out as, upright, turned a little, and on its side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "support/printed_text.h"
#include "support/scene.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"
#include "zoning/stages.h"
#include "zoning/support/region_checks.h"

namespace vesparol::zoning {
namespace {

constexpr int kDpi = 75;
constexpr Size kUprightPage{480, 600};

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
      m_letterCount += Text(block);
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

  // Printed letters, none dense enough for a photo piece, placed as the layout lies.
  int Text(const PixelRect& block) {
    int letters = 0;
    test::ForEachLetter(block, [&](const PixelRect& letter) {
      m_scene.Frame(Placed(letter), test::kLetterStroke, test::Gray(0));
      ++letters;
    });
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
