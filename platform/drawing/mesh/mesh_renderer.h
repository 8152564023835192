#pragma once
// Drawing a traced picture's mesh of coloured quads into a port. The Qt layer
// installs its renderer (batched QPainter fills, or the OpenGL back buffer
// when the acceleration preference asks for it and a context can be had);
// without one, or when it declines, every shown quad is filled through the
// port's own shape calls, so a recording port in a test sees the same quads.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/mesh/mesh_quad.h"

namespace vgp {

// The acceleration preference as this program reads it. Values other than
// kMeshAccelerationOpenGl fill on the processor: the other platform's second
// accelerated back end has no counterpart here.
inline constexpr int32_t kMeshAccelerationNone = 0;
inline constexpr int32_t kMeshAccelerationCpuBatches = 1;
inline constexpr int32_t kMeshAccelerationOpenGl = 2;

struct MeshDrawRequest {
  MeshQuadView mesh;
  Rect16 region;         // the owner's bounds within the view, sketch coordinates
  float opacity = 1.0f;  // draw opacity times the owner's opacity
  int32_t acceleration = kMeshAccelerationCpuBatches;
};

// Answers true when it drew the mesh; false lets the generic fill draw it.
using MeshRenderRoutine = bool (*)(GraphicsPort& port, const MeshDrawRequest& request);
void InstallMeshRenderer(MeshRenderRoutine routine);
MeshRenderRoutine MeshRendererInUse();

// The installed renderer, else the generic fill. Nothing for an empty region.
void DrawMeshQuads(GraphicsPort& port, const MeshDrawRequest& request);
// One filled polygon per shown quad through the port's shape calls.
void FillMeshQuadsOnPort(GraphicsPort& port, const MeshDrawRequest& request);

// The quad's colour with its alpha scaled by the opacity (truncated).
inline uint32_t MeshQuadArgb(uint32_t colour, float opacity) {
  const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(colour >> 24) * opacity);
  return (colour & 0x00FFFFFFu) | ((alpha > 255 ? 255 : alpha) << 24);
}

}  // namespace vgp
