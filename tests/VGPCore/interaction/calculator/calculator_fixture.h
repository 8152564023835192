#pragma once
// A loaded calculator with a fake clock and fake caption metrics: every
// token is 10 pixels wide and 10 high, so lines and hits can be worked out
// by hand.

#include <gtest/gtest.h>

#include <string>

#include "../../../support/recording_platform.h"
#include "../../values/expressions/expression_fixtures.h"
#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_layout.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/menu_bindings.h"

namespace vgp::testing {

inline constexpr int16_t kFakeTokenWidth = 10;

inline CalculatorCaptionSize FakeCaptionSize(CalculatorState&, size_t, GraphicsPort*) {
  return {kFakeTokenWidth, 10, 8};
}

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCalculatorCaptionMeasure(&FakeCaptionSize); }
  void TearDown() override {
    EndCalculatorEdit(nullptr, nullptr);
    SetCalculatorCaptionMeasure(nullptr);
    FreeMenuItemBindings();
  }

  // Loads the tokens with the caret at the end. The display holds four
  // tokens a line (x 2, 12, 22 and 32 up to the right edge 44) and shows two
  // lines of 12 pixels.
  CalculatorState& Load(const std::string& words, uint32_t form = kFormCalculation) {
    EXPECT_EQ(LoadCalculatorTokens(Infix(words, form), u"f", 0, true), 1);
    SetCalculatorDisplayRect(Rect16{0, 0, 46, 36});
    return *OpenCalculator();
  }
  void Caret(size_t at) { SetCalculatorSelection(at, nullptr, at); }
  std::vector<ExpressionToken> Now() const { return OpenCalculator()->tokens; }

  ScopedRecordingPlatform platform;
};

}  // namespace vgp::testing
