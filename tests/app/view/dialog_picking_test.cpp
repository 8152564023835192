// Picking in the sketch from a dialog, end to end in the shell: the rotate
// command's dialog is a test dialog run in a local event loop (as the
// program's dialogs are, without blocking the main window) with the picking
// filter installed. Pointer moves over the sketch view hover objects and
// change the cursor, a press on a point makes it the centre and the preview
// follows, presses elsewhere in the program are refused with a beep and never
// arrive, and the dialog's own button still works.

#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/transform/transform_command.h"
#include "VGPCore/interaction/transform/transform_rows.h"
#include "VGPCore/interaction/transform/transform_settings.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/shell_fixture.h"
#include "dialogs/properties/prop_dlg.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_dialog_picking.h"
#include "platform/services/platform_services.h"
#include "support/recording_platform.h"

namespace vgp::testing {
namespace {

// Another window of the program that counts the presses reaching it.
class CountingWidget : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class DialogPickingTest : public ShellTest {
 protected:
  void TearDown() override {
    RegisterDialogKind(kDialogRotate, {});
    ShellTest::TearDown();
  }
  // Sends the event with beeps counted instead of sounded.
  size_t BeepsOf(const std::function<void()>& send) {
    PlatformServices* previous = &Platform();
    RecordingPlatform recording;
    InstallPlatformServices(&recording);
    send();
    InstallPlatformServices(previous);
    return recording.beeps.size();
  }
  static void SendTo(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
  GObj* PointAt(double x, double y) const {
    for (GObj* o : Objects(kPointKind)) {
      if (PointPosition(o).x == x && PointPosition(o).y == y) return o;
    }
    return nullptr;
  }
};

TEST_F(DialogPickingTest, ARotateDialogPicksItsCentreInTheSketchAndRefusesTheRestOfTheProgram) {
  Use(kPointTool);
  Click({100, 100});
  Click({300, 200});
  Click({500, 100});
  Use(kMoveArrowTool);
  GObj* source = PointAt(100, 100);
  GObj* pickedCentre = PointAt(300, 200);
  GObj* firstCentre = PointAt(500, 100);
  ASSERT_TRUE(source && pickedCentre && firstCentre);
  SketchScope scope(Page());
  Page()->preferences.angleUnit = kAngleDegrees;
  ASSERT_TRUE(Marks_Set(kMarkCentre, firstCentre, nullptr, false));
  Selection_Clear();
  Selection_Add(source);

  CountingWidget other;
  other.resize(120, 80);
  other.show();
  struct Seen {
    bool hovered = false;
    int hoverCursor = 0;
    int emptyCursor = 0;
    size_t pickBeeps = 99;
    size_t emptyPressBeeps = 0;
    size_t otherPressBeeps = 0;
    int reloads = 0;
    GObj* centre = nullptr;
    size_t previews = 0;
    bool installedDuring = false;
  } seen;

  RegisterDialogKind(kDialogRotate, [&](int picking, DialogCompletion, void* record, int) {
    EXPECT_EQ(picking, 1);
    auto& settings = *static_cast<TransformSettings*>(record);
    settings.words->angles[1] = 180;  // a half turn, in the dialog's degrees
    QDialog dialog(frame_.get());
    QPushButton ok(QStringLiteral("OK"), &dialog);
    QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    DialogPickingFilter filter(&dialog, [&](PickHandler handler) {
      if (handler && handler(record) != 0) ++seen.reloads;
    });
    filter.Install();
    seen.installedDuring = filter.Installed();
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &dialog, [&] {
      // Over a point of the sketch, then over empty space.
      SendTo(view_, QEvent::MouseMove, {300, 200}, Qt::NoButton);
      seen.hovered = PickSessionHoveredObject() == pickedCentre && HasDrawFlag(pickedCentre, kDrawFlagHighlighted);
      seen.hoverCursor = filter.LastCursorCode();
      SendTo(view_, QEvent::MouseMove, {450, 350}, Qt::NoButton);
      seen.emptyCursor = filter.LastCursorCode();
      seen.emptyPressBeeps = BeepsOf([&] { SendTo(view_, QEvent::MouseButtonPress, {450, 350}, Qt::LeftButton); });
      seen.pickBeeps = BeepsOf([&] { SendTo(view_, QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton); });
      seen.centre = Page()->marks[kMarkCentre].object;
      for (GObj* o : Objects()) {
        seen.previews += o->constraint >= kFirstTransformRow && HasDrawFlag(o, kDrawFlagGhost);
      }
      seen.otherPressBeeps = BeepsOf([&] { SendTo(&other, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton); });
      // The dialog's own button is not the sketch's: it still works.
      SendTo(&ok, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
      SendTo(&ok, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    });
    loop.exec();
    filter.Remove();
    return dialog.result() == QDialog::Accepted;
  });

  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  EXPECT_TRUE(seen.installedDuring);
  EXPECT_TRUE(seen.hovered);
  EXPECT_EQ(seen.hoverCursor, kPickObjectCursor);
  EXPECT_EQ(seen.emptyCursor, kPickNothingCursor);
  EXPECT_EQ(seen.emptyPressBeeps, 1u);  // nothing to pick there
  EXPECT_EQ(seen.pickBeeps, 0u);
  EXPECT_EQ(seen.centre, pickedCentre);
  EXPECT_EQ(seen.reloads, 1);
  EXPECT_EQ(seen.previews, 1u);
  EXPECT_EQ(seen.otherPressBeeps, 1u);
  EXPECT_EQ(other.presses, 0);  // swallowed
  EXPECT_FALSE(PickSessionActive());
  // OK made the image about the picked centre: (100, 100) half turned about
  // (300, 200) lands on (500, 300).
  std::vector<GObj*> images;
  for (GObj* o : Objects()) {
    if (o->constraint >= kFirstTransformRow && o->constraint <= kLastTransformRow) images.push_back(o);
  }
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FALSE(HasDrawFlag(images[0], kDrawFlagGhost));
  EXPECT_NEAR(PointPosition(images[0]).x, 500, 1e-6);
  EXPECT_NEAR(PointPosition(images[0]).y, 300, 1e-6);
  // With the dialog gone, presses reach the other window again.
  SendTo(&other, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  EXPECT_EQ(other.presses, 1);
}

// A press in the sketch behind a point's properties is a pick, and the
// window system hands the main window the activation with it: the sheet
// takes the activation back, so the keys stay the sheet's. Ctrl+N makes no
// document behind it, and Escape closes it.
TEST_F(DialogPickingTest, ThePropertiesSheetKeepsTheKeysAfterAPressInTheSketch) {
  constexpr int32_t kPropertiesRow = 81;
  Use(kPointTool);
  Click({200, 200});
  Use(kMoveArrowTool);
  SelectAt({200, 200});
  const qsizetype documents = frame_->Workspace()->subWindowList().size();
  struct Seen {
    bool shown = false;
    bool activeAfterPress = false;
    qsizetype documentsAfterKeys = -1;
    bool closedByEscape = false;
  } seen;
  QTimer::singleShot(50, [&] {
    CPropDlg* sheet = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<CPropDlg*>(top); found && found->isVisible()) sheet = found;
    }
    seen.shown = sheet != nullptr;
    if (!sheet) return;
    QApplication::setActiveWindow(sheet);
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, QPoint(450, 400));
    frame_->activateWindow();
    QTest::qWait(50);
    seen.activeAfterPress = QApplication::activeWindow() == sheet;
    QWidget* keys = QApplication::activeWindow();
    QTest::keyClick(keys, Qt::Key_N, Qt::ControlModifier);
    QTest::qWait(20);
    seen.documentsAfterKeys = frame_->Workspace()->subWindowList().size();
    keys = QApplication::activeWindow();
    QTest::keyClick(keys, Qt::Key_Escape);
    QTest::qWait(20);
    seen.closedByEscape = !sheet->isVisible();
    if (sheet->isVisible()) sheet->reject();
  });
  Row(kPropertiesRow);
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.activeAfterPress);
  EXPECT_EQ(seen.documentsAfterKeys, documents);
  EXPECT_TRUE(seen.closedByEscape);
}

TEST_F(DialogPickingTest, WhileAComboListIsOpenNothingIsTouched) {
  QDialog dialog(frame_.get());
  CountingWidget other;
  other.show();
  DialogPickingFilter filter(&dialog, nullptr);
  filter.Install();
  DialogPickingFilter::SetComboListOpen(true);
  SendTo(&other, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  EXPECT_EQ(other.presses, 1);
  DialogPickingFilter::SetComboListOpen(false);
  SendTo(&other, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  EXPECT_EQ(other.presses, 1);
  // A second filter takes the first one's place.
  DialogPickingFilter second(&dialog, nullptr);
  second.Install();
  EXPECT_FALSE(filter.Installed());
  EXPECT_TRUE(second.Installed());
  second.Remove();
  SendTo(&other, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  EXPECT_EQ(other.presses, 2);
}

}  // namespace
}  // namespace vgp::testing
