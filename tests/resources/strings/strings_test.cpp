// Checks of the compiled user-interface texts: every list is complete to its extent, the
// texts that other parts of the program look up by number exist, and quoted texts keep their
// exact form (full-width punctuation, access keys, placeholders, line breaks).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

struct ListExtent {
  int list;
  int first;
  int last;
};

// The numbering every caller relies on: list n, item i is the string first(n) + i.
constexpr ListExtent kListExtents[] = {
    {0, 3072, 3249},  {1, 3280, 3561},  {2, 3584, 3605},  {3, 3632, 3715},  {4, 3744, 3892},  {5, 3920, 3939},
    {6, 3968, 4001},  {7, 4032, 4053},  {8, 4080, 4115},  {9, 4144, 4351},  {10, 4368, 4388}, {11, 4416, 4566},
    {12, 4592, 4611}, {13, 4640, 4818}, {14, 4848, 4899}, {15, 4928, 4938}, {16, 4960, 5022}, {17, 5040, 5185},
    {18, 5216, 5252}, {19, 5280, 5286}, {20, 5312, 5335}, {21, 5360, 5428}, {22, 5456, 5495}, {23, 5520, 5647},
    {24, 5664, 5670}, {25, 5696, 5710}, {26, 5728, 5739}, {27, 5760, 5771}, {28, 5792, 5795},
};

struct ItemRange {
  int list;
  int first;
  int last;
};

// Items that no part of the program reads: reserved room inside a list, and the room behind
// the end marker of the lists that are read up to an empty item. They are left out on purpose.
constexpr ItemRange kUnusedItems[] = {
    {3, 12, 12},   {3, 71, 71},   {5, 12, 12},    {5, 15, 16},    {5, 19, 19},  {7, 0, 0},      {8, 16, 16},
    {9, 124, 129}, {9, 139, 139}, {9, 182, 185},  {11, 141, 145}, {12, 19, 19}, {13, 141, 145}, {13, 155, 156},
    {16, 6, 8},    {16, 13, 13},  {16, 16, 17},   {16, 31, 31},   {16, 37, 37}, {16, 48, 62},   {17, 0, 4},
    {17, 40, 40},  {17, 99, 99},  {17, 107, 113}, {17, 143, 143}, {18, 28, 36}, {19, 6, 6},     {20, 23, 23},
    {22, 33, 39},  {23, 95, 127}, {24, 3, 6},     {26, 11, 11},   {27, 1, 1},   {27, 6, 6},     {27, 11, 11},
};

bool IsUnusedItem(int list, int item) {
  for (const auto& r : kUnusedItems)
    if (r.list == list && item >= r.first && item <= r.last) return true;
  return false;
}

std::optional<std::u16string_view> Item(int list, int item) {
  auto id = StringListTable::Resident().ItemId(list, item);
  if (!id) return std::nullopt;
  return LoadStringW(*id);
}

uint16_t ItemId(int list, int item) { return *StringListTable::Resident().ItemId(list, item); }

TEST(StringLists, EveryListHasItsExtent) {
  const auto& table = StringListTable::Resident();
  ASSERT_EQ(table.Count(), static_cast<int>(std::size(kListExtents)));
  for (const auto& e : kListExtents) {
    SCOPED_TRACE(e.list);
    auto range = table.Range(e.list);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, e.first);
    EXPECT_EQ(range->last, e.last);
  }
}

TEST(StringLists, EveryItemExistsExceptTheUnusedOnes) {
  for (const auto& e : kListExtents) {
    for (int item = 0; item <= e.last - e.first; ++item) {
      SCOPED_TRACE(testing::Message() << "list " << e.list << " item " << item);
      EXPECT_EQ(Item(e.list, item).has_value(), !IsUnusedItem(e.list, item));
    }
  }
}

TEST(StringLists, TheUnusedItemsLieInsideTheirLists) {
  for (const auto& r : kUnusedItems) {
    SCOPED_TRACE(testing::Message() << "list " << r.list << " items " << r.first << "-" << r.last);
    ASSERT_LE(r.first, r.last);
    EXPECT_TRUE(StringListTable::Resident().ItemId(r.list, r.last));
  }
}

