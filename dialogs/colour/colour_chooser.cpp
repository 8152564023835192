// The colour chooser on the toolkit's colour dialog.

#include "dialogs/colour/colour_chooser.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <optional>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/document/links/help_links.h"
#include "platform/services/dialog_templates.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Runs a modal QColorDialog and converts between QColor and packed integers with red in the low
// byte. The custom colours make a round trip: the program's table is copied into Qt's static slots
// before the dialog is built, and copied back once it closes. The caller's colour is written only
// on acceptance.
QColor QColorOf(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Inverse of QColorOf, with alpha dropped: red 0x12, green 0x34 and blue 0x56 pack to 0x563412.
uint32_t ColourRefOf(const QColor& colour) {
  return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
         static_cast<uint32_t>(colour.blue()) << 16;
}

// The Help button's text: the first of the help names.
constexpr int kHelpNameList = 24;
constexpr int kHelpButtonItem = 0;

QString TemplateText(const std::optional<std::u16string_view>& text, const char16_t* fallback) {
  const std::u16string_view view = text ? *text : std::u16string_view(fallback);
  return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

}  // namespace

bool ChooseCustomColor(uint32_t& color, QWidget* owner, const std::function<void(QColorDialog*)>& whileOpen) {
  // The widget may be destroyed while the dialog's event loop runs; the QPointer then turns null
  // and no focus is set.
  QPointer<QWidget> focus = QApplication::focusWidget();
  std::array<ColorRef, kCustomColorCount>& table = CustomColorTable();
  for (int i = 0; i < kCustomColorCount; ++i) QColorDialog::setCustomColor(i, QColorOf(table[static_cast<size_t>(i)]));

  QColorDialog dialog(QColorOf(color), owner);
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  const std::optional<DialogTemplate> resource = LoadDialogTemplate(kColourChooserTemplate);
  dialog.setWindowTitle(TemplateText(resource ? resource->title : std::nullopt, u""));
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    const std::u16string helpText = GetListString(kHelpNameList, kHelpButtonItem);
    QPushButton* helpButton = buttons->addButton(QString::fromStdU16String(helpText), QDialogButtonBox::HelpRole);
    helpButton->setObjectName(QStringLiteral("help"));
    // The help opens beside the chooser, which stays.
    QObject::connect(helpButton, &QPushButton::clicked, &dialog, [] { OpenHelpTopic(kColourChooserHelpTopic); });
  }
  // A zero timer fires only when exec() spins the event loop, so the callback meets a running
  // dialog. The captured references stay valid because exec() blocks this function until the
  // dialog closes.
  if (whileOpen) QTimer::singleShot(0, &dialog, [&dialog, &whileOpen] { whileOpen(&dialog); });
  const bool confirmed = dialog.exec() == QDialog::Accepted;

  // Has to stay above the cancel return, or edited custom colours would be lost on Cancel.
  for (int i = 0; i < kCustomColorCount; ++i) table[static_cast<size_t>(i)] = ColourRefOf(QColorDialog::customColor(i));
  if (focus) focus->setFocus(Qt::OtherFocusReason);
  if (!confirmed) return false;
  color = ColourRefOf(dialog.selectedColor());
  return true;
}

}  // namespace vgp
