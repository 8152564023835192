// The installed caption routine of the text-like boxes.

#include "VGPCore/construction/sketch/box_caption_drawer.h"

namespace vgp {

namespace {
BoxCaptionDrawer g_boxCaptionDrawer = nullptr;
}  // namespace

BoxCaptionDrawer SetBoxCaptionDrawer(BoxCaptionDrawer drawer) {
  const BoxCaptionDrawer previous = g_boxCaptionDrawer;
  g_boxCaptionDrawer = drawer;
  return previous;
}

BoxCaptionDrawer BoxCaptionDrawerInUse() { return g_boxCaptionDrawer; }

}  // namespace vgp
