// The registered routine that finds the current sketch's view.

#include "platform/bridge/sketch_view_lookup.h"

namespace vgp {

namespace {

SketchViewLookup g_lookup = nullptr;
SketchObjectsAreaLookup g_areaLookup = nullptr;

}  // namespace

void SetSketchViewLookup(SketchViewLookup lookup) { g_lookup = lookup; }
SketchViewLookup SketchViewLookupInUse() { return g_lookup; }
void SetSketchObjectsAreaLookup(SketchObjectsAreaLookup lookup) { g_areaLookup = lookup; }
SketchObjectsAreaLookup SketchObjectsAreaLookupInUse() { return g_areaLookup; }

}  // namespace vgp
