// Name captions of real objects: templates by kind, the type-name prefix, placeholders, lists and units.

#include "VGPCore/text/captions/object_name_caption.h"

#include <gtest/gtest.h>

#include "../styled/mfs_test_support.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

// Checks captions by comparing printed trees: a test names real objects, has a caption built from
// them, and prints it beside an expected tree parsed from markup. Canon normalises the expected
// tree, as whole captions come out normalised, while Raw leaves it as parsed, for rows assembled
// from pieces. Expected type names, separators and units are read from the same string tables the
// captions use, so few words are spelled out here. Built trees go into a Tree, which frees them,
// or are freed by hand.
class ObjectNameCaptionTest : public RealKindsTest {
 protected:
  void SetUp() override {
    RealKindsTest::SetUp();
    // Set after the base SetUp, so the tests start with this option at zero whatever the base
    // fixture left in it.
    GetCurrentPreferences()->textOptions[3] = 0;
  }
  // Hands its argument back, so an object can be created, named and passed on as a parent in one
  // expression.
  GObj* Named(GObj* o, std::u16string_view name) {
    SetUserLabel(o, name, false);
    return o;
  }
  // A null caption fails the test here and then reads as an empty string, so the caller's
  // comparison also fails instead of printing through a null pointer.
  std::string Caption(GObj* o, int32_t mode) {
    Tree tree(BuildObjectNameCaption(o, nullptr, mode, false));
    EXPECT_NE(tree, nullptr);
    return tree ? PrintUtf8(tree.get()) : "";
  }
  // Sends the expected markup through the same parser and printer as the caption, so the
  // comparison is of trees and not of spelling. A row of two texts, such as a type name and a
  // letter, becomes one text on this side too.
  static std::string Canon(const std::u16string& mfs) {
    MfsNode* root = nullptr;
    EXPECT_EQ(ParseMfs(nullptr, &root, std::u16string_view(mfs)), kMfsParseOk) << Utf8(mfs);
    // Built captions are normalised: neighbouring texts merge.
    Tree tree(root ? NormalizeMfsTree(root, nullptr) : nullptr);
    return tree ? PrintUtf8(tree.get()) : "";
  }
  // Rows that are parsed or assembled but not normalised.
  static std::string Raw(const std::u16string& mfs) {
    // Starts at null because a parse that fails leaves it so; the result is then an empty string
    // beside the reported failure.
    MfsNode* root = nullptr;
    EXPECT_EQ(ParseMfs(nullptr, &root, std::u16string_view(mfs)), kMfsParseOk) << Utf8(mfs);
    Tree tree(root);
    return tree ? PrintUtf8(tree.get()) : "";
  }
  static std::u16string TypeName(GObj* o) { return GetTypeNameField(GetEffectiveGenus(o), 0, 0); }
};

TEST_F(ObjectNameCaptionTest, APointIsNamedWithItsTypeInModeZeroAndAloneInModeMinusOne) {
  GObj* a = Named(FreePoint(0, 0), u"A");
  EXPECT_EQ(Caption(a, -1), Canon(u"<T'A'>"));
  EXPECT_EQ(Caption(a, 0), Canon(u"<H<T'" + TypeName(a) + u" '><T'A'>>"));
}

TEST_F(ObjectNameCaptionTest, ASegmentNamedByItsEndsShowsTheBarAndNoTypeName) {
  GObj* s = Segment(Named(FreePoint(0, 0), u"A"), Named(FreePoint(100, 0), u"B"));
  // The level is cleared before the label is generated, and the assert below makes sure a composed
  // label came out; otherwise the bar would be tested on the wrong kind of name.
  s->label.level = 0;
  GenerateObjectLabel(s, kLabelLevelComposed, nullptr, false, false);
  ASSERT_EQ(s->label.level, kLabelLevelComposed);
  const std::u16string label(LabelTextOf(s));
  EXPECT_EQ(Caption(s, 0), Canon(u"<SO2<T'" + label + u"'>>"));
  // A name of its own: the type name leads and the bar goes.
  Named(s, u"s");
  EXPECT_EQ(Caption(s, 0), Canon(u"<H<T'" + TypeName(s) + u" '><T's'>>"));
}

TEST_F(ObjectNameCaptionTest, APlaceholderNamesParentsAndRefusesWhatItDoesNotKnow) {
  GObj* a = Named(FreePoint(0, 0), u"A");
  GObj* b = Named(FreePoint(100, 0), u"B");
  GObj* s = Named(Segment(a, b), u"s");
  MfsParseOptions options;
  options.placeholder = ExpandObjectPlaceholder;
  // The user data is the object whose placeholders are expanded: 1 and 2 are its parents A and B,
  // and 0 is the segment itself.
  options.userData = s;
  MfsNode* root = nullptr;
  ASSERT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<H<%'1'><%'2'><%'0'>>")), kMfsParseOk);
  Tree tree(root);
  EXPECT_EQ(PrintUtf8(tree.get()), Raw(u"<H<T'A'><T'B'><T's'>>"));
  // Beyond the parents, or unknown.
  root = nullptr;
  // The segment has two parents, so 3 is one too many. The pointer was reset first because the
  // Tree above owns the earlier result; that also lets the next check show that a failed parse
  // hands out nothing.
  EXPECT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<%'3'>")), kMfsParseSyntax);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<%'?'>")), kMfsParseSyntax);
  // L with an index letter: that field of the type name leads.
  ASSERT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<%'L1'>")), kMfsParseOk);
  // The expected side is normalised here but the parsed one is not, so the type name and the
  // letter must already arrive from the expansion as one text.
  Tree named(root);
  EXPECT_EQ(PrintUtf8(named.get()), Canon(u"<H<T'" + TypeName(a) + u" '><T'A'>>"));
}

