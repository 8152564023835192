// The calculation command through the execute table with a scripted
// calculator: new calculations and functions as one undo step, parameters made
// in the calculator, cancelling, the refusals of the edit modes, the caption of
// each mode, New Parameter, and a parameter edited in its dialog.

#include "VGPCore/interaction/calculate/calculate_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/interaction/calculate/calculate_fixture.h"
#include "VGPCore/interaction/calculate/calculator_picking.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

// Runs the calculate command the way a menu would and checks the objects, undo steps and dialog
// calls it leaves. ScriptCalculator is called first, with what to do in the dialog and whether it
// closes with OK (true) or Cancel (false); the script runs inside the later Run call, where it
// edits the shared calculator state. Run's argument selects the mode: among these six, the values
// for new objects carry 0x8000 and those for edits 0x4000.
constexpr int32_t kNewCalculationArgument = 0x8000;
constexpr int32_t kNewFunctionArgument = 0x8001;
constexpr int32_t kPlotNewFunctionArgument = 0x8005;
constexpr int32_t kEditCalculationArgument = 0x4002;
constexpr int32_t kEditFunctionArgument = 0x4003;
constexpr int32_t kEditParameterArgument = 0x400A;

using CalculateCommandTest = CalculateTest;

TEST_F(CalculateCommandTest, PickedValuesMakeOneSelectedCalculationAsOneUndoStep) {
  GObj* a = Parameter(2);
  GObj* b = Parameter(3);
  Select({});
  ScriptCalculator(
      [&](CalculatorState&) {
        // A pick answers with the token it inserted, and 0 means it was refused.
        EXPECT_NE(PickCalculatorOperand(a), 0);
        InsertCalculatorToken(token::kAdd);
        EXPECT_NE(PickCalculatorOperand(b), 0);
        InsertCalculatorToken(token::kMultiply);
        InsertCalculatorToken(4);
      },
      true);
  Run(kCalculateExecute, kNewCalculationArgument);
  const std::vector<GObj*> made = WithRow(kCalculationRow);
  ASSERT_EQ(made.size(), 1u);
  GObj* c = made[0];
  // 2 + 3 * 4 is 14, so the multiplication binds first; taken from left to right it would be 20.
  EXPECT_DOUBLE_EQ(Value(c), 14);
  // Parents stand in the order they were picked, which is what P0 and P1 in an expression refer
  // to.
  EXPECT_EQ(ParentsOfObject(c), (std::vector<GObj*>{a, b}));
  EXPECT_TRUE(Selected(c));
  EXPECT_EQ(Calls("RunCalculatorDialog help 39 caption 0"), 1);

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(WithRow(kCalculationRow).empty());
  ASSERT_EQ(UndoOrRedo(false), 0);
  ASSERT_EQ(WithRow(kCalculationRow).size(), 1u);
  // The calculation is looked up again instead of through c, since undo took the object out of the
  // sketch.
  EXPECT_DOUBLE_EQ(Value(WithRow(kCalculationRow)[0]), 14);
}

TEST_F(CalculateCommandTest, ImpliedMultiplicationAndOpenBracketsAreCompletedOnOk) {
  GObj* a = Parameter(5);
  ScriptCalculator(
      [&](CalculatorState&) {
        // Typed as 2 ( P0 + 1, without a multiplication sign or closing bracket. OK adds both, and
        // 2 * (5 + 1) gives 12.
        InsertCalculatorToken(2);
        InsertCalculatorToken(token::kOpenBracket);
        PickCalculatorOperand(a);
        InsertCalculatorToken(token::kAdd);
        InsertCalculatorToken(1);
      },
      true);
  Run(kCalculateExecute, kNewCalculationArgument);
  ASSERT_EQ(WithRow(kCalculationRow).size(), 1u);
  GObj* c = WithRow(kCalculationRow)[0];
  EXPECT_DOUBLE_EQ(Value(c), 12);
  EXPECT_EQ(InfixOf(c), Tokens("2 * ( P0 + 1 )"));
}

