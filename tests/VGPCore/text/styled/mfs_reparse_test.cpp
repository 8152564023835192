// Copies of trees through their text form.

#include "VGPCore/text/styled/mfs_reparse.h"

#include <gtest/gtest.h>

#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "mfs_test_support.h"

namespace vgp::testing {
namespace {

using MfsReparseTest = MfsTest;

TEST_F(MfsReparseTest, AReparsedTreeFreezesChoicesAndMayDropFontsAndColumns) {
  Tree tree = ParseOk("<H<SP3#12W2<T'a'>><?2<T'one'><T'two'>>>");
  // The first flag flattens columns and the second drops font and size. With both off, the copy
  // still replaces the choice with its current alternative, here the second.
  Tree copy(ReparseMfsTree(false, false, tree.get()));
  ASSERT_NE(copy, nullptr);
  // The expected tree goes through the same parser and printer, so the comparison does not depend
  // on how the printer spells text.
  EXPECT_EQ(PrintUtf8(copy.get()), PrintUtf8(ParseOk("<H<SP3#12W2<T'a'>><T'two'>>").get()));
  Tree stripped(ReparseMfsTree(false, true, tree.get()));
  ASSERT_NE(stripped, nullptr);
  // P3 and #12 both go, while the weight W2 stays.
  EXPECT_EQ(PrintUtf8(stripped.get()), PrintUtf8(ParseOk("<H<SW2<T'a'>><T'two'>>").get()));
  // The source is untouched.
  EXPECT_EQ(static_cast<MfsStyleNode*>(tree->firstChild)->style[kStyleFont], 3);
  Tree column(CreateMfsNode(kMfsColumn, nullptr, 0));
  CreateTextNode(CreateMfsNode(kMfsRow, column.get(), 0), u"a");
  CreateTextNode(CreateMfsNode(kMfsRow, column.get(), 0), u"b");
  Tree kept(ReparseMfsTree(false, false, column.get()));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->type, kMfsColumn);
  // With the first flag set, the same two-row column comes back under a root of another type.
  Tree flat(ReparseMfsTree(true, false, column.get()));
  ASSERT_NE(flat, nullptr);
  EXPECT_NE(flat->type, kMfsColumn);
}

}  // namespace
}  // namespace vgp::testing
