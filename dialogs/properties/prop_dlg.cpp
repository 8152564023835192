// The object-properties sheet: its pages in order, its title, and switching
// to another object.

#include "dialogs/properties/prop_dlg.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <array>

#include "VGPCore/construction/labels/label_plain_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/text/captions/template_text.h"
#include "dialogs/framework/dialog_picking.h"
#include "dialogs/properties/core_group_page.h"
#include "platform/bridge/qt_program_window.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Builds the property sheet from the record's groups, one page for each group that has fields and
// a page to show them, and runs it in a local event loop until it finishes. The pages work
// directly on the record's fields, so the record must outlive the sheet. A switch to another
// object saves the pages, takes down all but the object page, has the core refill the record and
// builds the rest again. The record's current group carries the last page kind from one build or
// sheet to the next.
constexpr int kTitleList = 3;
constexpr int kTitleItem = 19;
constexpr size_t kTitleCapacity = 512;

// The aspects after the object page, in the order their pages follow it.
constexpr std::array<int, 16> kPageOrder = {kPropLabel,          kPropMarker,     kPropLayer,
                                            kPropPlot,           kPropValue,      kPropAnimateButton,
                                            kPropHideShowButton, kPropMoveButton, kPropPresentationButton,
                                            kPropScrollButton,   kPropLinkButton, kPropIteration,
                                            kPropParameter,      kPropTable,      kPropAxis,
                                            kPropFunction};

// Skips the low half of a surrogate pair, so a letter followed by one pair, three units in all,
// counts as 2.
size_t CharacterCount(std::u16string_view text) {
  size_t count = 0;
  for (char16_t unit : text) {
    if (unit < 0xDC00 || unit > 0xDFFF) ++count;
  }
  return count;
}

std::u16string ExpandTitle(GObj* object, TemplateArgument::Kind kind) {
  TemplateArgument argument;
  argument.kind = kind;
  argument.second = kLabelLevelComposed;
  argument.object = object;
  std::u16string out(kTitleCapacity, u'\0');
  ExpandTemplateText(out.data(), &argument, GetListString(kTitleList, kTitleItem), 1, out.size());
  // The buffer is filled with 512 zero units for the expansion to write into; reading it back as a
  // C string cuts it at the first zero, so the title carries no padding.
  out.resize(std::u16string_view(out.c_str()).size());
  return out;
}

}  // namespace

std::u16string PropertySheetTitle(GObj* object) {
  if (!object) return {};
  // A window title draws no subscript lowered: the name's are written in
  // subscript characters, and counted as such.
  std::u16string title = LabelAsPlainText(ExpandTitle(object, TemplateArgument::kKindAndLabel));
  // A title of exactly 45 characters is kept and one of 46 moves on to the shorter form. The last
  // form is returned whatever its length.
  if (CharacterCount(title) <= kPropertyTitleLimit) return title;
  title = LabelAsPlainText(ExpandTitle(object, TemplateArgument::kLabel));
  if (CharacterCount(title) <= kPropertyTitleLimit) return title;
  return LabelAsPlainText(GetLabelText(object, kLabelLevelComposed));
}

CPropDlg::CPropDlg(bool picking, PropertySheetState* record, DialogCompletion callback)
    : CVGPPropSheet(u"", nullptr, 0, picking, record,
                    [callback = std::move(callback)](void* context) { return callback ? callback(context, 0) : 0; }),
      record_(record) {
  AddPropertyPages(record_ ? record_->currentGroup : kPropObject);
}

CPropDlg::~CPropDlg() {
  // The filter has to go here, since hideEvent of this class can no longer be reached once the
  // base destructor runs.
  RemovePickingFilter();
  std::vector<VGPPropPage*> pages = TakePages();
  for (auto it = pages.rbegin(); it != pages.rend(); ++it) delete *it;
  if (record_) record_->currentGroup = LastValidatedPageKind();
}

GObj* CPropDlg::SheetObject() const {
  if (!record_ || !record_->groups[kPropObject]) return nullptr;
  return static_cast<GObj*>(record_->groups[kPropObject][0].value.data);
}

CoreGroupPage* CPropDlg::PageOfAspect(int aspect) const {
  for (int i = 0; i < PageCount(); ++i) {
    if (Page(i)->PageKind() == aspect) return static_cast<CoreGroupPage*>(Page(i));
  }
  return nullptr;
}

int CPropDlg::ActiveAspect() const { return ActivePage() ? ActivePage()->PageKind() : -1; }

