// Loci through the document writer and reader: the class data record of
// point arrays byte by byte, and a locus that comes back from a saved
// document with its range, count and samples.

#include <gtest/gtest.h>

#include <cstring>

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/loci/point_array_record.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp::testing {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PointArrayRecordTest, TheRecordHoldsItsFieldsAtTheirOffsets) {
  const PointArrayClassData data{-1.5, 2.25, 777, 4, 3, 1, 0, kParameterTypeDistance};
  // Filled with 0xEE so that a byte the encoder leaves unwritten, the zero fields included, would
  // show in the comparison.
  Bytes out(kPointArrayRecordBytes, 0xEE);
  size_t written = 0;
  ASSERT_EQ(PointArray_EncodeClassData(data, 5, out, written), kResultOk);
  ASSERT_EQ(written, 40u);
  // Numbers are little-endian: -1.5 is the double 0xBFF8000000000000, so its last two bytes are F8
  // BF, and 777 is 0x0309, stored as 09 03. The form starts at byte 20, the end type at 22 and the
  // end handles at 32.
  const Bytes expected = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF,  // -1.5
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x40,  // 2.25
                          0x09, 0x03, 0x00, 0x00,                          // 777
                          0x04, 0x00, 0x03, 0x00, 0x01, 0x00,              // form, end type, discrete
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // zero
                          0x00, 0x00, 0x02, 0x00,                          // end handles, parameter type
                          0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(out, expected);
  PointArrayClassData back;
  ASSERT_EQ(PointArray_DecodeClassData(out, back), kResultOk);
  EXPECT_EQ(back.rangeStart, data.rangeStart);
  EXPECT_EQ(back.rangeEnd, data.rangeEnd);
  EXPECT_EQ(back.sampleCount, 777);
  EXPECT_EQ(back.endType, 3);
  EXPECT_EQ(back.discrete, 1);
  EXPECT_EQ(back.endHandles, 0);
  EXPECT_EQ(back.parameterType, kParameterTypeDistance);
}

TEST(PointArrayRecordTest, ShortDamagedAndUnknownRecords) {
  Bytes record(kPointArrayRecordBytes, 0);
  size_t written = 0;
  ASSERT_EQ(PointArray_EncodeClassData(PointArrayClassData{0, 1, 50, 4, 1, 0, 0, 1}, 5, record, written), 0);
  // An older writer's record stops before the handles and the parameter type.
  PointArrayClassData data;
  // The record was encoded with end handles 0, so the 1 read from its first 32 bytes is the
  // reader's default and not a stored value.
  ASSERT_EQ(PointArray_DecodeClassData(std::span(record).first(32), data), kResultOk);
  EXPECT_EQ(data.endHandles, 1);
  EXPECT_EQ(data.parameterType, kParameterTypeScalar);
  // The record may end after 32 bytes or run to its full 40; a length between the two is a cut
  // field and counts as damage, just as one below 32 does.
  for (size_t length : {0u, 20u, 31u, 33u, 39u}) {
    EXPECT_EQ(PointArray_DecodeClassData(std::span(record).first(length), data), kResultDamaged) << length;
  }
  // Byte 22 is the low byte of the end type. The test above reads end type 3 back, while 4 is
  // unknown and costs the object.
  Bytes unknownEnd = record;
  unknownEnd[22] = 4;
  EXPECT_EQ(PointArray_DecodeClassData(unknownEnd, data), kResultObjectsDropped);
  // Byte 20 is the low byte of the plot form. An unknown form is milder than an unknown end type:
  // the record is still read, with the form set to none and the change reported.
  Bytes laterForm = record;
  laterForm[20] = 7;
  EXPECT_EQ(PointArray_DecodeClassData(laterForm, data), kResultValueChanged);
  EXPECT_EQ(data.plotForm, kPlotFormNone);
  // The first file version holds neither later forms nor later end types.
  EXPECT_EQ(PointArray_EncodeClassData(PointArrayClassData{0, 1, 50, 6, 1, 0, 1, 0}, 1, record, written),
            kResultNotSaveable);
  // Differs from the call above only in the form, 4 instead of 6, so the refusal there is due to
  // the form.
  EXPECT_EQ(PointArray_EncodeClassData(PointArrayClassData{0, 1, 50, 4, 1, 0, 1, 0}, 1, record, written), kResultOk);
}

class LocusDocumentTest : public DocumentTest {};

