// Object references in a caption: every choice node is visited in document
// order, and what a choice shows is not entered.

#include "VGPCore/text/captions/text_references.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../styled/mfs_test_support.h"

namespace vgp::testing {
namespace {

using TextReferencesTest = MfsTest;

TEST_F(TextReferencesTest, EveryChoiceNodeInDocumentOrderWithoutItsAlternatives) {
  // The third choice shows a row that holds a choice of its own: that inner
  // choice is part of what is shown, not a reference of the caption.
  Tree tree = ParseOk("<H<T1xa><?1x1<T1xb>><?1x10001<T1xc>><?1x3<H<?1x9<T1xz>>>><?1<T1xe>><H<?1x2<T1xf>>>>");
  std::vector<std::pair<int32_t, int32_t>> seen;
  ForEachReferenceNode(
      tree.get(),
      [](MfsNode* node, void* data) {
        EXPECT_EQ(node->type, kMfsChoice);
        static_cast<std::vector<std::pair<int32_t, int32_t>>*>(data)->emplace_back(ReferenceIndexOf(node),
                                                                                   ReferencePartOf(node));
      },
      &seen);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 0}, {1, 1}, {3, 0}, {0, 0}, {2, 0}};
  EXPECT_EQ(seen, expected);
}

TEST_F(TextReferencesTest, AChoiceAtTheRootIsVisitedAloneAndNoTreeVisitsNothing) {
  Tree tree = ParseOk("<?1x4<H<?1x5<T1xa>>>>");
  int visits = 0;
  ForEachReferenceNode(
      tree.get(), [](MfsNode*, void* data) { ++*static_cast<int*>(data); }, &visits);
  EXPECT_EQ(visits, 1);
  ForEachReferenceNode(
      nullptr, [](MfsNode*, void* data) { ++*static_cast<int*>(data); }, &visits);
  EXPECT_EQ(visits, 1);
}

}  // namespace
}  // namespace vgp::testing
