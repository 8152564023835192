#pragma once
// The process-wide list of installed font families. Styles, documents and
// preferences name a font by its place in this list (a style's font field is
// the index + 1). Entry 0 is the default family; entries 1 and up are sorted
// by name as UTF-16 code units, each family once.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vgp {

enum FontFlag : uint16_t {
  kFontRoman = 1 << 0,
  kFontScript = 1 << 1,
  kFontFixedPitch = 1 << 2,  // only for families neither roman nor script
  kFontSymbolSet = 1 << 3,
  kFontLight = 1 << 4,
  kFontBold = 1 << 5,
  kFontItalic = 1 << 6,
};

enum FontType : int32_t { kRasterFont = 1, kDeviceFont = 2, kTrueTypeFont = 4 };

inline constexpr uint8_t kSymbolCharSet = 2;
// The family nibble and pitch bits of pitch-and-family.
inline constexpr uint8_t kFamilyRoman = 0x10;
inline constexpr uint8_t kFamilySwiss = 0x20;
inline constexpr uint8_t kFamilyModern = 0x30;
inline constexpr uint8_t kFamilyScript = 0x40;
inline constexpr uint8_t kFixedPitch = 0x01;
inline constexpr uint8_t kVariablePitch = 0x02;

struct FontRecord {
  std::u16string name;  // at most 31 characters
  uint8_t charSet = 0;
  uint8_t pitchAndFamily = 0;
  uint16_t flags = 0;
  int32_t fontType = kTrueTypeFont;
  // What the family lacks, found on first use (font_coverage.h): the Symbol
  // code standing in for each fallback character it lacks, and for each
  // keyword character the character itself when present, 0 when missing.
  // Empty maps with coverage known mean the family shows them all.
  mutable bool coverageKnown = false;
  mutable std::unordered_map<char16_t, uint16_t> symbolFallback;
  mutable std::unordered_map<char16_t, char16_t> keywordCoverage;
};

uint16_t FontFlagsFor(uint8_t pitchAndFamily, uint8_t charSet, int32_t weight, bool italic);

class SystemFontList {
 public:
  // Empties the list down to an unnamed entry 0 of the given character set.
  void Reset(uint8_t charSet);
  // The families that entry 0 prefers, strongest first; the program reads
  // them from its resources before it enumerates.
  void SetDefaultFamilyNames(std::u16string preferred, std::u16string second);
  // Files one enumerated family: a name already listed keeps its record
  // unless the new one is TrueType and the old one is not. Entry 0 follows
  // the preferred default family, else the second, else the first family.
  void AddEnumerated(FontRecord record);
  // Makes entry 0 a fresh copy of the family of its name and remembers the
  // indices of the Symbol, Arial and Times New Roman families.
  void FindDefaultFonts();

  // Entries 1 and up compared without regard to case; 0 when absent. The
  // dialog names are replaced by their substitutes first.
  int32_t FindByName(std::u16string_view face) const;
  // Entry field - 1; entry 0 for a field of 0 or less or beyond the list.
  const FontRecord& RecordAt(int32_t field) const;
  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  const FontRecord& operator[](int32_t index) const { return records_[static_cast<size_t>(index)]; }

  int32_t SymbolIndex() const { return symbolIndex_; }
  int32_t ArialIndex() const { return arialIndex_; }
  int32_t TimesIndex() const { return timesIndex_; }
  int32_t DefaultIndex() const { return defaultIndex_; }

  // The screen's vertical resolution in pixels per inch, kept by the font
  // stage of start-up.
  int32_t ScreenResolution() const { return screenResolution_; }
  void SetScreenResolution(int32_t pixelsPerInch) { screenResolution_ = pixelsPerInch > 0 ? pixelsPerInch : 96; }

 private:
  std::vector<FontRecord> records_{FontRecord{}};
  std::u16string preferredDefault_ = u"Tahoma";
  std::u16string secondDefault_ = u"System";
  int32_t symbolIndex_ = 1;
  int32_t arialIndex_ = 0;
  int32_t timesIndex_ = 0;
  int32_t defaultIndex_ = 0;
  int32_t screenResolution_ = 96;
};

// The program's list, filled by the font stage of start-up.
SystemFontList& SystemFonts();
int32_t FindFontIndexByName(std::u16string_view face);
const FontRecord& FontRecordAt(int32_t field);

}  // namespace vgp
