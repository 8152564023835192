// Reading string_lists.txt and the string files.

#include "string_table.h"

#include "source_text.h"

namespace rescomp {

// Turns the list definitions and string files into two maps keyed by number, throwing a
// ResourceError at the first bad line. The list ranges must be read first, because string keys of
// the L form are resolved against them. Plain and list keys both end up as one id, so either form
// can fill the same table.
StringLists ReadStringLists(const std::string& path) {
  StringLists lists;
  for (const auto& line : ReadSourceLines(path)) {
    std::string_view rest = line.text;
    auto n = ParseDecimal(NextWord(rest), 0xFFFF);
    auto first = ParseDecimal(NextWord(rest), 0xFFFF);
    auto last = ParseDecimal(NextWord(rest), 0xFFFF);
    if (!n || !first || !last) throw ResourceError(line.where, "expected <list> <first id> <last id> <what it holds>");
    // The next number must equal the count read so far, so after lists 0 and 1 only 2 passes; this
    // rules out both gaps and repeats.
    if (*n != static_cast<long>(lists.size()))
      throw ResourceError(line.where, "lists must be numbered 0, 1, 2, ... in order");
    if (*last < *first) throw ResourceError(line.where, "the last id lies before the first");
    lists[static_cast<int>(*n)] = {static_cast<int>(*first), static_cast<int>(*last)};
  }
  return lists;
}

namespace {

// "1704" or "L3.12"; refuses anything else with the reason.
int ParseStringKey(const std::string& where, const std::string& key, const StringLists& lists) {
  if (!key.empty() && key[0] == 'L') {
    size_t dot = key.find('.');
    if (dot == std::string::npos) throw ResourceError(where, "list key '" + key + "' must read L<list>.<item>");
    auto n = ParseDecimal(std::string_view(key).substr(1, dot - 1), 0xFFFF);
    auto item = ParseDecimal(std::string_view(key).substr(dot + 1), 0xFFFF);
    if (!n || !item)
      throw ResourceError(where, "list key '" + key + "' must read L<list>.<item> with decimal numbers up to 65535");
    auto it = lists.find(static_cast<int>(*n));
    if (it == lists.end()) throw ResourceError(where, "no list " + std::to_string(*n));
    // Items count from 0: with a list running from 1700 to 1720, L3.12 becomes 1712 and L3.21 is
    // refused.
    long id = it->second.first + *item;
    if (id > it->second.last)
      throw ResourceError(where, "item " + std::to_string(*item) + " lies outside list " + std::to_string(*n));
    return static_cast<int>(id);
  }
  auto id = ParseDecimal(key, 0xFFFF);
  if (!id) throw ResourceError(where, "key '" + key + "' must be a decimal id from 0 to 65535 or L<list>.<item>");
  return static_cast<int>(*id);
}

}  // namespace

// Entries stored before a refused line stay in the table.
void ReadStrings(const std::string& path, const StringLists& lists, StringTable& table) {
  for (const auto& line : ReadSourceLines(path)) {
    const std::string& text = line.text;
    size_t sp = text.find(' ');
    if (sp == std::string::npos) throw ResourceError(line.where, "expected <key> <mark> <text>");
    int id = ParseStringKey(line.where, text.substr(0, sp), lists);
    if (sp + 1 >= text.size() || (text[sp + 1] != '=' && text[sp + 1] != '~'))
      throw ResourceError(line.where, "mark must be '=' or '~'");
    bool written = text[sp + 1] == '~';
    std::string body;
    // A line may end at the mark, as in "1704 =", which stores an empty text.
    if (sp + 2 < text.size()) {
      if (text[sp + 2] != ' ') throw ResourceError(line.where, "a single space must follow the mark");
      body = text.substr(sp + 3);
    }
    // An existing id is left untouched and returned, so the message can cite its first place, even
    // from an earlier file using the same table.
    auto [it, inserted] = table.emplace(id, StringEntry{Unescape(line.where, body), written, line.where});
    if (!inserted)
      throw ResourceError(line.where,
                          "string " + std::to_string(id) + " given twice (first at " + it->second.where + ")");
  }
}

}  // namespace rescomp
