#pragma once
// A value sketch whose captions are built and laid out: the object captions
// registered, measured through a recording port, and no caption node left
// behind when the test ends.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../../values/objects/value_sketch_fixture.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "support/recording_port.h"

namespace vgp::testing {

// A function of x without parents, made as the function dialog makes it; it
// has only a provisional name until something names it.
inline GObj* CreateFreeFunction(std::vector<ExpressionToken> tokens) {
  ValueObjectParams params;
  params.expressionClass = kFormFunctionOfX;
  params.tokens = std::move(tokens);
  GObj prototype{};
  prototype.kind = kValueKind;
  prototype.genus = kFunctionGenus;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  return CreateObject(prototype, &params, 0, 0, nullptr, true, false, &flags, false);
}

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
