#pragma once
// The system font list filled from the font database, and the Qt font that
// draws a port font: the listed face (through its Linux substitute) with the
// Symbol stand-in and a CJK family behind it for characters it lacks.

#include <QFont>
#include <QStringList>

#include "platform/drawing/graphics_port.h"

namespace vgp {

// The font stage of start-up: lists every family, then the document face
// names whose substitutes are installed, then finds the default fonts.
// Needs a Qt application.
bool EnumerateSystemFonts();
// The families tried in turn for a listed face.
QStringList FallbackFamiliesFor(const QString& face);
QFont QtFontForPortFont(const PortFont& key);

}  // namespace vgp
