// The record-size check, worked without overflow for hostile counts.

#include "VGPCore/document/streams/record_holds.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

TEST(RecordHoldsTest, WorksIn64BitsAndRefusesOverflow) {
  EXPECT_TRUE(RecordHolds(12, 2, 4, 4));
  EXPECT_FALSE(RecordHolds(11, 2, 4, 4));
  // 4 x 0x40000001 wraps to 4 in 32 bits.
  EXPECT_FALSE(RecordHolds(8, 0x40000001u, 4, 4));
  EXPECT_FALSE(RecordHolds(100, 0xFFFFFFFFu, 1, 19));
  EXPECT_FALSE(RecordHolds(UINT64_MAX, UINT64_MAX, 2, 0));
  EXPECT_FALSE(RecordHolds(UINT64_MAX, 1, 1, UINT64_MAX));
}

}  // namespace
}  // namespace vgp
