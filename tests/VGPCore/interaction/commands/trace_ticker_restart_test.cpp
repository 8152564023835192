// The sketch tick starts again only where traces are on screen.

#include "VGPCore/interaction/commands/trace_ticker_restart.h"

#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/interaction/commands/command_fixture.h"

namespace vgp::testing {
namespace {

// Gives the sketch an empty trace area, then a filled one, and reads the ticker's active flag
// after each restart; a null sketch must be accepted as well.
class TraceTickerTest : public CommandTest {
 protected:
  void TearDown() override {
    // The test ends with the ticker active, so interaction is shut down first.
    ShutdownSketchInteraction(sketch_);
    CommandTest::TearDown();
  }
};

TEST_F(TraceTickerTest, OnlyASketchThatShowsTracesTicksAgain) {
  sketch_->traceArea = kEmptyRect16;
  RestartTraceTicker(sketch_);
  EXPECT_EQ(sketch_->ticker.task.active, 0);
  sketch_->traceArea = Rect16{10, 10, 40, 40};
  RestartTraceTicker(sketch_);
  EXPECT_EQ(sketch_->ticker.task.active, 1);
  RestartTraceTicker(nullptr);
}

}  // namespace
}  // namespace vgp::testing
