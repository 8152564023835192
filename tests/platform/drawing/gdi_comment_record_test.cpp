// The object comment records byte by byte, and the context that brackets each object with them.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/drawing/commented_render_context.h"
#include "platform/drawing/gdi_comment_record.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

using Bytes = std::vector<uint8_t>;

// Checks the begin and end records against bytes written by hand, then checks when a render
// context sends them. In the context tests a sink stores each record together with the port's
// drawing mode at that moment, while the recording port logs mode switches and drawing calls.
// Comparing the two shows that a record is written in device mode and that the port gets its
// earlier mode back.
template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& record) {
  return Bytes(record.begin(), record.end());
}

// The end record, written out by hand.
const Bytes kEndRecord{0x47, 0x44, 0x49, 0x43, 0x03, 0x00, 0x00, 0x00};

// The expected bytes are spelled out, not computed, so a mistake in the builder cannot repeat
// itself in the expectation.
struct BeginCase {
  Rect16 bounds;
  Bytes bytes;
};

TEST(GdiCommentRecordTest, TheBeginRecordCarriesTheBoundsSignExtendedLittleEndian) {
  // Each bound widens from 16 to 32 bits and is stored low byte first: -5 becomes 0xFFFFFFFB,
  // written FB FF FF FF, and 10 becomes 0A 00 00 00. The order is left, top, right, bottom,
  // starting at offset 8.
  const BeginCase cases[] = {
      {{-5, 10, 20, 30}, {0x47, 0x44, 0x49, 0x43, 0x02, 0x00, 0x00, 0x00, 0xFB, 0xFF, 0xFF, 0xFF, 0x0A, 0x00,
                          0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      // The 16-bit limits: the low one widens with ones, the high one with zeros.
      {{-32768, 32767, -1, 0}, {0x47, 0x44, 0x49, 0x43, 0x02, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F,
                                0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      // Bounds turned inside out are written as they are.
      {{300, 0x1234, -300, -0x1234},
       {0x47, 0x44, 0x49, 0x43, 0x02, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x34, 0x12,
        0x00, 0x00, 0xD4, 0xFE, 0xFF, 0xFF, 0xCC, 0xED, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const BeginCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bounds.left << "," << c.bounds.top << "," << c.bounds.right << ","
                                      << c.bounds.bottom);
    // Guards the table itself: 8 leading bytes, four bounds of 4 bytes and 4 closing zero bytes
    // make 28.
    ASSERT_EQ(c.bytes.size(), 28u);
    EXPECT_EQ(ToBytes(BuildGdiCommentBegin(c.bounds)), c.bytes);
  }
}

TEST(GdiCommentRecordTest, TheEndRecordIsTheSignatureAndKindThree) {
  EXPECT_EQ(ToBytes(BuildGdiCommentEnd()), kEndRecord);
}

// Keeps every record whole, with the port's mode at the moment it came.
class CollectingSink : public GdiCommentSink {
 public:
  // The port is borrowed and may be null; it has to outlive the sink, which reads its mode on each
  // write.
  explicit CollectingSink(const GraphicsPort* port) : port_(port) {}
  void WriteGdiComment(std::span<const uint8_t> record) override {
    // The span only views the caller's memory, so the bytes are copied to stay valid after the
    // call. Records and modes grow together, so equal indexes belong to the same write.
    records.emplace_back(record.begin(), record.end());
    modes.push_back(port_ ? port_->PortDrawingMode() : DrawingMode::kNone);
  }
  std::vector<Bytes> records;
  std::vector<DrawingMode> modes;

 private:
  const GraphicsPort* port_;
};

// Relies on the builder, so the context tests below check order and bracketing; the byte layout is
// pinned by the tests above.
Bytes BeginBytes(const Rect16& r) { return ToBytes(BuildGdiCommentBegin(r)); }

TEST(CommentedRenderContextTest, EachObjectIsBracketedInDeviceModeAndThePortReturnsToShapes) {
  testing::RecordingPort port;
  ASSERT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
  CollectingSink sink(&port);
  CommentedRenderContext context(&port, &sink);
  RenderContext& asDrawn = context;  // the drawing pass only knows the base class

  asDrawn.WriteGdiCommentBegin({-5, 10, 20, 30});
  asDrawn.WriteGdiCommentEnd();
  asDrawn.WriteGdiCommentBegin({1, 2, 3, 4});
  asDrawn.WriteGdiCommentEnd();

  ASSERT_EQ(sink.records.size(), 4u);
  EXPECT_EQ(sink.records[0], BeginBytes({-5, 10, 20, 30}));
  // The low byte of the left bound -5, checked without the builder.
  EXPECT_EQ(sink.records[0][8], 0xFB);
  EXPECT_EQ(sink.records[1], kEndRecord);
  EXPECT_EQ(sink.records[2], BeginBytes({1, 2, 3, 4}));
  EXPECT_EQ(sink.records[3], kEndRecord);
  for (DrawingMode mode : sink.modes) EXPECT_EQ(mode, DrawingMode::kGdi);
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
  // Four writes give eight switches: each one goes to device mode (2>1) and back (1>2) by itself,
  // so the port is not held in device mode between an object's begin and end.
  EXPECT_EQ(port.modeSwitches, (std::vector<std::string>{"2>1", "1>2", "2>1", "1>2", "2>1", "1>2", "2>1", "1>2"}));
  // Comments are not drawing.
  EXPECT_TRUE(port.calls.empty());
}

TEST(CommentedRenderContextTest, ADeviceModePortStaysInDeviceMode) {
  testing::RecordingPort port;
  port.SetPortDrawingMode(DrawingMode::kGdi);
  // Drops whatever the setup call logged, so a later entry could only come from the context.
  port.modeSwitches.clear();
  CollectingSink sink(&port);
  CommentedRenderContext context(&port, &sink);
  context.WriteGdiCommentBegin({0, 0, 1, 1});
  context.WriteGdiCommentEnd();
  EXPECT_EQ(sink.records.size(), 2u);
  EXPECT_TRUE(port.modeSwitches.empty());
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdi);
}

TEST(CommentedRenderContextTest, WithoutASinkNothingIsWrittenAndTheModeIsLeftAlone) {
  testing::RecordingPort port;
  CommentedRenderContext context(&port, nullptr);
  context.WriteGdiCommentBegin({0, 0, 1, 1});
  context.WriteGdiCommentEnd();
  EXPECT_TRUE(port.modeSwitches.empty());

  // A sink attached later receives from then on.
  CollectingSink sink(&port);
  context.SetSink(&sink);
  // An end without a begin is written all the same; the context does not require pairs, and the
  // two earlier calls were dropped, not queued.
  context.WriteGdiCommentEnd();
  ASSERT_EQ(sink.records.size(), 1u);
  EXPECT_EQ(sink.records[0], kEndRecord);
}

TEST(CommentedRenderContextTest, APortlessContextStillWritesItsRecords) {
  // With no port there is no mode to read or switch, so the sink gets null as well and notes
  // kNone.
  CollectingSink sink(nullptr);
  CommentedRenderContext context(nullptr, &sink);
  context.WriteGdiCommentBegin({7, 8, 9, 10});
  context.WriteGdiCommentEnd();
  ASSERT_EQ(sink.records.size(), 2u);
  EXPECT_EQ(sink.records[0], BeginBytes({7, 8, 9, 10}));
  EXPECT_EQ(sink.records[1], kEndRecord);
}

}  // namespace
}  // namespace vgp
