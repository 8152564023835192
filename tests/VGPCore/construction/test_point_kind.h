#pragma once
// A minimal point kind for the construction core's tests, registered through
// the kind table's slots as a real kind would be: free points keep two
// coordinates after the header, and the midpoint and tied-point rows average
// their parents. It counts what the core asks of it, and notices an object
// that is destroyed twice or one that was never made.

#include <set>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"

namespace vgp::testing {

struct TestPoint {
  GObj header;
  double x;
  double y;
};

struct TestPointKind {
  static inline std::set<GObj*> live;
  static inline int initCalls = 0;
  static inline int destroyCalls = 0;
  static inline int strayDestroys = 0;
  static inline int solverCalls = 0;
  static inline bool refuseInit = false;

  static TestPoint* Of(GObj* object) { return reinterpret_cast<TestPoint*>(object); }

  static void Draw(GObj*, GraphicsPort*) {}
  static int Init(GObj* object, void*) {
    if (!object) return 1;
    ++initCalls;
    // A refused object is still destroyed through the kind.
    live.insert(object);
    return refuseInit ? 0 : 1;
  }
  static void Destroy(GObj* object) {
    ++destroyCalls;
    if (live.erase(object) == 0) ++strayDestroys;
  }
  static void Average(GObj* object, GObj* const* parents, size_t count) {
    ++solverCalls;
    double x = 0;
    double y = 0;
    for (size_t i = 0; i < count; ++i) {
      if (parents[i]->kind != 1) {
        object->defined = 0;
        return;
      }
      x += Of(parents[i])->x;
      y += Of(parents[i])->y;
    }
    if (count == 0) return;
    Of(object)->x = x / static_cast<double>(count);
    Of(object)->y = y / static_cast<double>(count);
    Point_UpdateScreenBounds(object, PointD{Of(object)->x, Of(object)->y});
  }

  static void Register() {
    ResetKindTable();
    KindOperations ops;
    ops.instanceSize = sizeof(TestPoint);
    ops.draw = &Draw;
    ops.drawSelected = &Draw;
    ops.init = &Init;
    ops.destroy = &Destroy;
    ops.colorClass = [](const GObj*) { return int32_t{0}; };
    ops.styleTraits = [](const GObj*) { return uint32_t{0x5e}; };
    RegisterKindOperations(KindId{1}, ops);
    RegisterSolver(SolverId::Point_SolveMidpoint, &Average);
    RegisterSolver(SolverId::UnitPoint_SolveTied, &Average);
    live.clear();
    initCalls = destroyCalls = strayDestroys = solverCalls = 0;
    refuseInit = false;
  }
};

inline void MovePoint(GObj* point, double x, double y) {
  TestPointKind::Of(point)->x = x;
  TestPointKind::Of(point)->y = y;
  Point_UpdateScreenBounds(point, PointD{x, y});
}

inline ListHandle ParentList(std::initializer_list<GObj*> parents) {
  ListHandle list = 0;
  for (GObj* p : parents) {
    if (!PointerList_Append(&list, p)) {
      PointerList_Free(&list);
      return 0;
    }
  }
  return list;
}

}  // namespace vgp::testing
