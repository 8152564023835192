// Information captions of real objects: the subject in bold, names as links
// of their kinds, one hidden marker with its check box, the children with and
// without type names, the pronoun in the combined caption, and failures that
// leave the caller's links alone.

#include "VGPCore/text/captions/info/info_captions.h"

#include <gtest/gtest.h>

#include <string>

#include "../caption_sketch_fixture.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "platform/services/string_list_table.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

std::string Utf8Of(const std::u16string& s) { return Utf8(s); }

class InfoCaptionsTest : public CaptionSketchTest {
 protected:
  void TearDown() override {
    FreeHotLinks(&links);
    FreeMfsNode(tree);
    CaptionSketchTest::TearDown();
  }
  // A segment AB with its midpoint M.
  void BuildMidpoint() {
    a = Point(0, 0);
    b = Point(100, 0);
    SetUserLabel(a, u"A", false);
    SetUserLabel(b, u"B", false);
    segment = Make(kSegmentRow, {a, b});
    SetUserLabel(segment, u"s", false);
    m = Make(kMidpointRow, {segment});
    SetUserLabel(m, u"M", false);
  }
  int Count(int32_t kind, const GObj* object = nullptr) const {
    int n = 0;
    for (const HotLink* l = links; l; l = l->next) n += l->kind == kind && (!object || l->object == object) ? 1 : 0;
    return n;
  }
  std::string Text() const { return PrintMfsPlainText(tree, 0); }
  // Whether the node sits inside a bold style node.
  static bool InBold(const MfsNode* node) {
    for (const MfsNode* n = node; n; n = n->parent) {
      if (n->type == kMfsStyleNode && static_cast<const MfsStyleNode*>(n)->style[kStyleWeight] == 2) return true;
    }
    return false;
  }

  GObj* a = nullptr;
  GObj* b = nullptr;
  GObj* segment = nullptr;
  GObj* m = nullptr;
  HotLink* links = nullptr;
  MfsNode* tree = nullptr;
};

TEST_F(InfoCaptionsTest, MidpointNamesItsSegmentAsALinkAndItselfInBold) {
  BuildMidpoint();
  tree = BuildConstructionInfoCaption(m, &links, true, false);
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(Text().find("M"), std::string::npos);
  EXPECT_NE(Text().find("中点"), std::string::npos);
  EXPECT_EQ(Count(kHotLinkSubject, m), 1);
  EXPECT_EQ(Count(kHotLinkObjectName, segment), 1);
  EXPECT_EQ(Count(kHotLinkHiddenMarker), 0);
  for (const HotLink* l = links; l; l = l->next) {
    const MfsNode* inside = CurrentChoiceItem(l->reference)->firstChild;
    EXPECT_EQ(InBold(inside), l->kind == kHotLinkSubject) << l->kind;
  }
  // Without link subject the name stays bold but is no link.
  FreeHotLinks(&links);
  FreeMfsNode(tree);
  tree = BuildConstructionInfoCaption(m, &links, false, false);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Count(kHotLinkSubject), 0);
  EXPECT_EQ(Count(kHotLinkObjectName, segment), 1);
}

// A calculation's description quotes its expression, whose parents are
// links as every other name of the caption.
TEST_F(InfoCaptionsTest, ACalculationQuotesItsExpressionWithLinkedParents) {
  BuildMidpoint();
  // The length of s, which is named after its segment while it shows its name.
  GObj* t = Make(43, {segment});
  SetUserLabel(t, u"t", false);
  GObj* c = Calculation({t}, {P(0), token::kAdd, token::kDigit0 + 2});
  ASSERT_NE(c, nullptr);
  SetUserLabel(c, u"m", false);
  tree = BuildConstructionInfoCaption(c, &links, true, false);
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(Text().find("“s + 2”"), std::string::npos) << Text();
  EXPECT_EQ(Count(kHotLinkObjectName, t), 1);
  EXPECT_EQ(Count(kHotLinkSubject, c), 1);
}

// An iteration's description names its pre-images through the parts list:
// each one a link, as every other name of the caption.
TEST_F(InfoCaptionsTest, AnIterationsPreImagesAreLinks) {
  BuildMidpoint();
  IterationRequest request;
  request.mapping = {a, b, m, b};
  request.n = 2;
  request.m = 1;
  request.depth = 3;
  request.preview = false;
  const IterationOutcome out = Iteration_Create(request);
  ASSERT_NE(out.rule, nullptr);
  tree = BuildConstructionInfoCaption(out.rule, &links, true, false);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Count(kHotLinkObjectName, a), 1) << Text();
  EXPECT_EQ(Count(kHotLinkObjectName, b), 1) << Text();
  EXPECT_NE(Text().find("3"), std::string::npos) << Text();
  EXPECT_EQ(Text().find("^"), std::string::npos) << Text();
}

