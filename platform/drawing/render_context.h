#pragma once
// The drawing target of one drawing pass: the port that the kinds' draw slots
// paint on, with what only the view's side knows how to do — the trace layers,
// the layer preparation before each drawing layer, the comment records that
// bracket each object of a copied picture — and the scale state of printing
// and export. The base class is a context without layers or records: it draws
// through its port and nothing more (printing, export, measuring, the
// benchmarks). The Qt views derive their own, a picture copied for other
// programs writes its comment records through CommentedRenderContext, and
// tests derive a recording one.

#include <cstdint>
#include <functional>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

struct GObj;

// The output state of printing and export: while active a sketch point p is
// drawn at (p + offset) x scale. The scaled draw slots read it through the
// port's current context.
struct ScaledOutputState {
  int16_t offsetX = 0;
  int16_t offsetY = 0;
  double scale = 1.0;
  bool active = false;
};

class RenderContext {
 public:
  explicit RenderContext(GraphicsPort* port) : port_(port) {}
  virtual ~RenderContext() = default;
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  GraphicsPort* Port() const { return port_; }
  // The mode of the context's port; kNone without a port, and while the port
  // has nothing to draw on.
  DrawingMode Mode() const { return port_ ? port_->PortDrawingMode() : DrawingMode::kNone; }
  // Switches the port; answers the previous mode, which the caller restores
  // when done. A context without a port stays in kNone.
  DrawingMode SetDrawingMode(DrawingMode mode) { return port_ ? port_->SetPortDrawingMode(mode) : DrawingMode::kNone; }

  // Whether the drawing shows the view's trace layers (a view's paint does;
  // printing, export and copies do not).
  bool keepsTraces = false;
  ScaledOutputState scaledOutput;

  // --- what the view's side supplies ------------------------------------------------
  // Before the first object of a drawing layer: the trace layers beneath it.
  virtual void PrepareLayer(int32_t category) { (void)category; }
  // After the last layer: the trace layers not drawn yet, down to throughLayer.
  virtual void DrawTraceLayers(int32_t throughLayer) { (void)throughLayer; }
  // Runs draw (the object's own drawing, as a trace) with the trace layer of
  // the drawing layer current, and cuts rect to what that layer can hold.
  // False, with nothing drawn, when the context has no trace layer.
  virtual bool DrawObjectTrace(GObj* object, int32_t layer, Rect16& rect, const std::function<void()>& draw) {
    (void)object;
    (void)layer;
    (void)rect;
    (void)draw;
    return false;
  }
  // Brackets one object of a picture copied from the sketch, so that a
  // program pasting it can tell the objects apart.
  virtual void WriteGdiCommentBegin(const Rect16& rect) { (void)rect; }
  virtual void WriteGdiCommentEnd() {}

 private:
  GraphicsPort* port_;
};

// Saves (save) or restores the port's drawing state around a group of
// selection highlights, in the device mode whatever mode the port is in.
void SavePortDc(RenderContext& context, bool save);

}  // namespace vgp
