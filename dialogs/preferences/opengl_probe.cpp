// Whether OpenGL drawing can be had on this machine: a context is made and
// made current on an offscreen surface, once per question.

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include "dialogs/preferences/pref_pages.h"

namespace vgp {

namespace {

bool ProbeContext() {
  QOpenGLContext context;
  if (!context.create()) return false;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid()) return false;
  const bool current = context.makeCurrent(&surface);
  if (current) context.doneCurrent();
  return current;
}

OpenGLProbe g_probe = nullptr;

}  // namespace

OpenGLProbe SetOpenGLProbe(OpenGLProbe probe) {
  OpenGLProbe previous = g_probe;
  g_probe = probe;
  return previous;
}

bool OpenGLAvailable() { return g_probe ? g_probe() : ProbeContext(); }

}  // namespace vgp
