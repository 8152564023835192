// Switching the notation of a function with its derivatives, and data functions' smoothing levels, as undo steps.

#include <gtest/gtest.h>

#include <cstring>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/commands/data_function_samples.h"
#include "VGPCore/construction/commands/function_notation.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/names_fixture.h"

namespace vgp::testing {
namespace {

// The functions form a chain, f_ to d1_ to d2_, so a switch made on f_ has to pass through d1_ to
// reach d2_. The data functions a test makes all share table_.
class NotationTest : public NamesTest {
 protected:
  // A function with its derivative and the derivative's derivative.
  void SetUp() override {
    NamesTest::SetUp();
    f_ = Free(11, 54);
    d1_ = Build(kDerivativeRow, {f_});
    d2_ = Build(kDerivativeRow, {d1_});
    // All three start at 1, so a flip shows as 0.
    for (GObj* o : {f_, d1_, d2_}) kinds_.notation[o] = 1;
  }
  int32_t Flag(GObj* o) { return kinds_.notation[o]; }
  GObj* DataFunction(uint32_t firstWord) {
    ListHandle block = 0;
    EXPECT_TRUE(PointerList_AllocCounted(2, &block, 2));
    // The block has two words of 8 bytes. Both are cleared, then only the first four bytes are
    // set; the smoothing level is in the low bits of those.
    std::memset(PointerList_Data(block), 0, 16);
    std::memcpy(PointerList_Data(block), &firstWord, sizeof(firstWord));
    uint16_t flags = 0;
    GObj* o = CreateConstrainedObject(0, ConstraintRow{kDataFunctionRow}, ParentList({Point(), Free(8, 34)}), nullptr,
                                      block, true, true, &flags);
    kinds_.samples[o] = &table_;
    return o;
  }

  GObj* f_ = nullptr;
  GObj* d1_ = nullptr;
  GObj* d2_ = nullptr;
  SampleTable table_;
};

TEST_F(NotationTest, AFunctionAndItsDerivativesFlipAsOneStep) {
  const size_t depth = UndoDepth();
  ASSERT_EQ(RecordFunctionNotationUndo(f_), 1);
  EXPECT_EQ(UndoDepth(), depth + 1);
  EXPECT_EQ(Flag(f_), 0);
  EXPECT_EQ(Flag(d1_), 0);
  EXPECT_EQ(Flag(d2_), 0);
  // One call for each of the three functions: each one's text changes with its notation, not only
  // that of the function switched.
  EXPECT_EQ(std::count_if(kinds_.calls.begin(), kinds_.calls.end(),
                          [](const std::string& c) { return c.rfind("ClearTextReferences", 0) == 0; }),
            3);
  EXPECT_EQ(Text(DescribeUndoCommand(kUndoCommand)), "撤消更改函数符号(&U)");
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Flag(f_), 1);
  EXPECT_EQ(Flag(d1_), 1);
  EXPECT_EQ(Flag(d2_), 1);
  EXPECT_EQ(Text(DescribeUndoCommand(kRedoCommand)), "重做更改函数符号(&R)");
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Flag(d2_), 0);
}

TEST_F(NotationTest, EachDerivativeFlipsOnItsOwn) {
  // Starting d1_ at the other value tells flipping from copying: f_ and d2_ go from 1 to 0 while
  // d1_ goes from 0 to 1.
  kinds_.notation[d1_] = 0;
  // A derivative of another function that also refers to this one.
  GObj* g = Free(11, 54);
  // Its first parent is g and f_ only the second, so it counts as a derivative of g and keeps its
  // flag when f_ is switched.
  GObj* other = Build(kDerivativeRow, {g, f_});
  kinds_.notation[g] = 1;
  kinds_.notation[other] = 1;
  ASSERT_EQ(RecordFunctionNotationUndo(f_), 1);
  EXPECT_EQ(Flag(f_), 0);
  EXPECT_EQ(Flag(d1_), 1);
  EXPECT_EQ(Flag(d2_), 0);
  EXPECT_EQ(Flag(other), 1);
  EXPECT_EQ(Flag(g), 1);
}

TEST_F(NotationTest, AGivenOfAToolDefinitionFlipsWithoutItsCaption) {
  f_->givenIndex = 0;
  ToggleFunctionNotationStep(f_);
  EXPECT_EQ(Flag(f_), 0);
  // Its derivatives are ordinary objects and rebuild theirs.
  EXPECT_EQ(kinds_.calls.size(), 2u);
}

