// The dialogs the core opens by kind, and the error dialog behind its messages.

#include "dialogs/register_dialogs.h"

#include <map>
#include <memory>

#include "dialogs/calculator/calculator_dialog.h"
#include "dialogs/colour/tri_colorize_dialog.h"
#include "dialogs/colour/uni_colorize_dialog.h"
#include "dialogs/documents/document_options_dialog.h"
#include "dialogs/framework/control_factory.h"
#include "dialogs/framework/dialog_kinds.h"
#include "dialogs/framework/dialog_picking.h"
#include "dialogs/framework/smart_edit_seam.h"
#include "dialogs/iterate/iterate_dialog.h"
#include "dialogs/labels/label_multiple_dialog.h"
#include "dialogs/messages/error_dialog.h"
#include "dialogs/messages/missing_givens_dialog.h"
#include "dialogs/names/name_dialogs.h"
#include "dialogs/plot/register_plot_dialogs.h"
#include "dialogs/preferences/register_preference_dialogs.h"
#include "dialogs/properties/prop_dlg.h"
#include "dialogs/tables/table_row_dialogs.h"
#include "dialogs/transform/custom_transformation_editor.h"
#include "dialogs/transform/dilate_dialog.h"
#include "dialogs/transform/rotate_dialog.h"
#include "dialogs/transform/transformation_name_dialog.h"
#include "dialogs/transform/translate_dialog.h"
#include "dialogs/values/parameter_dialog.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/dialog_controls.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_dialog_picking.h"

