// Resource compiler: turns the readable string table and string-list table
// under resources/ into one C++ source that the core links. The output holds
// the strings as UTF-16, sorted by id, and the list table in its little-endian
// byte image, so the reader sees exactly the layout it was designed for.
//
// Usage: rescomp <string_lists.txt> <out.cpp> <strings/*.txt ...>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ListRange {
  int first = 0;
  int last = 0;
};

struct Entry {
  std::u16string text;
  bool written = false;  // '~': written by us where only the sense was given
  std::string where;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": error: " << what << "\n";
  std::exit(1);
}

bool AppendUtf8(const std::string& where, const std::string& s, size_t& i, std::u16string& out) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  uint32_t cp = 0;
  int more = 0;
  if (c < 0x80) {
    cp = c;
  } else if ((c & 0xE0) == 0xC0) {
    cp = c & 0x1F;
    more = 1;
  } else if ((c & 0xF0) == 0xE0) {
    cp = c & 0x0F;
    more = 2;
  } else if ((c & 0xF8) == 0xF0) {
    cp = c & 0x07;
    more = 3;
  } else {
    Fail(where, "invalid UTF-8");
  }
  if (i + more >= s.size() + (more ? 0 : 1)) Fail(where, "truncated UTF-8");
  for (int k = 1; k <= more; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) Fail(where, "invalid UTF-8");
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += more + 1;
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
  return true;
}

std::u16string Unescape(const std::string& where, const std::string& s) {
  std::u16string out;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '\\') {
      AppendUtf8(where, s, i, out);
      continue;
    }
    if (i + 1 >= s.size()) Fail(where, "backslash at the end of the line");
    char e = s[i + 1];
    i += 2;
    switch (e) {
      case 'n':
        out.push_back(u'\n');
        break;
      case 'r':
        out.push_back(u'\r');
        break;
      case 't':
        out.push_back(u'\t');
        break;
      case 's':
        out.push_back(u' ');
        break;
      case '\\':
        out.push_back(u'\\');
        break;
      case 'u': {
        if (i + 4 > s.size()) Fail(where, "short \\u escape");
        out.push_back(static_cast<char16_t>(std::stoul(s.substr(i, 4), nullptr, 16)));
        i += 4;
        break;
      }
      default:
        Fail(where, std::string("unknown escape \\") + e);
    }
  }
  return out;
}

std::map<int, ListRange> ReadLists(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot open");
  std::map<int, ListRange> lists;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    int n, first, last;
    if (!(ls >> n >> first >> last)) Fail(path + ":" + std::to_string(lineNo), "expected <list> <first> <last>");
    if (n != static_cast<int>(lists.size()))
      Fail(path + ":" + std::to_string(lineNo), "lists must be numbered 0, 1, 2, ... in order");
    if (first < 0 || last < first || last > 0xFFFF) Fail(path + ":" + std::to_string(lineNo), "bad id range");
    lists[n] = {first, last};
  }
  return lists;
}

void ReadStrings(const std::string& path, const std::map<int, ListRange>& lists, std::map<int, Entry>& table) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot open");
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string where = path + ":" + std::to_string(lineNo);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t sp = line.find(' ');
    if (sp == std::string::npos) Fail(where, "expected <key> <mark> <text>");
    std::string key = line.substr(0, sp);
    if (sp + 1 >= line.size() || (line[sp + 1] != '=' && line[sp + 1] != '~')) Fail(where, "mark must be '=' or '~'");
    bool written = line[sp + 1] == '~';
    std::string text;
    if (sp + 2 < line.size()) {
      if (line[sp + 2] != ' ') Fail(where, "a single space must follow the mark");
      text = line.substr(sp + 3);
    }
    int id = -1;
    if (key[0] == 'L') {
      size_t dot = key.find('.');
      if (dot == std::string::npos) Fail(where, "list key must read L<list>.<item>");
      int n = std::stoi(key.substr(1, dot - 1));
      int item = std::stoi(key.substr(dot + 1));
      auto it = lists.find(n);
      if (it == lists.end()) Fail(where, "no list " + std::to_string(n));
      id = it->second.first + item;
      if (item < 0 || id > it->second.last)
        Fail(where, "item " + std::to_string(item) + " lies outside list " + std::to_string(n));
    } else {
      for (char c : key)
        if (c < '0' || c > '9') Fail(where, "key must be a decimal id or L<list>.<item>");
      id = std::stoi(key);
      if (id > 0xFFFF) Fail(where, "string id above 65535");
    }
    auto [it, inserted] = table.emplace(id, Entry{Unescape(where, text), written, where});
    if (!inserted) Fail(where, "string " + std::to_string(id) + " given twice (first at " + it->second.where + ")");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: rescomp <string_lists.txt> <out.cpp> <strings.txt...>\n";
    return 2;
  }
  auto lists = ReadLists(argv[1]);
  std::map<int, Entry> table;
  for (int k = 3; k < argc; ++k) ReadStrings(argv[k], lists, table);

  std::ostringstream os;
  os << "// Generated by rescomp from resources/. Do not edit.\n"
        "#include \"platform/services/compiled_resources.h\"\n\n"
        "namespace vgp::resources {\n\n";
  os << "const uint8_t kStringListTableImage[] = {\n";
  auto u16 = [&](int v) { os << "0x" << std::hex << (v & 0xFF) << ",0x" << ((v >> 8) & 0xFF) << std::dec << ","; };
  u16(static_cast<int>(lists.size()));
  os << "\n";
  for (auto& [n, r] : lists) {
    u16(r.first);
    u16(r.last);
    os << "\n";
  }
  os << "};\nconst size_t kStringListTableImageSize = sizeof(kStringListTableImage);\n\n";

  os << "const char16_t kStringPool[] = {\n";
  size_t offset = 0;
  std::vector<std::pair<int, std::pair<size_t, size_t>>> index;
  for (auto& [id, e] : table) {
    index.push_back({id, {offset, e.text.size()}});
    for (char16_t c : e.text) os << "0x" << std::hex << static_cast<unsigned>(c) << std::dec << ",";
    os << "0,\n";
    offset += e.text.size() + 1;
  }
  os << "0};\n\n";
  os << "const CompiledString kStrings[] = {\n";
  for (auto& [id, span] : index) {
    os << "{" << id << "," << span.first << "," << span.second << "," << (table[id].written ? 1 : 0) << "},\n";
  }
  if (index.empty()) os << "{0,0,0,0}\n";
  os << "};\nconst size_t kStringCount = " << index.size() << ";\n\n}  // namespace vgp::resources\n";

  // Write only when changed, so that an unchanged table does not rebuild the core.
  std::string fresh = os.str();
  {
    std::ifstream old(argv[2], std::ios::binary);
    if (old) {
      std::string prev((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
      if (prev == fresh) return 0;
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  if (!out) Fail(argv[2], "cannot write");
  out << fresh;
  return out ? 0 : 1;
}