TEST(StringLists, CommandNamesHaveAllTwoHundredEightyTwoItems) {
  // "Stop motions in all documents" is worded by us: the given text named the
  // program where it meant the documents.
  constexpr int kStopAllDocumentsItem = 199;
  for (int item = 0; item < 282; ++item) {
    SCOPED_TRACE(item);
    auto text = Item(1, item);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
    EXPECT_EQ(IsWrittenString(ItemId(1, item)), item == kStopAllDocumentsItem);
  }
  EXPECT_FALSE(StringListTable::Resident().ItemId(1, 282));
}

TEST(StringLists, EveryCommandRowHasAStatusDescription) {
  // One description per command row; the shortcut string has one character per row.
  for (int row = 0; row < 149; ++row) {
    SCOPED_TRACE(row);
    auto text = Item(4, row);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
  }
  auto shortcuts = Item(3, 0);
  ASSERT_TRUE(shortcuts);
  ASSERT_EQ(shortcuts->size(), 149u);
  EXPECT_EQ((*shortcuts)[32], u'8');  // Delete
  EXPECT_EQ((*shortcuts)[114], u'8');
  EXPECT_EQ((*shortcuts)[49], u'↑');
  EXPECT_EQ((*shortcuts)[50], u'↓');
  std::set<char16_t> seen;
  for (size_t row = 0; row < shortcuts->size(); ++row) {
    char16_t key = (*shortcuts)[row];
    if (key == u' ' || key == u'8') continue;
    EXPECT_TRUE(seen.insert(key).second) << "shortcut of row " << row << " is taken twice";
  }
}

struct ErrorRow {
  int code;
  int titleItem;
  int textItem;
};

// The message items that the error-message table names (code, title item, text item of list 9).
constexpr ErrorRow kErrorRows[] = {
    {114, 35, 36},   {113, 37, 38},   {100, 0, 1},     {200, 2, 3},     {201, 2, 4},     {204, 2, 5},
    {102, 8, 11},    {103, 8, 9},     {104, 8, 10},    {107, 8, 12},    {108, 8, 13},    {109, 8, 14},
    {110, 8, 15},    {111, 8, 16},    {106, 17, 18},   {115, 39, 40},   {116, 41, 42},   {117, 41, 43},
    {118, 44, 45},   {119, 46, 47},   {120, 48, 49},   {121, 50, 51},   {122, 52, 53},   {123, 54, 55},
    {124, 56, 57},   {125, 58, 59},   {205, 29, 30},   {126, 22, 24},   {127, 73, 23},   {128, 27, 28},
    {129, 19, 20},   {130, 19, 21},   {131, 25, 26},   {400, 73, 77},   {410, 73, 74},   {411, 75, 76},
    {403, 61, 62},   {404, 64, 65},   {405, 64, 66},   {406, 64, 67},   {407, 64, 68},   {408, 64, 69},
    {409, 64, 70},   {413, 64, 71},   {414, 64, 72},   {24, 64, 85},    {33, 84, 86},    {37, 84, 88},
    {38, 84, 89},    {39, 84, 90},    {44, 84, 91},    {1, 92, 93},     {12, 87, 94},    {32, 84, 95},
    {41, 84, 96},    {42, 84, 97},    {22, 84, 111},   {13, 87, 98},    {5, 87, 99},     {16, 156, 100},
    {17, 156, 101},  {18, 156, 102},  {19, 156, 104},  {14, 87, 105},   {6, 87, 106},    {7, 87, 107},
    {10, 87, 108},   {11, 87, 109},   {8, 87, 110},    {134, 112, 113}, {135, 112, 114}, {136, 112, 115},
    {137, 112, 116}, {138, 6, 117},   {139, 118, 119}, {141, 140, 141}, {412, 61, 63},   {142, 120, 121},
    {143, 120, 122}, {144, 120, 123}, {4, 87, 142},    {3, 87, 143},    {15, 87, 144},   {145, 145, 146},
    {146, 145, 147}, {147, 145, 148}, {148, 149, 150}, {149, 151, 152}, {150, 151, 153}, {416, 154, 155},
    {453, 157, 158}, {454, 157, 159}, {202, 160, 163}, {151, 164, 165}, {439, 167, 168}, {440, 167, 169},
    {441, 170, 171}, {152, 172, 173}, {153, 172, 174}, {154, 172, 175}, {155, 206, 207}, {434, 176, 177},
    {435, 176, 178}, {436, 176, 179}, {437, 176, 180}, {438, 176, 181}, {442, 186, 188}, {443, 186, 189},
    {444, 186, 190}, {445, 186, 191}, {446, 186, 192}, {447, 186, 193}, {448, 186, 194}, {449, 186, 195},
    {450, 186, 196}, {452, 197, 198}, {451, 199, 200}, {455, 201, 202}, {207, 201, 166}, {156, 201, 103},
    {456, 201, 203},
};

