// Symbol codes in the run's font or the Symbol font, the parallel sign, tall bracket pairs and text decorations.

#include "platform/drawing/math_symbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/drawing/font_coverage.h"
#include "platform/drawing/symbol_code_table.h"
#include "platform/drawing/system_font_list.h"

namespace vgp {
namespace {

// Arcs are drawn as polylines of this many steps per quarter turn.
constexpr int kArcStepsPerQuarter = 16;

float F(int v) { return static_cast<float>(v); }

// A pen of the decorations' width in the current colour, solid; undone by
// PopPortState.
void PushAccentPen(GraphicsPort& port, float penWidth) {
  port.PushPortState();
  CurrentPenState pen = port.GetPenState();
  // Adding a half before the truncation rounds to nearest: 1.5 gives 2 and 1.4 gives 1. A width of
  // 0.2 would give 0, which the lower bound lifts to 1.
  pen.width = static_cast<float>(std::max(1, static_cast<int>(penWidth + 0.5f)));
  pen.dash = kPenSolid;
  port.SetPenState(pen);
}

// The angle of a point seen from the centre of an ellipse, as GDI measures it:
// counter-clockwise with y growing upwards.
double AngleOf(double cx, double cy, double rx, double ry, double x, double y) {
  // Dividing each offset by its radius maps the ellipse to a circle, so the result is the
  // parameter that DrawEllipseArc feeds to cos and sin. The tiny lower bound on the radii prevents
  // a division by zero for a rectangle without width or height.
  return std::atan2(-(y - cy) / std::max(ry, 1e-9), (x - cx) / std::max(rx, 1e-9));
}

// The arc of the ellipse in `rect` from the ray through `from` counter-clockwise
// to the ray through `to`, as a polyline.
void DrawEllipseArc(GraphicsPort& port, const Rect16& rect, PointF from, PointF to) {
  const double cx = (rect.left + rect.right) / 2.0;
  const double cy = (rect.top + rect.bottom) / 2.0;
  const double rx = (rect.right - rect.left) / 2.0;
  const double ry = (rect.bottom - rect.top) / 2.0;
  const double start = AngleOf(cx, cy, rx, ry, from.x, from.y);
  double sweep = AngleOf(cx, cy, rx, ry, to.x, to.y) - start;
  // The two angles lie between -pi and pi, so the difference can be negative when the arc crosses
  // the left side. From 150 to -150 degrees it is -300, and one full turn more makes it 60.
  // Coinciding rays give the whole ellipse.
  if (sweep <= 0) sweep += 2 * std::numbers::pi;
  // A sweep of 60 degrees gives 10.67, rounded up to 11 steps. The polyline has one point more
  // than steps, so both ends of the arc are included.
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (std::numbers::pi / 2) * kArcStepsPerQuarter)));
  std::vector<PointF> points(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double a = start + sweep * i / steps;
    points[static_cast<size_t>(i)] = {static_cast<float>(cx + rx * std::cos(a)),
                                      static_cast<float>(cy - ry * std::sin(a))};
  }
  port.PortDrawPolyline(points);
}

}  // namespace

SymbolCodeChoice ChooseSymbolCodeGlyph(int32_t fontField, int code) {
  SymbolCodeChoice choice;
  const char16_t u = SymbolCodeToUnicode(code);
  // These codes return before the run's font is looked up, since no font could offer a Unicode
  // character for them.
  if (code < 255 && code >= 0 && u == kNoUnicodeSymbol) {
    choice.symbolOnly = true;
    choice.fromSymbolFont = true;
    choice.ch = static_cast<char16_t>(code);
    return choice;
  }
  // The question mark stands in for a code outside 0 to 254 without a Unicode character; the test
  // below can still replace it with the code's byte.
  choice.ch = u == kNoUnicodeSymbol ? u'?' : u;
  const FontRecord& record = FontRecordAt(fontField);
  // A run in a symbol-set family writes codes as bytes of its own font; a
  // family that lacks the character leaves it to the Symbol font.
  if (record.charSet == kSymbolCharSet || (code >= 0 && code < 256 && SymbolFallbackCode(choice.ch, record) != 0)) {
    choice.fromSymbolFont = true;
    // A run in a symbol-set family can bring a code above 255 here, and only its low byte is kept:
    // 300 becomes 44.
    choice.ch = static_cast<char16_t>(code & 0xFF);
  }
  return choice;
}

