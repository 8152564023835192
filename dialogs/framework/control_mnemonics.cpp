// Access keys of dialog texts, pressed without Alt.

#include "dialogs/framework/control_mnemonics.h"

#include <QKeyEvent>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace vgp {

namespace {

// Finds the access key marked by "&" in a control's text and acts on it when it is typed without
// Alt. The dialog's key handler asks IsPlainAccessKey and FocusTakesLetters first, then passes the
// character to TriggerPlainMnemonic, which compares it with each usable child's key. Widgets other
// than buttons, labels and group boxes give an empty text and so have no key.
QString TextOf(const QWidget* widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return {};
}

bool Usable(const QWidget* widget) { return widget->isVisible() && widget->isEnabled(); }

}  // namespace

QChar MnemonicOf(const QString& text) {
  // Stops before the last character, since a trailing "&" marks nothing.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      // Steps over both ampersands: "A&&B&C" has the key C.
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return QChar();
}

QString StripMnemonic(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The character after "&" is taken as it is, so "A&&B&C" becomes "A&BC"; a trailing "&" stays.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown.append(text[i]);
  }
  return shown;
}

bool FocusTakesLetters(const QWidget* focus) {
  if (focus == nullptr) return false;
  if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus) ||
      qobject_cast<const QTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
      qobject_cast<const QComboBox*>(focus) || qobject_cast<const QAbstractItemView*>(focus))
    return true;
  return false;
}

bool TriggerPlainMnemonic(QWidget* dialog, QChar key) {
  // A null key would equal the answer of MnemonicOf for a text without a mark and match the wrong
  // control.
  if (dialog == nullptr || key.isNull()) return false;
  const QChar wanted = key.toUpper();
  // Controls are the dialog's direct children in tab order.
  const QList<QWidget*> controls = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    QWidget* control = controls[i];
    if (!Usable(control) || MnemonicOf(TextOf(control)) != wanted) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setFocus(Qt::ShortcutFocusReason);
      if (qobject_cast<QRadioButton*>(button) != nullptr) {
        // A checked radio button just takes the focus; click() would emit clicked again.
        if (!button->isChecked()) button->click();
      } else {
        button->click();
      }
      return true;
    }
    // A label or group box hands the key to the next control that takes the focus.
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      QWidget* next = controls[j];
      if (Usable(next) && next->focusPolicy() != Qt::NoFocus) {
        next->setFocus(Qt::ShortcutFocusReason);
        return true;
      }
    }
    // The first usable match decides: a later control with the same key is not tried.
    return false;
  }
  return false;
}

bool IsPlainAccessKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  return mods == Qt::NoModifier && !key.text().isEmpty() && key.text()[0].isLetterOrNumber();
}

}  // namespace vgp
