// Whatever a user makes by any run of commands and edits saves and opens
// again to the same objects and the same picture. Each session is drawn from
// a generator of a fixed seed: parameters, calculations and plotted functions
// made through the calculator, their definitions edited to take values made
// before or after them, derivatives, points on the plots, iterations of
// points and of parameters with their tables, custom transformations applied,
// tables with kept rows, undo and redo. The opened page holds the same
// objects (kind, row, parents, records) and draws the same paint, call by
// call, through the recording port.

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/commands/derivative_command.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "every_row_document.h"
#include "support/fake_picture_layer.h"
#include "support/recording_port.h"
#include "support/recording_render_context.h"

namespace vgp::testing {
namespace {

constexpr int32_t kEditCalculationArgument = 0x4002;
constexpr int32_t kEditFunctionArgument = 0x4003;
constexpr int32_t kEditParameterArgument = 0x400A;
constexpr size_t kStepsPerSession = 40;
constexpr int32_t kDefineCustomTransformationExecute = 73;

bool IsA(const GObj* o, int32_t genus) { return GenusIsA(GenusRow{o->genus}, GenusRow{genus}); }

bool DependsOn(const GObj* object, const GObj* ancestor) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    if (parents[i] == ancestor || DependsOn(parents[i], ancestor)) return true;
  }
  return false;
}

// The whole page drawn through the recording port, one call a line, once the
// idle work that comes before a paint has run. The lines are sorted: what is
// drawn, where and how, not which of two objects of a category goes first (a
// new object goes first in its category, and an object a definition edit moved
// behind its new parent keeps its place there, while the reader makes them in
// construction order).
std::vector<std::string> Paint(Sketch* sketch) {
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  while (IdleTask_RunDue()) {
  }
  RecordingPort port;
  RecordingRenderContext context(&port);
  DrawSketch(context, Rect16{-3000, -3000, 3000, 3000}, kDrawPassScreen, nullptr);
  SetCurrentSketch(previous);
  std::sort(port.calls.begin(), port.calls.end());
  return port.calls;
}

// The first line at which two listings differ, with both lines, or nothing.
std::string FirstDifference(const std::vector<std::string>& read, const std::vector<std::string>& made) {
  for (size_t i = 0; i < std::max(read.size(), made.size()); ++i) {
    const std::string a = i < read.size() ? read[i] : "(none)";
    const std::string b = i < made.size() ? made[i] : "(none)";
    if (a != b) return "line " + std::to_string(i) + ": opened \"" + a + "\", made \"" + b + "\"";
  }
  return {};
}

class SessionDocument : public EveryRowDocumentBase, public ::testing::WithParamInterface<uint32_t> {
 protected:
  PictureLayer& Pictures() override { return layer_; }

  // One step of the session; what it did, for the trace of a failure.
  std::string Step() {
    switch (Below(12)) {
      case 0:
        return NewParameter();
      case 1:
      case 2:
        return NewCalculation();
      case 3:
        return NewPlottedFunction();
      case 4:
      case 5:
      case 6:
        return EditDefinition();
      case 7:
        return Derivative();
      case 8:
        return PointsMappedAndIterated();
      case 9:
        return ValueIteration();
      case 10:
        return TableOfValues();
      default:
        return UndoOrRedoSteps();
    }
  }

  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  GObj* Any(const std::vector<GObj*>& from) { return from.empty() ? nullptr : from[Below(from.size())]; }
  double Coordinate() { return std::uniform_int_distribution<int>(-150, 150)(random_); }