TEST_F(ObjectNameCaptionTest, PartListsNameParentsPairsAndChildren) {
  GObj* a = Named(FreePoint(0, 0), u"A");
  GObj* b = Named(FreePoint(100, 0), u"B");
  GObj* s = Named(Segment(a, b), u"s");
  const std::u16string sep = GetListString(3, 20);
  auto parts = [](GObj* o, int32_t kind) {
    Tree tree(BuildPartsListCaption(o, kind));
    EXPECT_NE(tree, nullptr);
    return tree ? PrintUtf8(tree.get()) : std::string();
  };
  EXPECT_EQ(parts(s, kAllParents), Raw(u"<H<T'A'><T'" + sep + u"'><T'B'>>"));
  // The two parents make a single pair, A to B. It stands in a row of its own inside the list's
  // row, and no list separator appears.
  EXPECT_EQ(parts(s, kParentPairs), Raw(u"<H<H<T'A'><!20><!AE><!20><T'B'>>>"));
  EXPECT_EQ(parts(a, kChildren), Raw(u"<H<T's'>>"));
  // The iteration's kinds list nothing of an object that maps nothing; a
  // part kind beyond 7 is not recognised.
  EXPECT_EQ(parts(s, kPreImages), Raw(u"<H>"));
  EXPECT_EQ(parts(s, kImagesByMap), Raw(u"<H>"));
  MfsParseOptions options;
  options.placeholder = ExpandObjectPlaceholder;
  options.userData = s;
  MfsNode* root = nullptr;
  EXPECT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<%'@8'>")), kMfsParseSyntax);
  ASSERT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<%'@3'>")), kMfsParseOk);
  // No Tree takes this result, so it is freed by hand, and the pointer is cleared before the next
  // parse receives it.
  FreeMfsNode(root);
  root = nullptr;
  ASSERT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<%'@1'>")), kMfsParseOk);
  FreeMfsNode(root);
}

// Item callback for the list: index 0 gives A and index 5 gives F. The array's second element ends
// the string.
MfsNode* Letter(void*, int32_t i) {
  const char16_t c[2] = {static_cast<char16_t>(u'A' + i), 0};
  return CreateTextNode(nullptr, c);
}

TEST_F(ObjectNameCaptionTest, AListShowsAtMostItsLimitThenAnEllipsis) {
  const std::u16string sep = GetListString(3, 20);
  // The last separator and the ellipsis are expected as one text, so they are joined here and not
  // written as two nodes.
  const std::u16string more = sep + GetListString(3, 31);
  // The limit stays at 6 while the count varies, so 6 is the longest list shown whole and 7 the
  // shortest that is cut.
  auto list = [](int32_t count, bool final) {
    Tree row(BuildListCaption(nullptr, &Letter, count, 6, final));
    EXPECT_NE(row, nullptr);
    return row ? Utf8(PrintMfs(row.get())) : std::string();
  };
  // Left without its closing bracket, so that the full list and the cut one can each add their own
  // ending to the same six letters.
  std::u16string six = u"<H";
  for (int i = 0; i < 6; ++i) {
    if (i) six += u"<T'" + sep + u"'>";
    six += u"<T'" + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u"'>";
  }
  EXPECT_EQ(list(6, false), Raw(six + u">"));
  EXPECT_EQ(list(7, false), Raw(six + u"<T'" + more + u"'>>"));
  // With the last argument true, a different string joins the last two items in place of the usual
  // separator.
  EXPECT_EQ(list(2, true), Raw(u"<H<T'A'><T'" + GetListString(3, 29) + u"'><T'B'>>"));
  // A list of nothing is still a row, without children, and not a null pointer.
  Tree empty(BuildListCaption(nullptr, &Letter, 0, 6, false));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->firstChild, nullptr);
}

TEST_F(ObjectNameCaptionTest, UnitCaptionsFollowTheSketchsUnits) {
  SketchDefaults* preferences = GetCurrentPreferences();
  preferences->distanceUnit = 1;
  preferences->angleUnit = 1;
  // The arguments are the powers of the angle and of the length: (0, 2) gives a raised 2 after the
  // length unit, and (1, -1) gives the angle unit over the length unit. A unit standing alone
  // takes a different string from one inside a compound.
  auto unit = [](int32_t a, int32_t l) {
    Tree tree(BuildUnitCaption(a, l, nullptr));
    EXPECT_NE(tree, nullptr);
    return tree ? PrintUtf8(tree.get()) : std::string();
  };
  const std::u16string cm = GetListString(7, 11);
  const std::u16string cmSpaced = GetListString(7, 17);
  const std::u16string degrees = GetListString(7, 20);
  EXPECT_EQ(unit(0, 1), Canon(u"<T'" + cm + u"'>"));
  EXPECT_EQ(unit(1, 0), Canon(u"<!b0>"));
  EXPECT_EQ(unit(0, 2), Canon(u"<H<T' '><+<T'" + cmSpaced + u"'><T'2'>>>"));
  EXPECT_EQ(unit(1, -1), Canon(u"<H<T' '><S+2</<T'" + degrees + u"'><T'" + cmSpaced + u"'>>>>"));
  // The caption reads the preferences at the moment it is built, so changing the record through
  // this pointer is enough.
  preferences->angleUnit = 0;
  EXPECT_EQ(unit(1, 0), Canon(u"<T'" + GetListString(7, 13) + u"'>"));
  // No angle and no length gives an empty node, not null, so a caller can place the result without
  // a special case.
  Tree empty(BuildUnitCaption(0, 0, nullptr));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->type, kMfsEmpty);
}

}  // namespace
}  // namespace vgp::testing
