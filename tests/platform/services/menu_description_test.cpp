// Checks of the menu description built into the program, read word by word as the
// menu builder reads it: header counts and check word, record sizes, title padding,
// attribute words and the order of the commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/menu_resources.h"

namespace vgp {
namespace {

struct Record {
  std::string title;
  std::vector<unsigned> attributes;  // 260 stands for itself; its payload length is checked on reading
  std::vector<unsigned> words;       // entry words in order; a nested record's place holds 1
  std::vector<Record> submenus;
  size_t size = 0;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  unsigned Word() {
    EXPECT_LE(at_ + 2, bytes_.size());
    if (at_ + 2 > bytes_.size()) return 0;
    unsigned w = bytes_[at_] | (bytes_[at_ + 1] << 8);
    at_ += 2;
    return w;
  }
  Record ReadRecord() {
    size_t start = at_;
    Record r;
    r.size = Word();
    unsigned count = Word();
    EXPECT_EQ(Word(), 0u);
    EXPECT_EQ(Word(), 0u);
    while (at_ < bytes_.size() && bytes_[at_] != 0) r.title.push_back(static_cast<char>(bytes_[at_++]));
    ++at_;
    if (r.title.size() % 2 == 0) ++at_;  // the pad byte keeps the words aligned
    for (unsigned w = Word(); w != 0; w = Word()) {
      r.attributes.push_back(w);
      if (w >= 256) {
        EXPECT_EQ(Word(), 0u) << "payload length";
      }
    }
    for (unsigned k = 0; k < count; ++k) {
      unsigned w = Word();
      r.words.push_back(w);
      if (w == 1) r.submenus.push_back(ReadRecord());
    }
    EXPECT_EQ(at_ - start, r.size) << r.title;
    return r;
  }
  size_t at() const { return at_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

std::vector<unsigned> Commands(const Record& r) {
  std::vector<unsigned> out;
  for (unsigned w : r.words)
    if (w >= 0x8000) out.push_back(w - 0x8000);
  return out;
}

TEST(BuiltInMenuDescription, HeaderCountsAndCheckWord) {
  auto bytes = BuiltInMenuDescription();
  Reader reader(bytes);
  EXPECT_EQ(reader.Word(), 0u);
  EXPECT_EQ(reader.Word(), 13u);   // submenus
  EXPECT_EQ(reader.Word(), 177u);  // entry words
  Record root = reader.ReadRecord();
  EXPECT_EQ(reader.Word(), 190u);
  EXPECT_EQ(reader.at(), bytes.size());
  EXPECT_EQ(root.title, "");
  EXPECT_TRUE(root.attributes.empty());
  ASSERT_EQ(root.submenus.size(), 8u);
  EXPECT_EQ(root.words, std::vector<unsigned>(8, 1));
}

TEST(BuiltInMenuDescription, TheEightSubmenusWithTheirTitleWords) {
  Reader reader(BuiltInMenuDescription());
  reader.Word();
  reader.Word();
  reader.Word();
  Record root = reader.ReadRecord();
  ASSERT_EQ(root.submenus.size(), 8u);
  const char* titles[] = {"File", "Edit", "Display", "Construct", "Transform", "Measure", "Number", "Graph"};
  const unsigned words[] = {1, 2, 3, 4, 5, 6, 21, 7};
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(titles[i]);
    EXPECT_EQ(root.submenus[i].title, titles[i]);
    EXPECT_EQ(root.submenus[i].attributes, std::vector<unsigned>{words[i]});
  }
  const Record& file = root.submenus[0];
  EXPECT_EQ(file.words, (std::vector<unsigned>{0x8000 + 22, 0x8000 + 16, 0, 0x8000 + 139, 0x8000 + 145, 0, 0x8000 + 17,
                                               0x8000 + 18, 0x8000 + 89, 0, 0x8000 + 94, 0, 0x8000 + 95, 0x8000 + 96,
                                               0x8000 + 97, 0, 0x8000 + 15}));
  const Record& display = root.submenus[2];
  ASSERT_EQ(display.submenus.size(), 3u);
  EXPECT_EQ(display.submenus[2].title, "Color");
  EXPECT_EQ(display.submenus[2].attributes, (std::vector<unsigned>{20, 260}));
  EXPECT_EQ(display.submenus[2].words, (std::vector<unsigned>{0, 0x8000 + 91, 0x8000 + 106}));
  EXPECT_EQ(Commands(root.submenus[5]),
            (std::vector<unsigned>{32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 117, 44, 77, 78, 109, 110, 45}));
}

TEST(BuiltInMenuDescription, EveryEntryOnce) {
  Reader reader(BuiltInMenuDescription());
  reader.Word();
  reader.Word();
  reader.Word();
  Record root = reader.ReadRecord();
  unsigned commands = 0, separators = 0, submenus = 0;
  std::vector<bool> seen(146, false);
  std::vector<const Record*> pending{&root};
  while (!pending.empty()) {
    const Record* r = pending.back();
    pending.pop_back();
    for (const auto& s : r->submenus) pending.push_back(&s);
    for (unsigned w : r->words) {
      if (w == 0) ++separators;
      if (w == 1) ++submenus;
      if (w >= 0x8000) {
        ++commands;
        ASSERT_LT(w - 0x8000, 146u);
        EXPECT_FALSE(seen[w - 0x8000]) << "command " << (w - 0x8000) << " twice";
        seen[w - 0x8000] = true;
      }
    }
  }
  EXPECT_EQ(commands, 128u);
  EXPECT_EQ(separators, 36u);
  EXPECT_EQ(submenus, 13u);
  // The numbers that bind no command never appear.
  EXPECT_FALSE(seen[84] || seen[85] || seen[86]);
}

}  // namespace
}  // namespace vgp

namespace vgp {
namespace {

// The listed map from menu number to command row, as the command table must have it.
TEST(MenuCommandMap, RowsByMenuNumber) {
  EXPECT_EQ(MenuCommandCountFromResources(), 146);
  const std::pair<int, int> cases[] = {{0, 0},    {16, 16},  {17, 19},   {54, 57},  {84, 149}, {85, 149},
                                       {86, 149}, {87, 98},  {106, 104}, {118, 56}, {139, 17}, {140, 146},
                                       {141, 63}, {145, 18}, {146, 149}, {-1, 149}};
  for (auto [number, row] : cases) EXPECT_EQ(MenuCommandRowFromResources(number), row) << number;
  // Every row but 149 is bound by exactly one number, except the rows of the arrowheads,
  // which have none.
  std::vector<int> numbers_of_row(150, 0);
  for (int n = 0; n < 146; ++n) ++numbers_of_row[MenuCommandRowFromResources(n)];
  EXPECT_EQ(numbers_of_row[149], 3);
  for (int row = 0; row < 149; ++row) EXPECT_EQ(numbers_of_row[row], row >= 140 && row <= 145 ? 0 : 1) << row;
}

}  // namespace
}  // namespace vgp
