// Plot Value: the model, the range text, the domain test and the point on the path.

#include "VGPCore/interaction/commands/plot_value_command.h"

#include "VGPCore/interaction/commands/construction_recipes.h"

#include <cmath>
#include <optional>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/commands/plot_picking.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_visibility.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Places a point on a path at a parameter value, typed or measured. Command_PlotValue fills a
// model from the selection, asks DefaultPath for a path when none is selected, runs the dialog
// with picking enabled, and creates the point as a batch of one. PlotValue_UpdateRangeText must
// run before the dialog opens and after each change, since it sets both the range shown and
// whether OK is enabled. IsValueInPathDomain makes the final check after OK and also serves the
// construction recipes.
constexpr int kPlotValueHelpTopic = 36;

constexpr int32_t kMissingAxisList = 9;
constexpr int32_t kMissingAxisTitle = 204;
constexpr int32_t kMissingAxisQuestion = 205;
constexpr int32_t kOutsideRangeQuestion = 152;
constexpr int kPicking = 1;
constexpr int32_t kMostDigits = 6;
constexpr double kNoDigitsAbove = 1000;
// The undo step names a point.
constexpr int32_t kPointDisplayCode = kPointGenus * 2 - 2;

bool IsA(const GObj* o, int32_t genus) { return GenusIsA(GenusRow{o->genus}, GenusRow{genus}); }

// The path's parameter range; false for an object that is no path.
bool PathRange(const GObj* path, double& low, double& high) {
  const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
  if (!methods || !methods->pointAtNormalized) return false;
  // With a null second argument the returned point carries the ends of the domain instead of a
  // position: x is the low end, y the high one.
  const NormalizedPoint domain = methods->pointAtNormalized(path, nullptr);
  low = domain.point.x;
  high = domain.point.y;
  return true;
}

// Closed paths and lines accept any value, so callers ask this before comparing with a range. The
// path must not be null.
bool Unbounded(const GObj* path) {
  const PathMethods* methods = PathMethodsOf(path);
  if (!methods || !methods->endType) return false;
  const int32_t end = methods->endType(path);
  return end == kPathEndClosed || end == kPathEndLine;
}

// The model's value: the value object's (false when it has none usable) or the number.
bool ModelValue(const PlotValueModel& model, double& value) {
  if (!model.value) {
    value = model.number;
    return true;
  }
  return model.value->defined && ReadParentValue(model.value, value) && std::isfinite(value);
}

bool Shown(const GObj* o) { return o && o->defined && o->visibility == kObjectShown; }

// The horizontal axis of a system when it is shown and defined.
GObj* ShownHorizontalAxis(GObj* system, bool shownOnly) {
  if (!system) return nullptr;
  for (size_t i = 0; i < PointerList_Count(system->parents); ++i) {
    auto* axis = static_cast<GObj*>(PointerList_At(system->parents, i));
    const AxisObject* record = AxisOf(axis);
    if (record && record->horizontal && axis->defined && (!shownOnly || Shown(axis))) return axis;
  }
  return nullptr;
}

bool SomeVisiblePath(const Sketch& sketch) {
  for (const GObj* o = sketch.firstObject; o; o = o->nextInOrder) {
    if (IsA(o, kPathGenus) && Shown(o) && RectsOverlap(o->bounds, sketch.visibleRect)) return true;
  }
  return false;
}

