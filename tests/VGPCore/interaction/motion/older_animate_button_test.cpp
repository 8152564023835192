// Animate buttons of the older generations, read from documents laid out by
// the test's own writer and pressed: points on their own paths move as their
// records say (direction and speed class), and a point that the old button
// drove along some other path is run by an animate button of its own under a
// presentation. Records that name nothing, or codes without a meaning, drop
// the button.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/legacy/legacy_document.h"
#include "VGPCore/document/legacy/older_generation_writer.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/values/records/animation_setting_record.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

using namespace older;

// The circle about O (300, 300) through (400, 300), the points Q and R on it
// (objects 4 and 5), a free point F (6) and a second circle about (600, 300)
// (objects 7 to 9).
std::vector<OldObject> Construction() {
  OldObject circle;
  circle.cls = kClassCircle;
  circle.genus = kGenusNone;
  circle.cons = kConsCircleCentrePoint;
  circle.parents = {1, 2};
  circle.data = CircleData();
  OldObject q;
  q.cons = kConsPointOnPath;
  q.parents = {3};
  q.data = PointData(300, 200);
  OldObject r = q;
  r.data = PointData(300, 400);
  OldObject other = circle;
  other.parents = {7, 8};
  return {OldFreePoint(300, 300), OldFreePoint(400, 300), circle, q, r, OldFreePoint(120, 80),
          OldFreePoint(600, 300), OldFreePoint(650, 300), other};
}

OldObject OldAnimateButton(std::vector<uint16_t> targets, std::vector<OldAnimation> records) {
  OldObject button;
  button.cls = kClassButton;
  button.genus = kGenusNone;
  button.cons = kConsButton;
  button.parents = std::move(targets);
  button.x = 30;
  button.y = 320;
  button.data = AnimateButtonData(std::move(records));
  return button;
}

class OlderAnimateButtonTest : public MotionTest {
 protected:
  int32_t Read(const std::vector<OldObject>& objects, bool big) {
    const Bytes file = Document(objects, big);
    return LegacyDoc_ReadBytes(nullptr, CurrentSketch(), file, nullptr);
  }
  static std::vector<GObj*> All() {
    std::vector<GObj*> objects;
    for (GObj* o = CurrentSketch()->firstObject; o; o = o->nextInOrder) objects.push_back(o);
    return objects;
  }
  static std::vector<GObj*> Buttons() {
    std::vector<GObj*> buttons;
    for (GObj* o : All()) {
      if (o->kind == kButtonKind) buttons.push_back(o);
    }
    return buttons;
  }
  // The turn of the point about O, counter-clockwise as seen (y grows down).
  static double Turn(const GObj* point) {
    const PointD at = PointPosition(point);
    return std::atan2(-(at.y - 300), at.x - 300);
  }
  static double TurnBetween(double before, double after) {
    double d = after - before;
    while (d > std::numbers::pi) d -= 2 * std::numbers::pi;
    while (d <= -std::numbers::pi) d += 2 * std::numbers::pi;
    return d;
  }
  // Empties the sketch for the next document, children before parents.
  static void ClearSketch() {
    std::vector<GObj*> objects = All();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) DestroyObject(*it, true, true);
  }
  static double Travel(PointD before, const GObj* point) {
    const PointD after = PointPosition(point);
    return std::hypot(after.x - before.x, after.y - before.y);
  }
};

TEST_F(OlderAnimateButtonTest, PointsOnTheirOwnPathsMoveAsTheirRecordsSay) {
  for (const bool big : {false, true}) {
    std::vector<OldObject> objects = Construction();
    // Stored in the reverse of today's order: the targets are Q, R.
    objects.push_back(OldAnimateButton({5, 4}, {{0, 2, 4, 3}, {2, 0, 5, 3}}));
    ASSERT_EQ(Read(objects, big), 0) << big;
    const std::vector<GObj*> all = All();
    GObj* q = all[3];
    GObj* r = all[4];
    ASSERT_EQ(Buttons().size(), 1u) << big;
    GObj* button = Buttons()[0];
    ASSERT_EQ(ButtonOf(button)->type, kAnimateButton) << big;
    ASSERT_EQ(PointerList_Count(button->parents), 2u) << big;
    EXPECT_EQ(PointerList_At(button->parents, 0), q) << big;
    EXPECT_EQ(PointerList_At(button->parents, 1), r) << big;

    // Q forward and fast, R backward and slow.
    size_t count = 0;
    const auto* settings = reinterpret_cast<const AnimationSetting*>(Button_AnimationSettings(button, &count));
    ASSERT_EQ(count, 2u) << big;
    EXPECT_EQ(AnimationModeOf(settings[0]), 0u) << big;
    EXPECT_EQ(SpeedClassOf(settings[0].speed), 2) << big;
    EXPECT_EQ(AnimationModeOf(settings[1]), 1u) << big;
    EXPECT_EQ(SpeedClassOf(settings[1].speed), 0) << big;

    const PointD qBefore = PointPosition(q);
    const PointD rBefore = PointPosition(r);
    const double qTurn = Turn(q);
    const double rTurn = Turn(r);
    ASSERT_EQ(Button_Perform(ButtonOf(button), nullptr), 0) << big;
    Tick();
    EXPECT_NEAR(Travel(qBefore, q), 5 * MotionSpeedUnit(), 0.05) << big;
    EXPECT_NEAR(Travel(rBefore, r), 1 * MotionSpeedUnit(), 0.05) << big;
    EXPECT_GT(TurnBetween(qTurn, Turn(q)), 0) << big << ": forward is counter-clockwise";
    EXPECT_LT(TurnBetween(rTurn, Turn(r)), 0) << big << ": backward is clockwise";
    EXPECT_NEAR(std::hypot(PointPosition(q).x - 300, PointPosition(q).y - 300), 100, 1e-9) << big;
    Command_StopMotions(0);
    ClearSketch();
  }
}