TEST_F(CalculateCommandTest, AParameterMadeInTheCalculatorJoinsTheNewValuesStep) {
  const size_t before = ObjectCount();
  ScriptCalculator(
      [&](CalculatorState& state) {
        // The parameter becomes a real object at once, while the dialog is open, and its token can
        // be inserted like a picked value.
        const ExpressionToken t = CreateParameterForCalculator(&state.valueList);
        ASSERT_NE(t, 0);
        InsertCalculatorToken(t);
        InsertCalculatorToken(token::kMultiply);
        InsertCalculatorToken(3);
      },
      true);
  Run(kCalculateExecute, kNewCalculationArgument);
  // Two objects more: the parameter and the calculation that uses it.
  ASSERT_EQ(ObjectCount(), before + 2);
  const std::vector<GObj*> made = WithRow(kCalculationRow);
  ASSERT_EQ(made.size(), 1u);
  // The parameter starts at 1, so 1 * 3 is 3.
  EXPECT_DOUBLE_EQ(Value(made[0]), 3);
  GObj* parameter = ParentsOfObject(made[0]).at(0);
  EXPECT_TRUE(IsParameter(parameter));
  EXPECT_TRUE(Selected(parameter));
  EXPECT_TRUE(Selected(made[0]));
  // One undo takes both.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectCount(), before);
}

TEST_F(CalculateCommandTest, CancellingDestroysTheCalculatorsParametersAndPutsTheLabelsBack) {
  GObj* a = Parameter(1);
  const size_t before = ObjectCount();
  AutoLabelSequence labels[kAutoLabelSequenceCount];
  // Copied before the dialog, because each parameter made there may advance the automatic label
  // sequences; after Cancel the next new object must get the label it would have had anyway.
  std::copy(std::begin(sketch_->labelSequences), std::end(sketch_->labelSequences), std::begin(labels));
  ScriptCalculator(
      [&](CalculatorState& state) {
        InsertCalculatorToken(CreateParameterForCalculator(&state.valueList));
        InsertCalculatorToken(CreateParameterForCalculator(&state.valueList));
        // Both parameters exist while the calculator is open, so Cancel has to destroy them and
        // not merely skip making them.
        EXPECT_EQ(ObjectCount(), before + 2);
        PickCalculatorOperand(a);
      },
      false);
  Run(kCalculateExecute, kNewCalculationArgument);
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_TRUE(std::equal(std::begin(labels), std::end(labels), std::begin(sketch_->labelSequences),
                         [](const AutoLabelSequence& x, const AutoLabelSequence& y) {
                           return x.letterIndex == y.letterIndex && x.subscript == y.subscript &&
                                  x.serialCounter == y.serialCounter;
                         }));
  // Not even an empty step may remain, or the user's next Undo would appear to do nothing.
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
}

TEST_F(CalculateCommandTest, AnExpressionThatCannotBeCompletedMakesNothing) {
  const size_t before = ObjectCount();
  ScriptCalculator(
      [&](CalculatorState& state) {
        InsertCalculatorToken(CreateParameterForCalculator(&state.valueList));
        // Nothing follows the plus. A missing bracket can be supplied on OK, a missing operand
        // cannot, so the command gives up and also removes the parameter made on the way.
        InsertCalculatorToken(token::kAdd);
      },
      true);
  Run(kCalculateExecute, kNewCalculationArgument);
  EXPECT_EQ(ObjectCount(), before);
}

TEST_F(CalculateCommandTest, ACalculationWithoutOperandsIsAFreeValue) {
  ScriptCalculator(
      [](CalculatorState&) {
        for (ExpressionToken t : Tokens("7 / 2")) InsertCalculatorToken(t);
      },
      true);
  Run(kCalculateExecute, kNewCalculationArgument);
  // Found as the last object and not by the calculation row: having no parents, the value is
  // stored in the free row.
  const GObj* made = sketch_->lastObject;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->constraint, kFreeRow);
  EXPECT_EQ(made->kind, kValueKind);
  // 7 / 2 is 3.5, so two integer tokens are not divided as integers.
  EXPECT_DOUBLE_EQ(Value(made), 3.5);
}

