// The plot-table-data dialog: the column menus with the heading, the
// columns, the current one checked and the ones without numbers greyed; a
// choice of a column changes the sample point, the heading or the current
// column changes nothing; the form switches the axis names.

#include "dialogs/plot/plot_data_dialog.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

#include "VGPCore/text/styled/mfs_parse.h"
#include "plot_dialog_fixture.h"

namespace vgp::testing {
namespace {

// The cases share one record layout, in which a menu position serves as the column index: position
// 0 is the heading, 1 the separator, and the columns start at 2.
class PlotDataDialogTest : public PlotDialogTest {
 protected:
  static MfsNode* Text(std::u16string_view text) {
    MfsNode* tree = nullptr;
    // The text goes in unescaped between the quotes of a text literal. The comparison lets a parse
    // that only warns pass, while any higher result fails the test.
    EXPECT_LE(ParseMfs(nullptr, &tree, std::u16string(u"<T'") + std::u16string(text) + u"'>"), kMfsParseWarning);
    return tree;
  }
  // "x", "y", "r", "θ", then columns a (numbers), b (none), c (numbers).
  static void Fill(PlotDataDialogRecord& record) {
    // The order matters: four axis names come first, so the columns start at entry 4. The second
    // member is 0 for a column without numbers, which greys its menu item.
    for (const char16_t* name : {u"x", u"y", u"r", u"θ"}) record.entries.push_back({Text(name), 0});
    record.entries.push_back({Text(u"a"), 1});
    record.entries.push_back({Text(u"b"), 0});
    record.entries.push_back({Text(u"c"), 1});
    // The indexes count menu positions, not entries, so the entry is the index plus 2: 2 gives
    // entry 4, which is a, and 4 gives entry 6, which is c.
    record.xIndex = 2;
    record.yIndex = 4;
  }
  static QString Plain(const MfsNode* tree) {
    CMfsButton button;
    // The button gets a clone, so the menu's own tree is left as it was.
    button.SetTree(CloneMfsTree(tree));
    return button.PlainText();
  }
};

TEST_F(PlotDataDialogTest, AColumnMenuHasTheHeadingTheColumnsAndTheirStates) {
  PlotDataDialogRecord record;
  Fill(record);
  Run<CPlotData>(kDialogPlotData, &record, nullptr, [&](CPlotData& dialog) {
    std::unique_ptr<CMfsMenu> menu = dialog.BuildColumnMenu(true);
    const QList<QAction*> actions = menu->actions();
    // Heading, separator and three columns make five; the assertion stops the lambda before the
    // fixed indexes below could run past the end.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(Plain(menu->TreeOf(actions[0])), QStringLiteral("x"));
    EXPECT_TRUE(actions[1]->isSeparator());
    struct Expected {
      const char* name;
      int id;
      bool checked, enabled;
    } const expected[] = {{"a", 2, true, true}, {"b", 3, false, false}, {"c", 4, false, true}};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(expected[i].name);
      // Skips the heading and the separator, so an action's position equals its id: b has i = 1,
      // position 3 and id 3.
      const QAction* action = actions[i + 2];
      EXPECT_EQ(Plain(menu->TreeOf(action)), QString::fromLatin1(expected[i].name));
      EXPECT_EQ(action->data().toInt(), expected[i].id);
      EXPECT_EQ(action->isChecked(), expected[i].checked);
      EXPECT_EQ(action->isEnabled(), expected[i].enabled);
    }
    // The y menu checks its own choice and, in polar form, heads with θ.
    record.polar = 1;
    // The new menu is built from the record as it stands now, so the polar flag set while the
    // dialog is up already counts.
    std::unique_ptr<CMfsMenu> y = dialog.BuildColumnMenu(false);
    EXPECT_EQ(Plain(y->TreeOf(y->actions()[0])), QStringLiteral("θ"));
    EXPECT_TRUE(y->actions()[4]->isChecked());
    EXPECT_FALSE(y->actions()[2]->isChecked());
  });
}

TEST_F(PlotDataDialogTest, OnlyANewColumnChangesTheChoiceAndTheSample) {
  PlotDataDialogRecord record;
  Fill(record);
  Run<CPlotData>(kDialogPlotData, &record, nullptr, [&](CPlotData& dialog) {
    EXPECT_EQ(dialog.Sample()->PlainText(), QStringLiteral("(a, c)"));
    // The rows run in order on one record, so the expected indexes carry over: c for x leaves 4,
    // 4, and a for y then gives 4, 2. Moving a row means working them out again.
    struct Case {
      const char* name;
      bool x;
      int item;
      bool changes;
      int32_t xIndex, yIndex;
    } const cases[] = {
        {"the heading", true, 0, false, 2, 4},   {"the separator", true, 1, false, 2, 4},
        {"the current x", true, 2, false, 2, 4}, {"c for x", true, 4, true, 4, 4},
        {"a for y", false, 2, true, 4, 2},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(dialog.ChooseColumn(c.x, c.item), c.changes);
      EXPECT_EQ(record.xIndex, c.xIndex);
      EXPECT_EQ(record.yIndex, c.yIndex);
    }
    EXPECT_EQ(dialog.Sample()->PlainText(), QStringLiteral("(c, a)"));
  });
}

TEST_F(PlotDataDialogTest, TheXButtonDropsItsMenuAndAChoiceThereIsTaken) {
  PlotDataDialogRecord record;
  Fill(record);
  Run<CPlotData>(kDialogPlotData, &record, nullptr, [&](CPlotData& dialog) {
    // Queued before the click, because the click does not return while the menu is open; the timer
    // fires inside the menu's own event loop.
    QTimer::singleShot(0, [] {
      auto* menu = qobject_cast<CMfsMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      // Position 4 is c, a column with numbers that is not the current x, so Return has a real
      // change to make.
      menu->setActiveAction(menu->actions()[4]);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    qobject_cast<QPushButton*>(dialog.control(CPlotData::kXButton))->click();
    EXPECT_EQ(record.xIndex, 4);
  });
}

TEST_F(PlotDataDialogTest, ThePolarFormNamesTheAxesRAndThetaAndOkKeepsIt) {
  PlotDataDialogRecord record;
  Fill(record);
  const bool answer = Run<CPlotData>(kDialogPlotData, &record, nullptr, [&](CPlotData& dialog) {
    auto* x = qobject_cast<QPushButton*>(dialog.control(CPlotData::kXButton));
    auto* y = qobject_cast<QPushButton*>(dialog.control(CPlotData::kYButton));
    EXPECT_EQ(x->text(), QStringLiteral("x"));
    EXPECT_EQ(y->text(), QStringLiteral("y"));
    qobject_cast<QRadioButton*>(dialog.control(CPlotData::kPolar))->click();
    QApplication::processEvents();
    EXPECT_EQ(x->text(), QStringLiteral("r"));
    EXPECT_EQ(y->text(), QStringLiteral("θ"));
    // OK has to close the dialog here, since Run rejects one that is still visible and the answer
    // would then not be true.
    qobject_cast<QPushButton*>(dialog.control(kIdOk))->click();
  });
  EXPECT_TRUE(answer);
  EXPECT_EQ(record.polar, 1);
}

}  // namespace
}  // namespace vgp::testing
