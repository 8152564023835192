#pragma once
// A page drawn whole on a port of its own, as a full repaint of a view of the
// given size draws it: what the view's picture is held to.

#include <QImage>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "app/shell_fixture.h"
#include "platform/drawing/render_context.h"
#include "support/qt_port_frame.h"

namespace vgp::testing {

inline QImage DrawWholePage(Sketch* page, int width, int height) {
  SketchScope scope(page);
  return DrawQtPortFrame(width, height, WhitePageColorScheme(), [&](QtGraphicsPort& port) {
    RenderContext context(&port);
    DrawSketch(context, Rect16{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)}, kDrawPassScreen,
               nullptr);
  });
}

}  // namespace vgp::testing
