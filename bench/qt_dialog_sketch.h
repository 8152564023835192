#pragma once
// What the dialog benchmarks share: a current sketch with the built-in and
// value kinds and their captions measured on a recording port, a shown main
// window and the dialogs registered, for the length of one benchmark; and
// free points and constructed objects made in it.

#include <QMainWindow>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/test_point_kind.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/qt_program_window.h"
#include "qt_bench_application.h"
#include "support/recording_port.h"

namespace vgp::bench {

inline testing::RecordingPort& DialogBenchMeasuring() {
  static testing::RecordingPort port;
  return port;
}

inline GObj* FreePointAt(double x, double y) {
  uint16_t flags = 0;
  GObj* point = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
  if (point) {
    testing::MovePoint(point, x, y);
    point->defined = 1;
  }
  return point;
}

// The object of the row over the parents with its creation data, recomputed
// when it is new.
inline GObj* Make(int32_t row, const std::vector<GObj*>& parents, void* data) {
  ListHandle list = 0;
  PointerList_Alloc(parents.size(), &list, false);
  for (GObj* parent : parents) PointerList_Append(&list, parent);
  uint16_t flags = 0;
  GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, list, data, 0, true, false, &flags);
  if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
  return object;
}

class DialogBenchSketch {
 public:
  DialogBenchSketch() {
    AllocateMemoryReserves();
    ResetKindTable();
    RegisterBuiltInKinds();
    RegisterValueKinds();
    sketch_ = Sketch_Create(nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(&DialogBenchMeasuring()); }, nullptr});
    RegisterObjectCaptions();
    main_.setGeometry(50, 50, 600, 450);
    main_.show();
    SetProgramMainWindow(&main_);
    RegisterDialogs();
  }
  ~DialogBenchSketch() {
    UnregisterDialogs();
    SetProgramMainWindow(nullptr);
    UnregisterObjectCaptions();
    SetMeasuringPortSource({});
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    ResetKindTable();
    FreeMemoryReserves();
  }
  DialogBenchSketch(const DialogBenchSketch&) = delete;
  DialogBenchSketch& operator=(const DialogBenchSketch&) = delete;

 private:
  // The application must exist before the window member is made.
  struct QtApplicationReady {
    QtApplicationReady() { EnsureQtApplication(); }
  };
  QtApplicationReady ready_;
  Sketch* sketch_ = nullptr;
  QMainWindow main_;
};

}  // namespace vgp::bench
