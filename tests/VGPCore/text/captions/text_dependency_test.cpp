// Captions that follow the names they show: which name changes a text or a
// value answers to, a renamed point or parameter reaching the captions of
// measurements, calculations and table headings, and new styles.

#include "VGPCore/text/captions/text_dependency.h"

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/kinds/tables/table_kind.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_text_dependency.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "caption_sketch_fixture.h"

namespace vgp::testing {
namespace {

// Builds texts, measurements, calculations and tables and checks when their captions follow a name
// change or a new style. Some tests ask dependsOnLabels directly through the object's
// TextDependencyOps; others rename a point with SetUserLabel and read the resulting captions back
// as plain text. The answers also depend on state outside the caption, such as the sketch's
// creationContext and the object's givenIndex, so tests that change it put it back before checking
// the next condition.
constexpr int32_t kSegmentLength = 43;
constexpr int32_t kCaptionGenus = 19;
constexpr int32_t kCoordinatesGenus = 29;
constexpr int32_t kCoordinatesRow = 57;
constexpr int32_t kTextGenus = 56;

class TextDependencyTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    RegisterTableKind();
    GetCurrentPreferences()->textOptions[3] = 0;
    GetCurrentPreferences()->precisions[0] = 2;
  }
  void TearDown() override {
    // The context is reset before the base teardown, so that teardown does not run under a value
    // left behind by a test.
    sketch_->creationContext = 0;
    CaptionSketchTest::TearDown();
  }
  GObj* Named(GObj* o, std::u16string_view name) {
    SetUserLabel(o, name, false);
    return o;
  }
  // A text of the row; a text that is not free quotes a value (a text
  // without parents is free whatever its row).
  GObj* Text(int32_t genus, int32_t row) {
    TextBlockInit init;
    init.caption = CreateAsciiTextNode(nullptr, "text");
    GObj prototype{};
    prototype.kind = kTextKind;
    prototype.genus = genus;
    prototype.constraint = row;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    // Any row but kFreeRow gets one parent, a free value whose expression is the single digit 1; a
    // handle of 0 means no parents.
    ListHandle parents = row == kFreeRow ? 0 : ParentList({FreeValue({token::kDigit0 + 1})});
    GObj* text = CreateObject(prototype, &init, parents, 0, nullptr, true, false, &flags, false);
    // Confirms that creation kept the requested row. This is an EXPECT, so a null text still
    // reaches the caller, which has to check for it.
    EXPECT_TRUE(text && text->constraint == row);
    return text;
  }
  // A distance between two points named A and B.
  GObj* Distance() {
    // The first point is kept in a_ so that a test can rename it later. With the points at (0, 0)
    // and (30, 40) the distance is the square root of 900 + 1600, exactly 50.
    a_ = Named(Point(0, 0), u"A");
    GObj* b = Named(Point(30, 40), u"B");
    return Make(kSegmentLength, {Make(kSegmentRow, {a_, b})});
  }
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; whatever follows the value in a caption is not compared.
  static bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
  static std::string Plain(const MfsNode* caption) {
    // Choices print as the form they currently show and dashes as hyphens, so the result can be
    // compared with plain literals.
    return caption ? PrintMfsPlainText(caption, kMfsPrintChoicesAsCurrent | kMfsPrintDashAsHyphen) : "<none>";
  }
  static std::string Caption(const GObj* o) {
    const ValuePart* part = ValuePartOf(o);
    return part ? Plain(part->caption) : "<no value>";
  }
  static const TextDependencyOps* Ops(const GObj* o) { return TextDependencyOpsOf(o); }

  GObj* a_ = nullptr;
};

