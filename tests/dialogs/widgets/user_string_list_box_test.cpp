// The user-string list: selection and the name edit, renames through the
// check-name callback, deletions and drags written into the caller's table.

#include "dialogs/widgets/user_string_list_box.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <array>
#include <string>
#include <vector>

#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// The fixture plays the caller that owns the table's storage. The list works through the pointers
// in table_, so its renames, moves and deletions land directly in values_ and names_, and the
// tests read them from there.
class UserStringListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) Add(name);
    table_.editable = 1;
    table_.reorderable = 1;
    table_.userData = this;
    // The callback is a plain function without captures, so the fixture reaches it through
    // userData. Each value it reports is kept in order.
    table_.onSelect = [](intptr_t value, void* data) {
      static_cast<UserStringListBoxTest*>(data)->selected_.push_back(value);
    };
    // Binding comes after the last Add, because a growing vector may move its storage and leave
    // the table with stale pointers.
    Bind();
    list_.resize(200, 120);
    list_.show();
  }
  void Add(const char16_t* name) {
    // Values start at 10, so Alpha, Beta and Gamma carry 10, 11 and 12 and cannot be mistaken for
    // rows or entry numbers.
    values_.push_back(static_cast<intptr_t>(values_.size() + 10));
    std::array<char16_t, kUserStringUnits> slot{};
    // The slot starts as zeros and the copy stops one unit short, so every name keeps its
    // terminator.
    std::u16string_view(name).copy(slot.data(), kUserStringUnits - 1);
    names_.push_back(slot);
  }
  void Bind() {
    table_.count = static_cast<int32_t>(values_.size());
    table_.values = values_.data();
    table_.names = reinterpret_cast<char16_t(*)[kUserStringUnits]>(names_.data());
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> out;
    // Goes by the table's count and not by the vector's size: a deletion lowers the count, while
    // the vector stays as long as it was.
    for (int i = 0; i < table_.count; ++i) out.emplace_back(table_.names[i]);
    return out;
  }
  std::vector<QString> Items() const {
    std::vector<QString> out;
    for (int i = 0; i < list_.count(); ++i) out.push_back(list_.item(i)->text());
    return out;
  }
  QPoint CentreOf(int row) const { return list_.visualItemRect(list_.item(row)).center(); }
  // A point half a row below the last row, inside the list but on no item.
  QPoint BelowLast() const {
    const QRect last = list_.visualItemRect(list_.item(list_.count() - 1));
    return QPoint(last.center().x(), last.bottom() + last.height() / 2);
  }
  // Calls the steps of a drag in the order a mouse would cause them, without sending mouse events.
  void Drag(int row, QPoint to) {
    list_.setCurrentRow(row);
    ASSERT_TRUE(list_.BeginDrag(row));
    list_.Dragging(to);
    list_.Dropped(to);
  }

  std::vector<intptr_t> values_;
  std::vector<std::array<char16_t, kUserStringUnits>> names_;
  UserStringTable table_;
  std::vector<intptr_t> selected_;
  QLineEdit edit_;
  // Declared last and so destroyed first, while the table and the edit it points to still exist.
  VGPUserStringListBox list_{&table_};
};

TEST_F(UserStringListBoxTest, ReloadSelectsTheCurrentEntryAndTheEditFollowsTheSelection) {
  // The current entry counts from 1 and rows count from 0: entry 2 is row 1, Beta, with value 11.
  table_.current = 2;
  list_.BindNameEdit(&edit_);
  list_.Reload();
  EXPECT_EQ(list_.currentRow(), 1);
  EXPECT_EQ(edit_.text(), QStringLiteral("Beta"));
  EXPECT_TRUE(edit_.isEnabled());
  EXPECT_FALSE(edit_.isReadOnly());
  ASSERT_FALSE(selected_.empty());
  EXPECT_EQ(selected_.back(), 11);
  list_.setCurrentRow(2);
  EXPECT_EQ(table_.current, 3);
  EXPECT_EQ(selected_.back(), 12);
}

