#pragma once
// The base of the preference pages: a property page built from its template
// over the sheet's slots of its page kind. Clicks of its buttons come to
// OnCommand; the pages with the apply-scope boxes show and read the scope
// around the generic exchange.

#include "dialogs/preferences/pref_page_table.h"
#include "dialogs/sheets/prop_page.h"

namespace vgp {

struct PreferencesRunState;

class PrefPage : public VGPPropPage {
  Q_OBJECT

 public:
  PrefPage(int pageKind, DialogValue* values, PreferencesRunState* run, QWidget* parent = nullptr);

  PreferencesRunState* Run() const { return run_; }
  void DoDataExchange(ExchangeContext& context) override;

 protected:
  // A button of the page was clicked (the scope boxes are kept apart first).
  virtual void OnCommand(int id) { (void)id; }
  // Before the slots are loaded: fill lists that are still empty.
  virtual void PrepareLoad() {}
  // After the slots were loaded.
  virtual void AfterLoad() {}
  // Whether the page carries the apply-scope boxes.
  bool HasApplyScope() const;

  QWidget* Control(int id) { return Controls().control(id); }

 private:
  PreferencesRunState* run_ = nullptr;
};

// The page of a kind over its slots, or null for a kind without a page.
PrefPage* MakePrefPage(int pageKind, DialogValue* values, PreferencesRunState* run);

}  // namespace vgp
