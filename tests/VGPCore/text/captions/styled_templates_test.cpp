// The default-style wrapper and styled templates.

#include "VGPCore/text/captions/styled_templates.h"

#include <gtest/gtest.h>

#include "../styled/mfs_test_support.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/text/styled/default_text_styles.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp::testing {
namespace {

// Checks how a tree is wrapped in the global default text style and how a styled template joins a
// row. The style lives in global preferences, so the fixture saves the record and restores it
// after each test.
class StyledTemplatesTest : public MfsTest {
 protected:
  void SetUp() override {
    MfsTest::SetUp();
    saved_ = GlobalPreferences().sketch.textStyles[2];
  }
  void TearDown() override {
    GlobalPreferences().sketch.textStyles[2] = saved_;
    MfsTest::TearDown();
  }
  // Clears the record before filling it from the front, so fields not given are zero and an empty
  // list gives the all-zero style.
  static void DefaultStyle(std::initializer_list<int16_t> fields) {
    ObjectAppearance& style = GlobalPreferences().sketch.textStyles[2];
    style = {};
    size_t i = 0;
    for (const int16_t f : fields) style.fields[i++] = f;
  }
  ObjectAppearance saved_;
};

TEST_F(StyledTemplatesTest, TheDefaultStyleWrapsATreeUnlessItIsAllZero) {
  DefaultStyle({});
  // The tree is released into the wrapper, and the result, wrapped or not, is owned by the new
  // Tree.
  Tree plain(WrapInDefaultStyle(ParseOk("<T'a'>").release()));
  EXPECT_EQ(PrintUtf8(plain.get()), "<T1xa>");
  // Font 5, 14 points, bold.
  DefaultStyle({5, 14, 2});
  Tree styled(WrapInDefaultStyle(ParseOk("<T'a'>").release()));
  ASSERT_EQ(styled->type, kMfsStyleNode);
  const MfsStyle& style = static_cast<MfsStyleNode*>(styled.get())->style;
  EXPECT_EQ(style[kStyleFont], 5);
  EXPECT_EQ(style[kStyleSize], 14);
  EXPECT_EQ(style[kStyleWeight], 2);
  // Font 1 stands for the font of default style 2.
  DefaultStyle({1, 14});
  MfsStyle fallback;
  // Read after the preference is set, so both sides see the same defaults.
  GetDefaultTextStyle(fallback, 2);
  Tree standIn(WrapInDefaultStyle(ParseOk("<T'a'>").release()));
  ASSERT_EQ(standIn->type, kMfsStyleNode);
  EXPECT_EQ(static_cast<MfsStyleNode*>(standIn.get())->style[kStyleFont], fallback[kStyleFont]);
}

TEST_F(StyledTemplatesTest, AStyledTemplateIsAppendedOnlyWhenItParses) {
  DefaultStyle({5, 14});
  Tree row = ParseOk("<H<T'x'>>");
  MfsNode* out = nullptr;
  EXPECT_EQ(ParseStyledTemplate(u"<T'a'>", row.get(), nullptr, &out), kMfsParseOk);
  ASSERT_NE(out, nullptr);
  // The row owns the appended node, so the node gets no Tree of its own.
  EXPECT_EQ(out->parent, row.get());
  EXPECT_EQ(MfsChildCountOf(row.get()), 2);
  // The closing bracket is missing. The earlier pointer is overwritten with null, and the row
  // keeps its two children.
  EXPECT_EQ(ParseStyledTemplate(u"<T'a'", row.get(), nullptr, &out), kMfsParseSyntax);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(MfsChildCountOf(row.get()), 2);
}

}  // namespace
}  // namespace vgp::testing
