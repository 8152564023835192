// Description texts of real constructions: which text is chosen and how its directive letters name the objects.

#include "VGPCore/text/captions/construction_descriptions.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

using ConstructionDescriptionsTest = RealKindsTest;

// Field 0 is the name used for one object. The tests ask for field 1 where a directive names the
// type of several objects together, as ^W and ^t do.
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
  // The template is pinned before it is expanded, so a changed string list fails here and not as a
  // puzzling difference in the text. ^A, ^B and ^C give type and label of the object, its first
  // and its second parent; ^# adds nothing because the segment is defined.
  ASSERT_EQ(GetListString(kDescriptionList, item), u"^A 连接^B 和^C。^#");
  const auto text = ExpandDirectiveResource(kDescriptionList, item, s);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text.get()), TypeOf(s) + u" s 连接" + TypeOf(a) + u" A 和" + TypeOf(b) + u" B。");
}

// The note behind a description says why an object is missing: its own
// construction's reason, or that one or several of its parents are missing.
TEST_F(ConstructionDescriptionsTest, AnUndefinedObjectsNoteNamesAMissingParentFirst) {
  // Number of the string list that holds the reasons; the cases pick their expected texts from it
  // by item.
  constexpr int32_t kReasons = 12;
  GObj* a = FreePoint(0, 0);
  GObj* segment = Segment(a, FreePoint(100, 0));
  // The stored values 1.5 and 2.5 put both points past the end of the segment, so the objects are
  // created but stay undefined. Two of them are needed to give one segment two missing parents.
  GObj* beyond = Build(kPointAtStoredValueRow, {segment}, MakeParameterBlockList(MakeSingleParameterBlock(1.5), 2));
  GObj* further = Build(kPointAtStoredValueRow, {segment}, MakeParameterBlockList(MakeSingleParameterBlock(2.5), 2));
  ASSERT_EQ(beyond->defined, 0);
  GObj* toOne = Segment(a, beyond);
  GObj* toBoth = Segment(beyond, further);
  ASSERT_EQ(toOne->defined, 0);
  ASSERT_EQ(toBoth->defined, 0);
  struct Case {
    GObj* object;
    std::u16string expected;
  } cases[] = {
      {beyond, GetListString(kReasons, 16)},  // the value lies beyond the path
      {toOne, GetListString(kReasons, 2)},    // one parent is missing
      {toBoth, GetListString(kReasons, 3)},   // several are
      {segment, u""},
  };
  for (const Case& c : cases) {
    // An empty expectation for an undefined object would mean that the list lookup found no text,
    // and an equally empty expansion would then pass unnoticed.
    ASSERT_FALSE(c.expected.empty() && !c.object->defined);
    char16_t out[256];
    // The limit is one less than the buffer, which leaves room for a terminator.
    const size_t n = ExpandDirectiveText(&ExpandCaptionDirective, c.object, u"^#", kCutKeepsTemplate, 255, out);
    EXPECT_EQ(std::u16string(out, n), c.expected);
  }
}

// Lower-case letters from ^b on give the labels of the parents in order, so ^d is the third and ^f
// the fifth, which a triangle lacks. ^W joins the first and third parents under one type name,
// while ^w names the second alone.
TEST_F(ConstructionDescriptionsTest, LetterTableOfDirectives) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* c = FreePoint(50, 80);
  SetUserLabel(a, u"A", false);
  SetUserLabel(b, u"B", false);
  SetUserLabel(c, u"C", false);
  // The order of the vertices matters: the expected texts rely on A, B and C being parents one,
  // two and three.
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
    // The angles run from 0 to 6 radians, less than a full turn of about 6.28, so the seven points
    // are distinct and lie in order around the circle.
    GObj* p = FreePoint(100 * std::cos(i), 100 * std::sin(i));
    // A one-letter name and its terminator, from A for the first point to G for the seventh, the
    // one the ellipsis stands for.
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
  // With exactly six parents the list is complete, which fixes the limit: the ellipsis starts at
  // the seventh.
  n = ExpandDirectiveText(&ExpandCaptionDirective, hexagon, u"^y", kCutKeepsTemplate, 63, out);
  EXPECT_EQ(std::u16string(out, n), u"A， B， C， D， E， F");
}

