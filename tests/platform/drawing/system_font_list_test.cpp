// The font list: order, duplicates, entry 0, look-ups by name and field, the
// flags, and the document face names mapped to installed families.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawing/font_face_map.h"
#include "platform/drawing/system_font_list.h"

namespace vgp {
namespace {

// Builds font lists from hand-made records and checks their order, the choice of entry 0, look-ups
// by name and by field, the flags of a font and the replacement of document faces. Records enter
// through AddEnumerated, which sorts them, drops repeats and keeps entry 0 up to date, so the
// default family appears both at the front and in its sorted place. The test of the program's own
// list empties it before and after, because that list is shared.
FontRecord Family(std::u16string name, int32_t type = kTrueTypeFont, uint16_t flags = 0) {
  FontRecord r;
  r.name = std::move(name);
  r.fontType = type;
  r.flags = flags;
  return r;
}

std::vector<std::u16string> Names(const SystemFontList& list) {
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < list.Count(); ++i) names.push_back(list[i].name);
  return names;
}

TEST(SystemFontList, SortsByCodeUnitsAndListsEachFamilyOnce) {
  SystemFontList list;
  // Seven names give five entries: the empty name and two repeats are dropped, leaving four
  // families, and entry 0 repeats the first.
  for (const char16_t* name : {u"Verdana", u"arial", u"Arial", u"Courier", u"Verdana", u"", u"Arial"}) {
    list.AddEnumerated(Family(name));
  }
  // Upper case sorts before lower case; the first family named takes entry 0.
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"Verdana", u"Arial", u"Courier", u"Verdana", u"arial"}));
}

TEST(SystemFontList, TrueTypeReplacesAnEarlierFamilyOfTheSameNameOnly) {
  SystemFontList list;
  // The flags only number the records, to show which one was kept: raster 1 stays when raster 2
  // arrives, TrueType 3 replaces it, and TrueType 4 changes nothing.
  list.AddEnumerated(Family(u"Courier", kRasterFont, 1));
  list.AddEnumerated(Family(u"Courier", kRasterFont, 2));
  EXPECT_EQ(list[1].flags, 1);
  list.AddEnumerated(Family(u"Courier", kTrueTypeFont, 3));
  EXPECT_EQ(list[1].flags, 3);
  list.AddEnumerated(Family(u"Courier", kTrueTypeFont, 4));
  EXPECT_EQ(list[1].flags, 3);
  // One entry for the family and one for entry 0, so replacing a record adds none.
  EXPECT_EQ(list.Count(), 2);
}

TEST(SystemFontList, EntryZeroIsTahomaWhateverTheOrderElseSystemElseTheFirst) {
  const std::vector<std::vector<std::u16string>> orders = {
      {u"Arial", u"System", u"Tahoma", u"Times"},
      {u"Tahoma", u"System", u"Arial"},
      {u"Times", u"Tahoma", u"System"},
  };
  for (const auto& order : orders) {
    SystemFontList list;
    for (const auto& name : order) list.AddEnumerated(Family(name));
    list.FindDefaultFonts();
    EXPECT_EQ(list[0].name, u"Tahoma");
    EXPECT_EQ(list[list.DefaultIndex()].name, u"Tahoma");
  }
  SystemFontList withSystem;
  for (const char16_t* name : {u"Arial", u"System", u"Times"}) withSystem.AddEnumerated(Family(name));
  // Entry 0 is settled while families are added, so it is right here without a call to
  // FindDefaultFonts.
  EXPECT_EQ(withSystem[0].name, u"System");
  SystemFontList plain;
  for (const char16_t* name : {u"Times", u"Arial"}) plain.AddEnumerated(Family(name));
  EXPECT_EQ(plain[0].name, u"Times");
  // The preferred names are the program's resources', not fixed here.
  SystemFontList named;
  // The names are given before any family is added, because the choice of entry 0 is made as
  // families arrive. Times comes first and gives way to Arial, the preferred name.
  named.SetDefaultFamilyNames(u"Arial", u"Times");
  for (const char16_t* name : {u"Tahoma", u"Times", u"Arial", u"System"}) named.AddEnumerated(Family(name));
  EXPECT_EQ(named[0].name, u"Arial");
  SystemFontList second;
  second.SetDefaultFamilyNames(u"Arial", u"Times");
  for (const char16_t* name : {u"Tahoma", u"Times", u"System"}) second.AddEnumerated(Family(name));
  EXPECT_EQ(second[0].name, u"Times");
}

TEST(SystemFontList, DefaultFontsAreFoundByExactName) {
  SystemFontList list;
  for (const char16_t* name : {u"times new roman", u"Arial", u"Symbol", u"Times New Roman", u"Liberation Sans"}) {
    list.AddEnumerated(Family(name));
  }
  list.FindDefaultFonts();
  EXPECT_EQ(list[list.ArialIndex()].name, u"Arial");
  // The lower-case family is listed too and holds entry 0, so a search that ignored case could
  // answer with the wrong one.
  EXPECT_EQ(list[list.TimesIndex()].name, u"Times New Roman");
  EXPECT_EQ(list[list.SymbolIndex()].name, u"Symbol");
  // Entry 0 was the first family named and is found again by its place.
  EXPECT_EQ(list[list.DefaultIndex()].name, u"times new roman");
}