TEST_F(UserStringListBoxTest, DropsOnItselfOrJustBelowMoveNothingAndBelowTheLastMovesToTheEnd) {
  list_.Reload();
  Drag(0, CentreOf(0));
  // A drop on a row inserts before it, and before row 1 is where row 0 already stands.
  Drag(0, CentreOf(1));
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"Beta", u"Gamma"}));
  Drag(0, BelowLast());
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Beta", u"Gamma", u"Alpha"}));
  // The values travel with their names, so each name keeps its number.
  EXPECT_EQ(values_, (std::vector<intptr_t>{11, 12, 10}));
  EXPECT_EQ(Items(), (std::vector<QString>{"Beta", "Gamma", "Alpha"}));
  EXPECT_EQ(list_.currentRow(), 2);
  Drag(2, CentreOf(0));
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"Beta", u"Gamma"}));
  // The mark is cleared after a drop; -1 means that there is none.
  EXPECT_EQ(list_.InsertionMark(), -1);
}

TEST_F(UserStringListBoxTest, WithoutReorderingNoDragStarts) {
  table_.reorderable = 0;
  list_.Reload();
  EXPECT_FALSE(list_.BeginDrag(0));
  EXPECT_FALSE(list_.IsDragging());
}

TEST_F(UserStringListBoxTest, DeletingTheLastSelectedEntrySelectsTheNewLastAndTheOnlyOneLeavesNone) {
  list_.BindNameEdit(&edit_);
  table_.current = 3;
  list_.Reload();
  // DeleteEntry takes a row counted from 0. The selected last entry goes, and the selection falls
  // back to row 1, which is entry 2.
  list_.DeleteEntry(2);
  EXPECT_EQ(table_.count, 2);
  EXPECT_EQ(list_.currentRow(), 1);
  EXPECT_EQ(table_.current, 2);
  list_.DeleteEntry(0);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Beta"}));
  EXPECT_EQ(values_[0], 11);
  list_.DeleteEntry(0);
  EXPECT_EQ(table_.count, 0);
  EXPECT_EQ(table_.current, 0);
  EXPECT_FALSE(edit_.isEnabled());
  // With no entry left the callback is still told, and gets 0 as the value.
  EXPECT_EQ(selected_.back(), 0);
}

TEST_F(UserStringListBoxTest, RenamesAreCutTo255UnitsAndTheCheckMayRewriteThem) {
  list_.BindNameEdit(&edit_);
  table_.current = 1;
  list_.Reload();
  edit_.setText(QString(300, QChar(u'名')));
  list_.RenameSelected();
  // 255 of the 300 units are kept, and the terminator after them ends the name here.
  EXPECT_EQ(std::u16string(table_.names[0]), std::u16string(255, u'名'));
  // The check gets the name in a buffer it may write to, and 0 lets the rename go on with whatever
  // is there afterwards. The copy writes no terminator, so one is added.
  table_.checkName = [](intptr_t, char16_t* name, void*) -> int32_t {
    std::u16string_view(u"Fixed").copy(name, 5);
    name[5] = 0;
    return 0;
  };
  edit_.setText(QStringLiteral("typed"));
  list_.RenameSelected();
  // The rewritten name has to reach all three places: the table, the list row and the edit.
  EXPECT_EQ(std::u16string(table_.names[0]), u"Fixed");
  EXPECT_EQ(list_.item(0)->text(), QStringLiteral("Fixed"));
  EXPECT_EQ(edit_.text(), QStringLiteral("Fixed"));
}

TEST_F(UserStringListBoxTest, ANameEditOfATableThatIsNotEditableIsReadOnly) {
  table_.editable = 0;
  list_.BindNameEdit(&edit_);
  list_.Reload();
  EXPECT_TRUE(edit_.isReadOnly());
}

}  // namespace
}  // namespace vgp
