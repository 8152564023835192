#pragma once
// A value sketch with real measurements, a shown main window and the
// program's dialogs registered; a plot dialog is run by its kind and acted on
// once it is up, with picks made through the core's own pick callbacks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "../framework/shown_main_window.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/plot_picking.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "dialogs/framework/dialog_picking.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_program_window.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {

inline constexpr int32_t kSegmentLengthRow = 43;

class PlotDialogTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    main_ = ShowProgramMainWindow();
    RegisterDialogs();
  }
  void TearDown() override {
    UnregisterDialogs();
    EndPickSession();
    CloseProgramMainWindow(main_);
    CaptionSketchTest::TearDown();
  }

  // The length of a new segment, named; its caption is its value label.
  GObj* Length(std::u16string_view name, double length) {
    GObj* a = Point(0, 0);
    GObj* b = Point(length, 0);
    GObj* value = Make(kSegmentLengthRow, {Make(kSegmentRow, {a, b})});
    if (value && !name.empty()) SetUserLabel(value, name, false);
    return value;
  }

  template <typename Dialog>
  static Dialog* Shown() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<Dialog*>(top); dialog && dialog->isVisible()) return dialog;
    return nullptr;
  }

  // Runs the dialog of the kind over the record; `act` runs once it is up
  // and closes it (a dialog still open afterwards is cancelled).
  template <typename Dialog>
  bool Run(int kind, void* record, DialogCompletion callback, std::function<void(Dialog&)> act) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
      Dialog* dialog = Shown<Dialog>();
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return;
      dialog->activateWindow();
      QApplication::setActiveWindow(dialog);
      act(*dialog);
      acted = true;
      if (dialog->isVisible()) dialog->reject();
    });
    const DialogKindRunner* runner = FindDialogKind(kind);
    EXPECT_NE(runner, nullptr);
    const bool answer = runner && (*runner)(1, std::move(callback), record, 0);
    EXPECT_TRUE(acted);
    return answer;
  }

  static void Type(QWidget* widget, char character) {
    QTest::keyClick(widget, character);
    QApplication::processEvents();
  }

  std::unique_ptr<QMainWindow> main_;
  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
};

}  // namespace vgp::testing
