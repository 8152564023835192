// The installed caption routines of the text-like boxes.

#include "VGPCore/construction/sketch/box_caption_drawer.h"

namespace vgp {

namespace {
BoxCaptionDrawer g_boxCaptionDrawer = nullptr;
LitReferenceFinder g_litReferenceFinder = nullptr;
}  // namespace

BoxCaptionDrawer SetBoxCaptionDrawer(BoxCaptionDrawer drawer) {
  const BoxCaptionDrawer previous = g_boxCaptionDrawer;
  g_boxCaptionDrawer = drawer;
  return previous;
}

BoxCaptionDrawer BoxCaptionDrawerInUse() { return g_boxCaptionDrawer; }

LitReferenceFinder SetLitReferenceFinder(LitReferenceFinder finder) {
  const LitReferenceFinder previous = g_litReferenceFinder;
  g_litReferenceFinder = finder;
  return previous;
}

LitReferenceFinder LitReferenceFinderInUse() { return g_litReferenceFinder; }

}  // namespace vgp
