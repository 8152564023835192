// The step list's lines measured and drawn.

#include "app/script/script_line_drawing.h"

#include <QPainter>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/custom_tools/script_view_model.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "platform/drawing/qt_dc_port.h"

namespace vgp {

namespace {

// Measures the step list's lines and renders each one into a picture. Both paths ask for a line's
// display data, lay its text tree out with the same style on a graphics port, and free the tree
// themselves. Measuring keeps one port for all lines, while rendering opens a port on each
// picture. The text goes down first, because the tint and the frame of a playback are painted over
// it.
QColor QColorOf(uint32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

}  // namespace

void SetScriptTextStyle(TextDrawState& state, int32_t textSize, bool bold) {
  state.style = MfsStyle{};
  state.style[kStyleFont] = 1;
  state.style[kStyleSize] = static_cast<int16_t>(textSize);
  for (int field : {kStyleWeight, kStyleSlant, kStyleUnderline, kStyleDecoration, kStyleCharWidth, kStyleRed,
                    kStyleGreen, kStyleBlue}) {
    state.style[field] = 1;
  }
  // The loop above has just set the weight to 1, so bold must come after it.
  if (bold) state.style[kStyleWeight] = 2;
  state.alpha = 1.0f;
}

// Nothing is drawn on the one-pixel image; it only gives the port a device to measure on.
ScriptLineMeasurer::ScriptLineMeasurer(int32_t textSize) : surface_(1, 1, QImage::Format_ARGB32_Premultiplied) {
  ready_ = InitGraphicsPortForDc(port_, &surface_);
  state_.port = &port_;
  SetScriptTextStyle(state_, textSize, false);
}

ScriptLineMeasurer::~ScriptLineMeasurer() {
  if (ready_) ReleaseGraphicsPortForDc(port_);
}

ScriptLineSize ScriptLineMeasurer::Measure(int32_t line) {
  FrontSketchScope scope;
  ScriptLineDisplay display = GetScriptLineDisplay(line, ready_);
  if (display.lineType != kScriptLineText) return {1, kRuleLineHeight};
  if (!display.tree) return {1, 1};
  LayoutMfsTree(display.tree, state_);
  // The size is copied out before the tree that holds it is freed.
  const ScriptLineSize size{display.tree->width, display.tree->ascent + display.tree->descent + 4};
  FreeMfsNode(display.tree);
  return size;
}

QImage RenderScriptLine(QSize itemSize, int32_t line, int32_t textSize, bool bold) {
  // An empty item size would give a null image that cannot be painted, so each side is at least 1.
  QImage picture(itemSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  FrontSketchScope scope;
  ScriptLineDisplay display = GetScriptLineDisplay(line, true);
  const int h = picture.height();
  const int w = picture.width();
  if (display.lineType != kScriptLineText) {
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1, display.lineType == kScriptLineDottedRule ? Qt::DotLine : Qt::SolidLine));
    painter.drawLine(0, 2, w, 2);
    return picture;
  }
  if (display.tree) {
    QtGraphicsPort port;
    if (InitGraphicsPortForDc(port, &picture)) {
      TextDrawState state;
      state.port = &port;
      SetScriptTextStyle(state, textSize, bold);
      LayoutMfsTree(display.tree, state);
      // Centred on its baseline between 2 pixels from the top and from the bottom.
      state.penX = kScriptLinePenX;
      // With a height of 24, an ascent of 14 and a descent of 4 the baseline is (24 + 14 - 4) / 2
      // = 17, so the text spans 3 to 21 with 3 pixels free on both sides.
      state.penY = static_cast<int16_t>((2 + h - 2 + display.tree->ascent - display.tree->descent) / 2);
      DrawMfsTree(display.tree, state, nullptr);
      ReleaseGraphicsPortForDc(port);
    }
    FreeMfsNode(display.tree);
  }
  QPainter painter(&picture);
  if (display.progressMark == kProgressDone) {
    // Pixels AND-ed with the tint: white turns light blue, the text stays dark.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // Red sits in the low byte, so the tint is 153, 204, 255. White AND-ed with it becomes the
    // tint, and black stays 0.
    painter.fillRect(picture.rect(), QColorOf(kPlayedTint));
  } else if (display.progressMark == kProgressNext) {
    painter.setPen(QPen(QColorOf(kNextFrameColour), 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(0, 1, w, 1);
    painter.drawLine(0, h - 1, w, h - 1);
    painter.drawLine(1, 1, 1, h - 1);
  }
  return picture;
}

}  // namespace vgp
