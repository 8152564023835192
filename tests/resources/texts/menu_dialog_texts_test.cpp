// Completeness of the menus and dialog templates: every quoted text of the list kept
// beside the tests is present in its menu or dialog exactly as often as the list
// has it, no resource shows a quoted text the list lacks, and texts written by us
// are marked as such.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/dialog_templates.h"
#include "platform/services/menu_resources.h"
#include "tests_source_dir.h"

namespace vgp {
namespace {

using ResourceKey = std::pair<std::string, int>;  // "menu" or "dialog", and the id
using TextCounts = std::map<std::u16string, int>;

// Decodes UTF-8 into UTF-16 units. The lead byte tells the length n and gives the top bits, and
// each following byte adds six more. The bytes E2 80 A6 start with 2, become 0x80 and end as
// U+2026.
std::u16string FromUtf8(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    // The test against s.size() keeps a sequence cut off by the end of the string from reading
    // past it.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    // A code point beyond 16 bits becomes a surrogate pair: U+1F600 leaves 0xF600, which gives
    // D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// The list holds one text per line, so breaks inside a text are escaped there. Besides \t, \n and
// \s (a space), an escaped character stands for itself, and a backslash that ends the text is
// kept.
std::u16string Unescape(const std::u16string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\\' && i + 1 < s.size()) {
      char16_t e = s[++i];
      out.push_back(e == u't' ? u'\t' : e == u'n' ? u'\n' : e == u's' ? u' ' : e);
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Names a text in a failure message, with tabs and line breaks turned back into the list's own
// escapes so that they can be seen and searched for.
std::string Printable(const ResourceKey& key, const std::u16string& text) {
  std::string out = key.first + " " + std::to_string(key.second) + " \"";
  for (char16_t c : text) {
    if (c == u'\t') {
      out += "\\t";
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out + "\"";
}

// Reads lines of a kind, an id and a text, parted by single spaces. A line that occurs twice
// raises its count to 2, which is how the list says that a resource shows a text twice.
std::map<ResourceKey, TextCounts> ReadList() {
  std::map<ResourceKey, TextCounts> list;
  std::ifstream in(std::string(VGP_TESTS_SOURCE_DIR) + "/resources/menu_dialog_texts.txt", std::ios::binary);
  EXPECT_TRUE(in.good());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t a = line.find(' ');
    size_t b = line.find(' ', a + 1);
    // Without a first space, a + 1 wraps to 0 and the second search fails too. A malformed line
    // fails the test but reading goes on, so one run reports them all.
    if (a == std::string::npos || b == std::string::npos) {
      ADD_FAILURE() << "malformed line: " << line;
      continue;
    }
    // For "dialog 140 Save as", a is 6 and b is 10, so the id is "140" and the text is all that
    // follows, its own spaces included.
    ResourceKey key{line.substr(0, a), std::stoi(line.substr(a + 1, b - a - 1))};
    ++list[key][Unescape(FromUtf8(line.substr(b + 1)))];
  }
  return list;
}

void CountMenu(const std::vector<MenuResourceEntry>& entries, TextCounts& quoted, int& written) {
  for (const auto& e : entries) {
    if (e.kind != MenuEntryKind::kSeparator) {
      EXPECT_FALSE(e.text.empty());
      if (e.written)
        ++written;
      else
        ++quoted[std::u16string(e.text)];
    }
    // A submenu's entries count towards the same menu as the entry that opens it, at every depth.
    CountMenu(e.entries, quoted, written);
  }
}

// The quoted texts of every compiled menu and dialog, and how many texts are ours.
std::map<ResourceKey, TextCounts> ReadResources(int& written) {
  std::map<ResourceKey, TextCounts> found;
  for (uint16_t id : MenuResourceIds()) {
    auto menu = LoadMenuResource(id);
    // Indexing makes a key even for a menu without quoted texts; its empty counts then give the
    // tests nothing to compare.
    CountMenu(menu->entries, found[{"menu", id}], written);
  }
  for (uint16_t id : DialogTemplateIds()) {
    auto dialog = LoadDialogTemplate(id);
    TextCounts& quoted = found[{"dialog", id}];
    if (dialog->title) {
      if (dialog->title_written)
        ++written;
      else
        ++quoted[std::u16string(*dialog->title)];
    }
    for (const auto& c : dialog->controls) {
      if (!c.text) continue;
      if (c.written)
        ++written;
      else
        ++quoted[std::u16string(*c.text)];
    }
  }
  return found;
}

TEST(MenuDialogTexts, EveryListedTextIsPresentAsOftenAsListed) {
  int written = 0;
  auto list = ReadList();
  auto found = ReadResources(written);
  // An unread or nearly empty list would let the loops below pass without checking much.
  ASSERT_GT(list.size(), 50u);
  for (const auto& [key, texts] : list) {
    for (const auto& [text, count] : texts) {
      // Stays 0 when the resource or the text is absent, so the failure shows 0 against the listed
      // count.
      int present = 0;
      auto it = found.find(key);
      if (it != found.end() && it->second.count(text)) present = it->second.at(text);
      EXPECT_EQ(present, count) << Printable(key, text);
    }
  }
}

// Goes from the resources to the list, since the test above cannot notice a text that only a
// resource has.
TEST(MenuDialogTexts, NoResourceShowsAQuotedTextTheListLacks) {
  int written = 0;
  auto list = ReadList();
  auto found = ReadResources(written);
  for (const auto& [key, texts] : found) {
    for (const auto& [text, count] : texts) {
      int listed = 0;
      auto it = list.find(key);
      if (it != list.end() && it->second.count(text)) listed = it->second.at(text);
      EXPECT_EQ(listed, count) << Printable(key, text) << " is not marked as ours";
    }
  }
  // The texts we wrote where none was given: a few buttons and one notice.
  EXPECT_GT(written, 0);
}

// The dialogs that the dialog framework, the property sheets and the shell open.
TEST(MenuDialogTexts, EveryNamedDialogHasItsTemplate) {
  // Compared as a whole vector below, so a new dialog must be added here in the order
  // DialogTemplateIds gives.
  const uint16_t expected[] = {140, 141, 142, 152, 167, 168, 169, 170, 171, 172, 174, 175, 180, 181, 182,
                               183, 184, 185, 186, 187, 191, 199, 200, 201, 210, 224, 225, 226, 237, 238,
                               239, 240, 244, 245, 251, 252, 259, 261, 269, 270, 273, 281, 282, 283, 285,
                               287, 288, 289, 293, 294, 301, 302, 304, 306, 309, 311, 312, 313, 314};
  std::vector<uint16_t> ids = DialogTemplateIds();
  EXPECT_EQ(ids, std::vector<uint16_t>(std::begin(expected), std::end(expected)));
}

}  // namespace
}  // namespace vgp
