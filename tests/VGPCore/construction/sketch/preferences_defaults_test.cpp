// The program's default preferences: sketch defaults, colours, text styles, settings and resolution.

#include "VGPCore/construction/sketch/preferences_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/sketch/preferences_storage.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "platform/services/platform_services.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

// A dark window colour with a value that appears nowhere else in the expected colour table, so
// finding it there shows that it came from the platform. The three bytes are equal, so channel
// order cannot affect the comparison.
constexpr uint32_t kDarkWindow = 0x202020;

// Fixture for the default preferences. The recording platform exists before SetUp runs and
// outlives TearDown, so the defaults read their window colour and resolution from it. The tests
// check prefs_, which begins filled with 0x5a bytes: a 16-bit field that the defaults skip reads
// 23130 and an int32_t reads 0x5a5a5a5a, neither of which is an expected value.
class PreferencesDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GlobalPreferences();
    platform_.windowColor = kDarkWindow;
    platform_.dotsPerInch = 120;
    platform_.fonts = {u"Arial", u"Times New Roman"};
    // Every field starts as something the defaults must overwrite.
    std::memset(static_cast<void*>(&prefs_), 0x5a, sizeof prefs_);
  }
  // The global record is shared by the whole process and the storage test writes to it, so the
  // copy taken in SetUp goes back after each test.
  void TearDown() override { GlobalPreferences() = saved_; }

  testing::ScopedRecordingPlatform platform_;
  PreferencesRecord prefs_;
  PreferencesRecord saved_;
};

TEST_F(PreferencesDefaultsTest, TheSketchDefaultsAreThoseOfTheProgram) {
  Prefs_SetDefaults(prefs_, true);
  const SketchDefaults& s = prefs_.sketch;
  const int32_t options[7] = {1, 0, 1, 1, 0, 1, 1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.textOptions[i], options[i]) << i;
  EXPECT_EQ(s.traceFading, 0);
  EXPECT_EQ(s.updateObjectsWithNewColor, 1);
  EXPECT_EQ(s.randomInteriorColors, 1);
  for (int32_t p : s.precisions) EXPECT_EQ(p, 2);
  EXPECT_EQ(s.distanceUnit, 1);
  EXPECT_EQ(s.angleUnit, 1);
  EXPECT_EQ(s.styleChangesBecomeDefaults, 1);
  EXPECT_EQ(s.textStylesSet, 0u);
}

TEST_F(PreferencesDefaultsTest, TheColourTableTakesTheWindowColourAsBackground) {
  Prefs_SetDefaults(prefs_, true);
  // Expected entries are written as indices into kDefaultCustomColors, so a change to a palette
  // value needs no edit here, while a change to the mapping does. Entry 7 is the window colour,
  // and entries 0 and 14 share palette colour 1. If kColorSchemeSize grew, entries without an
  // initialiser here would be expected to be zero.
  const auto& d = kDefaultCustomColors;
  const uint32_t expected[kColorSchemeSize] = {d[1],  d[11],    d[10], d[8],     d[9],     d[12],    d[7], kDarkWindow,
                                               d[14], 0xFFFFFF, d[2],  0xFFFFFF, 0x606060, 0x404040, d[1]};
  for (int i = 0; i < kColorSchemeSize; ++i) EXPECT_EQ(prefs_.sketch.colorScheme[i], expected[i]) << i;
}

TEST_F(PreferencesDefaultsTest, TheSixAppearancesAreTheDefaultTextStyles) {
  Prefs_SetDefaults(prefs_, true);
  // font, size, bold: "B24" and "16" in Times New Roman, then Arial 18, 16, 14, 14.
  const int16_t expected[kDefaultTextStyles][3] = {{3, 24, 2}, {3, 16, 1}, {2, 18, 1},
                                                   {2, 16, 1}, {2, 14, 1}, {2, 14, 1}};
  for (int k = 0; k < kDefaultTextStyles; ++k) {
    SCOPED_TRACE(k);
    // Fields 0 to 2 hold font, size and bold and differ between styles. Fields 3 to 9 are 1 and
    // field 10 is 0 in all six.
    const int16_t* f = prefs_.sketch.textStyles[k].fields;
    EXPECT_EQ(f[0], expected[k][0]);
    EXPECT_EQ(f[1], expected[k][1]);
    EXPECT_EQ(f[2], expected[k][2]);
    for (int i = 3; i <= 9; ++i) EXPECT_EQ(f[i], 1) << i;
    EXPECT_EQ(f[10], 0);
  }
}

