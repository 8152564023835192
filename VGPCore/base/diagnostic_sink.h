#pragma once
// Developer diagnostics of the core: plain ASCII lines that the program writes to
// its standard output. They go through one replaceable sink so that tests can
// read them and a host can route them elsewhere.

#include <functional>
#include <string_view>

namespace vgp {

// Receives one complete line, its line break included.
using DiagnosticSink = std::function<void(std::string_view line)>;

// Installs a sink and returns the one it replaces; an empty sink restores the
// standard output.
DiagnosticSink SetDiagnosticSink(DiagnosticSink sink);

// Hands a line to the installed sink.
void WriteDiagnosticLine(std::string_view line);

}  // namespace vgp
