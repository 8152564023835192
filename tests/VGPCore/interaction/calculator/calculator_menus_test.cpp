// The calculator's menus: their items, separators and checks, and what
// choosing an item does to the model.

#include "VGPCore/interaction/calculator/calculator_menus.h"

#include "VGPCore/interaction/calculator/calculator_captions.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "calculator_fixture.h"

#include <cstdio>

namespace vgp::testing {
namespace {

// Builds one calculator menu at a time and checks the list that CalculatorMenuItems then returns,
// or executes items and checks what they did to the open model. The list is shared state: a
// successful build replaces it, and a command is looked up in the menu built last, so each test
// builds the right menu before it executes anything. Layout turns the list into short strings for
// comparison, while the results of choosing are read as tokens through Now or directly from the
// CalculatorState.
class CalculatorMenusTest : public CalculatorTest {
 protected:
  // The built menu outlives the test body, so it is freed here, before the fixture's own teardown
  // runs.
  void TearDown() override {
    FreeCalculatorMenu();
    CalculatorTest::TearDown();
  }
  // Each item's command, with "|" standing for a separator before it.
  static std::vector<std::string> Layout() {
    std::vector<std::string> out;
    for (const CalculatorMenuItem& item : CalculatorMenuItems()) {
      EXPECT_NE(item.caption, nullptr) << item.command;
      char text[16];
      // The command is written in upper-case hex, so a checked 0x8000 after a separator reads
      // "|8000*". Even eight hex digits with both marks and the terminator take 11 of the 16
      // bytes.
      std::snprintf(text, sizeof text, "%s%X%s", item.separatorBefore ? "|" : "", static_cast<unsigned>(item.command),
                    item.checked ? "*" : "");
      out.push_back(text);
    }
    return out;
  }
};

TEST_F(CalculatorMenusTest, EachMenuHoldsItsItemsInGroups) {
  Load("", kFormFunctionOfX);
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorValuesMenu));
  EXPECT_EQ(Layout(), (std::vector<std::string>{"F", "|8000", "|D", "E"}))
      << "the variable, New Parameter, pi and e: an empty value list adds no group";
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorFunctionsMenu));
  EXPECT_EQ(Layout(), (std::vector<std::string>{"2000", "2001", "2002", "2003", "2004", "2005", "|2006", "2007", "2008",
                                                "2009", "200A", "200B", "200C"}));
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorUnitsMenu));
  EXPECT_EQ(Layout(), (std::vector<std::string>{"200", "201", "202", "|100", "101"}));
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorEquationMenu));
  // Each group has one checked item. 8000 is also in the values menu, so a command number means
  // something only together with the menu that is built.
  EXPECT_EQ(Layout(), (std::vector<std::string>{"8010", "8011*", "|8000*", "8001", "8002", "8003"}));
  // A failed build must also empty the list, or the equation items from the build before would
  // still be offered.
  EXPECT_FALSE(BuildCalculatorMenu(4));
  EXPECT_TRUE(CalculatorMenuItems().empty());

  EndCalculatorEdit(nullptr, nullptr);
  Load("");
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorValuesMenu));
  EXPECT_EQ(Layout(), (std::vector<std::string>{"8000", "|D", "E"})) << "a calculation has no variable";
}

TEST_F(CalculatorMenusTest, ValuesFunctionsAndUnitsInsertTheirTokens) {
  Load("3");
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorUnitsMenu));
  ExecuteCalculatorMenuItem(token::kDistanceUnit + 1);
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorFunctionsMenu));
  EXPECT_EQ(FindCalculatorMenuObject(token::kSqrt), nullptr) << "a function of the list is no object";
  ExecuteCalculatorMenuItem(token::kMultiply);  // not an item of this menu
  ExecuteCalculatorMenuItem(token::kSqrt);
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorValuesMenu));
  ExecuteCalculatorMenuItem(token::kPi);
  // The root brings its closing bracket and leaves the caret before it, so pi lands inside. No
  // multiplication sign appears: the foreign command changed nothing.
  EXPECT_EQ(Now(), Tokens("3 cm sqrt pi )"));
}

TEST_F(CalculatorMenusTest, TheEquationMenuRenamesTheVariableAndRebuildsThePreview) {
  CalculatorState& state = Load("2 * x + x", kFormFunctionOfX);
  LayoutCalculator(nullptr);
  // Captions are made by hand so the test can see which ones are dropped. Items run parallel to
  // the tokens, so the variable of "2 * x + x" is at 2 and 4.
  for (size_t i = 0; i < state.items.size(); ++i) state.items[i].caption = CreateTokenCaption(state.tokens[i]);
  // Cleared first, so that a later true can only come from the executed item.
  state.previewRefresh = false;
  ASSERT_TRUE(BuildCalculatorMenu(kCalculatorEquationMenu));
  ExecuteCalculatorMenuItem(kEquationFormItem + kFormFunctionOfX);
  EXPECT_FALSE(state.previewRefresh) << "the form it already has";
  EXPECT_NE(state.items[2].caption, nullptr);
  ExecuteCalculatorMenuItem(kEquationFormItem + kFormPolarOfTheta);
  EXPECT_EQ(state.form, kFormPolarOfTheta);
  EXPECT_TRUE(state.previewRefresh);
  EXPECT_EQ(state.items[2].caption, nullptr);
  EXPECT_EQ(state.items[4].caption, nullptr);
  EXPECT_NE(state.items[0].caption, nullptr) << "only the variable's captions go";
  EXPECT_NE(state.items[1].caption, nullptr);

  state.previewRefresh = false;
  ExecuteCalculatorMenuItem(kShowBySymbolItem);
  EXPECT_FALSE(state.named);
  EXPECT_TRUE(state.previewRefresh);
  ExecuteCalculatorMenuItem(kShowByNameItem);
  EXPECT_TRUE(state.named);
  EXPECT_EQ(Now(), Tokens("2 * x + x")) << "the tokens stay";
}

}  // namespace
}  // namespace vgp::testing