TEST_F(PreferencesDefaultsTest, TheApplicationSettingsAreThoseOfTheProgram) {
  Prefs_SetDefaults(prefs_, true);
  EXPECT_EQ(prefs_.backgroundTickDelay, 1);
  EXPECT_DOUBLE_EQ(prefs_.motionSpeed, 1.188);
  EXPECT_EQ(prefs_.locusSamples, 500);
  EXPECT_EQ(prefs_.plotSamples, 750);
  EXPECT_EQ(prefs_.maximumSamples, 250000);
  EXPECT_EQ(prefs_.maximumIterationSamples, 100000);
  EXPECT_EQ(prefs_.clipboardBitmapScale, 1);
  EXPECT_EQ(prefs_.clipboardBitmapOnly, 0);
  EXPECT_EQ(prefs_.pickRadius, 2);
  EXPECT_EQ(prefs_.doubleClickDeselects, 0);
  EXPECT_EQ(prefs_.exportArrowheads, 1);
  // Compared with the encoding the platform layer reports instead of a fixed number, so the test
  // does not depend on the machine's code page.
  EXPECT_EQ(prefs_.oldDocumentCodePage, GetDefaultTextEncoding());
  EXPECT_EQ(prefs_.useOldDocumentCodePage, 0);
  EXPECT_EQ(prefs_.polygonBoundaries, 0);
  EXPECT_EQ(prefs_.informationMode, 0);
  EXPECT_EQ(prefs_.markerInk, 2);
  EXPECT_EQ(prefs_.markerThick, 1);
  EXPECT_EQ(prefs_.buttonFlags, 3);
  // A zero first byte is enough to make the folder an empty string; the bytes after it are not
  // checked.
  EXPECT_EQ(prefs_.toolFolder[0], '\0');
  EXPECT_EQ(prefs_.pictureColor, 0xFFFFFFu);
  EXPECT_FLOAT_EQ(prefs_.newInteriorOpacity, 0.5f);
  EXPECT_FLOAT_EQ(prefs_.oldInteriorOpacity, 0.75f);
  EXPECT_EQ(prefs_.accelerationMode, 1);
  for (int32_t style : prefs_.currentStyles) EXPECT_EQ(style, 2);
}

TEST_F(PreferencesDefaultsTest, TheResolutionIsTheScreensAndTheUnitsFollowIt) {
  Prefs_SetDefaults(prefs_, true);
  EXPECT_EQ(prefs_.screenResolution, 120);
  EXPECT_EQ(prefs_.resolutionSetting, 120);
  EXPECT_DOUBLE_EQ(prefs_.pixelsPerUnit[0], 1.0);
  // The factors follow from 120 dots per inch: one pixel is 1, a centimetre is 120 / 2.54, about
  // 47.24 pixels, and an inch is 120.
  EXPECT_DOUBLE_EQ(prefs_.pixelsPerUnit[1], 120 / 2.54);
  EXPECT_DOUBLE_EQ(prefs_.pixelsPerUnit[2], 120.0);
}

TEST_F(PreferencesDefaultsTest, OnlyStartUpClearsTheTwoTextsAndTheStartCount) {
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    // A new record is filled for each pass, so what the first pass leaves cannot hide a missing
    // clear in the second. The flag governs only startCount, textA and textB among the fields
    // checked here; toolFolder is emptied in both passes.
    PreferencesRecord prefs;
    prefs.startCount = 7;
    std::strcpy(prefs.textA, "kept a");
    std::strcpy(prefs.textB, "kept b");
    std::strcpy(prefs.toolFolder, "/tools");
    Prefs_SetDefaults(prefs, clear);
    EXPECT_EQ(prefs.startCount, clear ? 0 : 7);
    EXPECT_STREQ(prefs.textA, clear ? "" : "kept a");
    EXPECT_STREQ(prefs.textB, clear ? "" : "kept b");
    EXPECT_STREQ(prefs.toolFolder, "");
  }
}

