// Documents with pictures through the writer and reader: shared pixels go out
// once in the picture section and the objects name them by position; older
// versions carry a packed bitmap; damaged sizes and indexes are refused; a
// metafile picture is drawn and keeps its bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VGPCore/document/file/picture_document_fixture.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "VGPCore/kinds/pictures/picture_records.h"

namespace vgp::testing {
namespace {

const std::vector<uint32_t> kStripes = {0xFF0000FF, 0x80FF0000, 0x00000000, 0xFF00FF00, 0xFFFFFFFF, 0x40102030};
const std::vector<uint32_t> kGrey = {0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080};

TEST_F(PictureDocument, SharedPixelsAreSavedOnceAndTheDocumentSavesToTheSameBytesAgain) {
  const int32_t stripes = Entry(3, 2, kStripes);
  PictureTable_AddRef(stripes);
  FreePicture(stripes, 10, 20);
  FreePicture(stripes, 200, 20);  // a copy: the same pixels
  FreePicture(Entry(2, 2, kGrey), 10, 300);
  MakePage();

  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  EXPECT_EQ(Tagged(first, kPictureSectionRecord).size(), 2u) << "each picture once";
  const std::vector<RecordAt> indexes = Tagged(first, kPictureIndexRecord);
  ASSERT_EQ(indexes.size(), 3u);
  EXPECT_EQ(LoadLe16(&first[indexes[0].at + 8]), 0);
  EXPECT_EQ(LoadLe16(&first[indexes[1].at + 8]), 0);
  EXPECT_EQ(LoadLe16(&first[indexes[2].at + 8]), 1);
  EXPECT_TRUE(Tagged(first, kEncodedImageRecord).empty());

  ASSERT_EQ(Open(first), 0);
  const std::vector<GObj*> pictures = OpenedPictures();
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(PictureOf(pictures[0])->pictureHandle, PictureOf(pictures[1])->pictureHandle);
  EXPECT_NE(PictureOf(pictures[0])->pictureHandle, PictureOf(pictures[2])->pictureHandle);
  EXPECT_EQ(PixelsOf(pictures[0]), kStripes);
  EXPECT_EQ(PixelsOf(pictures[2]), kGrey);
  EXPECT_EQ(PictureOf(pictures[1])->corners[2].x, 203);
  EXPECT_EQ(PictureOf(pictures[1])->corners[2].y, 22);
  EXPECT_EQ(pictures[1]->defined, 1);
  EXPECT_EQ(DocumentPictureList_Count(), 0) << "the list lives for one read";

  int32_t again = -1;
  EXPECT_EQ(Save(opened_, kSaveCurrent, &again), first);
  EXPECT_EQ(again, 0);
}

// The document fuzz target starts from these two files (written by this
// writer: two free pictures sharing pixels and a third, in the current format
// and in version 4): they must stay documents the reader opens, or the fuzzer
// no longer reaches the picture records.
TEST_F(PictureDocument, TheFuzzSeedsWithPicturesOpenWithTheirPictures) {
  for (const char* name : {"pictures_v5", "pictures_v4"}) {
    std::ifstream in(std::string(VGP_TESTS_SOURCE_DIR) + "/../fuzz/corpus/document_file/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_LT(Open(bytes), 20) << name;
    const std::vector<GObj*> pictures = OpenedPictures();
    ASSERT_EQ(pictures.size(), 3u) << name;
    EXPECT_EQ(PixelsOf(pictures[2]), kGrey) << name;
    EXPECT_EQ(PixelsOf(pictures[0]).size(), kStripes.size()) << name;
  }
}

// An index record with no bytes at all (found by the fuzzer; kept in its
// seeds) names index 0 as a shorter record does, and nothing is read from the
// empty record: with no picture read before it that is damage; the fuzzer's
// document around it opens with the note of parts it could not read.
TEST_F(PictureDocument, AnEmptyPictureIndexRecordIsReadWithoutItsBytes) {
  GObj* picture = FreePicture(Entry(2, 2, kGrey), 10, 20);
  EXPECT_EQ(Picture_ReadImageRecord(picture, kPictureIndexRecord, std::span<const uint8_t>()), kResultDamaged);

  std::ifstream in(std::string(VGP_TESTS_SOURCE_DIR) + "/../fuzz/corpus/document_file/picture_index_empty",
                   std::ios::binary);
  ASSERT_TRUE(in);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Open(bytes), kResultPartlyRead);
  EXPECT_NE(opened_, nullptr);
}

TEST_F(PictureDocument, AVersionFourDocumentCarriesAPackedBitmapOfOpaquePixels) {
  FreePicture(Entry(2, 2, kGrey), 10, 20);
  MakePage();
  int32_t written = -1;
  const Bytes old = Save(document_, kSaveVersion4, &written);
  ASSERT_LT(written, 20);
  EXPECT_TRUE(Tagged(old, kPictureSectionRecord).empty());
  const std::vector<RecordAt> dibs = Tagged(old, kDibImageRecord);
  ASSERT_EQ(dibs.size(), 1u);
  // A 12-byte chunk header and a 40-byte header before 2 x 2 x 4 bytes.
  EXPECT_EQ(dibs[0].length, 12u + 40u + 16u);
  ASSERT_LT(Open(old), 20);
  const std::vector<GObj*> pictures = OpenedPictures();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(PixelsOf(pictures[0]), kGrey);
  EXPECT_EQ(PictureOf(pictures[0])->imageRecordTag, int32_t{kDibImageRecord});
}

TEST_F(PictureDocument, UntrustedSizesAndIndexesAreRefusedAsDamage) {
  FreePicture(Entry(3, 2, kStripes), 10, 20);
  MakePage();
  int32_t written = -1;
  const Bytes good = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  const RecordAt section = Tagged(good, kPictureSectionRecord).at(0);
  const RecordAt index = Tagged(good, kPictureIndexRecord).at(0);
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
    bool wide;
  } cases[] = {
      {"a width beyond what a picture may have", section.at + 8, 0x7FFFFFFF, true},
      {"a height of 0", section.at + 12, 0, true},
      {"a width that no 16-bit field holds", section.at + 8, 40000, true},
      {"an index past the section", index.at + 8, 1, false},
  };
  for (const Case& c : cases) {
    Bytes damaged = good;
    if (c.wide) {
      StoreLe32(&damaged[c.at], c.value);
    } else {
      StoreLe16(&damaged[c.at], static_cast<uint16_t>(c.value));
    }
    EXPECT_EQ(Open(damaged), kResultDamaged) << c.name;
  }
  // A picture record of its size words alone.
  Bytes shortRecord = good;
  StoreLe32(&shortRecord[section.at], 8);
  EXPECT_GE(Open(shortRecord), kResultFirstFailure);
}

// A picture stored as a metafile (record 8000) is drawn, and every later save
// keeps the metafile's very bytes: in the picture section of the current
// format, read back as a metafile, and as record 8000 again in version 4.
TEST_F(PictureDocument, AMetafilePictureIsDrawnAndKeepsItsBytesThroughEverySave) {
  FreePicture(Entry(2, 2, kGrey), 10, 20);
  MakePage();
  int32_t written = -1;
  const Bytes metafile = SmallMetafile(40, 30);
  ASSERT_FALSE(metafile.empty());
  const Bytes stored = WithImageRecord(Save(document_, kSaveCurrent, &written), kMetafileRecord, metafile);
  ASSERT_EQ(written, 0);

  auto expectMetafilePicture = [&](const char* step) {
    const std::vector<GObj*> pictures = OpenedPictures();
    ASSERT_EQ(pictures.size(), 1u) << step;
    const int32_t handle = PictureOf(pictures[0])->pictureHandle;
    ASSERT_NE(handle, 0) << step << ": the picture is drawn, not a placeholder";
    const PictureData* data = PictureTable_Get(handle);
    EXPECT_TRUE(data->metafile) << step;
    EXPECT_EQ(data->image->source, metafile) << step;
    EXPECT_EQ(pictures[0]->defined, 1) << step;
  };
  ASSERT_EQ(Open(stored), 0);
  expectMetafilePicture("opened");

  const Bytes current = Save(opened_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  const std::vector<RecordAt> section = Tagged(current, kPictureSectionRecord);
  ASSERT_EQ(section.size(), 1u);
  EXPECT_EQ(Bytes(current.begin() + static_cast<std::ptrdiff_t>(section[0].at + 16),
                  current.begin() + static_cast<std::ptrdiff_t>(section[0].at + 8 + section[0].length)),
            metafile)
      << "the picture section holds the metafile as it is";
  ASSERT_EQ(Open(current), 0);
  expectMetafilePicture("saved and opened");

  const Bytes older = Save(opened_, kSaveVersion4, &written);
  const std::vector<RecordAt> records = Tagged(older, kMetafileRecord);
  ASSERT_EQ(records.size(), 1u) << "version 4 keeps the metafile, not pixels of one size";
  EXPECT_TRUE(Tagged(older, kDibImageRecord).empty());
  EXPECT_LT(Open(older), kResultFirstFailure);
  expectMetafilePicture("saved in version 4 and opened");
}

// Bytes that only claim to be a metafile leave the object its place and its
// placeholder, and the document opens with a note; the bytes stay the
// object's picture, and every save writes them again as they came: as a
// metafile record in version 4, in the picture section of the current
// format. Read back from the section, nothing says they are a metafile, and a
// version-4 save, which cannot carry them as pixels, says so.
TEST_F(PictureDocument, AMetafileThatCannotBeDrawnKeepsItsBytesThroughEverySave) {
  FreePicture(Entry(2, 2, kGrey), 10, 20);
  MakePage();
  int32_t written = -1;
  Bytes metafile = SmallMetafile(40, 30);
  StoreLe32(&metafile[40], 0);  // no signature
  const Bytes stored = WithImageRecord(Save(document_, kSaveCurrent, &written), kMetafileRecord, metafile);
  auto expectPlaceholderWithBytes = [&](const char* step) {
    const std::vector<GObj*> pictures = OpenedPictures();
    ASSERT_EQ(pictures.size(), 1u) << step;
    const PictureData* data = PictureTable_Get(PictureOf(pictures[0])->pictureHandle);
    ASSERT_NE(data, nullptr) << step << ": the object holds its picture";
    EXPECT_EQ(data->image, nullptr) << step << ": no pixels, so it shows its placeholder";
    EXPECT_EQ(data->storedBytes, metafile) << step;
    EXPECT_EQ(pictures[0]->defined, 1) << step << ": it keeps its place";
  };
  EXPECT_EQ(Open(stored), kResultRecordLonger) << "the document opens with the note of a record it could not read";
  expectPlaceholderWithBytes("opened");
  EXPECT_EQ(PictureOf(OpenedPictures().at(0))->imageRecordTag, int32_t{kMetafileRecord});

  const Bytes older = Save(opened_, kSaveVersion4, &written);
  EXPECT_LT(written, kResultFirstFailure);
  EXPECT_EQ(PictureBytesByObject(older), std::vector<Bytes>{metafile});
  EXPECT_EQ(Tagged(older, kMetafileRecord).size(), 1u) << "version 4 carries it as a metafile record";
  EXPECT_LT(Open(older), kResultFirstFailure);
  expectPlaceholderWithBytes("saved in version 4 and opened");

  const Bytes current = Save(opened_, kSaveCurrent, &written);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(PictureBytesByObject(current), std::vector<Bytes>{metafile}) << "the picture section holds the bytes";
  ASSERT_EQ(Tagged(current, kPictureSectionRecord).size(), 1u);
  ASSERT_EQ(Open(current), kResultRecordLonger);
  expectPlaceholderWithBytes("saved and opened");
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), current) << "a second save writes the same file";
  EXPECT_TRUE(PictureBytesByObject(Save(opened_, kSaveVersion4, &written)).empty());
  EXPECT_EQ(written, kResultValueChanged);
}

