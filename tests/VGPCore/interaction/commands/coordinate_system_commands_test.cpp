// The Graph menu's coordinate-system commands run through the execute table:
// defining a system (and the question when one exists), showing the grid or
// the whole system, the grid forms with their trigonometric flags and the
// radians question, and the grid points with their undo.

#include "VGPCore/interaction/commands/coordinate_system_commands.h"

#include <string>
#include <vector>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/interaction_fixture.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "VGPCore/kinds/coordinates/coordinate_system_visibility.h"
#include "platform/drawing/objects/register_object_drawing.h"

namespace vgp::testing {
namespace {

// Drives the handlers behind the coordinate-system menu items and reads the result back from the
// sketch itself. Each test fetches a handler through the execute table, runs it with an argument,
// then looks at the systems in construction order, their axes' flags, and the undo history.
// Answers to questions are queued on the recording host before the command runs, and the calls it
// records show which question was asked. Which system a command acts on hangs on the
// coordinate-system mark, so several tests clear that mark to make a command look for a system or
// build one.
constexpr int32_t kDegrees = 1;

class CoordinateCommandsTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    // Only objects that can draw themselves selected join the selection.
    RegisterObjectDrawing();
    // A system defined without a chosen origin lands in the middle of this rectangle: half of 400
    // and 300 gives (200, 150), which the first test expects.
    sketch_->visibleRect = Rect16{0, 0, 400, 300};
    // The view is just the address of an int member, enough to be non-null; it holds nothing that
    // could be read as a real view.
    sketch_->view = &viewStandIn_;
  }
  void TearDown() override {
    sketch_->view = nullptr;
    InteractionTest::TearDown();
  }
  static void Run(int32_t execute, int32_t argument) {
    CommandExecuteHandler handler = CommandExecuteHandlerAt(execute);
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // goes on with its next line.
    ASSERT_NE(handler, nullptr);
    handler(argument);
  }
  std::vector<GObj*> Systems() const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      // CoordinateSystemOf doubles as the kind test, being null for other objects. The walk
      // follows construction order, so front() is the oldest system and back() the newest.
      if (CoordinateSystemOf(o)) found.push_back(o);
    }
    return found;
  }
  // Parents 0 and 1 of a system are its x and y axes, and parent 0 of an axis is the origin point.
  static GObj* Parent(const GObj* o, size_t i) { return static_cast<GObj*>(PointerList_At(o->parents, i)); }
  static TrigFlags Flags(const GObj* system) {
    TrigFlags f;
    CoordSystem_AxisTrigUnits(system, &f.x, &f.y);
    return f;
  }
  // Only the kNoLink marker means unselected; a null link still counts as selected.
  static bool Selected(const GObj* o) { return o->nextSelected != kNoLink; }
  // Whether the last message box shown carried the code's text.
  bool LastMessageWas(int32_t code) const {
    std::u16string text;
    // An empty text is turned away because find would match it in any call.
    if (!Error_GetText(code, text) || text.empty()) return false;
    for (auto it = host_.calls.rbegin(); it != host_.calls.rend(); ++it) {
      // The search runs backwards and the first box it meets decides, so later calls of other
      // sorts do not matter and an older box with the same text does not count.
      if (it->rfind("ShowMessageBox", 0) == 0) return it->find(Utf8(text)) != std::string::npos;
    }
    return false;
  }
  int viewStandIn_ = 0;
};

TEST_F(CoordinateCommandsTest, DefiningFromNothingBuildsOneUnselectedSystemAsOneStep) {
  GObj* stray = Point(10, 10);
  // The selected point must have no effect here: argument 0 does not take its origin from the
  // selection, and the selection is empty afterwards.
  Select({stray});
  Run(kDefineCoordinateSystemExecute, 0);
  ASSERT_EQ(Systems().size(), 1u);
  GObj* system = Systems().front();
  EXPECT_EQ(CurrentCoordinateSystem(), system);
  EXPECT_EQ(Selection_Count(), 0u);
  EXPECT_EQ(CoordinateSystemOf(system)->origin.x, 200);
  EXPECT_EQ(CoordinateSystemOf(system)->origin.y, 150);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(Systems().empty());
  // A second undo finds nothing, so the system and the parts it needs went into a single record.
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
}

TEST_F(CoordinateCommandsTest, DefiningTheOriginUsesTheSelectedPointAndLeavesTheNewPartsSelected) {
  GObj* origin = Point(50, 60);
  Select({origin});
  Run(kDefineCoordinateSystemExecute, coordinate_selection::kOrigin);
  ASSERT_EQ(Systems().size(), 1u);
  GObj* system = Systems().front();
  // From the system to its x axis to that axis's origin: the selected point itself is used, not a
  // copy at the same place.
  EXPECT_EQ(Parent(Parent(system, 0), 0), origin);
  EXPECT_FALSE(Selected(system));
  EXPECT_TRUE(Selected(Parent(system, 0)));
  EXPECT_TRUE(Selected(Parent(system, 1)));
}