TEST_F(OlderAnimateButtonTest, APointDrivenAlongAnotherPathRunsUnderAPresentation) {
  for (const bool big : {false, true}) {
    std::vector<OldObject> objects = Construction();
    // Q along its own circle; the free point F along the second circle.
    objects.push_back(OldAnimateButton({6, 4}, {{1, 1, 4, 3}, {0, 1, 6, 9}}));
    ASSERT_EQ(Read(objects, big), 0) << big;
    const std::vector<GObj*> all = All();
    const std::vector<GObj*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u) << big;
    GObj* presentation = buttons.back();
    EXPECT_EQ(ButtonOf(presentation)->type, kPresentationButton) << big;
    ASSERT_EQ(PointerList_Count(presentation->parents), 2u) << big;
    const GObj* targets[] = {all[3], all[5]};  // Q, F in the records' order
    const uint32_t modes[] = {2, 0};
    for (size_t i = 0; i < 2; ++i) {
      GObj* child = static_cast<GObj*>(PointerList_At(presentation->parents, i));
      ASSERT_EQ(ButtonOf(child)->type, kAnimateButton) << big << i;
      EXPECT_EQ(child->visibility, kObjectHiddenByUser) << big << i;
      EXPECT_EQ(child->constraint, kButtonRow) << big << i;
      ASSERT_EQ(PointerList_Count(child->parents), 1u) << big << i;
      EXPECT_EQ(PointerList_At(child->parents, 0), targets[i]) << big << i;
      size_t count = 0;
      const auto* setting = reinterpret_cast<const AnimationSetting*>(Button_AnimationSettings(child, &count));
      ASSERT_EQ(count, 1u) << big << i;
      EXPECT_EQ(AnimationModeOf(*setting), modes[i]) << big << i;
      EXPECT_EQ(SpeedClassOf(setting->speed), 1) << big << i;
    }
    // Pressing the presentation starts both.
    const PointD qBefore = PointPosition(all[3]);
    ASSERT_EQ(Button_Perform(ButtonOf(presentation), nullptr), 0) << big;
    Tick(2);
    EXPECT_GT(Travel(qBefore, all[3]), 0.5) << big;
    Command_StopMotions(0);
    ClearSketch();
  }
}

// The fixture documents of make_legacy_fixtures.py: Q and R on the circle
// about O (300, 250) of radius 120, Q back and forth fast, R backward slow.
TEST_F(OlderAnimateButtonTest, TheFixtureDocumentsAnimateAsTheirRecordsSay) {
  for (const char* name : {"native_animate.bin", "bigendian_animate.bin"}) {
    std::ifstream in(std::string(VGP_TESTS_SOURCE_DIR) + "/VGPCore/document/legacy/fixtures/" + name, std::ios::binary);
    ASSERT_TRUE(in.good()) << name;
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(LegacyDoc_ReadBytes(nullptr, CurrentSketch(), file, nullptr), 0) << name;
    const std::vector<GObj*> all = All();
    ASSERT_EQ(Buttons().size(), 1u) << name;
    GObj* button = Buttons()[0];
    EXPECT_EQ(ButtonOf(button)->type, kAnimateButton) << name;
    size_t count = 0;
    const auto* settings = reinterpret_cast<const AnimationSetting*>(Button_AnimationSettings(button, &count));
    ASSERT_EQ(count, 2u) << name;
    EXPECT_EQ(AnimationModeOf(settings[0]), 2u) << name;  // Q
    EXPECT_EQ(SpeedClassOf(settings[0].speed), 2) << name;
    EXPECT_EQ(AnimationModeOf(settings[1]), 1u) << name;  // R
    EXPECT_EQ(SpeedClassOf(settings[1].speed), 0) << name;
    GObj* q = all[3];
    const PointD before = PointPosition(q);
    ASSERT_EQ(Button_Perform(ButtonOf(button), nullptr), 0) << name;
    Tick();
    EXPECT_NEAR(Travel(before, q), 5 * MotionSpeedUnit(), 0.05) << name;
    EXPECT_NEAR(std::hypot(PointPosition(q).x - 300, PointPosition(q).y - 250), 120, 1e-6) << name;
    Command_StopMotions(0);
    ClearSketch();
  }
}

TEST_F(OlderAnimateButtonTest, RecordsWithoutAMeaningDropTheButton) {
  struct Case {
    const char* name;
    OldAnimation record;
  };
  const Case cases[] = {
      {"direction 3", {3, 1, 4, 3}},           {"speed index 3", {0, 3, 4, 3}}, {"no point", {0, 1, 0, 3}},
      {"a point not read yet", {0, 1, 40, 3}}, {"no path", {0, 1, 4, 0}},
  };
  for (const bool big : {false, true}) {
    for (const Case& c : cases) {
      std::vector<OldObject> objects = Construction();
      objects.push_back(OldAnimateButton({4}, {c.record}));
      EXPECT_EQ(Read(objects, big), kResultObjectsDropped) << c.name << big;
      EXPECT_TRUE(Buttons().empty()) << c.name << big;
      EXPECT_EQ(All().size(), Construction().size()) << c.name << big << ": the rest opens";
      ClearSketch();
    }
  }
}

}  // namespace
}  // namespace vgp::testing
