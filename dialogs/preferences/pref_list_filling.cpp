// The preference pages' list texts.

#include "dialogs/preferences/pref_list_filling.h"

#include <QComboBox>

#include "dialogs/sheets/control_text.h"
#include "platform/services/string_list_table.h"

namespace vgp {

// Gathers program texts into string lists and puts them on page controls. Ranges include both
// ends: 1407 to 1410 gives four texts, and a first number above the last gives an empty list.
QStringList StringRange(int first, int last) {
  QStringList out;
  for (int id = first; id <= last; ++id) out << QString::fromStdU16String(LoadString(static_cast<uint16_t>(id)));
  return out;
}

QStringList ListItems(int list, int first, int last) {
  QStringList out;
  for (int item = first; item <= last; ++item) out << QString::fromStdU16String(GetListString(list, item));
  return out;
}

bool FillWhenEmpty(QWidget* control, const QStringList& items) {
  auto* combo = qobject_cast<QComboBox*>(control);
  // PrepareLoad runs on every load, and refilling would lose the current choice. A null control or
  // one that is no combo box also answers false.
  if (!combo || combo->count() > 0) return false;
  combo->clear();
  combo->addItems(items);
  return true;
}

void SetLabelText(QWidget* label, const QString& text) {
  if (label) SetControlText(label, text);
}

}  // namespace vgp
