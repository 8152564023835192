#pragma once
// The core's run of the preferences sheet over default preferences, with a
// shown main window and a recording host; the run state, the program's
// preferences and the custom colours are put back afterwards.

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTimer>
#include <array>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/preferences/preferences_run.h"
#include "dialogs/framework/dialog_fixture.h"
#include "dialogs/preferences/pref_dlg.h"
#include "dialogs/preferences/pref_page.h"

namespace vgp::testing {

class PrefSheetTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    PreferencesRunState& run = PreferencesRun();
    savedWorking_ = run.working;
    savedProgram_ = GlobalPreferences();
    savedTarget_ = run.target;
    savedDocument_ = run.documentInFront;
    savedAdvanced_ = run.advanced;
    savedOpening_ = run.openingPage;
    savedShown_ = run.shownPage;
    savedUnit_ = run.systemUnit;
    savedColors_ = CustomColorTable();
    Prefs_SetDefaults(run.working, true);
    run.working.screenResolution = 96;
    run.working.resolutionSetting = 96;
    Prefs_UpdateDerived(run.working);
    run.systemUnit = run.working.sketch.distanceUnit;
  }
  void TearDown() override {
    PreferencesRunState& run = PreferencesRun();
    FinishGroups(false);
    run.working = savedWorking_;
    GlobalPreferences() = savedProgram_;
    run.target = savedTarget_;
    run.documentInFront = savedDocument_;
    run.advanced = savedAdvanced_;
    run.openingPage = savedOpening_;
    run.shownPage = savedShown_;
    run.systemUnit = savedUnit_;
    SetCustomColors(nullptr);
    CustomColorTable() = savedColors_;
    DialogTest::TearDown();
  }

  // The groups a sheet of the mode shows, gathered as the core does.
  static PreferencesRunState& Prepare(bool advanced, bool document = false, int opening = -1) {
    PreferencesRunState& run = PreferencesRun();
    run.advanced = advanced;
    run.documentInFront = document;
    run.target = document ? kTargetCurrentSketch : kTargetProgramDefaults;
    PrepareGroupsForSheet(advanced);
    run.openingPage = opening >= 0 ? opening : (advanced ? kPrefExport : kPrefUnits);
    return run;
  }

  static QStringList TabTexts(const CVGPPropSheet& sheet) {
    QStringList out;
    for (int i = 0; i < sheet.TabBar()->count(); ++i) out << sheet.TabBar()->tabText(i);
    return out;
  }
  static PrefPage* PageOfKind(const CVGPPropSheet& sheet, int kind) {
    for (int i = 0; i < sheet.PageCount(); ++i) {
      if (sheet.Page(i)->PageKind() == kind) return static_cast<PrefPage*>(sheet.Page(i));
    }
    return nullptr;
  }
  template <class T>
  static T* On(VGPPropPage* page, int id) {
    return page ? qobject_cast<T*>(page->Controls().control(id)) : nullptr;
  }
  // A dialog that an action meant to close but is still open fails the test
  // and is closed, so that a refused OK never leaves a modal run waiting.
  static void EnsureClosed(QDialog* dialog) {
    QTimer::singleShot(0, dialog, [dialog] {
      if (!dialog->isVisible()) return;
      ADD_FAILURE() << "the dialog is still open";
      dialog->reject();
    });
  }
  static QStringList Items(QComboBox* combo) {
    QStringList out;
    for (int i = 0; combo && i < combo->count(); ++i) out << combo->itemText(i);
    return out;
  }

 private:
  PreferencesRecord savedWorking_;
  PreferencesRecord savedProgram_;
  int32_t savedTarget_ = 0;
  bool savedDocument_ = false;
  bool savedAdvanced_ = false;
  int32_t savedOpening_ = 0;
  int32_t savedShown_ = 0;
  int32_t savedUnit_ = 0;
  std::array<ColorRef, kCustomColorCount> savedColors_{};
};

}  // namespace vgp::testing
