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

}  // namespace
}  // namespace vgp::testing
