// Typed text to styled text: runs, keywords, shortcuts and subscripts.

#include "VGPCore/text/captions/typed_text_mfs.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kApplicationTextList = 3;
constexpr int kSubstitutionItem = 55;
constexpr int kUprightCharactersItem = 67;
constexpr int kKeywordList = 23;
// Upper bound on the pairs read: the last possible pair is items 254 and 255 of the list.
constexpr int kMaxKeywordPairs = 128;

// The label templates: base, subscript, tail.
constexpr std::u16string_view kSubscriptWithTail = u"<H<-<%1><%2>><%3>>";
// The digits after the percent signs are the ones LabelPlaceholder switches on, so templates and
// switch must change together.
constexpr std::u16string_view kSubscriptOnly = u"<-<%1><%2>>";
constexpr std::u16string_view kWholeText = u"<%1>";

struct TypedTextTables {
  std::u16string substitutions;
  std::u16string upright;
  // Keyword i is item 2i of the keyword list, its glyph item 2i + 1.
  std::vector<std::u16string> keywords;
};

// The string lists are read once, on first use, and kept for the life of the program. The static's
// initialization is thread-safe.
const TypedTextTables& Tables() {
  static const TypedTextTables tables = [] {
    TypedTextTables t;
    t.substitutions = GetListString(kApplicationTextList, kSubstitutionItem);
    t.upright = GetListString(kApplicationTextList, kUprightCharactersItem);
    for (int pair = 0; pair < kMaxKeywordPairs; ++pair) {
      std::u16string keyword = GetListString(kKeywordList, 2 * pair);
      // The first empty item ends the list. An empty keyword must never be stored, since
      // MatchKeyword would find it at the start of any braced text with length 0.
      if (keyword.empty()) break;
      t.keywords.push_back(std::move(keyword));
    }
    return t;
  }();
  return tables;
}

// The capitals meant are the Greek ones, 0x391 to 0x3AB. A Latin A gives false, while a capital
// sigma (0x3A3) gives true.
bool IsDigitOrCapital(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= 0x391 && c <= 0x3AB); }
bool IsUprightCharacter(char16_t c) { return Tables().upright.find(c) != std::u16string::npos; }

// What the text in progress is set in.
enum class Run { kNone, kItalic, kUpright, kDigits };

// Only a text glyph that begins with a digit or Greek capital is upright. Trees of other node
// types and empty texts count as italic.
bool GlyphIsItalic(const MfsNode* glyph) {
  if (glyph->type != kMfsText) return true;
  const std::u16string_view text = MfsNodeText(glyph);
  return text.empty() || !IsDigitOrCapital(text.front());
}

// Builds the row piece by piece; consecutive italic pieces share one slanted
// style node.
class RowBuilder {
 public:
  // The row is borrowed. When an append fails, the pieces already attached stay in it, and the
  // caller frees the row.
  explicit RowBuilder(MfsNode* row) : row_(row) {}

  bool AppendText(std::u16string_view text, bool italic) {
    // Empty text succeeds without touching the italic group, so the next italic piece can still
    // join it.
    if (text.empty()) return true;
    MfsNode* parent = italic ? ItalicGroup() : Upright();
    return parent && CreateTextNode(parent, text);
  }
  // Takes the tree over in either outcome: it is attached on success and freed on failure, so the
  // caller must not free it again.
  bool AppendTree(MfsNode* tree, bool italic) {
    MfsNode* parent = italic ? ItalicGroup() : Upright();
    if (!parent) {
      FreeMfsNode(tree);
      return false;
    }
    AttachMfsChild(parent, tree);
    return true;
  }
  bool AppendUnderlined(char16_t character, bool italic) {
    MfsNode* parent = italic ? ItalicGroup() : Upright();
    if (!parent) return false;
    MfsStyle underline;
    underline[kStyleUnderline] = 2;
    MfsNode* style = CreateStyleNode(parent, underline, 0);
    return style && CreateTextNode(style, std::u16string_view(&character, 1));
  }

