// Installing the calculator's hooks into the shell.

#include "app/startup/calculator_shell.h"

#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/menu_builder.h"
#include "app/startup/idle_driver.h"
#include "dialogs/calculator/calculator_shell_hooks.h"

namespace vgp {

namespace {

// Items chosen from the installed menus reach the core as 0x9000 + slot.
constexpr uint32_t kFirstBoundCommand = 0x9000;

int32_t ShortcutRow(int letter, bool shift) {
  const MenuBuilder* builder = ActiveMenuBuilder();
  uint32_t command = 0;
  if (!builder || !builder->LookupCtrlShortcut(letter, shift, command) || command < kFirstBoundCommand) return -1;
  const MenuItemBinding* binding = BoundItem(static_cast<uint16_t>(command - kFirstBoundCommand));
  return binding ? static_cast<int32_t>(binding->row) : -1;
}

}  // namespace

void InstallCalculatorShell() {
  SetCalculatorShellHooks({[] { ServiceCoreIdle(false); }, &ShortcutRow});
}

void RemoveCalculatorShell() { SetCalculatorShellHooks({}); }

}  // namespace vgp
