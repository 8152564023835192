#pragma once
// Access keys of dialog texts. As in the dialogs the program's users know, the
// letter after "&" works on its own, without Alt, while the focus is on a
// control that does not take typed letters itself.

#include <QChar>
#include <QString>

class QKeyEvent;
class QWidget;

namespace vgp {

// The access key of a text ("&&" is a literal ampersand), upper-cased; a null
// character when the text has none.
QChar MnemonicOf(const QString& text);
// The text as shown, without the access-key marks.
QString StripMnemonic(const QString& text);

// Carries out the access key typed into the dialog: presses the button or check
// box that has it, checks its radio button, or moves the focus to the control
// after the label or group box that has it. True when a control had the key.
bool TriggerPlainMnemonic(QWidget* dialog, QChar key);
// Whether the focused widget takes typed letters itself (edits, editable combo
// boxes, lists searched by typing), so that letters are not access keys.
bool FocusTakesLetters(const QWidget* focus);
// A letter or digit typed alone (Shift and the keypad allowed): what may be a
// plain access key.
bool IsPlainAccessKey(const QKeyEvent& key);

}  // namespace vgp
