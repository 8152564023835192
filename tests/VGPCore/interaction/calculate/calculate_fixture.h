#pragma once
// A front sketch with the value kinds, a window, the interaction services and
// the recording host, for the calculation, plot-function and colour-by-value
// commands: functions and values made as the tools make them, the commands run
// through the execute table, and counts of what a sketch holds.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../values/expressions/expression_fixtures.h"
#include "../../values/objects/value_sketch_fixture.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/calculate/color_by_value_command.h"
#include "VGPCore/interaction/calculate/pending_changes.h"
#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/radians_question.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "platform/drawing/objects/register_object_drawing.h"

namespace vgp::testing {

class CalculateTest : public ValueSketchTest {
 protected:
  void SetUp() override {
    ValueSketchTest::SetUp();
    InstallInteractionServices();
    RegisterObjectDrawing();
    SetDefaultViewMetrics();
    sketch_->visibleRect = Rect16{0, 0, 400, 300};
    sketch_->view = &viewStandIn_;
    RadiansQuestionDeclined() = false;
    ResetRememberedColorizeSettings();
  }
  void TearDown() override {
    EXPECT_EQ(OpenCalculator(), nullptr) << "a calculator was left open";
    EXPECT_EQ(FlagMarkCount(kFlagMarkPendingChange), 0) << "pending-change marks were left behind";
    sketch_->view = nullptr;
    RadiansQuestionDeclined() = false;
    ResetRememberedColorizeSettings();
    // The sketch goes while the interaction's services still answer for it.
    Sketch_Destroy(sketch_);
    sketch_ = nullptr;
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    RemoveInteractionServices();
    ResetCommandStateSources();
    ResetCommandExecuteHandlers();
    while (IdleTask_RunDue()) {
    }
    ValueSketchTest::TearDown();
  }

  static void Run(int32_t execute, int32_t argument) {
    CommandExecuteHandler handler = CommandExecuteHandlerAt(execute);
    ASSERT_NE(handler, nullptr) << "execute " << execute;
    handler(argument);
  }
  static void Select(std::initializer_list<GObj*> objects) {
    Selection_Clear();
    for (GObj* o : objects) Selection_Add(o);
  }
  static bool Selected(const GObj* o) { return o->nextSelected != kNoLink; }

  GObj* Function(std::initializer_list<GObj*> parents, const std::string& text, uint32_t form = kFormFunctionOfX) {
    ValueObjectParams params;
    params.expressionClass = form;
    params.tokens = Tokens(text);
    return Make(kFunctionRow, parents, &params);
  }
  GObj* Parameter(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return FreeValue(Tokens(text));
  }

  // A coordinate system with its origin at (200, 150), 10 pixels to the unit.
  GObj* TenPixelSystem() { return SquareSystem(200, 150); }

  std::vector<GObj*> WithRow(int32_t row) const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o->constraint == row) found.push_back(o);
    }
    return found;
  }
  // Functions made by a command: without operands a function is a free object.
  std::vector<GObj*> Functions() const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      const ValueObject* v = ValueObjectOf(o);
      if (v && v->expressionClass != kFormCalculation && o->constraint != kDerivativeRow) found.push_back(o);
    }
    return found;
  }
  size_t ObjectCount() const {
    size_t n = 0;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) ++n;
    return n;
  }
  std::vector<GObj*> Systems() const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (CoordinateSystemOf(o)) found.push_back(o);
    }
    return found;
  }

  static double At(const GObj* function, double x) {
    double y = std::nan("");
    EXPECT_TRUE(ValueObject_EvaluateAt(function, y, x)) << "at " << x;
    return y;
  }
  static std::vector<ExpressionToken> InfixOf(const GObj* object) {
    const ValueObject* v = ValueObjectOf(object);
    return std::vector<ExpressionToken>(v->tokens, v->tokens + v->tokenCount);
  }
  static std::vector<GObj*> ParentsOfObject(const GObj* object) {
    size_t count = 0;
    GObj* const* items = ParentsOf(object, &count);
    return std::vector<GObj*>(items, items + count);
  }

  // How often a message with the code's text was shown.
  int Messages(int32_t code) const {
    std::u16string text;
    EXPECT_TRUE(Error_GetText(code, text));
    const std::string wanted = Utf8(text);
    return static_cast<int>(std::count_if(host_.calls.begin(), host_.calls.end(), [&](const std::string& call) {
      return call.find(wanted) != std::string::npos;
    }));
  }
  int Calls(const std::string& prefix) const {
    return static_cast<int>(std::count_if(host_.calls.begin(), host_.calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }

  // The user's session in the next calculator: sets the expression to the
  // words (parent tokens P<i> index the calculator's value list as it stands
  // after `before` ran), then answers OK or Cancel.
  void ScriptCalculator(std::function<void(CalculatorState&)> session, bool ok) {
    host_.calculatorSessions.push_back([session = std::move(session)] {
      CalculatorState* state = OpenCalculator();
      ASSERT_NE(state, nullptr);
      session(*state);
    });
    host_.dialogAnswers.push_back(ok);
  }

  int viewStandIn_ = 0;
};

}  // namespace vgp::testing