TEST(StringLists, EveryErrorRowNamesExistingTitleAndText) {
  EXPECT_EQ(std::size(kErrorRows), 121u);
  std::set<int> codes;
  for (const auto& row : kErrorRows) {
    SCOPED_TRACE(row.code);
    EXPECT_TRUE(codes.insert(row.code).second);
    auto title = Item(9, row.titleItem);
    auto text = Item(9, row.textItem);
    ASSERT_TRUE(title);
    ASSERT_TRUE(text);
    EXPECT_FALSE(title->empty());
    EXPECT_FALSE(text->empty());
    // A title is a heading, never a sentence.
    EXPECT_EQ(title->find(u'。'), std::u16string_view::npos);
  }
  // Codes outside the table fall back to a generic title and text.
  for (int item : {6, 7}) {
    auto text = Item(9, item);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
  }
}

struct QuotedCase {
  int list;  // -1: a plain string id
  int item;
  std::u16string_view text;
};

// Texts whose exact form matters to the code that fills or splits them.
constexpr QuotedCase kQuotedTexts[] = {
    {3, 20, u"， "},
    {3, 29, u" 和 "},
    {1, 110, u"横&&纵坐标(&T)"},
    {1, 69, u"撤消^A^B^C(&U)"},
    {1, 141, u"绘制点(x，y)(&P)"},
    {-1, 1360, u"请输入一个在%d与%d之间的值。"},
    {-1, 1390, u"工具#%i"},
    {10, 20, u"#%d"},
    {10, 10, u""},
    {9, 30, u"具有该名称的自定义工具已经存在。\r\n是否要替换它吗？"},
    {-1, 129, u"\nQuillory\nQuillory\nQuillory文档(*.vgp)\n.vgp\nuillory.Document\nQuillory文档"},
    {-1, 36905, u"\n该表达式太复杂。 请把它分解成\n\n几个简单的表达式。"},
    {13, 175, u"^A (^Bx)"},
    {17, 58, u"<SW2U2<H<T'映象#'><%>>>"},
    {14, 31, u"<H<T' = '><%V><%U>>"},
    {17, 86, u"以速度 "},
    {20, 21, u" "},
    {0, 6, u"点|一个点|点"},
    {3, 50, u"此数值|此按钮|此说明|此表格|规则|此图片|$$目前没有使用$$|此图像|此画线标记|此绘图|此角标记"},
    {-1, 32881, u"移除选定文本对象的样式\n无格式"},
};

TEST(StringLists, QuotedTextsKeepTheirExactForm) {
  for (const auto& c : kQuotedTexts) {
    SCOPED_TRACE(testing::Message() << c.list << "/" << c.item);
    uint16_t id = c.list < 0 ? static_cast<uint16_t>(c.item) : ItemId(c.list, c.item);
    auto text = LoadStringW(id);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.text);
    EXPECT_FALSE(IsWrittenString(id));
  }
}

