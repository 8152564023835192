// The iteration rule: generated counts, the depth a value gives, depth
// setting with its lowering, the class data record, and properties with the
// batched refresh.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/iteration/iteration_fixture.h"
#include "VGPCore/kinds/iteration/iteration_rule_record.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp::testing {
namespace {

// The expected count is the sum m + m^2 + ... + m^k of the images on every level, not just the
// last one: two maps at depth 3 give 2 + 4 + 8 = 14. A sum past the limit comes back as limit + 1,
// so a caller can tell "too many" from "exactly the limit", as the rows for depths 100,000 and
// 100,001 show. In the row with 65,535 maps the true power would not fit in 64 bits, so the sum
// has to stop early.
TEST(IterationGeneratedCount, CountsWithoutWrapping) {
  struct Case {
    uint32_t maps;
    uint32_t depth;
    int64_t limit;
    int64_t expected;
  };
  const Case cases[] = {
      {1, 3, 100'000, 3},
      {2, 3, 100'000, 14},
      {3, 2, 100'000, 12},
      {2, 15, 100'000, 65'534},
      {2, 16, 100'000, 100'001},  // past the limit: limit + 1
      {2, 20, 100'000, 100'001},
      {1, 100'000, 100'000, 100'000},
      {1, 100'001, 100'000, 100'001},
      {65'535, 20, 100'000, 100'001},  // m^k alone passes the limit
      {0, 5, 100'000, 0},
      {4, 0, 100'000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IterationGeneratedCount(c.maps, c.depth, c.limit), c.expected) << c.maps << " maps, depth " << c.depth;
  }
}

class IterationRuleTest : public IterationTest {};

// With two maps depth 15 gives 2^16 - 2 = 65,534 images and depth 16 would give 131,070, so 15 is
// the deepest that stays within 100,000. With one map the count equals the depth, so 250,000 is
// cut to 100,000.
TEST_F(IterationRuleTest, CreationLimitsTheDepthToTheMaximumCount) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(160, 0);
  GObj* c = FreePoint(0, 160);
  GObj* m1 = Mid(a, b);
  GObj* m2 = Mid(a, c);
  // Two maps at depth 20 would make 2,097,150 images.
  const IterationOutcome two = Iterate({a, m1, m2}, 1, 2, 20);
  ASSERT_NE(two.rule, nullptr);
  EXPECT_EQ(IterationRuleOf(two.rule)->depth, 15u);
  EXPECT_EQ(IterationRuleOf(two.rule)->generatedCount, 65'534u);
  // An image holds one sample for each generated image of all levels, so its capacity must equal
  // the rule's count.
  EXPECT_EQ(IteratedImageOf(ImageOf(two, m1))->capacity, 65'534u);
  Iteration_Destroy(two.rule);
  const IterationOutcome one = Iterate({a, m1}, 1, 1, 250'000);
  ASSERT_NE(one.rule, nullptr);
  EXPECT_EQ(IterationRuleOf(one.rule)->depth, 100'000u);
  Iteration_Destroy(one.rule);
}

// Sample arrays fail above a count: the depth goes down one at a time, and
// after more than two failures in a row straight to 2.
TEST_F(IterationRuleTest, SetDepthLowersWhileSamplesCannotBeAllocated) {
  GObj* a = FreePoint(0, 0);
  GObj* m = Mid(a, FreePoint(160, 0));
  const IterationOutcome out = Iterate({a, m}, 1, 1, 3);
  ASSERT_NE(out.rule, nullptr);
  // Static, because the resizer below is a lambda without captures and can reach only variables of
  // static storage.
  static uint32_t s_failAbove = 0;
  static int s_calls = 0;
  SetIteratedImageResizer([](GObj* image, uint32_t count) {
    ++s_calls;
    // Above the threshold the real resize is not called at all, so a refused count leaves the
    // image's samples alone.
    return count <= s_failAbove && IteratedImage_Resize(image, count);
  });
  struct Case {
    uint32_t failAbove;
    uint32_t asked;
    uint32_t expected;
  };
  // Traced from an asked depth of 10: failing above 9 refuses once and takes 9; above 8 refuses 10
  // and 9 and takes 8; above 5 refuses 10, 9 and 8, and the third failure jumps to 2 although 5
  // would have fitted. The cases share one rule, so each starts from the depth the case before it
  // left.
  for (const Case& c : {Case{9, 10, 9}, Case{8, 10, 8}, Case{5, 10, 2}, Case{20, 10, 10}}) {
    s_failAbove = c.failAbove;
    uint32_t depth = c.asked;
    // The depth goes in as the one asked for and comes back as the one taken; the result is 1 only
    // when the two are equal.
    const int accepted = IterationRule_SetDepth(out.rule, depth);
    EXPECT_EQ(depth, c.expected) << "failing above " << c.failAbove;
    EXPECT_EQ(accepted, c.expected == c.asked ? 1 : 0);
    EXPECT_EQ(IterationRuleOf(out.rule)->depth, c.expected);
    EXPECT_EQ(IteratedImageOf(ImageOf(out, m))->capacity, c.expected);
    EXPECT_EQ(IterationRule_FailureCount(), 0) << "cleared once a depth fits";
  }
  EXPECT_GT(s_calls, 4);
  // The resizer is set for the whole program, so the real one must be back before another test
  // makes images.
  SetIteratedImageResizer(&IteratedImage_Resize);
  Iteration_Destroy(out.rule);
}

TEST_F(IterationRuleTest, DepthFromValueTruncatesAndRefusesWhatIsNoDepth) {
  struct Case {
    double number;
    bool defined;
    uint32_t maps;
    uint32_t expected;
  };
  // Fractions are cut off, and negative, undefined, infinite and NaN values give 0. The row with
  // 50 and two maps stops at 20, deeper than the 15 that creation accepts for two maps, so this
  // cap is separate from the limit on the image count.
  const Case cases[] = {
      {2.9, true, 1, 2},
      {-1, true, 1, 0},
      {0, true, 1, 0},
      {3, false, 1, 0},
      {std::numeric_limits<double>::infinity(), true, 1, 0},
      {std::nan(""), true, 1, 0},
      {1e9, true, 1, 100'000},
      {50, true, 2, 20},
      {7, true, 3, 7},
  };
  SetParentValueReader([](const GObj* object, double& value) {
    // The cast holds because the header is the first member of TestValue. The number is written
    // even for an undefined object; the returned flag tells whether it counts.
    value = reinterpret_cast<const TestValue*>(object)->number;
    return object->defined != 0;
  });
  for (const Case& c : cases) {
    TestValue value{};
    value.header.kind = kValueKind;
    value.header.defined = c.defined ? 1 : 0;
    value.number = c.number;
    EXPECT_EQ(IterationRule_DepthFromValue(&value.header, c.maps), c.expected) << c.number << " with " << c.maps;
  }
  SetParentValueReader(nullptr);
}

TEST_F(IterationRuleTest, ParentGenusOfPreImagesImagesAndChain) {
  GObj* a = FreePoint(0, 0);
  GObj* m = Mid(a, FreePoint(160, 0));
  const IterationOutcome out = Iterate({a, m}, 1, 1, 3);
  ASSERT_NE(out.rule, nullptr);
  // Parents are ordered as pre-images, then images, then the chain. With one pre-image and one
  // map, index 0 is the pre-image, 1 its image and 2 the first chain object, which may be of any
  // genus.
  EXPECT_EQ(IterationRule_ParentGenus(out.rule, 0), kPointGenus);
  EXPECT_EQ(IterationRule_ParentGenus(out.rule, 1), kPointGenus);
  EXPECT_EQ(IterationRule_ParentGenus(out.rule, 2), kObjectGenus);
  Iteration_Destroy(out.rule);
}

TEST(IterationRuleRecord, EncodesTheTwentyFourBytes) {
  const IterationRuleCreation data{3, 2, 0x01020304, 1, 1, 0xAABBCCDD};
  uint8_t bytes[24];
  size_t written = 0;
  ASSERT_EQ(IterationRule_EncodeClassData(data, 5, bytes, written), kResultOk);
  ASSERT_EQ(written, 24u);
  // Numbers are little-endian. The 16-bit depth at byte 0 stays 0, and the full depth 0x01020304
  // stands at byte 16 after the seed at byte 12; the pre-image and map counts are at bytes 6 and
  // 8.
  const uint8_t expected[24] = {0, 0, 1, 0, 1, 0, 3, 0, 2, 0, 0, 0, 0xDD, 0xCC, 0xBB, 0xAA, 4, 3, 2, 1, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(bytes, bytes + 24, expected));
  uint8_t small[23];
  EXPECT_EQ(IterationRule_EncodeClassData(data, 5, small, written), kResultCopyBufferTooSmall);
}

// The 32-bit depth at byte 16 is used unless it is 0, when the 16-bit one at byte 0 takes its
// place: 9 for the plain record, 6 for the older one. An extra byte is reported but the fields are
// still read, while one byte too few is damage.
TEST(IterationRuleRecord, DecodesShortLongAndOlderRecords) {
  struct Case {
    std::vector<uint8_t> body;
    int32_t result;
    uint32_t depth;
  };
  std::vector<uint8_t> plain = {0, 0, 0, 0, 1, 0, 2, 0, 1, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};
  std::vector<uint8_t> older = plain;
  older[0] = 6;   // the 16-bit depth of older writers
  older[16] = 0;  // no 32-bit depth
  std::vector<uint8_t> longer = plain;
  longer.push_back(0xEE);
  const Case cases[] = {
      {plain, kResultOk, 9},
      {older, kResultOk, 6},
      {longer, kResultRecordLonger, 9},
      {std::vector<uint8_t>(plain.begin(), plain.begin() + 23), kResultDamaged, 0},
      {{}, kResultDamaged, 0},
  };
  for (const Case& c : cases) {
    IterationRuleCreation data;
    EXPECT_EQ(IterationRule_DecodeClassData(c.body, data), c.result) << c.body.size() << " bytes";
    // After damage the decoded fields are not compared, so the depth of 0 in those rows is only a
    // filler.
    if (c.result == kResultDamaged) continue;
    EXPECT_EQ(data.depth, c.depth);
    EXPECT_EQ(data.preImageCount, 2);
    EXPECT_EQ(data.mapCount, 1);
    EXPECT_EQ(data.finalOnly, 1u);
    EXPECT_EQ(data.random, 0u);
    EXPECT_EQ(data.seed, 7u);
  }
}

TEST_F(IterationRuleTest, ARuleWhoseCountsPassItsParentsIsNotMade) {
  GObj* a = FreePoint(0, 0);
  GObj* m = Mid(a, FreePoint(160, 0));
  // Three pre-images and two maps need nine parents; two are given.
  IterationRuleCreation data{3, 2, 3, 0, 0, 1};
  ListHandle parents = List({a, m});
  uint16_t flags = 0;
  // The class data goes straight to object creation, without Iteration_Create, so the counts must
  // be checked against the parent list here too.
  GObj* rule = CreateConstrainedObject(0, ConstraintRow{kIterationRuleRow}, parents, &data, 0, true, false, &flags);
  EXPECT_EQ(rule, nullptr);
}

TEST_F(IterationRuleTest, FinalOnlyRedrawsWhileSeedAndDepthRecompute) {
  GObj* a = FreePoint(0, 0);
  GObj* m = Mid(a, FreePoint(160, 0));
  const IterationOutcome out = Iterate({a, m}, 1, 1, 3);
  ASSERT_NE(out.rule, nullptr);
  IterationRuleObject* r = IterationRuleOf(out.rule);
  // The recompute count is what separates a property that is only stored or redrawn from one that
  // walks the samples again.
  const int32_t before = out.rule->recomputeCount;
  EXPECT_EQ(IterationRule_SetProperty(out.rule, kIterationFinalOnly, 1), 1);
  EXPECT_EQ(r->finalOnly, 1u);
  EXPECT_EQ(out.rule->recomputeCount, before) << "final only changes no sample";
  EXPECT_EQ(IterationRule_SetProperty(out.rule, kIterationFinalOnly, 1), 0) << "the value it has";
  // No image lies on a path: a seed and the random flag are only stored.
  EXPECT_EQ(IterationRule_SetProperty(out.rule, kIterationSeed, 99), 1);
  EXPECT_EQ(r->seed, 99u);
  EXPECT_EQ(IterationRule_SetProperty(out.rule, kIterationRandom, 1), 1);
  EXPECT_EQ(out.rule->recomputeCount, before);
  EXPECT_EQ(IterationRule_SetProperty(out.rule, kIterationDepth, 5), 1);
  EXPECT_GT(out.rule->recomputeCount, before);
  EXPECT_EQ(IteratedImageOf(ImageOf(out, m))->capacity, 5u);
  // In a batch the refresh waits for its end.
  const int32_t batched = out.rule->recomputeCount;
  // Both depths set inside the batch are covered by one recompute at its end, and the last one, 4,
  // decides the number of samples.
  IterationRule_SetProperty(out.rule, kIterationBeginBatch, 0);
  IterationRule_SetProperty(out.rule, kIterationDepth, 2);
  IterationRule_SetProperty(out.rule, kIterationDepth, 4);
  EXPECT_EQ(out.rule->recomputeCount, batched);
  IterationRule_SetProperty(out.rule, kIterationEndBatch, 0);
  EXPECT_EQ(out.rule->recomputeCount, batched + 1);
  EXPECT_EQ(Samples(ImageOf(out, m)).size(), 4u);
  Iteration_Destroy(out.rule);
}

}  // namespace
}  // namespace vgp::testing
