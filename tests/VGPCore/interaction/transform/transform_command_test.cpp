// The Transform command with its dialogs scripted: one preview at a time
// while values change, the images made as one undo step on OK, nothing left
// by Cancel or by a host without the dialog, a click in the sketch that
// marks the centre and moves the preview, refusals before any image, the
// reflection's mirror, and the four menu items bound to the command.

#include <cmath>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/transform/transform_picking.h"
#include "VGPCore/text/captions/mark_captions.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "support/recording_host.h"
#include "transform_fixture.h"

namespace vgp::testing {
namespace {

// Only its address is used, as the menu that a MenuItemRef points to.
int g_menu = 0;

// Starts each test with a source 100 to the right of a marked centre and only the source selected,
// so that turns and scalings give round coordinates. The dialog is played by dialogs_.script,
// which runs while the command waits and returns true for OK or false for Cancel.
class TransformCommandTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    source_ = Point(200, 100);
    centre_ = Point(100, 100);
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre_, nullptr, false));
    Select({source_});
  }

  GObj* source_ = nullptr;
  GObj* centre_ = nullptr;
};

TEST_F(TransformCommandTest, RotatingShowsOnePreviewWhateverTheEditsAndOkMakesTheImageAsOneStep) {
  const size_t stepsBefore = UndoSteps();
  std::vector<size_t> previews;
  dialogs_.script = [&](int kind, void* record, const DialogCompletion& changed) {
    EXPECT_EQ(kind, kDialogRotate);
    TransformSettings& s = Settings(record);
    EXPECT_EQ(s.livePreview, 1);
    // Taken before any edit: the first preview is already there when the dialog opens.
    previews.push_back(Previews());
    for (double angle : {30.0, 60.0, 90.0}) {
      // Only the last value, 90, decides the image made on OK. The earlier ones must leave nothing
      // behind.
      s.words->angles[1] = angle;  // degrees while the dialog is open
      changed(record, 0);
      previews.push_back(Previews());
    }
    return true;
  };
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  // One count from the opening and one after each of the three edits. Previews that were added
  // instead of replaced would give 1, 2, 3, 4.
  EXPECT_EQ(previews, (std::vector<size_t>{1, 1, 1, 1}));
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  GObj* image = images[0];
  EXPECT_EQ(image->constraint, kFixedRotationRow);
  EXPECT_FALSE(HasDrawFlag(image, kDrawFlagGhost));
  // A quarter turn about (100, 100) takes (200, 100) straight up.
  EXPECT_NEAR(PointPosition(image).x, 100, 1e-9);
  // Sketch y grows downward, so 100 above the centre's y of 100 is 0.
  EXPECT_NEAR(PointPosition(image).y, 0, 1e-9);
  EXPECT_EQ(sketch_->selectionHead, image);
  // The previews made and replaced along the way must not add steps of their own.
  EXPECT_EQ(UndoSteps(), stepsBefore + 1);
  // Kept in radians between dialogs.
  EXPECT_NEAR(sketch_->parameterDefaults.angles[1], std::acos(-1.0) / 2, 1e-12);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_TRUE(Images().empty());
  EXPECT_EQ(dialogs_.calls.empty(), false);
}

TEST_F(TransformCommandTest, CancelLeavesNoImageNoStepAndTheSelectionAsItWas) {
  const size_t stepsBefore = UndoSteps();
  const size_t objectsBefore = ObjectCount();
  dialogs_.script = [&](int, void* record, const DialogCompletion& changed) {
    Settings(record).words->angles[1] = 45;
    changed(record, 0);
    EXPECT_EQ(Previews(), 1u);
    return false;
  };
  // A cancelled dialog also returns 0, so the result alone does not tell whether an image was
  // made. The checks below do.
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  EXPECT_TRUE(Images().empty());
  // Counts all objects, so it also catches a leftover that Images() would not list.
  EXPECT_EQ(ObjectCount(), objectsBefore);
  EXPECT_EQ(UndoSteps(), stepsBefore);
  EXPECT_EQ(sketch_->selectionHead, source_);
  EXPECT_EQ(Selection_Count(), 1u);
  // The preview cannot be redone either.
  EXPECT_EQ(UndoRedoRepeatedly(kUndoCommandRedo), kNothingToUndo);
}

