#pragma once
// A dialog template made into Qt widgets at run time. Every control becomes a
// direct child of the dialog in template order, which is also the tab order;
// the widget class comes from the control's kind, or from the factory when the
// dialog names a class for the control (or the template marks a styled-text or
// menu button). Radio buttons that follow each other form one group.

#include <QButtonGroup>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

#include "dialogs/framework/dialog_units.h"
#include "platform/services/dialog_templates.h"

class QWidget;

namespace vgp {

struct BuiltControls {
  QList<QWidget*> ordered;      // template order, the tab order
  QMap<int, QWidget*> byId;     // the first control of each id
  QList<QButtonGroup*> radios;  // each run of consecutive radio buttons
  QSize client;                 // the client size the controls were laid out for
};

// Per control id, the registered class the dialog wants for it.
using ControlClassChoice = QMap<int, QString>;

// Builds the controls of the template on the dialog (whose font is set to the
// dialog font) and lays them out; the dialog is resized to the client size.
BuiltControls BuildTemplateControls(const DialogTemplate& dialog, QWidget* parent,
                                    const ControlClassChoice& classes = {});
// Same, with given base units (tests measure against fixed units).
BuiltControls BuildTemplateControls(const DialogTemplate& dialog, QWidget* parent, const ControlClassChoice& classes,
                                    DialogBaseUnits units);

// The text shown by a control's widget, and the width it needs to show it whole
// (check boxes and radio buttons include their mark).
QString ShownTextOf(const QWidget* control);
int NeededTextWidth(const QWidget* control);
// Shows the text in a template's label, widening the label (and its dialog,
// keeping the usual margin, when it must) so that a text longer than the one
// the template was laid out for is not cut. Nothing without a label.
void ShowWholeLabelText(QLabel* label, const QString& text);

}  // namespace vgp
