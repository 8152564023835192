// Plot Points: the model, its conversions between Cartesian and polar numbers, and the plotted point.

#include "VGPCore/interaction/commands/plot_point_command.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

#include <cmath>
#include <numbers>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/interaction/commands/construction_recipes.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/interaction/commands/plot_picking.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Turns two coordinates, typed or measured, into a plotted point. Command_PlotPoints fills a
// model, shares it with the dialog and the pick session, and on OK hands it to PlotPoint_Apply,
// which gets a coordinate system and builds the point on it. While the dialog runs,
// PlotPoint_ModeChanged rewrites typed numbers when the mode switches and can apply the model
// early. A field's measured value takes precedence over its typed number: measured values become
// parents of the point, typed numbers are stored with it.
constexpr int kPlotPointsHelpTopic = 34;

constexpr int32_t kRadians = 0;
constexpr double kQuarterTurn = 1.5707963267949;
constexpr double kEighthTurn = 0.78539816339745;
constexpr uint32_t kOtherItemBits = 0x3FFFFFFF;
constexpr int kPicking = 1;

// Any angle unit other than radians counts as degrees; without a sketch the answer is radians.
bool InDegrees() {
  const Sketch* sketch = CurrentSketch();
  return sketch && sketch->preferences.angleUnit != kRadians;
}

// A measured value's number when it has a usable one.
bool ValueOf(const GObj* value, double& number) {
  // The number may already be overwritten when the finite test fails, so callers must ignore it on
  // false, as Current and Extent do by returning 0.
  return value && value->defined && ReadParentValue(value, number) && std::isfinite(number);
}

// The field's number now: its measured value's (0 when unusable), else the typed one.
double Current(const PlotNumberField& field) {
  if (!field.value) return field.number;
  double number = 0;
  return ValueOf(field.value, number) ? number : 0;
}

// The extent a field asks a new coordinate system to show; 0 for a measured
// value without a usable number.
double Extent(const PlotNumberField& field) {
  if (!field.value) return std::fabs(field.number);
  double number = 0;
  return ValueOf(field.value, number) ? std::fabs(number) : 0;
}

// The order is fixed: first value, second value, system, with typed fields skipped.
// PlotPoint_Apply passes a non-null system, so 0 can only mean that an append failed, and the
// partial list is freed here.
ListHandle PointParents(const PlotPointModel& model, GObj* system) {
  ListHandle list = 0;
  for (GObj* p : {model.first.value, model.second.value, system}) {
    if (p && !PointerList_Append(&list, p)) {
      PointerList_Free(&list);
      return 0;
    }
  }
  return list;
}

// The complement of PointParents: a field without a measured value puts its number here. With two
// measured values there is nothing to store and the result is 0, which is no failure.
ListHandle PointNumbers(const PlotPointModel& model) {
  const bool first = !model.first.value;
  const bool second = !model.second.value;
  if (first && second)
    return MakeParameterBlockList(MakeCircleParameterBlock(model.first.number, model.second.number), 4);
  if (first) return MakeParameterBlockList(MakeSingleParameterBlock(model.first.number), 2);
  if (second) return MakeParameterBlockList(MakeSingleParameterBlock(model.second.number), 2);
  return 0;
}

}  // namespace

// The two flags select one of four consecutive rows, so the offsets must follow the row table's
// order. Polar with only the second field measured gives 81 + 0 + 1 = 82.
int32_t PlotPoint_Row(int32_t mode, bool firstIsValue, bool secondIsValue) {
  const int32_t base = mode == kPlotCartesian ? kFirstPlottedRow : kFirstPolarPlottedRow;
  return base + (firstIsValue ? 2 : 0) + (secondIsValue ? 1 : 0);
}

PlotPointModel PlotPoint_InitialModel() {
  PlotPointModel model;
  const GObj* system = CurrentCoordinateSystem();
  if (system && CoordinateSystemOf(system)->gridForm == kGridPolar) {
    // Both modes are set alike so that the dialog's first callback sees no switch and leaves these
    // starting numbers unconverted.
    model.mode = model.previousMode = kPlotPolar;
    model.first.number = 1;
    model.second.number = InDegrees() ? 45 : kEighthTurn;
  } else {
    model.mode = model.previousMode = kPlotCartesian;
    model.first.number = 1;
    model.second.number = 1;
  }
  return model;
}

