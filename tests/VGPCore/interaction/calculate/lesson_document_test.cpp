// The values of a lesson made through the commands, as a user makes them,
// saved and opened again: a calculation beside a plotted function, and a new
// parameter, come back with their values and save to the same bytes.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/calculate/calculate_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp::testing {
namespace {

constexpr int32_t kNewCalculationArgument = 0x8000;
constexpr int32_t kPlotNewFunctionArgument = 0x8005;
constexpr int32_t kEditFunctionArgument = 0x4003;
// The reader's note: objects it could not rebuild were left out.
constexpr int32_t kObjectsDroppedNote = 12;

class LessonDocument : public CalculateTest {
 protected:
  void SetUp() override {
    // The sketch starts from the program's defaults, text styles included.
    saved_ = GlobalPreferences();
    Prefs_SetDefaults(GlobalPreferences(), true);
    CalculateTest::SetUp();
    ASSERT_TRUE(StreamTable_Create());
  }
  void TearDown() override {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    if (document_) {
      // The fixture's sketch is destroyed by the fixture, not the document.
      document_->pageCount = 0;
      CoreDocument_Destroy(document_);
    }
    SetCurrentSketch(sketch_);
    StreamTable_Destroy();
    CalculateTest::TearDown();
    GlobalPreferences() = saved_;
    // The plot sampling started the pool; it must be gone before exit.
    WorkerPool_Teardown();
  }

  std::vector<uint8_t> Save(CoreDocument* document, int32_t* result) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    *result = WriteDocumentFile(h, document, kSaveCurrent);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Stream_TakeContents(h, bytes), 0);
    return bytes;
  }
  int32_t Open(const std::vector<uint8_t>& bytes) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), h), 0);
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentFile(h, nullptr, false, &opened_, outcome);
    Stream_CloseMemory(h);
    return result;
  }
  // The sketch becomes the only page of a document, saved and opened again;
  // the opened page is current afterwards.
  std::vector<uint8_t> RoundTrip() {
    EXPECT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    document_->windowWidth = 400;
    document_->windowHeight = 300;
    sketch_->document = document_;
    EXPECT_EQ(InsertPageOrTool(document_, kAddPage, sketch_, nullptr), 0);
    int32_t written = -1;
    const std::vector<uint8_t> first = Save(document_, &written);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(Open(first), 0);
    if (!opened_) return first;
    SetCurrentSketch(opened_->pages[0]);
    int32_t again = -1;
    const std::vector<uint8_t> second = Save(opened_, &again);
    EXPECT_EQ(second, first);

    EXPECT_EQ(again, 0);
    return first;
  }
  std::vector<GObj*> OpenedValues() const {
    std::vector<GObj*> values;
    for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kValueKind) values.push_back(o);
    }
    return values;
  }

  PreferencesRecord saved_;
  CoreDocument* document_ = nullptr;
  CoreDocument* opened_ = nullptr;
};

TEST_F(LessonDocument, ACalculationBesideAPlottedFunctionOpensAgain) {
  ScriptCalculator(
      [](CalculatorState&) {
        for (ExpressionToken t : Tokens("2 + 3")) InsertCalculatorToken(t);
      },
      true);
  Run(kCalculateExecute, kNewCalculationArgument);
  ScriptCalculator(
      [](CalculatorState&) {
        for (ExpressionToken t : Tokens("x")) InsertCalculatorToken(t);
      },
      true);
  Run(kCalculateExecute, kPlotNewFunctionArgument);
  ASSERT_EQ(WithRow(kFunctionPlotRow).size(), 1u);
  RoundTrip();
  ASSERT_NE(opened_, nullptr);
  const std::vector<GObj*> values = OpenedValues();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_DOUBLE_EQ(Value(values[0]), 5);
}

