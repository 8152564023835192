// The order of a tool's givens: assumed givens first, each group keeping its
// order, as the registered test of the assumed mark says.

#include "VGPCore/document/file/tool_givens.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp::testing {
namespace {

std::set<const GObj*> g_assumed;
bool IsInAssumedSet(const GObj* object) { return g_assumed.count(object) != 0; }

class ToolGivenOrder : public ::testing::Test {
 protected:
  void SetUp() override { SetAssumedGivenTest(IsInAssumedSet); }
  void TearDown() override {
    SetAssumedGivenTest(nullptr);
    g_assumed.clear();
  }
  // Only the addresses matter to the order; the objects are never read.
  GObj* Object(int i) { return reinterpret_cast<GObj*>(&storage_[i]); }
  std::vector<int> Order(const std::vector<GenusPair>& givens) {
    std::vector<int> out;
    for (const GenusPair& pair : givens) out.push_back(pair.genus);
    return out;
  }
  long storage_[8] = {};
};

TEST_F(ToolGivenOrder, AssumedGivensMoveFirstAndEachGroupKeepsItsOrder) {
  struct Case {
    std::vector<int> assumed;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{}, {0, 1, 2, 3, 4}},     {{4}, {4, 0, 1, 2, 3}}, {{1, 3}, {1, 3, 0, 2, 4}}, {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {{2, 4}, {2, 4, 0, 1, 3}},
  };
  for (const Case& c : cases) {
    g_assumed.clear();
    for (int i : c.assumed) g_assumed.insert(Object(i));
    std::vector<GenusPair> givens;
    for (int i = 0; i < 5; ++i) givens.push_back(GenusPair{Object(i), i});
    SortToolGivens(givens.data(), static_cast<int32_t>(givens.size()));
    EXPECT_EQ(Order(givens), c.expected);
  }
}

TEST_F(ToolGivenOrder, WithoutARegisteredTestNoGivenIsAssumed) {
  SetAssumedGivenTest(nullptr);
  g_assumed.insert(Object(1));
  EXPECT_FALSE(IsAssumedGiven(Object(1)));
  std::vector<GenusPair> givens = {{Object(0), 0}, {Object(1), 1}};
  SortToolGivens(givens.data(), 2);
  EXPECT_EQ(Order(givens), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace vgp::testing
