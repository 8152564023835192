#pragma once
// The text of a control whatever widget stands for it: a label's text, an
// edit's contents, a button's caption, a group box's title.

#include <QString>

class QWidget;

namespace vgp {

void SetControlText(QWidget* control, const QString& text);
QString ControlText(const QWidget* control);

}  // namespace vgp
