#pragma once
// The OpenGL back buffer of traced pictures' meshes: one process-wide
// context on an offscreen surface and a framebuffer object sized to the frame,
// made on first use. A context that cannot be made is remembered, and the
// callers fill on the processor instead.

#include <QImage>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/mesh/mesh_quad.h"

namespace vgp {

// Back-buffer states: not tried yet, ready, failed for good.
enum class MeshBackBufferState { kNotTried, kReady, kFailed };
MeshBackBufferState MeshBackBuffer_State();
// Makes the context when not tried yet; true when it is ready.
bool MeshBackBuffer_Ready();

// Draws the mesh's strips (frame = region in sketch coordinates, y down)
// over a transparent background with premultiplied blending and reads the
// frame back, row 0 at its top. False, with nothing drawn, when the back
// buffer cannot be had or the framebuffer is incomplete.
bool RenderMeshWithOpenGl(const MeshQuadView& mesh, const Rect16& region, QImage& out);

// Releases the framebuffer and the context (at the end of the program).
void MeshBackBuffer_Destroy();

}  // namespace vgp
