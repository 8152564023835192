// Reading dialog templates.

#include "dialog_templates.h"

#include <set>

#include "source_text.h"

namespace rescomp {

namespace {

// Control classes in the order of the reader's DialogControlKind.
constexpr const char* kClasses[] = {"button",   "checkbox", "radio",    "groupbox",  "static",  "edit",
                                    "combobox", "listbox",  "trackbar", "ownerdraw", "progress"};

// Style words and their bits, as the reader's DialogControlStyle and DialogStyle have them.
struct StyleWord {
  const char* word;
  unsigned bit;
};
// Each word has its own bit, so a control's words combine by OR: "default disabled" gives 1 | 4 =
// 5. The sum is written as a plain number into the generated source, so changing a bit here means
// changing its reader too.
constexpr StyleWord kControlStyles[] = {
    {"default", 1u << 0},
    {"hidden", 1u << 1},
    {"disabled", 1u << 2},
    {"threestate", 1u << 3},
    {"auto", 1u << 4},
    {"multiline", 1u << 5},
    {"readonly", 1u << 6},
    {"sorted", 1u << 7},
    {"dropdown", 1u << 8},
    {"dropdownlist", 1u << 9},
    {"ownerdrawfixed", 1u << 10},
    {"ownerdrawvariable", 1u << 11},
    {"hasstrings", 1u << 12},
    {"multiselect", 1u << 13},
    {"notify", 1u << 14},
    {"wantreturn", 1u << 15},
    {"autovscroll", 1u << 16},
    {"center", 1u << 17},
    {"icon", 1u << 18},
    {"bitmap", 1u << 19},
    {"nointegralheight", 1u << 20},
    {"menubutton", 1u << 21},
    {"styledtext", 1u << 22},
};
constexpr StyleWord kDialogStyles[] = {
    {"child", 1u << 0}, {"clipchildren", 1u << 1}, {"resizable", 1u << 2}, {"sizegrip", 1u << 3},
    {"page", 1u << 4},  {"bar", 1u << 5},          {"popup", 1u << 6},     {"sysmenu", 1u << 7},
};

// Returns 0 for an unknown word. That is unambiguous because no table entry has the value 0, and
// callers rely on it to detect a bad word.
template <size_t N>
unsigned StyleBit(const StyleWord (&table)[N], std::string_view word) {
  for (const auto& s : table)
    if (word == s.word) return s.bit;
  return 0;
}

// The index becomes the control's kind in the output, so the order of kClasses is part of the
// format. ReadDialogFile also counts on "groupbox" being at index 3.
std::optional<int> ClassIndex(std::string_view word) {
  for (size_t i = 0; i < std::size(kClasses); ++i)
    if (word == kClasses[i]) return static_cast<int>(i);
  return std::nullopt;
}

// Takes its numbers off the front of rest, which the caller goes on reading. With numbers 4, "10
// 20 50 14" gives {10, 20, 50, 14, 2}; with 2, "200 100" gives {0, 0, 200, 100, 1}, the last field
// telling which form was used.
Geometry ReadGeometry(const std::string& where, std::string_view& rest, int numbers) {
  int v[4] = {0, 0, 0, 0};
  for (int k = 0; k < numbers; ++k) {
    auto n = ParseDecimal(NextWord(rest), 32767);
    if (!n)
      throw ResourceError(where,
                          numbers == 4 ? "expected at <x> <y> <width> <height>" : "expected size <width> <height>");
    v[k] = static_cast<int>(*n);
  }
  if (numbers == 4) return {v[0], v[1], v[2], v[3], 2};
  return {0, 0, v[0], v[1], 1};
}

// "= text" or "~ text" at the end of a line; false when the rest holds no mark.
bool ReadText(const std::string& where, std::string_view rest, std::u16string& text, bool& written) {
  if (rest.empty()) return false;
  if (rest[0] != '=' && rest[0] != '~') return false;
  written = rest[0] == '~';
  if (rest.size() > 1) {
    // Exactly one space belongs to the mark; any further spaces are part of the text. A mark alone
    // is valid and gives an empty text that still counts as present.
    if (rest[1] != ' ') throw ResourceError(where, "a single space must follow the mark");
    text = Unescape(where, rest.substr(2));
  }
  return true;
}

DialogControl ReadControl(const SourceLine& line, std::string_view rest) {
  DialogControl c;
  c.where = line.where;
  std::string_view id = NextWord(rest);
  auto value = ParseSignedDecimal(id, -1, 65535);
  // Zero lies inside the parsed range, so it is refused separately.
  if (!value || *value == 0)
    throw ResourceError(line.where, "control id '" + std::string(id) + "' must be -1 or 1 to 65535");
  c.id = *value;
  std::string_view kind = NextWord(rest);
  auto index = ClassIndex(kind);
  if (!index) throw ResourceError(line.where, "unknown control class '" + std::string(kind) + "'");
  c.kind = *index;
  // Style and layout words may come in any order. The loop stops at the mark so that words of the
  // text are not taken for styles.
  while (!rest.empty() && rest[0] != '=' && rest[0] != '~') {
    std::string_view word = NextWord(rest);
    // An empty word would make no progress, so the loop ends here and what is left must pass as
    // text below.
    if (word.empty()) break;
    if (word == "at") {
      c.geometry = ReadGeometry(line.where, rest, 4);
    } else if (word == "in") {
      auto group = ParseSignedDecimal(NextWord(rest), -1, 65535);
      if (!group) throw ResourceError(line.where, "expected in <group box id>");
      c.has_group = true;
      c.group = *group;
    } else if (word == "over") {
      auto target = ParseSignedDecimal(NextWord(rest), 1, 65535);
      if (!target) throw ResourceError(line.where, "expected over <control id>");
      c.over = true;
      // The target shares the group field with "in"; the has_group and over flags tell which
      // meaning holds, and the check at the end refuses both together.
      c.group = *target;
    } else if (word == "beside") {
      c.beside = true;
    } else if (unsigned bit = StyleBit(kControlStyles, word)) {
      c.style |= bit;
    } else {
      throw ResourceError(line.where, "unknown control style '" + std::string(word) + "'");
    }
  }
  if (!rest.empty()) {
    c.has_text = ReadText(line.where, rest, c.text, c.written);
    if (!c.has_text) throw ResourceError(line.where, "expected '=' or '~' before the text");
  }
  if (c.has_text) CheckAccessKey(line.where, c.text);
  // These conflicts can be tested only after the whole line is read, since "in 5 at 1 2 3 4" and
  // "at 1 2 3 4 in 5" are equally possible.
  if (c.geometry.given && (c.has_group || c.beside || c.over))
    throw ResourceError(line.where, "a control with its place given takes no layout hint");
  if (c.over && (c.has_group || c.beside))
    throw ResourceError(line.where, "a control over another takes its place and no other hint");
  return c;
}

}  // namespace

void ReadDialogFile(const std::string& path, DialogSet& set) {
  auto lines = ReadSourceLines(path);
  if (lines.empty()) throw ResourceError(path, "the file names no dialog");
  Dialog dialog;
  {
    std::string_view rest = lines[0].text;
    // The id is parsed only when the first word is "dialog"; otherwise the empty optional leads to
    // the same error.
    auto id = NextWord(rest) == "dialog" ? ParseDecimal(NextWord(rest), 0xFFFF) : std::nullopt;
    if (!id || !rest.empty()) throw ResourceError(lines[0].where, "the file must start with dialog <id>");
    dialog.id = *id;
    dialog.where = lines[0].where;
  }
  // Holds the ids seen so far, with their places for the duplicate message. The id -1 is not
  // entered, so many controls may share it and none of them can be the target of "over".
  std::map<long, std::string> ids;  // control id -> where
  std::set<long> groups;
  for (size_t k = 1; k < lines.size(); ++k) {
    const auto& line = lines[k];
    std::string_view rest = line.text;
    std::string_view keyword = NextWord(rest);
    if (keyword == "control") {
      DialogControl c = ReadControl(line, rest);
      if (c.id != -1) {
        auto [it, inserted] = ids.emplace(c.id, line.where);
        if (!inserted)
          throw ResourceError(line.where, "control " + std::to_string(c.id) + " given twice in dialog " +
                                              std::to_string(dialog.id) + " (first at " + it->second + ")");
      }
      // Only group boxes on earlier lines are known, so a box must come before the controls that
      // name it.
      if (c.has_group && !groups.count(c.group))
        throw ResourceError(line.where, "no group box " + std::to_string(c.group) + " before this control");
      if (c.beside && dialog.controls.empty()) throw ResourceError(line.where, "'beside' needs a control before it");
      if (c.over && !ids.count(c.group))
        throw ResourceError(line.where, "no control " + std::to_string(c.group) + " before this control");
      // The control's own id is already in ids by now, so the check above lets it through and this
      // one is needed.
      if (c.over && c.group == c.id) throw ResourceError(line.where, "a control cannot lie over itself");
      // Kind 3 is "groupbox" in kClasses. Adding the id after the "in" check keeps a box from
      // naming itself as its own group.
      if (c.kind == 3) groups.insert(c.id);
      dialog.controls.push_back(std::move(c));
      continue;
    }
    if (!dialog.controls.empty()) throw ResourceError(line.where, "the dialog's own lines come before its controls");
    if (keyword == "title") {
      if (dialog.has_title) throw ResourceError(line.where, "the title is given twice");
      // ReadText takes rest by value, so the text is still in rest afterwards; this is why the
      // check at the end of the loop leaves out title lines. The font face is left in rest the
      // same way.
      dialog.has_title = ReadText(line.where, rest, dialog.title, dialog.title_written);
      if (!dialog.has_title) throw ResourceError(line.where, "expected title = <text> or title ~ <text>");
    } else if (keyword == "font") {
      auto size = ParseDecimal(NextWord(rest), 72);
      if (!size || rest.empty()) throw ResourceError(line.where, "expected font <points> <face>");
      dialog.font_size = static_cast<int>(*size);
      dialog.font_face = Unescape(line.where, rest);
    } else if (keyword == "at") {
      dialog.geometry = ReadGeometry(line.where, rest, 4);
    } else if (keyword == "size") {
      dialog.geometry = ReadGeometry(line.where, rest, 2);
    } else if (keyword == "style") {
      while (!rest.empty()) {
        std::string_view word = NextWord(rest);
        unsigned bit = StyleBit(kDialogStyles, word);
        if (bit == 0) throw ResourceError(line.where, "unknown dialog style '" + std::string(word) + "'");
        // Bits add up within a line and over several style lines: "child popup" gives 1 | 64 = 65.
        dialog.style |= bit;
      }
    } else {
      throw ResourceError(line.where, "expected title, font, at, size, style or control");
    }
    // For "at" and "size" this catches surplus words: "size 200 100 5" leaves "5" and is refused.
    if (!rest.empty() && keyword != "title" && keyword != "font" && keyword != "style")
      throw ResourceError(line.where, "unexpected text at the end of the line");
  }
  // The dialog may have been moved from even when the id is taken, so the message uses the stored
  // entry and lines[0] instead. The set is shared by all dialog files, which makes ids unique
  // across them.
  auto [it, inserted] = set.emplace(dialog.id, std::move(dialog));
  if (!inserted)
    throw ResourceError(lines[0].where,
                        "dialog " + std::to_string(it->first) + " given twice (first at " + it->second.where + ")");
}

}  // namespace rescomp