// The rotation and dilation dialogs name the centre they turn about, which
// gives an unnamed point its automatic name; chosen from the menu and
// cancelled, they leave that name, the letters and the history as they were.
TEST_F(TransformCommandTest, ACancelledDialogFromTheMenuTakesBackTheCentresNameAndRecordsNothing) {
  // Binds the rows for translate, rotate and dilate. The loop below runs only the last two, whose
  // dialogs name a centre.
  ASSERT_TRUE(ReserveMenuItemBindings(3));
  for (int32_t row : {10, 11, 12}) EXPECT_GE(BindMenuItem(MenuItemRef{kBoundMenuItem, &g_menu, 0}, row), 0);
  for (int32_t row : {11, 12}) {
    // A new point for each row, so the second pass also starts with a centre that has not been
    // named by the first.
    GObj* centre = Point(50, 50);
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre, nullptr, false));
    Select({source_});
    const ObjectLabel before = centre->label;
    const std::u16string nameBefore(LabelTextOf(centre));
    AutoLabelSequence lettersBefore[kAutoLabelSequenceCount];
    // Giving an automatic name can advance these counters. They are copied to show that a
    // cancelled dialog does not use up a letter.
    std::copy(std::begin(sketch_->labelSequences), std::end(sketch_->labelSequences), lettersBefore);
    const size_t stepsBefore = UndoSteps();
    std::string shown;
    std::u16string nameWhileOpen;
    dialogs_.script = [&](int, void*, const DialogCompletion&) {
      // The script does what a real dialog does to draw its title. Building this description is
      // what gives the unnamed centre its name.
      MfsNode* title = BuildTransformDescription(kMarkCentre, kMarkCentre, kAboutCentreItem, kMarkCentre);
      EXPECT_NE(title, nullptr);
      if (title) shown = PrintMfsPlainText(title, 0);
      // The caller owns the description tree and frees it after the text has been printed.
      FreeMfsNode(title);
      nameWhileOpen = LabelTextOf(centre);
      return false;
    };
    // Marks the commands' state as out of date, then runs the update task until it reports no more
    // work, so the row is executed with its current state.
    MarkCommandGroupDirty(1);
    while (RunCommandStateTask()) {
    }
    EXPECT_TRUE(ExecuteCommandRow(row)) << row;
    // The title named the centre while the dialog was open.
    ASSERT_FALSE(nameWhileOpen.empty()) << row;
    EXPECT_NE(shown.find(Utf8(nameWhileOpen)), std::string::npos) << row;
    EXPECT_TRUE(Images().empty()) << row;
    EXPECT_EQ(UndoSteps(), stepsBefore) << "no step for a cancelled dialog, row " << row;
    EXPECT_EQ(std::u16string(LabelTextOf(centre)), nameBefore) << row;
    EXPECT_EQ(centre->label.level, before.level) << row;
    EXPECT_EQ(centre->label.shown, before.shown) << row;
    for (int i = 0; i < kAutoLabelSequenceCount; ++i) {
      EXPECT_EQ(sketch_->labelSequences[i].letterIndex, lettersBefore[i].letterIndex) << row;
      EXPECT_EQ(sketch_->labelSequences[i].serialCounter, lettersBefore[i].serialCounter) << row;
    }
  }
}

