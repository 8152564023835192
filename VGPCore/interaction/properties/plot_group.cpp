// The property group of point arrays: how many samples, drawn continuously or
// as separate samples, whether the free ends show arrows and end points, the
// distortion a traced picture may have, and the domain of curves that have
// one. The domain is shown in the units the sketch measures in and goes back
// to radians and pixels on OK, as one step the user can undo.

#include <algorithm>
#include <cmath>
#include <utility>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/loci/parameter_driver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "VGPCore/kinds/plots/plot_domain_drag.h"

namespace vgp {

namespace {

constexpr int32_t kLastToleranceClass = 3;

bool KnownMode(int32_t mode) { return mode >= kPropGather && mode <= kPropCancel; }

bool IsCurveRow(int32_t row) { return row == kFunctionPlotRow || row == kParametricCurveRow || row == kPolarCurveRow; }

}  // namespace

bool PlotGroup_OffersDrawing(const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array || object->constraint == kPictureImageRow) return false;
  return IsCurveRow(object->constraint) || DescendsFrom(object, kFunctionPlotGenus) ||
         DescendsFrom(object, kPointLocusGenus) || array->sampledKind == kTracedPointKind;
}

// A parameter locus has its parameter's range, a curve its own domain.
bool PlotGroup_HasDomain(const GObj* object) {
  return PointArrayOf(object) && (IsCurveRow(object->constraint) || object->constraint == kParameterLocusRow);
}

PlotDomainUnit PlotGroup_DomainUnit(const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array || !PlotGroup_HasDomain(object)) return PlotDomainUnit::kNone;
  if (object->constraint == kParametricCurveRow || object->constraint == kPolarCurveRow) return PlotDomainUnit::kNone;
  if (object->constraint == kFunctionPlotRow)
    return array->plotForm == kPlotFormPolarRadius ? PlotDomainUnit::kAngle : PlotDomainUnit::kNone;
  if (array->angleParameter) return PlotDomainUnit::kAngle;
  if (array->distanceParameter) return PlotDomainUnit::kDistance;
  return PlotDomainUnit::kNone;
}

double PlotGroup_DomainFactor(const GObj* object) {
  const PlotDomainUnit unit = PlotGroup_DomainUnit(object);
  const double factor = ParameterDisplayFactor(unit == PlotDomainUnit::kAngle, unit == PlotDomainUnit::kDistance);
  return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

int32_t PlotGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  auto* array = PointArrayOf(object);
  if (!array) return 0;
  const bool traced = array->sampledKind == kTracedPointKind;
  const bool picture = object->constraint == kPictureImageRow;
  if (mode == kPropGather) {
    f[kPlotSamples].value.integer = array->sampleCount;
    f[kPlotSamples].lower = traced ? kFewestPointSamples : kFewestObjectSamples;
    f[kPlotSamples].upper = GlobalPreferences().maximumSamples;
    f[kPlotSamples].state = kPropFieldEnabled;
    const bool drawing = PlotGroup_OffersDrawing(object);
    f[kPlotDrawing] = {0, drawing ? kPropFieldEnabled : kPropFieldHidden, 0, {.integer = array->discrete ? 1 : 0}, 1,
                       0};
    f[kPlotEndPoints] = {
        0, drawing ? kPropFieldEnabled : kPropFieldHidden, 0, {.integer = array->endHandles ? 1 : 0}, 1, 0};
    const int32_t tolerance = picture ? PictureLocus_ToleranceClass(object) : -1;
    f[kPlotDistortion] = {0,
                          tolerance >= 0 ? kPropFieldChoice : kPropFieldHidden,
                          0,
                          {.integer = std::max(tolerance, 0)},
                          kLastToleranceClass,
                          0};
    if (PlotGroup_HasDomain(object)) {
      const double factor = PlotGroup_DomainFactor(object);
      f[kPlotRangeStart] = {0, kPropFieldEnabled, 0, {.real = array->rangeStart * factor}, 0, 0};
      f[kPlotRangeEnd] = {0, kPropFieldEnabled, 0, {.real = array->rangeEnd * factor}, 0, 0};
    } else {
      f[kPlotRangeStart] = {};
      f[kPlotRangeEnd] = {};
    }
    return 0;
  }
  if (mode != kPropApply) return 0;
  const bool script = InToolScriptMode();
  bool changed = false;
  int32_t result = 0;
  const int32_t discrete = f[kPlotDrawing].value.integer != 0 ? 1 : 0;
  if (f[kPlotDrawing].state != kPropFieldHidden && discrete != array->discrete) {
    array->discrete = discrete;
    InvalidateObject(object);
    changed = true;
  }
  const int32_t tolerance = static_cast<int32_t>(f[kPlotDistortion].value.integer);
  if (f[kPlotDistortion].state != kPropFieldHidden && tolerance >= 0 && tolerance <= kLastToleranceClass &&
      tolerance != PictureLocus_ToleranceClass(object)) {
    changed = PictureLocus_SetToleranceClass(object, tolerance) || changed;
  }
  const int32_t ends = f[kPlotEndPoints].value.integer != 0 ? 1 : 0;
  if (f[kPlotEndPoints].state != kPropFieldHidden && ends != (array->endHandles != 0 ? 1 : 0)) {
    array->endHandles = ends;
    InvalidateObject(object);
    changed = true;
  }
  const int32_t fewest = f[kPlotSamples].lower;
  const auto wanted = static_cast<int32_t>(
      std::clamp<int64_t>(f[kPlotSamples].value.integer, fewest, std::max(fewest, f[kPlotSamples].upper)));
  if (wanted != array->sampleCount) changed = PointArray_SetSampleCount(object, wanted) || changed;
  // A tool's definition shows no domain of its own, so none is read back.
  if (!script && (f[kPlotRangeStart].state & 1) != 0 && PlotGroup_HasDomain(object)) {
    const double factor = PlotGroup_DomainFactor(object);
    const double shownStart = f[kPlotRangeStart].value.real;
    const double shownEnd = f[kPlotRangeEnd].value.real;
    // Compared as shown, so that a domain the user left alone is not moved by
    // the round trip through degrees or distance units.
    const bool edited = shownStart != array->rangeStart * factor || shownEnd != array->rangeEnd * factor;
    double start = shownStart / factor;
    double end = shownEnd / factor;
    if (edited && std::isfinite(start) && std::isfinite(end)) {
      if (end < start) std::swap(start, end);
      // Without its undo step the domain stays as it was.
      if (object != PropertiesJustCreatedObject()) result = PlotDomain_RecordUndo(object);
      if (result == 0) {
        array->rangeStart = start;
        array->rangeEnd = end;
        changed = true;
      }
    }
  }
  if (changed && !script) RecomputeDependents(object);
  return result;
}

}  // namespace vgp
