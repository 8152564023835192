#pragma once
// Plot Value: a point on a path at a value, typed or measured, with the
// dialog's range text that tells whether the value lies on the path; and the
// test of a value against a path's domain that other commands share.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kPlotValueExecute = 30;

// What an object may fill in the dialog.
enum PlotValueClass : int32_t { kPlotValueNeither = 0, kPlotValueValue = 1, kPlotValuePath = 2 };
PlotValueClass PlotValue_Classify(const GObj* object);

// Items of string list 17 that make the range text.
inline constexpr int32_t kRangeTextInRange = 124;
inline constexpr int32_t kRangeTextOutside = 125;
inline constexpr int32_t kRangeTextUnavailable = 126;
inline constexpr int32_t kRangeTextMinusInfinity = 127;
inline constexpr int32_t kRangeTextInfinity = 128;

// The range text as its pieces: the template item (0: no text), the two ends
// of the path's range with their digits (an infinite end reads item 127 or
// 128), and whether OK is available.
struct PlotValueRange {
  int32_t item = 0;
  double ends[2] = {};
  int32_t endItems[2] = {};  // 0 for a finite end
  int32_t digits[2] = {};
};

struct PlotValueModel {
  double number = 0.5;
  GObj* value = nullptr;  // a measured value in place of the number
  GObj* path = nullptr;
  PlotValueRange range;
  bool okEnabled = false;
  // What the range text was last built for.
  bool built = false;
  bool builtAvailable = false;
  double builtValue = 0;
  const GObj* builtPath = nullptr;
  // Whether the value was typed or measured decides OK, so a switch between
  // them with the same number rebuilds too.
  const GObj* builtValueObject = nullptr;
};

// Digits of a finite end of the range: 1 for 0, none above 1000, else 1 and
// one more for each power of ten the magnitude lies below 1, at most 6.
int32_t PlotValue_RangeDigits(double end);

// Rebuilds the range text and the OK state when the value or the path
// changed; answers whether it rebuilt them.
bool PlotValue_UpdateRangeText(PlotValueModel& model);

// Whether the value (the value object's, when given: false when that is
// undefined or infinite) may be plotted on the path: always on closed paths
// and lines, within the parameter range on segments and rays.
bool IsValueInPathDomain(double value, const GObj* path, const GObj* valueObject);

// Makes the recipes that plot a value on a path ask before plotting outside
// the path's domain (false takes the question away again).
void InstallRecipeDomainTest(bool install);

void Command_PlotValue(int32_t argument);

}  // namespace vgp