TEST_F(TransformCommandTest, AHostWithoutTheDialogLeavesTheSketchUnchanged) {
  const size_t stepsBefore = UndoSteps();
  const size_t objectsBefore = ObjectCount();
  // Kept to show that the conversion into the dialog's units is reversed even when no dialog runs.
  // The fixture sets degrees, so an angle left converted would differ by a factor of about 57.3.
  const ParameterDefaults before = sketch_->parameterDefaults;
  for (int32_t type : {kTransformTypeTranslate, kTransformTypeRotate, kTransformTypeDilate}) {
    EXPECT_EQ(Command_Transform(type), 0);
    EXPECT_EQ(ObjectCount(), objectsBefore) << type;
    EXPECT_EQ(UndoSteps(), stepsBefore) << type;
    EXPECT_EQ(Selection_Count(), 1u);
    EXPECT_FALSE(PickSessionActive());
  }
  // Each type asked for its own dialog exactly once, although the host showed none.
  EXPECT_EQ(dialogs_.kinds, (std::vector<int>{kDialogTranslate, kDialogRotate, kDialogDilate}));
  // The values come back in the units they were kept in.
  EXPECT_DOUBLE_EQ(sketch_->parameterDefaults.angles[0], before.angles[0]);
  EXPECT_DOUBLE_EQ(sketch_->parameterDefaults.angles[1], before.angles[1]);
  EXPECT_DOUBLE_EQ(sketch_->parameterDefaults.distances[0], before.distances[0]);
}

TEST_F(TransformCommandTest, ClickingAPointWhileRotatingMakesItTheCentreAndThePreviewFollows) {
  GObj* other = Point(300, 300);
  Select({source_});
  std::vector<GObj*> feedback;
  // The runner is a plain function pointer, so its lambda cannot capture and reaches the local
  // vector through this static. The fixture's TearDown removes the runner, since the vector dies
  // with the test.
  static std::vector<GObj*>* s_feedback = nullptr;
  s_feedback = &feedback;
  SetMarkFeedbackRunner([](GObj* const* objects, size_t count, int32_t) {
    for (size_t i = 0; i < count; ++i) s_feedback->push_back(objects[i]);
  });
  PointD previewAt;
  dialogs_.script = [&](int, void* record, const DialogCompletion&) {
    // Set without calling the change callback, so only the pick below can bring the preview up to
    // date. The source lies (-100, -200) from the new centre, and a half turn makes that (100,
    // 200), which is the point (400, 500).
    Settings(record).words->angles[1] = 180;
    PickHandler handler = nullptr;
    // The click goes through the pick session the command keeps open while its dialog runs. It
    // marks the point and hands back a handler for the dialog to call.
    EXPECT_TRUE(PickAtPointer(&handler, At(other)));
    EXPECT_NE(handler, nullptr);
    EXPECT_EQ(sketch_->marks[kMarkCentre].object, other);
    EXPECT_EQ(Previews(), 1u);
    // Images() includes previews, and the check above expects one, so this reads that preview's
    // position.
    for (GObj* o : Images()) previewAt = PointPosition(o);
    // The dialog reloads its controls after a pick.
    if (handler) {
      EXPECT_NE(handler(record), 0);
    }
    return true;
  };
  Command_Transform(kTransformTypeRotate);
  // A half turn of (200, 100) about (300, 300).
  EXPECT_NEAR(previewAt.x, 400, 1e-9);
  EXPECT_NEAR(previewAt.y, 500, 1e-9);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_NEAR(PointPosition(Images()[0]).x, 400, 1e-9);
  // The click's mark asked for its feedback.
  EXPECT_EQ(feedback, (std::vector<GObj*>{other}));
}

