// The font dialog's control rules.

#include "dialogs/fonts/font_style_rules.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vgp {

// These functions carry sizes and box states between style fields and controls, and keep no state
// of their own. An unspecified field, 0, selects no size and shows an indeterminate box. Such a
// box later gives the old field back unchanged.
SizeListEntries SizeListFor(int size) {
  SizeListEntries out;
  bool placed = size == 0;
  for (int standard : kStandardFontSizes) {
    if (!placed && size < standard) {
      // Taken before the append, so it is the row the size is about to get: 11 follows 9 and 10
      // and is selected at row 2.
      out.selected = static_cast<int>(out.entries.size());
      out.entries << QString::number(size);
      placed = true;
    }
    if (standard == size) {
      out.selected = static_cast<int>(out.entries.size());
      placed = true;
    }
    out.entries << QString::number(standard);
  }
  if (!placed) {
    out.selected = static_cast<int>(out.entries.size());
    out.entries << QString::number(size);
  }
  return out;
}

QString KeepLeadingDigits(const QString& text) {
  qsizetype end = 0;
  while (end < text.size() && text.at(end) >= u'0' && text.at(end) <= u'9') ++end;
  return text.left(end);
}

std::optional<int16_t> StyleSizeFromNumber(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  // The fraction is already cut off here, so 0.9 counts as 0 and is refused, while 32767.9 passes
  // as 32767.
  if (whole < 1.0 || whole > std::numeric_limits<int16_t>::max()) return std::nullopt;
  return static_cast<int16_t>(whole);
}

Qt::CheckState CheckStateOfField(int16_t field) {
  if (field == 0) return Qt::PartiallyChecked;
  return field == 2 ? Qt::Checked : Qt::Unchecked;
}

int16_t FieldOfCheckState(Qt::CheckState state, int16_t field) {
  if (state == Qt::PartiallyChecked) return field;
  return state == Qt::Checked ? 2 : 1;
}

Qt::CheckState NextCheckState(bool definiteAtLoad, Qt::CheckState current) {
  if (definiteAtLoad) return current == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
  switch (current) {
    case Qt::Unchecked:
      return Qt::Checked;
    case Qt::Checked:
      return Qt::PartiallyChecked;
    default:
      return Qt::Unchecked;
  }
}

}  // namespace vgp
