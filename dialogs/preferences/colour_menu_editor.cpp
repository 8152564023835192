// The colour-menu editor.

#include "dialogs/preferences/colour_menu_editor.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <algorithm>

#include "VGPCore/document/links/help_links.h"
#include "platform/services/dialog_templates.h"

namespace vgp {

namespace {

// Borrows the custom-colour cells of Qt's colour chooser to edit the start of a colour list.
// Making the editor stores the program-wide cells in a property of the dialog and overwrites the
// first of them; finishing reads the edited cells back on acceptance and then restores the stored
// ones. Finishing therefore has to follow making even after a cancel, and before the dialog is
// deleted.
constexpr uint16_t kEditorTemplate = 226;  // its caption
constexpr int32_t kEditorHelpTopic = 58;
constexpr char kSavedCustomColours[] = "savedCustomColours";

QColor FromColorRef(uint32_t c) {
  // 0x0000FF comes out as pure red and 0xFF0000 as pure blue; the top byte is ignored.
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

uint32_t ToColorRef(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
         (static_cast<uint32_t>(c.blue()) << 16);
}

}  // namespace

QColorDialog* MakeColourMenuEditor(QWidget* parent, const std::vector<uint32_t>& colors) {
  // A list of 5 colours uses 5 cells and one of 20 uses 16, so neither the list nor the editable
  // range is overrun.
  const size_t shown = std::min(colors.size(), kEditableMenuColours);
  // The chooser's custom colours are shared by every chooser of the program:
  // kept aside here and put back when the editor is done.
  QVariantList saved;
  // Every cell is saved, not just those about to be overwritten, because the user can change the
  // others in the chooser too.
  for (int i = 0; i < QColorDialog::customCount(); ++i) saved << QColorDialog::customColor(i);
  for (size_t i = 0; i < shown; ++i) QColorDialog::setCustomColor(static_cast<int>(i), FromColorRef(colors[i]));
  // The chooser starts on the first menu colour, or on black for an empty list.
  auto* editor = new QColorDialog(shown > 0 ? FromColorRef(colors[0]) : QColor(Qt::black), parent);
  editor->setProperty(kSavedCustomColours, saved);
  // Qt's own widget dialog is needed here: the search for a button box below relies on the buttons
  // being Qt children.
  editor->setOption(QColorDialog::DontUseNativeDialog, true);
  if (const auto page = LoadDialogTemplate(kEditorTemplate); page && page->title) {
    editor->setWindowTitle(QString::fromUtf16(page->title->data(), page->title->size()));
  }
  if (auto* buttons = editor->findChild<QDialogButtonBox*>()) {
    buttons->addButton(QDialogButtonBox::Help);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, editor, [] { OpenHelpTopic(kEditorHelpTopic); });
  }
  return editor;
}

void FinishColourMenuEditor(QColorDialog* editor, bool accepted, std::vector<uint32_t>& colors) {
  const size_t shown = std::min(colors.size(), kEditableMenuColours);
  if (accepted) {
    // Has to come before the restore below, which overwrites the cells holding the user's edits.
    for (size_t i = 0; i < shown; ++i) colors[i] = ToColorRef(QColorDialog::customColor(static_cast<int>(i)));
  }
  // A null editor gives an empty list, so the loop restores nothing.
  const QVariantList saved = editor ? editor->property(kSavedCustomColours).toList() : QVariantList();
  for (int i = 0; i < saved.size() && i < QColorDialog::customCount(); ++i) {
    QColorDialog::setCustomColor(i, saved[i].value<QColor>());
  }
}

bool EditColourMenu(QWidget* parent, std::vector<uint32_t>& colors) {
  QColorDialog* editor = MakeColourMenuEditor(parent, colors);
  const bool accepted = editor->exec() == QDialog::Accepted;
  FinishColourMenuEditor(editor, accepted, colors);
  delete editor;
  return accepted;
}

}  // namespace vgp
