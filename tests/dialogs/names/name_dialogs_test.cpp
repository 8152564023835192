// The tool-name dialog with its script-view box, and the open-from-network
// dialogs with their OK rule; the names and texts handed back within their
// buffers.

#include "dialogs/names/name_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../framework/dialog_fixture.h"
#include "../framework/keyboard_reach.h"
#include "VGPCore/interaction/custom_tools/tool_naming.h"
#include "dialogs/names/script_view_access.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_host_bridge.h"

namespace vgp {
namespace {

// Runs the tool-name and network dialogs through the runners that RegisterDialogs installs, and
// checks the text handed back. WhenShownAs queues the user's part first; ToolName or Network then
// opens the dialog, the queued action works on it and closes it, and the runner returns the answer
// with the name or text updated in place. SetUp registers the dialogs for each test and TearDown
// removes them together with the script-view callbacks. One test runs the name dialog directly and
// another goes through a QtHostBridge.
class NameDialogsTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterDialogs();
  }
  void TearDown() override {
    // The callbacks set by a test capture its locals by reference, so they are dropped here before
    // anything can call them again.
    SetScriptViewAccess({});
    UnregisterDialogs();
    DialogTest::TearDown();
  }
  template <typename Dialog>
  static void WhenShownAs(std::function<void(Dialog&)> action) {
    // The action is moved into the closure because it runs after WhenShownAs has returned.
    WhenShown([action = std::move(action)] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      action(*dialog);
    });
  }
  static QString Text(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    return {};
  }
  static void Click(QWidget* button) { qobject_cast<QAbstractButton*>(button)->click(); }
  // Through the runners the host bridge finds registered.
  static bool ToolName(std::u16string& name) {
    const ToolNameDialogRunner* runner = FindToolNameDialog();
    // A fatal assertion needs a void function, so a missing runner is reported here and the return
    // below answers false without calling it.
    EXPECT_NE(runner, nullptr);
    return runner && (*runner)(name);
  }
  static bool Network(int mode, std::u16string& text, int helpTopic, size_t capacity) {
    const NetworkDialogRunner* runner = FindOpenFromNetworkDialog();
    EXPECT_NE(runner, nullptr);
    return runner && (*runner)(mode, text, helpTopic, capacity);
  }
};

TEST_F(NameDialogsTest, TheToolNameIsEditedAndTheScriptViewFollowsTheBoxAtOnce) {
  bool scriptShown = true;
  std::vector<bool> shows;
  // The first callback answers whether the script view shows and the second records and applies
  // each change, so shows holds the order of the changes.
  SetScriptViewAccess({[&] { return scriptShown; },
                       [&](bool show) {
                         shows.push_back(show);
                         scriptShown = show;
                       }});
  std::u16string name = u"工具#1";
  QString title, label, box, shown;
  bool checked = false, stayedOpen = false, focused = false;
  WhenShownAs<CNameDialog>([&](CNameDialog& dialog) {
    title = dialog.windowTitle();
    label = Text(dialog.control(1060));
    box = Text(dialog.ScriptViewBox());
    shown = dialog.NameEdit()->text();
    focused = dialog.focusWidget() == dialog.NameEdit();
    checked = dialog.ScriptViewBox()->isChecked();
    Click(dialog.ScriptViewBox());
    stayedOpen = dialog.isVisible();
    // Its access key works from a control that takes no letters.
    dialog.control(kIdCancel)->setFocus();
    // The click above unticked the box, so S ticks it again, which gives false and then true in
    // shows.
    QTest::keyClick(dialog.control(kIdCancel), Qt::Key_S);
    dialog.NameEdit()->setFocus();
    dialog.NameEdit()->selectAll();
    QTest::keyClicks(dialog.NameEdit(), "Tri");
    Click(dialog.control(kIdOk));
  });
  const bool answer = ToolName(name);
  EXPECT_TRUE(answer);
  EXPECT_EQ(title, QStringLiteral("新建工具"));
  EXPECT_EQ(label, QStringLiteral("工具名称："));
  EXPECT_EQ(box, QStringLiteral("显示脚本视图(&S)"));
  EXPECT_EQ(shown, QStringLiteral("工具#1"));
  EXPECT_TRUE(focused);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(shows, (std::vector<bool>{false, true}));
  EXPECT_EQ(name, u"Tri");
}

TEST_F(NameDialogsTest, WithoutAScriptViewTheBoxIsGreyedAndCancelKeepsTheName) {
  // No script-view access is set in this test, which is what greys and unticks the box.
  std::u16string name = u"工具#2";
  bool enabled = true, checked = true;
  WhenShownAs<CNameDialog>([&](CNameDialog& dialog) {
    enabled = dialog.ScriptViewBox()->isEnabled();
    checked = dialog.ScriptViewBox()->isChecked();
    QTest::keyClicks(dialog.NameEdit(), "xyz");
    Click(dialog.control(kIdCancel));
  });
  EXPECT_FALSE(ToolName(name));
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(checked);
  EXPECT_EQ(name, u"工具#2");
}