// A locus driven by a parameter names the object it traces and the parameter
// each once, each with its kind: not the chain of objects between them that
// it keeps among its parents.
TEST_F(InfoCaptionsTest, AParameterLocusNamesWhatItTracesAndItsParameterOnceWithTheirKinds) {
  // The parameter turns (150, 100) about (100, 100).
  GObj* angle = FreeValue({token::kDigit0 + 1});
  ASSERT_NE(angle, nullptr);
  GObj* turned = Make(35, {Point(150, 100), Point(100, 100), angle});
  GObj* traced = Make(kMidpointRow, {Make(kSegmentRow, {turned, Point(300, 100)})});
  int32_t error = -1;
  GObj* locus = Locus_Create(nullptr, traced, angle, false, error);
  ASSERT_NE(locus, nullptr) << "error " << error;
  ASSERT_EQ(locus->constraint, kParameterLocusRow);
  tree = BuildConstructionInfoCaption(locus, &links, true, false);
  ASSERT_NE(tree, nullptr);
  for (GObj* named : {traced, angle}) {
    const std::string kindAndName =
        Utf8(GetTypeNameField(GetEffectiveGenus(named), 0, 0) + u" " + std::u16string(GetLabelText(named, 0)));
    EXPECT_NE(Text().find(kindAndName), std::string::npos) << Text() << " lacks " << kindAndName;
    EXPECT_EQ(Count(kHotLinkObjectName, named), 1) << Text();
  }
  EXPECT_EQ(Count(kHotLinkObjectName, turned), 0) << Text();
}

TEST_F(InfoCaptionsTest, HiddenObjectGetsOneMarkerAndItsHiddenParentNone) {
  BuildMidpoint();
  segment->visibility = kObjectHiddenByUser;
  m->visibility = kObjectHiddenByUser;
  tree = BuildConstructionInfoCaption(m, &links, true, true);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Count(kHotLinkHiddenMarker, m), 1);
  EXPECT_EQ(Count(kHotLinkHiddenMarker, segment), 0);
  const std::string hidden = Utf8Of(u"隐藏");
  EXPECT_NE(Text().find(hidden), std::string::npos);
  EXPECT_EQ(Text().find(hidden), Text().rfind(hidden)) << "once";
  // The marker link carries the check box as its anchor.
  for (const HotLink* l = links; l; l = l->next) {
    if (l->kind == kHotLinkHiddenMarker) {
      ASSERT_NE(l->anchor, nullptr);
      EXPECT_EQ(l->anchor->type, kMfsGraphic);
    }
  }
  // A second caption into the same list finds the marker already there.
  MfsNode* again = BuildChildrenInfoCaption(m, &links, true, false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Count(kHotLinkHiddenMarker, m), 1);
  FreeMfsNode(again);
}

TEST_F(InfoCaptionsTest, CombinedCaptionNamesTheObjectOnceAndThenByPronoun) {
  BuildMidpoint();
  m->visibility = kObjectHiddenByUser;
  GObj* other = Point(50, 80);
  SetUserLabel(other, u"C", false);
  GObj* child = Make(kSegmentRow, {m, other});
  SetUserLabel(child, u"t", false);
  tree = BuildObjectInfoCaption(m, &links, true);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Count(kHotLinkSubject, m), 1) << "the children part uses the pronoun";
  EXPECT_EQ(Count(kHotLinkHiddenMarker, m), 1);
  EXPECT_EQ(Count(kHotLinkObjectName, child), 1);
  EXPECT_NE(Text().find(Utf8Of(GetListString(kInfoCaptionList, kPronounItem))), std::string::npos);
}

