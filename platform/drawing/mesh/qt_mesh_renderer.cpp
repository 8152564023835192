// Filling a mesh's quads with QPainter, or handing the mesh to the OpenGL back buffer.

#include "platform/drawing/mesh/qt_mesh_renderer.h"

#include <QPoint>

#include "platform/drawing/mesh/qt_mesh_back_buffer.h"
#include "platform/drawing/qt_graphics_port.h"

namespace vgp {

namespace {

// Whether the quad's integer corners all lie on one line (or one point): such
// a cell covers no pixel centre. A cell smaller than a pixel mostly rounds to
// one, and a mesh finer than the screen is mostly such cells.
bool CoversNoArea(const MeshQuad& quad) {
  const int64_t x0 = quad.corners[0][0], y0 = quad.corners[0][1];
  int k = 1;
  while (k < 4 && quad.corners[k][0] == x0 && quad.corners[k][1] == y0) ++k;
  if (k == 4) return true;
  const int64_t dx = quad.corners[k][0] - x0, dy = quad.corners[k][1] - y0;
  for (int j = k + 1; j < 4; ++j) {
    if (dx * (quad.corners[j][1] - y0) != dy * (quad.corners[j][0] - x0)) return false;
  }
  return true;
}

}  // namespace

void PaintMeshQuads(QPainter& painter, const MeshDrawRequest& request) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  uint32_t brushColour = 0;
  bool haveBrush = false;
  QPoint corners[4];
  for (const MeshQuad& quad : request.mesh.quads) {
    if (!quad.shown || CoversNoArea(quad)) continue;
    const uint32_t argb = MeshQuadArgb(quad.colour, request.opacity);
    if ((argb >> 24) == 0) continue;
    // Neighbouring cells of a picture mostly share a colour: the brush is
    // changed only where the colour does.
    if (!haveBrush || argb != brushColour) {
      painter.setBrush(QColor::fromRgba(argb));
      brushColour = argb;
      haveBrush = true;
    }
    for (int k = 0; k < 4; ++k) corners[k] = QPoint(quad.corners[k][0], quad.corners[k][1]);
    painter.drawConvexPolygon(corners, 4);
  }
  painter.restore();
}

bool RenderMeshOnQtPort(GraphicsPort& port, const MeshDrawRequest& request) {
  auto* qtPort = dynamic_cast<QtGraphicsPort*>(&port);
  QPainter* painter = qtPort ? qtPort->CurrentPainter() : nullptr;
  if (!painter) return false;
  if (request.acceleration == kMeshAccelerationOpenGl) {
    QImage frame;
    // A failed frame changes nothing stored; the next drawing tries again.
    if (RenderMeshWithOpenGl(request.mesh, request.region, frame)) {
      painter->save();
      painter->setOpacity(painter->opacity() * request.opacity);
      painter->drawImage(QRect(request.region.left, request.region.top, request.region.right - request.region.left,
                               request.region.bottom - request.region.top),
                         frame);
      painter->restore();
      return true;
    }
  }
  PaintMeshQuads(*painter, request);
  return true;
}

void InstallQtMeshRenderer() { InstallMeshRenderer(&RenderMeshOnQtPort); }

}  // namespace vgp