TEST_F(ConstructionDescriptionsTest, ALongLabelInTheMiddleBecomesAnEllipsis) {
  GObj* a = FreePoint(0, 0);
  SetUserLabel(a, u"AVeryLongNameIndeed", false);
  char16_t out[16];
  // Expanded in full the text has 25 characters against a limit of 12. This mode gives up the
  // label and keeps the words around it, so the result has 7 characters.
  const size_t n = ExpandDirectiveText(&ExpandCaptionDirective, a, u"(^a) end", kCutKeepsTemplate, 12, out);
  EXPECT_EQ(std::u16string(out, n), u"(…) end");
  // Here the text is cut where the room ends: the bracket, ten characters of the label and the
  // ellipsis make exactly 12, and the rest of the template is lost.
  const size_t cut = ExpandDirectiveText(&ExpandCaptionDirective, a, u"(^a) end", kCutAtCapacity, 12, out);
  EXPECT_EQ(std::u16string(out, cut), u"(AVeryLongN…");
}

// An iteration of one map and one of two maps, made as the Iterate command
// makes them: A and B map to their midpoint M and to C.
class IterationDescriptionTest : public ConstructionDescriptionsTest {
 protected:
  void SetUp() override {
    ConstructionDescriptionsTest::SetUp();
    a_ = Named(FreePoint(0, 0), u"A");
    b_ = Named(FreePoint(100, 0), u"B");
    m_ = Named(Build(1, {Segment(a_, b_)}), u"M");
    c_ = Named(FreePoint(50, 80), u"C");
  }
  static GObj* Named(GObj* o, std::u16string_view name) {
    SetUserLabel(o, name, false);
    return o;
  }
  // The mapping lists the n starting points first and then n images for each of the m maps, so it
  // holds n * (m + 1) objects: 4 for n = 2, m = 1 and 3 for n = 1, m = 2. A failed creation is
  // recorded here, but the null is still returned, so callers must check it before use.
  GObj* Iterate(std::vector<GObj*> mapping, uint32_t n, uint32_t m, uint32_t depth) {
    IterationRequest request;
    request.mapping = std::move(mapping);
    request.n = n;
    request.m = m;
    request.depth = depth;
    request.preview = false;
    const IterationOutcome out = Iteration_Create(request);
    EXPECT_NE(out.rule, nullptr);
    return out.rule;
  }
  static std::u16string Expand(GObj* o, std::u16string_view text) {
    char16_t out[200];
    const size_t n = ExpandDirectiveText(&ExpandCaptionDirective, o, text, kCutKeepsTemplate, 199, out);
    return std::u16string(out, n);
  }
  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
  GObj* m_ = nullptr;
  GObj* c_ = nullptr;
};