TEST_F(TransformCommandTest, APickedAngleValueIsUsedAtOnce) {
  // The number is in the sketch's angle unit, which the fixture sets to degrees.
  GObj* angle = StandInOf(kAngleMeasurementGenus, 90);
  Select({source_});
  dialogs_.script = [&](int, void* record, const DialogCompletion&) {
    PickHandler handler = nullptr;
    const TransformSettings& s = Settings(record);
    EXPECT_FALSE(SourceIsMarked(s.words->markedAngle[1]));
    // Accept only says whether the object can be picked. The click that follows does the marking
    // and switches the rotation to the marked angle, with no change callback from the script.
    EXPECT_TRUE(TransformPick_Accept(angle, 0, reinterpret_cast<uintptr_t>(record)));
    TransformPick_Click(angle, nullptr, 0, reinterpret_cast<uintptr_t>(record), &handler);
    EXPECT_TRUE(SourceIsMarked(s.words->markedAngle[1]));
    EXPECT_EQ(sketch_->marks[kMarkAngleMeasurement].object, angle);
    EXPECT_EQ(Previews(), 1u);
    return true;
  };
  Command_Transform(kTransformTypeRotate);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->constraint, 35);
  // The measured 90 degrees puts the image at (100, 0), the same place as a typed quarter turn.
  EXPECT_NEAR(PointPosition(Images()[0]).y, 0, 1e-9);
}

TEST_F(TransformCommandTest, AZeroRatioRefusesBeforeAnyImageIsMade) {
  // A start value that no correct run produces, so a script that never ran cannot pass for zero
  // previews.
  size_t previewsSeen = 99;
  dialogs_.script = [&](int, void* record, const DialogCompletion& changed) {
    // scalars[0] is the ratio's numerator and scalars[1] its denominator, so this makes the ratio
    // 0. The change callback must then take away the preview shown at the opening.
    Settings(record).words->scalars[0] = 0;
    changed(record, 0);
    previewsSeen = Previews();
    return true;
  };
  // The command returns the number of the message it showed, which is why the same number is
  // checked with Showed.
  EXPECT_EQ(Command_Transform(kTransformTypeDilate), 116);
  EXPECT_EQ(previewsSeen, 0u);
  EXPECT_TRUE(Images().empty());
  EXPECT_TRUE(Showed(116));
}

TEST_F(TransformCommandTest, AnInfiniteRatioAndAZeroTurnAreRefusedWithTheirMessages) {
  dialogs_.script = [&](int, void* record, const DialogCompletion&) {
    // A zero denominator makes the ratio infinite. The change callback is not called in either
    // script here, so the refusal has to come from the check made on OK.
    Settings(record).words->scalars[1] = 0;
    return true;
  };
  EXPECT_EQ(Command_Transform(kTransformTypeDilate), 117);
  EXPECT_TRUE(Showed(117));
  dialogs_.script = [&](int, void* record, const DialogCompletion&) {
    Settings(record).words->angles[1] = 0;
    return true;
  };
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 115);
  EXPECT_TRUE(Showed(115));
  EXPECT_TRUE(Images().empty());
}

TEST_F(TransformCommandTest, MarkedSettingsWithNoUsableMarkMakeNothing) {
  const size_t stepsBefore = UndoSteps();
  const size_t objectsBefore = ObjectCount();
  dialogs_.script = [&](int, void* record, const DialogCompletion& changed) {
    Settings(record).words->markedAngle[1] = 1;  // marked, but no angle is
    changed(record, 0);
    // With no angle to read, the preview from the opening goes away and none replaces it.
    EXPECT_EQ(Previews(), 0u);
    return true;
  };
  // A rotation without its marked angle ends quietly with 0, unlike the translation below, which
  // reports a message number.
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  EXPECT_EQ(ObjectCount(), objectsBefore);
  EXPECT_EQ(UndoSteps(), stepsBefore);
  // A marked distance whose mark is gone is reported and makes nothing.
  dialogs_.script = [&](int, void* record, const DialogCompletion&) {
    TransformSettings& s = Settings(record);
    s.words->translationMode = kTranslatePolar;
    // The polar translation takes its length from distances[0], so this flag asks for a distance
    // mark that nobody has set.
    s.words->markedDistance[0] = 1;
    return true;
  };
  EXPECT_EQ(Command_Transform(kTransformTypeTranslate), 121);
  EXPECT_TRUE(Showed(121));
  EXPECT_EQ(ObjectCount(), objectsBefore);
}