TEST_F(InfoCaptionsTest, ChildrenAreCountedNamedAndCut) {
  struct Case {
    int children;
    int links;
    bool typeNames;
    bool ellipsis;
  } cases[] = {
      {0, 0, false, false}, {1, 1, true, false}, {3, 3, true, false}, {4, 4, false, false}, {7, 6, false, true}};
  for (const Case& c : cases) {
    GObj* p = Point(10, 10);
    SetUserLabel(p, u"P", false);
    std::vector<GObj*> made;
    for (int i = 0; i < c.children; ++i) {
      GObj* q = Point(20 + 10 * i, 40);
      GObj* s = Make(kSegmentRow, {p, q});
      SetUserLabel(s, std::u16string(1, static_cast<char16_t>(u'a' + i)), false);
      made.push_back(s);
    }
    tree = BuildChildrenInfoCaption(p, &links, false, false);
    ASSERT_NE(tree, nullptr) << c.children;
    EXPECT_EQ(Count(kHotLinkObjectName), c.links) << c.children;
    EXPECT_EQ(Count(kHotLinkSubject, p), 1) << c.children;
    const std::string text = Text();
    if (c.children == 0) {
      EXPECT_NE(text.find(Utf8Of(u"没有子对象")), std::string::npos);
    }
    if (c.children > 1) {
      EXPECT_NE(text.find(std::to_string(c.children)), std::string::npos) << text;
    }
    const std::string segmentType = Utf8Of(GetTypeNameField(GetEffectiveGenus(made.empty() ? p : made[0]), 0, 0));
    if (c.children > 0) {
      // The subject P has no type name (the point's name alone); the children may.
      EXPECT_EQ(text.find(segmentType) != std::string::npos, c.typeNames) << text;
    }
    EXPECT_EQ(text.find(Utf8(CutTextEllipsis())) != std::string::npos, c.ellipsis) << text;
    FreeHotLinks(&links);
    FreeMfsNode(tree);
    tree = nullptr;
  }
}

TEST_F(InfoCaptionsTest, FailureLeavesTheCallersLinksAndNoNodes) {
  BuildMidpoint();
  m->visibility = kObjectHiddenByUser;
  // A link the caller already holds.
  MfsNode* held = LinkedNameCaption(a, &links, 0, false);
  ASSERT_NE(held, nullptr);
  HotLink* first = links;
  bool built = false;
  for (long budget = 0; budget < 400 && !built; ++budget) {
    detail::SetMfsAllocationBudget(budget);
    MfsNode* caption = BuildObjectInfoCaption(m, &links, true);
    detail::SetMfsAllocationBudget(-1);
    if (caption) {
      built = true;
      EXPECT_GT(HotLinkCount(links), 1);
      FreeMfsNode(caption);
      break;
    }
    EXPECT_EQ(links, first) << budget;
    EXPECT_EQ(HotLinkCount(links), 1) << budget;
  }
  EXPECT_TRUE(built);
  FreeMfsNode(held);
}

// A triangle whose own name was never asked for is named by its vertices
// once they show their names; a point with only its provisional name keeps
// it, and naming it takes no letter.
TEST_F(InfoCaptionsTest, ATriangleIsNamedByItsVerticesAndAProvisionalNameStays) {
  GObj* p = Point(0, 0);
  GObj* q = Point(100, 0);
  GObj* r = Point(50, 80);
  GObj* triangle = Make(kPolygonRow, {p, q, r});
  ASSERT_NE(triangle, nullptr);
  ASSERT_LT(triangle->label.level, kLabelLevelComposed);
  tree = InfoNameCaption(p, -1, false);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Text().find('#'), 0u) << Text();
  FreeMfsNode(tree);
  tree = nullptr;
  for (GObj* vertex : {p, q, r}) GenerateObjectLabel(vertex, kLabelLevelAutomatic, nullptr, true, false);
  ASSERT_EQ(Utf8Of(std::u16string(GetLabelText(p, 0))), "A");
  tree = InfoNameCaption(triangle, -1, false);
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(Text().find("ABC"), std::string::npos) << Text();
  EXPECT_EQ(Text().find('#'), std::string::npos) << Text();
}

TEST_F(InfoCaptionsTest, LinkedNamesCarryTheTypeNameTheModeAsks) {
  BuildMidpoint();
  struct Case {
    int32_t typeNameMode;
    bool valueMode;
    bool typeName;
  } cases[] = {{0, true, true}, {-1, true, false}, {-1, false, false}, {0, false, true}};
  const std::string type = Utf8Of(GetTypeNameField(GetEffectiveGenus(m), 0, 0));
  for (const Case& c : cases) {
    tree = LinkedNameCaption(m, &links, c.typeNameMode, c.valueMode);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->type, kMfsChoice);
    EXPECT_EQ(links->kind, kHotLinkObjectName);
    EXPECT_EQ(links->object, m);
    EXPECT_EQ(HotLinkOfNode(tree, links), links) << "the caption is the link's own node";
    EXPECT_EQ(Text().find(type) != std::string::npos, c.typeName) << c.typeNameMode << " " << Text();
    FreeHotLinks(&links);
    FreeMfsNode(tree);
    tree = nullptr;
  }
  EXPECT_EQ(LinkedNameCaption(nullptr, &links, 0, false), nullptr);
  EXPECT_EQ(links, nullptr);
}

}  // namespace
}  // namespace vgp::testing
