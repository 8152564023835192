#pragma once
// A shown main window, a recording host and platform, and a way to act on a
// dialog once its modal run has started; with the program's dialogs
// registered, a dialog run by its kind.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/register_dialogs.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_program_window.h"
#include "shown_main_window.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { main_ = ShowProgramMainWindow(); }
  void TearDown() override { CloseProgramMainWindow(main_); }

  // Runs the action once the next modal run waits for events.
  static void WhenShown(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

  std::unique_ptr<QMainWindow> main_;
  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
};

// The program's dialogs registered over the shown main window: a dialog is
// run by its kind as the host bridge runs it, and acted on once it shows.
class RegisteredDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterDialogs();
  }
  void TearDown() override {
    UnregisterDialogs();
    DialogTest::TearDown();
  }
  // Runs the kind over the record; the action runs once the dialog shows and
  // must close it. The run's answer (true for OK).
  template <typename Dialog>
  bool RunKind(int kind, void* record, std::function<void(Dialog&)> action, DialogCompletion callback = nullptr,
               int helpTopic = 0) {
    WhenShown([action = std::move(action)] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      action(*dialog);
    });
    const DialogKindRunner* runner = FindDialogKind(kind);
    EXPECT_NE(runner, nullptr);
    return runner && (*runner)(0, std::move(callback), record, helpTopic);
  }
  // The text a button or label shows.
  static QString Text(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    return {};
  }
  static void Click(QWidget* button) { qobject_cast<QAbstractButton*>(button)->click(); }
  // Whether the program showed an error message.
  bool ErrorShown() const {
    for (const std::string& call : host_.calls)
      if (call.rfind("ShowErrorMessage", 0) == 0) return true;
    return false;
  }
};

}  // namespace vgp::testing