namespace vgp {

namespace {

// Connects the dialogs to the core, which opens them by kind or through a registered function and
// so needs no knowledge of their classes. RegisterDialogs hands over factories, run functions and
// hooks; UnregisterDialogs clears registrations by passing null or false. Between the two, a
// picking dialog reaches the hooks to install and remove its filter, and the filters are kept in
// one map with the dialog as key. A dialog must remove its filter before it goes away, since the
// map holds only its bare pointer.
QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// One filter per active picking dialog; installing a new one takes the old
// one's place in the application, so at most one is in force.
std::map<QWidget*, std::unique_ptr<DialogPickingFilter>>& PickingFilters() {
  // Built at the first call and shared by the install and remove hooks and by UnregisterDialogs.
  static std::map<QWidget*, std::unique_ptr<DialogPickingFilter>> filters;
  return filters;
}

void InstallPickingFilter(QWidget* dialog, std::function<void(const SketchPickHandler&)> applyPick) {
  auto filter = std::make_unique<DialogPickingFilter>(dialog, [apply = std::move(applyPick)](PickHandler handler) {
    // An empty handler is passed on as an empty SketchPickHandler, so the receiver can test for
    // it; the property sheet ignores such a pick.
    apply(handler ? SketchPickHandler(handler) : SketchPickHandler());
  });
  filter->Install();
  // The map takes ownership, which keeps the filter alive after this function returns. A second
  // install for the same dialog replaces and frees its earlier filter.
  PickingFilters()[dialog] = std::move(filter);
}

// A dialog without a filter is passed over, so the call may be repeated. Remove runs before the
// erase because the erase destroys the filter.
void RemovePickingFilter(QWidget* dialog) {
  auto found = PickingFilters().find(dialog);
  if (found == PickingFilters().end()) return;
  found->second->Remove();
  PickingFilters().erase(found);
}

SmartEdit* AttachNumberField(QWidget* dialog, int controlId, const char16_t* accepted) {
  // Casts across from the widget to the DialogControls side of the same object. A dialog that does
  // not derive from DialogControls gives null here, and the caller gets no field.
  auto* controls = dynamic_cast<DialogControls*>(dialog);
  return controls ? AttachSmartEdit(*controls, controlId, accepted) : nullptr;
}

}  // namespace

void RegisterDialogs() {
  // Controls a template marks as styled text draw it themselves.
  RegisterDialogControlClass(
      QString::fromLatin1(kStyledTextButtonClass),
      [](const DialogControlTemplate&, QWidget* parent) -> QWidget* { return new CMfsButton(0, parent); });
  // The property sheet finds the first two of these through PickingHooks() when it is shown and
  // hidden, so they must be set before a sheet opens if its picks are to work.
  SetDialogPickingHooks({&InstallPickingFilter, &RemovePickingFilter, &DialogPickingFilter::SetComboListOpen});
  SetSmartEditAttacher(&AttachNumberField);
  RegisterCalculatorDialog(&RunCalculatorWindow);
  RegisterErrorMessageDialog([](std::u16string_view caption, std::u16string_view text, int buttons, int helpTopic) {
    return ErrorDialog::Run(ToQString(caption), ToQString(text), buttons, helpTopic);
  });
  RegisterVGPDialogKind(kDialogMissingGivens, [](int, DialogCompletion callback, void* record) {
    return std::make_unique<CMissingGivens>(std::move(callback), record);
  });
  // The picking flag arrives as an int, and any value but 0 turns picking on. Factories that leave
  // the parameter unnamed make dialogs that are not told of it.
  RegisterVGPDialogKind(kDialogTranslate, [](int picking, DialogCompletion callback, void* record) {
    return std::make_unique<CTranslateDlg>(std::move(callback), record, picking != 0);
  });
  RegisterVGPDialogKind(kDialogRotate, [](int picking, DialogCompletion callback, void* record) {
    return std::make_unique<CRotateDlg>(std::move(callback), record, picking != 0);
  });
  RegisterVGPDialogKind(kDialogDilate, [](int picking, DialogCompletion callback, void* record) {
    return std::make_unique<CDilateDlg>(std::move(callback), record, picking != 0);
  });
  RegisterVGPDialogKind(kDialogColorizeOne, [](int, DialogCompletion callback, void* record) {
    return std::make_unique<CUniColorizeDlg>(std::move(callback), record);
  });
  RegisterVGPDialogKind(kDialogColorizeThree, [](int, DialogCompletion callback, void* record) {
    return std::make_unique<CTriColorizeDlg>(std::move(callback), record);
  });
  // The completion is not passed on: this dialog gets only the record and the picking flag, as
  // does the custom transformation editor below.
  RegisterVGPDialogKind(kDialogDocumentOptions, [](int picking, DialogCompletion, void* record) {
    return std::make_unique<CDocOptions>(record, picking != 0);
  });
  RegisterVGPDialogKind(kDialogCustomTransformation, [](int picking, DialogCompletion, void* record) {
    return std::make_unique<CEditCustTransDialog>(record, picking != 0);
  });
  RegisterTransformationNameDialog(&CCustToolDialog::Run);
  RegisterPlotDialogs(true);
  RegisterPreferenceDialogs(true);
  // Registered as a function that runs the sheet, not as a factory that returns a dialog:
  // RunPropertySheet creates the sheet, holds its own event loop and answers whether it ended with
  // OK.
  RegisterDialogKind(kDialogObjectProperties, [](int picking, DialogCompletion callback, void* record, int) {
    return RunPropertySheet(picking, std::move(callback), record);
  });
  RegisterVGPDialogKind(kDialogLabelMultiple, [](int, DialogCompletion callback, void* record) {
    return std::make_unique<CLabelMultiple>(std::move(callback), record);
  });
  RegisterVGPDialogKind(kDialogNewParameter, [](int, DialogCompletion callback, void* record) {
    return std::make_unique<ParameterDlg>(std::move(callback), record);
  });
  RegisterVGPDialogKind(kDialogTableAdd, [](int, DialogCompletion callback, void* record) {
    return std::make_unique<TableAddDlg>(std::move(callback), record);
  });
  RegisterVGPDialogKind(kDialogTableRemove, [](int, DialogCompletion callback, void* record) {
    return std::make_unique<TableRemoveDlg>(std::move(callback), record);
  });
  RegisterToolNameDialog(&RunToolNameDialog);
  RegisterOpenFromNetworkDialog(&RunOpenFromNetworkDialog);
  RegisterIterateDialog(true);
}

// A dialog kind added to RegisterDialogs needs its null here too, or its factory stays registered
// after this call.
void UnregisterDialogs() {
  RegisterDialogControlClass(QString::fromLatin1(kStyledTextButtonClass), nullptr);
  // The hooks are emptied before the map, so no dialog can add a filter through them once the map
  // is cleared. A sheet that is still open tests for the missing remove hook and skips it.
  SetDialogPickingHooks({});
  PickingFilters().clear();
  SetSmartEditAttacher(nullptr);
  RegisterErrorMessageDialog(nullptr);
  RegisterVGPDialogKind(kDialogMissingGivens, nullptr);
  for (int kind : {kDialogTranslate, kDialogRotate, kDialogDilate, kDialogColorizeOne, kDialogColorizeThree})
    RegisterVGPDialogKind(kind, nullptr);
  RegisterVGPDialogKind(kDialogDocumentOptions, nullptr);
  RegisterVGPDialogKind(kDialogCustomTransformation, nullptr);
  RegisterTransformationNameDialog(nullptr);
  RegisterPlotDialogs(false);
  RegisterPreferenceDialogs(false);
  RegisterDialogKind(kDialogObjectProperties, nullptr);
  for (int kind : {kDialogLabelMultiple, kDialogNewParameter, kDialogTableAdd, kDialogTableRemove})
    RegisterVGPDialogKind(kind, nullptr);
  RegisterToolNameDialog(nullptr);
  RegisterOpenFromNetworkDialog(nullptr);
  RegisterIterateDialog(false);
}

}  // namespace vgp
