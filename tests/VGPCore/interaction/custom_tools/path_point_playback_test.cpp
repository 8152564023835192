// A tool step that is a point on a path lands on its new path, wherever the
// tool is played from: the script view's next step and all steps, the menu's
// application to the selection, and a tool saved and read back. It must not
// sit on the path's first defining point (a circle's centre, a segment's
// first end), where it is off the path or hidden under the point.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_tools/tool_apply.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "custom_tools_fixture.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

enum class Play { kNextStep, kAllSteps, kApplyToSelection };

struct PathCase {
  const char* what;
  Play play;
  bool reloaded;  // the tool saved and read back first
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

class PathPointPlaybackTest : public CustomToolsTest, public ::testing::WithParamInterface<PathCase> {
 protected:
  void TearDown() override {
    StopScriptPlayback(false, false, false);
    SetCurrentScript(nullptr, nullptr);
    CustomToolsTest::TearDown();
  }
  // The tool: points A and B, the segment AB and the circle about A through
  // B, with a point on each: a quarter of the way along the segment, and a
  // quarter turn round the circle.
  Sketch* DefineTool() {
    GObj* a = Point(100, 100);
    GObj* b = Point(200, 100);
    GObj* segment = Segment(a, b);
    GObj* circle = Circle(a, b);
    GObj* onSegment = OnPath(segment, 0.25);
    GObj* onCircle = OnPath(circle, std::acos(-1.0) / 2);
    Select({a, b, segment, circle, onSegment, onCircle});
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(u"OnPaths");
    Sketch* tool = nullptr;
    EXPECT_EQ(DefineToolSketch(&tool), 0);
    Selection_Clear();
    return Keep(tool);
  }
  void PlayOnto(Sketch* tool, Play play, GObj* p, GObj* q) {
    Select({p, q});
    if (play == Play::kApplyToSelection) {
      EXPECT_EQ(Tool_Apply(tool), 0);
      return;
    }
    SetCurrentScript(nullptr, tool);
    if (play == Play::kAllSteps) {
      StepScriptPlayback(true);
    } else {
      for (int i = 0; i < 10 && (i == 0 || (IsScriptPlaying() && !StepAnimationsRunning())); ++i) {
        StepScriptPlayback(false);
      }
    }
    FinishStepAnimations();
    ASSERT_FALSE(IsScriptPlaying());
  }
  std::vector<GObj*> OfRow(int32_t row) const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o->constraint == row) found.push_back(o);
    }
    return found;
  }
  static GObj* FirstParent(const GObj* o) { return static_cast<GObj*>(PointerList_At(o->parents, 0)); }
};

TEST_P(PathPointPlaybackTest, APointOnAPathLandsOnItsNewPathAwayFromItsDefiningPoint) {
  const PathCase& c = GetParam();
  // Where within the window it lands is drawn from the shared generator.
  Random_SetSeed(static_cast<uint32_t>(1 + 7 * static_cast<int>(c.play)));
  Sketch* tool = DefineTool();
  if (c.reloaded) tool = SaveAndReload(tool);
  ASSERT_NE(tool, nullptr);
  const std::vector<GObj*> before = OfRow(kPointOnPathRow);
  GObj* p = Point(300, 250);
  GObj* q = Point(380, 310);
  PlayOnto(tool, c.play, p, q);
  std::vector<GObj*> made;
  for (GObj* o : OfRow(kPointOnPathRow)) {
    if (std::find(before.begin(), before.end(), o) == before.end()) made.push_back(o);
  }
  ASSERT_EQ(made.size(), 2u);
  const PointD a = PointPosition(p);
  const PointD b = PointPosition(q);
  const double radius = std::hypot(b.x - a.x, b.y - a.y);
  for (GObj* point : made) {
    EXPECT_EQ(point->defined, 1);
    EXPECT_EQ(point->visibility, kObjectShown);
    const GObj* path = FirstParent(point);
    ASSERT_NE(path, nullptr);
    const PointD x = PointPosition(point);
    if (path->constraint == 3) {  // the circle about P through Q
      EXPECT_NEAR(std::hypot(x.x - a.x, x.y - a.y), radius, 1e-6) << "on the circle";
    } else {  // the segment PQ
      const double cross = (b.x - a.x) * (x.y - a.y) - (b.y - a.y) * (x.x - a.x);
      EXPECT_NEAR(cross / radius, 0, 1e-6) << "on the segment's line";
      const double along = ((x.x - a.x) * (b.x - a.x) + (x.y - a.y) * (b.y - a.y)) / (radius * radius);
      EXPECT_GE(along, -1e-9);
      EXPECT_LE(along, 1 + 1e-9);
    }
    EXPECT_GT(std::hypot(x.x - a.x, x.y - a.y), 1e-6) << "not on the path's first defining point";
  }
}

const PathCase kCases[] = {
    {"next step, one press at a time", Play::kNextStep, false},
    {"all steps", Play::kAllSteps, false},
    {"applied to the selection", Play::kApplyToSelection, false},
    {"next step, tool saved and read back", Play::kNextStep, true},
    {"all steps, tool saved and read back", Play::kAllSteps, true},
};
INSTANTIATE_TEST_SUITE_P(EachWay, PathPointPlaybackTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace vgp::testing
