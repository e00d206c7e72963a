/*
 * Checks the steps that turn a list of zones into a page: dropping zones without content, finding
 * which way the text runs, and enclosing what is left in one box with a skew. Each test fills
 * m_state by hand through Add, calls one step on it and reads back the zones, the result or the
 * detailed log. The steps share nothing here but that state, the parameters and the log. A Box is
 * given as left, right, top, bottom, whereas a PixelRect is left, top, right, bottom, so the same
 * place is written differently in the two.
 */
#include "control/zone_page.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/log.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using zoning::RegionClass;
using zoning::RegionRecord;

constexpr std::uint8_t kPaper = 246;
constexpr std::uint8_t kInk = 16;

// Columns of ink one pixel wide, every other one: a deviation of 115 levels.
void PaintStripes(RgbImage& image, PixelRect rect) {
  for (int x = rect.left; x < rect.right; x += 2) {
    FillRect24(image, {x, rect.top, x + 1, rect.bottom}, kInk);
  }
}

class ZonePageTest : public ::testing::Test {
 protected:
  // The parameter store outlives each test, so it is cleared on both sides to keep the log setting
  // of one test out of the next.
  ZonePageTest() {
    ParameterStore::Clear();
    m_state.m_resolution = {75, 75};
  }
  ~ZonePageTest() override { ParameterStore::Clear(); }

  // Gives back the new record so that a test can change a default, such as its area or
  // orientation, before it adds the next zone.
  RegionRecord& Add(const Box& box, RegionClass type) {
    RegionRecord& zone = m_state.m_regions.emplace_back();
    zone.m_box = box;
    zone.m_area = static_cast<int>(box.Area());
    zone.m_type = type;
    zone.m_parent = 0;
    return zone;
  }

  std::vector<Box> Boxes() const {
    std::vector<Box> boxes;
    for (const RegionRecord& zone : m_state.m_regions) boxes.push_back(zone.m_box);
    return boxes;
  }

  // Has to run before the step under test, as the checks read what that step wrote. The switch,
  // the file name and the parameter are all set for it.
  void StartDetailedLog() {
    m_sandbox.SetSwitch("DetailedLogEnabled");
    SetLogFileName("_AnalysisLog.txt");
    ParameterStore::Set(param::logEnabled, 1);
  }
  std::string Log() const { return m_sandbox.ReadText("_AnalysisLog.txt"); }

  test::Sandbox m_sandbox;
  zoning::ZoningState m_state;
};

// ---- Which zones carry content.

TEST_F(ZonePageTest, BackgroundsExcludedZonesAndEvenOnesGo) {
  RgbImage image(100, 100, kPaper);
  PaintStripes(image, {10, 10, 40, 20});
  PaintStripes(image, {10, 60, 40, 70});
  Add({0, 100, 0, 100}, RegionClass::BACKGROUND);
  Add({10, 40, 10, 20}, RegionClass::TEXT);
  // Shares its box with the zone before it, so only the flag can be the reason for its going.
  Add({10, 40, 10, 20}, RegionClass::TEXT).m_excluded = true;
  Add({50, 90, 30, 40}, RegionClass::TEXT);  // Bare paper.
  Add({10, 40, 60, 70}, RegionClass::TEXT);
  StartDetailedLog();
  RemoveUnwantedZones(m_state, image);

  EXPECT_THAT(Boxes(), ElementsAre(Box{10, 40, 10, 20}, Box{10, 40, 60, 70}));
  // Zones are numbered as they stand once those before them have gone; only the ones whose
  // pixels are read are logged.
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr("Region 0\n"));
  EXPECT_THAT(log, HasSubstr("\t\t\t\tLeft 50 Top 30 Right 90 Bottom 40\n"));
  // The bare zone is number 1 when its pixels are read. Once it is removed, the last zone moves up
  // and is logged as number 1 too, which is why the line must occur twice and no number 2 may
  // appear.
  const std::size_t bare = log.find("Region 1\n");
  ASSERT_NE(bare, std::string::npos);
  EXPECT_THAT(log.substr(bare + 1), HasSubstr("Region 1\n"));
  EXPECT_THAT(log, Not(HasSubstr("Region 2\n")));
}

