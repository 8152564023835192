// The installed label routine.

#include "VGPCore/construction/sketch/object_label_drawer.h"

namespace vgp {

namespace {
// Keeps one shared drawer pointer, null until a routine is installed; the setter hands back the
// old one for later restoring.
ObjectLabelDrawer g_labelDrawer = nullptr;
}  // namespace

ObjectLabelDrawer SetObjectLabelDrawer(ObjectLabelDrawer drawer) {
  const ObjectLabelDrawer previous = g_labelDrawer;
  g_labelDrawer = drawer;
  return previous;
}

ObjectLabelDrawer ObjectLabelDrawerInUse() { return g_labelDrawer; }

}  // namespace vgp
