// The system page: speed and resolution, the old documents' code page, the
// graphics acceleration, the colour menu and the reset of all preferences.

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/document/preferences/preferences_run.h"
#include "VGPCore/document/streams/error_messages.h"
#include "dialogs/preferences/code_page_list.h"
#include "dialogs/preferences/colour_menu_editor.h"
#include "dialogs/preferences/pref_list_filling.h"
#include "dialogs/preferences/pref_pages.h"
#include "dialogs/preferences/pref_values.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Ties the system page's controls to its value slots. Filling the lists, exchanging values and
// reacting to clicks are separate steps that meet in the slot array behind Values(). The
// acceleration needs translating both ways, because its list has two rows while the slot holds a
// mode number. A click on the code-page box or the reset button changes the slots first and then
// runs an exchange.
constexpr int kNoAccelerationText = 1701;
// Both fills the list's second row and recognises it in AccelerationChosen, which compares texts,
// so the two uses must stay the same.
constexpr int kOpenGLText = 1703;
constexpr int32_t kOpenGLMode = 2;
constexpr int32_t kOpenGLUnavailable = 451;

}  // namespace

PrefSystemPage::PrefSystemPage(DialogValue* values, PreferencesRunState* run, PrefValueMirror* mirror)
    : PrefPage(kPrefPageSystem, values, run), mirror_(mirror) {
  // Qt emits activated only for a user's choice, so setting the index in code does not run the
  // OpenGL check.
  if (auto* combo = qobject_cast<QComboBox*>(Control(kAccelerationList))) {
    connect(combo, &QComboBox::activated, this, [this](int index) { AccelerationChosen(index); });
  }
}

void PrefSystemPage::PrepareLoad() {
  QStringList names;
  for (const CodePageEntry& entry : CodePageList()) names << entry.name;
  FillWhenEmpty(Control(kCodePageList), names);
  // This machine draws through no Direct3D back buffer: the list offers none
  // and OpenGL, the second entry standing for mode 2.
  FillWhenEmpty(Control(kAccelerationList), {QString::fromStdU16String(LoadString(kNoAccelerationText)),
                                             QString::fromStdU16String(LoadString(kOpenGLText))});
}

bool PrefSystemPage::ValidateControls(ExchangeContext& context) {
  auto* acceleration = qobject_cast<QComboBox*>(Control(kAccelerationList));
  if (!context.Saving()) {
    const bool all = PrefPage::ValidateControls(context);
    if (acceleration && Values()) {
      const QSignalBlocker quiet(acceleration);
      // Mode 2 is not a row number in a list of two: any positive mode selects row 1, and zero or
      // less selects row 0.
      acceleration->setCurrentIndex(Values()[kAccelerationSlot].value.integer > 0 ? 1 : 0);
      acceleration_ = acceleration->currentIndex();
    }
    return all;
  }
  // The list's enabled state comes from the slot, not the box, so OnCommand writes the slot before
  // it starts a saving exchange.
  if (Values()) {
    if (QWidget* list = Control(kCodePageList)) list->setEnabled(Values()[kUseCodePageSlot].value.integer == 1);
  }
  const bool all = PrefPage::ValidateControls(context);
  // Without Direct3D every acceleration is OpenGL; the slot is made right
  // before anyone reads it.
  if (Values() && Values()[kAccelerationSlot].value.integer > 0)
    Values()[kAccelerationSlot].value.integer = kOpenGLMode;
  return all;
}

void PrefSystemPage::AccelerationChosen(int index) {
  auto* combo = qobject_cast<QComboBox*>(Control(kAccelerationList));
  if (!combo) return;
  if (combo->itemText(index) == QString::fromStdU16String(LoadString(kOpenGLText)) && !OpenGLAvailable()) {
    Error_Show(kOpenGLUnavailable, false);
    const QSignalBlocker quiet(combo);
    // Steps back one row: a refused row 1 becomes row 0, no acceleration.
    combo->setCurrentIndex(std::max(0, index - 1));
  }
  acceleration_ = combo->currentIndex();
}

void PrefSystemPage::OnCommand(int id) {
  if (!Values()) return;
  if (id == kUseCodePageBox) {
    auto* box = qobject_cast<QCheckBox*>(Control(kUseCodePageBox));
    const bool on = box && box->isChecked();
    Values()[kUseCodePageSlot].value.integer = on ? 1 : 0;
    DialogValue& codePage = Values()[kCodePageSlot];
    // PrefValueMirror::ToCore carries this flag into the core's item, so it has to follow the box
    // along with the value.
    codePage.flags = on ? (codePage.flags | kValueEnabled) : (codePage.flags & ~kValueEnabled);
    UpdateData(true);
    return;
  }
  if (id == kResetButton) {
    ResetAllPreferences();
    // The reset changes the core's items, so the slots are refilled before UpdateData shows them;
    // the other order would display the old values.
    if (mirror_) mirror_->FromCore();
    UpdateData(false);
    update();
    return;
  }
  if (id == kColorMenuButton) {
    auto* list = static_cast<CustomColorList*>(Values()[kColorListSlot].value.pointer);
    // A null list leaves the click without effect.
    if (list) EditColourMenu(this, list->colors);
  }
}

}  // namespace vgp
