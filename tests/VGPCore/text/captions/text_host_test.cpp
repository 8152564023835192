// Texts quoted and tabulated: the text-host record of texts, the quoted form
// of coordinate and equation texts, which objects a table can tabulate, and a
// table column of a text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../styled/mfs_test_support.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_iteration.h"
#include "VGPCore/kinds/tables/table_kind.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/texts/text_caption_host.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/text_reference_nodes.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "caption_sketch_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kCoordinatesGenus = 29;
constexpr int32_t kCoordinatesRow = 57;
constexpr int32_t kTextGenus = 56;
constexpr int32_t kCaptionGenus = 19;

class TextHostTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    RegisterTableKind();
  }
  // A text of the given genus and row whose caption is `caption`.
  GObj* Text(MfsNode* caption, int32_t genus, int32_t row = kFreeRow, std::initializer_list<GObj*> parents = {}) {
    TextBlockInit init;
    init.caption = caption;
    init.hasPosition = true;
    init.x = 20;
    init.y = 30;
    GObj prototype{};
    prototype.kind = kTextKind;
    prototype.genus = genus;
    prototype.constraint = row;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* text = CreateObject(prototype, &init, ParentList(parents), 0, nullptr, true, false, &flags, false);
    EXPECT_NE(text, nullptr);
    if (!text) return nullptr;
    // Texts that quote objects are kept current by a solver of their own;
    // here they are simply taken as current.
    text->defined = 1;
    return text;
  }
  static MfsNode* Ascii(const char* text) { return CreateAsciiTextNode(nullptr, text); }
  static std::string Plain(const MfsNode* caption) {
    MfsPrintOptions options;
    options.flags = kMfsPrintPlain | kMfsPrintChoicesAsCurrent;
    std::string out;
    for (char16_t c : PrintMfs(caption, &options)) out.push_back(static_cast<char>(c));
    return out;
  }
  // "<choice of A, B, C showing `shown`> = 5", as a coordinate caption's
  // form: a choice of forms whose shown form opens with a choice.
  static MfsNode* FormsCaption(int shown, MfsNode** inner) {
    MfsNode* forms = CreateMfsNode(kMfsChoice, nullptr, 0);
    MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
    *inner = CreateMfsNode(kMfsChoice, row, 0);
    for (const char* name : {"A", "B", "C"}) AddChoiceItem(*inner, Ascii(name));
    SetChoiceIndex(*inner, shown);
    CreateAsciiTextNode(row, " = 5");
    AddChoiceItem(forms, row);
    SetChoiceIndex(forms, 1);
    return forms;
  }
};

TEST_F(TextHostTest, ATextOffersNoTypesAndFlagsItsUndefinedState) {
  GObj* text = Text(Ascii("note"), kCaptionGenus);
  ASSERT_NE(text, nullptr);
  const TextHostOps* ops = TextHostOpsOf(text);
  ASSERT_NE(ops, nullptr);
  static const int32_t kStale = 7;
  const int32_t* list = &kStale;
  EXPECT_EQ(ops->types(text, &list), 0);
  EXPECT_EQ(list, nullptr);
  for (const int defined : {1, 0}) {
    text->defined = defined;
    TextHostTypeFlags flags;
    ops->typeFlags(text, 0, flags);
    EXPECT_EQ(flags.followsChanges, 1);
    EXPECT_EQ(flags.inUse, 1);
    EXPECT_EQ(flags.undefined, defined ? 0 : 1) << defined;
  }
}

TEST_F(TextHostTest, TheWholeCaptionIsTheTextsOwnInItsAppearance) {
  GObj* text = Text(Ascii("note"), kTextGenus);
  ASSERT_NE(text, nullptr);
  text->appearance.fields[kStyleSize] = 18;
  text->appearance.fields[kStyleRed] = 200;
  struct Case {
    int32_t type;
    int32_t flat, styled;
  };
  for (const Case c : {Case{0, 1, 0}, Case{3, 0, 1}}) {
    SCOPED_TRACE(c.type);
    TextCaptionForm form;
    MfsStyle style;
    bool owned = true;
    MfsNode* caption = TextCaption_Build(text, c.type, form, style, owned);
    EXPECT_EQ(caption, TextObjectOf(text)->caption);
    EXPECT_FALSE(owned);
    EXPECT_EQ(form.flattenColumns, c.flat);
    EXPECT_EQ(form.stripFonts, c.flat);
    EXPECT_EQ(form.wrapInStyle, c.styled);
    EXPECT_EQ(style[kStyleSize], 18);
    EXPECT_EQ(style[kStyleRed], 200);
  }
  // Whoever needs a caption of its own gets a copy.
  MfsNode* copy = BuildOwnedHostCaption(text, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, TextObjectOf(text)->caption);
  EXPECT_EQ(Plain(copy), "note");
  FreeMfsNode(copy);
}

