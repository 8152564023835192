// The program's default preferences and the values derived from them.

#include "VGPCore/construction/sketch/preferences_defaults.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/text/styled/default_text_styles.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Fills a preferences record with its starting values and works out the fields that depend on
// others. Prefs_SetDefaults writes the sketch template first, then the application settings, and
// runs Prefs_UpdateDerived both before and after it asks the platform for the screen's resolution.
// Prefs_UpdateDerived takes its inputs from the record itself, so the resolution and the sample
// counts must be stored before it is called.
constexpr int32_t kDefaultTextOptions[7] = {1, 0, 1, 1, 0, 1, 1};
constexpr int32_t kDefaultPrecision = 2;
constexpr int32_t kCentimetres = 1;
constexpr int32_t kDegrees = 1;
constexpr double kDefaultMotionSpeed = 1.188;
constexpr int32_t kDefaultLocusSamples = 500;
constexpr int32_t kDefaultPlotSamples = 750;
constexpr int32_t kDefaultMaximumSamples = 250'000;
constexpr int32_t kDefaultMaximumIterationSamples = 100'000;
constexpr int32_t kFewestSamples = 22;
constexpr int32_t kDefaultPickRadius = 2;
constexpr int32_t kDefaultMarkerInk = 2;
constexpr uint16_t kDefaultButtonFlags = 3;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr float kDefaultNewInteriorOpacity = 0.5f;
constexpr float kDefaultOldInteriorOpacity = 0.75f;
constexpr int32_t kDefaultAcceleration = 1;
constexpr int32_t kCurrentStyleDefault = 2;
// The resolution the derived values are first computed at, before the
// screen's is known.
constexpr int32_t kProvisionalResolution = 100;

ObjectAppearance AppearanceOfStyle(const MfsStyle& style) {
  // The copy below takes its length from the style, so a style with more fields than the
  // appearance would write past the end.
  static_assert(sizeof(ObjectAppearance::fields) / sizeof(int16_t) == kStyleFieldCount);
  ObjectAppearance appearance;
  std::copy(style.field.begin(), style.field.end(), appearance.fields);
  return appearance;
}

void SetSketchDefaults(SketchDefaults& sketch) {
  std::copy(std::begin(kDefaultTextOptions), std::end(kDefaultTextOptions), sketch.textOptions);
  for (int k = 0; k < kDefaultTextStyles; ++k) {
    MfsStyle style;
    GetDefaultTextStyle(style, k);
    sketch.textStyles[k] = AppearanceOfStyle(style);
  }
  SchemeColorTable colors{};
  InitColorScheme(colors, Platform().WindowColor());
  std::copy(colors.begin(), colors.end(), sketch.colorScheme);
  sketch.traceFading = 0;
  sketch.updateObjectsWithNewColor = 1;
  sketch.randomInteriorColors = 1;
  std::fill(std::begin(sketch.precisions), std::end(sketch.precisions), kDefaultPrecision);
  sketch.distanceUnit = kCentimetres;
  sketch.angleUnit = kDegrees;
  sketch.styleChangesBecomeDefaults = 1;
  sketch.textStylesSet = 0;
}

// The lower bound wins: 5 becomes 22, and 900 with a maximum of 750 becomes 750. A maximum below
// 22 could be exceeded, so the caller raises it first.
int32_t ClampSamples(int32_t samples, int32_t maximum) {
  return samples < kFewestSamples ? kFewestSamples : std::min(samples, maximum);
}

}  // namespace

void Prefs_SetDefaults(PreferencesRecord& prefs, bool clearTexts) {
  // Guards the colour copy in SetSketchDefaults, which takes its length from the scheme table and
  // not from the record's array.
  static_assert(kSchemeColorCount == kColorSchemeSize);
  SetSketchDefaults(prefs.sketch);
  prefs.backgroundTickDelay = 1;
  prefs.motionSpeed = kDefaultMotionSpeed;
  prefs.locusSamples = kDefaultLocusSamples;
  prefs.plotSamples = kDefaultPlotSamples;
  prefs.maximumSamples = kDefaultMaximumSamples;
  prefs.maximumIterationSamples = kDefaultMaximumIterationSamples;
  prefs.clipboardBitmapScale = 1;
  prefs.clipboardBitmapOnly = 0;
  prefs.pickRadius = kDefaultPickRadius;
  prefs.doubleClickDeselects = 0;
  prefs.exportArrowheads = 1;
  prefs.oldDocumentCodePage = GetDefaultTextEncoding();
  prefs.useOldDocumentCodePage = 0;
  prefs.polygonBoundaries = 0;
  prefs.informationMode = 0;
  prefs.markerInk = kDefaultMarkerInk;
  prefs.markerThick = 1;
  prefs.buttonFlags = kDefaultButtonFlags;
  std::memset(prefs.toolFolder, 0, sizeof prefs.toolFolder);
  if (clearTexts) {
    prefs.startCount = 0;
    std::memset(prefs.textA, 0, sizeof prefs.textA);
    std::memset(prefs.textB, 0, sizeof prefs.textB);
  }
  prefs.pictureColor = kWhite;
  prefs.newInteriorOpacity = kDefaultNewInteriorOpacity;
  prefs.oldInteriorOpacity = kDefaultOldInteriorOpacity;
  prefs.accelerationMode = kDefaultAcceleration;

  prefs.screenResolution = kProvisionalResolution;
  Prefs_UpdateDerived(prefs);
  // The first pass left the unit factors at 100 dots per inch, so they must be computed again once
  // the screen's value is stored. At 96, an inch goes from 100 to 96 pixels.
  prefs.screenResolution = Platform().ScreenDotsPerInch();
  Prefs_UpdateDerived(prefs);
  prefs.resolutionSetting = prefs.screenResolution;
}

void Prefs_UpdateDerived(PreferencesRecord& prefs) {
  const double resolution = prefs.screenResolution;
  // The index is the distanceUnit code: pixel, centimetre, inch. At 96 dots per inch a centimetre
  // is 96 / 2.54, about 37.8 pixels.
  prefs.pixelsPerUnit[0] = 1.0;
  prefs.pixelsPerUnit[1] = resolution / 2.54;
  prefs.pixelsPerUnit[2] = resolution;
  prefs.maximumSamples = std::max(prefs.maximumSamples, kFewestSamples);
  prefs.locusSamples = ClampSamples(prefs.locusSamples, prefs.maximumSamples);
  prefs.plotSamples = ClampSamples(prefs.plotSamples, prefs.maximumSamples);
  // This happens on every call, so current styles chosen earlier go back to 2 whenever the derived
  // values are refreshed.
  std::fill(std::begin(prefs.currentStyles), std::end(prefs.currentStyles), kCurrentStyleDefault);
}

}  // namespace vgp
