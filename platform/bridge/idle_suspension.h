#pragma once
// Keeps scheduled idle work from running underneath a question. The guard
// puts back the state it found, not zero, so that a message raised while
// another is up leaves the outer one suspended when it closes.

#include <cstdint>

#include "platform/bridge/host_bridge.h"

namespace vgp {

class IdleSuspension {
 public:
  // With keepIdle the idle work goes on and the flag is left alone.
  explicit IdleSuspension(bool keepIdle) : active_(!keepIdle), saved_(IdleTasksSuspended()) {
    if (active_) IdleTasksSuspended() = 1;
  }
  ~IdleSuspension() {
    if (active_) IdleTasksSuspended() = saved_;
  }
  IdleSuspension(const IdleSuspension&) = delete;
  IdleSuspension& operator=(const IdleSuspension&) = delete;

 private:
  bool active_;
  int32_t saved_;
};

}  // namespace vgp
