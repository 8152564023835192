// Object references in a caption: which choice nodes count, and counting, clearing and recording them.

#include "VGPCore/text/captions/text_references.h"

#include <gtest/gtest.h>

#include "../styled/mfs_test_support.h"
#include "VGPCore/text/styled/mfs_choice_node.h"

namespace vgp::testing {
namespace {

using TextReferencesTest = MfsTest;

// Two references to parent 1 (the second showing part 1), one to parent 3,
// one to nothing (index 0) and one inside a nested row.
constexpr std::string_view kCaption = "<H<T1xa><?1x1<T1xb>><?1x10001<T1xc>><?1x3<T1xd>><?1<T1xe>><H<?1x2<T1xf>>>>";

TEST_F(TextReferencesTest, OnlyChoiceNodesNamingAParentAreReferences) {
  Tree tree = ParseOk(kCaption);
  EXPECT_EQ(CollectChoiceReferences(3, kCountReferences, nullptr, tree.get()), 4u);
  // With two parents, the reference to parent 3 does not count.
  EXPECT_EQ(CollectChoiceReferences(2, kCountReferences, nullptr, tree.get()), 3u);
}

TEST_F(TextReferencesTest, RecordsFollowDocumentOrder) {
  Tree tree = ParseOk(kCaption);
  std::vector<TextReferenceRecord> records;
  ASSERT_EQ(CollectChoiceReferences(3, kRecordReferences, &records, tree.get()), 4u);
  ASSERT_EQ(records.size(), 4u);
  const int32_t indexes[] = {1, 1, 3, 2};
  const int32_t parts[] = {0, 1, 0, 0};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(records[i].index, indexes[i]) << i;
    EXPECT_EQ(records[i].partKind, parts[i]) << i;
    EXPECT_EQ(records[i].node->type, kMfsChoice);
  }
}

TEST_F(TextReferencesTest, ClearingEmptiesEveryReferenceAndLeavesOtherChoices) {
  Tree tree = ParseOk(kCaption);
  std::vector<TextReferenceRecord> records;
  CollectChoiceReferences(3, kRecordReferences, &records, tree.get());
  EXPECT_EQ(CollectChoiceReferences(3, kClearReferences, nullptr, tree.get()), 4u);
  for (const TextReferenceRecord& r : records) EXPECT_EQ(CurrentChoiceItem(r.node), nullptr);
  // The choice node with index 0 keeps what it shows.
  MfsNode* plain = tree->firstChild->next->next->next->next;
  ASSERT_EQ(plain->type, kMfsChoice);
  EXPECT_NE(CurrentChoiceItem(plain), nullptr);
}

}  // namespace
}  // namespace vgp::testing
