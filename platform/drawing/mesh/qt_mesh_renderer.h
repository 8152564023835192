#pragma once
// The Qt renderer of traced pictures' meshes: with the OpenGL preference the
// mesh goes to the OpenGL back buffer and comes back as one image; otherwise,
// and whenever no OpenGL context can be had (an offscreen platform, a machine
// without a GL driver), the quads are filled with the port's painter in
// batches, without anti-aliasing.

#include <QImage>
#include <QPainter>

#include "platform/drawing/mesh/mesh_renderer.h"

namespace vgp {

// Installs the renderer into the seam of the drawing code.
void InstallQtMeshRenderer();

// Fills the shown quads in storage order, each at its alpha times the
// request's opacity, with one brush per run of equal colours.
void PaintMeshQuads(QPainter& painter, const MeshDrawRequest& request);

// The renderer as installed: false when the port has no painter.
bool RenderMeshOnQtPort(GraphicsPort& port, const MeshDrawRequest& request);

}  // namespace vgp