TEST_F(CalculateCommandTest, ANewFunctionTakesTheVariableAndItsNotation) {
  GObj* a = Parameter(3);
  GetCurrentPreferences()->textOptions[4] = 1;  // new functions are written y = ...
  ScriptCalculator(
      [&](CalculatorState& state) {
        EXPECT_EQ(state.form, kFormFunctionOfX);
        // With the y = notation the function has no name of its own to show.
        EXPECT_FALSE(state.named);
        PickCalculatorOperand(a);
        InsertCalculatorToken(token::kMultiply);
        InsertCalculatorToken(token::kVariable);
      },
      true);
  Run(kCalculateExecute, kNewFunctionArgument);
  const std::vector<GObj*> made = Functions();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->constraint, kFunctionRow);
  // At x = 2 the function 3 * x gives 6.
  EXPECT_DOUBLE_EQ(At(made[0], 2), 6);
  EXPECT_EQ(ValueObjectOf(made[0])->functionNotation, 0);
  EXPECT_EQ(Calls("RunCalculatorDialog help 41 caption 41"), 1);
  EXPECT_TRUE(Systems().empty()) << "a function alone is not plotted";
}

// The calculator's preview starts with the function's name: for a new named
// function the name it will get (read from the sequence without using it up),
// for an edit the edited function's own.
TEST_F(CalculateCommandTest, ThePreviewNamesTheFunctionItMakesOrEdits) {
  GetCurrentPreferences()->textOptions[4] = 0;  // new functions are written f(x) = ...
  std::u16string previewed;
  ScriptCalculator(
      [&](CalculatorState& state) {
        EXPECT_TRUE(state.named);
        // Copied out during the script, for comparison once the function exists and has its label.
        previewed = state.name;
        InsertCalculatorToken(token::kVariable);
      },
      true);
  Run(kCalculateExecute, kNewFunctionArgument);
  const std::vector<GObj*> made = Functions();
  ASSERT_EQ(made.size(), 1u);
  ASSERT_FALSE(previewed.empty());
  // If showing the name had used up a label, the function would now carry the next one and differ
  // from the preview.
  EXPECT_EQ(previewed, std::u16string(GetLabelText(made[0], kLabelLevelAutomatic)));

  Select({made[0]});
  std::u16string edited;
  // Only reads the name and cancels, so the function stays as it was.
  ScriptCalculator([&](CalculatorState& state) { edited = state.name; }, false);
  Run(kCalculateExecute, kEditFunctionArgument);
  EXPECT_EQ(edited, previewed);
}

TEST_F(CalculateCommandTest, PlotNewFunctionAlsoMakesItsGraphInANewCoordinateSystem) {
  ScriptCalculator(
      [](CalculatorState&) {
        for (ExpressionToken t : Tokens("x ^ 2")) InsertCalculatorToken(t);
      },
      true);
  Run(kCalculateExecute, kPlotNewFunctionArgument);
  const std::vector<GObj*> functions = Functions();
  const std::vector<GObj*> plots = WithRow(kFunctionPlotRow);
  ASSERT_EQ(functions.size(), 1u);
  ASSERT_EQ(plots.size(), 1u);
  // The sketch had no coordinate system, so the command made one, and it becomes the plot's second
  // parent after the function.
  ASSERT_EQ(Systems().size(), 1u);
  EXPECT_EQ(ParentsOfObject(plots[0]), (std::vector<GObj*>{functions[0], Systems()[0]}));
  EXPECT_TRUE(plots[0]->defined);
  // The function and its graph are one step.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(Functions().empty());
  EXPECT_TRUE(WithRow(kFunctionPlotRow).empty());
}

