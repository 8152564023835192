// The recording drawing port: each primitive logged as a line of text, and text measured with fixed metrics.

#include "support/recording_port.h"

#include <cstdio>

#include "support/recording_host.h"

namespace vgp::testing {

namespace {
std::string F(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
std::string R(const RectF& r) { return F(r.left) + "," + F(r.top) + "," + F(r.right) + "," + F(r.bottom); }
std::string Points(std::span<const PointF> pts) {
  std::string s;
  for (const auto& p : pts) s += " " + F(p.x) + "," + F(p.y);
  return s;
}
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
void RecordingPort::PushPortState() {
  saved_.push_back(pen_);
  ++stateDepth;
}
void RecordingPort::PopPortState() {
  if (!saved_.empty()) {
    pen_ = saved_.back();
    saved_.pop_back();
  }
  --stateDepth;
}
void RecordingPort::SelectTextFont(const PortFont& font, ColorRef color) {
  calls.push_back("font " + std::to_string(font.fontIndex) + " " + std::to_string(font.size) +
                  (font.bold ? " bold" : "") + (font.italic ? " italic" : "") + (font.underline ? " underline" : "") +
                  (font.widthMode != 1 ? " width " + std::to_string(font.widthMode) : "") + " color " +
                  std::to_string(color));
}
int RecordingPort::MeasureText(std::u16string_view text) const {
  int w = 0;
  for (char16_t c : text) w += c >= 0x2E80 ? wideCharWidth : charWidth;
  return w;
}
void RecordingPort::DrawText(int x, int y, std::u16string_view text) {
  calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + Utf8(text));
}
void RecordingPort::FillHighlightRect(const Rect16& r) {
  calls.push_back("highlight " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                  "," + std::to_string(r.bottom));
}
void RecordingPort::DrawXorLine(PointF a, PointF b) {
  calls.push_back("xor-line " + F(a.x) + "," + F(a.y) + " " + F(b.x) + "," + F(b.y));
}

}  // namespace vgp::testing
