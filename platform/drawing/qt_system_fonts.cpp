// The system font list filled from Qt's font database, and Qt fonts made from port fonts with their fallback chain.

#include "platform/drawing/qt_system_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>

#include "platform/drawing/font_face_map.h"
#include "platform/drawing/system_font_list.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Shown where neither the face nor the Symbol stand-in has a glyph.
constexpr char16_t kCjkFallbackFace[] = u"Noto Sans CJK SC";

QString ToQString(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

std::u16string ToU16(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

// The family's look as its regular style (or first style) shows it.
FontRecord RecordOfFamily(const QString& family) {
  FontRecord record;
  record.name = ToU16(family);
  const QStringList styles = QFontDatabase::styles(family);
  QString style = styles.isEmpty() ? QString() : styles.front();
  for (const QString& s : styles) {
    if (s.compare(u"Regular", Qt::CaseInsensitive) == 0 || s.compare(u"Book", Qt::CaseInsensitive) == 0) style = s;
  }
  const bool italic = QFontDatabase::italic(family, style);
  // Qt weights are 1 to 1000 with 400 normal, as the flags expect.
  const int weight = QFontDatabase::weight(family, style);
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  const bool symbol = systems.size() == 1 && systems.front() == QFontDatabase::Symbol;
  record.charSet = symbol ? kSymbolCharSet : 0;
  const bool serif = family.contains(u"Serif") && !family.contains(u"Sans");
  const bool fixed = QFontDatabase::isFixedPitch(family, style);
  record.pitchAndFamily = static_cast<uint8_t>((serif   ? kFamilyRoman
                                                : fixed ? kFamilyModern
                                                        : kFamilySwiss) |
                                               (fixed ? kFixedPitch : kVariablePitch));
  record.fontType = QFontDatabase::isSmoothlyScalable(family, style) ? kTrueTypeFont : kRasterFont;
  record.flags = FontFlagsFor(record.pitchAndFamily, record.charSet, weight, italic);
  return record;
}

}  // namespace

// The families entry 0 prefers, as the resources name them.
constexpr uint16_t kPreferredDefaultFamilyString = 1358;
constexpr uint16_t kSecondDefaultFamilyString = 1359;

bool EnumerateSystemFonts() {
  if (!QGuiApplication::instance()) return false;
  SystemFontList& list = SystemFonts();
  list.Reset(0);
  list.SetDefaultFamilyNames(std::u16string(LoadStringW(kPreferredDefaultFamilyString).value_or(u"Tahoma")),
                             std::u16string(LoadStringW(kSecondDefaultFamilyString).value_or(u"System")));
  const QStringList families = QFontDatabase::families();
  for (const QString& family : families) {
    if (!family.isEmpty()) list.AddEnumerated(RecordOfFamily(family));
  }
  // Documents name the faces they were made with; a face whose stand-in is
  // installed is listed under its own name.
  for (const FaceSubstitute& s : FaceSubstitutes()) {
    const QString installed = ToQString(s.installed);
    if (!families.contains(installed)) continue;
    FontRecord record = RecordOfFamily(installed);
    record.name = std::u16string(s.face);
    list.AddEnumerated(record);
  }
  list.FindDefaultFonts();
  return true;
}

QStringList FallbackFamiliesFor(const QString& face) {
  QStringList families;
  if (!face.isEmpty()) families << ToQString(InstalledFaceFor(ToU16(face)));
  families << ToQString(SymbolFallbackFace()) << QString::fromUtf16(kCjkFallbackFace);
  families.removeDuplicates();
  return families;
}

// Sizes are points at 96 pixels per inch; condensed and wide characters
// are 0.8 and 1.25 of the normal width.
QFont QtFontForPortFont(const PortFont& key) {
  QFont font;
  const FontRecord& record = FontRecordAt(key.fontIndex);
  QStringList families = FallbackFamiliesFor(ToQString(record.name));
  // Without a listed face the application's family leads.
  if (record.name.empty()) families.prepend(font.family());
  font.setFamilies(families);
  font.setPixelSize(std::max(1, (key.size * 96 + 36) / 72));
  font.setBold(key.bold);
  font.setItalic(key.italic);
  font.setUnderline(key.underline);
  if (key.widthMode == 2) font.setStretch(80);
  if (key.widthMode == 3) font.setStretch(125);
  return font;
}

}  // namespace vgp
