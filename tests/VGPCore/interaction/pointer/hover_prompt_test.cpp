// The arrow's prompt over an object, reached by moving the pointer: the
// object's type and name, what a click would do to the selection and what a
// drag would move.

#include <gtest/gtest.h>

#include <string>

#include "../pointer_fixture.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/interaction/pointer/hover_prompt.h"
#include "VGPCore/interaction/status_prompt.h"

namespace vgp::testing {
namespace {

class HoverPromptTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    ResetStatusProvider();
    a_ = Named(Point(100, 100), u"A");
    b_ = Named(Point(300, 100), u"B");
    ab_ = Segment(a_, b_);  // named by its serial number only
    c_ = Named(Point(100, 300), u"C");
    d_ = Named(Point(300, 300), u"D");
    j_ = Named(Segment(c_, d_), u"j");
  }
  void TearDown() override {
    PointerTest::TearDown();
    ResetStatusProvider();
  }
  static GObj* Named(GObj* object, const char16_t* name) {
    SetUserLabel(object, name, false);
    return object;
  }
  // The prompt after the pointer moved to the point, as the idle pass shows it.
  static std::u16string PromptAt(int x, int y) {
    Move(x, y);
    std::u16string text;
    GetDeferredStatusText(text);
    return text;
  }
  static std::string Utf8(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    return out;
  }
  GObj *a_, *b_, *ab_, *c_, *d_, *j_;
};

TEST_F(HoverPromptTest, ThePromptNamesTheObjectAndWhatAClickOrADragWouldDo) {
  struct Case {
    const char* what;
    std::initializer_list<GObj*> selection;
    int x, y;
    const char* expected;
  };
  const Case cases[] = {
      {"an unselected point", {}, 100, 100, "单击以选择点 A，或拖动以移动它。"},
      {"the only selected object", {a_}, 100, 100, "拖动以移动点 A，或单击以取消选择。"},
      {"one of two selected points", {a_, b_}, 100, 100, "拖动以移动点，或单击以取消选择点 A。"},
      {"selected objects of two types", {a_, j_}, 200, 300, "拖动以移动对象，或单击以取消选择线段 j。"},
      {"an object without a name", {}, 200, 100, "单击以选择此线段，或拖动以移动它。"},
      {"an unnamed selected object", {ab_}, 200, 100, "拖动以移动此线段，或单击以取消选择。"},
      {"an unselected object beside a selection", {b_}, 200, 300, "单击以选择线段 j，或拖动以移动它。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.selection);
    ResetPointerPoint();
    EXPECT_EQ(Utf8(PromptAt(c.x, c.y)), c.expected);
    Selection_Clear();
  }
}

// The status line draws no subscript lowered: a name's subscript stands in
// subscript characters.
TEST_F(HoverPromptTest, ANameWithASubscriptIsWrittenWithSubscriptCharacters) {
  SetUserLabel(j_, u"c[1]", false);
  Select({j_});
  EXPECT_EQ(Utf8(PromptAt(200, 300)), "拖动以移动线段 c\u2081，或单击以取消选择。");
  Selection_Clear();
}

// Over objects lying on one another the prompt names the one a click would
// select instead of the selection, and a drag the selection it would carry.
TEST_F(HoverPromptTest, OverAnObjectLyingOnASelectedOneThePromptNamesTheNextClicksChoice) {
  GObj* over = Named(Segment(Point(150, 100), Point(350, 100)), u"k");
  Select({ab_});
  EXPECT_EQ(Utf8(PromptAt(200, 100)), "拖动以移动线段，或单击以改为选择线段 k。");
  Click(200, 100);
  ASSERT_TRUE(Selected(over));
  ASSERT_FALSE(Selected(ab_));
  // The walk now starts after the selected segment: a click would go back.
  ResetPointerPoint();
  EXPECT_EQ(Utf8(PromptAt(200, 100)), "拖动以移动线段，或单击以改为选择此线段。");
  Click(200, 100);
  EXPECT_TRUE(Selected(ab_));
  EXPECT_FALSE(Selected(over));
}

TEST_F(HoverPromptTest, OverACrossingThePromptOffersTheIntersection) {
  Line(Point(0, 500), Point(800, 500));
  Line(Point(600, 0), Point(600, 600));
  EXPECT_EQ(Utf8(PromptAt(601, 501)), "单击以构造交点。");
}

// The prompt follows a change of the selection or of the name under a still
// pointer as soon as the pointer moves again, and costs nothing while nothing
// it depends on changed.
TEST_F(HoverPromptTest, ThePromptIsComposedAgainOnlyWhenWhatItSaysChanged) {
  EXPECT_EQ(Utf8(PromptAt(100, 100)), "单击以选择点 A，或拖动以移动它。");
  std::u16string text;
  Move(101, 100);
  EXPECT_FALSE(GetDeferredStatusText(text));
  Select({a_});
  Move(100, 101);
  ASSERT_TRUE(GetDeferredStatusText(text));
  EXPECT_EQ(Utf8(text), "拖动以移动点 A，或单击以取消选择。");
  // Renamed while another prompt showed, the point is named anew.
  EXPECT_EQ(Utf8(PromptAt(500, 500)), "单击以选择对象，或在空白处拖动以选择多个对象。");
  SetUserLabel(a_, u"P", false);
  EXPECT_EQ(Utf8(PromptAt(100, 100)), "拖动以移动点 P，或单击以取消选择。");
}

}  // namespace
}  // namespace vgp::testing
