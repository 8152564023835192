// A caption of 80,000 runs parsed, copied and wrapped: each must stay linear in
// the length of the text (at this size anything quadratic takes minutes), and
// the wrapped result must still be the same text.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsPortTest;
using testing::Tree;

constexpr int kRuns = 80000;

// One row of runs, plain and bold in turn, each a word and a space.
std::u16string LongCaption() {
  std::u16string text = u"<VL<H";
  for (int i = 0; i < kRuns; ++i) text += i % 2 == 0 ? u"<T5xword >" : u"<SW2<T5xword >>";
  text += u">>";
  return text;
}

class MfsLargeText : public MfsPortTest {};

TEST_F(MfsLargeText, ParseCopyAndWrapStayLinear) {
  const std::u16string source = LongCaption();
  MfsNode* parsed = nullptr;
  ASSERT_EQ(ParseMfs(nullptr, &parsed, std::u16string_view(source)), kMfsParseOk);
  Tree tree(parsed);
  const MfsNode* row = tree->firstChild;
  ASSERT_EQ(MfsChildCountOf(row), kRuns);
  EXPECT_EQ(MfsLastChild(row)->type, kMfsStyleNode);

  Tree copy(CloneMfsTree(tree.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(PrintMfs(copy.get()), source);

  const std::string plain = PrintMfsPlainText(copy.get(), 0);
  MfsNode* wrapped = copy.release();
  ASSERT_TRUE(SetTextWrapWidth(&wrapped, 1, 400));
  copy.reset(wrapped);
  LayoutMfsTree(copy.get(), State());
  auto* column = FindColumnNode(copy.get());
  ASSERT_NE(column, nullptr);
  // Eleven words of 35 units fit below 400: the rows are full lines, each
  // ended by a soft break that took its space.
  const int rows = MfsChildCountOf(column);
  EXPECT_EQ(rows, (kRuns + 10) / 11);
  for (const MfsNode* r = column->firstChild; r; r = r->next) {
    EXPECT_LT(r->width, 400);
    if (r->width >= 400) break;
  }
  EXPECT_EQ(column->markerCount, rows - 1);
  for (int i = 0; i + 1 < rows; ++i) ASSERT_EQ(ColumnMarker(column, i), u' ') << i;
  // The soft breaks give their spaces back in plain text: the same text.
  EXPECT_EQ(PrintMfsPlainText(copy.get(), 0), plain);
}

// One text of 80,000 words: each line broken off leaves the rest in the row,
// measured only once it is a line of its own.
TEST_F(MfsLargeText, OneLongTextWrapsIntoFullLines) {
  std::u16string words;
  for (int i = 0; i < kRuns; ++i) words += u"word ";
  MfsNode* parsed = nullptr;
  ASSERT_EQ(ParseMfs(nullptr, &parsed, u"<VL<H<T'" + words + u"'>>>"), kMfsParseOk);
  Tree tree(parsed);
  const std::string plain = PrintMfsPlainText(tree.get(), 0);
  MfsNode* wrapped = tree.release();
  ASSERT_TRUE(SetTextWrapWidth(&wrapped, 1, 400));
  tree.reset(wrapped);
  LayoutMfsTree(tree.get(), State());
  auto* column = FindColumnNode(tree.get());
  ASSERT_NE(column, nullptr);
  const int rows = MfsChildCountOf(column);
  ASSERT_EQ(rows, (kRuns + 10) / 11);
  // Eleven words and the ten spaces between them; the last row holds the rest
  // of the words and the text's final space.
  int index = 0;
  for (const MfsNode* r = column->firstChild; r; r = r->next, ++index) {
    const int expected = r->next ? 11 * 35 - 7 : (kRuns - (rows - 1) * 11) * 35;
    ASSERT_EQ(r->width, expected) << "row " << index;
    ASSERT_EQ(r->dirty, kMfsClean) << "row " << index;
  }
  EXPECT_EQ(PrintMfsPlainText(tree.get(), 0), plain);
}

// At a width of one word every line is broken off the same long text: as a
// column's own text and as a text in a row, the text keeps its rest in place
// line after line, and each row is the word it shows, laid out.
TEST_F(MfsLargeText, OneLongTextWrapsWordByWordAtANarrowWidth) {
  constexpr int kWords = 20000;
  std::u16string words;
  for (int i = 0; i < kWords; ++i) words += u"word ";
  const struct {
    const char* shape;
    std::u16string_view open;
    std::u16string_view close;
  } shapes[] = {{"the column's own text", u"<VL<T'", u"'>>"}, {"a text in a row", u"<VL<H<T'", u"'>>>"}};
  for (const auto& [shape, open, close] : shapes) {
    SCOPED_TRACE(shape);
    MfsNode* parsed = nullptr;
    ASSERT_EQ(ParseMfs(nullptr, &parsed, std::u16string(open) + words + std::u16string(close)), kMfsParseOk);
    Tree tree(parsed);
    const std::string plain = PrintMfsPlainText(tree.get(), 0);
    MfsNode* wrapped = tree.release();
    ASSERT_TRUE(SetTextWrapWidth(&wrapped, 0, 50));
    tree.reset(wrapped);
    LayoutMfsTree(tree.get(), State());
    auto* column = FindColumnNode(tree.get());
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(MfsChildCountOf(column), kWords);
    int index = 0;
    for (const MfsNode* r = column->firstChild; r; r = r->next, ++index) {
      // "word" (28), its space gone to the break; the last keeps the final space.
      ASSERT_EQ(r->width, r->next ? 28 : 35) << "row " << index;
      ASSERT_EQ(r->dirty, kMfsClean) << "row " << index;
      ASSERT_EQ(PrintMfsPlainText(r, 0), r->next ? "word" : "word ") << "row " << index;
    }
    EXPECT_EQ(column->markerCount, kWords - 1);
    EXPECT_EQ(PrintMfsPlainText(tree.get(), 0), plain);
  }
}

}  // namespace
}  // namespace vgp
