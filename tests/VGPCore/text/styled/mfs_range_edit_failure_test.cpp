// Every edit run with memory running out after each possible number of
// allocations: until it succeeds it fails cleanly (the tree as it was, its links
// whole, nothing leaked); when it succeeds it gives the text it gives with
// memory to spare.

#include <gtest/gtest.h>

#include <functional>

#include "VGPCore/text/styled/mfs_range_edit.h"
#include "mfs_range_edit_support.h"

namespace vgp {
namespace {

using testing::LinksAgree;
using testing::MfsEditTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Root;

class MfsEditWithoutMemory : public MfsEditTest {
 protected:
  // Runs the edit on a fresh tree with the tree it is given (null, or one the
  // edit consumes); answers whether it succeeded, and may make a second result
  // (the removed part).
  using Edit = std::function<bool(MfsNode** tree, MfsNode* given, MfsNode** second)>;

  void Sweep(const char* mfs, const char* given, const Edit& edit) {
    SCOPED_TRACE(mfs);
    std::string expected;
    std::string expectedSecond;
    {
      Root root(Edited(mfs));
      MfsNode* second = nullptr;
      ASSERT_TRUE(edit(&root.node, given ? ParseOk(given).release() : nullptr, &second));
      Root secondRoot(second);
      expected = Plain(root.node);
      expectedSecond = Plain(second);
    }
    int failures = 0;
    for (long budget = 0; budget < 1000; ++budget) {
      SCOPED_TRACE(budget);
      const long live = detail::MfsLiveNodeCount();
      Root root(Edited(mfs));
      const std::string before = PrintUtf8(root.node);
      MfsNode* second = nullptr;
      MfsNode* made = given ? ParseOk(given).release() : nullptr;
      detail::SetMfsAllocationBudget(budget);
      const bool ok = edit(&root.node, made, &second);
      detail::SetMfsAllocationBudget(-1);
      Root secondRoot(second);
      ASSERT_TRUE(LinksAgree(root.node));
      if (ok) {
        EXPECT_EQ(Plain(root.node), expected);
        EXPECT_EQ(Plain(second), expectedSecond);
        EXPECT_GT(failures, 0) << "the edit needs memory";
        return;
      }
      ++failures;
      EXPECT_EQ(second, nullptr);
      EXPECT_EQ(PrintUtf8(root.node), before);
      // What the edit was given is gone as well; the tree is all that is left.
      FreeMfsNode(root.node);
      root.node = nullptr;
      EXPECT_EQ(detail::MfsLiveNodeCount(), live);
    }
    FAIL() << "never succeeded";
  }

  Edit Replace(int start, int end) {
    return [this, start, end](MfsNode** tree, MfsNode* replacement, MfsNode** removed) {
      int s = start;
      int e = end;
      return ReplaceMfsRange(tree, State(), &s, &e, replacement, removed);
    };
  }
  Edit Insert(int position) {
    return [this, position](MfsNode** tree, MfsNode* insert, MfsNode**) {
      return InsertMfsTreeAt(tree, position, State(), insert, true);
    };
  }
  Edit Split(int position, bool insideStructures) {
    return [this, position, insideStructures](MfsNode** tree, MfsNode*, MfsNode**) {
      return SplitMfsLine(tree, position, State(), insideStructures);
    };
  }
};

TEST_F(MfsEditWithoutMemory, Removing) {
  Sweep("<T5xabcde>", nullptr, Replace(1, 3));
  Sweep("<H<T2xab><SW2<T3xcde>><T1xf>>", nullptr, Replace(1, 4));
  Sweep("<VL<T2xab><SW2<T2xcd>><T2xef>>", nullptr, Replace(1, 7));
  Sweep("<VL<T2xab><T2xcd><T2xef><F19xx1Ex20xCx>>", nullptr, Replace(1, 7));  // soft breaks
  Sweep("<H<T1xa><(<T2xbc>><T1xd>>", nullptr, Replace(0, 3));
  Sweep("<H<T1xa></<T2x12><T1x3>><T1xd>>", nullptr, Replace(0, 5));
  Sweep("<H<T1xa><!71>>", nullptr, Replace(0, 2));
}

TEST_F(MfsEditWithoutMemory, Replacing) {
  Sweep("<T5xabcde>", "<T1xX>", Replace(1, 4));
  Sweep("<T5xabcde>", "<VL<T1x1><T1x2>>", Replace(2, 2));
  Sweep("<VL<T2xab><SW2<T2xcd>><T2xef>>", "<T1xX>", Replace(1, 7));
  Sweep("<H<T1xa><(<T2xbc>><T1xd>>", "<T1xX>", Replace(3, 6));
  Sweep("<SW2<T4xabcd>>", "<!71>", Replace(1, 3));
}

TEST_F(MfsEditWithoutMemory, Inserting) {
  Sweep("<T3xabc>", "<T1xX>", Insert(1));
  Sweep("<!71>", "<T1xX>", Insert(0));
  Sweep("<VL<T2xab><T2xcd>>", "<T1xX>", Insert(4));
  Sweep("<H<T1xa></<T2x12><T1x2>>>", "<T1xX>", Insert(3));
}

TEST_F(MfsEditWithoutMemory, Splitting) {
  Sweep("<T4xabcd>", nullptr, Split(2, false));
  Sweep("<VC<T4xabcd><T2xef>>", nullptr, Split(2, false));
  Sweep("<VL<T2xab><T2xcd><T2xef><F19xx1Ex20xCx>>", nullptr, Split(4, false));
  Sweep("<H<T1xa><SW2<T2xbc>>>", nullptr, Split(3, false));
  Sweep("<H<T1xa><SW2<T2xbc>><T1xd>>", nullptr, Split(2, false));
  Sweep("<H<T1xa></<T2x12><T1x3>>>", nullptr, Split(3, true));
}

}  // namespace
}  // namespace vgp
