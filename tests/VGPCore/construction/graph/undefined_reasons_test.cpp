// Why an undefined object is undefined: a point at a value, the plain reason, an undefined parent first.

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

constexpr int kReasons = 12;

class UndefinedReasonsTest : public RealKindsTest {
 protected:
  static std::u16string Why(const GObj* object, GObj** parent = nullptr, int32_t* position = nullptr) {
    char16_t buffer[256] = {u'x'};
    DescribeUndefinedObject(object, buffer, std::size(buffer), position, parent);
    return buffer;
  }
  GObj* AtStoredValue(GObj* path, double t) {
    return Build(kPointAtStoredValueRow, {path}, MakeParameterBlockList(MakeSingleParameterBlock(t), 2));
  }
};

TEST_F(UndefinedReasonsTest, APointAtAValueTellsWhyItsValueHasNoPlace) {
  GObj* segment = Segment(FreePoint(0, 0), FreePoint(100, 0));
  GObj* beyond = AtStoredValue(segment, 1.5);
  ASSERT_EQ(beyond->defined, 0);
  EXPECT_EQ(Why(beyond), GetListString(kReasons, 16));
  GObj* inside = AtStoredValue(segment, 0.5);
  ASSERT_EQ(inside->defined, 1);
  EXPECT_EQ(Why(inside), u"");
}

// Without the point kind to ask, the plain reason stands in: never the empty
// text of an item that does not exist.
TEST_F(UndefinedReasonsTest, WithoutThePointKindThePlainReasonIsGiven) {
  GObj* beyond = AtStoredValue(Segment(FreePoint(0, 0), FreePoint(100, 0)), 1.5);
  ASSERT_EQ(beyond->defined, 0);
  ObjectKindServices plain;
  InstallObjectKindServices(&plain);
  const std::u16string why = Why(beyond);
  InstallObjectKindServices(&kinds_);
  EXPECT_EQ(why, GetListString(kReasons, 0));
  EXPECT_FALSE(why.empty());
}

TEST_F(UndefinedReasonsTest, AnUndefinedParentIsNamedBeforeThePointsOwnReason) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* segment = Segment(a, b);
  GObj* beyond = AtStoredValue(segment, 1.5);
  segment->defined = 0;
  GObj* parent = nullptr;
  int32_t position = 0;
  EXPECT_EQ(Why(beyond, &parent, &position), GetListString(kReasons, 2));
  EXPECT_EQ(parent, segment);
  EXPECT_EQ(position, 1);
}

}  // namespace
}  // namespace vgp::testing
