// Object records of the sketch stream: refusals of the entry points.

#include "VGPCore/document/file/object_records.h"

#include <gtest/gtest.h>

#include "VGPCore/document/streams/result_codes.h"

namespace vgp {
namespace {

TEST(ObjectRecords, ReadingRefusesANumberOutsideTheTable) {
  ObjectRecordContext context;
  context.stream = 1;
  context.objects.assign(3, nullptr);
  for (uint32_t number : {0u, 3u, 4000000000u}) EXPECT_EQ(ReadObjectRecords(context, number), kResultDamaged) << number;
}

}  // namespace
}  // namespace vgp