 private:
  // The style node is made only when an italic piece arrives, which keeps empty groups out of the
  // row.
  MfsNode* ItalicGroup() {
    if (!italicGroup_) {
      MfsStyle slant;
      slant[kStyleSlant] = 2;
      italicGroup_ = CreateStyleNode(row_, slant, 0);
    }
    return italicGroup_;
  }
  MfsNode* Upright() {
    // Upright pieces go straight into the row, so the open italic group has to be closed.
    // Otherwise later italic text would join that earlier group and stand before the upright
    // piece.
    italicGroup_ = nullptr;
    return row_;
  }

  MfsNode* row_;
  MfsNode* italicGroup_ = nullptr;
};

// The views point into the caller's text, and the record itself lives on LabelTextToMfs's stack,
// so both are valid only while that call runs.
struct LabelParts {
  std::u16string_view whole;
  std::u16string_view base;
  std::u16string_view subscript;
  std::u16string_view tail;
  char16_t* shortcut;
  bool italic;
};

// Called by the parser for each placeholder of a label template. It writes the output only on
// success.
int LabelPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions* options) {
  auto* parts = static_cast<LabelParts*>(options->userData);
  if (content.size() != 1) return kMfsParseSyntax;
  MfsNode* node = nullptr;
  switch (content.at(0)) {
    case u'1':
      // Only the base is given the shortcut pointer. In the subscript and tail an ampersand is
      // therefore ordinary text.
      node = TypedTextToMfs(parts->base, parts->shortcut, parts->italic);
      break;
    case u'2':
      // Subscript and tail go through the whole label conversion again, so brackets inside them
      // work too: in a[1]b[2] the tail b[2] becomes a base with its own subscript.
      node = LabelTextToMfs(parts->subscript, nullptr, nullptr, parts->italic);
      break;
    case u'3':
      node = LabelTextToMfs(parts->tail, nullptr, nullptr, parts->italic);
      break;
    default:
      return kMfsParseSyntax;
  }
  if (!node) return kMfsParseNoMemory;
  (void)parent;
  *out = node;
  return kMfsParseOk;
}

}  // namespace

bool SubstituteTypedCharacter(char16_t& character) {
  const std::u16string& pairs = Tables().substitutions;
  // The string holds pairs, the typed character first and its substitute next. The bound i + 1
  // skips a last character without a partner, and the first matching pair wins.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == character) {
      character = pairs[i + 1];
      return true;
    }
  }
  return false;
}

MfsNode* KeywordGlyphTree(int item) {
  const std::u16string glyph = GetListString(kKeywordList, item);
  // A lone "<" is shorter than two characters and so becomes plain text. Parser warnings are
  // accepted; only results above kMfsParseWarning fail.
  if (glyph.size() >= 2 && glyph.front() == u'<' && glyph.back() == u'>') {
    MfsNode* tree = nullptr;
    if (ParseMfs(nullptr, &tree, std::u16string_view(glyph)) > kMfsParseWarning) return nullptr;
    return tree;
  }
  return CreateTextNode(nullptr, glyph);
}

bool MatchKeyword(std::u16string_view text, MfsNode** glyph, size_t* length, bool* italic) {
  if (text.empty() || text.front() != u'{') return false;
  const std::vector<std::u16string>& keywords = Tables().keywords;
  // Keywords are tried in list order and the first that fits wins, so one that is the beginning of
  // another must come after it.
  for (size_t i = 0; i < keywords.size(); ++i) {
    if (!text.starts_with(keywords[i])) continue;
    // The glyph is built even when the caller wants only the length, because a keyword whose glyph
    // cannot be built counts as no match. The outputs are written only on success, and each may be
    // null.
    MfsNode* tree = KeywordGlyphTree(static_cast<int>(2 * i + 1));
    if (!tree) return false;
    if (italic) *italic = GlyphIsItalic(tree);
    if (length) *length = keywords[i].size();
    if (glyph) {
      *glyph = tree;
    } else {
      FreeMfsNode(tree);
    }
    return true;
  }
  return false;
}