  std::vector<GObj*> Objects() const {
    std::vector<GObj*> all;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) all.push_back(o);
    return all;
  }
  // Shown values a calculator may take (functions are called, not taken).
  std::vector<GObj*> Values() const {
    std::vector<GObj*> found;
    for (GObj* o : Objects()) {
      if (o->visibility == kObjectShown && IsA(o, kMeasurementGenus) && !IsA(o, kFunctionGenus)) found.push_back(o);
    }
    return found;
  }
  // Definitions the calculator can edit: calculations, parameters and
  // functions of x, not derivatives.
  std::vector<GObj*> Editable() const {
    std::vector<GObj*> found;
    for (GObj* o : Objects()) {
      const ValueObject* v = ValueObjectOf(o);
      if (!v || !v->tokens || o->visibility != kObjectShown || o->constraint == kDerivativeRow) continue;
      if (IsA(o, kDerivativeGenus)) continue;
      if (v->expressionClass == kFormCalculation || v->expressionClass == kFormFunctionOfX) found.push_back(o);
    }
    return found;
  }

  // The calculator's session: the expression is replaced by what `write`
  // inserts; the values it names are picked as a click in the sketch picks
  // them.
  void Calculate(int32_t argument, std::function<void()> write) {
    ScriptCalculator(
        [write](CalculatorState& state) {
          state.tokens.clear();
          state.selectionStart = state.selectionEnd = 0;
          write();
        },
        true);
    Run(kCalculateExecute, argument);
  }
  // A value, or a digit when there is none to take.
  void Operand(const std::vector<GObj*>& values) {
    GObj* v = Any(values);
    const size_t digit = 1 + Below(9);
    if (!v || digit == 1 || PickCalculatorOperand(v) == 0) InsertCalculatorToken(static_cast<ExpressionToken>(digit));
  }
  ExpressionToken Operator() {
    static constexpr ExpressionToken kOperators[] = {token::kAdd, token::kSubtract, token::kMultiply};
    return kOperators[Below(3)];
  }

  std::string NewParameter() {
    const double value = static_cast<double>(Below(7)) - 3;
    host_.dialogAnswers.push_back(true);
    host_.dialogEdits.push_back(
        [value](int, void* record) { static_cast<ParameterDialogRecord*>(record)->value = value; });
    Run(kNewParameterExecute, 0);
    return "new parameter " + std::to_string(value);
  }
  std::string NewCalculation() {
    const std::vector<GObj*> values = Values();
    const ExpressionToken op = Operator();
    Calculate(kNewCalculationArgument, [&] {
      Operand(values);
      InsertCalculatorToken(op);
      Operand(values);
    });
    return "new calculation";
  }
  std::string NewPlottedFunction() {
    const std::vector<GObj*> values = Values();
    const bool alone = Below(2) == 0;
    Calculate(kPlotNewFunctionArgument, [&] {
      InsertCalculatorToken(token::kVariable);
      if (alone) return;
      InsertCalculatorToken(token::kMultiply);
      Operand(values);
    });
    return alone ? "new function of x alone" : "new function";
  }
  // A definition edited to take values made before or after it: never
  // itself nor what is built on it.
  std::string EditDefinition() {
    GObj* object = Any(Editable());
    if (!object) return "nothing to edit";
    const bool function = ValueObjectOf(object)->expressionClass == kFormFunctionOfX;
    const int32_t argument = function              ? kEditFunctionArgument
                             : IsParameter(object) ? kEditParameterArgument
                                                   : kEditCalculationArgument;
    std::vector<GObj*> values = Values();
    std::erase_if(values, [&](const GObj* v) { return v == object || DependsOn(v, object); });
    const ExpressionToken op = Operator();
    const std::string what = "edit #" + std::to_string(object->constructionIndex) + (function ? " (function)" : "");
    Select({object});
    Calculate(argument, [&] {
      if (function) {
        InsertCalculatorToken(token::kVariable);
      } else {
        Operand(values);
      }
      InsertCalculatorToken(op);
      Operand(values);
    });
    return what;
  }
  std::string Derivative() {
    std::vector<GObj*> functions = Editable();
    std::erase_if(functions, [](const GObj* o) { return ValueObjectOf(o)->expressionClass != kFormFunctionOfX; });
    GObj* function = Any(functions);
    if (!function) return "nothing to derive";
    Select({function});
    Run(kDerivativeExecute, 0);
    return "derivative";
  }
  // A point on a plot (or a free one) and a free point; the midpoint of the
  // two is the image of the free point, iterated, or a custom transformation
  // applied to a new point.
  std::string PointsMappedAndIterated() {
    std::vector<GObj*> plots = WithRow(kFunctionPlotRow);
    std::erase_if(plots, [](const GObj* o) { return !o->defined; });
    GObj* plot = Any(plots);
    GObj* a = Point(Coordinate(), Coordinate());
    GObj* b = plot ? OnPath(plot, 0.25 + 0.5 * static_cast<double>(Below(2))) : nullptr;
    if (!b) b = Point(Coordinate(), Coordinate());
    GObj* segment = Make(kSegmentRow, {a, b});
    GObj* middle = Make(kMidpointRow, {segment});
    Recorded({a, b, segment, middle});
    if (!middle) return "no midpoint";
    if (Below(2) == 0) {
      Select({a, middle});
      host_.dialogAnswers.push_back(true);
      Run(kDefineCustomTransformationExecute, 0);
      CustomTransformation* map = CustomTransformations(sketch_);
      int32_t n = 0;
      for (; map && (map->preImage != a || map->image != middle); map = map->next) ++n;
      if (!map) return "custom transformation refused";
      GObj* c = Point(Coordinate(), Coordinate());
      Recorded({c});
      Select({c});
      ApplyCustomTransformation(n);
      return "custom transformation applied";
    }
    IterationRequest request;
    request.mapping = {a, middle};
    request.n = 1;
    request.m = 1;
    request.depth = 2 + static_cast<uint32_t>(Below(3));
    return Iteration_Create(request).rule ? "point iteration" : "point iteration refused";
  }
  // A parameter iterated through a calculation on it, with its table.
  std::string ValueIteration() {
    std::vector<GObj*> parameters = Values();
    std::erase_if(parameters, [](const GObj* o) { return !IsParameter(o) || o->constraint != kFreeRow; });
    GObj* t = Any(parameters);
    if (!t) return "no parameter to iterate";
    GObj* next = nullptr;
    for (GObj* o : Values()) {
      if (o->constraint == kCalculationRow && DependsOn(o, t)) next = o;
    }
    if (!next) return "no calculation on the parameter";
    IterationRequest request;
    request.mapping = {t, next};
    request.n = 1;
    request.m = 1;
    request.depth = 3;
    request.generateTable = true;
    return Iteration_Create(request).rule ? "value iteration" : "value iteration refused";
  }
  std::string TableOfValues() {
    const std::vector<GObj*> values = Values();
    GObj* first = Any(values);
    if (!first) return "nothing to tabulate";
    GObj* second = Any(values);
    GObj* table = second != first ? Make(kTableRow, {first, second}) : Make(kTableRow, {first});
    if (!table) return "table refused";
    Recorded({table});
    for (size_t i = Below(3); i > 0; --i) Table_AddRow(TableObjectOf(table));
    return "table";
  }
  std::string UndoOrRedoSteps() {
    const bool undo = Below(3) != 0;
    const size_t times = 1 + Below(2);
    for (size_t i = 0; i < times; ++i) UndoOrRedo(undo);
    return std::string(undo ? "undo x" : "redo x") + std::to_string(times);
  }

  // Objects the session makes without a command of their own are one undo
  // step, as a tool's clicks make them.
  static void Recorded(const std::vector<GObj*>& made) {
    std::vector<GObj*> chain;
    for (GObj* o : made) {
      if (o && std::find(chain.begin(), chain.end(), o) == chain.end()) chain.push_back(o);
    }
    if (chain.empty()) return;
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->workLink = chain[i + 1];
    chain.back()->workLink = nullptr;
    EXPECT_EQ(RecordObjectChainUndo(UndoDescription{kUndoCreated, 0, false, nullptr}, kUndoCreated, chain[0], false),
              0);
  }

  std::vector<GObj*> WithRow(int32_t row) const {
    std::vector<GObj*> found;
    for (GObj* o : Objects()) {
      if (o->constraint == row) found.push_back(o);
    }
    return found;
  }

  FakePictureLayer layer_;
  std::mt19937 random_{GetParam()};
};