TEST_F(TextDependencyTest, TextsAnswerTheNameChangesTheirCaptionsShow) {
  struct Case {
    int32_t genus, row;
    // Expected answers for a change of the text's own name, of a parent's name and of a quoted
    // caption, in that order.
    int own, parent, quoted;
  };
  const Case cases[] = {
      {kCaptionGenus, kFreeRow, 0, 0, 0},            // typed by the user: no names in it
      {kTextGenus, kTextRow, 0, 1, 1},               // quotes its parents
      {kCoordinatesGenus, kCoordinatesRow, 0, 1, 0}  // names its point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.genus);
    GObj* text = Text(c.genus, c.row);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(Ops(text), nullptr);
    EXPECT_EQ(Ops(text)->dependsOnLabels(text, kOwnNameChanged), c.own);
    EXPECT_EQ(Ops(text)->dependsOnLabels(text, kParentNameChanged), c.parent);
    EXPECT_EQ(Ops(text)->dependsOnLabels(text, kQuotedCaptionChanged), c.quoted);
  }
}

TEST_F(TextDependencyTest, NoCaptionFollowsNamesInAToolReadingOrWithAStateOfItsOwn) {
  GObj* text = Text(kTextGenus, kTextRow);
  GObj* table = Make(kTableRow, {FreeValue({token::kDigit0 + 1})});
  ASSERT_NE(text, nullptr);
  ASSERT_NE(table, nullptr);
  // Both objects must answer 1 to begin with, or the zeros below would prove nothing about the
  // state being changed.
  for (GObj* o : {text, table}) ASSERT_EQ(Ops(o)->dependsOnLabels(o, kParentNameChanged), 1);
  for (const int32_t context : {2, 3}) {
    sketch_->creationContext = context;
    EXPECT_EQ(Ops(text)->dependsOnLabels(text, kParentNameChanged), 0) << context;
    EXPECT_EQ(Ops(table)->dependsOnLabels(table, kParentNameChanged), 0) << context;
  }
  sketch_->creationContext = 0;
  // An index of 0 is already enough to stop the caption following names; -1 is put back afterwards
  // so that the next check depends on captionState alone.
  text->givenIndex = 0;
  table->givenIndex = 0;
  EXPECT_EQ(Ops(text)->dependsOnLabels(text, kParentNameChanged), 0);
  EXPECT_EQ(Ops(table)->dependsOnLabels(table, kParentNameChanged), 0);
  text->givenIndex = -1;
  table->givenIndex = -1;
  TextObjectOf(text)->captionState = 1;
  EXPECT_EQ(Ops(text)->dependsOnLabels(text, kParentNameChanged), 0);
  // A table heads its columns by its parents' names, never by its own.
  EXPECT_EQ(Ops(table)->dependsOnLabels(table, kOwnNameChanged), 0);
}

TEST_F(TextDependencyTest, AMeasurementFollowsItsParentsNamesWhileItShowsItsName) {
  GObj* length = Distance();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(Ops(length)->dependsOnLabels(length, kOwnNameChanged), 1);
  EXPECT_EQ(Ops(length)->dependsOnLabels(length, kParentNameChanged), 1);
  // In display mode 1 the parents' names no longer matter to the measurement, but a change of its
  // own name still does.
  SetValueDisplayMode(length, 1);
  EXPECT_EQ(Ops(length)->dependsOnLabels(length, kParentNameChanged), 0);
  EXPECT_EQ(Ops(length)->dependsOnLabels(length, kOwnNameChanged), 1);
}

TEST_F(TextDependencyTest, RenamingAPointRenamesTheMeasurementsAndCalculationsThatShowIt) {
  GObj* length = Distance();
  ASSERT_NE(length, nullptr);
  // The expression is the first parent times 2, so a length of 50 gives 100.
  GObj* twice = Calculation({length}, {P(0), token::kMultiply, token::kDigit0 + 2});
  ASSERT_NE(twice, nullptr);
  ASSERT_TRUE(StartsWith(Caption(length), "AB = 50")) << Caption(length);
  ASSERT_TRUE(StartsWith(Caption(twice), "AB*2 = 100")) << Caption(twice);
  // The rename is the only call made here. It has to reach the measurement and, through it, the
  // calculation, which does not have the point as a direct parent.
  SetUserLabel(a_, u"P", false);
  EXPECT_TRUE(StartsWith(Caption(length), "PB = 50")) << Caption(length);
  EXPECT_TRUE(StartsWith(Caption(twice), "PB*2 = 100")) << Caption(twice);
  EXPECT_EQ(Value(twice), 100);
}

