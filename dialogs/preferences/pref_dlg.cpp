// The preferences sheet.

#include "dialogs/preferences/pref_dlg.h"

#include <algorithm>

#include "dialogs/preferences/pref_pages.h"
#include "platform/bridge/qt_program_window.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Puts together the preferences sheet from the core's run state and runs it modally. The pages
// work on slots supplied by a mirror of that state, not on the record's groups directly; the
// mirror is copied to the core before each callback and after OK, and copied back after the
// callback. Pages are built at the end of the constructor and destroyed in the destructor, while
// the mirror still exists.
constexpr uint16_t kCaption = 1396;
constexpr uint16_t kAdvancedCaption = 1397;

// Only the system page also receives the mirror itself. A kind without a page gives null, which
// BuildPages passes over.
PrefPage* MakePage(int kind, PrefValueMirror& mirror) {
  DialogValue* values = mirror.Values(kind);
  PreferencesRunState* run = &mirror.Run();
  switch (kind) {
    case kPrefPageUnits:
      return new PrefUnitPage(values, run);
    case kPrefPageColor:
      return new PrefColorPage(values, run);
    case kPrefPageText:
      return new PrefTextPage(values, run);
    case kPrefPageTools:
      return new PrefStylusPage(values, run);
    case kPrefPageExport:
      return new PrefExportPage(values, run);
    case kPrefPageSampling:
      return new PrefSamplePage(values, run);
    case kPrefPageSystem:
      return new PrefSystemPage(values, run, &mirror);
    default:
      return nullptr;
  }
}

}  // namespace

std::vector<int> CPrefDlg::ShownPageKinds(const PreferencesRunState& record, bool advanced) {
  std::vector<int> kinds;
  // The advanced sheet starts at kind 4, so only 4, 5 and 6 can appear. Absent groups are dropped,
  // which makes a page's index differ from its kind.
  for (int kind = advanced ? kPrefPageExport : kPrefPageUnits; kind < kPrefPageKindCount; ++kind) {
    if (record.groups[kind].present) kinds.push_back(kind);
  }
  return kinds;
}

int CPrefDlg::StartIndex(const PreferencesRunState& record, bool advanced) {
  const std::vector<int> kinds = ShownPageKinds(record, advanced);
  // With all groups present, opening kind 5 is index 5 in the full sheet but index 1 in the
  // advanced one.
  const auto at = std::find(kinds.begin(), kinds.end(), record.openingPage);
  return at == kinds.end() ? 0 : static_cast<int>(at - kinds.begin());
}

// The record is dereferenced while the base is being built, so it must not be null. The callback
// uses mirror_, which is constructed after the base, and so must not run before the constructor's
// body.
CPrefDlg::CPrefDlg(DialogCompletion callback, PreferencesRunState* record, bool advanced, QWidget* parent)
    : CVGPPropSheet(LoadString(advanced ? kAdvancedCaption : kCaption), parent, StartIndex(*record, advanced), false,
                    record,
                    [this, callback](void* context) {
                      // The core sees every edit; what it changes comes back.
                      mirror_.ToCore();
                      // Without a callback the answer is 0, and the mirror is still refreshed
                      // afterwards.
                      const int reload = callback ? callback(context, 0) : 0;
                      mirror_.FromCore();
                      return reload;
                    }),
      record_(record),
      advanced_(advanced),
      mirror_(*record) {
  BuildPages(false);
}

// Runs before the members are destroyed, so the pages go while the slots they point to are still
// there.
CPrefDlg::~CPrefDlg() { BuildPages(true); }

void CPrefDlg::BuildPages(bool takeDown) {
  if (!takeDown) {
    for (int kind : ShownPageKinds(*record_, advanced_)) {
      if (PrefPage* page = MakePage(kind, mirror_)) AddPage(page);
    }
    return;
  }
  std::vector<VGPPropPage*> pages = TakePages();
  // Pages are deleted last to first, the reverse of the order they were added in.
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) delete *page;
  // If there were no pages to take down, the record keeps the shownPage it had.
  if (!pages.empty()) record_->shownPage = LastValidatedPageKind();
}

bool RunPreferencesSheet(bool advanced, DialogCompletion callback, void* record) {
  // Has to come first, as the sheet's constructor dereferences the record.
  if (!record) return false;
  auto* run = static_cast<PreferencesRunState*>(record);
  CPrefDlg sheet(std::move(callback), run, advanced, ProgramMainWindow());
  const bool ok = sheet.exec() == QDialog::Accepted;
  // The sheet's destructor runs on return, so shownPage is written after this copy, and after a
  // cancel too.
  if (ok) sheet.Mirror().ToCore();
  return ok;
}

}  // namespace vgp
