// Labelling five points of a sketch through the real dialog: the command
// opens it over the selection, the user types the start label, and the
// points carry the run.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "../framework/dialog_running_host.h"
#include "../framework/shown_main_window.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/interaction/commands/command_fixture.h"
#include "dialogs/labels/label_multiple_dialog.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/qt_program_window.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

// Runs the label command end to end on a sketch. SetUp shows a main window and registers the
// dialogs on top of the command fixture, and TearDown undoes this in reverse. The test installs
// running_ as the host bridge for the length of Execute, so that the command opens the real
// dialog, and then puts host_ back.
class LabelMultipleSketchTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    main_ = ShowProgramMainWindow();
    RegisterDialogs();
  }
  void TearDown() override {
    // running_ is a member of the fixture, so host_ is put back here whatever the test body left
    // installed.
    InstallHostBridge(&host_);
    UnregisterDialogs();
    CloseProgramMainWindow(main_);
    CommandTest::TearDown();
  }
  std::unique_ptr<QMainWindow> main_;
  DialogRunningHost running_;
};

TEST_F(LabelMultipleSketchTest, FivePointsAreLabelledFromTheTypedStartLabel) {
  std::vector<GObj*> points;
  for (int i = 0; i < 5; ++i) points.push_back(Point(20.0 * i, 10.0));
  Select({points[0], points[1], points[2], points[3], points[4]});
  InstallHostBridge(&running_);
  QString offered;
  // The timer has to be queued before Execute, which stays in the dialog's modal loop until OK is
  // pressed; that loop is what fires it.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CLabelMultiple*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    offered = dialog->StartLabelEdit()->text();
    dialog->StartLabelEdit()->selectAll();
    QTest::keyClicks(dialog->StartLabelEdit(), "V");
    qobject_cast<QPushButton*>(dialog->control(kIdOk))->click();
  });
  Execute(65, 0);
  InstallHostBridge(&host_);
  EXPECT_EQ(offered, QStringLiteral("A"));
  // Each keystroke went through the core's callback.
  EXPECT_GE(running_.callbacks, 1);
  // V replaces the selected A, and each following point takes the next letter.
  const std::u16string expected[] = {u"V", u"W", u"X", u"Y", u"Z"};
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(LabelTextOf(points[i]), expected[i]);
    EXPECT_TRUE(IsLabelVisible(points[i]));
  }
}

}  // namespace
}  // namespace vgp::testing
