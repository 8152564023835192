// The plain answers of the sketch-view services, and their installation.

#include "VGPCore/construction/sketch/sketch_view_services.h"

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// Passes the plain services' balloon and view work to routines that higher layers register: two
// file-local tables of function pointers, empty until a setter fills them, are read on each call,
// and without a routine or a current sketch the call does nothing.
bool SketchViewServices::IsUnbounded(const GObj* object) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  // A kind without a descriptor counts as bounded, so the spatial index measures such an object by
  // its bounds, not its extent.
  return kind && kind->isUnbounded;
}

namespace {
InfoBalloonRoutines g_balloons;
}  // namespace

bool SketchViewServices::TickInfoBalloons() {
  Sketch* sketch = CurrentSketch();
  return g_balloons.tick && sketch && g_balloons.tick(sketch);
}

void SketchViewServices::FreeInfoBalloons() {
  Sketch* sketch = CurrentSketch();
  if (g_balloons.freeAll && sketch) g_balloons.freeAll(sketch);
}

// Replaces the whole pair: a routine left null in the argument drops the one registered before.
void SetInfoBalloonRoutines(const InfoBalloonRoutines& routines) { g_balloons = routines; }

namespace {
ViewRoutines g_views;
}  // namespace

void SketchViewServices::FadeTraces() {
  Sketch* sketch = CurrentSketch();
  if (g_views.fadeTraces && sketch) g_views.fadeTraces(sketch);
}

void SketchViewServices::UpdateViewports() {
  Sketch* sketch = CurrentSketch();
  if (g_views.updateViewports && sketch) g_views.updateViewports(sketch);
}

void SetViewRoutines(const ViewRoutines& routines) { g_views = routines; }

void InstallSketchViewServices(SketchViewServices* services) {
  // Only the pointer is kept, so the services must outlive their installation. A spatial index
  // filed under another set notices the change at its next refresh and rebuilds itself.
  sketch_view_services_detail::g_installedServices = services;
}

}  // namespace vgp