// Makes the same choice as DrawSymbolCharacter, so the advance belongs to the glyph that gets
// drawn. A change to the choice must reach both.
int MeasureSymbolCharacter(GraphicsPort& port, int32_t fontField, int code) {
  const SymbolCodeChoice choice = ChooseSymbolCodeGlyph(fontField, code);
  if (!choice.fromSymbolFont) return port.MeasureText(std::u16string_view(&choice.ch, 1));
  // Choices from the Symbol font hold at most 255, so the narrowing keeps every bit.
  const char byte = static_cast<char>(choice.ch);
  return port.MeasureSymbolText(std::string_view(&byte, 1));
}

void DrawSymbolCharacter(GraphicsPort& port, int32_t fontField, int code, int x, int y) {
  const SymbolCodeChoice choice = ChooseSymbolCodeGlyph(fontField, code);
  if (!choice.fromSymbolFont) {
    port.DrawText(x, y, std::u16string_view(&choice.ch, 1));
    return;
  }
  const char byte = static_cast<char>(choice.ch);
  port.DrawSymbolText(x, y, std::string_view(&byte, 1));
}

// Multiplying before dividing keeps precision: w 10 gives 70 / 8 = 8, where dividing first would
// give 7.
int ParallelStrokesAdvance(int w) { return 7 * w / 8; }

// No pen is set here: the lines take the port's current one, and t only shifts their positions.
// With w 32, t 2 and the pen at (0, 0), the strokes stand at x 9 and 19, equally far from both
// ends of the advance of 28, and run from y -1 to y -27.
void DrawParallelStrokes(GraphicsPort& port, int x, int y, int w, int t) {
  const int top = y - (t + 1) / 2;
  const int bottom = top + 3 * t - w;
  const int first = x + t + 7 * w / 32;
  const int second = x + 7 * w / 8 - t - 7 * w / 32;
  port.PortDrawLine({F(first), F(top)}, {F(first), F(bottom)});
  port.PortDrawLine({F(second), F(top)}, {F(second), F(bottom)});
}

SymbolPairMetrics MeasureSymbolPair(GraphicsPort& port, int size, uint8_t first, uint8_t second) {
  port.PushPortState();
  PortFont font;
  font.fontIndex = SystemFonts().SymbolIndex() + 1;
  font.size = size;
  // The current colour is passed back in, so only the font changes. The measurements below depend
  // on this selection and must come before the pop, which returns the caller's font.
  port.SelectTextFont(font, port.GetPenState().color);
  SymbolPairMetrics m;
  const char a = static_cast<char>(first);
  const char b = static_cast<char>(second);
  m.firstWidth = port.MeasureSymbolText(std::string_view(&a, 1));
  m.secondWidth = port.MeasureSymbolText(std::string_view(&b, 1));
  // A second character without a width takes the first one's, so a caller placing the pair gets a
  // usable width for both.
  if (m.secondWidth <= 0) m.secondWidth = m.firstWidth;
  const PortFontMetrics metrics = port.GetSymbolFontMetrics();
  m.ascent = metrics.ascent - metrics.internalLeading;
  m.descent = metrics.descent;
  port.PopPortState();
  return m;
}

// Both characters share the baseline y, and offset counts from x, not from the end of the first
// character. Setting them side by side takes the firstWidth that MeasureSymbolPair gives for the
// same size.
void DrawSymbolPair(GraphicsPort& port, int x, int y, uint8_t first, uint8_t second, int size, int offset) {
  port.PushPortState();
  PortFont font;
  font.fontIndex = SystemFonts().SymbolIndex() + 1;
  font.size = size;
  port.SelectTextFont(font, port.GetPenState().color);
  const char a = static_cast<char>(first);
  const char b = static_cast<char>(second);
  port.DrawSymbolText(x, y, std::string_view(&a, 1));
  port.DrawSymbolText(x + offset, y, std::string_view(&b, 1));
  port.PopPortState();
}

