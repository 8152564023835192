// Clipping a printed page to its cell: the frame at the output scale, and the port's clip and fill.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/drawing/object_frame_clip.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

// Checks how a cell's size and the output scale become a frame rectangle, and how that frame is
// then put on a port. The first tests call ObjectFrameRect alone with a table of sizes and scales.
// The later ones run ClipPortToObjectFrame on a port that logs its clip and fill together with the
// drawing mode, so that both the order of the steps and the return to the former mode can be
// checked.
struct FrameCase {
  const char* what;
  int16_t width;
  int16_t height;
  double scale;
  PortRect frame;
};

// Each side is size times scale, rounded with halves going up and then held between -30000 and
// 30000. So 3 x 0.5 = 1.5 gives 2, but -3 x 0.5 = -1.5 gives -1, and -500 x 100 stops at -30000. A
// scale that is not a number gives an empty frame.
TEST(ObjectFrameRectTest, TheCellAtTheOutputScaleRoundedAndHeldToThirtyThousand) {
  const FrameCase cases[] = {
      {"scale 2.5", 500, 400, 2.5, {0, 0, 1250, 1000}},
      {"screen scale", 768, 1056, 1.0, {0, 0, 768, 1056}},
      {"halves round up", 3, 5, 0.5, {0, 0, 2, 3}},
      {"below a half rounds down", 7, 1, 0.2, {0, 0, 1, 0}},
      {"past the limit", 500, 400, 100.0, {0, 0, 30000, 30000}},
      {"exactly at the limit", 300, 3000, 100.0, {0, 0, 30000, 30000}},
      {"rounding onto the limit", 1, 2, 29999.5, {0, 0, 30000, 30000}},
      {"negative halves round up", -3, -5, 0.5, {0, 0, -1, -2}},
      {"just below the limit", 29999, 29998, 1.0, {0, 0, 29999, 29998}},
      {"negative cell", -500, -10, 100.0, {0, 0, -30000, -1000}},
      {"empty cell", 0, 0, 6.25, {0, 0, 0, 0}},
      {"no number", 10, 10, std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScaledOutputState output;
    output.scale = c.scale;
    output.active = true;
    EXPECT_EQ(ObjectFrameRect(output, {c.width, c.height}), c.frame);
  }
}

TEST(ObjectFrameRectTest, TheOriginOfThePageDoesNotMoveTheFrame) {
  ScaledOutputState output;
  output.scale = 2.5;
  output.active = true;
  for (int16_t origin : {int16_t{0}, int16_t{-1000}, int16_t{1000}, int16_t{-30000}}) {
    output.offsetX = origin;
    // Negating an int16_t yields an int, hence the cast. The largest value here, 30000, still
    // fits.
    output.offsetY = static_cast<int16_t>(-origin);
    EXPECT_EQ(ObjectFrameRect(output, {500, 400}), (PortRect{0, 0, 1250, 1000}));
  }
}

// Logs what the frame clip asks of the port, with the mode at the time.
class FramePort : public testing::RecordingPort {
 public:
  void IntersectPortClip(const PortRect& r) override {
    calls.push_back("intersect-clip " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                    std::to_string(r.right) + "," + std::to_string(r.bottom) + " mode " + ModeText());
  }
  void FillPortBackground() override {
    // Logs the view rectangle as it stands at the moment of the fill, so filling before the frame
    // is stored would show the old size.
    calls.push_back("fill-background " + std::to_string(viewRect.right) + "x" + std::to_string(viewRect.bottom) +
                    " mode " + ModeText());
  }

 private:
  std::string ModeText() const { return std::to_string(static_cast<int>(PortDrawingMode())); }
};

TEST(ClipPortToObjectFrameTest, ClipsStoresAndFillsInDeviceModeThenRestoresTheMode) {
  FramePort port;
  // Both rectangles start out different from the frame, so a step that failed to store it would be
  // noticed.
  port.clipRect = {-5, -5, 5000, 5000};
  port.viewRect = {10, 10, 20, 20};
  ScaledOutputState output{-200, -300, 2.5, true};

  const PortRect frame = ClipPortToObjectFrame(port, output, {500, 400});

  EXPECT_EQ(frame, (PortRect{0, 0, 1250, 1000}));
  EXPECT_EQ(port.clipRect, frame);
  EXPECT_EQ(port.viewRect, frame);
  // The background is filled after the view rectangle has become the frame.
  EXPECT_EQ(port.calls,
            (std::vector<std::string>{"intersect-clip 0,0,1250,1000 mode 1", "fill-background 1250x1000 mode 1"}));
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
  // Exactly two switches: into device mode before the clip and back after the fill.
  EXPECT_EQ(port.modeSwitches, (std::vector<std::string>{"2>1", "1>2"}));
}

TEST(ClipPortToObjectFrameTest, APortWithoutClipOrPixelsStillKeepsTheFrame) {
  testing::RecordingPort port;
  ScaledOutputState output{0, 0, 100.0, true};
  // The width 500 x 100 = 50000 is held to 30000, while the height 200 x 100 = 20000 is kept. This
  // port does not override the clip or the fill and logs nothing, yet both rectangles must still
  // be set.
  ClipPortToObjectFrame(port, output, {500, 200});
  EXPECT_EQ(port.clipRect, (PortRect{0, 0, 30000, 20000}));
  EXPECT_EQ(port.viewRect, (PortRect{0, 0, 30000, 20000}));
  EXPECT_TRUE(port.calls.empty());
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
}

}  // namespace
}  // namespace vgp
