#pragma once
// A front sketch for the Transform command: angles in degrees, stand-in
// values of any genus, a host whose transformation dialogs run a script (the
// script edits the settings as the user would, may call the change callback
// and pick in the sketch, and answers OK or Cancel), and helpers that count
// the images and the previews.

#include <string>
#include <vector>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/mark_feedback_runner.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/commands/plot_command_fixture.h"
#include "VGPCore/interaction/transform/transform_command.h"
#include "VGPCore/interaction/transform/transform_rows.h"
#include "VGPCore/interaction/transform/transform_settings.h"

namespace vgp::testing {

class TransformTest : public PlotCommandTest {
 protected:
  void SetUp() override {
    PlotCommandTest::SetUp();
    savedRadius_ = GlobalPreferences().pickRadius;
    GlobalPreferences().pickRadius = 2;
    sketch_->preferences.angleUnit = kAngleDegrees;
    sketch_->preferences.distanceUnit = kDistancePixels;
  }
  void TearDown() override {
    SetMarkFeedbackRunner(nullptr);
    GlobalPreferences().pickRadius = savedRadius_;
    PlotCommandTest::TearDown();
  }

  static bool IsImage(const GObj* o) {
    return o->constraint >= kFirstTransformRow && o->constraint <= kLastTransformRow;
  }
  static bool IsPreviewImage(const GObj* o) { return IsImage(o) && HasDrawFlag(o, kDrawFlagGhost); }
  std::vector<GObj*> Images() const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (IsImage(o)) found.push_back(o);
    }
    return found;
  }
  size_t Previews() const { return Count(&IsPreviewImage); }
  static TransformSettings& Settings(void* record) { return *static_cast<TransformSettings*>(record); }
  static SketchPoint At(const GObj* point) {
    const PointD p = PointPosition(point);
    return SketchPoint{int16_t(p.x), int16_t(p.y)};
  }

  int32_t savedRadius_ = 0;
};

}  // namespace vgp::testing
