// A live table of two parameters with a frozen entry through the document
// writer and reader: it comes back with its cells, position and live row,
// follows its parameters in the opened document, and saves to the same bytes.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_colors.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"
#include "file_test_support.h"

namespace vgp::testing {
namespace {

constexpr int32_t kValueReuseClass = 14;
constexpr int32_t kSegmentLengthRow = 43;

class TableDocument : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterValueKinds();
    RegisterObjectCaptions();
    mfsNodes_ = detail::MfsLiveNodeCount();
  }
  void TearDown() override {
    DestroyDocuments();
    UnregisterObjectCaptions();
    SetObjectValueReader(nullptr);
    SetReuseComparison(kValueReuseClass, nullptr);
    SetValueColorRoutines(nullptr, nullptr);
    ResetParameterSeries();
    InstallObjectKindServices(nullptr);
    DocumentTest::TearDown();
    EXPECT_EQ(detail::MfsLiveNodeCount(), mfsNodes_);
  }
  // Gives the parameter a new value and recomputes what it drives.
  static void SetParameter(GObj* parameter, double value) {
    ASSERT_TRUE(SetParameterValue(parameter, value));
    RecomputeObject(parameter, nullptr, false);
    RecomputeDependents(parameter);
  }
  static std::vector<GObj*> OfKind(const Sketch* sketch, int32_t kind) {
    std::vector<GObj*> found;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kind) found.push_back(o);
    }
    return found;
  }
  static std::vector<std::string> Cells(const GObj* object) {
    const TableObject* table = TableObjectOf(object);
    std::vector<std::string> cells;
    for (int32_t i = 1; i < table->rows; ++i) {
      for (int32_t j = 1; j < table->columns; ++j) {
        const MfsNode* caption = table->Cell(i, j).caption;
        cells.push_back(caption ? PrintMfsPlainText(caption, kMfsPrintPlain) : "<empty>");
      }
    }
    return cells;
  }

  long mfsNodes_ = 0;
};

TEST_F(TableDocument, ALiveTableWithEntriesComesBackAndSavesToTheSameBytes) {
  GObj* a = Parameter(3);
  GObj* b = Parameter(7);
  GObj* object = BuildWith(kTableRow, {a, b}, nullptr);
  ASSERT_NE(object, nullptr);
  TableObject* table = TableObjectOf(object);
  ASSERT_EQ(Table_AddRow(table), 1);
  SetParameter(a, 5);
  const std::vector<std::string> cells = Cells(object);
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[2], "3");
  EXPECT_EQ(cells[4], "5") << "the live row follows the parameter";
  object->bounds.left = 30;
  object->bounds.top = 200;
  MakePage();

  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  ASSERT_NE(opened_, nullptr);
  const std::vector<GObj*> tables = OfKind(opened_->pages[0], kTableKind);
  ASSERT_EQ(tables.size(), 1u);
  const TableObject* read = TableObjectOf(tables[0]);
  EXPECT_EQ(read->rows, 4);
  EXPECT_EQ(read->live, 1);
  EXPECT_EQ(tables[0]->bounds.left, 30);
  EXPECT_EQ(tables[0]->bounds.top, 200);
  EXPECT_EQ(Cells(tables[0]), cells);
  int32_t again = -1;
  EXPECT_EQ(Save(opened_, kSaveCurrent, &again), first);
  EXPECT_EQ(again, 0);

  // The opened table's live row follows its parameter.
  Sketch* page = opened_->pages[0];
  SetCurrentSketch(page);
  const std::vector<GObj*> parameters = OfKind(page, kValueKind);
  ASSERT_EQ(parameters.size(), 2u);
  SetParameter(parameters[0], 9);
  const std::vector<std::string> moved = Cells(tables[0]);
  EXPECT_EQ(moved[2], cells[2]);
  EXPECT_EQ(moved[4], "9");
  SetCurrentSketch(document_->pages[0]);
}

