// The About window: opening over the main window, its frame as pixels, the
// pause and the scrolling task on the test clock, and closing on a press or key.

#include "app/about/splash_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "app/frame/commands/frame_command_table.h"
#include "app/shell_fixture.h"
#include "app/startup/application.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

using testing::RecordingPlatform;
using testing::ShellTest;

// The test clock in place of the program's for a test's length; the program's comes back after.
struct TestClock : RecordingPlatform {
  // The initializer reads the installed services before the body replaces them. The other way
  // round, previous would point to this object and nothing could be restored.
  TestClock() : previous(&Platform()) { InstallPlatformServices(this); }
  ~TestClock() override { InstallPlatformServices(previous); }
  PlatformServices* previous;
};

constexpr uint32_t kAboutCommand = 57664;

// Opens the window through the frame's own command and leaves no window or changed flag to the
// next test. The show flag is shared by the whole program, so it is saved before a test and put
// back after it.
class SplashTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    flag_ = ShowSplashFlag();
  }
  void TearDown() override {
    CloseSplash();
    QApplication::processEvents();
    // Plain event processing outside a running event loop leaves deferred deletions waiting, so
    // they are sent explicitly. This comes before the base class takes down what it set up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShowSplashFlag() = flag_;
    ShellTest::TearDown();
  }
  // Returns null when the command opened nothing, as with the show flag off.
  CSplashWnd* OpenAbout() {
    frame_->OnCommand(kAboutCommand);
    return CurrentSplash();
  }
  // The event's text is "a" whichever key is passed, and that text is what a line edit inserts.
  static void Key(QWidget* to, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(to, &press);
  }
  static bool Press(QWidget* to, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(to->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    return press.isAccepted();
  }
  bool flag_ = true;
};

TEST_F(SplashTest, TheAboutCommandOpensOneWindowOverTheMainWindowWithThePicturesSize) {
  EXPECT_EQ(FrameCommandOf(kAboutCommand), FrameCommand::kAbout);
  CSplashWnd* window = OpenAbout();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Mode(), kSplashAboutMode);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_EQ(window->size(), QSize(580, 330));
  // Centred over the main window.
  const QPoint frameCentre = frame_->mapToGlobal(QPoint(frame_->width() / 2, frame_->height() / 2));
  EXPECT_LE((window->geometry().center() - frameCentre).manhattanLength(), 6);
  EXPECT_TRUE(window->TimerRunning());
  EXPECT_TRUE(window->CreditsShown());
  // Built from two corner points, a QRect includes both. The layout's right edge 540 and bottom
  // 310 therefore appear as 539 and 309, giving 510 by 170 pixels.
  EXPECT_EQ(window->CreditsRect(), QRect(QPoint(30, 140), QPoint(539, 309)));
  // A second request while it shows is ignored.
  frame_->OnCommand(kAboutCommand);
  EXPECT_EQ(CurrentSplash(), window);
}

TEST_F(SplashTest, NothingShowsWithTheShowSplashFlagOff) {
  ShowSplashFlag() = false;
  EXPECT_EQ(OpenAbout(), nullptr);
  EXPECT_EQ(ShowSplash(frame_.get(), kSplashStartMode), nullptr);
}

TEST_F(SplashTest, TheFrameIsThePictureWithFadedBlackCreditsInsideTheRectangleOnly) {
  CSplashWnd* window = OpenAbout();
  ASSERT_NE(window, nullptr);
  const QImage frame = window->ComposeFrame();
  ASSERT_EQ(frame.format(), QImage::Format_ARGB32_Premultiplied);
  // Converted to the frame's format so that pixels can be compared as whole values, alpha
  // included.
  const QImage picture = QImage(QStringLiteral(":/pictures/rcdata_314.png")).convertToFormat(frame.format());
  const QRect rect = window->CreditsRect();
  int darker = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb got = frame.pixel(x, y);
      const QRgb want = picture.pixel(x, y);
      if (!rect.contains(x, y)) {
        ASSERT_EQ(got, want) << x << "," << y;  // the picture as it stands, alpha too
      } else if (qRed(got) < qRed(want)) {
        ++darker;
        // Drawn text only darkens the picture, never more than the 0.72 cap lets it.
        EXPECT_GE(qRed(got), qRed(want) * (255 - 184) / 255 - 1);
      }
    }
  }
  // Line 0 sits centred between the upper bound and the bottom: text drawn there.
  EXPECT_GT(darker, 50);
  const CreditsState& credits = Credits();
  ASSERT_NE(credits.line, nullptr);
  const int height = credits.line->ascent + credits.line->descent;
  EXPECT_EQ(credits.position, 130 + (310 - height - 130) / 2);
  // The rounded corner stays transparent: per-pixel alpha reaches the window.
  EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(frame.pixel(290, 200)), 255);
}