TEST(StringLists, TextsWrittenForTheProgramAreMarkedSo) {
  // Texts of which only the sense was given stay distinct from quoted ones.
  constexpr std::pair<int, int> kWritten[] = {{0, 0}, {4, 0}, {9, 2}, {11, 1}, {13, 1}, {16, 38}, {23, 1}};
  for (auto [list, item] : kWritten) {
    SCOPED_TRACE(testing::Message() << list << "/" << item);
    EXPECT_TRUE(IsWrittenString(ItemId(list, item)));
  }
}

std::u16string_view Field(std::u16string_view text, int n) {
  for (; n > 0; --n) {
    size_t bar = text.find(u'|');
    if (bar == std::u16string_view::npos) return {};
    text.remove_prefix(bar + 1);
  }
  return text.substr(0, text.find(u'|'));
}

TEST(StringLists, TypeNamesHoldThreeFieldsInBothForms) {
  // The name of type t is item 2t - 2 (singular) and 2t - 1 (plural), for the types 1 to 89.
  for (int type = 1; type <= 89; ++type) {
    SCOPED_TRACE(type);
    auto singular = Item(0, 2 * type - 2);
    auto plural = Item(0, 2 * type - 1);
    ASSERT_TRUE(singular);
    ASSERT_TRUE(plural);
    for (auto text : {*singular, *plural}) {
      EXPECT_EQ(std::count(text.begin(), text.end(), u'|'), 2);
      EXPECT_FALSE(Field(text, 0).empty());
      EXPECT_FALSE(Field(text, 2).empty());
    }
    EXPECT_EQ(Field(*plural, 1), u"?");
    EXPECT_NE(Field(*singular, 1), u"?");
  }
}

// Lists read pairwise up to an empty first member: the end marker must be where the readers stop.
struct PairList {
  int list;
  int endItem;
};

TEST(StringLists, PairListsEndAtAnEmptyItem) {
  constexpr PairList kPairLists[] = {{20, 22}, {26, 10}, {22, 32}, {23, 94}};
  for (auto [list, end] : kPairLists) {
    SCOPED_TRACE(list);
    for (int item = 0; item < end; item += 2) {
      SCOPED_TRACE(item);
      auto first = Item(list, item);
      ASSERT_TRUE(first);
      EXPECT_FALSE(first->empty());
      EXPECT_TRUE(Item(list, item + 1));
    }
    auto marker = Item(list, end);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->empty());
  }
}

TEST(StringLists, KeywordsAreBracedAndTheirSymbolsPlain) {
  for (int item = 0; item < 94; item += 2) {
    SCOPED_TRACE(item);
    auto keyword = *Item(23, item);
    auto symbol = *Item(23, item + 1);
    EXPECT_EQ(keyword.front(), u'{');
    EXPECT_EQ(keyword.back(), u'}');
    EXPECT_FALSE(symbol.empty());
  }
  EXPECT_EQ(*Item(23, 0), u"{alpha}");
  EXPECT_EQ(*Item(23, 46), u"{omega}");
  EXPECT_EQ(*Item(23, 64), u"{Delta}");
  EXPECT_EQ(*Item(23, 92), u"{^3}");
}

// A small reader of the styled-text syntax: enough to tell that a template closes every node
// it opens, with quoted and counted contents skipped whole.
class StyledTextScanner {
 public:
  explicit StyledTextScanner(std::u16string_view text) : text_(text) {}

  // True when the text is exactly one well-formed node.
  bool IsOneNode() { return Node() && pos_ == text_.size(); }