TEST_P(SessionDocument, WhatASessionMakesOpensAgainAsItWas) {
  TenPixelSystem();
  std::string steps;
  for (size_t i = 0; i < kStepsPerSession; ++i) {
    steps += Step() + "; ";
    // A command that stopped before its dialog leaves no answer for the next.
    host_.dialogAnswers.clear();
    host_.dialogEdits.clear();
    host_.calculatorSessions.clear();
    ASSERT_EQ(OpenCalculator(), nullptr);
  }
  SCOPED_TRACE("steps: " + steps);
  // Every object follows its parents, as the writer numbers them.
  std::vector<GObj*> order = Objects();
  for (size_t i = 0; i < order.size(); ++i) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(order[i], &count);
    for (size_t k = 0; k < count; ++k) {
      EXPECT_LT(std::find(order.begin(), order.end(), parents[k]) - order.begin(), static_cast<std::ptrdiff_t>(i))
          << "object " << i << " (row " << order[i]->constraint << ") comes before its parent (row "
          << parents[k]->constraint << ", genus " << parents[k]->genus << ", kind " << parents[k]->kind << ")";
    }
  }

  ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
  document_->windowWidth = 400;
  document_->windowHeight = 300;
  sketch_->document = document_;
  ASSERT_EQ(InsertPageOrTool(document_, kAddPage, sketch_, nullptr), 0);
  const std::vector<std::string> described = DescribeSketch(sketch_);
  const std::vector<std::vector<uint8_t>> records = SketchRecords(sketch_);
  const std::vector<std::string> painted = Paint(sketch_);

  int32_t written = -1;
  const std::vector<uint8_t> bytes = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(bytes), 0) << "the document opens again whole";
  ASSERT_NE(opened_, nullptr);
  ASSERT_EQ(opened_->pageCount, 1);
  Sketch* page = opened_->pages[0];
  EXPECT_EQ(FirstDifference(DescribeSketch(page), described), "");
  EXPECT_EQ(SketchRecords(page), records);
  EXPECT_EQ(FirstDifference(Paint(page), painted), "");
  int32_t again = -1;
  EXPECT_EQ(Save(opened_, kSaveCurrent, &again), bytes);
  SetCurrentSketch(sketch_);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SessionDocument, ::testing::Range(1u, 41u));

}  // namespace
}  // namespace vgp::testing