TEST_F(TransformCommandTest, AnUndefinedMarkAsksAndARefusalMakesNothing) {
  GObj* angle = StandInOf(kAngleMeasurementGenus, 90, false);
  ASSERT_TRUE(Marks_Set(kMarkAngleMeasurement, angle, nullptr, false));
  Select({source_});
  auto marked = [&](int, void* record, const DialogCompletion&) {
    Settings(record).words->markedAngle[1] = 1;
    return true;
  };
  dialogs_.script = marked;
  // Scripts the user's answer to the question about the undefined mark. No ends the command with 0
  // and makes nothing, while yes in the second run makes the image.
  dialogs_.messageAnswers = {false};
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  EXPECT_TRUE(Images().empty());
  dialogs_.script = marked;
  dialogs_.messageAnswers = {true};
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->defined, 0);  // it appears once the angle is defined
}

TEST_F(TransformCommandTest, TheOnlySelectedCentreIsRefused) {
  // With the centre as the whole selection there is nothing to turn about it. The refusal comes
  // before the dialog, so no dialog kind is recorded.
  Select({centre_});
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 124);
  EXPECT_TRUE(Showed(124));
  EXPECT_TRUE(dialogs_.kinds.empty());
}

TEST_F(TransformCommandTest, ReflectingWithoutAStraightObjectReports106) {
  // The test draws no straight object and marks no mirror, so the command has nothing to reflect
  // in.
  EXPECT_EQ(Command_Transform(kTransformTypeReflect), 106);
  EXPECT_TRUE(Showed(106));
  EXPECT_TRUE(Images().empty());
}

TEST_F(TransformCommandTest, ReflectingUsesTheNearestStraightObjectAsTheMarkedMirror) {
  // The mirror is drawn but never marked here, so the command has to find and mark it. It is the
  // vertical x = 400, and the source at x = 200 goes as far beyond it, to x = 600, with y
  // unchanged.
  GObj* mirror = Line(Point(400, 0), Point(400, 600));
  Select({source_});
  EXPECT_EQ(Command_Transform(kTransformTypeReflect), 0);
  EXPECT_EQ(sketch_->marks[kMarkMirror].object, mirror);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->constraint, kReflectionRow);
  EXPECT_NEAR(PointPosition(Images()[0]).x, 600, 1e-9);
  EXPECT_NEAR(PointPosition(Images()[0]).y, 100, 1e-9);
  EXPECT_TRUE(dialogs_.kinds.empty());
}

TEST_F(TransformCommandTest, TranslatingByAMarkedVectorReusesItsEndForItsStart) {
  // The vector from the source (200, 100) to this point is (50, 50), so the source's own image
  // would fall exactly on the end point.
  GObj* end = Point(250, 150);
  ASSERT_TRUE(Marks_Set(kMarkVectorStart, source_, nullptr, false));
  ASSERT_TRUE(Marks_Set(kMarkVectorEnd, end, nullptr, false));
  GObj* other = Point(0, 0);
  Select({source_, other});
  dialogs_.script = [&](int, void* record, const DialogCompletion&) {
    // The dialog already opens on the marked vector, since both of its ends are marked. The script
    // changes nothing.
    EXPECT_EQ(Settings(record).words->translationMode, kTranslateMarkedVector);
    return true;
  };
  EXPECT_EQ(Command_Transform(kTransformTypeTranslate), 0);
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);  // the start's image is the end itself
  EXPECT_EQ(images[0]->constraint, 20);
  // The new image belongs to the other point, moved from (0, 0) to (50, 50).
  EXPECT_NEAR(PointPosition(images[0]).x, 50, 1e-9);
  EXPECT_NEAR(PointPosition(images[0]).y, 50, 1e-9);
}

