#pragma once
// The control id of a dialog's child widget, as templates and layout tables
// name controls. The id rides on the widget as a property.

class QWidget;

namespace vgp {

void SetControlId(QWidget* control, int id);
// The id, or 0 when the widget has none.
int ControlIdOf(const QWidget* control);
// The first direct child of the window with that id, or null.
QWidget* ControlById(const QWidget* window, int id);

}  // namespace vgp