TEST(SystemFontList, LooksUpNamesWithoutCaseAndFieldsWithinRange) {
  SystemFontList list;
  for (const char16_t* name : {u"Liberation Sans", u"Arial", u"MS Shell Dlg"}) list.AddEnumerated(Family(name));
  EXPECT_EQ(list.FindByName(u"ARIAL"), 1);
  EXPECT_EQ(list.FindByName(u"ms shell dlg"), 3);
  // Spaces are not trimmed. The answer 0 stands for a name that was not found and is also the
  // index of the default entry, so callers end up with the default family.
  EXPECT_EQ(list.FindByName(u"Arial "), 0);
  EXPECT_EQ(list.FindByName(u""), 0);

  struct Case {
    int32_t field;
    std::u16string name;
  };
  // Field n names entry n - 1, so field 2 is Arial at index 1. Zero, negative numbers and fields
  // past the end, such as 5 in a list of four entries, all give entry 0.
  for (const Case& c : {Case{-3, u"Liberation Sans"}, Case{0, u"Liberation Sans"}, Case{1, u"Liberation Sans"},
                        Case{2, u"Arial"}, Case{4, u"MS Shell Dlg"}, Case{5, u"Liberation Sans"}}) {
    EXPECT_EQ(list.RecordAt(c.field).name, c.name) << c.field;
  }
}

TEST(SystemFontList, TheProgramListAnswersByNameAndField) {
  SystemFontList& list = SystemFonts();
  list.Reset(0);
  for (const char16_t* name : {u"Arial", u"Segoe UI", u"Tahoma"}) list.AddEnumerated(Family(name));
  // This answer is an index, not a field: index 2 is Segoe UI, while field 2 below is Arial at
  // index 1.
  EXPECT_EQ(FindFontIndexByName(u"segoe ui"), 2);
  EXPECT_EQ(FindFontIndexByName(u"Geneva"), 0);
  EXPECT_EQ(FontRecordAt(0).name, u"Tahoma");
  EXPECT_EQ(FontRecordAt(2).name, u"Arial");
  list.Reset(0);
  // An emptied list still has a nameless entry 0, so a look-up by field has a record to return.
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(FontRecordAt(2).name, u"");
}

TEST(FontFlags, FollowFamilyPitchCharacterSetWeightAndSlant) {
  struct Case {
    uint8_t pitchAndFamily;
    uint8_t charSet;
    int32_t weight;
    bool italic;
    uint16_t flags;
  };
  // Roman and script families keep their own flag even with a fixed pitch, and only the modern row
  // gets the fixed-pitch flag. Weights from 1 to 399 count as light and those above 400 as bold,
  // while 0, which names no weight, sets neither.
  const Case cases[] = {
      {kFamilyRoman | kVariablePitch, 0, 400, false, kFontRoman},
      {kFamilyRoman | kFixedPitch, 0, 400, false, kFontRoman},
      {kFamilyScript | kFixedPitch, 0, 400, false, kFontScript},
      {kFamilyModern | kFixedPitch, 0, 400, false, kFontFixedPitch},
      {kFamilySwiss | kVariablePitch, kSymbolCharSet, 400, false, kFontSymbolSet},
      {kFamilySwiss, 0, 1, false, kFontLight},
      {kFamilySwiss, 0, 399, false, kFontLight},
      {kFamilySwiss, 0, 0, false, 0},
      {kFamilySwiss, 0, 401, true, kFontBold | kFontItalic},
      {kFamilySwiss, 0, 700, false, kFontBold},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontFlagsFor(c.pitchAndFamily, c.charSet, c.weight, c.italic), c.flags)
        << int(c.pitchAndFamily) << " " << c.weight;
  }
}

TEST(FaceSubstitutes, MapDocumentFacesToInstalledFamilies) {
  struct Case {
    std::u16string_view face, installed;
  };
  // Whole names are matched without regard to case, so Arial Black is not taken for Arial and
  // comes back unchanged. The name written in Chinese characters is SimSun under its native name
  // and maps to the same family.
  const Case cases[] = {
      {u"Arial", u"Liberation Sans"},
      {u"ARIAL", u"Liberation Sans"},
      {u"Times New Roman", u"Liberation Serif"},
      {u"Courier New", u"Liberation Mono"},
      {u"SimSun", u"Noto Serif CJK SC"},
      {u"SimHei", u"Noto Sans CJK SC"},
      {u"Microsoft YaHei", u"Noto Sans CJK SC"},
      {u"PMingLiU", u"Noto Serif CJK TC"},
      {u"\u5B8B\u4F53", u"Noto Serif CJK SC"},
      {u"Liberation Sans", u"Liberation Sans"},
      {u"Arial Black", u"Arial Black"},
  };
  for (const Case& c : cases) EXPECT_EQ(InstalledFaceFor(c.face), c.installed);
  EXPECT_EQ(SymbolFallbackFace(), u"DejaVu Sans");
}

}  // namespace
}  // namespace vgp
