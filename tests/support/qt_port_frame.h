#pragma once
// One frame drawn on a Qt port into a back buffer of its own, for the tests
// that compare what the port draws with stored images or probed pixels.

#include <QImage>

#include "platform/drawing/qt_graphics_port.h"

namespace vgp::testing {

// The white page the stored images were drawn on: black contrast, the blue
// accent and a grey second colour.
inline SketchColorScheme WhitePageColorScheme() {
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  scheme.contrast = 0x000000;
  scheme.accent = 0x0505FA;
  scheme.second = 0x808080;
  return scheme;
}

// Runs draw(port) between the frame's begin and end on a width x height back
// buffer clipped to itself, and answers the buffer as ARGB32.
template <class Draw>
QImage DrawQtPortFrame(int width, int height, const SketchColorScheme& scheme, Draw&& draw) {
  QtGraphicsPort port;
  port.SetColorScheme(scheme);
  port.clipRect = {0, 0, width, height};
  port.SetBackBufferSize(width, height);
  port.BeginPortFrame(nullptr, nullptr);
  draw(port);
  port.EndPortFrame();
  return port.BackBuffer().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace vgp::testing
