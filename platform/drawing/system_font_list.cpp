// The sorted list of font families with their flags, its default entries and look-ups.

#include "platform/drawing/system_font_list.h"

#include <algorithm>
#include <utility>

namespace vgp {
namespace {

// Keeps the font families in one vector, with the default family at entry 0 and the others sorted
// by name behind it. AddEnumerated files families one at a time and settles entry 0 as they
// arrive, so Reset and SetDefaultFamilyNames belong before it, and FindDefaultFonts after it, once
// insertions no longer shift the indices. Look-ups take a name or a style's font field, which is
// one more than the index.
constexpr std::u16string_view kSymbolFace = u"Symbol";

// Folds A to Z alone; accented letters must match exactly.
char16_t FoldCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

uint16_t FontFlagsFor(uint8_t pitchAndFamily, uint8_t charSet, int32_t weight, bool italic) {
  uint16_t flags = 0;
  const uint8_t family = pitchAndFamily & 0xF0;
  if (family == kFamilyRoman) {
    flags |= kFontRoman;
  } else if (family == kFamilyScript) {
    // The pitch bit is looked at only when the family is neither roman nor script: 0x31 gives
    // kFontFixedPitch, while 0x11 gives just kFontRoman.
    flags |= kFontScript;
  } else if (pitchAndFamily & kFixedPitch) {
    flags |= kFontFixedPitch;
  }
  if (charSet == kSymbolCharSet) flags |= kFontSymbolSet;
  // Weights 0 and 400 set neither the light nor the bold flag.
  if (weight >= 1 && weight <= 399) flags |= kFontLight;
  if (weight > 400) flags |= kFontBold;
  if (italic) flags |= kFontItalic;
  return flags;
}

void SystemFontList::Reset(uint8_t charSet) {
  records_.assign(1, FontRecord{});
  records_[0].charSet = charSet;
  symbolIndex_ = 1;
  arialIndex_ = timesIndex_ = defaultIndex_ = 0;
}

void SystemFontList::SetDefaultFamilyNames(std::u16string preferred, std::u16string second) {
  preferredDefault_ = std::move(preferred);
  secondDefault_ = std::move(second);
}

void SystemFontList::AddEnumerated(FontRecord record) {
  if (record.name.empty()) return;
  if (record.name.size() > 31) record.name.resize(31);
  // The search skips entry 0, which stands outside the sorted part. It follows the cut to 31
  // characters, so names that become equal by the cut count as one family.
  const auto place = std::lower_bound(records_.begin() + 1, records_.end(), record.name,
                                      [](const FontRecord& r, const std::u16string& name) { return r.name < name; });
  if (place != records_.end() && place->name == record.name) {
    if (record.fontType == kTrueTypeFont && place->fontType != kTrueTypeFont) *place = record;
  } else {
    records_.insert(place, record);
  }
  if (record.name == preferredDefault_) {
    records_[0] = record;
  } else if (records_[0].name != preferredDefault_ && record.name == secondDefault_) {
    records_[0] = record;
  } else if (records_[0].name.empty()) {
    records_[0] = record;
  }
}

void SystemFontList::FindDefaultFonts() {
  symbolIndex_ = 1;
  for (int32_t i = 1; i < Count(); ++i) {
    const std::u16string& name = records_[static_cast<size_t>(i)].name;
    if (name == kSymbolFace) symbolIndex_ = i;
    if (name == u"Arial") arialIndex_ = i;
    if (name == u"Times New Roman") timesIndex_ = i;
    if (name == records_[0].name) {
      // Entry 0 can differ from the sorted record of its name, for example when a raster version
      // arrived after the TrueType one.
      records_[0] = records_[static_cast<size_t>(i)];
      defaultIndex_ = i;
    }
  }
}

int32_t SystemFontList::FindByName(std::u16string_view face) const {
  // Without a registry the dialog names stand for themselves.
  for (int32_t i = 1; i < Count(); ++i) {
    if (SameIgnoringCase(records_[static_cast<size_t>(i)].name, face)) return i;
  }
  return 0;
}

const FontRecord& SystemFontList::RecordAt(int32_t field) const {
  // In a list of 5 entries, field 5 gives entry 4, and fields 0 and 6 both give entry 0.
  if (field <= 0 || field > Count()) return records_[0];
  return records_[static_cast<size_t>(field - 1)];
}

SystemFontList& SystemFonts() {
  static SystemFontList list;
  return list;
}

int32_t FindFontIndexByName(std::u16string_view face) { return SystemFonts().FindByName(face); }

const FontRecord& FontRecordAt(int32_t field) { return SystemFonts().RecordAt(field); }

}  // namespace vgp
