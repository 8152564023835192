#pragma once
// Making a new coordinate system: an origin, unit points, two axes and the
// grid over them, built as one batch so that a failure leaves nothing behind.
// Objects the user selected can stand in for the origin, the units or (a
// circle) for the whole frame.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// What the selection supplies.
namespace coordinate_selection {
inline constexpr uint32_t kOrigin = 0x01;      // the first selected point is the origin
inline constexpr uint32_t kXLength = 0x02;     // a selected length gives the x unit
inline constexpr uint32_t kYLength = 0x04;     // the first selected length gives the y unit
inline constexpr uint32_t kUnitCircle = 0x08;  // the first selected object is a circle
inline constexpr uint32_t kXUnitPoint = 0x10;  // the second selected point is the x unit point
}  // namespace coordinate_selection

// The undo step's display code: "coordinate system".
inline constexpr int32_t kCoordinateSystemDisplayCode = 66;

// The unit lengths (pixels per unit) and the grid form a new system gets.
struct CoordinateUnits {
  double x = 0;
  double y = 0;
  int32_t form = 1;
};

// One unit of the distance unit in pixels, raised tenfold until it is at
// least 10. With both extents and a visible rectangle (null: none), the units
// shrink so that the extents show with a tenth to spare; a square grid whose
// extents differ more than tenfold between the directions turns rectangular.
CoordinateUnits CoordSystem_UnitLengths(double unitPixels, int32_t form, const double* xExtent, const double* yExtent,
                                        const Rect16* visible);

// Builds a coordinate system on the current sketch from the selection flags;
// with select the new objects become the selection, with recordUndo the whole
// is one undo step. The system becomes the current one and its axes are
// labelled. Null when the selection lacks what the flags ask for or the batch
// fails.
GObj* CreateCoordinateSystem(int32_t xTrigonometric, int32_t form, int32_t yTrigonometric, uint32_t selectionFlags,
                             bool select, bool recordUndo, const double* xExtent, const double* yExtent);

}  // namespace vgp
