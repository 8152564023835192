// The Help button of each dialog the core opens leads to the help page about
// that dialog: the topic the command hands over names that page in the list
// of help links.

#include <functional>
#include <string>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/commands/label_multiple_command.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/transform/transform_command.h"
#include "VGPCore/interaction/transform/transform_rows.h"
#include "interaction_fixture.h"
#include "platform/bridge/host_bridge.h"

namespace vgp::testing {
namespace {

// Runs one parameterized test over a table of ways to open a dialog. Each entry pairs a dialog
// kind with the end of its help link and with a function that opens the dialog on a small figure.
// The test builds the figure, lets the function act on it, and compares the tail of the link the
// host reports for that kind.
constexpr int32_t kEditTransformationsExecute = 74;

// Two points, the segment between them and its midpoint.
struct Figure {
  GObj* a;
  GObj* b;
  GObj* midpoint;
};

struct DialogWay {
  const char* what;
  int kind;
  // The page the dialog's help explains.
  std::u16string page;
  std::function<void(const Figure&)> open;
};
void PrintTo(const DialogWay& way, std::ostream* out) { *out << way.what; }

class DialogHelpWaysTest : public InteractionTest, public ::testing::WithParamInterface<DialogWay> {};

TEST_P(DialogHelpWaysTest, TheHelpTopicNamesThePageOfTheDialog) {
  const DialogWay& way = GetParam();
  GObj* a = Point(100, 100);
  GObj* b = Point(300, 200);
  GObj* midpoint = Build(kMidpointRow, {Segment(a, b)});
  ASSERT_NE(midpoint, nullptr);
  // Drops the calls recorded while the figure was built, so that what the host holds afterwards
  // comes from opening the dialog.
  host_.calls.clear();
  way.open(Figure{a, b, midpoint});
  const std::u16string link = host_.HelpLinkOfDialog(way.kind);
  // Must stop the test before the subtraction below: the sizes are unsigned, so a link shorter
  // than the page would wrap to a huge position and substr would throw.
  ASSERT_GE(link.size(), way.page.size()) << "the dialog opened with a topic";
  EXPECT_EQ(link.substr(link.size() - way.page.size()), way.page);
}

const DialogWay kDialogWays[] = {
    {"dilate", kDialogDilate, u"/menus_trans_dilate.htm",
     [](const Figure& f) {
       // A failed ASSERT leaves only this lambda; the test body still goes on to the link check.
       ASSERT_TRUE(Marks_Set(kMarkCentre, f.a, nullptr, false));
       Selection_Clear();
       Selection_Add(f.b);
       Command_Transform(kTransformTypeDilate);
     }},
    {"edit custom transformations", kDialogCustomTransformation, u"/menus_trans_custedit.htm",
     [](const Figure& f) {
       CustomTransformation* node = CustomTransformation_New(f.a, f.midpoint, u"half");
       ASSERT_TRUE(AddCustomTransformation(node));
       CommandExecuteHandlerAt(kEditTransformationsExecute)(0);
     }},
    {"new parameter", kDialogNewParameter, u"/menus_number_newparameter.htm",
     [](const Figure&) { CommandExecuteHandlerAt(kNewParameterExecute)(0); }},
    {"label several objects", kDialogLabelMultiple, u"/menus_display_labelobjects.htm",
     [](const Figure& f) {
       Selection_Clear();
       Selection_Add(f.a);
       Selection_Add(f.b);
       LabelMultipleObjects();
     }},
};
INSTANTIATE_TEST_SUITE_P(EachDialog, DialogHelpWaysTest, ::testing::ValuesIn(kDialogWays),
                         [](const ::testing::TestParamInfo<DialogWay>& info) {
                           // GoogleTest allows no spaces in these names, so the index is used
                           // instead of what: Case0 to Case3.
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace vgp::testing
