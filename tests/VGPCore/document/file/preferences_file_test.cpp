// The preferences file: round trip, the record order, damaged and missing
// files, and writes that fail.

#include "VGPCore/document/file/preferences_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/construction/sketch/preferences_storage.h"
#include "VGPCore/document/file/preference_records.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_test_support.h"
#include "file_test_support.h"
#include "platform/services/code_page_table.h"
#include "support/recording_platform.h"
#include "support/waiting_pipe.h"

namespace vgp {
namespace {

using testing::Join;
using testing::RecordBytes;
using testing::U16s;
using testing::U32;

// The bytes of one record: a 32-bit payload length, a 32-bit tag, then the payload. An empty
// payload therefore gives 8 bytes. Cases that need a false length build the header by hand from
// two U32 values instead.
std::vector<uint8_t> Rec(uint32_t tag, std::vector<uint8_t> payload) {
  return RecordBytes(tag, std::move(payload), true);
}

// Each test works on one path in its own temporary folder. Files come either from the real writer
// or, byte by byte, from WriteFile. ReadBack lays them over defaults_, and SameRecord judges the
// outcome, so a field the file does not supply shows up as its default.
class PreferencesFile : public testing::TempFolderStreamTest {
 protected:
  void SetUp() override {
    TempFolderStreamTest::SetUp();
    path_ = PathOf("VGP.dat");
    // Set before the defaults are filled in, so whatever they take from the platform is taken at
    // 120 dots per inch.
    platform_.dotsPerInch = 120;
    Prefs_SetDefaults(defaults_, true);
  }
  void WriteFile(const std::vector<uint8_t>& bytes) const {
    // Opening the stream this way truncates an existing file, so a loop over cases can reuse the
    // path without bytes of a longer earlier case staying behind.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // The defaults with the file read over them.
  PreferencesRecord ReadBack(bool* readAny = nullptr, std::unique_ptr<CustomColorList>* colors = nullptr) {
    // Reading starts from a copy, so defaults_ stays the baseline for later comparisons. A test
    // that wants another starting point changes defaults_ before it calls ReadBack.
    PreferencesRecord prefs = defaults_;
    std::unique_ptr<CustomColorList> list;
    const bool read = Prefs_ReadFile(U16(path_), prefs, list);
    if (readAny != nullptr) *readAny = read;
    if (colors != nullptr) *colors = std::move(list);
    return prefs;
  }
  // Every stored field through its records, and the values derived from them.
  static std::vector<uint8_t> Stored(const PreferencesRecord& p) {
    // The record goes through the real writers into memory, so two records compare equal when they
    // would be stored alike. The color list is passed as null and takes no part; a test that cares
    // about colors compares them itself.
    StreamHandle h = NewMemory();
    EXPECT_EQ(Prefs_WriteSketchDefaults(p.sketch, h), 0);
    EXPECT_EQ(Prefs_WriteAppSettings(p, nullptr, h), 0);
    return Bytes(h);
  }
  static bool SameRecord(const PreferencesRecord& a, const PreferencesRecord& b) {
    // The resolution, the derived arrays and the text styles are compared directly as well,
    // because equal stored bytes alone would not show a difference in a value that is never
    // written.
    return Stored(a) == Stored(b) && a.screenResolution == b.screenResolution &&
           std::equal(std::begin(a.pixelsPerUnit), std::end(a.pixelsPerUnit), std::begin(b.pixelsPerUnit)) &&
           std::equal(std::begin(a.currentStyles), std::end(a.currentStyles), std::begin(b.currentStyles)) &&
           std::equal(std::begin(a.sketch.textStyles), std::end(a.sketch.textStyles), std::begin(b.sketch.textStyles));
  }

  testing::ScopedRecordingPlatform platform_;
  testing::ScopedFontList fonts_{u"Arial", u"Tahoma", u"Times New Roman"};
  std::string path_;
  PreferencesRecord defaults_;
};

// A record for the round trip. A field that equals its default would pass even if it were never
// written or read, so a new stored setting needs a value here that differs from its default.
PreferencesRecord Changed(const PreferencesRecord& defaults) {
  PreferencesRecord p = defaults;
  p.sketch.textOptions[1] = 1;
  p.sketch.textOptions[6] = 0;
  p.sketch.colorScheme[7] = MakeColorRef(30, 40, 50);
  p.sketch.traceFading = 4;
  p.sketch.precisions[1] = 3;
  p.sketch.distanceUnit = 2;
  p.sketch.angleUnit = 0;
  // Families other than the default one, which entry 0 doubles and which so
  // reads back as entry 0's field.
  for (int k = 0; k < kDefaultTextStyles; ++k) {
    p.sketch.textStyles[k].fields[0] = testing::ScopedFontList::Field(k % 2 ? u"Arial" : u"Times New Roman");
  }
  p.sketch.textStyles[2].fields[1] = 36;
  p.backgroundTickDelay = 0;
  // One half has an exact binary form, so the test can compare it with plain equality after
  // reading.
  p.motionSpeed = 0.5;
  // Only the setting changes here; screenResolution keeps its old value. The round-trip test has
  // to set it to 144 and recompute the derived values before it compares.
  p.resolutionSetting = 144;
  p.locusSamples = 900;
  p.plotSamples = 1000;
  p.maximumSamples = 5000;
  p.maximumIterationSamples = 777;
  p.startCount = 41;
  std::strcpy(p.textA, "kept as it is");
  p.clipboardBitmapScale = 2;
  p.pickRadius = 7;
  p.doubleClickDeselects = 1;
  p.exportArrowheads = 0;
  p.oldDocumentCodePage = kUtf8TextEncoding;
  p.useOldDocumentCodePage = 1;
  p.polygonBoundaries = 1;
  p.informationMode = 1;
  p.markerInk = 0;
  p.markerThick = 0;
  p.buttonFlags = 1;
  // The δ takes the folder name beyond ASCII, so losing or altering such a letter on the way
  // breaks the comparison.
  std::strcpy(p.toolFolder, "/srv/tools/δ");
  p.pictureColor = MakeColorRef(1, 2, 3);
  p.newInteriorOpacity = 0.25f;
  p.oldInteriorOpacity = 1.0f;
  p.accelerationMode = 0;
  return p;
}

TEST_F(PreferencesFile, WhatIsWrittenReadsBack) {
  const PreferencesRecord written = Changed(defaults_);
  // The colors are in no sorted order, and the vectors are compared element by element, so a
  // reader that reorders them fails.
  const CustomColorList colors{{MakeColorRef(9, 9, 9), MakeColorRef(1, 1, 1), MakeColorRef(200, 100, 0)}};
  ASSERT_EQ(Prefs_WriteFile(U16(path_), written, &colors), 0);
  bool readAny = false;
  std::unique_ptr<CustomColorList> back;
  const PreferencesRecord read = ReadBack(&readAny, &back);
  EXPECT_TRUE(readAny);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->colors, colors.colors);
  // The resolution in effect follows the stored setting, and the derived
  // values follow the resolution.
  PreferencesRecord expected = written;
  expected.screenResolution = 144;
  Prefs_UpdateDerived(expected);
  // The script level is not stored.
  for (auto& style : expected.sketch.textStyles) style.fields[10] = 0;
  // Checked apart from SameRecord, which yields only true or false, so that a failure prints both
  // speeds.
  EXPECT_EQ(read.motionSpeed, expected.motionSpeed);
  EXPECT_TRUE(SameRecord(read, expected));
  // Written again, the file is the same to the byte.
  const std::vector<uint8_t> first = FileBytes(path_);
  // What was read is written, not the original record, so anything lost or changed in reading
  // shows in the bytes. The list stays owned by back.
  ASSERT_EQ(Prefs_WriteFile(U16(path_), read, back.get()), 0);
  EXPECT_EQ(FileBytes(path_), first);
}

TEST_F(PreferencesFile, TheFileHoldsItsRecordsInTheirOrder) {
  const CustomColorList colors{{MakeColorRef(9, 9, 9)}};
  ASSERT_EQ(Prefs_WriteFile(U16(path_), defaults_, &colors), 0);
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenFile(U16(path_), h), 0);
  std::vector<uint32_t> tags;
  // A peeked tag of 0 ends the loop.
  while (Stream_PeekTag(h) != 0) {
    RecordView r;
    ASSERT_EQ(Stream_ReadNextRecord(h, r), 0);
    // A run of records with the same tag counts once, so the expected list does not depend on how
    // many there are. A tag that comes back after another one is listed again: 5, 5, 6, 5 gives 5,
    // 6, 5.
    if (tags.empty() || tags.back() != r.tag) tags.push_back(r.tag);
  }
  Stream_CloseMemory(h);
  // The order is not numerical: 10020 to 10023 come before 10008, and 20018 stands between 20008
  // and 20009. Sorting the writer's calls by tag would fail here.
  EXPECT_EQ(tags, (std::vector<uint32_t>{20001, 10002, 10003, 10004, 10005, 10006, 10007, 10020, 10021, 10022, 10023,
                                         10008, 10040, 10041, 10042, 10044, 20002, 20003, 20004, 20006, 20007, 20008,
                                         20018, 20009, 20010, 20011, 20012, 20014, 20016, 20021, 20022, 20023, 20024,
                                         20025, 20026, 20027, 20028, 20029, 20030, 20032, 20033, 20034, 20035, 20036}));
  const std::vector<uint8_t> bytes = FileBytes(path_);
  // Must stop the test when it fails, since the next line takes an iterator 8 bytes into the file.
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(Rec(20001, {}), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8));
}

