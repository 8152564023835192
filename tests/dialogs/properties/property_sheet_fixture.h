#pragma once
// A sketch with real objects, a shown main window and the program's dialogs
// registered; the object-properties sheet is opened through the core's own
// run and acted on once it is up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "../framework/dialog_running_host.h"
#include "../framework/shown_main_window.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "dialogs/properties/core_group_page.h"
#include "dialogs/properties/prop_dlg.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/qt_program_window.h"
#include "support/qt_widget_application.h"
#include "support/recording_platform.h"

namespace vgp::testing {

class PropertySheetTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    InstallHostBridge(&host_);
    main_ = ShowProgramMainWindow();
    RegisterDialogs();
    savedGroup_ = RememberedPropertyGroup();
    SetRememberedPropertyGroup(0);
  }
  void TearDown() override {
    SetShiftKeyQuery(nullptr);
    SetRememberedPropertyGroup(savedGroup_);
    HighlightReferencedObject(nullptr);
    UnregisterDialogs();
    EndPickSession();
    CloseProgramMainWindow(main_);
    InstallHostBridge(nullptr);
    CaptionSketchTest::TearDown();
  }

  static CPropDlg* ShownSheet() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* sheet = qobject_cast<CPropDlg*>(top); sheet && sheet->isVisible()) return sheet;
    return nullptr;
  }

  // Opens the sheet on the object (on the aspect when it has it); `act` runs
  // once it is up, and a sheet still open afterwards is cancelled. Answers
  // whether the sheet ended with OK.
  bool Open(GObj* object, int aspect, const std::function<void(CPropDlg&)>& act) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
      CPropDlg* sheet = ShownSheet();
      EXPECT_NE(sheet, nullptr);
      if (!sheet) return;
      sheet->activateWindow();
      QApplication::setActiveWindow(sheet);
      act(*sheet);
      acted = true;
      if (sheet->isVisible()) sheet->reject();
    });
    const bool ok = ShowObjectProperties(false, object, aspect, nullptr);
    EXPECT_TRUE(acted);
    return ok;
  }

  static QStringList PageTitles(const CPropDlg& sheet) {
    QStringList titles;
    for (int i = 0; i < sheet.PageCount(); ++i) titles << sheet.Page(i)->windowTitle();
    return titles;
  }

  template <typename Widget>
  static Widget* ControlOf(CPropDlg& sheet, int aspect, int id) {
    CoreGroupPage* page = sheet.PageOfAspect(aspect);
    EXPECT_NE(page, nullptr) << "aspect " << aspect;
    return page ? qobject_cast<Widget*>(page->Control(id)) : nullptr;
  }

  GObj* Named(GObj* object, std::u16string_view name) {
    SetUserLabel(object, name, false);
    ShowObjectLabel(object, true, nullptr, false);
    return object;
  }

  DialogRunningHost host_;
  ScopedRecordingPlatform platform_;
  std::unique_ptr<QMainWindow> main_;
  int32_t savedGroup_ = 0;
};

}  // namespace vgp::testing