bool ReplaceTypedKeywords(char16_t* text, size_t capacity) {
  if (!text || capacity == 0) return false;
  bool replaced = false;
  size_t length = std::char_traits<char16_t>::length(text);
  for (size_t at = 0; at < length;) {
    if (text[at] != u'{') {
      ++at;
      continue;
    }
    MfsNode* glyph = nullptr;
    size_t keywordLength = 0;
    if (!MatchKeyword(std::u16string_view(text + at, length - at), &glyph, &keywordLength, nullptr)) {
      ++at;
      continue;
    }
    bool done = false;
    // Only a glyph that is a single text node can stand in plain text. Other keywords stay as
    // typed, and the scan moves on by one character.
    if (glyph->type == kMfsText) {
      const std::u16string_view replacement = MfsNodeText(glyph);
      const size_t newLength = length + replacement.size() - keywordLength;
      // The new length excludes the terminator. With a capacity of 12, a result of 10 characters
      // is accepted and one of 11 is refused.
      if (newLength + 1 < capacity) {
        std::copy(text + at + keywordLength, text + length + 1, text + at + replacement.size());
        std::copy(replacement.begin(), replacement.end(), text + at);
        length = newLength;
        replaced = done = true;
      }
    }
    FreeMfsNode(glyph);
    // A replacement may complete a keyword with what stood before it.
    at = done ? 0 : at + 1;
  }
  return replaced;
}

bool FindSubscriptBrackets(std::u16string_view text, size_t* open, size_t* close) {
  if (text.size() < 4) return false;
  const size_t first = text.find(u'[');
  if (first == std::u16string_view::npos) return false;
  int depth = 0;
  // Counts depth from the first opening bracket: a[b[1]]c gives open 1 and close 6. An empty first
  // pair ends the search, so x[]y[1] has no subscript at all.
  for (size_t i = first; i < text.size(); ++i) {
    if (text[i] == u'[') ++depth;
    if (text[i] == u']' && --depth == 0) {
      if (i == first + 1) return false;
      *open = first;
      *close = i;
      return true;
    }
  }
  return false;
}

