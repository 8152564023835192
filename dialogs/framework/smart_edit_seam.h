#pragma once
// Attaching a number field to an edit control of a dialog or page. The field
// class lives with the dialog widgets; it registers how it attaches here.

#include <functional>

class QWidget;

namespace vgp {

class SmartEdit;

// dialog: the dialog or page; accepted: the characters the field takes, or null
// for the field's own default. The field starts with Escape-leaves off.
using SmartEditAttacher = std::function<SmartEdit*(QWidget* dialog, int controlId, const char16_t* accepted)>;

void SetSmartEditAttacher(SmartEditAttacher attacher);
// The new field, owned by the caller; null while no field class is registered
// or when the control is missing.
SmartEdit* AttachSmartEdit(QWidget* dialog, int controlId, const char16_t* accepted);

}  // namespace vgp
