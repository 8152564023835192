// The recording drawing port: each primitive logged as a line of text, and text measured with fixed metrics.

#include "support/recording_port.h"

#include <cstdio>

#include "support/recording_host.h"

namespace vgp::testing {

namespace {
// Turns drawing calls into strings appended to `calls`, so a test can compare a whole drawing as
// text. Small helpers build the shared pieces: numbers, rectangles, point lists, pens, brushes and
// paths. The Port primitives log geometry alone and leave out the current pen, while the Shape
// primitives end with the pen or brush they were given. Pen state, its saved stack and
// drawing-mode changes live in fields of their own and add nothing to `calls`. Spelling and
// spacing are part of the result: changing a helper changes the lines built with it.
std::string F(float v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros: 7.0f logs as "7", 0.1f as "0.1" and
  // 1234567 as "1.23457e+06". Values that differ only beyond six digits read the same.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
std::string R(const RectF& r) { return F(r.left) + "," + F(r.top) + "," + F(r.right) + "," + F(r.bottom); }
std::string Points(std::span<const PointF> pts) {
  std::string s;
  // Each point brings its own leading space, so callers add none before the list, and an empty
  // list leaves just the primitive's name.
  for (const auto& p : pts) s += " " + F(p.x) + "," + F(p.y);
  return s;
}
std::string Hex(uint32_t v) {
  char buf[16];
  // Padded to eight digits so that colours line up: 0xFF becomes "000000FF".
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}
std::string PenText(const ShapePen& pen) {
  // Indexed by the numeric value of the pen's dash, so the order here must follow the enum's, and
  // a new dash style needs an entry.
  static const char* const kDash[] = {"solid", "dotted", "dashed"};
  // Only a bevel join is written; other joins leave no mark in the line. An opaque black pen of
  // width 1 with dash value 0 reads "pen FF000000 w1 solid".
  return "pen " + Hex(pen.argb) + " w" + F(pen.width) + " " + kDash[static_cast<int>(pen.dash)] +
         (pen.join == ShapeJoin::kBevel ? " bevel" : "");
}
// A hatch is recorded with the origin the port gives it.
std::string BrushText(const ShapeBrush& brush, int32_t originX, int32_t originY) {
  // A solid brush leaves the origin out, so moving the hatch origin changes hatched fills only.
  if (brush.hatch == ShapeHatch::kSolid) return "brush " + Hex(brush.argb);
  return "brush hatch " + Hex(brush.argb) + " at " + std::to_string(originX) + "," + std::to_string(originY);
}
std::string PathText(const ShapePath& path) {
  std::string s;
  for (const ShapeFigure& figure : path) {
    s += " [";
    for (const ShapePathElement& e : figure.elements) {
      if (e.kind == ShapePathElement::kArc) {
        s += " arc " + R(e.arc.bounds) + " " + F(e.arc.startDegrees) + " " + F(e.arc.sweepDegrees);
      } else {
        s += " lines" + Points(e.points);
      }
    }
    s += figure.closed ? " closed ]" : " ]";
  }
  return s;
}
std::string Angles(float start, float sweep) { return " " + F(start) + " " + F(sweep); }
}  // namespace

void RecordingPort::PortDrawLine(PointF a, PointF b) {
  calls.push_back("line " + F(a.x) + "," + F(a.y) + " " + F(b.x) + "," + F(b.y));
}
void RecordingPort::PortDrawEllipse(const RectF& r) { calls.push_back("ellipse " + R(r)); }
void RecordingPort::PortFillEllipse(const RectF& r) { calls.push_back("fill-ellipse " + R(r)); }
void RecordingPort::PortFillRect(const RectF& r) { calls.push_back("fill-rect " + R(r)); }
void RecordingPort::PortDrawPolygon(std::span<const PointF> pts) { calls.push_back("polygon" + Points(pts)); }
void RecordingPort::PortDrawPolyline(std::span<const PointF> pts) { calls.push_back("polyline" + Points(pts)); }
void RecordingPort::PortFillPolygon(std::span<const PointF> pts) { calls.push_back("fill-polygon" + Points(pts)); }
void RecordingPort::EraseRect(const Rect16& r) {
  calls.push_back("erase " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                  "," + std::to_string(r.bottom));
}
// Saves the pen only; smoothing, compositing and the text font are not restored by the matching
// pop.
void RecordingPort::PushPortState() {
  saved_.push_back(pen_);
  ++stateDepth;
}
void RecordingPort::SetShapeSmoothing(bool on) { calls.push_back(on ? "smoothing on" : "smoothing off"); }
void RecordingPort::SetShapeCompositing(ShapeCompositing compositing) {
  calls.push_back(compositing == ShapeCompositing::kSourceCopy ? "compositing copy" : "compositing over");
}
void RecordingPort::PopPortState() {
  // A pop without a push keeps the current pen, but the depth still goes down: one push and two
  // pops leave `stateDepth` at -1, so a test can see the imbalance.
  if (!saved_.empty()) {
    pen_ = saved_.back();
    saved_.pop_back();
  }
  --stateDepth;
}
void RecordingPort::SelectTextFont(const PortFont& font, ColorRef color) {
  // Style words appear only when set, and a width mode of 1 is left out. The colour is in decimal,
  // unlike the hexadecimal of pens and brushes.
  calls.push_back("font " + std::to_string(font.fontIndex) + " " + std::to_string(font.size) +
                  (font.bold ? " bold" : "") + (font.italic ? " italic" : "") + (font.underline ? " underline" : "") +
                  (font.widthMode != 1 ? " width " + std::to_string(font.widthMode) : "") + " color " +
                  std::to_string(color));
}
int RecordingPort::MeasureText(std::u16string_view text) const {
  int w = 0;
  // Counts UTF-16 units, not characters: with the default widths "A中" measures 7 + 14 = 21, and a
  // surrogate pair counts as two wide units, 28.
  for (char16_t c : text) w += c >= 0x2E80 ? wideCharWidth : charWidth;
  return w;
}
void RecordingPort::DrawText(int x, int y, std::u16string_view text) {
  calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + Utf8(text));
}
int RecordingPort::MeasureSymbolText(std::string_view codes) const {
  return symbolCharWidth * static_cast<int>(codes.size());
}
void RecordingPort::DrawSymbolText(int x, int y, std::string_view codes) {
  std::string line = "symbol " + std::to_string(x) + "," + std::to_string(y);
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : codes) {
    // Plain char may be signed, and a negative value would index kHex out of range. As unsigned,
    // 0xB0 splits into 11 and 0 and logs as "b0".
    const auto b = static_cast<unsigned char>(c);
    line += ' ';
    line += kHex[b >> 4];
    line += kHex[b & 15];
  }
  calls.push_back(line);
}
void RecordingPort::FillHighlightRect(const Rect16& r) {
  calls.push_back("highlight " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                  "," + std::to_string(r.bottom));
}
void RecordingPort::DrawXorLine(PointF a, PointF b) {
  calls.push_back("xor-line " + F(a.x) + "," + F(a.y) + " " + F(b.x) + "," + F(b.y));
}

