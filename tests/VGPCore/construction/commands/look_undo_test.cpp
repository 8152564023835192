// Looks kept for undo: a step that renamed a point and, with it, the names
// composed from it gives every name back in both directions.

#include "VGPCore/construction/commands/look_undo.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/names_fixture.h"

namespace vgp::testing {
namespace {

using LookUndoTest = NamesTest;

// The point is noted before the segment whose name is composed from it, so
// putting the point's name back remakes the segment's before its own look is
// taken for the other direction.
TEST_F(LookUndoTest, UndoAndRedoOfARenameGiveBackTheComposedNamesAsTheyWere) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* segment = Build(kSegmentRow, {a, b});
  ASSERT_EQ(Name(segment, kLabelLevelComposed), "AB");
  {
    LookChange looks;
    SetUserLabel(a, u"P", true);
    ASSERT_EQ(Stored(segment), "PB");
    ASSERT_EQ(looks.Commit(kLabelUndoName, kNoDisplayCode), 0);
  }
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Stored(a), "A");
  EXPECT_EQ(Stored(segment), "AB");
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Stored(a), "P");
  EXPECT_EQ(Stored(segment), "PB");
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Stored(segment), "AB");
}

// A change taken back leaves no trace: a name typed and the names made to
// show objects go back, the letters they took are free again (the next name
// made is the one the first would have been), nothing is recorded, and an
// object the change made keeps its own name.
TEST_F(LookUndoTest, TakingAChangeBackPutsNamesAndTheirLettersBackAndRecordsNothing) {
  GObj* a = Point();
  GObj* b = Point();
  const std::string storedA = Stored(a);
  const std::string storedB = Stored(b);
  const int32_t levelB = b->label.level;
  GObj* made = nullptr;
  {
    LookChange looks;
    SetUserLabel(a, u"P", true);
    const std::string shown = Name(b, kLabelLevelComposed);
    ASSERT_NE(Stored(b), storedB) << "naming b to show it changed its name";
    made = Point();
    const std::string madeName = Name(made, kLabelLevelComposed);
    UndoRecord* const head = CurrentSketch()->undoHead;
    looks.TakeBack();
    EXPECT_EQ(CurrentSketch()->undoHead, head) << "taking back records nothing";
    EXPECT_EQ(Stored(a), storedA);
    EXPECT_EQ(Stored(b), storedB);
    EXPECT_EQ(b->label.level, levelB);
    EXPECT_EQ(Stored(made), madeName) << "a new object keeps the name it was given";
    EXPECT_FALSE(looks.Changed());
    // The letter b took is the next one given again.
    GObj* next = Point();
    EXPECT_EQ(Name(next, kLabelLevelComposed), shown);
  }
}

}  // namespace
}  // namespace vgp::testing