// Whether any node of the tree is of the type, and whether any style node
// of it sets a font or a size.
bool HasNodeOfType(const MfsNode* tree, int32_t type) {
  if (!tree) return false;
  if (tree->type == type) return true;
  for (const MfsNode* child = tree->firstChild; child; child = child->next)
    if (HasNodeOfType(child, type)) return true;
  return false;
}
bool SetsAFont(const MfsNode* tree) {
  if (!tree) return false;
  if (tree->type == kMfsStyleNode) {
    const MfsStyle& style = static_cast<const MfsStyleNode*>(tree)->style;
    if (style[kStyleFont] != 0 || style[kStyleSize] != 0) return true;
  }
  for (const MfsNode* child = tree->firstChild; child; child = child->next)
    if (SetsAFont(child)) return true;
  return false;
}

TEST_F(TextHostTest, AQuotedTextShowsItsLinesAsOneInTheQuotingTextsFont) {
  // Two lines, the first in a font and size of their own.
  MfsNode* caption = nullptr;
  ASSERT_EQ(ParseMfs(nullptr, &caption, std::u16string_view(u"<VL<H<SP3#14W2<T'ab'>>><H<T'cd'>>>")), kMfsParseOk);
  GObj* quoted = Text(caption, kTextGenus);
  ASSERT_NE(quoted, nullptr);
  std::vector<GObj*> objects;
  Tree reference(CreateTextReferenceNode(&objects, quoted, 0));
  ASSERT_NE(reference, nullptr);
  ASSERT_EQ(objects.size(), 1u);
  const MfsNode* shown = CurrentChoiceItem(reference.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(HasNodeOfType(shown, kMfsColumn)) << "the lines are run together";
  EXPECT_FALSE(SetsAFont(shown)) << "the quoting text's font and size hold";
  EXPECT_EQ(Plain(shown), "ab cd");
  // Its other looks stay, and the quoted text itself is as it was.
  EXPECT_TRUE(HasNodeOfType(shown, kMfsStyleNode));
  EXPECT_TRUE(HasNodeOfType(TextObjectOf(quoted)->caption, kMfsColumn));
  EXPECT_TRUE(SetsAFont(TextObjectOf(quoted)->caption));
}

TEST_F(TextHostTest, ACoordinateTextIsQuotedWithoutTheChoiceItsFormOpensWith) {
  for (const int shown : {1, 2}) {
    SCOPED_TRACE(shown);
    MfsNode* inner = nullptr;
    GObj* text = Text(FormsCaption(shown, &inner), kCoordinatesGenus);
    ASSERT_NE(text, nullptr);
    TextCaptionForm form;
    MfsStyle style;
    bool owned = false;
    MfsNode* quoted = TextCaption_Build(text, 0, form, style, owned);
    ASSERT_NE(quoted, nullptr);
    EXPECT_TRUE(owned);
    EXPECT_NE(quoted, TextObjectOf(text)->caption);
    EXPECT_EQ(Plain(quoted), " = 5");
    FreeMfsNode(quoted);
    // The text itself shows what it showed.
    EXPECT_EQ(static_cast<MfsChoiceNode*>(inner)->current, shown);
    EXPECT_EQ(Plain(TextObjectOf(text)->caption), std::string(shown == 1 ? "A" : "B") + " = 5");
  }
  // A text that is no coordinate or equation text quotes the same caption whole.
  MfsNode* inner = nullptr;
  GObj* plain = Text(FormsCaption(3, &inner), kTextGenus);
  ASSERT_NE(plain, nullptr);
  TextCaptionForm form;
  MfsStyle style;
  bool owned = true;
  EXPECT_EQ(TextCaption_Build(plain, 0, form, style, owned), TextObjectOf(plain)->caption);
  EXPECT_FALSE(owned);
}

TEST_F(TextHostTest, ARefreshPutOffIsMadeBeforeTheCaptionIsQuoted) {
  static int solves = 0;
  solves = 0;
  RegisterSolver(SolverId::EquationText_Solve, [](GObj* object, GObj* const*, size_t) {
    ++solves;
    TextObjectOf(object)->refreshPending = 0;
    object->defined = 1;
  });
  MfsNode* inner = nullptr;
  GObj* point = FreeValue({token::kDigit0 + 1});
  ASSERT_NE(point, nullptr);
  GObj* text = Text(FormsCaption(1, &inner), kCoordinatesGenus, kCoordinatesRow, {point});
  ASSERT_EQ(text->constraint, kCoordinatesRow);
  ASSERT_NE(text, nullptr);
  solves = 0;
  TextObjectOf(text)->refreshPending = 1;
  TextCaptionForm form;
  MfsStyle style;
  bool owned = false;
  MfsNode* quoted = TextCaption_Build(text, 0, form, style, owned);
  EXPECT_EQ(solves, 1);
  EXPECT_EQ(TextObjectOf(text)->refreshPending, 0);
  if (owned) FreeMfsNode(quoted);
  // Nothing put off: no recompute.
  quoted = TextCaption_Build(text, 0, form, style, owned);
  EXPECT_EQ(solves, 1);
  if (owned) FreeMfsNode(quoted);
}

TEST_F(TextHostTest, TablesTabulateTextsThatQuoteObjectsAndNotFreeCaptions) {
  GObj* value = FreeValue({token::kDigit0 + 4});
  ASSERT_NE(value, nullptr);
  GObj* quoting = Text(Ascii("t = 4"), kTextGenus, kTextRow, {value});
  GObj* free = Text(Ascii("a note"), kCaptionGenus);
  ASSERT_NE(quoting, nullptr);
  ASSERT_NE(free, nullptr);
  EXPECT_TRUE(Table_IsTabulable(quoting));
  EXPECT_FALSE(Table_IsTabulable(free));
  // A kind without a text-host record cannot be tabulated whatever its genus.
  ResetKindTable();
  EXPECT_FALSE(Table_IsTabulable(quoting));
  RegisterBuiltInKinds();
  RegisterValueKinds();
  RegisterObjectCaptions();
  RegisterTableKind();
  EXPECT_TRUE(Table_IsTabulable(quoting));
}

TEST_F(TextHostTest, ATableColumnOfATextHoldsACopyOfItsCaption) {
  GObj* value = FreeValue({token::kDigit0 + 4});
  ASSERT_NE(value, nullptr);
  GObj* quoting = Text(Ascii("t = 4"), kTextGenus, kTextRow, {value});
  ASSERT_NE(quoting, nullptr);
  GObj* object = Make(kTableRow, {quoting});
  ASSERT_NE(object, nullptr);
  TableObject* table = TableObjectOf(object);
  ASSERT_GE(table->rows, 3);
  const MfsNode* cell = table->Cell(table->rows - 1, 1).caption;
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell, TextObjectOf(quoting)->caption);
  EXPECT_EQ(Plain(cell), "t = 4");
  // An undefined text leaves its entry empty.
  quoting->defined = 0;
  EXPECT_EQ(Table_ValueCaption(quoting), nullptr);
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(TextHostTest, ATextThatQuotesAValueGrowsItsBoxWhenItIsRecomputed) {
  GObj* value = FreeValue({token::kDigit0 + 9});
  ASSERT_NE(value, nullptr);
  MfsNode* caption = Ascii("9.53");
  GObj* text = Text(caption, kTextGenus, kTextRow, {value});
  ASSERT_NE(text, nullptr);
  Text_Layout(text);
  const Rect16 before = text->bounds;
  ASSERT_GT(before.right, before.left);
  // The quoted number grows, as a recompute writes it into the caption.
  const std::u16string grown = u"10.05 and a good deal more";
  ASSERT_TRUE(SetTextNodeChars(caption, grown.data(), grown.size()));
  RecomputeAndRedrawObject(text);
  EXPECT_EQ(text->bounds.left, before.left);
  EXPECT_GT(text->bounds.right, before.right) << "the box follows the caption";
}

}  // namespace
}  // namespace vgp::testing