// The user's steps: a plotted function of x alone, edited to 2x, a new
// parameter a made after it, the function edited to a x. The function is then
// built on a and goes behind it, so that the document opens again with the
// function, its plot and their values.
TEST_F(LessonDocument, AFunctionEditedToTakeALaterParameterOpensAgain) {
  const auto edit = [&](GObj* function, std::function<void()> write) {
    Select({function});
    ScriptCalculator(
        [write](CalculatorState& state) {
          state.tokens.clear();
          state.selectionStart = state.selectionEnd = 0;
          write();
        },
        true);
    Run(kCalculateExecute, kEditFunctionArgument);
  };
  ScriptCalculator([](CalculatorState&) { InsertCalculatorToken(token::kVariable); }, true);
  Run(kCalculateExecute, kPlotNewFunctionArgument);
  const std::vector<GObj*> functions = Functions();
  ASSERT_EQ(functions.size(), 1u);
  GObj* f = functions[0];
  edit(f, [] {
    for (ExpressionToken t : Tokens("2 * x")) InsertCalculatorToken(t);
  });
  host_.dialogAnswers.push_back(true);
  Run(kNewParameterExecute, 0);
  GObj* a = sketch_->lastObject;
  ASSERT_TRUE(IsParameter(a));
  edit(f, [a] {
    PickCalculatorOperand(a);
    InsertCalculatorToken(token::kMultiply);
    InsertCalculatorToken(token::kVariable);
  });
  EXPECT_EQ(ParentsOfObject(f), std::vector<GObj*>{a});
  EXPECT_EQ(f->constraint, kFunctionRow) << "a function built on a value";
  EXPECT_GT(f->constructionIndex, a->constructionIndex) << "the function follows its new parent";
  EXPECT_DOUBLE_EQ(At(f, 3), 3);

  RoundTrip();
  ASSERT_NE(opened_, nullptr);
  const std::vector<GObj*> values = OpenedValues();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(ParentsOfObject(values[1]), std::vector<GObj*>{values[0]});
  EXPECT_DOUBLE_EQ(At(values[1], 3), 3);
  size_t plots = 0;
  for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) plots += o->constraint == kFunctionPlotRow;
  EXPECT_EQ(plots, 1u);
  // Undone, the function is of x alone again, and free.
  SetCurrentSketch(sketch_);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(ParentsOfObject(f).empty());
  EXPECT_EQ(f->constraint, kFreeRow);
}

// Earlier builds wrote such a function as a free object without its parents.
// It cannot be rebuilt: it is left out with its plot, and the rest of the
// document opens as a copy with the note that says so, not as a lack of memory.
TEST_F(LessonDocument, AFunctionWrittenWithoutTheValuesItNamesIsLeftOutWithANote) {
  GObj* a = Parameter(1);
  GObj* f = Function({a}, "P0 * x");
  ASSERT_NE(f, nullptr);
  GObj* system = TenPixelSystem();
  ASSERT_NE(Make(kFunctionPlotRow, {f, system}), nullptr);
  f->constraint = kFreeRow;
  ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
  sketch_->document = document_;
  ASSERT_EQ(InsertPageOrTool(document_, kAddPage, sketch_, nullptr), 0);
  int32_t written = -1;
  const std::vector<uint8_t> bytes = Save(document_, &written);
  ASSERT_EQ(written, 0);
  f->constraint = kFunctionRow;
  EXPECT_EQ(Open(bytes), kObjectsDroppedNote);
  ASSERT_NE(opened_, nullptr);
  const std::vector<GObj*> values = OpenedValues();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_TRUE(IsParameter(values[0]));
  for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
    EXPECT_NE(o->constraint, kFunctionPlotRow) << "the plot of the function left out";
  }
  SetCurrentSketch(sketch_);
}

TEST_F(LessonDocument, ANewParameterComesBackWithItsValue) {
  host_.dialogAnswers.push_back(true);
  Run(kNewParameterExecute, 0);
  GObj* parameter = sketch_->lastObject;
  ASSERT_NE(parameter, nullptr);
  ASSERT_TRUE(parameter->defined);
  ASSERT_DOUBLE_EQ(Value(parameter), 1);
  RoundTrip();
  ASSERT_NE(opened_, nullptr);
  const std::vector<GObj*> values = OpenedValues();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_TRUE(values[0]->defined);
  EXPECT_DOUBLE_EQ(Value(values[0]), 1);
}

TEST_F(LessonDocument, HideAndShowButtonsSaveAfterTheyRan) {
  GObj* centre = Point(100, 100);
  GObj* through = Point(150, 100);
  GObj* circle = Make(kCircleCentrePointRow, {centre, through});
  ASSERT_NE(circle, nullptr);
  GObj* hide = Button_Create(kHideButton, {circle}, nullptr, false, false);
  GObj* show = Button_Create(kShowButton, {circle}, nullptr, false, false);
  ASSERT_NE(hide, nullptr);
  ASSERT_NE(show, nullptr);
  // Without the fade they act at once, not over the next ticks.
  for (GObj* button : {hide, show}) ButtonOf(button)->options &= static_cast<uint16_t>(~button_option::kFade);
  Button_Click(hide);
  ASSERT_NE(circle->visibility, kObjectShown);
  RoundTrip();
  ASSERT_NE(opened_, nullptr);
  // The circle comes back hidden, and the opened buttons still work on it.
  GObj* read = nullptr;
  GObj* readShow = nullptr;
  for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
    if (o->constraint == kCircleCentrePointRow) read = o;
    if (o->kind == kButtonKind && ButtonOf(o)->type == kShowButton) readShow = o;
  }
  ASSERT_NE(read, nullptr);
  ASSERT_NE(readShow, nullptr);
  EXPECT_NE(read->visibility, kObjectShown);
  Button_Click(readShow);
  EXPECT_EQ(read->visibility, kObjectShown);
}

}  // namespace
}  // namespace vgp::testing
