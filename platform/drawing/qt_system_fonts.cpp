// The system font list filled from Qt's font database, and Qt fonts made from port fonts with their fallback chain.

#include "platform/drawing/qt_system_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>

#include "platform/drawing/font_coverage.h"
#include "platform/drawing/font_face_map.h"
#include "platform/drawing/font_texts.h"
#include "platform/drawing/style_log_font.h"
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
  SetFontTextSource(
      {[](uint16_t id) { return LoadString(id); }, [](int list, int item) { return GetListString(list, item); }});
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
  const QScreen* screen = QGuiApplication::primaryScreen();
  list.SetScreenResolution(screen ? static_cast<int32_t>(screen->logicalDotsPerInchY() + 0.5) : 96);
  SetMissingGlyphProbe(MarkMissingGlyphs);
  return true;
}

QStringList FallbackFamiliesFor(const QString& face) {
  QStringList families;
  if (!face.isEmpty()) families << ToQString(InstalledFaceFor(ToU16(face)));
  families << ToQString(SymbolFallbackFace()) << QString::fromUtf16(kCjkFallbackFace);
  families.removeDuplicates();
  return families;
}

namespace {

QFont MakeFontForLogFont(const LogFont& logFont) {
  QFont font;
  QStringList families = FallbackFamiliesFor(ToQString(logFont.face));
  // Without a listed face the application's family leads.
  if (logFont.face.empty()) families.prepend(font.family());
  font.setFamilies(families);
  // A logical font's height is in device pixels: a style's size is the
  // character height it draws at, on screen as on a printer (whose scale the
  // size already carries).
  const int size = logFont.height < 0 ? -logFont.height : logFont.height;
  font.setPixelSize(std::max(1, size));
  font.setBold(logFont.weight >= kBoldWeight);
  font.setItalic(logFont.italic);
  font.setUnderline(logFont.underline);
  return font;
}

// Styled text switches between a few fonts run by run (a bold name, plain
// text, a symbol), and a QFont made anew each time also looks its font
// engine up anew. The fonts last made are kept, so that a switch back finds
// the same font with its engine. The fields read are all of the key; the
// face substitutes are a fixed table. Drawing is main-thread only.
struct CachedLogFont {
  int32_t height = 0;
  int32_t weight = 0;
  bool italic = false;
  bool underline = false;
  std::u16string face;
  QFont font;
  bool used = false;
};
constexpr size_t kCachedFonts = 16;

QFont QtFontForLogFont(const LogFont& logFont) {
  // Without a face the application's font leads, which may change: not kept.
  if (logFont.face.empty()) return MakeFontForLogFont(logFont);
  // Never destroyed: fonts must not outlive the application's font engines.
  static auto& cache = *new std::array<CachedLogFont, kCachedFonts>();
  static size_t next = 0;
  for (const CachedLogFont& entry : cache) {
    if (entry.used && entry.height == logFont.height && entry.weight == logFont.weight &&
        entry.italic == logFont.italic && entry.underline == logFont.underline && entry.face == logFont.face) {
      return entry.font;
    }
  }
  CachedLogFont& slot = cache[next];
  next = (next + 1) % kCachedFonts;
  slot.height = logFont.height;
  slot.weight = logFont.weight;
  slot.italic = logFont.italic;
  slot.underline = logFont.underline;
  slot.face = logFont.face;
  slot.font = MakeFontForLogFont(logFont);
  slot.used = true;
  return slot.font;
}

int32_t QtAverageCharWidth(const LogFont& logFont) {
  LogFont plain = logFont;
  plain.width = 0;
  return QFontMetrics(QtFontForLogFont(plain)).averageCharWidth();
}

}  // namespace

QFont QtFontForPortFont(const PortFont& key) {
  if (key.widthMode != 1) SetAverageCharWidthProbe(QtAverageCharWidth);
  LogFont logFont;
  LogFontFromPortFont(key, logFont);
  QFont font = QtFontForLogFont(logFont);
  if (logFont.width > 0) {
    // Qt stretches by a percentage of the family's own width.
    const int average = std::max(1, QtAverageCharWidth(logFont));
    font.setStretch(std::clamp((logFont.width * 100 + average / 2) / average, 1, 4000));
  }
  return font;
}

QFont QtSymbolFontFor(const QFont& runFont) {
  QFont font = runFont;
  font.setFamilies({ToQString(SymbolFallbackFace()), QString::fromUtf16(kCjkFallbackFace)});
  return font;
}

bool MarkMissingGlyphs(const FontRecord& record, std::span<char16_t> chars) {
  // An unnamed entry (the list before the font stage) has no family to ask.
  if (record.name.empty()) return false;
  QFont font(ToQString(InstalledFaceFor(record.name)));
  font.setStyleStrategy(QFont::NoFontMerging);
  const QFontMetrics metrics(font);
  bool missing = false;
  for (char16_t& ch : chars) {
    if (ch != 0 && !metrics.inFont(QChar(ch))) {
      ch = 0;
      missing = true;
    }
  }
  return missing;
}

}  // namespace vgp