TEST_F(NotationTest, WithoutMemoryNothingChanges) {
  const size_t depth = UndoDepth();
  const int failures = SweepHeapFailures([&](int64_t) {
    const int32_t result = RecordFunctionNotationUndo(f_);
    if (result == 1) {
      EXPECT_EQ(Flag(f_), 0);
      // A successful attempt is undone at once, so the checks below expect the same flags whether
      // the attempt worked or not.
      ASSERT_EQ(UndoOrRedo(true), 0);
    }
    EXPECT_EQ(Flag(f_), 1);
    EXPECT_EQ(Flag(d2_), 1);
  });
  EXPECT_GE(failures, 2);
  // Failed attempts left no step; the successful one is undone, not gone.
  EXPECT_EQ(UndoDepth(), depth);
  AllocateMemoryReserves();
}

TEST_F(NotationTest, SmoothingLevelsChangeOnlyTheLowBitsAndResampleTheTable) {
  // The level is 3 and the upper bits, 0xABCD0000, stand for other contents of the word. Changing
  // to level 5 must give 0xABCD0005.
  GObj* data = DataFunction(0xABCD0003);
  table_.stamps[0] = 7;
  table_.stamps[1] = 9;
  EXPECT_EQ(DataFunctionSmoothing(data), 3);
  // Setting the level already in use reports no change and leaves the stamps alone, so the table
  // is not sampled again for nothing.
  EXPECT_FALSE(SetDataFunctionSmoothing(3, data));
  EXPECT_EQ(table_.stamps[0], 7u);
  EXPECT_TRUE(SetDataFunctionSmoothing(5, data));
  uint32_t word = 0;
  std::memcpy(&word, PointerList_Data(data->parameterBlock), sizeof(word));
  EXPECT_EQ(word, 0xABCD0005u);
  EXPECT_EQ(table_.stamps[0], 0u);
  EXPECT_EQ(table_.stamps[1], 0u);
  // Both values are refused: -1 is negative, and 8 would need a fourth bit.
  for (int32_t bad : {-1, 8}) EXPECT_FALSE(SetDataFunctionSmoothing(bad, data));
  // Only data functions have a smoothing level.
  EXPECT_FALSE(SetDataFunctionSmoothing(2, f_));
  EXPECT_EQ(DataFunctionSmoothing(f_), 0);
}

TEST_F(NotationTest, ADataFunctionWithoutItsBlockReadsLevelZeroAndGetsOne) {
  GObj* data = DataFunction(0);
  PointerList_Free(&data->parameterBlock);
  EXPECT_EQ(DataFunctionSmoothing(data), 0);
  // A missing block already reads as level 0, so setting 0 is no change; only a different level
  // needs a block.
  EXPECT_FALSE(SetDataFunctionSmoothing(0, data));
  EXPECT_TRUE(SetDataFunctionSmoothing(4, data));
  EXPECT_EQ(DataFunctionSmoothing(data), 4);
}

TEST_F(NotationTest, ASmoothingChangeIsOneUndoStep) {
  GObj* data = DataFunction(1);
  const size_t depth = UndoDepth();
  // The level is already 1, so the result is 0 and no step is added that would undo nothing.
  EXPECT_EQ(RecordSmoothingUndo(1, data), 0);
  EXPECT_EQ(UndoDepth(), depth);
  ASSERT_EQ(RecordSmoothingUndo(6, data), 1);
  EXPECT_EQ(UndoDepth(), depth + 1);
  EXPECT_EQ(DataFunctionSmoothing(data), 6);
  EXPECT_EQ(Text(DescribeUndoCommand(kUndoCommand)), "撤消编辑定义(&U)");
  // The change to 6 has cleared the stamp. It is set again by hand so that the zero found after
  // undo must come from the undo itself.
  table_.stamps[0] = 3;
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(DataFunctionSmoothing(data), 1);
  EXPECT_EQ(table_.stamps[0], 0u);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(DataFunctionSmoothing(data), 6);
}

TEST_F(NotationTest, FreeingASampleTableEmptiesIt) {
  SampleTable table;
  table.capacity = 512;
  table.count = 3;
  table.step = 0.5;
  table.firstX = 2;
  // The table has no buffers yet: its counts and step are reset all the same, and firstX is left
  // as it was.
  FreeSampleBuffer(&table);
  EXPECT_EQ(table.capacity, 0);
  EXPECT_EQ(table.count, 0);
  EXPECT_EQ(table.step, 0);
  EXPECT_EQ(table.firstX, 2);
  table.values = static_cast<double*>(CoreAlloc(512 * sizeof(double)));
  table.valid = static_cast<int32_t*>(CoreAlloc(512 * sizeof(int32_t)));
  table.spare = CoreAlloc(16);
  table.capacity = 512;
  FreeSampleBuffer(&table);
  EXPECT_EQ(table.values, nullptr);
  EXPECT_EQ(table.valid, nullptr);
  EXPECT_EQ(table.spare, nullptr);
  // A null table must be accepted as nothing to free.
  FreeSampleBuffer(nullptr);
}

}  // namespace
}  // namespace vgp::testing
