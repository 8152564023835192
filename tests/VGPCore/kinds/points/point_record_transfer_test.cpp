// The parameter block of a point on a path in the stream layer's record
// transfer, as documents carry it. (This file builds its objects by hand: the kind table's transfer
// protocol and the stream layer's name their modes alike and cannot meet in
// one file.)

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/document/file/construction_data_record.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_test_support.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_parameter_stream.h"
#include "VGPCore/kinds/points/point_rows.h"

namespace vgp::testing {
namespace {

// Follows the parameter block of a point on a path from memory to stored bytes and back. BlockOf
// builds the object in memory, WriteBlock measures and then writes it, and ReadBlock turns the
// bytes into a second object to compare with the first. The stored header names the path by a code
// that differs from its genus, 28 for the circle's 22, so the tests depend on the code tables the
// fixture installs. The fixture also makes a list arena current for the lists that the points own.
constexpr uint16_t kCircleGenus = 22;
constexpr uint16_t kCircleGenusCode = 28;

// Builds expected bytes by shifting, low byte first, so the result does not depend on the byte
// order of the machine running the test.
std::vector<uint8_t> Doubles(std::initializer_list<double> values) {
  std::vector<uint8_t> out;
  for (double v : values) {
    const auto bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  return out;
}

// A defined point on its own, with no sketch behind it. The lists a test hangs on its header are
// not freed with it; the test has to do that.
struct Point {
  PointObject record{};
  Point(double x, double y) {
    record.header.kind = kPointKind;
    record.header.defined = 1;
    record.x = x;
    record.y = y;
  }
  GObj* object() { return &record.header; }
  TransferSide side() {
    TransferSide s;
    s.data = reinterpret_cast<uint8_t*>(object());
    return s;
  }
};

// Lists are made in whichever arena is current, so setup swaps in a private one and remembers the
// previous. Teardown undoes the steps in reverse, before the base class takes down what it set up.
class PointRecordTransfer : public StreamTableTest {
 protected:
  void SetUp() override {
    StreamTableTest::SetUp();
    ASSERT_TRUE(PointerListArena_Create(&arena_));
    previous_ = PointerListArena_Swap(arena_);
    InstallParameterBlockCodeTables();
  }
  void TearDown() override {
    RemoveParameterBlockCodeTables();
    // The block is freed as a sketch frees its own: current, then freed.
    PointerListArena_Swap(arena_);
    // Free takes no argument and works on the current arena, which is why the swap has to come
    // first and the previous arena can be put back only afterwards.
    PointerListArena_Free();
    PointerListArena_Swap(previous_);
    StreamTableTest::TearDown();
  }
  const FormatDescriptor format_ = InitFileVersionInfo(kSaveCurrent, 0);
  PointerListArena* arena_ = nullptr;
  PointerListArena* previous_ = nullptr;
};

// Writes a parameter block object through the point-on-path stream routine.
std::vector<uint8_t> WriteBlock(ParameterBlockObject& object, int32_t recordVersion) {
  // Two passes over one transfer: the measuring pass needs only the memory side and the record
  // version and leaves the stored length in side b, and the second pass writes into a buffer of
  // just that size.
  RecordTransfer t;
  t.mode = kTransferMeasure;
  t.a.data = reinterpret_cast<uint8_t*>(&object);
  t.b.form = kFormFile;
  t.b.format.recordVersion = recordVersion;
  EXPECT_EQ(PointOnPath_StreamParameter(t), 0);
  // The 0xEE filling makes a byte the routine fails to write show up in the comparisons, where a
  // zero might pass for padding.
  std::vector<uint8_t> out(static_cast<size_t>(t.b.length), 0xEE);
  t.mode = kTransferMove;
  t.b.data = out.data();
  EXPECT_EQ(PointOnPath_StreamParameter(t), 0);
  return out;
}

// The sides trade places against writing: a is now the file and b the memory. The stored length
// has to be given, as it is what lets the routine notice a record that ends too early.
int32_t ReadBlock(std::vector<uint8_t>& stored, int32_t recordVersion, ParameterBlockObject& object) {
  RecordTransfer t;
  t.a.form = kFormFile;
  t.a.data = stored.data();
  t.a.length = static_cast<int64_t>(stored.size());
  t.a.format.recordVersion = recordVersion;
  t.b.data = reinterpret_cast<uint8_t*>(&object);
  return PointOnPath_StreamParameter(t);
}

// Copies only the given number of words, so a single double takes 2 words and a circle's or
// polygon's block 4.
ParameterBlockObject BlockOf(uint16_t genus, const ParameterBlock& block, int words) {
  ParameterBlockObject object;
  object.construction = kPointOnPathRow;
  object.pathGenus = genus;
  object.words.assign(block.words, block.words + words);
  return object;
}

// The pair 0.6 and -0.8 lies on the unit circle (0.36 + 0.64 = 1), so it is a possible cosine and
// sine. The record takes 4 header bytes and two doubles of 8, which makes 20.
TEST_F(PointRecordTransfer, ACirclePointStoresItsCosineAndSineUnderTheCircleCode) {
  ParameterBlockObject object = BlockOf(kCircleGenus, MakeCircleParameterBlock(0.6, -0.8), 4);
  std::vector<uint8_t> stored = WriteBlock(object, 5);
  ASSERT_EQ(stored.size(), 20u);
  // The row fills the low half of the header word and the path's code the high half.
  EXPECT_EQ(LoadLe32(stored.data()), kPointOnPathRow | (uint32_t{kCircleGenusCode} << 16));
  EXPECT_EQ(std::vector<uint8_t>(stored.begin() + 4, stored.end()), Doubles({0.6, -0.8}));
  ParameterBlockObject back;
  EXPECT_EQ(ReadBlock(stored, 5, back), 0);
  EXPECT_EQ(back.construction, kPointOnPathRow);
  EXPECT_EQ(back.pathGenus, kCircleGenus);
  EXPECT_EQ(back.words, object.words);
  // The oldest records pack the header into bytes.
  stored = WriteBlock(object, 1);
  EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 4),
            (std::vector<uint8_t>{kPointOnPathRow, 16, kCircleGenusCode, 0}));
  // Reading must be told the same version as writing, since the header's layout depends on it; the
  // body comes back equal in both versions.
  EXPECT_EQ(ReadBlock(stored, 1, back), 0);
  EXPECT_EQ(back.words, object.words);
}

// The fraction takes the first two words and the edge the third. The fourth word is written as
// zeros whatever memory holds, so equal points give equal bytes.
TEST_F(PointRecordTransfer, APolygonPointStoresItsFractionAndEdge) {
  ParameterBlock block = MakePolygonParameterBlock(0.25, 3);
  block.words[3] = 0xDEADBEEF;  // memory the stored form does not carry
  ParameterBlockObject object = BlockOf(static_cast<uint16_t>(kPolygonGenus), block, 4);
  std::vector<uint8_t> stored = WriteBlock(object, 5);
  ASSERT_EQ(stored.size(), 20u);
  std::vector<uint8_t> body = Doubles({0.25});
  body.insert(body.end(), {3, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(std::vector<uint8_t>(stored.begin() + 4, stored.end()), body);
  ParameterBlockObject back;
  EXPECT_EQ(ReadBlock(stored, 5, back), 0);
  ParameterBlock read;
  std::copy(back.words.begin(), back.words.end(), read.words);
  EXPECT_EQ(ParameterBlock_Double(read, 0), 0.25);
  EXPECT_EQ(ParameterBlock_EdgeIndex(read), 3);
  EXPECT_EQ(read.words[3], 0u);
}

// Without a known path the routine could not tell how to lay out the body, so it refuses and does
// not guess. The cases fail at successive steps: the code's range, its entry in the table, and the
// kind of genus the entry leads to.
TEST_F(PointRecordTransfer, ABlockWhosePathCannotBeToldIsRefused) {
  const struct {
    const char* what;
    uint32_t header;
    int32_t result;
  } cases[] = {
      {"a code of 100 or more", kPointOnPathRow | (100u << 16), 13},
      {"a code without a genus", kPointOnPathRow | (22u << 16), 13},
      {"a genus that is no path", kPointOnPathRow | (4u << 16), 13},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> stored(12, 0);
    StoreLe32(stored.data(), c.header);
    ParameterBlockObject back;
    EXPECT_EQ(ReadBlock(stored, 5, back), c.result) << c.what;
  }
  // Three bytes cannot hold the four-byte header, so reading stops before any code is looked up.
  std::vector<uint8_t> headless = {15, 0, 28};
  ParameterBlockObject back;
  EXPECT_EQ(ReadBlock(headless, 5, back), kResultDamaged);
  ParameterBlockObject noPath = BlockOf(4, MakeSingleParameterBlock(1), 2);
  RecordTransfer t;
  t.mode = kTransferMeasure;
  t.a.data = reinterpret_cast<uint8_t*>(&noPath);
  t.b.form = kFormFile;
  // Writing is refused in the measuring pass already, so a caller learns of it before it has set
  // aside or filled a buffer.
  EXPECT_EQ(PointOnPath_StreamParameter(t), 13);
}

// The block object takes its genus from the point's parent, which is why a bare object carrying
// only a genus is enough as the circle. The words come from the parameter block list, and after
// the round trip they end up in a new list on another point.
TEST_F(PointRecordTransfer, APointTakesItsBlockOutOfAndBackIntoTheArena) {
  GObj circle{};
  circle.genus = kCircleGenus;
  Point point(0, 0);
  point.record.header.constraint = kPointOnPathRow;
  ASSERT_TRUE(PointerList_Append(&point.record.header.parents, &circle));
  point.record.header.parameterBlock = MakeParameterBlockList(MakeCircleParameterBlock(0, 1), 4);
  ParameterBlockObject object;
  ASSERT_TRUE(PointOnPath_BlockObject(point.object(), object));
  EXPECT_EQ(object.pathGenus, kCircleGenus);
  std::vector<uint8_t> stored = WriteBlock(object, 5);

  Point copy(0, 0);
  ParameterBlockObject back;
  ASSERT_EQ(ReadBlock(stored, 5, back), 0);
  // The document reader gives the block read back a list of its own.
  copy.record.header.parameterBlock = ParameterBlockObject_MakeList(back);
  // A handle of 0 means no list, so the block could not be read back through the point.
  ASSERT_NE(copy.record.header.parameterBlock, 0u);
  ParameterBlock block;
  ASSERT_TRUE(ReadParameterBlock(copy.object(), block));
  EXPECT_EQ(ParameterBlock_Double(block, 0), 0);
  EXPECT_EQ(ParameterBlock_Double(block, 1), 1);
  // A point without a path has no block to give.
  Point lone(0, 0);
  EXPECT_FALSE(PointOnPath_BlockObject(lone.object(), object));
  // The points do not free their lists when they go out of scope; these three have to be released
  // while the test's arena is still current.
  PointerList_Free(&point.record.header.parents);
  PointerList_Free(&point.record.header.parameterBlock);
  PointerList_Free(&copy.record.header.parameterBlock);
}

}  // namespace
}  // namespace vgp::testing
