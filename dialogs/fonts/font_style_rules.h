#pragma once
// The rules of the font dialog's controls that need no window: the size list
// with an odd size put in its place, the digits a size field keeps, how a
// typed size is read, and how the bold, italic and underline boxes move.

#include <QtCore/qnamespace.h>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vgp {

// The standard sizes of the size list, in points.
inline constexpr int kStandardFontSizes[] = {9, 10, 12, 14, 16, 18, 24, 36, 48, 64, 72};

struct SizeListEntries {
  QStringList entries;
  int selected = -1;  // none for an unspecified size
};
// The standard sizes; a size that is not one of them (and not 0) is inserted
// before the first larger one, or at the end, and selected.
SizeListEntries SizeListFor(int size);

// The text cut at its first character that is not a digit 0-9.
QString KeepLeadingDigits(const QString& text);

// A size as a style's 16-bit size field holds it: a whole number of points
// from 1 up; nothing for a value the field cannot hold.
std::optional<int16_t> StyleSizeFromNumber(double value);

// Which state a style field (0 unspecified, 1 off, 2 on) shows in its box.
Qt::CheckState CheckStateOfField(int16_t field);
// The field a box's state gives: off 1, on 2; indeterminate leaves `field`.
int16_t FieldOfCheckState(Qt::CheckState state, int16_t field);
// The next state of a box on a click. A field that was definite when the
// dialog loaded it toggles between on and off (indeterminate goes off); one
// that was unspecified cycles off, on, indeterminate. The rule is fixed by
// the field's value at loading, not by what the box shows now.
Qt::CheckState NextCheckState(bool definiteAtLoad, Qt::CheckState current);

}  // namespace vgp
