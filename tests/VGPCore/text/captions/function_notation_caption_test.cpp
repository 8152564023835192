// Function notation: a name and its argument in round brackets, set as labels.

#include "VGPCore/text/captions/function_notation_caption.h"

#include <gtest/gtest.h>

#include "../styled/mfs_test_support.h"

namespace vgp::testing {
namespace {

using FunctionNotationTest = MfsTest;

// Checks the notation by its exact markup: Raw() parses and prints without normalising, so the
// built rows must match node for node.
std::string Raw(std::string_view mfs) { return PrintUtf8(ParseOk(mfs).get()); }

// With both flags true, the names get the SS2 style and " = " follows.
TEST_F(FunctionNotationTest, NameAndArgumentAreSetAsLabels) {
  MfsNode* row = nullptr;
  ASSERT_TRUE(BuildFunctionNotationCaption(u"f", u"x", true, nullptr, true, &row));
  Tree tree(row);
  EXPECT_EQ(PrintUtf8(tree.get()), Raw("<H<SS2<T'f'>><(<SS2<T'x'>>><T' = '>>"));
}

TEST_F(FunctionNotationTest, AppendsToItsParentAndKeepsSubscripts) {
  Tree parent(CreateMfsNode(kMfsRow, nullptr, 0));
  // "g[1]" becomes a subscript node; with both flags false there is neither style nor equals sign.
  ASSERT_TRUE(BuildFunctionNotationCaption(u"g[1]", u"t", false, parent.get(), false));
  EXPECT_EQ(PrintUtf8(parent.get()), Raw("<H<H<-<T'g'><T'1'>><(<T't'>>>>"));
}

TEST_F(FunctionNotationTest, NothingIsLeftWhenMemoryRunsOut) {
  Tree parent(CreateMfsNode(kMfsRow, nullptr, 0));
  detail::SetMfsAllocationBudget(2);
  EXPECT_FALSE(BuildFunctionNotationCaption(u"f", u"x", true, parent.get(), true));
  // Lifts the limit before checking, since it would otherwise outlast this test.
  detail::SetMfsAllocationBudget(-1);
  EXPECT_EQ(parent->firstChild, nullptr);
}

}  // namespace
}  // namespace vgp::testing