void DrawArcAccent(GraphicsPort& port, const Rect16& rect, float penWidth) {
  // In a square 100 wide d is 14, which puts the two points at 45 and 135 degrees from the centre.
  // The inset comes from the width alone and serves both axes, so the quarter turn depends on a
  // square rectangle.
  const int d = static_cast<int>((rect.right - rect.left) * 0.1464461);
  PushAccentPen(port, penWidth);
  DrawEllipseArc(port, rect, {F(rect.right - d), F(rect.top + d)}, {F(rect.left + d), F(rect.top + d)});
  port.PopPortState();
}

void DrawHatAccent(GraphicsPort& port, const Rect16& rect, float penWidth) {
  const int f = (rect.bottom - rect.top) / 4;
  const int m = (rect.left + rect.right) / 2;
  PushAccentPen(port, penWidth);
  // With f at zero the inner point would fall on the apex and leave the polygon without area.
  if (f <= 0) {
    const PointF stroke[3] = {{F(rect.left), F(rect.bottom)}, {F(m), F(rect.top)}, {F(rect.right), F(rect.bottom)}};
    port.PortDrawPolyline(stroke);
  } else {
    // A box 40 wide and 8 high gives (0, 8), (20, 0), (40, 8) and (20, 2): 2 thick under the apex,
    // tapering to nothing at the feet.
    const PointF outline[4] = {
        {F(rect.left), F(rect.bottom)}, {F(m), F(rect.top)}, {F(rect.right), F(rect.bottom)}, {F(m), F(rect.top + f)}};
    port.PortFillPolygon(outline);
    port.PortDrawPolygon(outline);
  }
  port.PopPortState();
}

void DrawParenArc(GraphicsPort& port, const Rect16& rect, float penWidth, bool left) {
  const int d = static_cast<int>((rect.right - rect.left) * 0.066987298);
  const int q = (rect.right - rect.left) / 4;
  PushAccentPen(port, penWidth);
  // DrawEllipseArc runs counter-clockwise, so the left side starts at its upper point and the
  // right side at its lower one. In a square 100 wide, d is 6 and q is 25, an arc of about 60
  // degrees; swapped points would draw the other 300.
  if (left) {
    DrawEllipseArc(port, rect, {F(rect.left + d), F(rect.top + q)}, {F(rect.left + d), F(rect.bottom - q)});
  } else {
    DrawEllipseArc(port, rect, {F(rect.right - d), F(rect.bottom - q)}, {F(rect.right - d), F(rect.top + q)});
  }
  port.PopPortState();
}

void DrawArrowAccent(GraphicsPort& port, const Rect16& rect, float penWidth, bool headLeft, bool headRight) {
  const int c = std::max(1, static_cast<int>(penWidth));
  // Heads reach 2c above the bar, so the bar moves down to keep them within the rectangle. For c 2
  // it lies at top + 5 and the upper head stroke ends at top + 1.
  const int y = headLeft || headRight ? rect.top + 3 * c - c / 2 : rect.top;
  PushAccentPen(port, penWidth);
  port.PortDrawLine({F(rect.left), F(y)}, {F(rect.right), F(y)});
  // Each head stroke runs out from the tip, so that the tip pixel is drawn.
  if (headRight) {
    port.PortDrawLine({F(rect.right), F(y)}, {F(rect.right - 2 * c), F(y - 2 * c)});
    port.PortDrawLine({F(rect.right), F(y)}, {F(rect.right - 2 * c), F(y + 2 * c)});
  }
  if (headLeft) {
    port.PortDrawLine({F(rect.left), F(y)}, {F(rect.left + 2 * c), F(y - 2 * c)});
    port.PortDrawLine({F(rect.left), F(y)}, {F(rect.left + 2 * c), F(y + 2 * c)});
  }
  port.PopPortState();
}

}  // namespace vgp