// What a calculation's caption shows after its " = ".
std::string NumberShown(const GObj* value) {
  const std::string caption = PrintMfsPlainText(ValuePartOf(value)->caption, kMfsPrintPlain);
  const size_t equals = caption.rfind(" = ");
  return equals == std::string::npos ? caption : caption.substr(equals + 3);
}

// A table's entries read as the values' captions do, whatever form the number
// takes: infinity, the word for undefined, a power of ten; in the live row, in
// the rows kept, and in the document opened again.
TEST_F(TableDocument, EntriesShowTheNumbersAsTheirCaptionsDo) {
  GObj* t = Parameter(0);
  const auto calculation = [&](std::vector<ExpressionToken> tokens) {
    ValueObjectParams params;
    params.tokens = std::move(tokens);
    GObj* made = BuildWith(kCalculationRow, {t}, &params);
    EXPECT_NE(made, nullptr);
    return made;
  };
  const ExpressionToken tValue = token::Make(token::kParentValue, 0);
  GObj* reciprocal = calculation({1, token::kDivide, tValue});
  GObj* root = calculation({token::kSqrt, tValue, token::kCloseBracket});
  GObj* large = calculation({tValue, token::kAdd, 2, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NE(reciprocal, nullptr);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(large, nullptr);
  GObj* object = BuildWith(kTableRow, {reciprocal, root, large}, nullptr);
  ASSERT_NE(object, nullptr);
  const auto expectRow = [&](const std::vector<std::string>& cells, size_t row, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_GE(cells.size(), 3 * (row + 1));
    EXPECT_EQ(cells[3 * row], NumberShown(reciprocal));
    EXPECT_EQ(cells[3 * row + 1], NumberShown(root));
    EXPECT_EQ(cells[3 * row + 2], NumberShown(large));
  };
  // At t = 0: 1/t is infinite, the root is 0.
  EXPECT_NE(NumberShown(reciprocal), "");
  expectRow(Cells(object), 1, "live row at t = 0");
  ASSERT_EQ(Table_AddRow(TableObjectOf(object)), 1);
  // At t = -1: 1/t is -1, the root is undefined; the kept row stays as it was.
  const std::vector<std::string> kept = Cells(object);
  SetParameter(t, -1);
  const std::vector<std::string> moved = Cells(object);
  expectRow(moved, 2, "live row at t = -1");
  for (size_t i = 3; i < 6; ++i) EXPECT_EQ(moved[i], kept[i]) << "the row kept at t = 0";
  MakePage();

  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  const std::vector<GObj*> tables = OfKind(opened_->pages[0], kTableKind);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(Cells(tables[0]), moved);
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

// The layout of every margin row and column, and the box.
std::vector<int32_t> LayoutOf(const GObj* object) {
  const TableObject* table = TableObjectOf(object);
  std::vector<int32_t> sizes{table->rows,         table->columns,     table->width,         table->height,
                             object->bounds.left, object->bounds.top, object->bounds.right, object->bounds.bottom};
  for (int32_t i = 0; i < table->rows; ++i) sizes.push_back(const_cast<TableObject*>(table)->Cell(i, 0).size);
  for (int32_t j = 0; j < table->columns; ++j) sizes.push_back(const_cast<TableObject*>(table)->Cell(0, j).size);
  return sizes;
}

TEST_F(TableDocument, ATableWithRowsComesBackWithItsLayout) {
  GObj* a = FreePoint(100, 100);
  GObj* b = FreePoint(160, 180);
  GObj* length = BuildWith(kSegmentLengthRow, {Segment(a, b)}, nullptr);
  ASSERT_NE(length, nullptr);
  GObj* object = BuildWith(kTableRow, {length}, nullptr);
  ASSERT_NE(object, nullptr);
  TableObject* table = TableObjectOf(object);
  ASSERT_EQ(Table_AddRow(table), 1);
  ASSERT_EQ(Table_AddRow(table), 1);
  const std::vector<int32_t> layout = LayoutOf(object);
  ASSERT_GT(table->height, table->Cell(0, 0).size);
  MakePage();
  for (int32_t saveType : {kSaveVersion4, kSaveCurrent}) {
    int32_t written = -1;
    const Bytes first = Save(document_, saveType, &written);
    ASSERT_LT(written, 20);
    ASSERT_LT(Open(first), 20);
    const std::vector<GObj*> tables = OfKind(opened_->pages[0], kTableKind);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(LayoutOf(tables[0]), layout) << saveType;
    EXPECT_EQ(Save(opened_, saveType, &written), first);
  }
}

// A caption of one family: a style node naming the font, around the text.
MfsNode* CaptionIn(const char16_t* family, const std::u16string& text) {
  char head[32];
  std::snprintf(head, sizeof head, "<SP%X<T%zXx", static_cast<unsigned>(ScopedFontList::Field(family)), text.size());
  const std::string ascii = head;
  const std::u16string mfs = std::u16string(ascii.begin(), ascii.end()) + text + u">>";
  MfsNode* tree = nullptr;
  EXPECT_EQ(ParseMfs(nullptr, &tree, std::u16string_view(mfs)), kMfsParseOk);
  return tree;
}
// The family of a caption's first style node with a font, or nothing.
std::u16string FamilyOf(const MfsNode* node) {
  if (!node) return {};
  if (node->type == kMfsStyleNode) {
    const int16_t font = static_cast<const MfsStyleNode*>(node)->style[kStyleFont];
    if (font != 0) return SystemFonts().RecordAt(font).name;
  }
  for (const MfsNode* child = node->firstChild; child; child = child->next) {
    if (std::u16string family = FamilyOf(child); !family.empty()) return family;
  }
  return {};
}

// A kept entry of a table and a calculation's own caption, each in a family
// of its own, open in the same families on a machine where every family has
// moved in the font list, and again on the first machine after a save there.
TEST_F(TableDocument, FontsInsideTableCellsAndOwnCaptionsOpenInTheSameFamiliesUnderAnotherFontList) {
  const std::initializer_list<const char16_t*> here{u"Arial", u"Courier New", u"Georgia", u"Times New Roman"};
  const std::initializer_list<const char16_t*> there{u"Arial",    u"Bookman", u"Candara", u"Courier New",
                                                     u"Garamond", u"Georgia", u"Tahoma",  u"Times New Roman"};
  std::optional<ScopedFontList> fonts;
  fonts.emplace(here);
  GObj* a = Parameter(3);
  GObj* table = BuildWith(kTableRow, {a}, nullptr);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(Table_AddRow(TableObjectOf(table)), 1);
  MfsNode*& kept = TableObjectOf(table)->Cell(2, 1).caption;
  FreeMfsNode(kept);
  kept = CaptionIn(u"Georgia", u"3");
  ValueObjectParams twice;
  twice.tokens = {token::Make(token::kParentValue, 0), token::kMultiply, 2};
  GObj* calculation = BuildWith(kCalculationRow, {a}, &twice);
  ASSERT_NE(calculation, nullptr);
  ValuePart* part = ValuePartOf(calculation);
  part->displayMode = 2;
  part->alternateCaption = CaptionIn(u"Times New Roman", u"Twice");
  MakePage();
  int32_t written = -1;
  Bytes bytes = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);

  for (const auto* list : {&there, &here}) {
    fonts.reset();
    fonts.emplace(*list);
    ASSERT_EQ(Open(bytes), 0);
    const std::vector<GObj*> tables = OfKind(opened_->pages[0], kTableKind);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(FamilyOf(TableObjectOf(tables[0])->Cell(2, 1).caption), u"Georgia");
    const std::vector<GObj*> values = OfKind(opened_->pages[0], kValueKind);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(FamilyOf(ValuePartOf(values[1])->alternateCaption), u"Times New Roman");
    int32_t again = -1;
    bytes = Save(opened_, kSaveCurrent, &again);
    EXPECT_EQ(again, 0);
  }
}

}  // namespace
}  // namespace vgp::testing