// Two levels 32 apart, half and half: a deviation of 16 levels and an entropy of ln 2.
RgbImage TwoTones() {
  // Even columns are 232 and odd ones 200, so the mean is 216 and every pixel is 16 away from it.
  RgbImage image(96, 10, 200);
  for (int x = 0; x < 96; x += 2) FillRect24(image, {x, 0, x + 1, 10}, 232);
  return image;
}

// Each of 32 neighbouring levels alike: a deviation of 9.2 levels and an entropy of ln 32.
RgbImage ManyTones() {
  // The width of 96 holds the 32 levels exactly three times, which makes them equally frequent.
  RgbImage image(96, 10);
  for (int x = 0; x < 96; ++x) {
    FillRect24(image, {x, 0, x + 1, 10}, static_cast<std::uint8_t>(200 + x % 32));
  }
  return image;
}

TEST_F(ZonePageTest, TheLimitsOfEvennessDependOnTheType) {
  const RgbImage twoTones = TwoTones();
  const RgbImage manyTones = ManyTones();
  // The two images set the measures against each other: one has the larger deviation, the other
  // the larger entropy. Text stays on the strength of its deviation, tables and junk on that of
  // their entropy, and photos and drawings need more than either image offers.
  const struct {
    RegionClass type;
    bool keptOnTwoTones, keptOnManyTones;
  } cases[] = {
      {RegionClass::TEXT, true, false},     {RegionClass::PHOTO, false, false},
      {RegionClass::DRAWING, false, false}, {RegionClass::TABLE, false, true},
      {RegionClass::JUNK, false, true},
  };
  for (const auto& c : cases) {
    for (const bool isTwoTones : {true, false}) {
      // Only one zone is present at a time, so the size of the list tells whether it was kept.
      m_state.m_regions.clear();
      Add({0, 96, 0, 10}, c.type);
      RemoveUnwantedZones(m_state, isTwoTones ? twoTones : manyTones);
      const bool kept = isTwoTones ? c.keptOnTwoTones : c.keptOnManyTones;
      EXPECT_EQ(m_state.m_regions.size(), kept ? 1U : 0U)
          << static_cast<int>(c.type) << (isTwoTones ? " on two tones" : " on many tones");
    }
  }
}

// ---- Which way the text runs. A square inch is 5625 pixels at 75 dpi.

TEST_F(ZonePageTest, TurnedTextMustOutweighUprightTextByASquareInch) {
  // The margin is strict: 6626 - 1000 = 5626 exceeds 5625 and turns the page, while 6625 - 1000 =
  // 5625 does not. With equal areas the page stays upright.
  const struct {
    int upright, turned, orientation;
  } cases[] = {
      {0, 5626, 90},    {0, 5625, 0},  // In all, more than a square inch is needed.
      {1000, 6626, 90}, {1000, 6625, 0}, {6000, 6000, 0},
  };
  for (const auto& c : cases) {
    m_state.m_regions.clear();
    // The areas are set by hand and no longer fit the boxes, so it is m_area that is weighed.
    Add({0, 10, 0, 10}, RegionClass::TEXT).m_area = c.upright;
    RegionRecord& turned = Add({0, 10, 0, 10}, RegionClass::TEXT);
    turned.m_area = c.turned;
    turned.m_orientation = 90;
    EXPECT_EQ(OrientationFromZones(m_state), c.orientation) << c.upright << " " << c.turned;
  }
}

