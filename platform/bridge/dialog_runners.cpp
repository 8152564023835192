/*
 * Keeps the dialog runners that are registered at run time and hands out pointers to them.
 * Numbered kinds share one map, while the other dialogs have a slot each, and in both cases a null
 * answer means no runner is set. Nothing here locks, so registering and looking up must not
 * overlap across threads.
 */
#include "platform/bridge/dialog_runners.h"

#include <map>
#include <utility>

namespace vgp {

namespace {

// Built on first call, so a registration made during static initialization of another source file
// still finds a constructed map.
std::map<int, DialogKindRunner>& Runners() {
  static std::map<int, DialogKindRunner> runners;
  return runners;
}

CalculatorDialogRunner& Calculator() {
  static CalculatorDialogRunner runner;
  return runner;
}

ErrorMessageRunner& ErrorMessage() {
  static ErrorMessageRunner runner;
  return runner;
}

ToolNameDialogRunner& ToolName() {
  static ToolNameDialogRunner runner;
  return runner;
}

NetworkDialogRunner& Network() {
  static NetworkDialogRunner runner;
  return runner;
}

TransformationNameRunner& TransformationName() {
  static TransformationNameRunner runner;
  return runner;
}

}  // namespace

void RegisterDialogKind(int kind, DialogKindRunner runner) {
  // An empty function is erased rather than stored, so a pointer from FindDialogKind has a
  // callable target when handed out. Erasing a kind invalidates pointers to its runner; changes to
  // other kinds do not.
  if (runner)
    Runners()[kind] = std::move(runner);
  else
    Runners().erase(kind);
}

const DialogKindRunner* FindDialogKind(int kind) {
  auto found = Runners().find(kind);
  return found == Runners().end() ? nullptr : &found->second;
}

void RegisterTransformationNameDialog(TransformationNameRunner runner) { TransformationName() = std::move(runner); }
const TransformationNameRunner* FindTransformationNameDialog() {
  // The slot itself exists at all times, so its content decides between pointer and null.
  return TransformationName() ? &TransformationName() : nullptr;
}

void RegisterCalculatorDialog(CalculatorDialogRunner runner) { Calculator() = std::move(runner); }

const CalculatorDialogRunner* FindCalculatorDialog() { return Calculator() ? &Calculator() : nullptr; }

void RegisterErrorMessageDialog(ErrorMessageRunner runner) { ErrorMessage() = std::move(runner); }
const ErrorMessageRunner* FindErrorMessageDialog() { return ErrorMessage() ? &ErrorMessage() : nullptr; }

void RegisterToolNameDialog(ToolNameDialogRunner runner) { ToolName() = std::move(runner); }
const ToolNameDialogRunner* FindToolNameDialog() { return ToolName() ? &ToolName() : nullptr; }

void RegisterOpenFromNetworkDialog(NetworkDialogRunner runner) { Network() = std::move(runner); }
const NetworkDialogRunner* FindOpenFromNetworkDialog() { return Network() ? &Network() : nullptr; }

}  // namespace vgp