void RecordingPort::ShapeDrawLine(const ShapePen& pen, PointF a, PointF b) {
  calls.push_back("shape-line " + F(a.x) + "," + F(a.y) + " " + F(b.x) + "," + F(b.y) + " " + PenText(pen));
}
void RecordingPort::ShapeDrawArc(const ShapePen& pen, const RectF& r, float start, float sweep) {
  calls.push_back("shape-arc " + R(r) + Angles(start, sweep) + " " + PenText(pen));
}
void RecordingPort::ShapeDrawPie(const ShapePen& pen, const RectF& r, float start, float sweep) {
  calls.push_back("shape-pie " + R(r) + Angles(start, sweep) + " " + PenText(pen));
}
void RecordingPort::ShapeFillPie(const ShapeBrush& brush, const RectF& r, float start, float sweep) {
  // The hatch origin is read at the moment of the fill, so set it before the call; lines already
  // logged keep the old one.
  calls.push_back("shape-fill-pie " + R(r) + Angles(start, sweep) + " " + BrushText(brush, hatchOriginX, hatchOriginY));
}
void RecordingPort::ShapeDrawEllipse(const ShapePen& pen, const RectF& r) {
  calls.push_back("shape-ellipse " + R(r) + " " + PenText(pen));
}
void RecordingPort::ShapeFillEllipse(const ShapeBrush& brush, const RectF& r) {
  calls.push_back("shape-fill-ellipse " + R(r) + " " + BrushText(brush, hatchOriginX, hatchOriginY));
}
void RecordingPort::ShapeDrawRect(const ShapePen& pen, const RectF& r) {
  calls.push_back("shape-rect " + R(r) + " " + PenText(pen));
}
void RecordingPort::ShapeFillRect(const ShapeBrush& brush, const RectF& r) {
  calls.push_back("shape-fill-rect " + R(r) + " " + BrushText(brush, hatchOriginX, hatchOriginY));
}
void RecordingPort::ShapeDrawPolygon(const ShapePen& pen, std::span<const PointF> pts) {
  calls.push_back("shape-polygon" + Points(pts) + " " + PenText(pen));
}
void RecordingPort::ShapeFillPolygon(const ShapeBrush& brush, std::span<const PointF> pts) {
  calls.push_back("shape-fill-polygon" + Points(pts) + " " + BrushText(brush, hatchOriginX, hatchOriginY));
}
void RecordingPort::ShapeDrawPolyline(const ShapePen& pen, std::span<const PointF> pts) {
  calls.push_back("shape-polyline" + Points(pts) + " " + PenText(pen));
}
void RecordingPort::ShapeDrawPath(const ShapePen& pen, const ShapePath& path) {
  calls.push_back("shape-path" + PathText(path) + " " + PenText(pen));
}
void RecordingPort::ShapeFillPath(const ShapeBrush& brush, const ShapePath& path) {
  calls.push_back("shape-fill-path" + PathText(path) + " " + BrushText(brush, hatchOriginX, hatchOriginY));
}
void RecordingPort::OnDrawingModeChanged(DrawingMode from, DrawingMode to) {
  // Written as the enum's numeric values, so renumbering DrawingMode would change these strings.
  modeSwitches.push_back(std::to_string(static_cast<int>(from)) + ">" + std::to_string(static_cast<int>(to)));
}

}  // namespace vgp::testing
