// Cropping a picture to a polygon: the question when the two do not meet.

#include "VGPCore/interaction/commands/picture_commands.h"

#include <string>

#include "VGPCore/interaction/commands/command_fixture.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

class PictureCommandTest : public CommandTest {};

// A stand-in picture: a point whose header says picture, enough for the
// command's choice of its two objects and its overlap test.
TEST_F(PictureCommandTest, APictureAndPolygonThatDoNotMeetAskFirstAndNoChangesNothing) {
  GObj* standIn = Point(10, 10);
  standIn->kind = kPictureKind;
  GObj* polygon = Polygon({Point(500, 500), Point(600, 500), Point(550, 580)});
  ASSERT_EQ(polygon->defined, 1);
  Select({polygon, standIn});
  const SketchPicture before = Picture();
  UndoRecord* const newest = sketch_->undoHead;
  host_.messageAnswers.push_back(false);
  Execute(75, 0);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(sketch_->undoHead, newest);
  ASSERT_FALSE(host_.calls.empty());
  EXPECT_EQ(host_.calls.back().rfind("ShowMessageBox", 0), 0u);
  EXPECT_NE(host_.calls.back().find(Utf8(LoadString(4342))), std::string::npos) << host_.calls.back();
  // A selection without both objects asks nothing.
  host_.calls.clear();
  Select({polygon});
  Execute(75, 0);
  EXPECT_TRUE(host_.calls.empty());
  Selection_Clear();
  standIn->kind = kPointKind;
}

}  // namespace
}  // namespace vgp::testing
