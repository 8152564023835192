// A free parameter is a pre-image the Iterate command takes: with one
// selected the menu item is offered, and the command opens on it with a
// calculation that depends on it to pick as its image. A calculation, which has the parameter's
// form but is not free, is not offered.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/plot_command_fixture.h"
#include "VGPCore/interaction/iterate/iterate_command.h"
#include "VGPCore/interaction/iterate/iterate_model.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

// The Iterate item of the Transform menu.
constexpr int32_t kIterateRow = 118;
constexpr int16_t kIterateText = 224;
constexpr int32_t kIterateExecute = 61;

class IterateParameterTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    RegisterValueKinds();
    // Values are quoted by their captions, as tables quote them.
    RegisterObjectCaptions();
    InstallHostBridge(&dialogs_);
    rememberedTable_ = IterateRememberedTableChoice();
  }
  void TearDown() override {
    IterateRememberTableChoice(rememberedTable_);
    InstallHostBridge(&host_);
    InteractionTest::TearDown();
    UnregisterObjectCaptions();
    RemoveValueKindRoutines();
  }
  // A free value of a plain number: a parameter.
  static GObj* Parameter(ExpressionToken digit) {
    ValueObjectParams params;
    params.tokens = {digit};
    uint16_t flags = 0;
    GObj* object = CreateFreeValueObject(&params, &flags);
    EXPECT_NE(object, nullptr);
    if (object) RecomputeObject(object, nullptr, false);
    return object;
  }
  // A calculation that is its one parent's value.
  GObj* Calculation(GObj* parent) {
    ValueObjectParams params;
    params.tokens = {token::Make(token::kParentValue, 0)};
    uint16_t flags = 0;
    GObj* object =
        CreateConstrainedObject(0, ConstraintRow{kCalculationRow}, List({parent}), &params, 0, true, false, &flags);
    EXPECT_NE(object, nullptr);
    if (object) RecomputeObject(object, nullptr, false);
    return object;
  }

  ScriptedDialogHost dialogs_;
  bool rememberedTable_ = false;
};

TEST_F(IterateParameterTest, AFreeParameterIsOfferedAndTakenAsThePreImage) {
  GObj* parameter = Parameter(1);
  GObj* calculation = Calculation(parameter);
  ASSERT_EQ(parameter->constraint, kFreeRow);

  Select({parameter});
  int32_t enabled = 0;
  const CommandState state = StateOf(kIterateRow, &enabled);
  EXPECT_EQ(enabled, 1) << "Iterate is offered for a free parameter";
  EXPECT_EQ(state.display, kIterateText);
  EXPECT_EQ(state.executeIndex, kIterateExecute);

  Select({calculation});
  StateOf(kIterateRow, &enabled);
  EXPECT_EQ(enabled, 0) << "a calculation is no pre-image";

  Select({parameter});
  std::vector<GObj*> preImages;
  dialogs_.script = [&](int kind, void* record, const DialogCompletion&) {
    if (kind != kDialogIterate) return false;
    auto& dialog = *static_cast<IterateDialogState*>(record);
    for (int32_t i = 0; i < dialog.model.n; ++i) preImages.push_back(dialog.model.preImages[i]);
    EXPECT_TRUE(IteratePick_Accept(calculation, 0, reinterpret_cast<uintptr_t>(record)))
        << "the calculation depends on the parameter: it may be its image";
    return false;
  };
  Command_Iterate(0);
  EXPECT_EQ(preImages, std::vector<GObj*>{parameter});
}

// The parameter mapped to a calculation on it makes an iteration in a program
// that has not iterated before: a value is not drawn as an iterated image, so
// what shows the iteration is its table, which the first use offers; the
// preview is there as soon as the image is picked, and OK builds the rule
// with its table.
TEST_F(IterateParameterTest, AParameterMappedToACalculationOnItIterates) {
  GObj* parameter = Parameter(1);
  ValueObjectParams params;
  params.tokens = {token::Make(token::kParentValue, 0), token::kAdd, 1};
  uint16_t flags = 0;
  GObj* next =
      CreateConstrainedObject(0, ConstraintRow{kCalculationRow}, List({parameter}), &params, 0, true, false, &flags);
  ASSERT_NE(next, nullptr);
  RecomputeObject(next, nullptr, false);

  Select({parameter});
  bool offered = false;
  dialogs_.script = [&](int kind, void* record, const DialogCompletion&) {
    if (kind != kDialogIterate) return false;
    auto& dialog = *static_cast<IterateDialogState*>(record);
    EXPECT_TRUE(IteratePick_Accept(next, 0, reinterpret_cast<uintptr_t>(record)));
    IterateDialog_AssignImage(dialog, next);
    offered = dialog.options[kOptionIterate].Available();
    return offered;
  };
  Command_Iterate(0);
  EXPECT_TRUE(offered) << "the picked image gives a preview, so Iterate is offered";
  GObj* rule = nullptr;
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
    if (o->kind == kIterationRuleKind) rule = o;
  }
  ASSERT_NE(rule, nullptr) << "OK builds the iteration";
  EXPECT_EQ(PointerList_At(rule->parents, 0), parameter);
  EXPECT_EQ(PointerList_At(rule->parents, 1), next);
  ASSERT_EQ(PointerList_Count(rule->children), 1u);
  EXPECT_EQ(static_cast<GObj*>(PointerList_At(rule->children, 0))->constraint, kIterationTableRow)
      << "the iteration shows its values in its table";
}

}  // namespace
}  // namespace vgp::testing
