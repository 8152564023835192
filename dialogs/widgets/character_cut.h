#pragma once
// Menu items and button titles show at most so many characters of a text.
// The cut never falls inside a character: a surrogate pair or a letter with
// its combining marks stays whole or goes whole.

#include <QString>

namespace vgp {

// The longest start of the text that has at most `units` UTF-16 units and
// ends on a character boundary; the whole text when it is short enough, the
// empty text for a count of 0 or less.
QString CutAtCharacter(const QString& text, int units);

}  // namespace vgp