// The path to plot on when none is selected; null ends the command.
GObj* DefaultPath(Sketch& sketch, bool& emptyField) {
  emptyField = false;
  DocumentServicesInUse().PublishVisibleRect(&sketch);
  if (GObj* axis =
          ShownHorizontalAxis(Marks_FindCoordinateSystem(kGridSquare, 0, 0, false, nullptr, false, 0, 0), true)) {
    return axis;
  }
  if (SomeVisiblePath(sketch)) {
    emptyField = true;
    return nullptr;
  }
  const std::u16string question = GetListString(kMissingAxisList, kMissingAxisQuestion);
  if (!Host().ShowMessageBoxTitled(kMissingAxisTitle, question, kMessageYesNo)) return nullptr;
  GObj* system = Marks_FindCoordinateSystem(kGridSquare, 0, 0, true, nullptr, false, 0, 0);
  if (!system) return nullptr;
  // Looked up before the axes are shown below, hence without the visibility condition.
  GObj* x = ShownHorizontalAxis(system, false);
  size_t hidden = 0;
  for (size_t i = 0; i < PointerList_Count(system->parents); ++i) {
    const auto* axis = static_cast<const GObj*>(PointerList_At(system->parents, i));
    hidden += axis->visibility != kObjectShown ? 1 : 0;
  }
  // Shows the system only when both axes are hidden; if one is visible, the other stays as it is.
  if (hidden == 2) SetCoordinateSystemShown(system, true);
  return x;
}

// A measured value becomes the first parent, ahead of the path; a typed number is stored in a
// parameter block instead. The row must match that choice, so both are decided by model.value.
GObj* PlotValue_Create(size_t, void* context, uint16_t* flags) {
  const auto& model = *static_cast<const PlotValueModel*>(context);
  ListHandle parents = 0;
  for (GObj* p : {model.value, model.path}) {
    if (p && !PointerList_Append(&parents, p)) {
      PointerList_Free(&parents);
      return nullptr;
    }
  }
  const int32_t row = model.value ? kPointAtValueRow : kPointAtStoredValueRow;
  const ListHandle block = model.value ? 0 : MakeParameterBlockList(MakeSingleParameterBlock(model.number), 2);
  GObj* point = CreateConstrainedObject(0, ConstraintRow{row}, parents, nullptr, block, true, false, flags);
  if (point) SketchServicesInUse().ShowLabelIfWanted(point);
  return point;
}

}  // namespace

PlotValueClass PlotValue_Classify(const GObj* object) {
  if (!object) return kPlotValueNeither;
  // Tested before the path genus, so an object that passed both tests would count as a value.
  if (IsA(object, kMeasurementGenus)) return kPlotValueValue;
  if (IsA(object, kPathGenus)) return kPlotValuePath;
  return kPlotValueNeither;
}

// Chooses decimals so that a small range end keeps a significant digit: 1500 gives 0, 25 gives 1,
// 0.05 gives 2 and 0.0005 gives 4. The count stops at 6, and zero, which would otherwise run to
// that limit, gets 1.
int32_t PlotValue_RangeDigits(double end) {
  const double magnitude = std::fabs(end);
  if (magnitude == 0) return 1;
  if (magnitude > kNoDigitsAbove) return 0;
  int32_t digits = 1;
  for (double power = 0.1; magnitude < power && digits < kMostDigits; power /= 10) ++digits;
  return digits;
}

// A value object replaces the number passed in, and an unusable one fails even on a path that
// accepts any value. Both ends of the range belong to the domain.
bool IsValueInPathDomain(double value, const GObj* path, const GObj* valueObject) {
  if (valueObject && !(valueObject->defined && ReadParentValue(valueObject, value) && std::isfinite(value))) {
    return false;
  }
  if (!path) return false;
  if (Unbounded(path)) return true;
  double low = 0, high = 0;
  return PathRange(path, low, high) && value >= low && value <= high;
}

void InstallRecipeDomainTest(bool install) {
  // The 0 is overwritten by the value object's number. The unary plus turns the lambda into a
  // plain function pointer, so that both arms of the conditional fit together.
  SetRecipeDomainTest(install ? +[](const GObj* value, const GObj* path) { return IsValueInPathDomain(0, path, value); }
                              : nullptr);
}