TEST_F(PreferencesFile, AFileThatCannotBeReadLeavesTheDefaults) {
  // Tag 20026 carries the pick radius. In the foreign file the same record follows a first record
  // with the wrong tag, and must not be applied although it is well formed itself. Cutting this
  // sequence to 6 bytes ends it inside the first header.
  const std::vector<uint8_t> good = Join({Rec(20001, {}), Rec(20026, U16s({6}))});
  const struct {
    const char* what;
    bool exists;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"no file", false, {}},
      {"an empty file", true, {}},
      {"half a header", true, {1, 0, 0}},
      {"a foreign file", true, Join({Rec(900, U32(4)), Rec(20026, U16s({6}))})},
      {"the first record cut short", true, std::vector<uint8_t>(good.begin(), good.begin() + 6)},
      {"a first record that claims more than the file", true, Join({U32(4000), U32(20001), U16s({1})})},
  };
  for (const auto& c : cases) {
    // Removes the previous case's file, so that a case with no file really has none.
    std::filesystem::remove(path_);
    if (c.exists) WriteFile(c.bytes);
    // Starts as the opposite of the expected answer, so false can only come from the read.
    bool readAny = true;
    EXPECT_TRUE(SameRecord(ReadBack(&readAny), defaults_)) << c.what;
    EXPECT_FALSE(readAny) << c.what;
  }
}