// Collects characters into runs and hands each finished run to the builder. If + is an upright
// character, 2x+y gives "2x+" upright and "y" italic, while x2 stays one italic run because a
// digit does not end it.
MfsNode* TypedTextToMfs(std::u16string_view text, char16_t* shortcut, bool italic) {
  if (shortcut) *shortcut = 0;
  if (text.empty()) return CreateMfsNode(kMfsEmpty, nullptr, 0);
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  RowBuilder builder(row);
  bool wantShortcut = shortcut != nullptr;
  Run run = Run::kNone;
  size_t runStart = 0;
  bool ok = true;

  auto runIsItalic = [&] { return italic && run == Run::kItalic; };
  // Uses the style of the run in progress, so it must be called before run is changed. It also
  // moves runStart, and does so even when nothing was pending.
  auto endRun = [&](size_t at) {
    if (ok && at > runStart) ok = builder.AppendText(text.substr(runStart, at - runStart), runIsItalic());
    runStart = at;
  };
  // The digit test comes first, so a digit or Greek capital listed among the upright characters
  // still begins a digit run.
  auto ownRun = [&](char16_t c) {
    if (IsDigitOrCapital(c)) return Run::kDigits;
    if (IsUprightCharacter(c)) return Run::kUpright;
    return Run::kItalic;
  };

  for (size_t i = 0; ok && i < text.size();) {
    const char16_t c = text[i];
    if (c == u'{') {
      MfsNode* glyph = nullptr;
      size_t length = 0;
      bool glyphItalic = false;
      if (MatchKeyword(text.substr(i), &glyph, &length, &glyphItalic)) {
        endRun(i);
        bool slanted = glyphItalic;
        // A glyph takes the look of the italic or digit run it stands in. At the start or after an
        // upright run its own style decides.
        if (run == Run::kItalic) slanted = true;
        if (run == Run::kDigits) slanted = false;
        if (ok)
          ok = builder.AppendTree(glyph, italic && slanted);
        else
          FreeMfsNode(glyph);
        // An upright glyph continues as a digit run rather than an upright one, so letters right
        // after it stay upright with it.
        run = slanted ? Run::kItalic : Run::kDigits;
        i += length;
        runStart = i;
        continue;
      }
    }
    // Applies until one shortcut has been found. Later ampersands, and all of them when no
    // shortcut was asked for, are handled as ordinary characters.
    if (c == u'&' && wantShortcut) {
      endRun(i);
      const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
      if (next == 0 || next == u' ' || next == u'!' || next == u'+' || next == u'-') {
        // The ampersand stays as text and begins a run of its own.
        run = ownRun(c);
        runStart = i;
        ++i;
        continue;
      }
      if (next == u'&') {
        // A doubled ampersand gives one literal ampersand and leaves the search open: in a&&b&c
        // the shortcut is c.
        ok = builder.AppendText(u"&", italic && ownRun(c) == Run::kItalic);
        run = Run::kNone;
        i += 2;
        runStart = i;
        continue;
      }
      // The marked letter keeps the style of an italic or digit run around it, so the x of 2&x is
      // upright. At the start or after an upright run its own class decides.
      Run style = run;
      if (style == Run::kNone || style == Run::kUpright) style = ownRun(next);
      ok = builder.AppendUnderlined(next, italic && style == Run::kItalic);
      *shortcut = next;
      wantShortcut = false;
      run = Run::kNone;
      i += 2;
      runStart = i;
      continue;
    }
    const Run own = ownRun(c);
    // Decides whether the character ends the run. A digit never does: it stays in an italic or
    // upright run and sets the style only when it comes first.
    switch (run) {
      case Run::kNone:
        run = own;
        break;
      case Run::kItalic:
        if (own == Run::kUpright) {
          endRun(i);
          run = Run::kUpright;
        }
        break;
      case Run::kUpright:
        if (own == Run::kItalic) {
          endRun(i);
          run = Run::kItalic;
        }
        break;
      case Run::kDigits:
        // Letters stay in a run begun by a digit; an operator turns it into
        // an upright run, after which letters are italic again.
        if (own == Run::kUpright) run = Run::kUpright;
        break;
    }
    ++i;
  }
  // The last run has no following character to end it, so it is appended here.
  endRun(text.size());
  if (!ok) {
    // Frees the pieces already attached along with the row, so a failure never returns part of a
    // text.
    FreeMfsNode(row);
    return nullptr;
  }
  // Normalizing may hand back a different root, so its result is used from here on and not the
  // row.
  return NormalizeMfsTree(row, nullptr);
}

MfsNode* LabelTextToMfs(std::u16string_view text, MfsNode* parent, char16_t* shortcut, bool italic) {
  // Starts with the whole text as the base, which stands when no usable brackets are found.
  LabelParts parts{text, text, {}, {}, shortcut, italic};
  std::u16string_view form = kWholeText;
  size_t open = 0;
  size_t close = 0;
  if (FindSubscriptBrackets(text, &open, &close)) {
    const std::u16string_view tail = text.substr(close + 1);
    // A text that is nothing but one bracketed part, such as [abc], keeps its brackets as typed,
    // having neither base nor tail. For A[12]b, open is 1 and close is 4, giving A, 12 and b. In
    // [12]b the base is empty and becomes an empty node.
    if (!tail.empty() || open > 0) {
      parts.base = text.substr(0, open);
      parts.subscript = text.substr(open + 1, close - open - 1);
      parts.tail = tail;
      form = tail.empty() ? kSubscriptOnly : kSubscriptWithTail;
    }
  }
  MfsParseOptions options;
  options.placeholder = LabelPlaceholder;
  options.userData = &parts;
  MfsNode* tree = nullptr;
  if (ParseMfs(&options, &tree, form) > kMfsParseWarning || !tree) return nullptr;
  tree = NormalizeMfsTree(tree, nullptr);
  // Attached only once the tree is complete, so a null result leaves the parent unchanged. With a
  // parent given, the returned tree belongs to it.
  if (parent && tree) AttachMfsChild(parent, tree);
  return tree;
}

}  // namespace vgp