TEST_F(NameDialogsTest, ALongToolNameComesBackCutOnACharacterBoundary) {
  // 253 letters and a pair: the pair would cross the 254 units the buffer holds.
  std::u16string name(253, u'n');
  name += u"\U0001D44E";
  // OK is pressed without typing, so the shortening comes from the dialog's own handling of the
  // name it was given.
  WhenShownAs<CNameDialog>([&](CNameDialog& dialog) { Click(dialog.control(kIdOk)); });
  EXPECT_TRUE(RunToolNameDialog(name));
  // Of 255 units a plain cut at 254 would keep half of the pair, so both halves go and 253 remain.
  EXPECT_EQ(name, std::u16string(253, u'n'));
}

TEST_F(NameDialogsTest, NamingANewToolAsksInTheDialogThroughTheHostBridge) {
  QtHostBridge bridge;
  InstallHostBridge(&bridge);
  QString offered;
  WhenShownAs<CNameDialog>([&](CNameDialog& dialog) {
    offered = dialog.NameEdit()->text();
    dialog.NameEdit()->selectAll();
    QTest::keyClicks(dialog.NameEdit(), "Square");
    Click(dialog.control(kIdOk));
  });
  std::u16string name;
  const int32_t answer = AskNewToolName(name);
  // host_ goes back before the local bridge is destroyed; the calls further down use the bridge
  // object directly.
  InstallHostBridge(&host_);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(name, u"Square");
  // The core proposes the first free numbered name.
  EXPECT_FALSE(offered.isEmpty());
  // Without the dialog registered the bridge answers as Cancel does.
  UnregisterDialogs();
  std::u16string untouched = u"x";
  EXPECT_FALSE(bridge.RunToolNameDialog(untouched));
  EXPECT_FALSE(bridge.RunOpenFromNetworkDialog(0, untouched, 0, 10));
  EXPECT_EQ(untouched, u"x");
  // TearDown unregisters the dialogs, so they are registered again to leave the state it expects.
  RegisterDialogs();
}

// One row for each mode; the texts are UTF-8 and are decoded with fromUtf8 for the comparison.
struct NetworkCase {
  int mode;
  const char* title;
  const char* label;
  const char* ok;
};

TEST_F(NameDialogsTest, TheNetworkDialogsShowTheirTextsAndEnableOkByTheTextAndCapacity) {
  const NetworkCase cases[] = {
      {0, "Coursewire", "链接地址：", "从网络打开"},
      {1, "Swapyard", "交换密钥：", "从Swapyard打开"},
  };
  for (const NetworkCase& c : cases) {
    std::u16string text;
    QString title, label, ok;
    std::vector<bool> okStates;
    std::vector<int> round;
    WhenShownAs<CCWLDialog>([&](CCWLDialog& dialog) {
      title = dialog.windowTitle();
      label = Text(dialog.control(1060));
      ok = Text(dialog.control(kIdOk));
      auto okEnabled = [&] { return dialog.control(kIdOk)->isEnabled(); };
      okStates.push_back(okEnabled());  // empty
      QTest::keyClicks(dialog.TextEdit(), "  ");
      okStates.push_back(okEnabled());  // spaces only
      QTest::keyClicks(dialog.TextEdit(), "ab");
      okStates.push_back(okEnabled());  // four characters: below the capacity of 5
      QTest::keyClicks(dialog.TextEdit(), "c");
      okStates.push_back(okEnabled());  // five: the buffer would have no room for the end
      // Removing the c brings the text back to four characters and enables OK again, without which
      // the click below would do nothing and the dialog would stay open.
      QTest::keyClick(dialog.TextEdit(), Qt::Key_Backspace);
      // Taken while OK is enabled, as Tab passes over a disabled button.
      round = testing::TabRound(&dialog);
      Click(dialog.control(kIdOk));
    });
    EXPECT_TRUE(Network(c.mode, text, 0, 5)) << c.mode;
    EXPECT_EQ(title, QString::fromUtf8(c.title));
    EXPECT_EQ(label, QString::fromUtf8(c.label));
    EXPECT_EQ(ok, QString::fromUtf8(c.ok));
    EXPECT_EQ(okStates, (std::vector<bool>{false, false, true, false})) << c.mode;
    EXPECT_TRUE(testing::ReachesAll(round, {CCWLDialog::kText, kIdOk, kIdCancel, kIdHelp}));
    // The leading spaces come back untrimmed, though spaces alone do not enable OK.
    EXPECT_EQ(text, u"  ab");
  }
}

TEST_F(NameDialogsTest, CancelHandsBackTheTextAsItCameAndHelpOpensTheGivenTopic) {
  std::u16string text = u"key";
  bool okAtStart = false;
  WhenShownAs<CCWLDialog>([&](CCWLDialog& dialog) {
    okAtStart = dialog.control(kIdOk)->isEnabled();
    QTest::keyClicks(dialog.TextEdit(), "zzz");
    // Help leaves the dialog open, so Cancel can still be pressed after it.
    Click(dialog.control(kIdHelp));
    Click(dialog.control(kIdCancel));
  });
  EXPECT_FALSE(Network(1, text, 46, 129));
  EXPECT_TRUE(okAtStart);
  EXPECT_EQ(text, u"key");
  int links = 0;
  for (const std::string& call : host_.calls) links += call.rfind("OpenLink", 0) == 0;
  EXPECT_EQ(links, 1);
}

}  // namespace
}  // namespace vgp
