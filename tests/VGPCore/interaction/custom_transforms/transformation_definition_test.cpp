// Defining a custom transformation leaves its two points as they were: their
// labels (and the names composed from them) stay, also in what Save writes;
// the proposed name is made from the labels; the step reads "创建变换" in the
// Undo item and Undo takes the transformation back.

#include <string>
#include <vector>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/interaction_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kDefineExecute = 73;
constexpr int32_t kPerimeterRow = 46;

class NameRecordingHost : public RecordingHost {
 public:
  bool RunTransformationNameDialog(std::u16string& name) override {
    proposed.push_back(name);
    return RecordingHost::RunTransformationNameDialog(name);
  }
  std::vector<std::u16string> proposed;
};

class TransformationDefinitionTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    InstallHostBridge(&names_);
  }
  void TearDown() override {
    InstallHostBridge(&host_);
    InteractionTest::TearDown();
  }
  // A point named by the automatic sequence, its label shown.
  static GObj* Labelled(GObj* point) {
    GenerateObjectLabel(point, kLabelLevelAutomatic, nullptr, true, false);
    ShowObjectLabel(point, true, nullptr, false);
    return point;
  }
  static std::u16string LabelOf(const GObj* o) { return std::u16string(LabelTextOf(o)); }

  NameRecordingHost names_;
};

TEST_F(TransformationDefinitionTest, ThePointsKeepTheirLabelsAndTheStepIsNamedForWhatItMade) {
  // A, its image M (the midpoint of A and C) and the triangle A M C whose
  // perimeter's name is composed from their labels.
  GObj* a = Labelled(Point(100, 100));
  GObj* c = Labelled(Point(500, 300));
  GObj* m = Labelled(Build(kMidpointRow, {Segment(a, c)}));
  GObj* perimeter = Build(kPerimeterRow, {Polygon({a, m, c})});
  ASSERT_NE(perimeter, nullptr);
  EnsureLabelLevel(kLabelLevelComposed, perimeter);
  const std::u16string labelA = LabelOf(a);
  const std::u16string labelM = LabelOf(m);
  const int32_t levelA = a->label.level;
  const int32_t levelM = m->label.level;
  const std::u16string perimeterName = LabelOf(perimeter);
  ASSERT_FALSE(labelA.empty());
  ASSERT_FALSE(labelM.empty());

  Select({m, a});
  names_.dialogAnswers.push_back(true);
  names_.dialogTexts.push_back(u"rot90");
  CommandExecuteHandlerAt(kDefineExecute)(0);
  ASSERT_EQ(CountCustomTransformations(sketch_), 1);

  EXPECT_EQ(LabelOf(a), labelA);
  EXPECT_EQ(LabelOf(m), labelM);
  EXPECT_EQ(a->label.level, levelA);
  EXPECT_EQ(m->label.level, levelM);
  EXPECT_TRUE(a->label.shown && m->label.shown);
  EXPECT_EQ(LabelOf(perimeter), perimeterName);
  // The name offered was made of the two labels.
  ASSERT_EQ(names_.proposed.size(), 1u);
  EXPECT_NE(names_.proposed[0].find(labelA), std::u16string::npos) << Utf8(names_.proposed[0]);
  EXPECT_NE(names_.proposed[0].find(labelM), std::u16string::npos) << Utf8(names_.proposed[0]);

  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消创建变换(&U)");
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(CountCustomTransformations(sketch_), 0);
  EXPECT_EQ(LabelOf(a), labelA);
  EXPECT_EQ(DescribeUndoCommand(kRedoCommand), u"重做创建变换(&R)");
}

// Undo takes back the last thing the user did. Had the definition no step of
// its own, Undo would take back the making of the image instead, and the
// transformation would go with its point and not come back on Redo.
TEST_F(TransformationDefinitionTest, UndoTakesTheDefinitionBackBeforeTheImageAndRedoGivesBothBack) {
  constexpr int32_t kMidpointCommand = static_cast<int32_t>(0xC0000000u | 10u);
  GObj* a = Point(100, 100);
  GObj* segment = Segment(a, Point(500, 300));
  Select({segment});
  CommandExecuteHandlerAt(0)(kMidpointCommand);
  GObj* m = sketch_->lastObject;
  ASSERT_TRUE(m && m->kind == kPointKind && m->constraint == kMidpointRow);

  Select({m, a});
  names_.dialogAnswers.push_back(true);
  names_.dialogTexts.push_back(u"half");
  CommandExecuteHandlerAt(kDefineExecute)(0);
  ASSERT_EQ(CountCustomTransformations(sketch_), 1);

  // One Undo: the transformation goes, the midpoint stays.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(CountCustomTransformations(sketch_), 0);
  EXPECT_TRUE(IsLinked(m));
  ASSERT_EQ(UndoOrRedo(false), 0);
  ASSERT_EQ(CountCustomTransformations(sketch_), 1);
  EXPECT_EQ(CustomTransformationAt(sketch_, 0)->image, m);

  // Both steps undone and redone: the midpoint and its transformation are back.
  ASSERT_EQ(UndoOrRedo(true), 0);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_FALSE(IsLinked(m));
  EXPECT_EQ(CountCustomTransformations(sketch_), 0);
  ASSERT_EQ(UndoOrRedo(false), 0);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_TRUE(IsLinked(m));
  ASSERT_EQ(CountCustomTransformations(sketch_), 1);
  const CustomTransformation* node = CustomTransformationAt(sketch_, 0);
  EXPECT_EQ(node->preImage, a);
  EXPECT_EQ(node->image, m);
  EXPECT_EQ(std::u16string(node->name), u"half");
}

}  // namespace
}  // namespace vgp::testing
