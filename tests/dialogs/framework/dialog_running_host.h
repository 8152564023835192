#pragma once
// A recording host that runs the program's registered dialog of each kind
// the core asks for, with the picking flag, callback and help topic the core
// gives; each callback the dialog makes is counted.

#include <string>

#include "platform/bridge/dialog_runners.h"
#include "support/recording_host.h"

namespace vgp::testing {

class DialogRunningHost : public RecordingHost {
 public:
  bool RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) override {
    calls.push_back("RunDialogOfKind " + std::to_string(kind) + " help " + std::to_string(helpTopic));
    const DialogKindRunner* runner = FindDialogKind(kind);
    if (!runner) return false;
    DialogCompletion counting;
    if (callback) {
      counting = [this, callback = std::move(callback)](void* r, int reason) {
        ++callbacks;
        return callback(r, reason);
      };
    }
    return (*runner)(picking, std::move(counting), record, helpTopic);
  }
  int callbacks = 0;
};

}  // namespace vgp::testing
