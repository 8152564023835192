#pragma once
// Where labels are measured outside a paint. The machine's port that can
// measure text without drawing belongs to the platform; the shell installs
// it here, tests install a recording port. Without one, labels measure 0 by 0.

namespace vgp {

class GraphicsPort;

struct MeasuringPortSource {
  GraphicsPort* (*acquire)() = nullptr;
  void (*release)(GraphicsPort* port) = nullptr;
};

// Installs the source (an empty one: none); answers the previous one.
MeasuringPortSource SetMeasuringPortSource(const MeasuringPortSource& source);

// A measuring port for the life of the scope; null when none is installed.
class ScopedMeasuringPort {
 public:
  ScopedMeasuringPort();
  ~ScopedMeasuringPort();
  ScopedMeasuringPort(const ScopedMeasuringPort&) = delete;
  ScopedMeasuringPort& operator=(const ScopedMeasuringPort&) = delete;
  GraphicsPort* Port() const { return port_; }

 private:
  GraphicsPort* port_ = nullptr;
};

}  // namespace vgp