TEST_F(PictureDocument, APictureOutsideADocumentTravelsAsItsEncodedBytes) {
  GObj* object = FreePicture(Entry(3, 2, kStripes), 10, 20);
  const FormatDescriptor format = Format(kSaveCurrent);
  const Written out = WriteAll(format);
  ASSERT_EQ(out.count, 1u);
  EXPECT_TRUE(PictureOf(object)->pictureHandle != 0);
  const Read in = ReadAll(out.bytes, format, 1);
  ASSERT_EQ(in.result, 0);
  const PictureObject* read = PictureOf(in.objects[1]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->pictureHandle, PictureOf(object)->pictureHandle) << "equal pixels merge into one entry";
  EXPECT_EQ(SharedDataTable_RefCount(table_, read->pictureHandle), 2);
}

// Sizes read from a file.
TEST(PictureSizes, OutOfRangeSizesFallBackToTheDisplaySizeOrToNothing) {
  struct Case {
    int32_t version;
    PictureSizes in;
    PictureSizes out;
  } cases[] = {
      {4, {120, 80, 0, 0}, {120, 80, 120, 80}},        {4, {6000, 80, 0, 0}, {0, 0, 0, 0}},
      {4, {120, 80, 5001, 10}, {120, 80, 120, 80}},    {4, {120, 80, 5000, 10}, {120, 80, 5000, 10}},
      {5, {120, 80, 0, 0}, {120, 80, 0, 0}},  // 0: taken from the picture later
      {5, {120, 80, 32767, 10}, {120, 80, 32767, 10}}, {5, {120, 80, 32768, 10}, {120, 80, 120, 80}},
      {5, {120, 80, -1, 10}, {120, 80, 120, 80}},      {5, {-5, 80, 10, 10}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    PictureSizes sizes = c.in;
    Picture_CheckSizes(sizes, c.version);
    EXPECT_EQ(sizes.displayWidth, c.out.displayWidth) << c.version << " " << c.in.pixelWidth;
    EXPECT_EQ(sizes.displayHeight, c.out.displayHeight) << c.version << " " << c.in.pixelWidth;
    EXPECT_EQ(sizes.pixelWidth, c.out.pixelWidth) << c.version << " " << c.in.pixelWidth;
    EXPECT_EQ(sizes.pixelHeight, c.out.pixelHeight) << c.version << " " << c.in.pixelWidth;
  }
}

TEST_F(PictureDocument, ATracedPictureComesBackWithItsCountAndToleranceAndMeshesAgain) {
  GObj* picture = FreePicture(Entry(3, 2, kStripes), 10, 20);
  GObj* preImage = FreePoint(0, 0);
  GObj* image = Build(kMidpointRow, {Segment(preImage, FreePoint(400, 300))});
  int32_t error = 0;
  GObj* traced = Locus_CreateTransformed(picture, image, preImage, false, error);
  ASSERT_NE(traced, nullptr) << error;
  ASSERT_TRUE(PictureLocus_SetToleranceClass(traced, 1));
  RecomputeObject(traced, nullptr, false);
  ASSERT_TRUE(traced->defined);
  const std::vector<MeshCell> made(PictureLocus_Cells(traced).begin(), PictureLocus_Cells(traced).end());
  MakePage();
  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  GObj* read = nullptr;
  for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
    if (o->constraint == kPictureImageRow) read = o;
  }
  ASSERT_NE(read, nullptr);
  SetCurrentSketch(opened_->pages[0]);
  EXPECT_EQ(read->genus, kTransformedPictureGenus);
  EXPECT_EQ(PointArrayOf(read)->sampleCount, 6);
  EXPECT_EQ(PictureLocus_ToleranceClass(read), 1);
  EXPECT_EQ(read->defined, 1);
  const std::span<const MeshCell> cells = PictureLocus_Cells(read);
  ASSERT_EQ(cells.size(), made.size());
  EXPECT_EQ(std::memcmp(cells.data(), made.data(), made.size() * sizeof(MeshCell)), 0);
  int32_t again = -1;
  EXPECT_EQ(Save(opened_, kSaveCurrent, &again), first);
}

}  // namespace
}  // namespace vgp::testing
