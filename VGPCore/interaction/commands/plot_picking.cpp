// The pick sessions of the plot dialogs.

#include "VGPCore/interaction/commands/plot_picking.h"

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/picking/pick_session.h"

namespace vgp {

namespace {

// Reloads the dialog's fields from the model the pick changed.
int32_t ReloadAfterPick(void*) { return 1; }
int32_t PickedValue(void*) { return kPlotValuePickedValue; }
int32_t PickedPath(void*) { return kPlotValuePickedPath; }

bool IsA(const GObj* object, int32_t genus) { return object && GenusIsA(GenusRow{object->genus}, GenusRow{genus}); }

// Null for a mode that names no field; the callers then refuse the pick or leave the model alone.
PlotNumberField* PointField(PlotPointModel& model, int32_t mode) {
  if (mode == kPlotPickFirst) return &model.first;
  if (mode == kPlotPickSecond) return &model.second;
  return nullptr;
}

GObj** CurveField(PlotCurveModel& model, int32_t mode) {
  if (mode == kPlotCurvePickFirst) return &model.functions[0];
  if (mode == kPlotCurvePickSecond) return &model.functions[1];
  return nullptr;
}

// One task and one counter serve the plot dialogs together, so changes made close to each other
// can share a refresh.
struct RefreshState {
  IdleTask task;
  uint32_t changes = 0;
  PlotDialogRefresher refresher = nullptr;
};
RefreshState g_refresh;

// The refresher is read when the task runs, not when it is queued, so replacing or clearing it in
// between takes effect.
int32_t RunRefresh(IdleTask*, int32_t) {
  if (g_refresh.refresher) g_refresh.refresher(g_refresh.changes);
  return 0;
}

// A pick is a change the open dialog shows as well.
void PickChanged() { PlotDialog_Refresh(nullptr, nullptr, 0, 0); }

// The session carries the model as an integer, so Model must be the type that the session's
// constructor was given; the cast cannot check it.
template <typename Model>
Model& ModelOf(uintptr_t data) {
  return *reinterpret_cast<Model*>(data);
}

}  // namespace

void SetPlotDialogRefresher(PlotDialogRefresher refresher) { g_refresh.refresher = refresher; }

int32_t PlotDialog_Refresh(GObj*, GObj*, int32_t, uintptr_t) {
  // Every call counts, but the task is queued only when it is not active: three changes before it
  // runs raise the count by 3 and cause one refresh.
  ++g_refresh.changes;
  if (!g_refresh.task.active) IdleTask_Add(&g_refresh.task, &RunRefresh, kPlotDialogRefreshPriority);
  return 0;
}

uint32_t PlotDialog_ChangeCount() { return g_refresh.changes; }
bool PlotDialog_RefreshPending() { return g_refresh.task.active != 0; }

bool PlotPoint_CanPick(GObj* object, int32_t mode, uintptr_t model) {
  const PlotNumberField* field = PointField(ModelOf<PlotPointModel>(model), mode);
  // The object already in the field is refused, as picking it again would change nothing.
  return field && PlotValue_Classify(object) == kPlotValueValue && field->value != object;
}

void PlotPoint_Pick(GObj* object, GObj*, int32_t mode, uintptr_t model, PickHandler* result) {
  PlotNumberField* field = PointField(ModelOf<PlotPointModel>(model), mode);
  if (!field) return;
  field->value = object;
  PickChanged();
  if (result) *result = &ReloadAfterPick;
}

// The mode is ignored here: the object's own class decides whether it would fill the value or the
// path.
bool PlotValue_CanPick(GObj* object, int32_t, uintptr_t model) {
  const PlotValueModel& m = ModelOf<PlotValueModel>(model);
  switch (PlotValue_Classify(object)) {
    case kPlotValueValue:
      return m.value != object;
    case kPlotValuePath:
      return m.path != object;
    default:
      return false;
  }
}

void PlotValue_Pick(GObj* object, GObj*, int32_t, uintptr_t model, PickHandler* result) {
  PlotValueModel& m = ModelOf<PlotValueModel>(model);
  const PlotValueClass kind = PlotValue_Classify(object);
  if (kind == kPlotValueNeither) return;
  (kind == kPlotValueValue ? m.value : m.path) = object;
  // The range text follows the new fields before the refresh is requested, so the dialog does not
  // show a new path with the old range.
  PlotValue_UpdateRangeText(m);
  PickChanged();
  // The handler's return value tells which of the two fields was filled.
  if (result) *result = kind == kPlotValueValue ? &PickedValue : &PickedPath;
}

bool PlotCurve_CanPick(GObj* object, int32_t mode, uintptr_t model) {
  GObj* const* field = CurveField(ModelOf<PlotCurveModel>(model), mode);
  // Only this field is compared, so the same function may be picked for both coordinates.
  return field && IsA(object, kFunctionGenus) && *field != object;
}

void PlotCurve_Pick(GObj* object, GObj*, int32_t mode, uintptr_t model, PickHandler* result) {
  GObj** field = CurveField(ModelOf<PlotCurveModel>(model), mode);
  if (!field) return;
  *field = object;
  PickChanged();
  if (result) *result = &ReloadAfterPick;
}

// The session keeps the model's address, not a copy, so the model must outlive the session. This
// holds for all three constructors.
PlotPickSession::PlotPickSession(PlotPointModel& model) {
  BeginPickSession(&PlotPoint_CanPick, &PlotPoint_Pick, &PlotDialog_Refresh, nullptr,
                   reinterpret_cast<uintptr_t>(&model));
}

PlotPickSession::PlotPickSession(PlotValueModel& model) {
  BeginPickSession(&PlotValue_CanPick, &PlotValue_Pick, &PlotDialog_Refresh, nullptr,
                   reinterpret_cast<uintptr_t>(&model));
}

PlotPickSession::PlotPickSession(PlotCurveModel& model) {
  BeginPickSession(&PlotCurve_CanPick, &PlotCurve_Pick, &PlotDialog_Refresh, nullptr,
                   reinterpret_cast<uintptr_t>(&model));
}

PlotPickSession::~PlotPickSession() {
  // Picking ends before the task is removed; in the other order, a change reported in between
  // could queue the refresh again.
  EndPickSession();
  // The dialog is gone: nothing is left to refresh.
  IdleTask_Remove(&g_refresh.task);
}

}  // namespace vgp