// Returns whether anything was rebuilt. The inputs of the last run are kept in the model, and an
// identical call leaves the range and the OK state alone.
bool PlotValue_UpdateRangeText(PlotValueModel& model) {
  double value = 0;
  const bool available = ModelValue(model, value);
  // The number is compared only when available: an unusable one may be NaN, which never equals
  // itself and would force a rebuild on every call.
  if (model.built && model.builtPath == model.path && model.builtValueObject == model.value &&
      model.builtAvailable == available && (!available || model.builtValue == value)) {
    return false;
  }
  model.built = true;
  model.builtPath = model.path;
  model.builtValueObject = model.value;
  model.builtAvailable = available;
  model.builtValue = value;
  // Reset first, so the early returns below leave no ends or digits from the previous path.
  model.range = PlotValueRange{};
  if (!model.path) {
    model.okEnabled = false;
    return true;
  }
  double low = 0, high = 0;
  // Without a range there is nothing to violate, so OK is allowed whatever the value.
  if (Unbounded(model.path) || !PathRange(model.path, low, high)) {
    model.okEnabled = true;
    return true;
  }
  const bool inside = available && value >= low && value <= high;
  model.range.item = !available ? kRangeTextUnavailable : inside ? kRangeTextInRange : kRangeTextOutside;
  const double ends[2] = {low, high};
  for (int i = 0; i < 2; ++i) {
    model.range.ends[i] = ends[i];
    if (std::isinf(ends[i])) {
      model.range.endItems[i] = ends[i] < 0 ? kRangeTextMinusInfinity : kRangeTextInfinity;
    } else {
      model.range.digits[i] = PlotValue_RangeDigits(ends[i]);
    }
  }
  // A measured value outside the range is asked about at OK; a typed one is refused.
  model.okEnabled = model.value || inside;
  return true;
}

void Command_PlotValue(int32_t) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  // A system made or shown on the way is part of the same undo step. The
  // group stays open over the dialog only when it holds such a step, so that
  // nothing else done meanwhile joins the point's step.
  std::optional<UndoGroup> oneStep(std::in_place);
  // Compared again after DefaultPath: an unchanged head means no step was recorded, and the group
  // is closed before the dialog opens.
  const UndoRecord* historyBefore = sketch->undoHead;
  PlotValueModel model;
  std::vector<GObj*> selected;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) selected.push_back(o);
  // Walks from the tail of the selection list, so with two values or two paths selected, the one
  // nearer the tail is taken.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const PlotValueClass kind = PlotValue_Classify(*it);
    if (kind == kPlotValueValue && !model.value) model.value = *it;
    if (kind == kPlotValuePath && !model.path) model.path = *it;
  }
  if (!model.path) {
    bool emptyField = false;
    model.path = DefaultPath(*sketch, emptyField);
    if (!model.path && !emptyField) return;
  }
  if (sketch->undoHead == historyBefore) oneStep.reset();
  PlotValue_UpdateRangeText(model);
  const DialogCompletion refresh = [](void* record, int) {
    PlotValue_UpdateRangeText(*static_cast<PlotValueModel*>(record));
    return 0;
  };
  bool confirmed = false;
  {
    // The dialog's fields take objects clicked in the sketch while it runs.
    const PlotPickSession picking(model);
    confirmed = Host().RunDialogOfKind(kPicking, refresh, kDialogPlotValue, &model, kPlotValueHelpTopic);
  }
  if (!confirmed) return;
  // The path field may have started empty, and PlotValue_Create skips a null path instead of
  // refusing it.
  if (!model.path) return;
  // A measured value may have changed or be unusable, and PlotValue_UpdateRangeText leaves OK
  // enabled for it; this is where the user is asked whether to go on.
  if (!IsValueInPathDomain(model.number, model.path, model.value) && !Error_Confirm(0, kOutsideRangeQuestion, false)) {
    return;
  }
  RunObjectBatch(true, false, 1, &PlotValue_Create, &RollBackBatchEntry, &model, kPointDisplayCode);
}

}  // namespace vgp
