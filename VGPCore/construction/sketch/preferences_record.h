#pragma once
// The global preferences record: every sketch's defaults and the application settings.
//
// All settings of the program live in one global record. Its first part, the
// sketch defaults, is the template of every new sketch: each sketch carries
// its own copy, which its page stores and the preferences edit for the front
// document. The rest holds application settings that exist once. Defaults,
// the derived values and the preferences file are kept by the preferences
// code; the record's fields are what every part reads.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int kColorSchemeSize = 15;
inline constexpr int kDefaultTextStyles = 6;

// The places of the options in `SketchDefaults::textOptions`.
inline constexpr int kLabelMeasuredObjectsOption = 0;
inline constexpr int kLabelAllNewPointsOption = 1;
inline constexpr int kShowTextBarOption = 2;
inline constexpr int kItalicLabelsOption = 3;
inline constexpr int kNewFunctionsUseYOption = 4;
inline constexpr int kParametersShowEditBoxOption = 5;
inline constexpr int kUpdateLabelStylesOption = 6;

struct SketchDefaults {
  // Automatically label measured objects; label all new points; show the text
  // toolbar while editing; mathematical labels in italics; new functions use
  // the "y=" notation; new parameters show an edit box; update existing
  // objects when the label style changes.
  int32_t textOptions[7] = {};
  // The default appearance of each appearance class (labels, texts, values,
  // buttons, tables, axes).
  ObjectAppearance textStyles[kDefaultTextStyles] = {};
  // Colours 0..8 of the colour page (7 the background), 9..14 derived.
  uint32_t colorScheme[kColorSchemeSize] = {};
  int32_t traceFading = 0;  // 0 none; v > 0 fades; negative: off, remembering v
  int32_t updateObjectsWithNewColor = 0;
  int32_t randomInteriorColors = 0;
  int32_t precisions[3] = {};  // distances, angles, other values
  int32_t distanceUnit = 0;    // 0 pixel, 1 centimetre, 2 inch
  int32_t angleUnit = 0;       // 0 radian, 1 degree, 2 directed degree
  // Kept in memory only: whether a style given to objects also becomes the
  // default of their appearance class, and a bit per class whose default
  // was changed so.
  int32_t styleChangesBecomeDefaults = 1;
  uint32_t textStylesSet = 0;

  friend bool operator==(const SketchDefaults&, const SketchDefaults&) = default;
};

struct PreferencesRecord {
  SketchDefaults sketch;
  // Application settings.
  int32_t backgroundTickDelay = 0;  // background sketches tick 33 ms + the idle delay
  double motionSpeed = 0.0;
  int32_t resolutionSetting = 0;
  int32_t locusSamples = 0;
  int32_t plotSamples = 0;
  int32_t maximumSamples = 0;
  int32_t maximumIterationSamples = 0;
  int32_t clipboardBitmapScale = 0;
  int32_t clipboardBitmapOnly = 0;
  int32_t pickRadius = 0;
  int32_t doubleClickDeselects = 0;
  int32_t exportArrowheads = 0;
  int32_t oldDocumentCodePage = 0;
  int32_t useOldDocumentCodePage = 0;
  int32_t polygonBoundaries = 0;
  int32_t informationMode = 0;
  int32_t markerInk = 0;
  int32_t markerThick = 0;
  uint16_t buttonFlags = 0;
  char toolFolder[2048] = {};  // UTF-8, zero-terminated
  int32_t startCount = 0;
  char textA[256] = {};
  char textB[256] = {};
  int32_t screenResolution = 0;   // dots per inch in effect
  double pixelsPerUnit[3] = {};   // pixels per distance unit, derived
  int32_t currentStyles[3] = {};  // line style, line width, point size of new objects
  uint32_t pictureColor = 0;
  float newInteriorOpacity = 0.0f;
  float oldInteriorOpacity = 0.0f;
  int32_t accelerationMode = 0;
};

PreferencesRecord& GlobalPreferences();

}  // namespace vgp
