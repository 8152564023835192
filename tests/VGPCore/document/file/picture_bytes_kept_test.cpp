// Every picture's bytes are kept through every save, drawn or not: hostile
// and damaged metafiles, several to a document, read from version-4 and
// current documents, come out of Save, Open and Save as they went in; bytes
// that decode to nothing stay the picture; metafiles that draw alike stay
// apart; and a version-4 save that cannot carry a picture says so.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "VGPCore/document/file/picture_document_fixture.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp::testing {
namespace {

using Bytes = std::vector<uint8_t>;

const std::vector<uint32_t> kGrey = {0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080};

const char* const kHostileMetafiles[] = {
    "valid-base.emf",
    "emf-valid-glyph-index-text-abort.emf",
    "emf-slow-huge-polygons-26s.emf",
    "emf-double-free-1-first.emf",
    "emf-double-free-2-second.emf",
    "emf-alphablend-overread.emf",
    "emf-glyph-index-wild-read-segv.emf",
    "emf-overread-after-last-record.emf",
    "emf-plus-header-overread.emf",
    "ubsan-base-flip84.emf",
    "ubsan-base-r17-as77.emf",
};

const char* const kHostileDocuments[] = {
    "doc-current-glyph-index-text-abort.vgp",
    "doc-current-slow-metafile.vgp",
    "doc-current-6-pictures-8192-memory.vgp",
    "doc-v4-3-metafile-pictures-heap-corruption.vg4",
};

// Damaged copies of a metafile: bytes flipped, cut short, or both; never
// empty. The first keep the header whole, so that a layer draws them.
std::vector<Bytes> DamagedCopies(const Bytes& base, int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<Bytes> out;
  for (int i = 0; i < count; ++i) {
    Bytes bytes = base;
    const int kind = i % 3;
    const size_t firstDamaged = i < count / 3 ? 108 : 0;
    if (kind != 1) {
      const int flips = 1 + static_cast<int>(random() % 8);
      for (int f = 0; f < flips; ++f) {
        const size_t at = firstDamaged + random() % (bytes.size() - firstDamaged);
        bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1u << (random() % 8)));
      }
    }
    if (kind != 0) bytes.resize(1 + random() % (bytes.size() - 1));
    out.push_back(std::move(bytes));
  }
  return out;
}

class PictureBytesKept : public PictureDocument {
 protected:
  // A new document and an empty sketch to build its page in.
  void StartOver() {
    DestroyDocuments();
    if (sketch_) {
      SetCurrentSketch(nullptr);
      Sketch_Destroy(sketch_);
    }
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    document_->windowWidth = 800;
    document_->windowHeight = 600;
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
  }
  // A version-4 document whose free pictures are the metafiles, each in its
  // metafile record.
  Bytes VersionFourDocument(const std::vector<Bytes>& metafiles) {
    for (size_t i = 0; i < metafiles.size(); ++i) {
      std::vector<uint32_t> pixels = kGrey;
      pixels[0] = 0xFF000000u | static_cast<uint32_t>(i);  // one entry each
      FreePicture(Entry(2, 2, pixels), 10 + 40.0 * static_cast<double>(i), 20);
    }
    MakePage();
    int32_t written = -1;
    const Bytes older = Save(document_, kSaveVersion4, &written);
    EXPECT_LT(written, kResultFirstFailure);
    return WithImageRecords(older, kDibImageRecord, kMetafileRecord, metafiles);
  }

  // Open, then Save in version 4, and Save, Open and Save in the current
  // format: each object's picture holds the bytes it came with, every save
  // carries them, and the second current save is the first.
  void ExpectBytesKept(const Bytes& document, const std::vector<Bytes>& expected, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_LT(Open(document), kResultFirstFailure);
    const std::vector<GObj*> pictures = OpenedPictures();
    ASSERT_EQ(pictures.size(), expected.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
      const PictureData* data = PictureTable_Get(PictureOf(pictures[i])->pictureHandle);
      ASSERT_NE(data, nullptr) << "picture " << i << " holds its picture, drawn or not";
      EXPECT_EQ(data->storedBytes, expected[i]) << "picture " << i;
    }
    int32_t written = -1;
    const Bytes older = Save(opened_, kSaveVersion4, &written);
    EXPECT_LT(written, kResultFirstFailure);
    EXPECT_EQ(PictureBytesByObject(older), expected) << "version 4 carries each as a metafile record";
    const Bytes first = Save(opened_, kSaveCurrent, &written);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(PictureBytesByObject(first), expected);
    ASSERT_LT(Open(first), kResultFirstFailure);
    EXPECT_EQ(Save(opened_, kSaveCurrent, &written), first) << "the second save writes the same file";
  }
};

TEST_F(PictureBytesKept, HostileAndDamagedMetafilesKeepTheirBytesDrawnOrNot) {
  std::vector<Bytes> metafiles;
  for (const char* name : kHostileMetafiles) metafiles.push_back(HostileMetafileFixture(name));
  for (Bytes& damaged : DamagedCopies(metafiles[0], 60, 105)) metafiles.push_back(std::move(damaged));
  for (const bool draws : {false, true}) {
    FakePictureLayer::drawsMetafiles = draws;
    // Three to a document, and every one alone.
    for (size_t first = 0; first < metafiles.size(); first += 3) {
      const size_t count = std::min<size_t>(3, metafiles.size() - first);
      const std::vector<Bytes> group(metafiles.begin() + static_cast<std::ptrdiff_t>(first),
                                     metafiles.begin() + static_cast<std::ptrdiff_t>(first + count));
      StartOver();
      ExpectBytesKept(VersionFourDocument(group), group,
                      std::string(draws ? "drawn" : "not drawn") + ", from metafile " + std::to_string(first));
    }
  }
}

