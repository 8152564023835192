// Which property pages an object has, and the depth limit of the iteration
// page.

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_table.h"

namespace vgp {
namespace {

std::set<int32_t> KindGroups(int32_t kind) {
  std::set<int32_t> groups;
  for (int32_t g = 0; g < kPropertyGroupCount; ++g) {
    if (kPropertyKindTable[kind][g]) groups.insert(g);
  }
  return groups;
}

TEST(PropertyGroups, TheKindTableGivesEachKindItsPages) {
  struct Row {
    int32_t kind;
    std::set<int32_t> groups;
  };
  const Row rows[] = {
      {kTextKind, {0}},
      {kPointKind, {0, 1}},
      {kStraightKind, {0, 1}},
      {kCircleKind, {0, 1}},
      {kPolygonKind, {0, 1}},
      {kCircleInteriorKind, {0, 1}},
      {kPointArrayKind, {0, 4}},
      {kMeasurementKind, {0, 1, 5}},
      {kCoordinateSystemKind, {0}},
      {kAxisKind, {0, 1, 15}},
      {kButtonKind, {0, 1}},
      {kValueKind, {0, 1}},
      {kArcKind, {0, 1}},
      {kArcInteriorKind, {0, 1}},
      {kIterationRuleKind, {0, 12}},
      {kIteratedImageKind, {0, 12}},
      {kPictureKind, {0}},
      {kTableKind, {0}},
      {kAngleMarkKind, {0, 1, 2}},
      {kTickMarkKind, {0, 2}},
  };
  for (const Row& r : rows) EXPECT_EQ(KindGroups(r.kind), r.groups) << "kind " << r.kind;
}

TEST(PropertyGroups, FieldCountsOfTheGroups) {
  const uint32_t counts[kPropertyGroupCount] = {8, 5, 5, 2, 8, 5, 14, 3, 2, 1, 4, 7, 4, 6, 1, 1, 2};
  for (int32_t g = 0; g < kPropertyGroupCount; ++g) {
    EXPECT_EQ(PropertyGroupTable[g].fieldCount, counts[g]) << g;
    // Every handler answers a mode it does not know with that mode less one.
    EXPECT_EQ(PropertyGroupTable[g].handler(7, nullptr, nullptr), 6) << g;
  }
}

TEST(PropertyGroups, EachButtonTypeHasItsPage) {
  const std::pair<int32_t, int32_t> cases[] = {
      {0, kPropHideShowButton}, {1, kPropHideShowButton}, {2, kPropAnimateButton}, {3, kPropMoveButton},
      {4, kPropScrollButton},   {5, kPropLinkButton},     {6, kPropLinkButton},    {7, kPropPresentationButton},
      {8, kPropLabel},          {9, kPropLabel},          {-1, kPropLabel},        {1000, kPropLabel}};
  for (const auto& [type, group] : cases) EXPECT_EQ(ButtonPageForType(type), group) << type;
}

TEST(PropertyGroups, IterationDepthStopsSummingOnceTheLimitIsPassed) {
  struct Case {
    int32_t maps, limit, depth;
  };
  const Case cases[] = {
      {0, 100000, 100000},    // fewer than two maps: the limit itself
      {1, 777, 777},          //
      {2, 100000, 15},        // 2 + 4 + ... + 2^15 = 65534; with 2^16 it passes
      {3, 100, 3},            // 3 + 9 + 27 = 39; with 81 it passes
      {3, 39, 3},             // exactly at the limit still counts
      {10, 5, 1},             // even one step passes: at least 1
      {2, INT_MAX, 20},       // never passes within 20 steps
      {65536, INT_MAX, 1},    // the second term alone would overflow 32 bits
      {INT_MAX, INT_MAX, 1},  // summing on to 20 terms would overflow 64 bits
  };
  for (const Case& c : cases) EXPECT_EQ(IterationDepthLimit(c.maps, c.limit), c.depth) << c.maps << " " << c.limit;
}

}  // namespace
}  // namespace vgp
