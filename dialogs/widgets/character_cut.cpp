// Cutting texts at a character boundary.

#include "dialogs/widgets/character_cut.h"

#include <QTextBoundaryFinder>

namespace vgp {

QString CutAtCharacter(const QString& text, int units) {
  if (units <= 0) return QString();
  if (text.size() <= units) return text;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(units);
  // A position inside a character moves back to where that character starts.
  if (!finder.isAtBoundary() && finder.toPreviousBoundary() < 0) return QString();
  return text.left(finder.position());
}

}  // namespace vgp