TEST_F(CalculateCommandTest, EachModeOpensTheCalculatorWithItsCaption) {
  GObj* a = Parameter(2);
  GObj* calculation = Calculation({a}, Tokens("P0 + 1"));
  GObj* function = Function({}, "x + 1");
  struct Case {
    int32_t argument;
    GObj* selected;
    int32_t captionItem;
    std::u16string helpPage;  // Help leads to the page about the mode
  };
  const Case cases[] = {
      {kNewCalculationArgument, nullptr, 0, u"windows_calculator.htm"},
      {kNewFunctionArgument, nullptr, 41, u"menus_graph_newfunction.htm"},
      {kEditCalculationArgument, calculation, 42, u"menus_edit_editdefinition.htm"},
      {kEditFunctionArgument, function, 43, u"menus_edit_editdefinition.htm"},
      {kEditParameterArgument, a, 44, u"menus_edit_editdefinition.htm"},
  };
  for (const Case& c : cases) {
    // Calls are cleared for each case, so a caption found below cannot come from the case before
    // it.
    host_.calls.clear();
    if (c.selected) {
      Select({c.selected});
    } else {
      Select({});
    }
    std::vector<ExpressionToken> seen;
    ScriptCalculator([&](CalculatorState& state) { seen = state.tokens; }, false);
    Run(kCalculateExecute, c.argument);
    // Starting at -1 tells a dialog that never opened from one with caption 0, which is the
    // expected item for a new calculation.
    int topic = -1, caption = -1;
    for (const std::string& call : host_.calls) {
      // A call of another kind does not match the format and leaves both numbers alone;
      // "RunCalculatorDialog help 39 caption 0" gives topic 39 and caption 0.
      std::sscanf(call.c_str(), "RunCalculatorDialog help %d caption %d", &topic, &caption);
    }
    EXPECT_EQ(caption, c.captionItem) << c.argument;
    const std::u16string link = topic > 0 ? GetListString(21, topic) : std::u16string();
    // The link must be longer than the page name, so a bare file name without anything before it
    // fails too.
    EXPECT_TRUE(link.size() > c.helpPage.size() && link.ends_with(c.helpPage)) << c.argument << " topic " << topic;
    if (c.selected) {
      EXPECT_EQ(seen, InfixOf(c.selected)) << "the edit starts from the definition";
    }
  }
  // All five dialogs were cancelled: no undo step, and still just the parameter, the calculation
  // and the function from the start.
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  EXPECT_EQ(ObjectCount(), 3u);
}

TEST_F(CalculateCommandTest, DerivativesAndDataFunctionsCannotBeEdited) {
  GObj* f = Function({}, "x ^ 2");
  Select({f});
  // Makes the derivative of the selected function, found by its row just below.
  Run(51, 0x4000);
  const std::vector<GObj*> derivatives = WithRow(kDerivativeRow);
  ASSERT_EQ(derivatives.size(), 1u);
  Select({derivatives[0]});
  Run(kCalculateExecute, kEditFunctionArgument);
  EXPECT_EQ(Messages(kEditDerivativeError), 1);

  // A function defined by data has no expression to edit.
  GObj* data = Function({}, "x");
  // Setting the genus on an ordinary function is enough here, as the refusal happens before its
  // expression is opened.
  data->genus = 60;
  Select({data});
  Run(kCalculateExecute, kEditFunctionArgument);
  EXPECT_EQ(Messages(kEditDataFunctionError), 1);
  // The call list is not cleared in between, so this covers both refusals: the calculator opened
  // for neither.
  EXPECT_EQ(Calls("RunCalculatorDialog"), 0);
}

TEST_F(CalculateCommandTest, EditingACalculationIsOneUndoStep) {
  GObj* a = Parameter(2);
  GObj* b = Parameter(5);
  GObj* c = Calculation({a}, Tokens("P0 + 1"));
  ASSERT_DOUBLE_EQ(Value(c), 3);
  Select({c});
  ScriptCalculator(
      [&](CalculatorState& state) {
        state.tokens.clear();
        // The selection goes back to 0 together with the tokens; otherwise its ends would point
        // past the emptied list at the next insertion.
        state.selectionStart = state.selectionEnd = 0;
        PickCalculatorOperand(b);
        InsertCalculatorToken(token::kMultiply);
        // Digits are single tokens: 1 followed by 0 reads as 10, and 5 * 10 is 50.
        InsertCalculatorToken(1);
        InsertCalculatorToken(0);
        // The calculation itself cannot be one of its operands.
        EXPECT_EQ(PickCalculatorOperand(c), 0);
      },
      true);
  Run(kCalculateExecute, kEditCalculationArgument);
  EXPECT_DOUBLE_EQ(Value(c), 50);
  // The edit replaces the parents along with the expression: a is dropped, not kept beside b. Undo
  // has to restore both together, since P0 means whichever object is the first parent.
  EXPECT_EQ(ParentsOfObject(c), std::vector<GObj*>{b});
  EXPECT_EQ(WithRow(kCalculationRow).size(), 1u);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(c), 3);
  EXPECT_EQ(ParentsOfObject(c), std::vector<GObj*>{a});
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_DOUBLE_EQ(Value(c), 50);
}