TEST_F(PictureBytesKept, TheHostileDocumentsKeepEveryPicturesBytes) {
  // A layer that draws no metafile: what is drawn is not the question here.
  FakePictureLayer::drawsMetafiles = false;
  for (const char* name : kHostileDocuments) {
    SCOPED_TRACE(name);
    const Bytes document = HostileMetafileFixture(name);
    const std::vector<Bytes> expected = PictureBytesByObject(document);
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(Open(document), kResultFirstFailure);
    int32_t written = -1;
    const Bytes first = Save(opened_, kSaveCurrent, &written);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(PictureBytesByObject(first), expected);
    ASSERT_LT(Open(first), kResultFirstFailure);
    EXPECT_EQ(Save(opened_, kSaveCurrent, &written), first);
  }
}

// The fake layer draws a metafile in one colour made of its bytes' sum: two
// metafiles with two bytes swapped draw alike and are still two pictures.
TEST_F(PictureBytesKept, MetafilesThatDrawAlikeStayTwoPictures) {
  const Bytes first = SmallMetafile(40, 30);
  Bytes second = first;
  const size_t rectangle = second.size() - 20 - 16;     // the rectangle's box, before the closing record
  std::swap(second[rectangle], second[rectangle + 8]);  // its left and right
  ASSERT_NE(first, second);
  const Bytes document = VersionFourDocument({first, second});
  ASSERT_LT(Open(document), kResultFirstFailure);
  const std::vector<GObj*> pictures = OpenedPictures();
  ASSERT_EQ(pictures.size(), 2u);
  const PictureData* a = PictureTable_Get(PictureOf(pictures[0])->pictureHandle);
  const PictureData* b = PictureTable_Get(PictureOf(pictures[1])->pictureHandle);
  ASSERT_TRUE(a && b && a->image && b->image);
  ASSERT_TRUE(layer_.Equal(a->image, b->image)) << "the two draw alike";
  EXPECT_NE(PictureOf(pictures[0])->pictureHandle, PictureOf(pictures[1])->pictureHandle);
  ExpectBytesKept(document, {first, second}, "two metafiles");
  // The same bytes twice are one picture.
  StartOver();
  ASSERT_LT(Open(VersionFourDocument({first, first})), kResultFirstFailure);
  EXPECT_EQ(PictureOf(OpenedPictures().at(0))->pictureHandle, PictureOf(OpenedPictures().at(1))->pictureHandle);
}

// Bytes that are no picture the layer reads, in the picture section or in
// the object's own record, stay the object's picture; the current format
// keeps them, and version 4, which carries pixels, says it cannot.
TEST_F(PictureBytesKept, BytesThatDecodeToNothingAreKeptAndAVersionFourSaveSaysItLosesThem) {
  const Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  FreePicture(Entry(2, 2, kGrey), 10, 20);
  MakePage();
  int32_t written = -1;
  const Bytes good = Save(document_, kSaveCurrent, &written);
  Bytes section = {2, 0, 0, 0, 2, 0, 0, 0};
  section.insert(section.end(), garbage.begin(), garbage.end());
  const struct {
    const char* what;
    Bytes document;
    int32_t note;  // of the open
  } cases[] = {
      {"a picture-section entry", WithImageRecords(good, kPictureSectionRecord, kPictureSectionRecord, {section}),
       kResultRecordLonger},
      {"an encoded-bytes record", WithImageRecord(good, kEncodedImageRecord, garbage), kResultOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Open(c.document), c.note);
    const std::vector<GObj*> pictures = OpenedPictures();
    ASSERT_EQ(pictures.size(), 1u);
    const PictureData* data = PictureTable_Get(PictureOf(pictures[0])->pictureHandle);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->image, nullptr);
    EXPECT_FALSE(data->metafile);
    EXPECT_EQ(data->storedBytes, garbage);
    const Bytes current = Save(opened_, kSaveCurrent, &written);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(PictureBytesByObject(current), std::vector<Bytes>{garbage});
    const Bytes older = Save(opened_, kSaveVersion4, &written);
    EXPECT_EQ(written, kResultValueChanged) << "the save tells that the file does not keep everything";
    EXPECT_TRUE(PictureBytesByObject(older).empty()) << "no pixels to carry, and no made-up ones";
  }
}

// A damaged metafile of no known size has no section entry, whose size words
// a reader checks: its object carries the bytes in a record of its own.
TEST_F(PictureBytesKept, ADamagedMetafileOfNoKnownSizeTravelsInItsObjectsRecord) {
  GObj* object = FreePicture(Entry(2, 2, kGrey), 10, 20);
  PictureOf(object)->pixelWidth = PictureOf(object)->pixelHeight = 0;
  MakePage();
  int32_t written = -1;
  Bytes metafile = SmallMetafile(40, 30);
  StoreLe32(&metafile[40], 0);  // no signature, so no size from the header either
  const Bytes document = WithImageRecord(Save(document_, kSaveCurrent, &written), kMetafileRecord, metafile);
  ASSERT_EQ(Open(document), kResultRecordLonger);
  const Bytes current = Save(opened_, kSaveCurrent, &written);
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(Tagged(current, kPictureSectionRecord).empty());
  EXPECT_EQ(Tagged(current, kEncodedImageRecord).size(), 1u);
  EXPECT_EQ(PictureBytesByObject(current), std::vector<Bytes>{metafile});
  ASSERT_LT(Open(current), kResultFirstFailure);
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), current);
}

}  // namespace
}  // namespace vgp::testing