TEST_F(TextDependencyTest, RenamingATabulatedValueHeadsItsColumnAnewAndKeepsTheEntries) {
  GObj* length = Distance();
  ASSERT_NE(length, nullptr);
  GObj* object = Make(kTableRow, {length});
  ASSERT_NE(object, nullptr);
  TableObject* table = TableObjectOf(object);
  // Cell(1, 1) lies in the second row, so the table needs room for at least two rows before it is
  // read.
  ASSERT_GE(table->rowCapacity, 2);
  ASSERT_EQ(Plain(table->Cell(1, 1).caption), "AB");
  const int32_t rows = table->rows;
  // A recognisable count: a rename that restarted the table instead of only replacing its heading
  // could change it.
  table->remainingEntries = 5;
  SetUserLabel(a_, u"Start", false);
  // Single-letter names run together as AB, while the longer name is separated from the next by a
  // bar.
  EXPECT_EQ(Plain(table->Cell(1, 1).caption), "Start|B");
  EXPECT_EQ(table->rows, rows);
  EXPECT_EQ(table->remainingEntries, 5);
  // The wider heading widens its column.
  EXPECT_GE(table->Cell(0, 1).size, table->Cell(1, 1).caption->width);
}

TEST_F(TextDependencyTest, ANewStyleReachesTheHeaderAndTheCaptionIsMeasuredAgain) {
  GObj* text = Text(kTextGenus, kTextRow);
  ASSERT_NE(text, nullptr);
  // The caption is laid out and clean before the style changes, so the dirty mark checked later
  // can only come from setStyle.
  KindDescriptorOf(text)->refreshLayout(text);
  MfsNode* caption = TextObjectOf(text)->caption;
  ASSERT_EQ(caption->dirty, kMfsClean);
  ObjectAppearance style;
  style.fields[kStyleSize] = 24;
  Ops(text)->setStyle(text, style);
  EXPECT_EQ(text->appearance, style);
  // The address is that of the object's own appearance, not of a copy, so writing through it would
  // change the object.
  EXPECT_EQ(Ops(text)->styleAddress(text), &text->appearance);
  EXPECT_NE(caption->dirty, kMfsClean);
  EXPECT_EQ(Ops(text)->printCaption(text, nullptr), PrintMfs(caption, nullptr));

  GObj* object = Make(kTableRow, {FreeValue({token::kDigit0 + 1})});
  ASSERT_NE(object, nullptr);
  const Rect16 before = object->bounds;
  // Doubling the character width makes a new measurement visible: the box widens only if setStyle
  // lays the table out again at once.
  measuring_.charWidth *= 2;
  Ops(object)->setStyle(object, style);
  EXPECT_EQ(object->appearance, style);
  EXPECT_GT(object->bounds.right - object->bounds.left, before.right - before.left);
  // A table's texts are its cells' captions, each printed whole.
  const std::u16string printed = Ops(object)->printCaption(object, nullptr);
  const TableObject* table = TableObjectOf(object);
  // Cells without a caption are skipped, so the count guards against a loop that passes because it
  // compared nothing.
  size_t cells = 0;
  for (int32_t i = 0; i < table->rows; ++i) {
    for (int32_t j = 0; j < table->columns; ++j) {
      const MfsNode* cell = table->Cell(i, j).caption;
      if (!cell) continue;
      ++cells;
      EXPECT_NE(printed.find(PrintMfs(cell, nullptr)), std::u16string::npos) << i << "," << j;
    }
  }
  EXPECT_GT(cells, 0u);
}

}  // namespace
}  // namespace vgp::testing