TEST_F(CoordinateCommandsTest, WithASystemTheUserIsAskedAndNoKeepsAndShowsTheOldOne) {
  // No answer is queued for this first run, because with no system in the sketch there is nothing
  // to ask about.
  Run(kDefineCoordinateSystemExecute, 0);
  ASSERT_EQ(Systems().size(), 1u);
  GObj* first = Systems().front();
  // Shown: question 129; no builds nothing.
  host_.messageAnswers = {false};
  Run(kDefineCoordinateSystemExecute, 0);
  EXPECT_TRUE(LastMessageWas(129));
  EXPECT_EQ(Systems().size(), 1u);
  // Hidden and no longer current: question 130; no shows it and makes it current.
  ASSERT_EQ(SetCoordinateSystemShown(first, false), 0);
  // With the mark emptied the sketch has no current system, so the command has to find the hidden
  // one among the objects.
  sketch_->marks[kMarkCoordinateSystem] = MarkEntry{};
  host_.messageAnswers = {false};
  Run(kDefineCoordinateSystemExecute, 0);
  EXPECT_TRUE(LastMessageWas(130));
  EXPECT_EQ(Systems().size(), 1u);
  EXPECT_TRUE(IsCoordinateSystemShown(first));
  // Answering no has to set again the mark that was emptied above.
  EXPECT_EQ(CurrentCoordinateSystem(), first);
  // Yes builds a second one, which becomes current.
  host_.messageAnswers = {true};
  Run(kDefineCoordinateSystemExecute, 0);
  ASSERT_EQ(Systems().size(), 2u);
  EXPECT_EQ(CurrentCoordinateSystem(), Systems().back());
}

TEST_F(CoordinateCommandsTest, ShowGridActsOnTheGridAloneOrOnTheWholeSystem) {
  Run(kDefineCoordinateSystemExecute, 0);
  GObj* system = Systems().front();
  GObj* xAxis = Parent(system, 0);
  // Selected beforehand so that hiding the grid can be seen to drop it from the selection.
  Select({system});
  Run(kShowGridExecute, 1);  // hide the grid
  EXPECT_EQ(system->visibility, kObjectHiddenByUser);
  EXPECT_FALSE(Selected(system));
  EXPECT_EQ(xAxis->visibility, kObjectShown);
  EXPECT_TRUE(IsCoordinateSystemShown(system));  // by its axes
  Run(kShowGridExecute, 0);
  EXPECT_EQ(system->visibility, kObjectShown);
  Run(kShowGridExecute, 3);  // hide the whole system
  EXPECT_EQ(xAxis->visibility, kObjectHiddenByUser);
  EXPECT_FALSE(IsCoordinateSystemShown(system));
  // Hiding the whole system touched the grid and the axes, yet one undo restores both, back to the
  // state after the grid was shown again.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(xAxis->visibility, kObjectShown);
  EXPECT_EQ(system->visibility, kObjectShown);
}

TEST_F(CoordinateCommandsTest, ShowGridWithoutASystemMakesOneAndStops) {
  Run(kShowGridExecute, 0);
  ASSERT_EQ(Systems().size(), 1u);
  EXPECT_EQ(Systems().front()->visibility, kObjectShown);
  // One step: the system itself.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(Systems().empty());
}

TEST_F(CoordinateCommandsTest, SnapTogglesTheSketchesFlag) {
  Run(kDefineCoordinateSystemExecute, 0);
  // The argument carries no direction: the same call made twice takes the flag from 0 to 1 and
  // back to 0.
  Run(28, 0);
  EXPECT_EQ(sketch_->snapToGrid, 1);
  EXPECT_EQ(StateOf(60).display, 138);
  Run(28, 0);
  EXPECT_EQ(sketch_->snapToGrid, 0);
}

// One row of the table: the grid form and the x and y flags before the command, its argument, and
// what both must be after. Arguments 0, 1 and 2 ask for the polar, square and rectangular form; 3
// toggles the flags and leaves the form alone.
struct TrigCase {
  const char* name;
  int32_t form;
  TrigFlags before;
  int32_t argument;
  TrigFlags after;
  int32_t formAfter;
};