TEST_F(CalculateCommandTest, TheCalculatorTakesClickedValuesOnlyWhereAValueMayStand) {
  GObj* a = Parameter(2);
  GObj* b = Parameter(5);
  GObj* c = Calculation({a}, Tokens("P0 + 1"));
  Select({c});
  EXPECT_FALSE(PickSessionActive());
  ScriptCalculator(
      [&](CalculatorState& state) {
        EXPECT_TRUE(PickSessionActive()) << "the sketch is lent to the calculator";
        state.tokens.clear();
        state.selectionStart = state.selectionEnd = 0;
        InsertCalculatorToken(2);
        InsertCalculatorToken(token::kMultiply);
        // After "2 *" a value is due, so b may be picked here.
        EXPECT_TRUE(CalculatorPick_CanPick(b, PickSessionMode(), 0));
        EXPECT_FALSE(CalculatorPick_CanPick(c, PickSessionMode(), 0)) << "the edited calculation itself";
        PickHandler handler = nullptr;
        // Picking only hands back a handler; the token is inserted when that handler is called.
        CalculatorPick_Pick(b, nullptr, PickSessionMode(), 0, &handler);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(state.tokens.size(), 2u) << "the token goes in when the window runs the handler";
        EXPECT_EQ(handler(nullptr), 1);
        EXPECT_EQ(handler(nullptr), 0) << "a handler inserts its pick once";
        EXPECT_FALSE(CalculatorPick_CanPick(a, PickSessionMode(), 0)) << "after a value an operator is due";
      },
      true);
  Run(kCalculateExecute, kEditCalculationArgument);
  EXPECT_FALSE(PickSessionActive());
  // 2 * 5 is 10: b went in once although its handler was called twice.
  EXPECT_DOUBLE_EQ(Value(c), 10);
  // The old operand a is gone from the parents, as the new expression no longer uses it.
  EXPECT_EQ(ParentsOfObject(c), std::vector<GObj*>{b});
}

TEST_F(CalculateCommandTest, AParameterEditedIntoAnExpressionBecomesACalculationUntilUndone) {
  GObj* a = Parameter(4);
  GObj* p = Parameter(3);
  ASSERT_TRUE(IsParameter(p));
  Select({p});
  ScriptCalculator(
      [&](CalculatorState& state) {
        state.tokens.clear();
        state.selectionStart = state.selectionEnd = 0;
        PickCalculatorOperand(a);
        InsertCalculatorToken(token::kAdd);
        InsertCalculatorToken(1);
      },
      true);
  Run(kCalculateExecute, kEditParameterArgument);
  // The object is changed in place: p stays the same object and moves from the free row to the
  // calculation row, so whatever refers to it keeps its reference.
  EXPECT_EQ(p->constraint, kCalculationRow);
  EXPECT_FALSE(IsParameter(p));
  // 4 + 1 is 5.
  EXPECT_DOUBLE_EQ(Value(p), 5);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(p->constraint, kFreeRow);
  EXPECT_TRUE(IsParameter(p));
  // Undo brings back the value 3 as well as the row, so the old number has to be kept with the
  // step.
  EXPECT_DOUBLE_EQ(Value(p), 3);
}

TEST_F(CalculateCommandTest, NewParameterMakesOneParameterFromTheDialog) {
  host_.dialogAnswers.push_back(true);
  // Queued before Run, this edit plays the user: it checks what the dialog opens with, then fills
  // in the record that the command reads back after OK.
  host_.dialogEdits.push_back([](int kind, void* record) {
    ASSERT_EQ(kind, kDialogNewParameter);
    auto* r = static_cast<ParameterDialogRecord*>(record);
    EXPECT_DOUBLE_EQ(r->value, 1);
    EXPECT_EQ(r->titleItem, 45);
    r->value = 2.5;
    // This choice decides the genus of the parameter, checked below as an angle parameter.
    r->unitKind = 1;
  });
  Units(kDistancePixels, kAngleDegrees);
  const size_t before = ObjectCount();
  Run(kNewParameterExecute, 0);
  ASSERT_EQ(ObjectCount(), before + 1);
  GObj* p = sketch_->lastObject;
  EXPECT_EQ(p->genus, kAngleParameterGenus);
  EXPECT_DOUBLE_EQ(Value(p), 2.5);
  EXPECT_TRUE(Selected(p));
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectCount(), before);

  // Without the dialog (cancelled, or none to show) nothing is made.
  Run(kNewParameterExecute, 0);
  EXPECT_EQ(ObjectCount(), before);
}