TEST_F(LocusDocumentTest, ALocusComesBackFromASavedDocument) {
  GObj* centre = FreePoint(300, 200);
  GObj* circle = Circle(centre, FreePoint(400, 200));
  GObj* driver = OnPath(circle, 0.3);
  // The midpoint hangs on the driver, so it moves as the driver runs round the circle; that
  // movement is what the locus samples.
  GObj* middle = Build(kMidpointRow, {Segment(FreePoint(100, 200), driver)});
  int32_t error = 0;
  GObj* locus = Locus_Create(circle, middle, driver, false, error);
  ASSERT_NE(locus, nullptr);
  ASSERT_TRUE(PointArray_ClampSampleCount(locus, 321));
  // A reference into the document that was saved, not a copy: that document has to stay alive
  // until the samples are compared at the end.
  const PointArrayObject& made = *PointArrayOf(locus);
  MakePage();
  // Starts at -1, so the 0 expected below has to come from the save itself.
  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  const PointArrayObject* read = nullptr;
  for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
    if (o->kind == kPointArrayKind) read = PointArrayOf(o);
  }
  ASSERT_NE(read, nullptr);
  // Lists are read in the arena of their own sketch.
  SetCurrentSketch(opened_->pages[0]);
  // Compared with the locus still held by the first document, so the row has to survive the
  // translation to its file code and back.
  EXPECT_EQ(read->header.constraint, locus->constraint);
  EXPECT_EQ(read->header.genus, kPointLocusGenus);
  EXPECT_EQ(read->sampleCount, 321);
  EXPECT_EQ(read->rangeStart, made.rangeStart);
  EXPECT_EQ(read->rangeEnd, made.rangeEnd);
  EXPECT_EQ(read->endType, made.endType);
  EXPECT_EQ(PointerList_Count(read->header.parents), 5u);
  // Sampled again after reading, to the same samples.
  ASSERT_NE(read->samples, nullptr);
  EXPECT_EQ(read->header.defined, 1);
  // Compared byte for byte over all 321 samples, without a tolerance: the parents read back must
  // be exact for the sampling to repeat exactly.
  EXPECT_EQ(std::memcmp(read->samples, made.samples, size_t{made.stride} * 321), 0);
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), first);
}

// Images under a custom transformation (the map here halves the way from its
// pre-image to a fixed point) keep their rows, parents and places.
TEST_F(LocusDocumentTest, ImagesOfAPointAndAPathComeBackFromASavedDocument) {
  // The map sends a point to its midpoint with (500, 300); the pre-image (100, 100) thus goes to
  // (300, 200).
  GObj* preImage = FreePoint(100, 100);
  GObj* image = Build(kMidpointRow, {Segment(preImage, FreePoint(500, 300))});
  GObj* source = FreePoint(300, 500);
  GObj* path = Segment(FreePoint(100, 500), FreePoint(200, 550));
  int32_t error = 0;
  GObj* pointImage = Locus_CreateTransformed(source, image, preImage, false, error);
  ASSERT_NE(pointImage, nullptr) << error;
  // The same map applied to a segment gives a sampled array instead of a single point, so its
  // sample count is compared as well.
  GObj* pathImage = Locus_CreateTransformed(path, image, preImage, false, error);
  ASSERT_NE(pathImage, nullptr) << error;
  // Counted now, while the sketch that owns the list is current; after the opening below the other
  // sketch is made current.
  const size_t pointParents = PointerList_Count(pointImage->parents);
  const int32_t pathSamples = PointArrayOf(pathImage)->sampleCount;
  MakePage();
  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  SetCurrentSketch(opened_->pages[0]);
  const GObj* readPoint = nullptr;
  const GObj* readPath = nullptr;
  // Told apart by their construction rows, since other points and segments on the page share no
  // such row with them.
  for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
    if (o->constraint == kPointImageRow) readPoint = o;
    if (o->constraint == kPathImageRow) readPath = o;
  }
  ASSERT_NE(readPoint, nullptr);
  ASSERT_NE(readPath, nullptr);
  EXPECT_EQ(readPoint->kind, kPointKind);
  EXPECT_EQ(readPoint->defined, 1);
  // The source (300, 500) halfway to the fixed point (500, 300) is (400, 400).
  EXPECT_EQ(PointPosition(readPoint).x, 400);
  EXPECT_EQ(PointPosition(readPoint).y, 400);
  EXPECT_EQ(PointerList_Count(readPoint->parents), pointParents);
  EXPECT_EQ(readPath->defined, 1);
  EXPECT_EQ(PointArrayOf(readPath)->sampleCount, pathSamples);
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), first);
}

}  // namespace
}  // namespace vgp::testing
