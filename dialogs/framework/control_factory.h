#pragma once
// Widget classes of dialog controls beyond the standard ones. A dialog names the
// class it wants for a control; the parts that own a class register how to make
// it (the number field, the styled-text buttons, the value field). A class that
// nobody registered falls back to the standard widget of the control's kind.

#include <QString>
#include <functional>

#include "platform/services/dialog_templates.h"

class QWidget;

namespace vgp {

// Class names the framework itself asks for when a template marks a control.
inline constexpr const char* kStyledTextButtonClass = "StyledTextButton";
inline constexpr const char* kMenuButtonClass = "MenuButton";

using DialogControlMaker = std::function<QWidget*(const DialogControlTemplate& control, QWidget* parent)>;

// An empty maker removes the class again.
void RegisterDialogControlClass(const QString& name, DialogControlMaker maker);
bool IsDialogControlClassRegistered(const QString& name);
// The widget of a registered class, or null when the class has no maker.
QWidget* MakeRegisteredControl(const QString& name, const DialogControlTemplate& control, QWidget* parent);

}  // namespace vgp
