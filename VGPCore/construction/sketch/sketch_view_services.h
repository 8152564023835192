#pragma once
// What the dirty areas, the extents, the drawing passes and the sketch tick
// ask of parts that live elsewhere: the kind table (unbounded kinds), the
// labels, the in-place text editor, the views and their delayed update, the
// overlays, the motions, the action buttons, the information balloons and
// drag-and-drop. Each answers here as a sketch without that part would: no
// editing, no overlays, no motions, nothing running; unbounded kinds are those
// the kind table marks, and the labels answer for real. Those parts install
// their own implementation; tests install a recording one.

#include <cstdint>

#include "VGPCore/base/rect16.h"

namespace vgp {

struct GObj;
struct Sketch;
class RenderContext;

class SketchViewServices {
 public:
  virtual ~SketchViewServices() = default;

  // --- objects -------------------------------------------------------------------
  // Whether the object's kind may span the whole view (lines, rays, plots), so
  // that its drawn extent rather than its bounds measures it.
  virtual bool IsUnbounded(const GObj* object);
  // The rectangle of the object's shown label; false when none is shown.
  virtual bool LabelRect(const GObj* object, Rect16& rect);
  // Draws the object's shown label in the drawing pass.
  virtual void DrawLabelInSketch(GObj* object, RenderContext& context);
  // The rectangle of the text being edited in place in the current sketch;
  // false when none is.
  virtual bool EditedTextRect(Rect16& rect) {
    (void)rect;
    return false;
  }

  // --- views -------------------------------------------------------------------------
  // Schedules the delayed update of the sketch's view (500 ms ahead) unless it
  // has none or one is pending.
  virtual void ScheduleViewUpdate(Sketch* sketch) { (void)sketch; }
  // Whether the sketch is the page its document shows.
  virtual bool IsShownPage(const Sketch* sketch) {
    (void)sketch;
    return false;
  }
  // One step of trace fading in every view of the current document.
  virtual void FadeTraces();
  // The views of the current document recompute their viewports and publish
  // the visible rectangle; the traces drawn for the old viewport go.
  virtual void UpdateViewports();
  // What the sketch draws over its objects in a screen pass: the interaction
  // feedback of the current tool and of running motions.
  virtual void DispatchSketchOverlays(RenderContext& context) { (void)context; }

  // --- running work of the current sketch --------------------------------------------------
  // One step of every running motion; non-zero while motions run.
  virtual int32_t StepSketchMotions() { return 0; }
  // Stops the current sketch's motions; refreshes the views when it is in front.
  virtual void StopSketchMotions(bool refreshViews) { (void)refreshViews; }
  // The sketch is going away: every motion it has goes, touch drags too.
  virtual void ReleaseSketchMotions() {}
  virtual void BlinkEditorCaret() {}
  virtual void TickButtons() {}
  // Non-zero while balloons remain to animate. The plain set asks the
  // balloon routines registered below, if any.
  virtual bool TickInfoBalloons();
  virtual void FreeInfoBalloons();
  // Whether something is being dragged over the sketch; TrackDropTarget then
  // answers whether a drop target is highlighted.
  virtual bool DropTrackingActive() { return false; }
  virtual bool TrackDropTarget() { return false; }
  virtual void EndDropTracking() {}
  virtual void StopSoundButtons() {}
  // Clears a bit of the motion controller's running state.
  virtual void ClearMotionControllerBits(int32_t bits) { (void)bits; }
};

// Held here so that SketchViewServicesInUse inlines: invalidating an object
// asks for the services each time.
namespace sketch_view_services_detail {
inline SketchViewServices g_plainServices;
inline SketchViewServices* g_installedServices = nullptr;
}  // namespace sketch_view_services_detail

// The services in force: the installed ones, else the plain set above.
inline SketchViewServices& SketchViewServicesInUse() {
  using namespace sketch_view_services_detail;
  return g_installedServices ? *g_installedServices : g_plainServices;
}
// Whether none are installed, so that the plain set answers.
inline bool PlainSketchViewServicesInForce() { return !sketch_view_services_detail::g_installedServices; }
// The plain set's label rectangle, called directly rather than through the
// set in force, for a pass that has found the plain set in force.
inline bool PlainLabelRect(const GObj* object, Rect16& rect) {
  return sketch_view_services_detail::g_plainServices.SketchViewServices::LabelRect(object, rect);
}
// Installs services (not owned); nullptr goes back to the plain set.
void InstallSketchViewServices(SketchViewServices* services);

// The information balloons of the current sketch, ticked and freed by the
// plain set (they live above this layer); null routines: none.
struct InfoBalloonRoutines {
  bool (*tick)(Sketch* sketch) = nullptr;
  void (*freeAll)(Sketch* sketch) = nullptr;
};
void SetInfoBalloonRoutines(const InfoBalloonRoutines& routines);

// What the views of the shell do for the plain set, given the sketch they
// show (they live above this layer); null routines: nothing.
struct ViewRoutines {
  void (*fadeTraces)(Sketch* sketch) = nullptr;
  void (*updateViewports)(Sketch* sketch) = nullptr;
};
void SetViewRoutines(const ViewRoutines& routines);

}  // namespace vgp
