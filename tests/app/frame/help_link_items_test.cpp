// The Help menu begins with the link items of string list 22: headings,
// indented entries and separators, 16 items up to the list's first empty
// text, each opening its target through the shell's link opener.

#include "app/frame/help_link_items.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/shell_fixture.h"
#include "app/startup/link_opening.h"

namespace vgp::testing {
namespace {

TEST(HelpLinkTextTest, HeadingsLoseTheirMarkAndEntriesAreIndented) {
  EXPECT_EQ(ShownHelpLinkText(QStringLiteral("0学习中心(&L)")), QStringLiteral("学习中心(&L)"));
  EXPECT_EQ(ShownHelpLinkText(QStringLiteral("1使用手册(&W)")), QStringLiteral("     使用手册(&W)"));
  EXPECT_EQ(ShownHelpLinkText(QStringLiteral("打包机(&P)")), QStringLiteral("打包机(&P)"));
  EXPECT_EQ(ShownHelpLinkText(QStringLiteral("14.x实例(&O)")), QStringLiteral("     4.x实例(&O)"));
}

TEST(HelpLinkItemsTest, TheListGivesSixteenItemsWithTheirCommands) {
  const std::vector<HelpLinkItem> items = ReadHelpLinkItems();
  ASSERT_EQ(items.size(), 16u) << "the 17th text is empty";
  for (size_t n = 0; n < items.size(); ++n) EXPECT_EQ(items[n].command, 45056u + n);
  for (size_t n : {4u, 9u, 14u}) EXPECT_TRUE(items[n].separator) << n;
  EXPECT_EQ(items[0].text, QStringLiteral("学习中心(&L)"));
  EXPECT_EQ(items[1].text, QStringLiteral("     使用手册(&W)"));
  EXPECT_EQ(items[5].text, QStringLiteral("Quillory实例(&R)"));
  EXPECT_EQ(items[15].text, QStringLiteral("打包机(&P)"));
}

class HelpMenuLinksTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    saved_ = LinkOpening();
    LinkOpening().openWithDesktop = [this](const QUrl& url) {
      opened_.push_back(url.toString());
      return true;
    };
    LinkOpening().confirm = [](std::u16string_view) { return false; };
  }
  void TearDown() override {
    LinkOpening() = saved_;
    ShellTest::TearDown();
  }
  LinkOpeningServices saved_;
  QStringList opened_;
};

TEST_F(HelpMenuLinksTest, TheDocumentsHelpMenuBeginsWithTheLinksOnceAndTheyOpenTheirTargets) {
  QMenu* help = FindHelpSubmenu(frame_->menuBar()->actions());
  ASSERT_NE(help, nullptr);
  const QList<QAction*> actions = help->actions();
  ASSERT_GT(actions.size(), 16);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("学习中心(&L)"));
  EXPECT_TRUE(actions[4]->isSeparator());
  EXPECT_EQ(actions[15]->text(), QStringLiteral("打包机(&P)"));
  EXPECT_FALSE(actions[16]->data().isValid() && actions[16]->data().toUInt() >= 45056 &&
               actions[16]->data().toUInt() < 45056 + 64)
      << "the skeleton's own items follow the links";

  // A second document's menus do not repeat the links.
  frame_->OnFileNew();
  Settle();
  QMenu* again = FindHelpSubmenu(frame_->menuBar()->actions());
  ASSERT_NE(again, nullptr);
  int links = 0;
  for (QAction* action : again->actions()) {
    const uint32_t id = action->data().toUInt();
    links += id >= 45056 && id < 45056 + 64 ? 1 : 0;
  }
  EXPECT_EQ(links, 13) << "16 items less the 3 separators";

  // The web entry opens through the link opener.
  again->actions()[3]->trigger();
  Settle();
  EXPECT_EQ(opened_, QStringList{QStringLiteral("https://quillory.example.com/learn/")});
}

// A link handed to another program is asked about first; declining the
// question, by No or by Escape, opens nothing and is no failure to report.
TEST_F(HelpMenuLinksTest, DecliningTheQuestionBeforeAnOutsideLinkOpensNothingAndTellsNothing) {
  LinkOpening().confirm = saved_.confirm;
  QMenu* help = FindHelpSubmenu(frame_->menuBar()->actions());
  ASSERT_NE(help, nullptr);
  for (const bool escape : {true, false}) {
    int boxes = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      // The question first; anything after it is a message, closed here.
      auto* question = qobject_cast<QMessageBox*>(box);
      QAbstractButton* no = question != nullptr ? question->button(QMessageBox::No) : nullptr;
      if (++boxes == 1 && !escape && no != nullptr) {
        QTest::mouseClick(no, Qt::LeftButton);
      } else {
        QTest::keyClick(box, Qt::Key_Escape);
      }
    });
    answer.start();
    help->actions()[0]->trigger();
    Settle();
    answer.stop();
    EXPECT_EQ(boxes, 1) << "the question alone, declined by " << (escape ? "Escape" : "No");
    EXPECT_TRUE(opened_.isEmpty()) << opened_.join(u' ').toStdString();
  }
}

TEST(HelpSubmenuTest, AMenuBarWithoutHelpHasNoHelpSubmenu) {
  EnsureWidgetApplication();
  QMenuBar bar;
  bar.addMenu(QStringLiteral("文件(&F)"));
  EXPECT_EQ(FindHelpSubmenu(bar.actions()), nullptr);
  QMenu* help = bar.addMenu(QStringLiteral("帮助(&H)"));
  EXPECT_EQ(FindHelpSubmenu(bar.actions()), help);
  FillHelpLinks(help, {});
  FillHelpLinks(help, {});
  EXPECT_EQ(help->actions().size(), 16) << "filled once";
}

}  // namespace
}  // namespace vgp::testing
