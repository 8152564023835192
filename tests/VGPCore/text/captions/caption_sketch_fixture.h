#pragma once
// A value sketch whose captions are built and laid out: the object captions
// registered, measured through a recording port, and no caption node left
// behind when the test ends.

#include <gtest/gtest.h>

#include "../../values/objects/value_sketch_fixture.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "support/recording_port.h"

namespace vgp::testing {

class CaptionSketchTest : public ValueSketchTest {
 protected:
  void SetUp() override {
    nodes_ = detail::MfsLiveNodeCount();
    ValueSketchTest::SetUp();
    MeasuringPort() = &measuring_;
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(MeasuringPort()); }, nullptr});
    RegisterObjectCaptions();
  }
  void TearDown() override {
    UnregisterObjectCaptions();
    SetMeasuringPortSource({});
    ValueSketchTest::TearDown();
    EXPECT_EQ(detail::MfsLiveNodeCount(), nodes_) << "captions leaked";
  }
  // The measuring source takes no context, so the port is reached through here.
  static RecordingPort*& MeasuringPort() {
    static RecordingPort* port = nullptr;
    return port;
  }

  RecordingPort measuring_;
  long nodes_ = 0;
};

}  // namespace vgp::testing
