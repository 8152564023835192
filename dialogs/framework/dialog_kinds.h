#pragma once
// Dialogs run by kind for the core. A dialog opened from inside another
// dialog's run becomes the only one that takes input; the outer one is active
// again once it closes.

#include <QPointer>
#include <functional>
#include <memory>

#include "dialogs/framework/vgp_dialog.h"

namespace vgp {

// Disables the active dialog while it runs its own modal loop, for the life of
// the guard; afterwards it is enabled and activated again.
class DialogNesting {
 public:
  DialogNesting();
  ~DialogNesting();
  DialogNesting(const DialogNesting&) = delete;
  DialogNesting& operator=(const DialogNesting&) = delete;

  QWidget* Outer() const { return outer_.data(); }

 private:
  QPointer<QWidget> outer_;
};

// Builds the dialog of a kind over the core's record.
using VGPDialogMaker = std::function<std::unique_ptr<CVGPDialog>(int picking, DialogCompletion callback, void* record)>;

// Registers a kind with the host bridge: the dialog gets the help topic, runs
// nested as above, and the answer is whether it ended with OK.
void RegisterVGPDialogKind(int kind, VGPDialogMaker maker);
// The run itself, for kinds registered in other ways.
bool RunVGPDialogOfKind(const VGPDialogMaker& maker, int picking, DialogCompletion callback, void* record,
                        int helpTopic);

}  // namespace vgp