TEST_F(SplashTest, AfterThePauseTheLinesScrollOnThirtyMillisecondTicksAndCycle) {
  // Installed before the window opens, so that the scrolling task is timed by this clock from its
  // start and moves on only when the test advances it.
  TestClock clock;
  CSplashWnd* window = OpenAbout();
  ASSERT_NE(window, nullptr);
  window->ComposeFrame();  // places line 0
  EXPECT_EQ(SplashScrollTask(), nullptr);
  // Called directly instead of waiting for the pause to end. In About mode this stops the timer
  // and hands over to the scrolling task.
  window->OnTimer();
  ASSERT_NE(SplashScrollTask(), nullptr);
  EXPECT_TRUE(window->ScrollingStarted());
  EXPECT_FALSE(window->TimerRunning());
  EXPECT_EQ(IdleTask_ListHead(), SplashScrollTask());
  const int start = Credits().position;
  IdleTask_RunDue();
  EXPECT_EQ(Credits().position, start);  // not due before 30 ms
  clock.AdvanceMilliseconds(30);
  IdleTask_RunDue();
  EXPECT_EQ(Credits().position, start - 1);
  // The interval counts from the last run: 29 ms after it the task is still not due, and the line
  // stays where it is.
  clock.AdvanceMilliseconds(29);
  IdleTask_RunDue();
  EXPECT_EQ(Credits().position, start - 1);
  // The lines follow 1, 2, ..., 5, 0 as each rises above the upper bound.
  std::vector<int> order;
  // (A new line may reuse the freed one's memory: the next index tells the change.)
  int next = Credits().next;
  // A line climbs some 180 pixels from 311 to the bound at 130, one per tick, so seven changes fit
  // well within 3000 ticks. The limit ends the loop if the lines stop changing.
  for (int tick = 0; tick < 3000 && order.size() < 7; ++tick) {
    clock.AdvanceMilliseconds(30);
    IdleTask_RunDue();
    window->ComposeFrame();
    if (Credits().next != next) {
      next = Credits().next;
      order.push_back(next);
      EXPECT_EQ(Credits().position, 311);  // enters just below the bottom
    }
  }
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 0, 1, 2}));
  CloseSplash();
  EXPECT_EQ(SplashScrollTask(), nullptr);
  // Closing must take the task off the shared list rather than leave an entry there without a
  // callback.
  for (IdleTask* t = IdleTask_ListHead(); t; t = t->next) EXPECT_NE(t->callback, nullptr);
}

TEST_F(SplashTest, AKeyElsewhereClosesItAndStillReachesItsWidget) {
  auto* edit = new QLineEdit(frame_.get());
  edit->show();
  ASSERT_NE(OpenAbout(), nullptr);
  Key(edit, Qt::Key_A);
  EXPECT_EQ(CurrentSplash(), nullptr);
  // The letter arrives although the same key press closed the window: closing does not consume the
  // key.
  EXPECT_EQ(edit->text(), QStringLiteral("a"));
  delete edit;
}

TEST_F(SplashTest, AClickOnTheWindowClosesItAndGoesNowhereElse) {
  CSplashWnd* window = OpenAbout();
  ASSERT_NE(window, nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(window->mapToGlobal(QPoint(10, 10))),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // True means consumed: the press that closes the window by hitting it is not passed on.
  EXPECT_TRUE(SplashFilterMessage(window, &press));
  EXPECT_EQ(CurrentSplash(), nullptr);
}

TEST_F(SplashTest, AClickElsewhereClosesItAndIsNotConsumed) {
  ASSERT_NE(OpenAbout(), nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  EXPECT_FALSE(SplashFilterMessage(view_, &press));
  EXPECT_EQ(CurrentSplash(), nullptr);
}

TEST_F(SplashTest, OtherEventsLeaveItOpenAndWithoutAWindowNothingIsConsumed) {
  CSplashWnd* window = OpenAbout();
  ASSERT_NE(window, nullptr);
  for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonRelease, QEvent::KeyRelease, QEvent::Wheel}) {
    // These are bare events that carry nothing but a type, so the filter has to decide by the type
    // before treating one as a mouse or key event.
    QEvent event(type);
    EXPECT_FALSE(SplashFilterMessage(window, &event)) << type;
    EXPECT_EQ(CurrentSplash(), window) << type;
  }
  CloseSplash();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  // A key press would close an open window; with none open it is simply let through.
  EXPECT_FALSE(SplashFilterMessage(window, &key));
}

TEST_F(SplashTest, TheStartModeClosesWhenItsTimerFires) {
  CSplashWnd* window = ShowSplash(frame_.get(), kSplashStartMode);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->TimerRunning());
  // The same call that starts the scrolling in About mode closes the window in start mode.
  window->OnTimer();
  EXPECT_EQ(CurrentSplash(), nullptr);
}

TEST(EmbeddingStart, EndsAtOnceWithoutAWindowOrSplash) {
  testing::EnsureWidgetApplication();
  // Starting with either switch leaves the flag off for the whole program. It is put back at the
  // end because this test has no fixture to do it, and the fixture above only saves the value it
  // finds.
  const bool flag = ShowSplashFlag();
  const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
  for (const char* sw : {"-Embedding", "/Automation"}) {
    CVGPApp app;
    EXPECT_FALSE(app.InitInstance({QString::fromLatin1(sw)}, QStringLiteral("quillory-test-embedding"))) << sw;
    EXPECT_FALSE(ShowSplashFlag());
    // Compared with the count taken before, since the test application may already have windows of
    // its own.
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
  }
  EXPECT_NE(std::string(EmbeddingStartNotice()).find("embedding"), std::string::npos);
  ShowSplashFlag() = flag;
}

}  // namespace
}  // namespace vgp
