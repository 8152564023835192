// Reading a data function's samples with interpolation between the middles of
// their intervals, and smoothing runs of defined samples.

#include "VGPCore/construction/commands/data_function_samples.h"

#include <gtest/gtest.h>

#include <vector>

namespace vgp::testing {
namespace {

// A table over its own vectors: sample i covers [first + i step, first + (i+1) step).
struct Table {
  std::vector<double> values;
  std::vector<int32_t> valid;
  SampleTable table;
  Table(std::vector<double> v, std::vector<int32_t> ok, double first = 0, double step = 1)
      : values(std::move(v)), valid(std::move(ok)) {
    table.values = values.data();
    table.valid = valid.data();
    table.count = static_cast<int32_t>(values.size());
    table.capacity = table.count;
    table.firstX = first;
    table.step = step;
    table.lastX = first + (table.count - 1) * step;
  }
};

TEST(DataFunctionSamplesTest, ValuesAreInterpolatedBetweenTheMiddlesOfDefinedSamples) {
  Table t({0, 10, 20, 30, 40}, {1, 1, 1, 0, 1}, 100, 2);
  struct Case {
    double x;
    bool found;
    double value;
  };
  const Case cases[] = {
      {101, true, 0},      // the middle of the first sample, nothing before it
      {100, true, 0},      // its start: no sample before to lean on
      {103, true, 10},     // the middle of sample 1
      {104, true, 15},     // between the middles of samples 1 and 2
      {102.5, true, 7.5},  // a quarter into sample 1: halfway from the middle of 0
      {105.5, true, 20},   // past the middle of 2: sample 3 is undefined, no lean toward it
      {106, false, 0},     // on the undefined sample
      {109, true, 40},     // the middle of the last sample
      {110, true, 40},     // the end of the last interval still answers it
      {110.01, false, 0},  // past it
      {99.9, false, 0},    // before the first interval
  };
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(LookupSampledValue(t.table, v, c.x), c.found) << c.x;
    if (c.found) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.x;
    }
  }
  SampleTable empty;
  double v = 0;
  EXPECT_FALSE(LookupSampledValue(empty, v, 0));
}

TEST(DataFunctionSamplesTest, SmoothingWeighsNeighboursFromUnsmoothedValuesAndKeepsRunEnds) {
  Table t({0, 6, 0, 6, 0, 99, 3, 9}, {1, 1, 1, 1, 1, 0, 1, 1});
  SmoothSamples(t.table, 1);
  // (a/4 + b + c/4) / 1.5 with a, b, c the unsmoothed values.
  EXPECT_DOUBLE_EQ(t.values[0], 0);
  EXPECT_DOUBLE_EQ(t.values[1], (0 / 4.0 + 6 + 0 / 4.0) / 1.5);
  EXPECT_DOUBLE_EQ(t.values[2], (6 / 4.0 + 0 + 6 / 4.0) / 1.5);
  EXPECT_DOUBLE_EQ(t.values[3], 4);
  EXPECT_DOUBLE_EQ(t.values[4], 0) << "the last sample of a run keeps its value";
  EXPECT_DOUBLE_EQ(t.values[5], 99) << "an undefined sample is left alone";
  EXPECT_DOUBLE_EQ(t.values[6], 3) << "a run of two has no inner sample";
  EXPECT_DOUBLE_EQ(t.values[7], 9);
}

TEST(DataFunctionSamplesTest, ALongRunSmoothsThroughTheHistoryRestart) {
  // An alternating run longer than the 64-entry history: every inner sample
  // is smoothed from its own unsmoothed neighbours, on both sides of a
  // restart.
  std::vector<double> v(200);
  for (size_t i = 0; i < v.size(); ++i) v[i] = (i % 2) ? 3 : -3;
  Table t(v, std::vector<int32_t>(v.size(), 1));
  SmoothSamples(t.table, 1);
  for (size_t i = 1; i + 1 < v.size(); ++i) EXPECT_DOUBLE_EQ(t.values[i], v[i] / 3) << i;
}

TEST(DataFunctionSamplesTest, TheLevelAsksForPassesByTheCount) {
  EXPECT_EQ(SmoothingPasses(7, 512), 64);
  EXPECT_EQ(SmoothingPasses(1, 50), 0);
  EXPECT_EQ(SmoothingPasses(0, 512), 0);
  EXPECT_EQ(SmoothingPasses(3, 112), 6);
}

}  // namespace
}  // namespace vgp::testing
