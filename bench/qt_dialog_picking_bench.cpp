// A pointer move over a sketch of 10,000 objects while a picking dialog is
// up: the application's picking filter takes the move over the view, the
// pick session hit-tests the sketch and hovers or un-hovers a point, and the
// dirty area is flushed. The pointer goes to and fro between a point and
// empty space, so that every move changes the hover.

#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QWidget>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "chain_building.h"
#include "platform/bridge/qt_dialog_picking.h"
#include "platform/bridge/sketch_view_lookup.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

QWidget* g_view = nullptr;

// The view shows the sketch at one pixel per unit from its top-left corner.
bool LookUpView(QWidget* widget, int globalX, int globalY, SketchPoint* point) {
  if (widget != g_view) return false;
  const QPoint local = widget->mapFromGlobal(QPoint(globalX, globalY));
  *point = SketchPoint{static_cast<int16_t>(local.x()), static_cast<int16_t>(local.y())};
  return true;
}

bool AcceptPoints(GObj* object, int32_t, uintptr_t) { return object->kind == kPointKind; }

void DialogPickingPointerMove(benchmark::State& state) {
  EnsureQtApplication();
  BuiltInKindsSketch kinds;
  int64_t objects = 0;
  for (int i = 0; i < 1000; ++i) {
    const double x = (i % 40) * 40.0;
    const double y = (i / 40) * 40.0;
    GObj* a = PlacedFreePoint(x, y);
    GObj* b = PlacedFreePoint(x + 30, y);
    GObj* c = PlacedFreePoint(x, y + 30);
    GObj* d = PlacedFreePoint(x + 10, y + 20);
    AppendLink(kSegmentRow, {a, b});
    AppendLink(kSegmentRow, {a, c});
    AppendLink(kSegmentRow, {b, d});
    AppendLink(kCircleCentrePointRow, {d, a});
    AppendLink(kCircleCentrePointRow, {c, d});
    AppendLink(kCircleCentrePointRow, {b, c});
    objects += 10;
  }
  QWidget view;
  view.setGeometry(0, 0, 1600, 1000);
  view.show();
  QWidget dialog;
  dialog.setGeometry(1650, 0, 200, 100);
  dialog.show();
  g_view = &view;
  SetSketchViewLookup(&LookUpView);
  BeginPickSession(&AcceptPoints, nullptr, nullptr, nullptr, 0);
  DialogPickingFilter filter(&dialog, [](PickHandler) {});
  filter.Install();
  // The point at the corner of cell 41, and empty space inside the cell.
  const QPoint onPoint(40, 40);
  const QPoint empty(62, 52);
  bool toPoint = true;
  int hovered = 0;
  for (auto _ : state) {
    const QPoint local = toPoint ? onPoint : empty;
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(view.mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    hovered += PickSessionHoveredObject() != nullptr ? 1 : 0;
    toPoint = !toPoint;
  }
  filter.Remove();
  EndPickSession();
  SetSketchViewLookup(nullptr);
  g_view = nullptr;
  if (hovered * 2 < static_cast<int>(state.iterations()) - 1) state.SkipWithError("the point was not hovered");
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(DialogPickingPointerMove)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
