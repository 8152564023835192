#pragma once
// The handlers of the property groups that edit marks, animate, link and
// presentation buttons, iterations and functions drawn from data, with the
// meaning of each of their fields. The pages read the fields by these names;
// the live update of the open sheet writes some of them to the object at once.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/interaction/properties/property_group_table.h"

namespace vgp {

// The word of a point array that says it traces a point.
inline constexpr int32_t kTracedPointKind = 1;
inline bool DescendsFrom(const GObj* object, int32_t genus) {
  return GenusIsA(GenusRow{object->genus}, GenusRow{genus});
}

// --- group 2: marks -----------------------------------------------------------------
// Angle marks use fields 0 to 2, tick marks fields 1, 3 and 4. The stroke
// count is kept less one, between the field's lower and upper limits.
enum MarkerField : size_t {
  kMarkerAngleForm = 0,       // 0..3: the row among 116..119 (minor, major, counter-clockwise, clockwise)
  kMarkerStrokes = 1,         // the count less one
  kMarkerAngleArrow = 2,      // the arrowhead on the outermost arc
  kMarkerTickStyle = 3,       // strokes, arrow, hollow arrow, filled arrow
  kMarkerTickPointsBack = 4,  // the arrow points towards decreasing t; only for an arrow style
};
int32_t MarkerGroup(int32_t mode, GObj* object, PropertyField* state);

// --- group 4: plots and loci -----------------------------------------------------------
enum PlotField : size_t {
  kPlotSamples = 0,     // the sample count, between lower and upper
  kPlotDrawing = 1,     // 0 continuous, 1 discrete; offered for curves of points
  kPlotRangeStart = 3,  // a real in the units the sketch shows it in; offered (state bit 0) with a domain
  kPlotRangeEnd = 4,
  kPlotEndPoints = 6,   // arrows and end points at free ends; offered with the drawing
  kPlotDistortion = 7,  // a traced picture's allowed distortion: its tolerance class 0..3
};
int32_t PlotGroup(int32_t mode, GObj* object, PropertyField* state);
// Whether the page offers continuous or discrete drawing (and the end
// points): function plots, parametric and polar curves, loci of points.
bool PlotGroup_OffersDrawing(const GObj* object);
// Curves and parameter loci have a domain on the page.
bool PlotGroup_HasDomain(const GObj* object);
enum class PlotDomainUnit { kNone, kAngle, kDistance };
// What the domain measures: an angle for polar function plots and loci of
// angle parameters, a distance for loci of distance parameters.
PlotDomainUnit PlotGroup_DomainUnit(const GObj* object);
// The factor from the kept domain (radians, pixels) to the one shown.
double PlotGroup_DomainFactor(const GObj* object);

// --- group 6: animate buttons ---------------------------------------------------------
// Fields 0 and 1 are the core's own (field 0 holds the page model); field 2
// lists the targets (a PropertyObjectList), field 3 holds the availability
// bits of the selected target's controls and field 4 that target, counted
// from 1. Fields 5 to 13 are the selected target's settings.
enum AnimationGroupField : size_t {
  kAnimationModel = 0,
  kAnimationTargets = 2,
  kAnimationAvailability = 3,
  kAnimationSelected = 4,
  kAnimationDirection = 5,
  kAnimationSpeedClass = 6,
  kAnimationCustomSpeed = 7,
  kAnimationOnce = 8,
  kAnimationDiscrete = 9,
  kAnimationRate = 10,
  kAnimationPeriod = 11,
  kAnimationRangeLow = 12,
  kAnimationRangeHigh = 13,
};
int32_t AnimationGroup(int32_t mode, GObj* object, PropertyField* state);
// Stores the edited fields into the selected target's setting (or loads the
// fields of a newly selected target); true when the page must reload.
bool AnimationGroup_Update(PropertyField* state);

// --- group 10: link buttons -----------------------------------------------------------
enum LinkField : size_t {
  kLinkMode = 0,    // 0 a page (and a button on it), 1 an address
  kLinkPage = 1,    // the page by its position in the document from 1; 0 missing
  kLinkButton = 2,  // the button by its position among the page's buttons that are not links; 0 none
  kLinkText = 3,    // the address (a text buffer)
};
inline constexpr int32_t kLinkTextCapacity = 1024;
int32_t LinkGroup(int32_t mode, GObj* object, PropertyField* state);
// The buttons a link may lead to on a page, in order: action buttons that are
// not links themselves.
bool IsLinkableButton(const GObj* object);

// --- group 11: presentation buttons ---------------------------------------------------
enum PresentationField : size_t {
  kPresentSequence = 0,  // 0 all at once, 1 one after another (offered with two or more actions)
  kPresentDeselect = 1,
  kPresentStopMotions = 2,
  kPresentEraseTraces = 3,
  kPresentEndMode = 4,   // 0 with the last, 1 with the first, 2 after the duration
  kPresentDuration = 5,  // seconds
  kPresentPause = 6,     // seconds between actions in sequence
};
// The longest pause or duration a button keeps, in seconds.
inline constexpr double kLongestPresentationPause = 300.0;
int32_t PresentationGroup(int32_t mode, GObj* object, PropertyField* state);

// --- group 12: iterations -------------------------------------------------------------
enum IterationField : size_t {
  kIterateDepth = 0,  // disabled when the depth comes from a value
  kIterateFinalOnly = 1,
  kIterateRandom = 2,        // only for rules with points on paths
  kIterateNewPositions = 3,  // 1 asks for new random positions
};
int32_t IterationGroup(int32_t mode, GObj* object, PropertyField* state);
// The rule an object of the iteration page iterates: an iterated image's
// second parent, the first parent of an iteration table, a rule itself.
GObj* IterationRuleOfObject(GObj* object);
// Writes the fields to the rule at once, refreshing it once; true when the
// page must reload (a depth that was lowered, a request that was served).
bool IterationGroup_Update(GObj* object, PropertyField* state);

// --- group 16: functions drawn from data ----------------------------------------------
enum FunctionField : size_t {
  kFunctionSmoothing = 0,  // 0..7
  kFunctionWithY = 1,      // written as y = ...
};
int32_t FunctionGroup(int32_t mode, GObj* object, PropertyField* state);
// Writes the smoothing to the object at once; true when it changed.
bool FunctionGroup_Update(GObj* object, PropertyField* state);

}  // namespace vgp