// A pipe given as the preferences file (the option "pref" names any path)
// would hold start-up until someone wrote to it: it is no file, and reading
// it leaves the defaults at once.
TEST_F(PreferencesFile, APipeGivenAsThePreferencesIsNotWaitedFor) {
  ASSERT_TRUE(testing::MakeWaitingPipe(path_));
  bool readAny = true;
  PreferencesRecord read;
  // The read happens inside the timed call, but its results land in the outer variables, so they
  // can be checked once the call has returned.
  EXPECT_TRUE(testing::ReturnsWithoutWaitingOnPipe(path_, [&] { read = ReadBack(&readAny); }));
  EXPECT_FALSE(readAny);
  EXPECT_TRUE(SameRecord(read, defaults_));
}

TEST_F(PreferencesFile, ADamagedRecordEndsTheReadingAndKeepsWhatCameBefore) {
  // Each tail holds a record 20025 that would turn doubleClickDeselects on. It is either damaged
  // itself or stands behind a tag that ends the reading, so the field has to stay 0.
  const struct {
    const char* what;
    std::vector<uint8_t> tail;
  } cases[] = {
      {"cut short", Join({U32(2), U32(20025), {1}})},
      {"longer than the file", Join({U32(0x7FFFFFF0), U32(20025), U16s({1})})},
      {"a tag of no part", Join({Rec(30000, U16s({1})), Rec(20025, U16s({1}))})},
      {"a tag past the settings", Join({Rec(21000, U16s({1})), Rec(20025, U16s({1}))})},
  };
  for (const auto& c : cases) {
    // The records before the tail are sound: 20026 sets the pick radius to 6, 10030 is passed
    // over, and 10041 sets the distance unit to 0. Unlike 10030, the tags 30000 and 21000 in the
    // tails stop the reading.
    WriteFile(Join({Rec(20001, {}), Rec(20026, U16s({6})), Rec(10030, U16s({1})), Rec(10041, U16s({0})), c.tail}));
    bool readAny = false;
    const PreferencesRecord read = ReadBack(&readAny);
    EXPECT_TRUE(readAny) << c.what;
    EXPECT_EQ(read.pickRadius, 6) << c.what;
    EXPECT_EQ(read.sketch.distanceUnit, 0) << c.what << ": reading goes on past a tag without a rule";
    EXPECT_EQ(read.doubleClickDeselects, 0) << c.what;
  }
}

