// Reading a menu description and laying it out as the builder's word records:
//   header   u16 0, u16 submenu count S, u16 entry count E, the root record, u16 (S + E) mod 65536
//   record   u16 size in bytes (nested records included), u16 entry count, u16 0, u16 0,
//            the title in 8-bit text with its 0 byte and a pad byte when its length is even,
//            attribute words ending with 0 (260 carries a u16 payload length, here 0),
//            then the entry words: 0 separator, 1 a nested record follows, 0x8000 + n command n

#include "menu_description.h"

namespace rescomp {

namespace {

constexpr uint16_t kSeparatorWord = 0;
constexpr uint16_t kSubmenuWord = 1;
constexpr uint16_t kCommandWord = 0x8000;
constexpr uint16_t kColourMenuWord = 260;
constexpr long kNoCommandRow = 149;

void PutWord(std::vector<uint8_t>& out, unsigned word) {
  out.push_back(static_cast<uint8_t>(word & 0xFF));
  out.push_back(static_cast<uint8_t>((word >> 8) & 0xFF));
}

struct Counts {
  unsigned submenus = 0;
  unsigned entries = 0;
};

class DescriptionReader {
 public:
  DescriptionReader(const std::vector<SourceLine>& lines, const CommandTable& commands)
      : lines_(lines), commands_(commands) {}

  // Lays out one record whose entries start at line k; a nested record ends at its
  // "end", the root at the end of the file.
  std::vector<uint8_t> Record(size_t& k, const std::string& title, const std::vector<unsigned>& attributes, bool root,
                              const std::string& opened_at) {
    std::vector<uint8_t> body;
    unsigned entry_count = 0;
    for (; k < lines_.size(); ++k) {
      const auto& line = lines_[k];
      std::string_view rest = line.text;
      std::string_view keyword = NextWord(rest);
      if (keyword == "end") {
        if (root) throw ResourceError(line.where, "'end' without a pop-up");
        if (!rest.empty()) throw ResourceError(line.where, "unexpected text after end");
        ++k;
        return Layout(title, attributes, entry_count, body);
      }
      ++entry_count;
      ++counts_.entries;
      if (keyword == "separator") {
        if (!rest.empty()) throw ResourceError(line.where, "unexpected text after separator");
        PutWord(body, kSeparatorWord);
      } else if (keyword == "command") {
        PutWord(body, kCommandWord + Command(line.where, NextWord(rest)));
        if (!rest.empty()) throw ResourceError(line.where, "unexpected text after the command");
      } else if (keyword == "popup") {
        std::vector<unsigned> words;
        std::string nested_title = PopupHeader(line.where, rest, words);
        ++counts_.submenus;
        PutWord(body, kSubmenuWord);
        size_t next = k + 1;
        auto nested = Record(next, nested_title, words, false, line.where);
        body.insert(body.end(), nested.begin(), nested.end());
        k = next - 1;
      } else {
        throw ResourceError(line.where, "expected command, separator, popup or end");
      }
    }
    if (!root) throw ResourceError(opened_at, "a pop-up lacks its 'end'");
    return Layout(title, attributes, entry_count, body);
  }

  Counts counts() const { return counts_; }

 private:
  // "<n>/<row>": the menu-command number and the row it must map to.
  unsigned Command(const std::string& where, std::string_view word) {
    size_t slash = word.find('/');
    auto number = ParseDecimal(word.substr(0, slash), 0x1FFF);
    auto row = slash == std::string_view::npos ? std::nullopt : ParseDecimal(word.substr(slash + 1), 0xFFFF);
    if (!number || !row) throw ResourceError(where, "expected command <menu number>/<row>");
    auto it = commands_.core_rows.find(*number);
    if (it == commands_.core_rows.end()) throw ResourceError(where, "unknown command " + std::to_string(*number));
    if (it->second == kNoCommandRow)
      throw ResourceError(where, "menu number " + std::to_string(*number) + " binds no command");
    if (it->second != *row)
      throw ResourceError(where, "menu number " + std::to_string(*number) + " maps to row " +
                                     std::to_string(it->second) + ", not " + std::to_string(*row));
    return static_cast<unsigned>(*number);
  }

  std::string PopupHeader(const std::string& where, std::string_view rest, std::vector<unsigned>& words) {
    while (!rest.empty() && rest[0] != '=' && rest[0] != '~') {
      std::string_view word = NextWord(rest);
      if (word == "title") {
        auto n = ParseDecimal(NextWord(rest), 22);
        if (!n || *n < 1) throw ResourceError(where, "expected title <1 to 22>");
        words.push_back(static_cast<unsigned>(*n));
      } else if (word == "colour") {
        words.push_back(kColourMenuWord);
      } else if (!word.empty()) {
        throw ResourceError(where, "unknown pop-up word '" + std::string(word) + "'");
      }
    }
    if (rest.size() < 2 || rest[1] != ' ') throw ResourceError(where, "expected '=' and the record's title");
    std::string title(rest.substr(2));
    for (unsigned char c : title)
      if (c < 0x20 || c > 0x7E) throw ResourceError(where, "a record's title must be plain ASCII");
    return title;
  }

  static std::vector<uint8_t> Layout(const std::string& title, const std::vector<unsigned>& attributes,
                                     unsigned entry_count, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> head;
    PutWord(head, 0);  // size, patched below
    PutWord(head, entry_count);
    PutWord(head, 0);
    PutWord(head, 0);
    head.insert(head.end(), title.begin(), title.end());
    head.push_back(0);
    if (title.size() % 2 == 0) head.push_back(0);
    for (unsigned word : attributes) {
      PutWord(head, word);
      if (word >= 256) PutWord(head, 0);  // payload length
    }
    PutWord(head, 0);
    head.insert(head.end(), body.begin(), body.end());
    head[0] = static_cast<uint8_t>(head.size() & 0xFF);
    head[1] = static_cast<uint8_t>((head.size() >> 8) & 0xFF);
    return head;
  }

  const std::vector<SourceLine>& lines_;
  const CommandTable& commands_;
  Counts counts_;
};

}  // namespace

void ReadMenuDescription(const std::vector<SourceLine>& lines, const std::string& name, const CommandTable& commands,
                         MenuSet& set) {
  DescriptionReader reader(lines, commands);
  size_t k = 1;
  std::vector<uint8_t> root = reader.Record(k, "", {}, true, lines[0].where);
  if (root.size() > 0xFFFF) throw ResourceError(lines[0].where, "the description exceeds 65535 bytes");
  Counts counts = reader.counts();
  MenuDescription description{name, lines[0].where, {}};
  PutWord(description.image, 0);
  PutWord(description.image, counts.submenus);
  PutWord(description.image, counts.entries);
  description.image.insert(description.image.end(), root.begin(), root.end());
  PutWord(description.image, (counts.submenus + counts.entries) & 0xFFFF);
  auto [it, inserted] = set.descriptions.emplace(name, std::move(description));
  if (!inserted)
    throw ResourceError(lines[0].where, "description " + name + " given twice (first at " + it->second.where + ")");
}

}  // namespace rescomp
