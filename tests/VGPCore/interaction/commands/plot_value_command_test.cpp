// Plot Value: the digits of the range ends, the range text and the OK state
// for typed and measured values on bounded and unbounded paths, the domain
// test, and the command through a scripted dialog with its questions.

#include "VGPCore/interaction/commands/plot_value_command.h"

#include <cmath>
#include <limits>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "plot_command_fixture.h"

namespace vgp::testing {
namespace {

// Checks the Plot Value command on three levels: the helpers for digits and domain, the model
// update that derives range text and OK state, and whole runs with a scripted dialog. The fixture
// gives every test a horizontal segment from (100, 100) to (200, 100). Command tests set the
// dialog script and message answers before Run, because both are used up inside it, then read the
// copied model, the plotted objects and the undo steps.
class PlotValueTest : public PlotCommandTest {
 protected:
  void SetUp() override {
    PlotCommandTest::SetUp();
    a_ = Point(100, 100);
    b_ = Point(200, 100);
    segment_ = Segment(a_, b_);
  }
  // A plotted point has one of two rows: with a value object its parents are the value, then the
  // path; with a typed number the path is parent 0.
  static bool IsPlotted(const GObj* o) {
    return o->constraint == kPointAtValueRow || o->constraint == kPointAtStoredValueRow;
  }
  static GObj* Parent(const GObj* o, size_t i) { return static_cast<GObj*>(PointerList_At(o->parents, i)); }
  // The dialog leaves the model as the command filled it and answers OK.
  void AcceptDialog(PlotValueModel* seen = nullptr) {
    // The lambda keeps the bare pointer, so the caller's model must outlive each Run that uses
    // this script. The record is copied while the dialog is open.
    dialogs_.script = [seen](int kind, void* record, const DialogCompletion&) {
      EXPECT_EQ(kind, kDialogPlotValue);
      if (seen) *seen = *static_cast<PlotValueModel*>(record);
      return true;
    };
  }
  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
  GObj* segment_ = nullptr;
};

TEST_F(PlotValueTest, RangeEndsGetDigitsByTheirSize) {
  // The cases stand on both sides of the limits: 1000 keeps one digit and 1001 none, 0.1 takes one
  // and 0.05 two. The tiny 1e-9 stops at six digits, and -0.05 gets the same two as 0.05.
  const struct {
    double end;
    int32_t digits;
  } cases[] = {{0, 1},    {1, 1},     {0.5, 1}, {0.1, 1},  {0.05, 2}, {0.01, 2},  {0.001, 3},
               {1e-9, 6}, {-0.05, 2}, {5, 1},   {1000, 1}, {1001, 0}, {-25000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    EXPECT_EQ(PlotValue_RangeDigits(c.end), c.digits);
  }
}

TEST_F(PlotValueTest, TheDomainTestReadsTheValueAndTheKindOfPath) {
  GObj* ray = Ray(a_, b_);
  GObj* line = Line(a_, b_);
  GObj* circle = Circle(a_, b_);
  GObj* undefined = Measured(0.5, false);
  GObj* inside = Measured(0.5);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(IsValueInPathDomain(0.5, segment_, nullptr));
  EXPECT_TRUE(IsValueInPathDomain(0, segment_, nullptr));
  EXPECT_TRUE(IsValueInPathDomain(1, segment_, nullptr));
  // A segment takes 0 to 1 with both ends included, a ray has only the lower bound, and a line or
  // circle takes numbers far beyond 1.
  EXPECT_FALSE(IsValueInPathDomain(1.5, segment_, nullptr));
  EXPECT_FALSE(IsValueInPathDomain(-0.1, ray, nullptr));
  EXPECT_TRUE(IsValueInPathDomain(1e6, ray, nullptr));
  EXPECT_TRUE(IsValueInPathDomain(-1e6, line, nullptr));
  EXPECT_TRUE(IsValueInPathDomain(7, circle, nullptr));
  // The typed 0.5 would fit the segment, so the refusal comes from the undefined value object
  // alone.
  EXPECT_FALSE(IsValueInPathDomain(0.5, segment_, undefined));
  EXPECT_TRUE(IsValueInPathDomain(9, segment_, inside));  // the value object's number counts
  // A line has no bounds, yet an infinite value is still refused: being finite is a condition of
  // its own.
  EXPECT_FALSE(IsValueInPathDomain(0.5, line, Measured(inf)));
  EXPECT_FALSE(IsValueInPathDomain(0.5, nullptr, nullptr));
}

TEST_F(PlotValueTest, TheRangeTextAndOkFollowTheValueAndThePath) {
  PlotValueModel model;
  // The result tells whether the update changed the model. A fresh model counts as changed even
  // though its range item stays 0.
  EXPECT_TRUE(PlotValue_UpdateRangeText(model));
  EXPECT_FALSE(model.okEnabled);  // no path
  EXPECT_EQ(model.range.item, 0);

  model.path = segment_;
  ASSERT_TRUE(PlotValue_UpdateRangeText(model));
  EXPECT_EQ(model.range.item, kRangeTextInRange);
  EXPECT_EQ(model.range.ends[0], 0);
  EXPECT_EQ(model.range.ends[1], 1);
  EXPECT_EQ(model.range.digits[0], 1);
  EXPECT_TRUE(model.okEnabled);
  EXPECT_FALSE(PlotValue_UpdateRangeText(model));  // nothing changed

  model.number = 1.5;
  ASSERT_TRUE(PlotValue_UpdateRangeText(model));
  EXPECT_EQ(model.range.item, kRangeTextOutside);
  EXPECT_FALSE(model.okEnabled);  // a typed number outside is refused

  model.value = Measured(1.5);
  // The text stays "outside" from the step before, so the reported change cannot come from the
  // range item; the OK state is what flips.
  ASSERT_TRUE(PlotValue_UpdateRangeText(model));
  EXPECT_EQ(model.range.item, kRangeTextOutside);
  EXPECT_TRUE(model.okEnabled);  // a measured one is asked about at OK

  // The typed number is still 1.5, but an undefined value object gives "unavailable" rather than
  // "outside".
  model.value = Measured(0.2, false);
  ASSERT_TRUE(PlotValue_UpdateRangeText(model));
  EXPECT_EQ(model.range.item, kRangeTextUnavailable);

  // The value object has to go first, since it outweighs the typed number.
  model.value = nullptr;
  model.number = 0.5;
  model.path = Ray(a_, b_);
  ASSERT_TRUE(PlotValue_UpdateRangeText(model));
  EXPECT_EQ(model.range.item, kRangeTextInRange);
  // Item 0 marks an end shown as a number; the ray's open end has a text item instead.
  EXPECT_EQ(model.range.endItems[0], 0);
  EXPECT_EQ(model.range.endItems[1], kRangeTextInfinity);

  model.path = Line(a_, b_);
  ASSERT_TRUE(PlotValue_UpdateRangeText(model));
  EXPECT_EQ(model.range.item, 0);  // no range to tell
  EXPECT_TRUE(model.okEnabled);
}

TEST_F(PlotValueTest, ASelectedPathAndNumberMakeARow111PointAsOneStep) {
  Select({segment_});
  PlotValueModel seen;
  AcceptDialog(&seen);
  const size_t before = UndoSteps();
  Run(kPlotValueExecute, 0);
  EXPECT_EQ(seen.path, segment_);
  EXPECT_EQ(seen.number, 0.5);
  EXPECT_TRUE(seen.okEnabled);
  ASSERT_EQ(Count(&IsPlotted), 1u);
  GObj* point = sketch_->lastObject;
  EXPECT_EQ(point->constraint, kPointAtStoredValueRow);
  EXPECT_EQ(Parent(point, 0), segment_);
  // Value 0.5 lies halfway along: x = 100 + 0.5 * (200 - 100) = 150.
  EXPECT_POINT_AT(point, 150, 100);
  EXPECT_EQ(UndoSteps(), before + 1);
}

TEST_F(PlotValueTest, AMeasuredValueOutsideTheRangeIsAskedAbout) {
  GObj* value = Measured(1.5);
  Select({segment_, value});
  AcceptDialog();
  dialogs_.messageAnswers = {false};
  Run(kPlotValueExecute, 0);
  EXPECT_EQ(Count(&IsPlotted), 0u);
  std::u16string question;
  // The wording is read from the message table, so the test holds when the text changes.
  ASSERT_TRUE(Error_GetText(152, question));
  ASSERT_FALSE(dialogs_.calls.empty());
  EXPECT_NE(dialogs_.calls.back().find(Utf8(question)), std::string::npos);

  dialogs_.messageAnswers = {true};
  // The selection and the dialog script are not set again: this run relies on both having survived
  // the refused one.
  Run(kPlotValueExecute, 0);
  ASSERT_EQ(Count(&IsPlotted), 1u);
  GObj* point = sketch_->lastObject;
  EXPECT_EQ(point->constraint, kPointAtValueRow);
  EXPECT_EQ(Parent(point, 0), value);
  EXPECT_EQ(Parent(point, 1), segment_);
}

// The construct command's recipe for a value on a path asks through the same
// test, once the program installs it: only for values outside the range.
TEST_F(PlotValueTest, TheConstructRecipeAsksOnlyForValuesOutsideTheRange) {
  // The installed test outlives this sketch's commands, so the last line of the test takes it out
  // again.
  InstallRecipeDomainTest(true);
  std::u16string question;
  ASSERT_TRUE(Error_GetText(152, question));
  Select({Measured(0.5), segment_});
  // Only calls made after this point are searched for the question.
  const size_t calls = dialogs_.calls.size();
  Run(0, 157);
  EXPECT_EQ(Count(&IsPlotted), 1u);
  for (size_t i = calls; i < dialogs_.calls.size(); ++i) {
    EXPECT_EQ(dialogs_.calls[i].find(Utf8(question)), std::string::npos) << dialogs_.calls[i];
  }
  Select({Measured(1.5), segment_});
  dialogs_.messageAnswers = {false};
  Run(0, 157);
  // The one point is from the first run; answering no added none.
  EXPECT_EQ(Count(&IsPlotted), 1u);
  ASSERT_FALSE(dialogs_.calls.empty());
  EXPECT_NE(dialogs_.calls.back().find(Utf8(question)), std::string::npos);
  InstallRecipeDomainTest(false);
}

TEST_F(PlotValueTest, WithoutAPathTheCurrentSystemsXAxisIsTaken) {
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, 0, false, false, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  // With an empty selection the path can come only from the current system.
  Selection_Clear();
  PlotValueModel seen;
  AcceptDialog(&seen);
  Run(kPlotValueExecute, 0);
  EXPECT_EQ(seen.path, Parent(system, 0));
  EXPECT_EQ(seen.range.item, 0);  // an axis is a line
  EXPECT_EQ(Count(&IsPlotted), 1u);
}

TEST_F(PlotValueTest, WithNothingToPlotOnTheUserIsAskedToMakeAxes) {
  // Only a path outside the window.
  Drag(a_, 1000, 1000);
  Drag(b_, 1100, 1000);
  AcceptDialog();
  dialogs_.messageAnswers = {false};
  Run(kPlotValueExecute, 0);
  EXPECT_TRUE(dialogs_.kinds.empty());
  ASSERT_FALSE(dialogs_.calls.empty());
  // Searching backwards from position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(dialogs_.calls.back().rfind("ShowMessageBoxTitled 204", 0), 0u);

  PlotValueModel seen;
  AcceptDialog(&seen);
  dialogs_.messageAnswers = {true};
  const size_t objects = ObjectCount();
  const size_t steps = UndoSteps();
  Run(kPlotValueExecute, 0);
  GObj* system = CurrentCoordinateSystem();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(seen.path, Parent(system, 0));
  // The axes made for it and the plotted point are one step.
  EXPECT_GT(ObjectCount(), objects + 1);
  EXPECT_EQ(UndoSteps(), steps + 1);
  // A single undo must bring back the earlier object count, removing the axes together with the
  // point.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectCount(), objects);
}

TEST_F(PlotValueTest, AVisiblePathOpensTheDialogWithAnEmptyPathField) {
  PlotValueModel seen;
  // Starting from a path that is not null makes the null check below prove that the script ran and
  // copied the model.
  seen.path = segment_;
  dialogs_.script = [&](int, void* record, const DialogCompletion&) {
    seen = *static_cast<PlotValueModel*>(record);
    return true;  // OK without a path makes nothing
  };
  Run(kPlotValueExecute, 0);
  ASSERT_EQ(dialogs_.kinds.size(), 1u);
  EXPECT_NE(dialogs_.HelpLinkOfDialog(kDialogPlotValue).find(u"/menus_graph_plotvalue.htm"), std::u16string::npos);
  EXPECT_EQ(seen.path, nullptr);
  EXPECT_FALSE(seen.okEnabled);
  EXPECT_EQ(Count(&IsPlotted), 0u);
}

}  // namespace
}  // namespace vgp::testing
