// The generated source: the list-table image, one UTF-16 pool for every text, and
// the tables that point into it.

#include "emit.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "source_text.h"

namespace rescomp {

namespace {

// All texts, each followed by a terminating zero; equal texts share one place.
class TextPool {
 public:
  uint32_t Add(const std::u16string& text) {
    auto it = offsets_.find(text);
    if (it != offsets_.end()) return it->second;
    uint32_t offset = static_cast<uint32_t>(units_.size());
    units_.insert(units_.end(), text.begin(), text.end());
    units_.push_back(0);
    offsets_.emplace(text, offset);
    return offset;
  }
  void Write(std::ostream& os) const {
    os << "const char16_t kStringPool[] = {\n";
    size_t column = 0;
    for (char16_t c : units_) {
      os << "0x" << std::hex << static_cast<unsigned>(c) << std::dec << ",";
      if (++column == 24 || c == 0) {
        os << "\n";
        column = 0;
      }
    }
    os << "0};\n\n";
  }

 private:
  std::vector<char16_t> units_;
  std::map<std::u16string, uint32_t> offsets_;
};

void WriteListImage(std::ostream& os, const StringLists& lists) {
  os << "const uint8_t kStringListTableImage[] = {\n";
  auto u16 = [&](int v) { os << "0x" << std::hex << (v & 0xFF) << ",0x" << ((v >> 8) & 0xFF) << std::dec << ","; };
  u16(static_cast<int>(lists.size()));
  os << "\n";
  for (const auto& [n, r] : lists) {
    u16(r.first);
    u16(r.last);
    os << "\n";
  }
  os << "};\nconst size_t kStringListTableImageSize = sizeof(kStringListTableImage);\n\n";
}

void WriteStrings(std::ostream& os, const StringTable& table, TextPool& pool) {
  os << "const CompiledString kStrings[] = {\n";
  for (const auto& [id, e] : table) {
    uint32_t offset = pool.Add(e.text);
    os << "{" << id << "," << offset << "," << e.text.size() << "," << (e.written ? 1 : 0) << "},\n";
  }
  if (table.empty()) os << "{0,0,0,0}\n";
  os << "};\nconst size_t kStringCount = " << table.size() << ";\n\n";
}

void WriteMenus(std::ostream& os, const MenuSet& set, TextPool& pool) {
  os << "const CompiledMenuEntry kMenuEntries[] = {\n";
  size_t count = 0;
  for (const auto& [id, menu] : set.menus) {
    for (const auto& e : menu.entries) {
      os << "{" << id << "," << static_cast<int>(e.kind) << "," << e.depth << "," << e.command << ","
         << pool.Add(e.text) << "," << e.text.size() << "," << (e.written ? 1 : 0) << "},\n";
      ++count;
    }
  }
  if (count == 0) os << "{0,0,0,0,0,0,0}\n";
  os << "};\nconst size_t kMenuEntryCount = " << count << ";\n\n";
  os << "const CompiledAccelerator kAccelerators[] = {\n";
  count = 0;
  for (const auto& [id, table] : set.accelerators) {
    for (const auto& a : table.entries) {
      os << "{" << id << "," << a.flags << "," << a.key << "," << a.command << "},\n";
      ++count;
    }
  }
  if (count == 0) os << "{0,0,0,0}\n";
  os << "};\nconst size_t kAcceleratorCount = " << count << ";\n\n";
  os << "const uint8_t kBuiltInMenuDescription[] = {";
  auto builtin = set.descriptions.find("builtin");
  size_t size = builtin == set.descriptions.end() ? 0 : builtin->second.image.size();
  for (size_t i = 0; i < size; ++i)
    os << (i % 24 == 0 ? "\n" : "") << static_cast<int>(builtin->second.image[i]) << ",";
  if (size == 0) os << "0";
  os << "};\nconst size_t kBuiltInMenuDescriptionSize = " << size << ";\n\n";
}

// The menu-command map of commands.txt: row by menu number, 149 where a number
// binds nothing or is not listed.
void WriteCommandMap(std::ostream& os, const CommandTable& commands) {
  long count = commands.core_rows.empty() ? 0 : commands.core_rows.rbegin()->first + 1;
  os << "const uint8_t kMenuCommandRows[] = {";
  for (long n = 0; n < count; ++n) {
    auto it = commands.core_rows.find(n);
    os << (n % 24 == 0 ? "\n" : "") << (it == commands.core_rows.end() ? 149 : it->second) << ",";
  }
  if (count == 0) os << "149";
  os << "};\nconst size_t kMenuCommandCount = " << count << ";\n\n";
}

std::string GeometryText(const Geometry& g) {
  return "{" + std::to_string(g.x) + "," + std::to_string(g.y) + "," + std::to_string(g.w) + "," + std::to_string(g.h) +
         "," + std::to_string(g.given) + "}";
}

void WriteDialogs(std::ostream& os, const DialogSet& dialogs, TextPool& pool) {
  os << "const CompiledDialog kDialogs[] = {\n";
  size_t first = 0;
  for (const auto& [id, d] : dialogs) {
    unsigned title_flags = (d.has_title ? 1 : 0) | (d.title_written ? 2 : 0);
    os << "{" << id << "," << title_flags << "," << pool.Add(d.title) << "," << d.title.size() << "," << d.font_size
       << "," << pool.Add(d.font_face) << "," << d.font_face.size() << "," << GeometryText(d.geometry) << "," << d.style
       << "," << first << "," << d.controls.size() << "},\n";
    first += d.controls.size();
  }
  if (dialogs.empty()) os << "{0,0,0,0,0,0,0,{0,0,0,0,0},0,0,0}\n";
  os << "};\nconst size_t kDialogCount = " << dialogs.size() << ";\n\n";
  os << "const CompiledDialogControl kDialogControls[] = {\n";
  for (const auto& [id, d] : dialogs) {
    for (const auto& c : d.controls) {
      unsigned text_flags = (c.has_text ? 1 : 0) | (c.written ? 2 : 0);
      unsigned hint_flags = (c.has_group ? 1 : 0) | (c.beside ? 2 : 0) | (c.over ? 4 : 0);
      os << "{" << c.id << "," << c.kind << "," << c.style << "," << text_flags << "," << pool.Add(c.text) << ","
         << c.text.size() << "," << GeometryText(c.geometry) << "," << hint_flags << "," << c.group << "},\n";
    }
  }
  if (first == 0) os << "{0,0,0,0,0,0,{0,0,0,0,0},0,0}\n";
  os << "};\nconst size_t kDialogControlCount = " << first << ";\n\n";
}

}  // namespace

std::string EmitResources(const ResourceSet& set) {
  std::ostringstream os;
  os << "// Generated by rescomp from resources/. Do not edit.\n"
        "#include \"platform/services/compiled_resources.h\"\n\n"
        "namespace vgp::resources {\n\n";
  WriteListImage(os, set.lists);
  TextPool pool;
  WriteStrings(os, set.strings, pool);
  WriteCommandMap(os, set.commands);
  WriteMenus(os, set.menus, pool);
  WriteDialogs(os, set.dialogs, pool);
  pool.Write(os);
  os << "}  // namespace vgp::resources\n";
  return os.str();
}

void WriteIfChanged(const std::string& path, const std::string& content) {
  {
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
      if (previous == content) return;
    }
  }
  std::ofstream out(path, std::ios::binary);
  if (!out) throw ResourceError(path, "cannot write");
  out << content;
  if (!out) throw ResourceError(path, "cannot write");
}

}  // namespace rescomp
