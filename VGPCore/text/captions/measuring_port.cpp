// The installed measuring port.

#include "VGPCore/text/captions/measuring_port.h"

namespace vgp {

namespace {
MeasuringPortSource g_source;
}  // namespace

MeasuringPortSource SetMeasuringPortSource(const MeasuringPortSource& source) {
  const MeasuringPortSource previous = g_source;
  g_source = source;
  return previous;
}

ScopedMeasuringPort::ScopedMeasuringPort() {
  if (g_source.acquire) port_ = g_source.acquire();
}

// The release function is read here, not when the port was acquired, so keep the same source
// installed while a scope holds a port.
ScopedMeasuringPort::~ScopedMeasuringPort() {
  if (port_ && g_source.release) g_source.release(port_);
}

}  // namespace vgp
