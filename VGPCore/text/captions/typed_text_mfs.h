#pragma once
// Plain typed text turned into styled text: letters in italic, digits and
// operators upright, a bracketed part as a subscript, braced keywords as their
// symbols and a marked shortcut letter underlined. Also the substitutions that
// typing applies to plain text (p for pi, t for theta, braced keywords).

#include <cstddef>
#include <string_view>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Replaces a typed character by its substitute (p and P give pi, t and T give
// theta); false when it has none.
bool SubstituteTypedCharacter(char16_t& character);
// Replaces braced keywords whose glyph is plain text, in place, in a
// zero-terminated text of the given capacity; a glyph that would leave less
// than two characters of room is left as typed. True when anything changed.
bool ReplaceTypedKeywords(char16_t* text, size_t capacity);

// The glyph tree of keyword list item `item` (MFS text when it is enclosed in
// "<" and ">", else a text node); null when it cannot be built.
MfsNode* KeywordGlyphTree(int item);
// Whether the text starts with a braced keyword; then its glyph tree (owned by
// the caller), the keyword's length and whether the glyph is set in italic.
bool MatchKeyword(std::u16string_view text, MfsNode** glyph, size_t* length, bool* italic);

// The first '[' and its matching ']' (nesting counted); false for texts of
// fewer than four characters, an unbalanced pair or an empty one.
bool FindSubscriptBrackets(std::u16string_view text, size_t* open, size_t* close);

// A label text as styled text: base, subscript and tail. `shortcut` (may be
// null) asks for "&" shortcuts and receives the one found (0 when none). The
// tree is appended to `parent` when one is given; null when memory is short.
MfsNode* LabelTextToMfs(std::u16string_view text, MfsNode* parent, char16_t* shortcut, bool italic);
// One run of typed text as a row of upright and italic pieces; an empty text
// gives an empty node.
MfsNode* TypedTextToMfs(std::u16string_view text, char16_t* shortcut, bool italic);

}  // namespace vgp
