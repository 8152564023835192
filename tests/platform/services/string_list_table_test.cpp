// The string list table: parsing its image, bounds, the resident lists, copying items and finding strings by id.

#include "platform/services/string_list_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/services/code_page_table.h"

namespace vgp {
namespace {

// An image is a 16-bit count followed by a pair of 16-bit ids, first and last, for each list. A
// table built from it turns a list and an item into the string id first + item, and refuses
// anything past the inclusive last id. The early tests build small tables by hand, while the later
// ones use the resident table, which GetListString reads to copy a text into a caller's buffer.
TEST(StringListTable, ParsesTheLittleEndianImage) {
  // Two lists: 0x0C00..0x0CB1 and 0x0CD0..0x0DE9.
  const uint8_t image[] = {2, 0, 0x00, 0x0C, 0xB1, 0x0C, 0xD0, 0x0C, 0xE9, 0x0D};
  StringListTable table(image, sizeof image);
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table.Range(0)->first, 3072);
  EXPECT_EQ(table.Range(0)->last, 3249);
  EXPECT_EQ(table.Range(1)->first, 3280);
  EXPECT_EQ(table.ItemId(1, 0), 3280);
  // Item 281 is the final one of list 1, since 3280 + 281 = 3561 and the last id belongs to the
  // list.
  EXPECT_EQ(table.ItemId(1, 281), 3561);
}

TEST(StringListTable, RefusesListsAndItemsOutsideTheTable) {
  const uint8_t image[] = {2, 0, 0x00, 0x0C, 0xB1, 0x0C, 0xD0, 0x0C, 0xE9, 0x0D};
  StringListTable table(image, sizeof image);
  EXPECT_FALSE(table.Range(-1));
  EXPECT_FALSE(table.Range(2));
  EXPECT_FALSE(table.ItemId(0, -1));
  EXPECT_FALSE(table.ItemId(0, 178));  // one past 3249
  EXPECT_FALSE(table.ItemId(1, 282));
}

TEST(StringListTable, AnImageShorterThanItsCountKeepsOnlyWholeLists) {
  // The count claims nine lists, but after its two bytes only five remain: one whole four-byte
  // pair and a stray byte.
  const uint8_t image[] = {9, 0, 0x00, 0x0C, 0xB1, 0x0C, 0xD0};
  StringListTable table(image, sizeof image);
  EXPECT_EQ(table.Count(), 1);
  // A single byte can't even hold the count, so the table has no lists.
  EXPECT_FALSE(StringListTable(image, 1).Range(0));
}

TEST(StringListTable, ResidentTableHasTheTwentyNineLists) {
  const auto& table = StringListTable::Resident();
  ASSERT_EQ(table.Count(), 29);
  struct Expected {
    int list, first, last;
  };
  const Expected cases[] = {{0, 3072, 3249},  {1, 3280, 3561},  {9, 4144, 4351}, {13, 4640, 4818},
                            {21, 5360, 5428}, {23, 5520, 5647}, {28, 5792, 5795}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(table.Range(c.list)->first, c.first);
    EXPECT_EQ(table.Range(c.list)->last, c.last);
  }
  // The lists do not overlap and come in rising order.
  for (int n = 1; n < table.Count(); ++n) EXPECT_GT(table.Range(n)->first, table.Range(n - 1)->last) << n;
}

TEST(GetListString, CopiesTheItemAndTerminatesIt) {
  char16_t buffer[32];
  // The filler makes every unit nonzero, so the text ends after 15 characters only if the call
  // writes the terminator itself.
  std::memset(buffer, 0x55, sizeof buffer);
  size_t n = GetListString(3, 73, buffer, 32);  // face list of default style 0
  EXPECT_EQ(n, 15u);
  EXPECT_EQ(std::u16string(buffer), u"Times New Roman");
}

TEST(GetListString, TruncatesToTheBuffer) {
  char16_t buffer[6];
  // The size counts the terminator but the result doesn't: six units hold five characters and the
  // closing zero.
  EXPECT_EQ(GetListString(3, 73, buffer, 6), 5u);
  EXPECT_EQ(std::u16string(buffer), u"Times");
  EXPECT_EQ(GetListString(3, 73, buffer, 1), 0u);
  EXPECT_EQ(buffer[0], 0);
  // With size 0 there is no room even for a terminator, so only the returned length is checked.
  EXPECT_EQ(GetListString(3, 73, buffer, 0), 0u);
}

TEST(GetListString, OutsideTheTableAnswersZeroAndAnEmptyText) {
  char16_t buffer[8] = u"junk";
  struct Case {
    int list, item;
  };
  // List 3 ends at item 83; an unchecked read would reach list 4's strings.
  for (Case c : {Case{29, 0}, Case{-1, 0}, Case{3, 84}, Case{3, -1}, Case{1000, 5}}) {
    SCOPED_TRACE(testing::Message() << c.list << "/" << c.item);
    // Putting a nonzero character back for each case proves that the failing call itself clears
    // the buffer.
    buffer[0] = u'x';
    EXPECT_EQ(GetListString(c.list, c.item, buffer, 8), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_TRUE(GetListString(c.list, c.item).empty());
  }
}

TEST(LoadStringW, FindsStringsByIdAndMarksOurOwnTexts) {
  // This takes a string id directly, without a list; 1704 lies below the first list, which starts
  // at 3072.
  auto support = LoadStringW(1704);
  ASSERT_TRUE(support);
  EXPECT_EQ(*support, u"支持文件");
  EXPECT_FALSE(IsWrittenString(1704));
  EXPECT_FALSE(LoadStringW(1));
}

}  // namespace
}  // namespace vgp
