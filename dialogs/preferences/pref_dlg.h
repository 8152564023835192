#pragma once
// The preferences sheet: the units, colour, text and tools pages with the
// export, sampling and system pages, or in its advanced mode those last
// three alone; a page whose values the core did not give is left out. It
// opens on the page of the kind the core names and, when it closes, tells
// the core the kind of the page last exchanged.

#include <memory>
#include <vector>

#include "dialogs/preferences/pref_values.h"
#include "dialogs/sheets/prop_sheet.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

class PrefPage;

class CPrefDlg : public CVGPPropSheet {
  Q_OBJECT

 public:
  CPrefDlg(DialogCompletion callback, PreferencesRunState* record, bool advanced, QWidget* parent = nullptr);
  ~CPrefDlg() override;

  void BuildPages(bool takeDown) override;
  bool Advanced() const { return advanced_; }
  PrefValueMirror& Mirror() { return mirror_; }

  // The page kinds the sheet shows for the record, in order.
  static std::vector<int> ShownPageKinds(const PreferencesRunState& record, bool advanced);
  // The index of the page of the record's opening kind; the first page when
  // the sheet does not show that kind.
  static int StartIndex(const PreferencesRunState& record, bool advanced);

 private:
  PreferencesRunState* record_;
  bool advanced_;
  PrefValueMirror mirror_;
};

// Runs the sheet modally over the core's run state; true when it ended with OK.
bool RunPreferencesSheet(bool advanced, DialogCompletion callback, void* record);

}  // namespace vgp