TEST_F(IterationDescriptionTest, AnIterationIsDescribedByItsMapsAndDepth) {
  // A goes to M while B goes to itself, so B appears on both sides of the map.
  GObj* one = Iterate({a_, b_, m_, b_}, 2, 1, 3);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(ConstructionTemplateIndex(one, 0), 14);
  EXPECT_EQ(ConstructionTemplateIndex(one, 1), 14);
  // In order: number of maps, depth, starting points, images, and the pairs of the first map.
  EXPECT_EQ(Expand(one, u"^:/^;/^I/^i/^V"), u"1/3/A， B/M， B/A 到 M， B 到 B");
  EXPECT_EQ(Expand(one, u"^t"), GetTypeNameField(GetEffectiveGenus(a_), 1, 0));
  const auto text = ExpandDirectiveResource(kDescriptionList, 14, one);
  ASSERT_NE(text, nullptr);
  const std::u16string description(text.get());
  EXPECT_NE(description.find(u"A， B"), std::u16string::npos) << Utf8(description);
  EXPECT_NE(description.find(u"M， B"), std::u16string::npos) << Utf8(description);
  EXPECT_NE(description.find(u"3"), std::u16string::npos) << Utf8(description);
  // A caret left in the text would mean a directive of the template was not expanded.
  EXPECT_EQ(description.find(u"^"), std::u16string::npos) << Utf8(description);

  // One starting point with two images. ^i lists both M and C, but ^V still pairs A with M alone,
  // and the template changes from 14 to 16.
  GObj* two = Iterate({a_, m_, c_}, 1, 2, 2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(ConstructionTemplateIndex(two, 0), 16);
  EXPECT_EQ(Expand(two, u"^:/^;/^I/^i/^V"), u"2/2/A/M， C/A 到 M");
}

// Buttons read by their type and options: a hide button of one object, a
// toggling one, a move of several, a presentation; page and web links are
// free buttons of their own templates.
TEST_F(ConstructionDescriptionsTest, ActionButtonsAreDescribedByTheirType) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* c = FreePoint(50, 80);
  GObj* d = FreePoint(50, 80);
  struct Case {
    int32_t type;
    uint16_t options;
    std::vector<GObj*> targets;
    int32_t item;
  };
  // The number of targets selects the template as well as the type does: hiding one object gives
  // 97 and hiding two gives 84, and a move of four points differs from a move of two. The toggle
  // option has templates of its own, 100 for one target and 95 for two.
  const Case cases[] = {
      {kHideButton, 0, {a}, 97},
      {kShowButton, 0, {a}, 98},
      {kHideButton, 0, {a, b}, 84},
      {kHideButton, button_option::kToggle, {a}, 100},
      {kShowButton, button_option::kToggle, {a, b}, 95},
      {kAnimateButton, 0, {a}, 96},
      {kAnimateButton, 0, {a, b}, 86},
      {kMoveButton, 0, {a, b, c, d}, 94},
      {kMoveButton, 0, {a, b}, 87},
      {kScrollButton, 0, {a}, 88},
      {kPresentationButton, 0, {a}, 99},
      {kSoundButton, 0, {a}, 92},
  };
  for (const Case& k : cases) {
    ButtonInit init;
    init.type = k.type;
    init.options = k.options;
    uint16_t flags = 0;
    // A fresh list for each button, so targets of an earlier case do not add to the count that
    // selects the template.
    ListHandle list = 0;
    for (GObj* t : k.targets) PointerList_Append(&list, t);
    GObj* o = CreateConstrainedObject(0, ConstraintRow{70}, list, &init, 0, true, false, &flags);
    ASSERT_NE(o, nullptr) << k.type;
    EXPECT_EQ(ConstructionTemplateIndex(o, 0), k.item) << "type " << k.type << " with " << k.targets.size();
  }
  // Links to a page or the web are buttons without targets.
  for (const auto& [type, item] : {std::pair{kPageLinkButton, 89}, std::pair{kHyperlinkButton, 90}}) {
    ButtonInit init;
    init.type = type;
    uint16_t flags = 0;
    GObj* made = CreateConstrainedObject(0, ConstraintRow{70}, 0, &init, 0, true, false, &flags);
    ASSERT_NE(made, nullptr) << type;
    EXPECT_EQ(ConstructionTemplateIndex(made, 0), item) << "type " << type;
    // The same button as a free object of row 0 (as older documents keep it).
    made->constraint = 0;
    // With the row set to 0 the answer must stay the same, so the choice has to come from the type
    // kept in the button and not from its row.
    EXPECT_EQ(ConstructionTemplateIndex(made, 0), item) << "free type " << type;
    // The row the button was made with is put back before the sketch is used again or torn down.
    made->constraint = 70;
  }
}

}  // namespace
}  // namespace vgp::testing
