#pragma once
// The system font list filled from the font database, and the Qt font that
// draws a port font: the listed face (through its Linux substitute) with the
// Symbol stand-in and a CJK family behind it for characters it lacks.

#include <QFont>
#include <QStringList>

#include <span>

#include "platform/drawing/graphics_port.h"
#include "platform/drawing/system_font_list.h"

namespace vgp {

// The font stage of start-up: lists every family, then the document face
// names whose substitutes are installed, then finds the default fonts.
// Needs a Qt application.
bool EnumerateSystemFonts();
// The families tried in turn for a listed face.
QStringList FallbackFamiliesFor(const QString& face);
QFont QtFontForPortFont(const PortFont& key);
// The font that draws Symbol codes beside a run's font: the Symbol stand-in
// (then the CJK family) at the same size and look.
QFont QtSymbolFontFor(const QFont& runFont);
// Whether the family itself (not its fallback chain) has a glyph for each
// character; missing ones are set to 0. Answers whether any was missing.
bool MarkMissingGlyphs(const FontRecord& record, std::span<char16_t> chars);

}  // namespace vgp