TEST_F(CoordinateCommandsTest, GridFormsAndTheToggleSetTheAxesFlagsByTheTables) {
  // The x flag decides in these rows. The toggle turns x on when it is off and keeps y, so {0, 1}
  // becomes {1, 1}. A polar grid carries both flags alike: going to polar copies x into y, so {1,
  // 0} becomes {1, 1} and {0, 1} becomes {0, 0}, and leaving polar drops y again.
  const TrigCase cases[] = {
      {"toggle on a square grid", kGridSquare, {0, 0}, 3, {1, 0}, kGridSquare},
      {"toggle on a rectangular grid", kGridRectangular, {0, 0}, 3, {1, 0}, kGridRectangular},
      {"toggle again turns both off", kGridRectangular, {1, 0}, 3, {0, 0}, kGridRectangular},
      {"toggle with y alone on", kGridSquare, {0, 1}, 3, {1, 1}, kGridSquare},
      {"toggle on a polar grid", kGridPolar, {0, 0}, 3, {1, 1}, kGridPolar},
      {"toggle off on a polar grid", kGridPolar, {1, 1}, 3, {0, 0}, kGridPolar},
      {"to polar with x on", kGridSquare, {1, 0}, 0, {1, 1}, kGridPolar},
      {"to polar with x off", kGridSquare, {0, 1}, 0, {0, 0}, kGridPolar},
      {"from polar keeps x", kGridPolar, {1, 1}, 1, {1, 0}, kGridSquare},
      {"square to rectangular keeps both", kGridSquare, {1, 1}, 2, {1, 1}, kGridRectangular},
  };
  for (const TrigCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The two flags go in on either side of the form: x first, y third. The new system is the one
    // the next command acts on, although those of earlier rows are still in the sketch.
    GObj* system = CreateCoordinateSystem(c.before.x, c.form, c.before.y, 0, false, false, nullptr, nullptr);
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(Flags(system), c.before);
    Run(kGridFormExecute, c.argument);
    EXPECT_EQ(Flags(system), c.after);
    EXPECT_EQ(CoordinateSystemOf(system)->gridForm, c.formAfter);
    // One step, undone to what was.
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Flags(system), c.before);
    EXPECT_EQ(CoordinateSystemOf(system)->gridForm, c.form);
  }
}

TEST_F(CoordinateCommandsTest, TurningTrigonometricAxesOnAsksForRadians) {
  // The question needs a reason to appear: with the sketch already in radians, turning the axes on
  // would have nothing to ask.
  sketch_->preferences.angleUnit = kDegrees;
  Run(kDefineCoordinateSystemExecute, 0);
  host_.messageAnswers = {false};
  Run(kGridFormExecute, kToggleTrigonometricAxes);
  EXPECT_TRUE(LastMessageWas(143));
  EXPECT_EQ(sketch_->preferences.angleUnit, kDegrees);
  // The answer concerns the angle unit only; after a no the axes are trigonometric all the same.
  EXPECT_EQ(Flags(Systems().front()).x, 1);
  // Turning them off asks nothing.
  host_.calls.clear();
  Run(kGridFormExecute, kToggleTrigonometricAxes);
  EXPECT_EQ(Flags(Systems().front()).x, 0);
  // Without the clearing above, the box from the first toggle would still be the last one shown
  // and would be found here.
  EXPECT_FALSE(LastMessageWas(143));
  host_.messageAnswers = {true};
  // The third toggle turns the flag on again and asks again, so the earlier no was not remembered.
  // This time the yes changes the unit to 0, radians.
  Run(kGridFormExecute, kToggleTrigonometricAxes);
  EXPECT_EQ(sketch_->preferences.angleUnit, 0);
}

TEST_F(CoordinateCommandsTest, AGridFormWithoutASystemMakesOneOfThatForm) {
  Run(kGridFormExecute, kGridPolar);
  ASSERT_EQ(Systems().size(), 1u);
  EXPECT_EQ(CoordinateSystemOf(Systems().front())->gridForm, kGridPolar);
  // The toggle without a system makes a rectangular one with x in pi.
  sketch_->marks[kMarkCoordinateSystem] = MarkEntry{};
  ASSERT_EQ(SetCoordinateSystemShown(Systems().front(), false), 0);
  host_.messageAnswers = {false};
  Run(kGridFormExecute, kToggleTrigonometricAxes);
  GObj* current = CurrentCoordinateSystem();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(Flags(current).x, 1);
}

