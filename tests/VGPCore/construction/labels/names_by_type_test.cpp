// Objects are described by their own type; tool givens by the recorded one; polygon type changes rename dependents.

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"

namespace vgp::testing {
namespace {

class NamesByTypeTest : public RealKindsTest {
 protected:
  static std::u16string Described(GObj* object) {
    char16_t buffer[64];
    GetKindAndLabelText(buffer, object, 0, kLabelLevelAutomatic, std::size(buffer), true);
    return buffer;
  }
  static std::u16string TypeOf(GObj* object) {
    const std::u16string text = Described(object);
    return text.substr(0, text.find(u' '));
  }
};

TEST_F(NamesByTypeTest, ObjectsAreDescribedByTheirOwnTypeNotTheTypeTheyGeneraliseTo) {
  GObj* a = FreePoint(0, 0);
  GObj* segment = Segment(a, FreePoint(100, 0));
  GObj* midpoint = Build(1, {segment});
  ASSERT_EQ(midpoint->genus, 11);
  EXPECT_EQ(GetEffectiveGenus(midpoint), 11);
  EXPECT_EQ(TypeOf(midpoint), u"中点");
  EXPECT_EQ(TypeOf(a), u"点");
  EXPECT_EQ(TypeOf(segment), u"线段");
}

// Inside a custom-tool definition a given stands for the more general type
// the definition records for it, and is described by that type.
TEST_F(NamesByTypeTest, AGivenOfAToolDefinitionTakesTheGenusRecordedForIt) {
  GObj* segment = Segment(FreePoint(0, 0), FreePoint(100, 0));
  GObj* midpoint = Build(1, {segment});
  ToolDefinitionData& tool = sketch_->toolDefinition;
  tool.genusPairs = static_cast<GenusPair*>(CoreAlloc(2 * sizeof(GenusPair), kAllocZero));
  ASSERT_NE(tool.genusPairs, nullptr);
  tool.genusPairs[0] = GenusPair{segment, 12};
  tool.genusPairs[1] = GenusPair{midpoint, 4};
  tool.pairCount = 2;
  midpoint->givenIndex = 1;
  EXPECT_EQ(GetEffectiveGenus(midpoint), 4);
  EXPECT_EQ(TypeOf(midpoint), u"点");
  // Not a given, or a given past the recorded pairs: its own genus.
  EXPECT_EQ(GetEffectiveGenus(segment), 14);
  midpoint->givenIndex = 2;
  EXPECT_EQ(GetEffectiveGenus(midpoint), 11);
  tool.pairCount = 0;
  midpoint->givenIndex = 0;
  EXPECT_EQ(GetEffectiveGenus(midpoint), 11);
  midpoint->givenIndex = -1;
}

// A polygon that loses a vertex is a triangle no more; what its children
// derive from its name follows, whatever the level of its own label.
TEST_F(NamesByTypeTest, APolygonWhoseTypeChangesRenamesWhatDependsOnItsName) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* c = FreePoint(0, 100);
  GObj* triangle = Polygon({a, b, c});
  ASSERT_EQ(triangle->genus, 47);
  ASSERT_EQ(SetObjectLabel(triangle, u"T", false), 0);
  triangle->label.level = kLabelLevelUser;
  GObj* on = OnPath(triangle, 0.5);
  ASSERT_EQ(SetObjectLabel(on, u"stale", false), 0);
  on->label.level = kLabelLevelDefault;

  // The same type again changes nothing.
  Polygon_UpdateGenus(triangle);
  EXPECT_EQ(LabelTextOf(on), u"stale");

  size_t count = 0;
  ListItem* vertices = PointerList_Items(triangle->parents, &count);
  ASSERT_EQ(count, 3u);
  vertices[2] = b;
  Polygon_UpdateGenus(triangle);
  vertices[2] = c;
  EXPECT_EQ(triangle->genus, 15);
  EXPECT_EQ(LabelTextOf(triangle), u"T");
  EXPECT_NE(LabelTextOf(on), u"stale");
}

}  // namespace
}  // namespace vgp::testing
