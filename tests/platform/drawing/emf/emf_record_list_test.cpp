// The metafile's frame of records: a header that names the program and
// carries the frame, the records in the order given, and a closing record
// with the header's totals, as our own reader walks them.

#include "platform/drawing/emf/emf_record_list.h"

#include <gtest/gtest.h>
#include <uemf.h>

#include <array>

#include "support/emf_record_walk.h"

namespace vgp::testing {
namespace {

// The frame is the pixel size in hundredths of a millimetre, 2540 to the inch: 300 x 2540 / 96 =
// 7937.5, rounded to 7938, and 200 pixels give 5292. The tests build lists from these fields,
// close them with Finish and read the bytes back with WalkEmf, so their expectations hang on these
// numbers. Sizes here are counts, while the written header stores last positions, one less.
EmfHeaderFields Header() {
  EmfHeaderFields header;
  header.widthPixels = 300;
  header.heightPixels = 200;
  header.frameWidth = 7938;
  header.frameHeight = 5292;
  header.dotsPerInch = 96;
  header.description = u"Quillory";
  return header;
}

TEST(EmfRecordListTest, AnEmptyPictureIsAHeaderAndAClosingRecordWithTheTotalsSet) {
  EmfRecordList list(Header());
  list.UseHandles(4);
  const std::vector<uint8_t> bytes = list.Finish();
  const EmfWalk walk = WalkEmf(bytes);
  ASSERT_TRUE(walk.ok) << walk.error;
  ASSERT_EQ(walk.records.size(), 2u);
  EXPECT_EQ(walk.records.front().type, kEmrHeader);
  EXPECT_EQ(walk.records.back().type, kEmrEof);
  EXPECT_EQ(walk.description, u"Quillory");
  EXPECT_EQ(walk.headerHandles, 5) << "four objects and the metafile's own slot";
  const std::array<int32_t, 4> bounds{walk.bounds[0], walk.bounds[1], walk.bounds[2], walk.bounds[3]};
  const std::array<int32_t, 4> frame{walk.frame[0], walk.frame[1], walk.frame[2], walk.frame[3]};
  EXPECT_EQ(bounds, (std::array<int32_t, 4>{0, 0, 299, 199})) << "bounds are inclusive pixels";
  EXPECT_EQ(frame, (std::array<int32_t, 4>{0, 0, 7937, 5291})) << "the frame is inclusive 0.01 mm";
}

TEST(EmfRecordListTest, RecordsAndCommentsKeepTheirOrderAndBytes) {
  EmfRecordList list(Header());
  list.Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
  const std::array<uint8_t, 8> end{'G', 'D', 'I', 'C', 3, 0, 0, 0};
  list.AppendComment(end);
  const std::array<uint8_t, 5> odd{1, 2, 3, 4, 5};  // padded to a whole record
  // The data keeps its own length of 5 although the record is filled up to a multiple of four, so
  // the walk returns five bytes without the padding.
  list.AppendComment(odd);
  const EmfWalk walk = WalkEmf(list.Finish());
  ASSERT_TRUE(walk.ok) << walk.error;
  ASSERT_EQ(walk.records.size(), 5u);
  EXPECT_EQ(walk.records[1].type, static_cast<uint32_t>(U_EMR_SETBKMODE));
  EXPECT_EQ(walk.records[2].type, kEmrComment);
  ASSERT_EQ(walk.comments.size(), 2u);
  EXPECT_EQ(walk.comments[0], std::vector<uint8_t>(end.begin(), end.end()));
  EXPECT_EQ(walk.comments[1], std::vector<uint8_t>(odd.begin(), odd.end()));
}

TEST(EmfRecordListTest, ARecordThatCouldNotBeMadeFailsTheWholePicture) {
  EmfRecordList list(Header());
  // The libuemf builders return null when they cannot allocate. One such record marks the list as
  // failed, and Finish then gives no bytes rather than a picture with a gap.
  list.Append(nullptr);
  EXPECT_TRUE(list.Failed());
  EXPECT_TRUE(list.Finish().empty());
}

TEST(EmfRecordListTest, FinishingTwiceGivesNothingTheSecondTime) {
  EmfRecordList list(Header());
  EXPECT_FALSE(list.Finish().empty());
  EXPECT_TRUE(list.Finish().empty());
}

TEST(EmfRecordWalkTest, DamagedMetafilesAreRefusedWithAReason) {
  EmfRecordList list(Header());
  const std::vector<uint8_t> good = list.Finish();
  ASSERT_TRUE(WalkEmf(good).ok);
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
  };
  // Each case overwrites one byte. 0x59 is odd, so the size is no multiple of four whatever its
  // higher bytes; 9 contradicts the two records present. Zeroing byte 48 damages the total only
  // while its low byte is not zero already, which a header of another length could change.
  const Case cases[] = {
      {"not a header", 0, 2},         {"no signature", 41, 0},       {"record size not a multiple of four", 4, 0x59},
      {"header's size wrong", 48, 0}, {"record count wrong", 52, 9},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(WalkEmf(bad).ok) << c.what;
  }
  std::vector<uint8_t> cut(good.begin(), good.end() - 4);
  EXPECT_FALSE(WalkEmf(cut).ok) << "cut short";
}

}  // namespace
}  // namespace vgp::testing
