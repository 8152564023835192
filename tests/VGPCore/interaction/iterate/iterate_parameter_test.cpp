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
    InstallHostBridge(&dialogs_);
  }
  void TearDown() override {
    InstallHostBridge(&host_);
    InteractionTest::TearDown();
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

}  // namespace
}  // namespace vgp::testing