// A double click on a parameter edits it in its dialog: the dialog shows what
// the parameter is without offering another kind, a new value is one undo
// step and what hangs on the parameter follows; Cancel changes nothing.
TEST_F(CalculateCommandTest, ADoubleClickedParameterIsEditedInItsDialog) {
  // Fixes the units before the parameter is made, so the numbers typed in the dialog and read back
  // through Value can be compared directly.
  Units(kDistancePixels, kAngleDegrees);
  host_.dialogAnswers.push_back(true);
  host_.dialogEdits.push_back([](int, void* record) {
    auto* r = static_cast<ParameterDialogRecord*>(record);
    r->value = 2.5;
    r->unitKind = 1;
  });
  Run(kNewParameterExecute, 0);
  GObj* p = sketch_->lastObject;
  ASSERT_TRUE(IsParameter(p));
  SetUserLabel(p, u"t", false);
  // Emptied so that the selection checked after the edit is the edit's own doing.
  Select({});

  host_.dialogAnswers.push_back(true);
  host_.dialogEdits.push_back([](int kind, void* record) {
    ASSERT_EQ(kind, kDialogNewParameter);
    auto* r = static_cast<ParameterDialogRecord*>(record);
    // The dialog must open with the parameter's present value, name and unit, not with the
    // defaults of a new one.
    EXPECT_DOUBLE_EQ(r->value, 2.5);
    EXPECT_EQ(std::u16string_view(r->name), u"t");
    EXPECT_EQ(r->titleItem, 46) << "the edit title";
    EXPECT_EQ(r->unitKind, 1);
    EXPECT_EQ(r->unitChoice, 0) << "an existing parameter keeps its kind";
    r->value = 7;
    r->precision = 4;
    // copy writes no terminator, so the zero after the letter is set by hand.
    std::u16string_view(u"s").copy(r->name, 1);
    r->name[1] = 0;
  });
  EditValueObject(p);
  EXPECT_TRUE(Selected(p));
  EXPECT_DOUBLE_EQ(Value(p), 7);
  EXPECT_EQ(LabelTextOf(p), u"s");
  EXPECT_EQ(ValuePartOf(p)->precision, 4) << "the decimals typed become the parameter's";
  // Value, name and precision changed, but it is still an angle parameter.
  EXPECT_EQ(p->genus, kAngleParameterGenus);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(p), 2.5) << "the new value was one undo step";

  host_.dialogAnswers.push_back(false);
  // The record is changed to 9 even though the dialog is cancelled, which shows that the command
  // ignores the record after Cancel.
  host_.dialogEdits.push_back([](int, void* record) { static_cast<ParameterDialogRecord*>(record)->value = 9; });
  EditValueObject(p);
  EXPECT_DOUBLE_EQ(Value(p), 2.5) << "Cancel changes nothing";
}

TEST_F(CalculateCommandTest, TheCommandTableRowsRunTheCalculator) {
  // Static storage keeps the address valid after the test returns, in case a binding still holds
  // it.
  static int menu = 0;
  ASSERT_TRUE(ReserveMenuItemBindings(4));
  // Calculate…, New Function… and Plot Function with no function selected.
  for (const int32_t row : {45, 106, 64}) {
    EXPECT_GE(BindMenuItem(MenuItemRef{kBoundMenuItem, &menu, 0}, row), 0);
  }
  Select({});
  // The command states are brought up to date before the rows are executed: the group is marked
  // dirty and the task is run until it reports nothing left to do.
  MarkCommandGroupDirty(1);
  while (RunCommandStateTask()) {
  }
  for (const int32_t row : {45, 106, 64}) {
    host_.calls.clear();
    ASSERT_TRUE(ExecuteCommandRow(row)) << row;
    EXPECT_EQ(Calls("RunCalculatorDialog"), 1) << row;
  }
  // The calculator opened three times without a script to accept anything, so no object was made.
  EXPECT_EQ(ObjectCount(), 0u);
}

}  // namespace
}  // namespace vgp::testing
