#pragma once
// The pieces of an SVG document's text: numbers as short as they can be
// (to a thousandth, the way a reader needs no more on a screen's pixels),
// colours and texts escaped for XML. Written straight into the bytes,
// in the same spelling whatever the locale.

#include <QByteArray>
#include <QString>
#include <string_view>

class QColor;

namespace vgp {

// The most characters a number takes.
inline constexpr int kSvgNumberMaxChars = 40;
// The number at `at`, which has room for kSvgNumberMaxChars; gives the end.
// A shape's many numbers are written so into one piece, which goes to the
// document at once.
char* WriteSvgNumber(char* at, double value);
void AppendSvgNumber(QByteArray& out, double value);
// "#rrggbb" of the colour, without its opacity.
void AppendSvgColour(QByteArray& out, const QColor& colour);
// The text as UTF-8 with &, <, > and " escaped; characters XML does not
// allow are left out.
void AppendSvgEscaped(QByteArray& out, const QString& text);
// name="value" with a space before it.
void AppendSvgAttribute(QByteArray& out, std::string_view name, double value);

}  // namespace vgp