 private:
  bool At(char16_t c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool IsHex() const {
    if (pos_ >= text_.size()) return false;
    char16_t c = text_[pos_];
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  }
  size_t Hex() {
    size_t n = 0;
    for (; IsHex(); ++pos_) {
      char16_t c = text_[pos_];
      n = n * 16 + (c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10);
    }
    return n;
  }
  bool SkipTo(char16_t close) {
    size_t end = text_.find(close, pos_);
    if (end == std::u16string_view::npos) return false;
    pos_ = end + 1;
    return true;
  }
  bool Counted() {
    size_t n = Hex();
    if (!At(u'x') || pos_ + 1 + n > text_.size()) return false;
    pos_ += 1 + n;
    return true;
  }
  bool Children() {
    while (At(u'<'))
      if (!Node()) return false;
    return true;
  }
  bool Node() {
    if (!At(u'<') || pos_ + 1 >= text_.size()) return false;
    char16_t cls = text_[pos_ + 1];
    pos_ += 2;
    bool ok = true;
    switch (cls) {
      case u'H':
      case u'(':
      case u'[':
      case u'{':
      case u'|':
      case u'R':
      case u'/':
      case u'+':
      case u'-':
        ok = Children();
        break;
      case u'V':
        ++pos_;  // alignment letter
        ok = Children();
        break;
      case u'T':
        if (At(u'\'') || At(u'"')) {
          char16_t quote = text_[pos_++];
          ok = SkipTo(quote);
        } else {
          ok = Counted();
        }
        break;
      case u'S':
        while (pos_ < text_.size() && !At(u'<') && !At(u'>')) {
          if (std::u16string_view(u"P#WSUOTRGL+").find(text_[pos_]) == std::u16string_view::npos) return false;
          ++pos_;
          Hex();
        }
        ok = Children();
        break;
      case u'!':
        Hex();
        break;
      case u'0':
        break;
      case u'%':
        if (At(u'>')) break;
        if (At(u'\'') || At(u'"')) {
          char16_t quote = text_[pos_++];
          ok = SkipTo(quote);
        } else if (At(u'[')) {
          ok = SkipTo(u']');
        } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'>') {
          ++pos_;
        } else {
          ok = Counted();
        }
        break;
      case u'?':
        Hex();
        if (At(u'x')) {
          ++pos_;
          Hex();
        }
        ok = Children();
        break;
      default:
        return false;
    }
    if (!ok || !At(u'>')) return false;
    ++pos_;
    return true;
  }

  std::u16string_view text_;
  size_t pos_ = 0;
};

TEST(StyledTextScanner, TellsWholeNodesFromBrokenOnes) {
  EXPECT_TRUE(StyledTextScanner(u"<H<T'a>b'><%3x-12><%[I<T'x'>]><!D0>>").IsOneNode());
  EXPECT_TRUE(StyledTextScanner(u"<SW2U2<H<T3xabc><%>>>").IsOneNode());
  EXPECT_FALSE(StyledTextScanner(u"<H<T'a'>").IsOneNode());
  EXPECT_FALSE(StyledTextScanner(u"<H<T'a'>>>").IsOneNode());
  EXPECT_FALSE(StyledTextScanner(u"<SZ1<T'a'>>").IsOneNode());
  EXPECT_FALSE(StyledTextScanner(u"<T9xab>").IsOneNode());
}

TEST(StringLists, StyledTemplatesAreWellFormed) {
  // The credit lines of the About window are split over two items each and read joined.
  auto isCreditHalf = [](uint16_t id) { return id >= ItemId(5, 0) && id <= ItemId(5, 11); };
  int checked = 0;
  for (size_t k = 0; k < CompiledStringCount(); ++k) {
    uint16_t id = CompiledStringIdAt(k);
    auto text = *LoadStringW(id);
    if (text.empty() || text.front() != u'<' || isCreditHalf(id)) continue;
    SCOPED_TRACE(id);
    EXPECT_TRUE(StyledTextScanner(text).IsOneNode());
    ++checked;
  }
  EXPECT_GT(checked, 200);
  for (int line = 0; line < 6; ++line) {
    SCOPED_TRACE(line);
    std::u16string joined(*Item(5, 2 * line));
    joined += *Item(5, 2 * line + 1);
    EXPECT_TRUE(StyledTextScanner(joined).IsOneNode());
  }
}

}  // namespace
}  // namespace vgp