// Expects that at most the object page is present; other pages still up would be added a second
// time. If the start aspect has no page for this object, the active page is not set here.
void CPropDlg::AddPropertyPages(int startAspect) {
  if (!record_) return;
  GObj* object = SheetObject();
  int startPage = -1;
  if (PageCount() == 0) {
    if (CoreGroupPage* page = MakePropertyPage(kPropObject, record_->groups[kPropObject], object)) AddPage(page);
  } else if (auto* page = static_cast<CoreGroupPage*>(Page(0))) {
    // The object page outlives a switch, so it is pointed at the new fields and object and
    // reloaded instead of being made again.
    page->Rebind(record_->groups[kPropObject], object);
    page->UpdateData(false);
  }
  if (startAspect == kPropObject) startPage = 0;
  for (int aspect : kPageOrder) {
    PropertyField* fields = record_->groups[aspect];
    if (!fields) continue;
    CoreGroupPage* page = MakePropertyPage(aspect, fields, object);
    if (!page) continue;
    AddPage(page);
    if (aspect == startAspect) startPage = PageCount() - 1;
  }
  if (startPage >= 0) SetActivePage(startPage);
  setWindowTitle(DialogText(PropertySheetTitle(object)));
}

void CPropDlg::TakeDown(bool storeAspect) {
  if (storeAspect && record_) record_->currentGroup = LastValidatedPageKind();
  // The page being left keeps what the user typed: the core applies it to the
  // object it leaves.
  if (VGPPropPage* active = ActivePage(); active && active != Page(0)) active->UpdateData(true);
  // The object page is saved whether or not it is active; the test above keeps it from being saved
  // twice.
  if (VGPPropPage* objectPage = Page(0)) objectPage->UpdateData(true);
  std::vector<VGPPropPage*> pages = TakePages();
  if (pages.empty()) return;
  // Deletes from the last page down to index 1 and puts page 0 back. The object page must survive
  // because its own menus and links start the switch and may still be running. The empty test
  // above also keeps size() - 1 from wrapping around.
  for (size_t i = pages.size() - 1; i > 0; --i) delete pages[i];
  AddPage(pages.front());
}

// Works as a pair of calls: the first, with true, saves the pages and notes the current aspect in
// the record; the second, with false, builds from the record and returns to that aspect if the
// object has it.
void CPropDlg::BuildPages(bool takeDown) {
  if (takeDown) {
    TakeDown(true);
  } else {
    AddPropertyPages(record_ ? record_->currentGroup : kPropObject);
  }
}

void CPropDlg::SwitchToObject(GObj* target) {
  if (!record_ || !target || !record_->groups[kPropObject]) return;
  // The pages must be saved before the target is written and the core called, while the fields
  // still belong to the object being left.
  TakeDown(false);
  record_->groups[kPropObject][1].value.data = target;
  Properties_SwitchObject(record_);
  AddPropertyPages(kPropObject);
}

void CPropDlg::showEvent(QShowEvent* event) {
  CVGPPropSheet::showEvent(event);
  const DialogPickingHooks& hooks = PickingHooks();
  if (Picking() && !filterInstalled_ && hooks.install) {
    // The hook may hold the callback longer than the sheet lives; the guarded pointer turns a late
    // pick into nothing.
    QPointer<CPropDlg> self(this);
    hooks.install(this, [self](const SketchPickHandler& handler) {
      if (!self || !handler) return;
      self->ApplySheetPick(handler);
    });
    filterInstalled_ = true;
    PickingActive() = true;
  }
}

// Runs from both hideEvent and the destructor; the flag makes the second call do nothing.
void CPropDlg::RemovePickingFilter() {
  if (!filterInstalled_) return;
  if (const DialogPickingHooks& hooks = PickingHooks(); hooks.remove) hooks.remove(this);
  filterInstalled_ = false;
  PickingActive() = false;
}

void CPropDlg::hideEvent(QHideEvent* event) {
  RemovePickingFilter();
  CVGPPropSheet::hideEvent(event);
}

void CPropDlg::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && filterInstalled_) TakeActivationBackFromMainWindow(this);
  CVGPPropSheet::changeEvent(event);
}

bool RunPropertySheet(int picking, DialogCompletion callback, void* record) {
  auto* state = static_cast<PropertySheetState*>(record);
  if (!state || !state->groups[kPropObject]) return false;
  QWidget* main = ProgramMainWindow();
  if (!main || !main->isVisible()) return true;
  const bool canPick = picking != 0 && PickingFilterAvailable();
  CPropDlg sheet(canPick, state, std::move(callback));
  // Picking needs clicks to reach the sketch window, which an application-modal sheet would block.
  // The local loop below still holds the caller until the sheet finishes, in either case.
  sheet.setWindowModality(canPick ? Qt::NonModal : Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(&sheet, &QDialog::finished, &loop, &QEventLoop::quit);
  sheet.show();
  sheet.raise();
  sheet.activateWindow();
  Host().FlushDirtyRegion(true);
  loop.exec(QEventLoop::DialogExec);
  return sheet.result() == QDialog::Accepted;
}

}  // namespace vgp
