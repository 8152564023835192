#pragma once
// A shown main window, a recording host and platform, and a way to act on a
// dialog once its modal run has started.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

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

}  // namespace vgp::testing
