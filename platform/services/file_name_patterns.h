#pragma once
// Matching a file name against a list of patterns such as "*.vgp;*.vg4", the
// way file dialogs and drops decide which files the program takes.

#include <string_view>

namespace vgp {

// True when name matches one of the ";"-separated patterns: "*" stands for any
// run of characters, "?" for one; letters match without regard to case; blanks
// before a pattern are ignored; "*.*" matches every name, with or without a
// dot. Only the first 260 characters of the list are read.
bool MatchFileSpecList(std::u16string_view name, std::u16string_view patterns);

}  // namespace vgp
