// The renderer seam of traced pictures' meshes and the generic per-quad fill.

#include "platform/drawing/mesh/mesh_renderer.h"

namespace vgp {

namespace {

// Offers each non-empty mesh to the one routine held here, and fills the quads one by one through
// the port when there is none or it answers false. Such a routine should leave the port unpainted,
// as the fill then draws the whole mesh.
MeshRenderRoutine g_renderer = nullptr;

}  // namespace

void InstallMeshRenderer(MeshRenderRoutine routine) { g_renderer = routine; }
MeshRenderRoutine MeshRendererInUse() { return g_renderer; }

void FillMeshQuadsOnPort(GraphicsPort& port, const MeshDrawRequest& request) {
  PointF corners[4];
  for (const MeshQuad& quad : request.mesh.quads) {
    if (!quad.shown) continue;
    const uint32_t argb = MeshQuadArgb(quad.colour, request.opacity);
    // Tested after scaling, because a faint quad can vanish: alpha 1 at opacity 0.5 truncates to
    // 0.
    if ((argb >> 24) == 0) continue;
    for (int k = 0; k < 4; ++k) {
      corners[k] = {static_cast<float>(quad.corners[k][0]), static_cast<float>(quad.corners[k][1])};
    }
    port.ShapeFillPolygon(ShapeBrush{argb}, corners);
  }
}

void DrawMeshQuads(GraphicsPort& port, const MeshDrawRequest& request) {
  if (RectIsEmpty(request.region) || request.mesh.quads.empty()) return;
  if (g_renderer && g_renderer(port, request)) return;
  FillMeshQuadsOnPort(port, request);
}

}  // namespace vgp