TEST_F(ZonePageTest, OnlyTextDecidesTheOrientation) {
  RegionRecord& picture = Add({0, 10, 0, 10}, RegionClass::PHOTO);
  // Far more than a square inch, and turned, yet a photo has no say.
  picture.m_area = 100000;
  picture.m_orientation = 90;
  EXPECT_EQ(OrientationFromZones(m_state), 0);

  // Without a resolution a single pixel is the margin.
  m_state.m_resolution = {0, 0};
  RegionRecord& text = Add({0, 10, 0, 10}, RegionClass::TEXT);
  // Two pixels exceed a margin of one. At 75 dpi they would be far too few, and the photo still in
  // the list adds nothing.
  text.m_area = 2;
  text.m_orientation = 90;
  EXPECT_EQ(OrientationFromZones(m_state), 90);
}

TEST_F(ZonePageTest, WithoutZonesTheOrientationIsUprightAndUnlogged) {
  StartDetailedLog();
  EXPECT_EQ(OrientationFromZones(m_state), 0);
  EXPECT_THAT(Log(), Not(HasSubstr("Orientation")));
  // A zone that is not text changes nothing in the result, but with a zone in the list the
  // orientation is logged.
  Add({0, 10, 0, 10}, RegionClass::JUNK);
  EXPECT_EQ(OrientationFromZones(m_state), 0);
  EXPECT_THAT(Log(), HasSubstr("Orientation 0\n"));
}

// ---- The box of the page.

TEST_F(ZonePageTest, TheBoxEnclosesTheContentAndTakesThePagesSkew) {
  m_state.m_skew = 0.02;
  Add({0, 100, 0, 100}, RegionClass::BACKGROUND);
  // Has a skew of its own, which the log shows for the zone while the page keeps the 0.02 of the
  // state.
  Add({30, 60, 10, 20}, RegionClass::TEXT).m_skew = 0.01;
  Add({0, 90, 0, 90}, RegionClass::PHOTO).m_excluded = true;
  Add({10, 40, 50, 70}, RegionClass::TABLE);
  StartDetailedLog();
  const std::optional<ZonedPage> page = BoundingBoxFromScanBedAnalysis(m_state);

  ASSERT_TRUE(page.has_value());
  // Left and right come from 10 and 60, one from each zone, and top and bottom likewise from 10
  // and 70. The photo would have stretched the box to 0 and 90 had it not been excluded.
  EXPECT_EQ(page->box, (Box{10, 60, 10, 70}));
  EXPECT_EQ(page->skew, 0.02);
  const std::string log = Log();
  std::size_t position = 0;
  // Zones are numbered by their place in the whole list, so the background and the excluded photo
  // leave gaps and the content is 1 and 3. Each search starts where the last line was found, which
  // also checks the order.
  for (const char* line : {"+++BoundingBoxFromScanBedAnalysis()\n",
                           "\tRegion 1  l 30 t 10 r 60 b 20\n\tTEXT    "
                           "skew=0.010000  \n\n",
                           "\tRegion 3  l 10 t 50 r 40 b 70\n\tTABLE    skew=0.000000  \n\n",
                           "Skew 0.020000\n", "---BoundingBoxFromScanbedAnalysis()\n"}) {
    ASSERT_THAT(log.substr(position), HasSubstr(line));
    position = log.find(line, position);
  }
  EXPECT_THAT(log, Not(HasSubstr("Region 0 ")));
  EXPECT_THAT(log, Not(HasSubstr("Region 2 ")));
}

TEST_F(ZonePageTest, WithoutContentThereIsNoBoxAndNoSkew) {
  m_state.m_skew = 0.02;
  Add({0, 100, 0, 100}, RegionClass::BACKGROUND);
  Add({30, 60, 10, 20}, RegionClass::TEXT).m_excluded = true;
  StartDetailedLog();
  EXPECT_EQ(BoundingBoxFromScanBedAnalysis(m_state), std::nullopt);
  EXPECT_THAT(Log(), Not(HasSubstr("Skew")));
  // The closing line shows that the function ran to its end, so the missing skew is not due to an
  // early stop in the log.
  EXPECT_THAT(Log(), HasSubstr("---BoundingBoxFromScanbedAnalysis()\n"));
}

}  // namespace
}  // namespace vesparol
