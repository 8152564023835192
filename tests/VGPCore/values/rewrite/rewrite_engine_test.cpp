// The rewriter's limits: the constant pool, replacements at one node,
// cancellation, and whole rewrites that end in canonical forms.

#include "VGPCore/values/rewrite/rewrite_engine.h"

#include <gtest/gtest.h>

#include "VGPCore/values/rewrite/rewrite_driver.h"
#include "rewrite_fixtures.h"

namespace vgp {
namespace {

using testing::Postfix;
using testing::Text;

// Drives the rewrite engine to its edges: a constant pool that fills up, too many replacements at
// one node, too many passes, and cancellation after a set number of polls. Buffers are changed in
// place, so a new one is built for each run, mostly from postfix words, and its text or pool is
// compared afterwards. Tests of the final result go through RewriteExpression, which empties the
// buffer when it fails. Tests of the state at the moment of stopping build a RewriteEngine on the
// buffer and read endState and the pool directly.
int Rewrite(CompiledExpression& buffer, std::vector<ParentKey>& parents,
            const rewrite::RewriteFunctions* functions = nullptr,
            rewrite::RewriteCancellation* cancellation = nullptr) {
  return RewriteExpression(parents, functions, cancellation, buffer);
}

struct WholeCase {
  const char* before;
  const char* after;
};

class RewriteWholeTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(RewriteWholeTest, EndsInCanonicalForm) {
  CompiledExpression buffer = Postfix(GetParam().before);
  std::vector<ParentKey> parents;
  ASSERT_EQ(Rewrite(buffer, parents), kRewriteResultOk);
  EXPECT_EQ(Text(buffer), GetParam().after);
  // Constants nothing uses any more are gone.
  std::vector<bool> used(buffer.constants.size(), false);
  // Slot 0 belongs to x, whose token is a constant with operand 0. It stays in the pool even when
  // the result has no x, as in "5", so it counts as used.
  used[0] = true;
  // Operands index the pool in the constant classes alone; those of parent values and calls index
  // the parent list and must not be counted here.
  for (ExpressionToken t : buffer.tokens)
    if (token::ClassOf(t) >= token::kConstant && token::ClassOf(t) <= token::kDistanceConstant)
      used[token::OperandOf(t)] = true;
  for (size_t i = 0; i < used.size(); ++i) EXPECT_TRUE(used[i]) << "pool slot " << i << " unused";
}

INSTANTIATE_TEST_SUITE_P(Examples, RewriteWholeTest,
                         ::testing::Values(WholeCase{"x 3 ^ d/dx", "x 2 ^ 3 *"}, WholeCase{"2 3 +", "5"},
                                           WholeCase{"x x +", "x 2 *"}, WholeCase{"x x *", "x 2 ^"},
                                           WholeCase{"x 1 ^", "x"}, WholeCase{"x 0 ^", "1"},
                                           WholeCase{"x 1 + 2 ^", "1 x 2 * + x 2 ^ +"}, WholeCase{"6 4 /", "3 2 /"},
                                           WholeCase{"0.25", "1 4 /"}, WholeCase{"e ln", "1"}, WholeCase{"10 log", "1"},
                                           WholeCase{"x sqrt", "x 1 2 / ^"}, WholeCase{"-3 abs", "3"},
                                           WholeCase{"x 5 -", "-5 x +"}, WholeCase{"x sin neg", "x sin -1 *"},
                                           WholeCase{"x 2 ^ 3 x * + d/dx", "3 x 2 * +"},
                                           WholeCase{"x 1 + ()", "1 x +"}));

TEST(RewriteConstants, ReusesAValueAlreadyInThePool) {
  CompiledExpression buffer = Postfix("x 2 + 7 *");
  std::vector<ParentKey> parents;
  rewrite::RewriteEngine engine(buffer, parents, nullptr, nullptr);
  // Postfix fills the pool as {0, 2, 7}, so 7 is found at slot 2 and 2 at slot 1 without growth.
  // 0.5 is new and goes to the end, slot 3.
  EXPECT_EQ(engine.AddRewriteConstant(7), 2);
  EXPECT_EQ(engine.AddRewriteConstant(2), 1);
  EXPECT_EQ(buffer.constants.size(), 3u);
  EXPECT_EQ(engine.AddRewriteConstant(0.5), 3);
  EXPECT_EQ(buffer.constants.size(), 4u);
}

// A buffer whose pool holds 4,095 constants; `usedStep` 1 uses every one, 2
// every other one (in a sum of angle constants, which no rule folds).
CompiledExpression FullPool(int usedStep) {
  CompiledExpression buffer;
  buffer.constants.push_back(0);
  for (int i = 1; i <= 4095; ++i) buffer.constants.push_back(1000 + i);
  // Descending indices keep the sum in the order the rules leave it.
  bool first = true;
  for (int i = 4095; i >= 1; --i) {
    // With a step of 2 the odd slots 1, 3, ... 4095 stay in use, which makes 2,048 constants; the
    // even ones are left in the pool with no token referring to them.
    if ((i - 1) % usedStep != 0) continue;
    buffer.tokens.push_back(token::Make(token::kAngleConstant, static_cast<std::uint32_t>(i)));
    if (!first) buffer.tokens.push_back(token::kAdd);
    first = false;
  }
  return buffer;
}

TEST(RewriteConstants, FullPoolOfUsedConstantsEndsWithPoolFull) {
  CompiledExpression buffer = FullPool(1);
  std::vector<ParentKey> parents;
  rewrite::RewriteEngine engine(buffer, parents, nullptr, nullptr);
  // Slot 0 and 4,095 constants make 4,096 entries, all in use, so compaction can free nothing. The
  // failed call returns -1 and must leave the pool as it was; the lookup below works even after
  // the engine has recorded its end state.
  EXPECT_EQ(engine.AddRewriteConstant(0.5), -1);
  EXPECT_EQ(engine.endState(), rewrite::kRewritePoolFull);
  EXPECT_EQ(buffer.constants.size(), 4096u);
  // A value already there is still found.
  EXPECT_EQ(engine.AddRewriteConstant(1007), 7);
}

TEST(RewriteConstants, FullPoolWithUnusedConstantsIsCompactedFirst) {
  CompiledExpression buffer = FullPool(2);
  const std::string before = Text(buffer);
  std::vector<ParentKey> parents;
  rewrite::RewriteEngine engine(buffer, parents, nullptr, nullptr);
  const int index = engine.AddRewriteConstant(0.5);
  EXPECT_EQ(engine.endState(), rewrite::kRewriteUnchanged);
  // Compaction keeps slot 0 and the 2,048 used constants in slots 1 to 2048, so the new value
  // lands at 2049 and the pool holds 2,050 entries.
  EXPECT_EQ(index, 2049);
  EXPECT_EQ(buffer.constants.size(), 2050u);
  // The tokens were renumbered onto the values they had.
  EXPECT_EQ(Text(buffer), before);
}

TEST(RewriteConstants, DerivativeNeedingAConstantInAFullPoolIsTooComplex) {
  CompiledExpression buffer = FullPool(1);
  buffer.tokens.push_back(token::kDerivative);
  std::vector<ParentKey> parents{testing::ObjectKey(1)};
  EXPECT_EQ(Rewrite(buffer, parents), kRewriteResultTooComplex);
  // A failed rewrite hands back nothing half done: tokens, constants and the parent list are all
  // emptied, and a caller that still needs the input must keep its own copy.
  EXPECT_TRUE(buffer.tokens.empty());
  EXPECT_TRUE(buffer.constants.empty());
  EXPECT_TRUE(parents.empty());
}

TEST(RewriteConstants, CompactionRenumbersEveryConstantClass) {
  CompiledExpression buffer = Postfix("x 9 + d:8 + a:7 + 6 +");
  // The pool starts as {0, 9, 8, 7, 6}. With the token for 9 gone, the distance, angle and plain
  // constants in slots 2, 3 and 4 must all move down by one, or their tokens would read a
  // neighbour's value.
  buffer.tokens.erase(buffer.tokens.begin() + 1, buffer.tokens.begin() + 3);  // drop "9 +"
  std::vector<ParentKey> parents;
  rewrite::RewriteEngine engine(buffer, parents, nullptr, nullptr);
  engine.CompactRewriteConstants();
  EXPECT_EQ(Text(buffer), "x d:8 + a:7 + 6 +");
  EXPECT_EQ(buffer.constants, (std::vector<double>{0, 8, 7, 6}));
}

// Bracket markers nested n deep are removed one per replacement at the root.
CompiledExpression NestedMarkers(int n) {
  CompiledExpression buffer = Postfix("x");
  buffer.tokens.insert(buffer.tokens.end(), static_cast<size_t>(n), token::kBracketMarker);
  return buffer;
}

TEST(RewriteLimits, ThreeHundredOneReplacementsAtOneNodeAreAllowed) {
  CompiledExpression buffer = NestedMarkers(301);
  std::vector<ParentKey> parents;
  EXPECT_EQ(Rewrite(buffer, parents), kRewriteResultOk);
  EXPECT_EQ(Text(buffer), "x");
}

TEST(RewriteLimits, TheThreeHundredSecondReplacementIsTooComplex) {
  CompiledExpression buffer = NestedMarkers(302);
  std::vector<ParentKey> parents;
  rewrite::RewriteEngine engine(buffer, parents, nullptr, nullptr);
  // x is token 0 and the markers are tokens 1 to 302, so the root is at 302. The pass is run on
  // the engine itself because RewriteExpression would empty the buffer and hide how far it got.
  std::ptrdiff_t cursor = 302;
  engine.RewritePass(cursor);
  EXPECT_EQ(engine.endState(), rewrite::kRewriteTooComplex);
  // 301 markers went; one is left around x.
  EXPECT_EQ(Text(buffer), "x ()");

  CompiledExpression again = NestedMarkers(302);
  EXPECT_EQ(Rewrite(again, parents), kRewriteResultTooComplex);
  EXPECT_TRUE(again.tokens.empty());
}

// x + 1 changes in its first pass (the sum is put in order) and not in its
// second: a limit of one pass before the check lets both run, none stops it.
TEST(RewriteLimits, PassesBeyondTheLimitAreTooComplex) {
  CompiledExpression ordered = Postfix("x 1 +");
  std::vector<ParentKey> parents;
  EXPECT_EQ(RewriteExpressionWithPassLimit(parents, nullptr, nullptr, ordered, 1), kRewriteResultOk);
  EXPECT_EQ(Text(ordered), "1 x +");

  CompiledExpression stopped = Postfix("x 1 +");
  // With a limit of 0 the first pass still runs, but since it changed the sum, the check that
  // follows it ends the rewrite.
  EXPECT_EQ(RewriteExpressionWithPassLimit(parents, nullptr, nullptr, stopped, 0), kRewriteResultTooComplex);
  EXPECT_TRUE(stopped.tokens.empty());

  // Already in order, one pass finds nothing to change.
  CompiledExpression still = Postfix("1 x +");
  EXPECT_EQ(RewriteExpressionWithPassLimit(parents, nullptr, nullptr, still, 0), kRewriteResultOk);
}

TEST(RewriteLimits, CancellationStopsAtTheNextNode) {
  for (int poll : {1, 2, 5}) {
    CompiledExpression buffer = Postfix("x sin x cos * x 2 ^ + d/dx");
    std::vector<ParentKey> parents{testing::ObjectKey(3)};
    testing::CancelAt cancel(poll);
    EXPECT_EQ(Rewrite(buffer, parents, nullptr, &cancel), kRewriteResultInterrupted) << poll;
    // Equality shows two things: the engine stopped at the first poll that answered true, and it
    // did not poll again while unwinding.
    EXPECT_EQ(cancel.polls, poll);
    EXPECT_TRUE(buffer.tokens.empty());
    EXPECT_TRUE(parents.empty());
  }
}

TEST(RewriteLimits, EveryNodeVisitedIsPolled) {
  CompiledExpression buffer = Postfix("x 1 +");
  std::vector<ParentKey> parents;
  // The threshold is too high to be reached, so this object merely counts polls.
  testing::CancelAt never(1000000);
  ASSERT_EQ(Rewrite(buffer, parents, nullptr, &never), kRewriteResultOk);
  // Pass 1: + top-down, 1, x, + bottom-up, and the swapped sum's second pass.
  EXPECT_GE(never.polls, 8);
  EXPECT_EQ(Text(buffer), "1 x +");
}

TEST(RewriteStart, RecordsHoldTheStartExpressions) {
  CompiledExpression c;
  ASSERT_EQ(CopyCompiledExpression(DerivativeStartRecord(), c), kRewriteResultOk);
  // The tokens are spelled as raw numbers on purpose of comparison: Postfix builds its tokens from
  // the named constants and would follow a renumbering without any test noticing.
  EXPECT_EQ(c.tokens, (std::vector<ExpressionToken>{0x3000, 0x7000, 0x200D}));
  EXPECT_EQ(c.constants, (std::vector<double>{0}));
  EXPECT_TRUE(DerivativeStartRecord().rewrite);
  ASSERT_EQ(CopyCompiledExpression(ApproximateStartRecord(), c), kRewriteResultOk);
  EXPECT_EQ(c.tokens, (std::vector<ExpressionToken>{0x3001, 0x3000, 0x1001, 0x7000, 0x3001, 0x3000, 0x1000, 0x7000,
                                                    0x1001, 0x3002, 0x1003}));
  EXPECT_EQ(c.constants, (std::vector<double>{0, 0.005, 0.01}));
  EXPECT_FALSE(ApproximateStartRecord().rewrite);
}

}  // namespace
}  // namespace vgp