TEST_F(PreferencesDefaultsTest, DerivedValuesKeepTheSampleCountsWithinTheirLimits) {
  // The maximum is raised to at least 22, and both sample counts are then held between 22 and that
  // maximum. In the second case 5 and 21 rise to 22, in the third 5000 and 1001 drop to 1000. In
  // the last the maximum itself goes from 10 to 22, which leaves 22 as the only value allowed.
  struct Case {
    int32_t maximum, locus, plot;
    int32_t wantMaximum, wantLocus, wantPlot;
  } const cases[] = {
      {250000, 500, 750, 250000, 500, 750},
      {250000, 5, 21, 250000, 22, 22},
      {1000, 5000, 1001, 1000, 1000, 1000},
      {10, 5, 50, 22, 22, 22},
  };
  for (const Case& c : cases) {
    PreferencesRecord prefs;
    // 254 dots per inch gives exactly 254 / 2.54 = 100 pixels per centimetre, and differs from the
    // platform's 120, so the factor must come from the record's own resolution.
    prefs.screenResolution = 254;
    prefs.maximumSamples = c.maximum;
    prefs.locusSamples = c.locus;
    prefs.plotSamples = c.plot;
    // A style of 4 comes back as 2, the same value the defaults give every entry.
    prefs.currentStyles[1] = 4;
    Prefs_UpdateDerived(prefs);
    EXPECT_EQ(prefs.maximumSamples, c.wantMaximum);
    EXPECT_EQ(prefs.locusSamples, c.wantLocus);
    EXPECT_EQ(prefs.plotSamples, c.wantPlot);
    EXPECT_EQ(prefs.currentStyles[1], 2);
    EXPECT_DOUBLE_EQ(prefs.pixelsPerUnit[1], 100.0);
  }
}

TEST_F(PreferencesDefaultsTest, ThePlainStorageSetsTheDefaultsAndANewSketchCarriesThem) {
  const size_t live = CoreLiveBlocks();
  SetObjectSizeSource(&testing::TestObjectSize);
  // A nonzero count makes the clearing visible: it reads 0 afterwards only if the storage passes
  // on its second argument, 1, as the start-up flag.
  GlobalPreferences().startCount = 3;
  PreferencesStorageInUse().SetDefaults(GlobalPreferences(), 1);
  EXPECT_EQ(GlobalPreferences().startCount, 0);

  int document = 0;
  // No preferences are passed in, so the sketch has to take its values from the global record just
  // filled. The window colour checked below has therefore travelled from the platform through that
  // record into the sketch.
  Sketch* sketch = Sketch_Create(reinterpret_cast<CoreDocument*>(&document));
  ASSERT_NE(sketch, nullptr);
  const SketchDefaults& s = sketch->preferences;
  EXPECT_EQ(s.distanceUnit, 1);
  EXPECT_EQ(s.angleUnit, 1);
  EXPECT_EQ(s.colorScheme[7], kDarkWindow);
  EXPECT_EQ(s.colorScheme[0], kDefaultCustomColors[1]);
  EXPECT_EQ(s.textStyles[0].fields[1], 24);
  EXPECT_EQ(s.textStyles[2].fields[0], 2);
  EXPECT_EQ(s.randomInteriorColors, 1);
  for (int32_t p : s.precisions) EXPECT_EQ(p, 2);
  Sketch_Destroy(sketch);
  SetCurrentSketch(nullptr);
  ActivateCurrentSketch();
  SetCurrentSketch(nullptr);
  SetObjectSizeSource(nullptr);
  // Compared only after the sketch is destroyed and no sketch is current, so a block still held by
  // either step would show as a higher count.
  EXPECT_EQ(CoreLiveBlocks(), live);
}

}  // namespace
}  // namespace vgp
