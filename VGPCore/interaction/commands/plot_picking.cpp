// The pick sessions of the plot dialogs.

#include "VGPCore/interaction/commands/plot_picking.h"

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

template <typename Model>
Model& ModelOf(uintptr_t data) {
  return *reinterpret_cast<Model*>(data);
}

}  // namespace

bool PlotPoint_CanPick(GObj* object, int32_t mode, uintptr_t model) {
  const PlotNumberField* field = PointField(ModelOf<PlotPointModel>(model), mode);
  return field && PlotValue_Classify(object) == kPlotValueValue && field->value != object;
}

void PlotPoint_Pick(GObj* object, GObj*, int32_t mode, uintptr_t model, PickHandler* result) {
  PlotNumberField* field = PointField(ModelOf<PlotPointModel>(model), mode);
  if (!field) return;
  field->value = object;
  if (result) *result = &ReloadAfterPick;
}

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
  PlotValue_UpdateRangeText(m);
  if (result) *result = kind == kPlotValueValue ? &PickedValue : &PickedPath;
}

bool PlotCurve_CanPick(GObj* object, int32_t mode, uintptr_t model) {
  GObj* const* field = CurveField(ModelOf<PlotCurveModel>(model), mode);
  return field && IsA(object, kFunctionGenus) && *field != object;
}

void PlotCurve_Pick(GObj* object, GObj*, int32_t mode, uintptr_t model, PickHandler* result) {
  GObj** field = CurveField(ModelOf<PlotCurveModel>(model), mode);
  if (!field) return;
  *field = object;
  if (result) *result = &ReloadAfterPick;
}

PlotPickSession::PlotPickSession(PlotPointModel& model) {
  BeginPickSession(&PlotPoint_CanPick, &PlotPoint_Pick, nullptr, nullptr, reinterpret_cast<uintptr_t>(&model));
}

PlotPickSession::PlotPickSession(PlotValueModel& model) {
  BeginPickSession(&PlotValue_CanPick, &PlotValue_Pick, nullptr, nullptr, reinterpret_cast<uintptr_t>(&model));
}

PlotPickSession::PlotPickSession(PlotCurveModel& model) {
  BeginPickSession(&PlotCurve_CanPick, &PlotCurve_Pick, nullptr, nullptr, reinterpret_cast<uintptr_t>(&model));
}

PlotPickSession::~PlotPickSession() { EndPickSession(); }

}  // namespace vgp
