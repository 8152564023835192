#pragma once
// The marker's angle gesture: a drag from a point where straight objects
// meet, or from a straight object across another one, previews the angle
// between two straights and, on release, marks it, making the points the
// mark needs. The record lives for one gesture; its preview is an overlay of
// the sketch. The text edit's link tracker runs the same gesture.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/overlays/angle_preview_overlay.h"

namespace vgp {

struct MarkerRay {
  double angle = 0;          // radians, screen orientation
  GObj* straight = nullptr;  // the straight it runs along
  GObj* point = nullptr;     // a polygon side's far vertex, used as it is
};

struct MarkerStroke {
  AnglePreview preview;   // the arc, its wide arc and the arrow
  bool directed = false;  // the mark gets an arrow
  bool arrowAtEnd = false;
  PointD vertex;
  MarkerRay start;  // the arc runs from start.angle up to end.angle
  MarkerRay end;
  bool reversed = false;  // the arc runs the other way round the rays
  // A gesture from a point: the point; from a straight: the point found on
  // it when the gesture marks a straight angle there, else null.
  GObj* vertexPoint = nullptr;
  GObj* origin = nullptr;     // the object pressed, highlighted while the preview holds
  GObj* straight = nullptr;   // a gesture from a straight: that straight (S)
  GObj* other = nullptr;      // the straight the preview crosses (T; S itself for a straight angle)
  double pressParameter = 0;  // the press's parameter on S
  bool leftStraight = false;
  int32_t side = 0;  // the side of S the pointer was last seen on, +1 or -1
  PointD lastPointer;
  int32_t crossings = 0;
  double crossingParameter = 0;
};

// Whether the object at the point can start a gesture: a point with at
// least two straight directions leaving it, or a straight that crosses
// another one along which a direction leaves the crossing.
bool CanStartAngleGesture(GObj* object, SketchPoint point);
// Makes the record when the object can start a gesture; directed is the
// preference for arrows. Answers whether it qualifies.
bool CreateMarkerStroke(bool directed, GObj* object, MarkerStroke** out, SketchPoint point);
// The preview for the pointer; answers whether it is valid.
bool UpdateAngleGesture(SketchPoint point, MarkerStroke* record);
// Builds the mark of a valid preview and the points it needs into the edit
// list; on failure what it built is rolled back. Answers the mark or null.
GObj* CreateAngleMark(ListHandle* editList, MarkerStroke* record);
// Takes the preview down and frees the record (null: nothing).
void FreeMarkerStroke(MarkerStroke* record);

}  // namespace vgp
