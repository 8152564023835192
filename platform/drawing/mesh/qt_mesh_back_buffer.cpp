// The OpenGL context, framebuffer object and shader that render a mesh's strips off screen.

#include "platform/drawing/mesh/qt_mesh_back_buffer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <memory>

#include "platform/drawing/mesh/mesh_strips.h"

namespace vgp {

namespace {

// Colours come as the bytes blue, green, red, alpha and leave premultiplied.
constexpr const char* kVertexShader = R"(
attribute highp vec2 position;
attribute lowp vec4 colour;
uniform highp mat4 projection;
varying lowp vec4 shade;
void main() {
  shade = vec4(colour.zyx * colour.w, colour.w);
  gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";
// The shade arrives already multiplied by its alpha, so it is written unchanged to suit the blend
// function set in RenderMeshWithOpenGl.
constexpr const char* kFragmentShader = R"(
varying lowp vec4 shade;
void main() { gl_FragColor = shade; }
)";

// Members are destroyed in reverse order, so the frame and program go before the context, and the
// context before its surface. Keep that order when adding fields.
struct BackBuffer {
  MeshBackBufferState state = MeshBackBufferState::kNotTried;
  std::unique_ptr<QOffscreenSurface> surface;
  std::unique_ptr<QOpenGLContext> context;
  std::unique_ptr<QOpenGLShaderProgram> program;
  std::unique_ptr<QOpenGLFramebufferObject> frame;
  MeshStrips strips;
};

BackBuffer& Buffer() {
  static BackBuffer buffer;
  return buffer;
}

bool Create(BackBuffer& b) {
  if (!QGuiApplication::instance()) return false;
  b.context = std::make_unique<QOpenGLContext>();
  if (!b.context->create()) return false;
  b.surface = std::make_unique<QOffscreenSurface>();
  // The surface takes the format the context really got, since the two must be compatible for
  // makeCurrent.
  b.surface->setFormat(b.context->format());
  b.surface->create();
  if (!b.surface->isValid() || !b.context->makeCurrent(b.surface.get())) return false;
  // This query and the shader compilation need a current context. From here on failures are kept
  // in ok instead of returned at once, so that doneCurrent still runs.
  bool ok = QOpenGLFramebufferObject::hasOpenGLFramebufferObjects();
  if (ok) {
    b.program = std::make_unique<QOpenGLShaderProgram>();
    ok = b.program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) &&
         b.program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) && b.program->link();
  }
  b.context->doneCurrent();
  return ok;
}

void Release(BackBuffer& b) {
  if (b.context && b.surface && b.context->makeCurrent(b.surface.get())) {
    // The frame and program own OpenGL objects, which can only be deleted while their context is
    // current. The resets further down cover a context that could not be made current and do
    // nothing for pointers already empty.
    b.frame.reset();
    b.program.reset();
    b.context->doneCurrent();
  }
  b.frame.reset();
  b.program.reset();
  b.context.reset();
  b.surface.reset();
}

}  // namespace

MeshBackBufferState MeshBackBuffer_State() { return Buffer().state; }

bool MeshBackBuffer_Ready() {
  BackBuffer& b = Buffer();
  // Creation is tried once and a failure is remembered, so later draws fall back at once instead
  // of repeating it. MeshBackBuffer_Destroy clears the outcome.
  if (b.state == MeshBackBufferState::kNotTried) {
    const bool ok = Create(b);
    if (!ok) Release(b);
    b.state = ok ? MeshBackBufferState::kReady : MeshBackBufferState::kFailed;
  }
  return b.state == MeshBackBufferState::kReady;
}

bool RenderMeshWithOpenGl(const MeshQuadView& mesh, const Rect16& region, QImage& out) {
  if (RectIsEmpty(region) || !MeshBackBuffer_Ready()) return false;
  BackBuffer& b = Buffer();
  if (!b.context->makeCurrent(b.surface.get())) return false;
  const QSize size(region.right - region.left, region.bottom - region.top);
  // The frame is kept between calls and replaced only when the region's size changes; moving the
  // region affects just the projection.
  if (!b.frame || b.frame->size() != size) {
    b.frame = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                         GL_RGBA8);
  }
  bool drawn = b.frame->isValid() && b.frame->bind();
  if (drawn) {
    QOpenGLFunctions* gl = b.context->functions();
    gl->glViewport(0, 0, size.width(), size.height());
    gl->glClearColor(0, 0, 0, 0);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    gl->glEnable(GL_BLEND);
    // Colours are premultiplied, so the source is added whole and what lies beneath is scaled by
    // one minus its alpha. Half-opaque red over the cleared frame leaves 0.5 in both red and
    // alpha.
    gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    QMatrix4x4 projection;
    // Sketch y grows downward: the frame's top is the image's first row.
    projection.ortho(region.left, region.right, region.bottom, region.top, -1, 1);
    BuildMeshStrips(mesh, b.strips);
    b.program->bind();
    b.program->setUniformValue("projection", projection);
    const int position = b.program->attributeLocation("position");
    const int colour = b.program->attributeLocation("colour");
    const MeshStripVertex* vertices = b.strips.vertices.data();
    gl->glEnableVertexAttribArray(static_cast<GLuint>(position));
    gl->glEnableVertexAttribArray(static_cast<GLuint>(colour));
    // The attributes point straight into b.strips rather than a buffer object, so the vertices
    // must stay unchanged until the draw calls are done.
    gl->glVertexAttribPointer(static_cast<GLuint>(position), 2, GL_FLOAT, GL_FALSE, sizeof(MeshStripVertex),
                              &vertices->x);
    // The four bytes are scaled from 0..255 to 0..1. On a little-endian machine blue comes first,
    // hence the swapped order in the vertex shader.
    gl->glVertexAttribPointer(static_cast<GLuint>(colour), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshStripVertex),
                              &vertices->colour);
    const size_t strips = b.strips.starts.size();
    for (size_t s = 0; s < strips; ++s) {
      const uint32_t first = b.strips.starts[s];
      // The last strip has no following start and ends with the vertices: starts 0 and 6 with 10
      // vertices give strips of 6 and 4.
      const uint32_t end = s + 1 < strips ? b.strips.starts[s + 1] : static_cast<uint32_t>(b.strips.vertices.size());
      gl->glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
    }
    gl->glDisableVertexAttribArray(static_cast<GLuint>(position));
    gl->glDisableVertexAttribArray(static_cast<GLuint>(colour));
    b.program->release();
    gl->glFlush();
    // The pixels are read back while the context is current. A null image makes the call answer
    // false, with out already overwritten.
    out = b.frame->toImage(true);
    b.frame->release();
    drawn = !out.isNull();
  }
  b.context->doneCurrent();
  return drawn;
}

void MeshBackBuffer_Destroy() {
  BackBuffer& b = Buffer();
  Release(b);
  // Going back to kNotTried lets the next MeshBackBuffer_Ready build everything anew, even after a
  // failure.
  b.state = MeshBackBufferState::kNotTried;
}

}  // namespace vgp