TEST_F(CoordinateCommandsTest, GridPointsSetTheAppearanceShowTheGridAndUndoBoth) {
  Run(kDefineCoordinateSystemExecute, 0);
  GObj* system = Systems().front();
  // The grid is hidden first so that the next command has two things to change, the appearance and
  // the visibility.
  Run(kShowGridExecute, 1);
  ASSERT_EQ(system->visibility, kObjectHiddenByUser);
  const int32_t before = CoordinateSystemOf(system)->gridAppearance;
  // Picks the appearance the grid does not have, 0 for lines and 1 for points, so the command has
  // a real change to make whatever the default is.
  const int32_t wanted = before == kGridPoints ? 0 : 1;
  Run(kGridPointsExecute, wanted);
  EXPECT_EQ(CoordinateSystemOf(system)->gridAppearance, wanted == 1 ? kGridPoints : kGridLines);
  EXPECT_EQ(system->visibility, kObjectShown);
  // The menu now offers the other appearance.
  EXPECT_EQ(StateOf(148).argument, wanted == 1 ? 0 : 1);
  // The step is named in the Edit menu as a change of the grid's style.
  EXPECT_NE(DescribeUndoCommand(kUndoCommand).find(u"更改网格样式"), std::u16string::npos);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(CoordinateSystemOf(system)->gridAppearance, before);
  // Hidden again, not shown: the undo stops at the state left by the earlier hide, which is a step
  // of its own.
  EXPECT_EQ(system->visibility, kObjectHiddenByUser);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(CoordinateSystemOf(system)->gridAppearance, wanted == 1 ? kGridPoints : kGridLines);
  EXPECT_EQ(system->visibility, kObjectShown);
}

struct OneStepCase {
  const char* name;
  int32_t execute;
  int32_t argument;
  // Tells whether the command's effect is present; asked after the command and again after the
  // redo.
  bool (*changed)(const GObj* system);
};

// A grid command that first has to make the system, or show a hidden one,
// leaves one undo step for both; undone, the sketch is as before, redone, the
// system and the change come back together.
TEST_F(CoordinateCommandsTest, AGridCommandThatMakesOrShowsTheSystemIsOneStep) {
  const OneStepCase cases[] = {
      {"grid points", kGridPointsExecute, 1,
       [](const GObj* s) { return CoordinateSystemOf(s)->gridAppearance == kGridPoints; }},
      {"polar grid", kGridFormExecute, kGridPolar,
       [](const GObj* s) { return CoordinateSystemOf(s)->gridForm == kGridPolar; }},
      {"trigonometric axes", kGridFormExecute, kToggleTrigonometricAxes, [](const GObj* s) { return Flags(s).x == 1; }},
      {"hide the grid", kShowGridExecute, 1, [](const GObj* s) { return s->visibility == kObjectHiddenByUser; }},
  };
  // Counts the steps by undoing until the history refuses, then redoes as many, so the sketch ends
  // as it was found. Two records left by one command would give 2.
  auto steps = [] {
    size_t n = 0;
    while (UndoOrRedo(true) == 0) ++n;
    for (size_t i = 0; i < n; ++i) UndoOrRedo(false);
    return n;
  };
  // The system the second round finds hidden: every case's undo leaves it so again.
  GObj* hidden = nullptr;
  for (const bool hiddenFirst : {false, true}) {
    if (hiddenFirst) {
      hidden = CreateCoordinateSystem(0, kGridSquare, 0, 0, false, false, nullptr, nullptr);
      ASSERT_NE(hidden, nullptr);
      ASSERT_EQ(SetCoordinateSystemShown(hidden, false), 0);
    }
    for (const OneStepCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (hiddenFirst ? ", hidden system" : ", no system"));
      // Without a current system the command must make one or, in the second round, find the
      // hidden one.
      sketch_->marks[kMarkCoordinateSystem] = MarkEntry{};
      // Empties the history so that steps() counts this command alone, without what set up the
      // round or the redo left by the previous case.
      ClearUndoHistory(sketch_);
      // No to the question about an existing system means showing the hidden one instead of
      // building a second, which keeps the count at 1.
      host_.messageAnswers = {false};
      Run(c.execute, c.argument);
      ASSERT_EQ(Systems().size(), 1u);
      EXPECT_TRUE(c.changed(Systems().front()));
      EXPECT_EQ(steps(), 1u);
      ASSERT_EQ(UndoOrRedo(true), 0);
      if (hiddenFirst) {
        ASSERT_EQ(Systems(), std::vector<GObj*>{hidden});
        EXPECT_FALSE(IsCoordinateSystemShown(hidden));
        EXPECT_TRUE(hidden->visibility == kObjectHiddenByUser || !c.changed(hidden));
      } else {
        EXPECT_TRUE(Systems().empty());
      }
      ASSERT_EQ(UndoOrRedo(false), 0);
      // One redo used up everything, so making or showing the system and changing it share one
      // record.
      EXPECT_EQ(sketch_->redoHead, nullptr);
      ASSERT_EQ(Systems().size(), 1u);
      EXPECT_TRUE(c.changed(Systems().front()));
      EXPECT_TRUE(IsCoordinateSystemShown(Systems().front()));
      // Returns the sketch to the round's starting state, which the next case relies on.
      ASSERT_EQ(UndoOrRedo(true), 0);
    }
  }
}

}  // namespace
}  // namespace vgp::testing
