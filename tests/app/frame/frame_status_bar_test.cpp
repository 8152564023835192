// The status bar in the running shell: the core's deferred prompt reaches its
// pane on an idle pass, no prompt shows the idle text, a command's prompt is
// laid over the pane and taken away again, and nothing of the core's shows
// before the frame has finished making itself.

#include "app/frame/frame_status_bar.h"

#include "VGPCore/interaction/status_prompt.h"
#include "app/frame/resource_text.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int kToolPromptList = 16;

class FrameStatusBarTest : public ShellTest {
 protected:
  // The prompt the core last computed outlives a frame; each test's frame
  // starts from none, as the program's one frame does.
  void SetUp() override {
    ResetStatusProvider();
    ShellTest::SetUp();
  }
  void TearDown() override {
    ShellTest::TearDown();
    ResetStatusProvider();
  }
  FrameStatusBar* Bar() const { return FrameStatusBarOf(frame_.get()); }
  static QString IdleText() { return ResourceQString(57345); }
};

TEST_F(FrameStatusBarTest, TheCoresPromptReachesThePaneOnTheNextIdlePass) {
  ASSERT_NE(Bar(), nullptr);
  for (int code : {1, 3, 0}) {
    SCOPED_TRACE(code);
    RequestStatusText(code);
    Settle();
    EXPECT_EQ(Bar()->PaneText(), ListQString(kToolPromptList, code));
    EXPECT_FALSE(Bar()->PaneText().isEmpty());
  }
  ClearStatusProvider(true);
  EXPECT_EQ(Bar()->PaneText(), IdleText());
  EXPECT_FALSE(IdleText().isEmpty());
}

TEST_F(FrameStatusBarTest, ACommandsPromptLiesOverThePaneUntilItEnds) {
  RequestStatusText(1);
  Settle();
  Bar()->ShowCommandPrompt(34013);  // the segment tool's command
  EXPECT_EQ(Bar()->currentMessage(), QStringLiteral("构造线段"));
  Bar()->ShowCommandPrompt(0);
  EXPECT_TRUE(Bar()->currentMessage().isEmpty());
  EXPECT_EQ(Bar()->PaneText(), ListQString(kToolPromptList, 1));
  // A command without a prompt of its own shows the idle text meanwhile.
  Bar()->ShowCommandPrompt(59999);
  EXPECT_EQ(Bar()->currentMessage(), IdleText());
}

TEST_F(FrameStatusBarTest, ABarThatIsNotReadyShowsNothingOfTheCores) {
  FrameStatusBar bar;
  EXPECT_FALSE(bar.IsReady());
  bar.SetCorePrompt(u"单击");
  EXPECT_EQ(bar.PaneText(), IdleText());
  bar.MarkReady();
  bar.SetCorePrompt(u"单击");
  EXPECT_EQ(bar.PaneText(), QStringLiteral("单击"));
  bar.SetCorePrompt(u"");
  EXPECT_EQ(bar.PaneText(), IdleText());
}

TEST_F(FrameStatusBarTest, HoveringWithTheSegmentToolShowsTheToolsPrompt) {
  Use(kSegmentTool);
  Settle();
  Move({200, 200});
  Settle();
  // The construction tool's own prompt, not the idle text.
  EXPECT_NE(Bar()->PaneText(), IdleText());
  EXPECT_FALSE(Bar()->PaneText().isEmpty());
}

// An object's prompt goes when the pointer leaves it, and when the page changes.
TEST_F(FrameStatusBarTest, AnObjectsPromptGoesWithThePointerAndWithThePage) {
  Use(kPointTool);
  Click({300, 200});
  Use(kMoveArrowTool);
  Move({300, 200});
  Settle();
  const QString overPoint = Bar()->PaneText();
  ASSERT_NE(overPoint, IdleText());
  ASSERT_NE(overPoint, ListQString(kToolPromptList, 0));
  Move({500, 400});
  Settle();
  EXPECT_EQ(Bar()->PaneText(), ListQString(kToolPromptList, 0));
  Move({300, 200});
  Settle();
  ASSERT_EQ(Bar()->PaneText(), overPoint);
  ASSERT_TRUE(Document()->AddNewPage());
  Document()->RebuildPageTabs();
  Document()->GoToPage(1);
  Settle();
  EXPECT_EQ(Bar()->PaneText(), IdleText());
}

}  // namespace
}  // namespace vgp::testing
