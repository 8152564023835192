// The apply-scope boxes: what they show for each scope, what they read back,
// and that one of them always stays on.

#include "dialogs/preferences/apply_scope.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <memory>

#include "dialogs/preferences/pref_page_table.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// The application exists before the first widget member is made.
struct WithApplication {
  WithApplication() { testing::EnsureWidgetApplication(); }
};

// A base class is constructed before any member, so the application is there when owner, a QWidget
// held by value, is made. Qt aborts on a widget made without one.
struct Boxes : WithApplication {
  Boxes() {
    // owner is the parent of both boxes and deletes them, so the raw pointers stay good as long as
    // the struct does.
    current = new QCheckBox(QStringLiteral("当前绘图"), &owner);
    fresh = new QCheckBox(QStringLiteral("所有新建绘图"), &owner);
    table.add(kScopeCurrentSketchBox, current);
    table.add(kScopeNewSketchesBox, fresh);
  }
  QWidget owner;
  QCheckBox* current;
  QCheckBox* fresh;
  ControlTable table;
};

TEST(ApplyScope, TwoBoxesStandForThreeScopes) {
  EXPECT_EQ(ApplyScopeOf(true, false), 0);
  EXPECT_EQ(ApplyScopeOf(false, true), 1);
  EXPECT_EQ(ApplyScopeOf(true, true), 2);
  // With neither box on the answer falls back to 1, the same as for the new-sketches box alone.
  EXPECT_EQ(ApplyScopeOf(false, false), 1);
}

TEST(ApplyScope, EachScopeShowsAndReadsBack) {
  struct Case {
    int scope;
    bool current, fresh;
  };
  for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}}) {
    for (bool enabled : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "scope " << c.scope << " enabled " << enabled);
      // New boxes on each pass, so no tick or greyed state carries over from the scope before.
      Boxes boxes;
      ShowApplyScope(boxes.table, c.scope, enabled);
      EXPECT_EQ(boxes.current->isChecked(), c.current);
      EXPECT_EQ(boxes.fresh->isChecked(), c.fresh);
      EXPECT_EQ(boxes.current->isEnabled(), enabled);
      EXPECT_EQ(boxes.fresh->isEnabled(), enabled);
      EXPECT_EQ(ReadApplyScope(boxes.table), c.scope);
    }
  }
}

TEST(ApplyScope, UncheckingTheOnlyBoxChecksTheOther) {
  Boxes boxes;
  ShowApplyScope(boxes.table, 0, true);
  boxes.current->click();
  // Nothing connects the boxes to the rule here, so the test calls it by hand after the click,
  // with the id of the box just changed.
  KeepOneScopeBox(boxes.table, kScopeCurrentSketchBox);
  EXPECT_FALSE(boxes.current->isChecked());
  EXPECT_TRUE(boxes.fresh->isChecked());
  EXPECT_EQ(ReadApplyScope(boxes.table), 1);

  // Only the new-sketches box is on by now, so this click empties the pair from the other side:
  // the scope goes 0, 1 and back to 0.
  boxes.fresh->click();
  KeepOneScopeBox(boxes.table, kScopeNewSketchesBox);
  EXPECT_TRUE(boxes.current->isChecked());
  EXPECT_FALSE(boxes.fresh->isChecked());
  EXPECT_EQ(ReadApplyScope(boxes.table), 0);
}

TEST(ApplyScope, UncheckingOneOfTwoLeavesTheOtherAlone) {
  Boxes boxes;
  ShowApplyScope(boxes.table, 2, true);
  // Scope 2 has both boxes on. This click still leaves one, so the rule has nothing to repair and
  // the scope reads 0.
  boxes.fresh->click();
  KeepOneScopeBox(boxes.table, kScopeNewSketchesBox);
  EXPECT_TRUE(boxes.current->isChecked());
  EXPECT_FALSE(boxes.fresh->isChecked());
  EXPECT_EQ(ReadApplyScope(boxes.table), 0);
}

}  // namespace
}  // namespace vgp
