// The replaceable sink that takes the core's diagnostic lines.

#include "VGPCore/base/diagnostic_sink.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace vgp {
namespace {

// Checks may run on worker threads while a sketch is re-evaluated; the lock keeps
// a line whole and the sink stable while it is written.
std::mutex& SinkLock() {
  static std::mutex lock;
  return lock;
}

DiagnosticSink& InstalledSink() {
  static DiagnosticSink sink;
  return sink;
}

}  // namespace

DiagnosticSink SetDiagnosticSink(DiagnosticSink sink) {
  std::lock_guard<std::mutex> guard(SinkLock());
  return std::exchange(InstalledSink(), std::move(sink));
}

void WriteDiagnosticLine(std::string_view line) {
  std::lock_guard<std::mutex> guard(SinkLock());
  if (InstalledSink()) {
    InstalledSink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace vgp