TEST_F(TransformCommandTest, TextsAndValuesLeaveTheSelectionAndAloneTheyMakeNoDialog) {
  GObj* value = Measured(3);
  Select({value});
  // The command drops the measurement from the selection. That leaves nothing to transform, so it
  // ends with 0 before asking for a dialog.
  EXPECT_EQ(Command_Transform(kTransformTypeTranslate), 0);
  EXPECT_EQ(Selection_Count(), 0u);
  EXPECT_TRUE(dialogs_.kinds.empty());
}

TEST_F(TransformCommandTest, SettingsConvertToDegreesAndCentimetresAndBack) {
  const double savedPerUnit = GlobalPreferences().pixelsPerUnit[kDistanceCentimetres];
  // At 40 pixels to a centimetre the 80 and 20 pixels below become 2 and 0.5. The setting is
  // global and would reach later tests, so the last line puts it back.
  GlobalPreferences().pixelsPerUnit[kDistanceCentimetres] = 40;
  sketch_->preferences.distanceUnit = kDistanceCentimetres;
  ParameterDefaults words;
  words.angles[0] = std::acos(-1.0);
  words.angles[1] = std::acos(-1.0) / 4;
  words.distances[0] = 80;
  words.distances[1] = 20;
  // Holds a pointer to the local words, so the conversions below change those values in place.
  TransformSettings settings{&words, kTransformTypeTranslate, 0, 0};
  ConvertTransformSettings(settings, true, kTransformTypeTranslate);
  EXPECT_NEAR(words.angles[0], 180, 1e-12);
  // A translation uses angles[0] and a rotation angles[1]. Converting the other type's angle as
  // well would leave it wrong for that type's next dialog.
  EXPECT_NEAR(words.angles[1], std::acos(-1.0) / 4, 1e-15);  // not the translation's
  EXPECT_DOUBLE_EQ(words.distances[0], 2);
  EXPECT_DOUBLE_EQ(words.distances[1], 0.5);
  // False converts from the dialog's units back to the kept ones: 2 centimetres times 40 is 80
  // pixels again.
  ConvertTransformSettings(settings, false, kTransformTypeTranslate);
  EXPECT_NEAR(words.angles[0], std::acos(-1.0), 1e-12);
  EXPECT_DOUBLE_EQ(words.distances[0], 80);
  sketch_->preferences.angleUnit = kAngleRadians;
  ConvertTransformSettings(settings, true, kTransformTypeRotate);
  // In radians the kept and the shown angle are the same number, so the conversion must leave it
  // alone.
  EXPECT_NEAR(words.angles[1], std::acos(-1.0) / 4, 1e-15);
  // Reached even after a failed check, because the EXPECT macros used above do not leave the test.
  GlobalPreferences().pixelsPerUnit[kDistanceCentimetres] = savedPerUnit;
}

TEST_F(TransformCommandTest, TheFourTransformItemsRunTheCommandWithTheirType) {
  // Drawn for the reflection in row 13, which needs a straight object to use as its mirror.
  Line(Point(400, 0), Point(400, 600));
  Select({source_});
  ASSERT_TRUE(ReserveMenuItemBindings(4));
  for (int32_t row : {10, 11, 12, 13}) EXPECT_GE(BindMenuItem(MenuItemRef{kBoundMenuItem, &g_menu, 0}, row), 0);
  MarkCommandGroupDirty(1);
  while (RunCommandStateTask()) {
  }
  // No script is set, so these three dialogs end without an OK and make no image. Their recorded
  // kinds show which type each row passes.
  for (int32_t row : {10, 11, 12}) EXPECT_TRUE(ExecuteCommandRow(row)) << row;
  EXPECT_EQ(dialogs_.kinds, (std::vector<int>{kDialogTranslate, kDialogRotate, kDialogDilate}));
  EXPECT_TRUE(Images().empty());
  // The reflection has no dialog to wait for, so running its row makes the image at once.
  EXPECT_TRUE(ExecuteCommandRow(13));
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->constraint, kReflectionRow);
}

}  // namespace
}  // namespace vgp::testing
