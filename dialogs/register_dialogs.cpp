// The dialogs the core opens by kind, and the error dialog behind its messages.

#include "dialogs/register_dialogs.h"

#include <memory>

#include "dialogs/framework/dialog_kinds.h"
#include "dialogs/messages/error_dialog.h"
#include "dialogs/messages/missing_givens_dialog.h"
#include "platform/bridge/dialog_runners.h"

namespace vgp {

namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void RegisterDialogs() {
  RegisterErrorMessageDialog([](std::u16string_view caption, std::u16string_view text, int buttons, int helpTopic) {
    return ErrorDialog::Run(ToQString(caption), ToQString(text), buttons, helpTopic);
  });
  RegisterVGPDialogKind(kDialogMissingGivens, [](int, DialogCompletion callback, void* record) {
    return std::make_unique<CMissingGivens>(std::move(callback), record);
  });
}

void UnregisterDialogs() {
  RegisterErrorMessageDialog(nullptr);
  RegisterVGPDialogKind(kDialogMissingGivens, nullptr);
}

}  // namespace vgp