void PlotPoint_ModeChanged(PlotPointModel& model) {
  if (model.mode != model.previousMode) {
    // Both old coordinates are read before either field is written, since each new one depends on
    // both. Cartesian (1, 1) becomes r = 1.414 and theta = 45 in degrees; switching back gives (1,
    // 1) again.
    const double a = Current(model.first);
    const double b = Current(model.second);
    double u = 0, v = 0;
    if (model.mode == kPlotCartesian) {
      const double theta = InDegrees() ? b * kRadiansPerDegree : b;
      u = a * std::cos(theta);
      v = a * std::sin(theta);
    } else {
      u = std::sqrt(a * a + b * b);
      // Split off because b / a would divide by zero; the origin lands here too and gets a
      // positive quarter turn. Otherwise atan covers only the right half plane, so a negative a
      // adds half a turn, and a positive a with negative b adds a full one: (1, -1) gives 7/4 pi,
      // or 315 degrees.
      if (a == 0) {
        v = b < 0 ? -kQuarterTurn : kQuarterTurn;
      } else {
        v = std::atan(b / a);
        if (a < 0) v += std::numbers::pi;
        if (a > 0 && b < 0) v += 2 * std::numbers::pi;
      }
      if (InDegrees()) v *= kDegreesPerRadian;
    }
    // A measured field keeps its object, and the converted result for it is dropped.
    if (!model.first.value) model.first.number = u;
    if (!model.second.value) model.second.number = v;
    model.previousMode = model.mode;
  }
  // Runs after the conversion, so the numbers applied already belong to the current mode. Clearing
  // the request keeps the next callback from plotting again, and clearing the values frees both
  // fields for new picks.
  if (model.applyRequest) {
    PlotPoint_Apply(model);
    model.applyRequest = 0;
    model.first.value = nullptr;
    model.second.value = nullptr;
  }
}

GObj* PlotPoint_Apply(PlotPointModel& model) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  // Must come before Extent and PointNumbers read the number, as both work in radians: a typed 45
  // becomes about 0.785. A measured angle is passed on as an object and is not converted here.
  if (model.mode == kPlotPolar && InDegrees()) model.second.number *= kRadiansPerDegree;
  // The absolute values only size a new system; the point keeps its signs.
  const double xExtent = Extent(model.first);
  const double yExtent = Extent(model.second);
  DocumentServicesInUse().PublishVisibleRect(sketch);
  const int32_t form = model.mode == kPlotCartesian ? kGridSquare : kGridPolar;
  GObj* system = Marks_FindCoordinateSystem(form, 0, 0, true, nullptr, false, xExtent, yExtent);
  if (!system) return nullptr;
  const int32_t row = PlotPoint_Row(model.mode, model.first.value != nullptr, model.second.value != nullptr);
  ListHandle parents = PointParents(model, system);
  if (!parents) return nullptr;
  uint16_t flags = 0;
  GObj* point =
      CreateConstrainedObject(0, ConstraintRow{row}, parents, nullptr, PointNumbers(model), true, true, &flags);
  if (!point) return nullptr;
  SketchServicesInUse().ShowLabelIfWanted(point);
  Selection_Clear();
  Selection_Add(point);
  Rect16 area = kEmptyRect16;
  RecomputeObject(point, &area, true);
  UniteDirtyArea(sketch, area);
  return point;
}

// Both values must be usable before any system is looked for, so a failure changes nothing in the
// sketch. The grid asked for is square, whatever form the current system has.
GObj* PlotPoint_SystemForValues(const GObj* first, const GObj* second) {
  Sketch* sketch = CurrentSketch();
  double x = 0;
  double y = 0;
  if (!sketch || !ValueOf(first, x) || !ValueOf(second, y)) return nullptr;
  DocumentServicesInUse().PublishVisibleRect(sketch);
  return Marks_FindCoordinateSystem(kGridSquare, 0, 0, true, nullptr, false, std::fabs(x), std::fabs(y));
}

void InstallValueSystemRoutine(bool install) { SetValueSystemRoutine(install ? &PlotPoint_SystemForValues : nullptr); }

void Command_PlotPoints(int32_t argument) {
  if (static_cast<uint32_t>(argument) & kOtherItemBits) return;
  if (!CurrentSketch()) return;
  PlotPointModel model = PlotPoint_InitialModel();
  Host().FlushDirtyRegion(false);
  const DialogCompletion modeChanged = [](void* record, int) {
    PlotPoint_ModeChanged(*static_cast<PlotPointModel*>(record));
    return 0;
  };
  bool confirmed = false;
  {
    // The dialog's fields take objects clicked in the sketch while it runs.
    const PlotPickSession picking(model);
    confirmed = Host().RunDialogOfKind(kPicking, modeChanged, kDialogPlotPoint, &model, kPlotPointsHelpTopic);
  }
  // Cancelling skips only this last point; those already made through applyRequest while the
  // dialog ran are not taken back here.
  if (!confirmed) return;
  PlotPoint_Apply(model);
}

}  // namespace vgp
