#pragma once
// The long-operation window: a progress dialog with a cancel button that
// appears once the work has run for a second.

#include "platform/bridge/long_operation.h"

namespace vgp {

class QtLongOperationHost final : public LongOperationHost {
 public:
  bool Progress(LongOperation& operation) override;
  void End(LongOperation& operation) override;

 private:
  int64_t lastPump_ = 0;
};

// The program's one instance.
QtLongOperationHost& QtLongOperations();

}  // namespace vgp
