// Description texts of real constructions: which text is chosen and how its directive letters name the objects.

#include "VGPCore/text/captions/construction_descriptions.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

using ConstructionDescriptionsTest = RealKindsTest;

std::u16string TypeOf(GObj* o) { return GetTypeNameField(GetEffectiveGenus(o), 0, 0); }

TEST_F(ConstructionDescriptionsTest, ASegmentIsDescribedByItsEnds) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  SetUserLabel(a, u"A", false);
  SetUserLabel(b, u"B", false);
  GObj* s = Segment(a, b);
  SetUserLabel(s, u"s", false);
  const int32_t item = ConstructionTemplateIndex(s, 0);
  EXPECT_EQ(item, 2);
  ASSERT_EQ(GetListString(kDescriptionList, item), u"^A 连接^B 和^C。^#");
  const auto text = ExpandDirectiveResource(kDescriptionList, item, s);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text.get()), TypeOf(s) + u" s 连接" + TypeOf(a) + u" A 和" + TypeOf(b) + u" B。");
}

TEST_F(ConstructionDescriptionsTest, LetterTableOfDirectives) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* c = FreePoint(50, 80);
  SetUserLabel(a, u"A", false);
  SetUserLabel(b, u"B", false);
  SetUserLabel(c, u"C", false);
  GObj* triangle = Polygon({a, b, c});
  struct Case {
    std::u16string_view text;
    std::u16string expected;
  } cases[] = {
      {u"^b^c^d", u"ABC"},
      {u"^x", u"3"},
      // The vertex count, and nothing of a value's variable for a polygon.
      {u"^X^z", u"3"},
      {u"^y", u"A， B， C"},
      {u"^T^r", u"{...}→"},
      {u"^W", GetTypeNameField(GetEffectiveGenus(a), 1, 0) + u" A， C"},
      {u"^w", GetTypeNameField(GetEffectiveGenus(b), 0, 0) + u" B"},
      {u"^*|c", u"此说明"},
      // A parent beyond the list reads as nothing.
      {u"[^f]", u"[]"},
  };
  for (const Case& k : cases) {
    char16_t out[64];
    const size_t n = ExpandDirectiveText(&ExpandCaptionDirective, triangle, k.text, kCutKeepsTemplate, 63, out);
    EXPECT_EQ(std::u16string(out, n), k.expected);
  }
}

TEST_F(ConstructionDescriptionsTest, SevenParentsListSixLabelsAndAnEllipsis) {
  std::vector<GObj*> vertices;
  for (int i = 0; i < 7; ++i) {
    GObj* p = FreePoint(100 * std::cos(i), 100 * std::sin(i));
    const char16_t name[2] = {static_cast<char16_t>(u'A' + i), 0};
    SetUserLabel(p, name, false);
    vertices.push_back(p);
  }
  ListHandle list = 0;
  for (GObj* v : vertices) PointerList_Append(&list, v);
  uint16_t flags = 0;
  GObj* heptagon = CreateConstrainedObject(0, ConstraintRow{8}, list, nullptr, 0, true, true, &flags);
  ASSERT_NE(heptagon, nullptr);
  char16_t out[64];
  size_t n = ExpandDirectiveText(&ExpandCaptionDirective, heptagon, u"^y", kCutKeepsTemplate, 63, out);
  EXPECT_EQ(std::u16string(out, n), u"A， B， C， D， E， F…");
  // Six list no ellipsis.
  GObj* hexagon = Polygon({vertices[0], vertices[1], vertices[2], vertices[3], vertices[4], vertices[5]});
  n = ExpandDirectiveText(&ExpandCaptionDirective, hexagon, u"^y", kCutKeepsTemplate, 63, out);
  EXPECT_EQ(std::u16string(out, n), u"A， B， C， D， E， F");
}

TEST_F(ConstructionDescriptionsTest, ALongLabelInTheMiddleBecomesAnEllipsis) {
  GObj* a = FreePoint(0, 0);
  SetUserLabel(a, u"AVeryLongNameIndeed", false);
  char16_t out[16];
  const size_t n = ExpandDirectiveText(&ExpandCaptionDirective, a, u"(^a) end", kCutKeepsTemplate, 12, out);
  EXPECT_EQ(std::u16string(out, n), u"(…) end");
  const size_t cut = ExpandDirectiveText(&ExpandCaptionDirective, a, u"(^a) end", kCutAtCapacity, 12, out);
  EXPECT_EQ(std::u16string(out, cut), u"(AVeryLongN…");
}

}  // namespace
}  // namespace vgp::testing
