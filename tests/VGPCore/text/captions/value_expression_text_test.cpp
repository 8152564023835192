// The expression text of functions and calculations, and the descriptions that
// quote it: what a user reads on the object page of the properties sheet.

#include "VGPCore/text/captions/value_expression_text.h"

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "caption_sketch_fixture.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

using token::kVariable;
// A digit's token is kDigit0 plus the digit, so this one token prints as "2" and, alone in a free
// value, makes the value 2.
constexpr ExpressionToken kTwo = token::kDigit0 + 2;

class ValueExpressionTextTest : public CaptionSketchTest {
 protected:
  // A function of x as the function dialog makes it: free without parents,
  // constrained by its parents otherwise.
  GObj* Function(std::initializer_list<GObj*> parents, std::vector<ExpressionToken> tokens, std::u16string_view name) {
    // Stays null when creation fails. The EXPECT_NE below records that without stopping, so
    // callers can still receive null and must check before use.
    GObj* f = nullptr;
    if (parents.size() == 0) {
      f = CreateFreeFunction(std::move(tokens));
      // A free function is recomputed here explicitly before its text is read.
      if (f) RecomputeObject(f, nullptr, false);
    } else {
      ValueObjectParams params;
      params.expressionClass = kFormFunctionOfX;
      params.tokens = std::move(tokens);
      f = Make(kFunctionRow, parents, &params);
    }
    EXPECT_NE(f, nullptr);
    // An empty name leaves the object with whatever name it already has.
    if (f && !name.empty()) SetUserLabel(f, name, false);
    return f;
  }
  GObj* Named(GObj* o, std::u16string_view name) {
    SetUserLabel(o, name, false);
    return o;
  }
  static std::u16string Description(GObj* o) {
    // Index 0 asks for the description, not the script step. A null expansion becomes "<null>", so
    // it shows up as a text mismatch instead of building a string from a null pointer.
    const auto text = ExpandDirectiveResource(kDescriptionList, ConstructionTemplateIndex(o, 0), o);
    return text ? std::u16string(text.get()) : u"<null>";
  }
  static std::u16string TypeOf(GObj* o) { return GetTypeNameField(GetEffectiveGenus(o), 0, 0); }
};

TEST_F(ValueExpressionTextTest, ExpressionsReadTokenByToken) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(30, 40), u"B");
  GObj* length = Named(Make(43, {Make(kSegmentRow, {a, b})}), u"AB");
  GObj* t = Named(FreeValue({kTwo}), u"t");
  // The plus sign is part of the name; the value is just 1. The name alone causes the brackets in
  // "-(t+1)*2".
  GObj* sum = Named(FreeValue({token::kDigit0 + 1}), u"t+1");
  GObj* square = Function({}, {kVariable, token::kPower, kTwo}, u"f");
  // Parent references count from 0 in the parent list. With {square, t}, call 0 prints "f(" and
  // P(1) prints "t", giving f(x+1)*t. A call or sine token brings its own opening bracket, so the
  // token lists hold only the closing one.
  struct Case {
    const char* what;
    GObj* object;
    std::u16string expected;
  } cases[] = {
      {"a function is preceded by its notation", square, u"f(x)=x^2"},
      {"a known function opens its bracket",
       Function({}, {token::kSin, kVariable, token::kCloseBracket, token::kSubtract, kTwo}, u"h"), u"h(x)=sin(x)-2"},
      // The call's argument follows as tokens of its own.
      {"a call of a parent function",
       Function({square, t},
                {token::Make(token::kFunctionCall, 0), kVariable, token::kAdd, token::kDigit0 + 1, token::kCloseBracket,
                 token::kMultiply, P(1)},
                u"g"),
       u"g(x)=f(x+1)*t"},
      {"a calculation has no notation", Calculation({length, t}, {P(0), token::kDivide, P(1)}), u"AB/t"},
      {"a name that holds an operator is bracketed",
       Calculation({sum}, {token::kSubtract, P(0), token::kMultiply, kTwo}), u"-(t+1)*2"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.object, nullptr) << c.what;
    EXPECT_EQ(Utf8(ValueObject_ExpressionText(c.object)), Utf8(c.expected)) << c.what;
  }
  // A point has no expression and null is no object; both give an empty string.
  EXPECT_EQ(ValueObject_ExpressionText(a), u"");
  EXPECT_EQ(ValueObject_ExpressionText(nullptr), u"");
}

// The object page of the properties sheet shows these texts.
TEST_F(ValueExpressionTextTest, DescriptionsOfFunctionsAndCalculationsQuoteTheirExpression) {
  GObj* f = Function({}, {kVariable, token::kPower, kTwo}, u"f");
  // Checks the template first, since the next comparison depends on it: ^A expands to the type
  // name and the name, ^Z to the expression with its notation.
  ASSERT_TRUE(GetListString(kDescriptionList, ConstructionTemplateIndex(f, 0)).starts_with(u"^A 的定义为 ^Z。"));
  EXPECT_EQ(Utf8(Description(f)), Utf8(TypeOf(f) + u" f 的定义为 f(x)=x^2。"));

  // The parent is quoted as a call, f(x)+2; its own definition x^2 is not substituted.
  GObj* g =
      Function({f}, {token::Make(token::kFunctionCall, 0), kVariable, token::kCloseBracket, token::kAdd, kTwo}, u"g");
  EXPECT_EQ(Utf8(Description(g)), Utf8(TypeOf(g) + u" g 的定义为 g(x)=f(x)+2。"));

  GObj* t = Named(FreeValue({kTwo}), u"t");
  GObj* m = Named(Calculation({t}, {P(0), token::kMultiply, kTwo}), u"m");
  // This template puts the name without a type name, and t appears by name, not as its value 2.
  EXPECT_EQ(Utf8(Description(m)), "m 是计算“t*2”的结果。");
}

}  // namespace
}  // namespace vgp::testing
