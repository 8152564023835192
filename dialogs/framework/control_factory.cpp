// The registered widget classes of dialog controls.

#include "dialogs/framework/control_factory.h"

#include <map>
#include <utility>

namespace vgp {

namespace {

// Keeps one map from class names to the functions that make their widgets. A function-local static
// exists from its first use, so registering from another file's static initialiser works.
std::map<QString, DialogControlMaker>& Makers() {
  static std::map<QString, DialogControlMaker> makers;
  return makers;
}

}  // namespace

void RegisterDialogControlClass(const QString& name, DialogControlMaker maker) {
  if (maker)
    Makers()[name] = std::move(maker);
  else
    Makers().erase(name);
}

bool IsDialogControlClassRegistered(const QString& name) { return Makers().count(name) != 0; }

QWidget* MakeRegisteredControl(const QString& name, const DialogControlTemplate& control, QWidget* parent) {
  auto found = Makers().find(name);
  // Registration erases on an empty maker, so a found entry can be called.
  return found == Makers().end() ? nullptr : found->second(control, parent);
}

}  // namespace vgp
