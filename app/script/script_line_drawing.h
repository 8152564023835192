#pragma once
// Measuring and drawing the lines of the script view's step list: a line of
// styled text (its number, the object's name in bold, the construction) in
// the view's text size, or a dotted or solid rule; a line already played is
// tinted light blue by AND-ing its pixels, the line that comes next gets an
// open light-red frame.

#include <QImage>
#include <QSize>
#include <cstdint>

#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/qt_graphics_port.h"

namespace vgp {

struct ScriptLineSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The fixed parts of a line's drawing.
inline constexpr int kScriptLinePenX = 10;
inline constexpr int kRuleLineHeight = 4;
inline constexpr uint32_t kPlayedTint = 0xFFCC99;       // COLORREF, a light blue
inline constexpr uint32_t kNextFrameColour = 0x8080FF;  // COLORREF, a light red

// Measures lines one after another on one port made for the text size.
class ScriptLineMeasurer {
 public:
  explicit ScriptLineMeasurer(int32_t textSize);
  ~ScriptLineMeasurer();
  ScriptLineMeasurer(const ScriptLineMeasurer&) = delete;
  ScriptLineMeasurer& operator=(const ScriptLineMeasurer&) = delete;

  // Line n (from 1): a text line is its text's width and height + 4, a rule
  // 1 x 4, anything else 1 x 1.
  ScriptLineSize Measure(int32_t line);

 private:
  QImage surface_;
  QtGraphicsPort port_;
  TextDrawState state_;
  bool ready_ = false;
};

// Font 1, the size, plain or bold, black, at the base level.
void SetScriptTextStyle(TextDrawState& state, int32_t textSize, bool bold);

// The picture of line n in an item of the size; bold for the marked line.
QImage RenderScriptLine(QSize itemSize, int32_t line, int32_t textSize, bool bold);

}  // namespace vgp