TEST_F(PreferencesFile, ReadingRecomputesTheDerivedValues) {
  // Record 20006 holds the locus samples and 20008 the maximum. A count of 10 becomes 22, and one
  // above the maximum is cut to it: 300000 becomes 250000, and 3000 with a maximum of 1000 becomes
  // 1000.
  const struct {
    const char* what;
    std::vector<uint8_t> records;
    int32_t locus;
    int32_t maximum;
  } cases[] = {
      {"only the first record", {}, 22, 250000},
      {"too few samples", Rec(20006, U32(10)), 22, 250000},
      {"more than the maximum", Join({Rec(20006, U32(300000))}), 250000, 250000},
      {"a lower maximum", Join({Rec(20006, U32(3000)), Rec(20008, U32(1000))}), 1000, 1000},
  };
  for (const auto& c : cases) {
    WriteFile(Join({Rec(20001, {}), c.records}));
    // Values the derived rules must change, to show that they ran.
    defaults_.locusSamples = 10;
    const PreferencesRecord read = ReadBack();
    EXPECT_EQ(read.locusSamples, c.locus) << c.what;
    EXPECT_EQ(read.maximumSamples, c.maximum) << c.what;
  }
}

TEST_F(PreferencesFile, AFailedWriteLeavesTheOldFileAsItWas) {
  // The old file holds the changed record and the failing write uses the defaults, so even a
  // partial replacement would alter the bytes compared below.
  ASSERT_EQ(Prefs_WriteFile(U16(path_), Changed(defaults_), nullptr), 0);
  const std::vector<uint8_t> old = FileBytes(path_);
  ASSERT_GT(old.size(), 1000u);
  // The file system refuses every byte past the 600th, half-way through.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the size limit. Ignored, it lets
  // the write fail with an error that the code under test can report.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  limited.rlim_cur = 600;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The limit holds for the whole process, so the result is only kept here, and checked after the
  // limit and the signal handler are restored.
  const int32_t result = Prefs_WriteFile(U16(path_), defaults_, nullptr);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_TRUE(IsFailure(result)) << result;
  EXPECT_EQ(FileBytes(path_), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(PreferencesFile, TheInstalledStorageReadsAndWritesTheFileAtItsPath) {
  // The path and the installed storage are global, so both are put back at the end. The checks in
  // between are EXPECTs, which let the test run on to that cleanup after a failure.
  const std::u16string savedPath = PreferencesFilePath();
  PreferencesFileStorage storage;
  InstallPreferencesStorage(&storage);
  // The path is set after the storage is installed and changed again later, so the storage has to
  // look it up at each call.
  SetPreferencesFilePath(U16(path_));
  PreferencesRecord prefs = defaults_;
  EXPECT_FALSE(PreferencesStorageInUse().Read(prefs)) << "no file yet";
  prefs.pickRadius = 8;
  EXPECT_TRUE(PreferencesStorageInUse().Write(prefs));
  // A fresh copy of the defaults, so the 8 must come from the file and not from the record just
  // written.
  PreferencesRecord read = defaults_;
  EXPECT_TRUE(PreferencesStorageInUse().Read(read));
  EXPECT_EQ(read.pickRadius, 8);
  // The parent folders do not exist, and Write has to report that as false.
  SetPreferencesFilePath(U16(dir_ + "/no/such/folder/VGP.dat"));
  EXPECT_FALSE(PreferencesStorageInUse().Write(prefs));
  // The storage is a local object, so it must be uninstalled before the test returns and destroys
  // it.
  InstallPreferencesStorage(nullptr);
  SetPreferencesFilePath(savedPath);
}

}  // namespace
}  // namespace vgp
