// Plot Parametric Curve: the model, the dialog and the curve of rows 121 and 122.

#include "VGPCore/interaction/commands/plot_curve_command.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

#include <utility>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/interaction/commands/plot_picking.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Plots a curve from two functions. Command_PlotCurve fills a model from the selection, the
// current grid and the remembered range, lets the dialog and the pick session edit that same
// model, and hands it to PlotCurve_Apply once confirmed. PlotCurve_Apply gets a coordinate system,
// creates the curve with the functions and the system as parents, then recomputes and selects it.
// The range is remembered only once a curve exists, so a cancelled or failed plot leaves the next
// dialog's start values alone.
constexpr int kPlotCurveHelpTopic = 37;

constexpr int32_t kNoFunctionError = 155;
constexpr int kPicking = 1;
constexpr int32_t kCartesian = 1;
// The solver sets the plot form again; these are what it will set.
constexpr int32_t kCartesianPlotForm = 0;
constexpr int32_t kPolarPlotForm = 2;
constexpr double kFirstRange[2] = {0, 1};

double g_rememberedRange[2] = {kFirstRange[0], kFirstRange[1]};

bool IsFunction(const GObj* o) { return GenusIsA(GenusRow{o->genus}, GenusRow{kFunctionGenus}); }

// The parents go in the order first function, second function, system. If an append fails, the
// partial list is freed and 0 returned, which PlotCurve_Apply takes as failure.
ListHandle CurveParents(const PlotCurveModel& model, GObj* system) {
  ListHandle list = 0;
  for (GObj* p : {model.functions[0], model.functions[1], system}) {
    if (!PointerList_Append(&list, p)) {
      PointerList_Free(&list);
      return 0;
    }
  }
  return list;
}

}  // namespace

bool SketchHasShownFunction() {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  for (const GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (IsFunction(o) && o->defined && o->visibility == kObjectShown) return true;
  }
  return false;
}

PlotCurveModel PlotCurve_InitialModel() {
  PlotCurveModel model;
  const Sketch* sketch = CurrentSketch();
  // The selection runs from the newest: the latest function is y, the one
  // before it x; a single function is x.
  GObj* latest[2] = {};
  size_t found = 0;
  for (GObj* o = sketch ? sketch->selectionHead : nullptr; o && o != kNoLink && found < 2; o = o->nextSelected) {
    // With f selected first and g after it, latest becomes {g, f}, and the swap below gives the
    // model {f, g}.
    if (IsFunction(o)) latest[found++] = o;
  }
  if (found == 2) {
    model.functions[0] = latest[1];
    model.functions[1] = latest[0];
  } else {
    // With no function selected latest[0] is null and both fields start empty. With one, the
    // second stays null, and PlotCurve_Apply makes no curve until it is filled.
    model.functions[0] = latest[0];
  }
  const GObj* system = CurrentCoordinateSystem();
  // Without a current system the mode is Cartesian.
  model.mode = system && CoordinateSystemOf(system)->gridForm == kGridPolar ? 0 : kCartesian;
  model.captionItem = model.mode == kCartesian ? kCurveCaptionCartesian : kCurveCaptionPolar;
  model.range[0] = g_rememberedRange[0];
  model.range[1] = g_rememberedRange[1];
  return model;
}

GObj* PlotCurve_Apply(PlotCurveModel& model) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !model.functions[0] || !model.functions[1]) return nullptr;
  // This changes the caller's model: {5, 1} becomes {1, 5}. Equal ends would give an empty range
  // and are turned down on the next line.
  if (model.range[0] > model.range[1]) std::swap(model.range[0], model.range[1]);
  if (model.range[0] == model.range[1]) return nullptr;
  const bool cartesian = model.mode == kCartesian;
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  DocumentServicesInUse().PublishVisibleRect(sketch);
  GObj* system = Marks_FindCoordinateSystem(cartesian ? kGridSquare : kGridPolar, 0, 0, true, nullptr, false, 0, 0);
  if (!system) return nullptr;
  ListHandle parents = CurveParents(model, system);
  if (!parents) return nullptr;
  uint16_t flags = 0;
  const int32_t row = cartesian ? kParametricCurveRow : kPolarCurveRow;
  GObj* curve = CreateConstrainedObject(0, ConstraintRow{row}, parents, nullptr, 0, true, true, &flags);
  if (!curve) return nullptr;
  // The range has to be in place before RecomputeObject below, so that the curve is computed over
  // the chosen values.
  if (PointArrayObject* array = PointArrayOf(curve)) {
    array->rangeStart = model.range[0];
    array->rangeEnd = model.range[1];
    array->plotForm = cartesian ? kCartesianPlotForm : kPolarPlotForm;
  }
  Selection_Clear();
  Selection_Add(curve);
  Rect16 area = kEmptyRect16;
  RecomputeObject(curve, &area, true);
  UniteDirtyArea(sketch, area);
  g_rememberedRange[0] = model.range[0];
  g_rememberedRange[1] = model.range[1];
  return curve;
}

void Command_PlotCurve(int32_t) {
  if (!CurrentSketch()) return;
  if (!SketchHasShownFunction()) {
    Error_Show(kNoFunctionError, false);
    return;
  }
  PlotCurveModel model = PlotCurve_InitialModel();
  bool confirmed = false;
  {
    // The dialog's fields take objects clicked in the sketch while it runs.
    const PlotPickSession picking(model);
    // The session holds the model's address. The enclosing block ends it before the model is
    // applied, so a later click cannot write to the model.
    confirmed = Host().RunDialogOfKind(kPicking, nullptr, kDialogPlotCurve, &model, kPlotCurveHelpTopic);
  }
  if (!confirmed) return;
  PlotCurve_Apply(model);
}

void PlotCurve_ResetRememberedRange() {
  g_rememberedRange[0] = kFirstRange[0];
  g_rememberedRange[1] = kFirstRange[1];
}

}  // namespace vgp
