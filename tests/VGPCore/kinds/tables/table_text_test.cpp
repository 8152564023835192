// Numbers and plain text read out of table cells.

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/kinds/tables/table_fixture.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/kinds/tables/table_text.h"
#include "VGPCore/text/styled/numbers/evaluate_number_text.h"

namespace vgp::testing {
namespace {

// Checks how cell captions turn into numbers and into copied text. Table_NumberPrefixLength gives
// the length of the leading part made of number characters, and the cell functions work on that
// part, so a unit after a number falls away. A text whose first character is already outside the
// alphabet is kept whole. TableHolding puts chosen texts into row 2, the single entry row, for the
// other tests to read.
TEST(TableNumberPrefix, CutsAtTheFirstCharacterOutsideTheAlphabetUnlessItIsTheFirst) {
  struct Case {
    const char* text;
    size_t length;
  };
  // "12.5 cm" is cut at the space after 4 characters, while " 5" begins with one and keeps both.
  // The comma and the 'e' of an exponent belong to the alphabet.
  const Case cases[] = {
      {"12.5 cm", 4}, {"-2e3", 4}, {"1,000", 5}, {"abc", 3}, {"", 0}, {"3^2*2+1", 7}, {"7x", 1}, {" 5", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Table_NumberPrefixLength(c.text), c.length) << c.text;
}

class TableTextTest : public TableTest {
 protected:
  // A table of two columns whose entry row holds the given texts.
  TableObject* TableHolding(const char* x, const char* y) {
    TableObject* table = TableObjectOf(Make(kTableRow, {Value(1), Value(2)}));
    EXPECT_NE(table, nullptr);
    if (!table) return nullptr;
    // Frozen first, so that a recompute does not write the values 1 and 2 over the texts set
    // below.
    Table_SetLive(table, 0);
    Table_SetCell(table, 2, 1, x ? CreateAsciiTextNode(nullptr, x) : nullptr);
    Table_SetCell(table, 2, 2, y ? CreateAsciiTextNode(nullptr, y) : nullptr);
    return table;
  }
};

TEST_F(TableTextTest, CellsStartingWithTheAlphabetAreEvaluatedAsNumbers) {
  struct Case {
    const char* text;
    int holds;
    double number;
  };
  const Case cases[] = {
      {"12.5 cm", 1, 12.5}, {"-2.5 m", 1, -2.5}, {"abc", 0, 0}, {"x = 3", 0, 0}, {"0.25", 1, 0.25}, {"2*3+1", 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TableObject* table = TableHolding(c.text, nullptr);
    ASSERT_NE(table, nullptr);
    double number = -99;
    EXPECT_EQ(Table_CellNumber(&number, *table, 2, 1), c.holds);
    // The number is compared only where the cell holds one. "2*3+1" counts as a number because the
    // text is evaluated, giving 7.
    if (c.holds) {
      EXPECT_DOUBLE_EQ(number, c.number);
    }
    EXPECT_EQ(Table_CellNumber(&number, *table, 2, 2), 0);  // an empty cell
    EXPECT_EQ(Table_ColumnHasNumber(*table, 1), c.holds);
    EXPECT_EQ(Table_ColumnHasNumber(*table, 2), 0);
  }
}

// Texts made of alphabet characters only reach the evaluator whole, so the
// cell holds a number exactly when the evaluator reads the whole text.
TEST_F(TableTextTest, AlphabetOnlyTextsGoToTheEvaluatorWhole) {
  for (const char* text : {"-2e3", "1,000", "2^3", "3*e"}) {
    SCOPED_TRACE(text);
    TableObject* table = TableHolding(text, nullptr);
    ASSERT_NE(table, nullptr);
    double whole = 0;
    const std::string narrow(text);
    // The evaluator's own answer is the yardstick, so the test does not decide whether "1,000" or
    // "3*e" is a number. Widening character by character works because the texts are ASCII.
    const bool evaluates = EvaluateNumberText(std::u16string(narrow.begin(), narrow.end()), &whole, nullptr);
    double number = -99;
    EXPECT_EQ(Table_CellNumber(&number, *table, 2, 1), evaluates ? 1 : 0);
    if (evaluates) {
      EXPECT_DOUBLE_EQ(number, whole);
    }
  }
}

TEST_F(TableTextTest, ATooLongCellIsNoNumberAndCopiesAsAnEllipsis) {
  const std::string longText = "1" + std::string(600, '0');
  TableObject* table = TableHolding(longText.c_str(), "4 m");
  ASSERT_NE(table, nullptr);
  // The caption has 601 characters, all of the alphabet, so its length alone rules it out. The
  // number pointer may be null when only the answer matters.
  EXPECT_EQ(Table_CellNumber(nullptr, *table, 2, 1), 0);
  const std::string copied = Table_CopyAsText(*table, "\t");
  // The three bytes are the ellipsis character in UTF-8. The copied string counts a closing zero
  // byte in its size, which the expected text has to add explicitly.
  EXPECT_EQ(copied, std::string("c1\tc2\r\n\xE2\x80\xA6\t4\r\n") + '\0');
}

TEST_F(TableTextTest, CopyingGivesCaptionsAndEntriesSeparatedWithNumbersCut) {
  TableObject* table = TableHolding("12.5 cm", "-2e3");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Table_CopyAsText(*table, "\t"), std::string("c1\tc2\r\n12.5\t-2e3\r\n") + '\0');
  // A null caption empties the cell. Its separator is still written, so the entry row begins with
  // ", " and the columns stay aligned.
  Table_SetCell(table, 2, 1, nullptr);
  EXPECT_EQ(Table_CopyAsText(*table, ", "), std::string("c1, c2\r\n, -2e3\r\n") + '\0');
}

}  // namespace
}  // namespace vgp::testing
