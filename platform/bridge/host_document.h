#pragma once
// The shell's document behind a core document, as the bridge passes it
// around: the core only hands it back, the shell knows what it is.

namespace vgp {

struct HostDocument {
  virtual ~HostDocument() = default;
};

}  // namespace vgp
