// Every way of transforming, on random inputs and in random units, checked
// against what the transformation means: a translation moves by its vector,
// a rotation keeps the distance to the centre and turns by its angle, a
// dilation scales the way from the centre by its ratio, a reflection puts the
// mirror half way and square to the way; and each by the value its dialog
// shows: the typed numbers, the marked value, the marked vector from its tail
// to its head, the marked ratio read off the caption's numerator and
// denominator. The marks are made as the user makes them, by selecting and
// the Mark command; an angle mark is drawn with the marker from the vertex of
// two segments and turns by the angle its three points measure; custom
// transformations map as the construction they were defined by.

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "VGPCore/text/captions/mark_captions.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "transform_fixture.h"

namespace vgp::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPixelsPerCm = 96 / 2.54;
constexpr double kPixelsPerInch = 96;
constexpr int32_t kMarkExecute = 5;
constexpr int32_t kAnglePointsArgument = 6;
constexpr int32_t kDefineTransformationExecute = 73;
constexpr int kTrials = 25;
// The rows that take their angle from a marked angle mark.
constexpr int32_t kPolarByAngleMarkRow = 28;
constexpr int32_t kPolarByAngleMarkMarkedDistanceRow = 32;
constexpr int32_t kRotateByAngleMarkRow = 36;

struct Units {
  int32_t distance;
  int32_t angle;
};

// Sketch coordinates have y down; a user's angle turns counter-clockwise as
// seen. The way u from a centre turned by a user's angle w:
PointD TurnSeen(PointD u, double w) {
  return {std::cos(w) * u.x + std::sin(w) * u.y, -std::sin(w) * u.x + std::cos(w) * u.y};
}
// ... and turned by an angle measured in sketch coordinates (from +x toward +y).
PointD TurnSketch(PointD u, double a) {
  return {std::cos(a) * u.x - std::sin(a) * u.y, std::sin(a) * u.x + std::cos(a) * u.y};
}
double Direction(PointD from, PointD to) { return std::atan2(to.y - from.y, to.x - from.x); }
double Distance(PointD a, PointD b) { return std::hypot(b.x - a.x, b.y - a.y); }

class TransformOracleTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    savedPixels_[0] = GlobalPreferences().pixelsPerUnit[1];
    savedPixels_[1] = GlobalPreferences().pixelsPerUnit[2];
    GlobalPreferences().pixelsPerUnit[1] = kPixelsPerCm;
    GlobalPreferences().pixelsPerUnit[2] = kPixelsPerInch;
  }
  void TearDown() override {
    GlobalPreferences().pixelsPerUnit[1] = savedPixels_[0];
    GlobalPreferences().pixelsPerUnit[2] = savedPixels_[1];
    TransformTest::TearDown();
  }

  // --- random inputs -------------------------------------------------------
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  PointD RandomPlace() { return {Uniform(50, 750), Uniform(50, 550)}; }
  GObj* RandomPoint(const char16_t* label) {
    const PointD p = RandomPlace();
    GObj* point = Point(p.x, p.y);
    SetUserLabel(point, label, false);
    return point;
  }
  Units RandomUnits() {
    const Units units{static_cast<int32_t>(random_() % 3), random_() % 2 ? kAngleDegrees : kAngleRadians};
    sketch_->preferences.distanceUnit = units.distance;
    sketch_->preferences.angleUnit = units.angle;
    return units;
  }
  static double PixelsPer(const Units& u) {
    return u.distance == kDistanceCentimetres ? kPixelsPerCm : u.distance == kDistanceInches ? kPixelsPerInch : 1;
  }
  static double Radians(const Units& u, double shown) { return u.angle == kAngleRadians ? shown : shown * kPi / 180; }
  // An angle as the dialog shows it in the units.
  double RandomShownAngle(const Units& u) {
    const double degrees = Uniform(-350, 350);
    return u.angle == kAngleRadians ? degrees * kPi / 180 : degrees;
  }

  // --- the user's steps ----------------------------------------------------
  void ClearMarks() {
    for (int32_t slot = 0; slot < kMarkCoordinateSystem; ++slot) Marks_Unset(slot);
  }
  // Selects the objects in order and chooses the Mark item for the slot.
  void MarkBySelecting(int32_t slot, std::initializer_list<GObj*> objects) {
    Select(objects);
    Run(kMarkExecute, slot);
  }
  // Runs the command with the dialog's values set as the user sets them
  // and OK pressed; the one image made.
  GObj* TransformWith(int32_t type, GObj* source, const std::function<void(ParameterDefaults&)>& dialog) {
    Select({source});
    const size_t before = Images().size();
    dialogs_.script = [&](int, void* record, const DialogCompletion&) {
      dialog(*Settings(record).words);
      return true;
    };
    EXPECT_EQ(Command_Transform(type), 0);
    const std::vector<GObj*> images = Images();
    EXPECT_EQ(images.size(), before + 1);
    return images.size() == before + 1 ? images.back() : nullptr;
  }

  // --- what the dialog shows -----------------------------------------------
  static std::string Plain(MfsNode* tree) {
    std::string text = tree ? PrintMfsPlainText(tree, kMfsPrintPlain) : std::string();
    FreeMfsNode(tree);
    return text;
  }
  // The names of the objects, in the order the caption shows them.
  static std::vector<std::string> NamesInOrder(const std::string& caption, const std::vector<std::string>& names) {
    std::vector<std::pair<size_t, std::string>> found;
    for (const std::string& name : names) {
      for (size_t at = caption.find(name); at != std::string::npos; at = caption.find(name, at + 1))
        found.emplace_back(at, name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> order;
    for (const auto& f : found) order.push_back(f.second);
    return order;
  }

  // --- the checks ------------------------------------------------------------
  static void ExpectAt(const GObj* image, PointD expected, const std::string& what) {
    ASSERT_NE(image, nullptr) << what;
    EXPECT_EQ(image->defined, 1) << what;
    const PointD at = PointPosition(image);
    const double tolerance = 1e-9 * std::max(1.0, std::hypot(expected.x, expected.y));
    EXPECT_NEAR(at.x, expected.x, tolerance) << what;
    EXPECT_NEAR(at.y, expected.y, tolerance) << what;
  }
  // A rotation about c by the user's angle w: the distance to c is kept and
  // the way from c turns by w as seen.
  static void ExpectRotated(const GObj* image, PointD source, PointD c, double w, const std::string& what) {
    ASSERT_NE(image, nullptr) << what;
    const PointD at = PointPosition(image);
    const double scale = std::max(1.0, Distance(source, c));
    EXPECT_NEAR(Distance(at, c), Distance(source, c), 1e-9 * scale) << what;
    const PointD turned = TurnSeen({source.x - c.x, source.y - c.y}, w);
    ExpectAt(image, {c.x + turned.x, c.y + turned.y}, what);
  }
  static void ExpectDilated(const GObj* image, PointD source, PointD c, double ratio, const std::string& what) {
    ExpectAt(image, {c.x + ratio * (source.x - c.x), c.y + ratio * (source.y - c.y)}, what);
  }

  std::mt19937 random_{20261217};
  double savedPixels_[2] = {};
};

// --- translations ------------------------------------------------------------------------

TEST_F(TransformOracleTest, TranslationsMoveByTheVectorTheDialogShows) {
  for (int trial = 0; trial < kTrials; ++trial) {
    ClearMarks();
    const Units units = RandomUnits();
    const double f = PixelsPer(units);
    GObj* source = RandomPoint(u"S");
    const PointD s = PointPosition(source);
    const std::string at = " (trial " + std::to_string(trial) + ")";

    // Polar, both typed.
    const double angle = RandomShownAngle(units);
    const double distance = Uniform(-5, 5) * (units.distance == kDistancePixels ? 40 : 1);
    GObj* image = TransformWith(kTransformTypeTranslate, source, [&](ParameterDefaults& w) {
      w.translationMode = 0;
      w.markedAngle[0] = 0;
      w.markedDistance[0] = 0;
      w.angles[0] = angle;
      w.distances[0] = distance;
    });
    const double a = Radians(units, angle);
    ExpectAt(image, {s.x + distance * f * std::cos(a), s.y - distance * f * std::sin(a)}, "polar typed" + at);

    // Rectangular, both typed: up is positive for the user.
    const double dx = Uniform(-4, 4), dy = Uniform(-4, 4);
    image = TransformWith(kTransformTypeTranslate, source, [&](ParameterDefaults& w) {
      w.translationMode = 1;
      w.markedDistance[0] = w.markedDistance[1] = 0;
      w.distances[0] = dx;
      w.distances[1] = dy;
    });
    ExpectAt(image, {s.x + dx * f, s.y - dy * f}, "rectangular typed" + at);

    // Rectangular with marked distance values, each alone and both.
    GObj* horizontal = StandInOf(kDistanceMeasurementGenus, Uniform(-4, 4));
    GObj* vertical = StandInOf(kDistanceMeasurementGenus, Uniform(-4, 4));
    const double hv = reinterpret_cast<StandIn*>(horizontal)->number;
    const double vv = reinterpret_cast<StandIn*>(vertical)->number;
    ASSERT_TRUE(Marks_Set(kMarkDistance, horizontal, nullptr, false));
    ASSERT_TRUE(Marks_Set(kMarkSecondDistance, vertical, nullptr, false));
    struct Sources {
      int horizontalMarked, verticalMarked;
    };
    for (const Sources src : {Sources{0, 1}, Sources{1, 0}, Sources{1, 1}}) {
      image = TransformWith(kTransformTypeTranslate, source, [&](ParameterDefaults& w) {
        w.translationMode = 1;
        w.markedDistance[0] = src.horizontalMarked;
        w.markedDistance[1] = src.verticalMarked;
        w.distances[0] = dx;
        w.distances[1] = dy;
      });
      const double x = src.horizontalMarked ? hv : dx;
      const double y = src.verticalMarked ? vv : dy;
      ExpectAt(image, {s.x + x * f, s.y - y * f},
               "rectangular, marked " + std::to_string(src.horizontalMarked) + std::to_string(src.verticalMarked) + at);
    }

    // Polar by a marked angle value, with the distance typed and marked.
    GObj* angleValue = StandInOf(kAngleMeasurementGenus, RandomShownAngle(units));
    const double marked = Radians(units, reinterpret_cast<StandIn*>(angleValue)->number);
    ASSERT_TRUE(Marks_Set(kMarkAngleMeasurement, angleValue, nullptr, false));
    for (int distanceMarked = 0; distanceMarked < 2; ++distanceMarked) {
      image = TransformWith(kTransformTypeTranslate, source, [&](ParameterDefaults& w) {
        w.translationMode = 0;
        w.markedAngle[0] = 1;
        w.markedDistance[0] = distanceMarked;
        w.distances[0] = distance;
      });
      const double d = (distanceMarked ? hv : distance) * f;
      ExpectAt(image, {s.x + d * std::cos(marked), s.y - d * std::sin(marked)},
               "polar, marked angle value, distance marked " + std::to_string(distanceMarked) + at);
    }

    // Polar by an angle marked with three points: the vector leaves the
    // source as BC leaves BA, as seen.
    Marks_Unset(kMarkAngleMeasurement);
    GObj* pa = RandomPoint(u"A");
    GObj* pb = RandomPoint(u"B");
    GObj* pc = RandomPoint(u"C");
    MarkBySelecting(kAnglePointsArgument, {pa, pb, pc});
    ASSERT_TRUE(Marks_IsSet(kMarkAngleByPoints));
    const PointD A = PointPosition(pa), B = PointPosition(pb), C = PointPosition(pc);
    const double turn = Direction(B, C) - Direction(B, A);
    image = TransformWith(kTransformTypeTranslate, source, [&](ParameterDefaults& w) {
      w.translationMode = 0;
      w.markedAngle[0] = 1;
      w.markedDistance[0] = 0;
      w.distances[0] = distance;
    });
    const PointD v = TurnSketch({distance * f, 0}, turn);
    ExpectAt(image, {s.x + v.x, s.y + v.y}, "polar, angle of three points" + at);

    // By a marked vector: from the point the dialog shows as its tail to the
    // one it shows as its head, the two selected in that order.
    GObj* tail = RandomPoint(u"T");
    GObj* head = RandomPoint(u"H");
    MarkBySelecting(kMarkVectorStart, {tail, head});
    ASSERT_TRUE(Marks_IsSet(kMarkVector));
    EXPECT_EQ(Plain(MarkedObjectCaption(kMarkVectorStart)).find('T') != std::string::npos, true) << "tail" << at;
    EXPECT_EQ(Plain(MarkedObjectCaption(kMarkVectorEnd)).find('H') != std::string::npos, true) << "head" << at;
    image = TransformWith(kTransformTypeTranslate, source, [&](ParameterDefaults& w) { w.translationMode = 2; });
    const PointD t = PointPosition(tail), h = PointPosition(head);
    ExpectAt(image, {s.x + h.x - t.x, s.y + h.y - t.y}, "marked vector" + at);
  }
}

// --- rotations ----------------------------------------------------------------------------

TEST_F(TransformOracleTest, RotationsKeepTheDistanceToTheCentreAndTurnByTheAngleTheDialogShows) {
  for (int trial = 0; trial < kTrials; ++trial) {
    ClearMarks();
    const Units units = RandomUnits();
    GObj* source = RandomPoint(u"S");
    GObj* centre = RandomPoint(u"O");
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre, nullptr, false));
    const PointD s = PointPosition(source), c = PointPosition(centre);
    const std::string at = " (trial " + std::to_string(trial) + ")";

    double angle = RandomShownAngle(units);
    if (angle == 0) angle = 1;
    GObj* image = TransformWith(kTransformTypeRotate, source, [&](ParameterDefaults& w) {
      w.markedAngle[1] = 0;
      w.angles[1] = angle;
    });
    ExpectRotated(image, s, c, Radians(units, angle), "typed angle" + at);

    GObj* value = StandInOf(kAngleMeasurementGenus, RandomShownAngle(units));
    ASSERT_TRUE(Marks_Set(kMarkAngleMeasurement, value, nullptr, false));
    image = TransformWith(kTransformTypeRotate, source, [&](ParameterDefaults& w) { w.markedAngle[1] = 1; });
    ExpectRotated(image, s, c, Radians(units, reinterpret_cast<StandIn*>(value)->number), "marked angle value" + at);

    // Three points: the way from the centre turns as BA turns to BC.
    Marks_Unset(kMarkAngleMeasurement);
    GObj* pa = RandomPoint(u"A");
    GObj* pb = RandomPoint(u"B");
    GObj* pc = RandomPoint(u"C");
    MarkBySelecting(kAnglePointsArgument, {pa, pb, pc});
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre, nullptr, false));
    const PointD A = PointPosition(pa), B = PointPosition(pb), C = PointPosition(pc);
    // The dialog names the angle with its vertex in the middle.
    const std::vector<std::string> named = NamesInOrder(
        Plain(BuildTransformDescription(8, kMarkAngleVertex, kAngleOfThreePointsItem, 6)), {"A", "B", "C"});
    ASSERT_EQ(named.size(), 3u) << at;
    EXPECT_EQ(named[1], "B") << at;
    image = TransformWith(kTransformTypeRotate, source, [&](ParameterDefaults& w) { w.markedAngle[1] = 1; });
    const PointD turned = TurnSketch({s.x - c.x, s.y - c.y}, Direction(B, C) - Direction(B, A));
    ExpectAt(image, {c.x + turned.x, c.y + turned.y}, "angle of three points" + at);
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(Distance(PointPosition(image), c), Distance(s, c), 1e-9 * std::max(1.0, Distance(s, c))) << at;
  }
}

// --- by an angle mark ---------------------------------------------------------------------

class TransformOracleAngleMarkTest : public TransformOracleTest {
 protected:
  void SetUp() override {
    TransformOracleTest::SetUp();
    ResetPointerInteraction();
    ResetPointerDispatch();
    platform_.now = 1000;
  }
  void TearDown() override {
    AbortPointerState();
    FinishToolInteraction(true, true, false);
    TransformOracleTest::TearDown();
  }
  static uint32_t At(PointD p) {
    return PackPoint(SketchPoint{static_cast<int16_t>(std::lround(p.x)), static_cast<int16_t>(std::lround(p.y))});
  }
  static GObj* Parent(const GObj* o, size_t i) {
    size_t n = 0;
    GObj* const* parents = ParentsOf(o, &n);
    return i < n ? parents[i] : nullptr;
  }
  std::vector<GObj*> AngleMarks() const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kAngleMarkKind && o->toolStepMark == 0) found.push_back(o);
    }
    return found;
  }
  // Two segments from a vertex V to A and to C on whole pixels, the angle
  // between them kept away from zero and from a straight angle, where the
  // side the pointer lies on would be a matter of rounding; then the marker
  // dragged from V into that angle, as the user marks it. The mark made, or
  // null.
  GObj* DrawMarkedAngle(GObj*& a, GObj*& v, GObj*& c) {
    // The vertex clear of the points and marks of earlier trials, so that the
    // press finds V and no other object.
    PointD V;
    bool clear = false;
    for (int attempt = 0; attempt < 100 && !clear; ++attempt) {
      V = {std::round(Uniform(120, 680)), std::round(Uniform(120, 480))};
      clear = true;
      for (GObj* o = sketch_->firstObject; o && clear; o = o->nextInOrder) {
        if (o->kind == kPointKind) clear = Distance(PointPosition(o), V) > 12;
        if (o->kind == kAngleMarkKind) clear = Distance(PointPosition(Parent(o, 1)), V) > 40;
      }
    }
    EXPECT_TRUE(clear) << "no room for the vertex";
    const double first = Uniform(-kPi, kPi);
    const double between = Uniform(20, 160) * kPi / 180 * (random_() % 2 ? 1 : -1);
    const auto arm = [&](double direction) {
      const double length = Uniform(60, 110);
      return PointD{std::round(V.x + length * std::cos(direction)), std::round(V.y + length * std::sin(direction))};
    };
    const PointD A = arm(first), C = arm(first + between);
    v = Point(V.x, V.y);
    a = Point(A.x, A.y);
    c = Point(C.x, C.y);
    SetUserLabel(v, u"V", false);
    SetUserLabel(a, u"A", false);
    SetUserLabel(c, u"C", false);
    Segment(v, a);
    Segment(v, c);
    const double bisector = first + between / 2;
    const PointD inside{V.x + 40 * std::cos(bisector), V.y + 40 * std::sin(bisector)};
    const std::vector<GObj*> before = AngleMarks();
    EXPECT_TRUE(SelectTool(kMarkerTool));
    HandlePointerMove(0, At(V));
    HandlePointerDown(0, At(V));
    HandlePointerMove(0, At(inside));
    HandlePointerUp(0, At(inside));
    EXPECT_TRUE(SelectTool(kMoveArrowTool));
    const std::vector<GObj*> after = AngleMarks();
    return after.size() == before.size() + 1 ? after.back() : nullptr;
  }
};

TEST_F(TransformOracleAngleMarkTest, TheImageTurnsByTheAngleTheMarksThreePointsMeasure) {
  for (int trial = 0; trial < kTrials; ++trial) {
    ClearMarks();
    const Units units = RandomUnits();
    const double f = PixelsPer(units);
    const std::string at = " (trial " + std::to_string(trial) + ")";
    GObj* source = RandomPoint(u"S");
    const PointD s = PointPosition(source);

    GObj *a = nullptr, *v = nullptr, *c = nullptr;
    GObj* mark = DrawMarkedAngle(a, v, c);
    ASSERT_NE(mark, nullptr) << "the marker made no angle mark" << at;
    ASSERT_EQ(mark->defined, 1) << at;
    // The mark stands on the figure drawn: its vertex in the middle, the ends
    // of the two segments as its arms.
    ASSERT_EQ(Parent(mark, 1), v) << at;
    ASSERT_TRUE((Parent(mark, 0) == a && Parent(mark, 2) == c) || (Parent(mark, 0) == c && Parent(mark, 2) == a)) << at;
    MarkBySelecting(kMarkAngleMark, {mark});
    ASSERT_TRUE(Marks_IsSet(kMarkAngleMark)) << at;
    // The angle the mark measures, from its first arm to its last, as the
    // sketch turns (y down), read off the three points alone.
    const PointD V = PointPosition(v), first = PointPosition(Parent(mark, 0)), last = PointPosition(Parent(mark, 2));
    const double turn = Direction(V, last) - Direction(V, first);

    // The dialog names the mark by its three points, the vertex between the
    // arms, in the order the angle runs.
    const std::vector<std::string> named = NamesInOrder(Plain(MarkedObjectCaption(kMarkAngleMark)), {"A", "V", "C"});
    ASSERT_EQ(named.size(), 3u) << at;
    EXPECT_EQ(named[1], "V") << at;
    const auto position = [&](const std::string& name) { return PointPosition(name == "A" ? a : c); };
    const double shownTurn = Direction(V, position(named[2])) - Direction(V, position(named[0]));
    EXPECT_NEAR(std::sin(shownTurn), std::sin(turn), 1e-12) << "the caption runs as the mark" << at;
    EXPECT_NEAR(std::cos(shownTurn), std::cos(turn), 1e-12) << "the caption runs as the mark" << at;

    // Polar translation by the mark, the distance typed: the vector leaves
    // the source at the marked angle from the positive x axis.
    const double distance = Uniform(-5, 5) * (units.distance == kDistancePixels ? 40 : 1);
    GObj* image = TransformWith(kTransformTypeTranslate, source, [&](ParameterDefaults& w) {
      w.translationMode = 0;
      w.markedAngle[0] = 1;
      w.markedDistance[0] = 0;
      w.distances[0] = distance;
    });
    ASSERT_NE(image, nullptr) << at;
    EXPECT_EQ(image->constraint, kPolarByAngleMarkRow) << at;
    PointD u = TurnSketch({distance * f, 0}, turn);
    ExpectAt(image, {s.x + u.x, s.y + u.y}, "polar, angle mark, distance typed" + at);
    EXPECT_NEAR(Distance(PointPosition(image), s), std::fabs(distance * f),
                1e-9 * std::max(1.0, std::fabs(distance * f)))
        << at;

    // ... and the distance marked.
    GObj* length = StandInOf(kDistanceMeasurementGenus, Uniform(-4, 4));
    const double marked = reinterpret_cast<StandIn*>(length)->number;
    ASSERT_TRUE(Marks_Set(kMarkDistance, length, nullptr, false));
    ASSERT_TRUE(Marks_IsSet(kMarkAngleMark)) << at;
    image = TransformWith(kTransformTypeTranslate, source, [&](ParameterDefaults& w) {
      w.translationMode = 0;
      w.markedAngle[0] = 1;
      w.markedDistance[0] = 1;
      w.distances[0] = distance;
    });
    ASSERT_NE(image, nullptr) << at;
    EXPECT_EQ(image->constraint, kPolarByAngleMarkMarkedDistanceRow) << at;
    u = TurnSketch({marked * f, 0}, turn);
    ExpectAt(image, {s.x + u.x, s.y + u.y}, "polar, angle mark, distance marked" + at);

    // Rotation with no centre marked: about the mark's vertex.
    image = TransformWith(kTransformTypeRotate, source, [&](ParameterDefaults& w) { w.markedAngle[1] = 1; });
    ASSERT_NE(image, nullptr) << at;
    EXPECT_EQ(image->constraint, kRotateByAngleMarkRow) << at;
    EXPECT_EQ(Marks_Get(true, kMarkCentre), v) << at;
    PointD turned = TurnSketch({s.x - V.x, s.y - V.y}, turn);
    ExpectAt(image, {V.x + turned.x, V.y + turned.y}, "rotation by the angle mark about its vertex" + at);
    EXPECT_NEAR(Distance(PointPosition(image), V), Distance(s, V), 1e-9 * std::max(1.0, Distance(s, V))) << at;

    // ... and about a centre marked elsewhere.
    GObj* centre = RandomPoint(u"O");
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre, nullptr, false));
    const PointD o = PointPosition(centre);
    image = TransformWith(kTransformTypeRotate, source, [&](ParameterDefaults& w) { w.markedAngle[1] = 1; });
    ASSERT_NE(image, nullptr) << at;
    EXPECT_EQ(image->constraint, kRotateByAngleMarkRow) << at;
    turned = TurnSketch({s.x - o.x, s.y - o.y}, turn);
    ExpectAt(image, {o.x + turned.x, o.y + turned.y}, "rotation by the angle mark about a marked centre" + at);
    EXPECT_NEAR(Distance(PointPosition(image), o), Distance(s, o), 1e-9 * std::max(1.0, Distance(s, o))) << at;
  }
}

// --- dilations ----------------------------------------------------------------------------

TEST_F(TransformOracleTest, DilationsScaleTheWayFromTheCentreByTheRatioTheDialogShows) {
  for (int trial = 0; trial < kTrials; ++trial) {
    ClearMarks();
    RandomUnits();
    GObj* source = RandomPoint(u"S");
    GObj* centre = RandomPoint(u"O");
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre, nullptr, false));
    const PointD s = PointPosition(source), c = PointPosition(centre);
    const std::string at = " (trial " + std::to_string(trial) + ")";

    // Typed: the numerator over the denominator.
    const double numerator = Uniform(-5, 5), denominator = Uniform(0.5, 5);
    GObj* image = TransformWith(kTransformTypeDilate, source, [&](ParameterDefaults& w) {
      w.markedRatio = 0;
      w.scalars[0] = numerator;
      w.scalars[1] = denominator;
    });
    ExpectDilated(image, s, c, numerator / denominator, "typed ratio" + at);

    // A marked ratio value.
    GObj* value = StandInOf(kNumberMeasurementGenus, Uniform(-3, 3));
    ASSERT_TRUE(Marks_Set(kMarkRatioValue, value, nullptr, false));
    image = TransformWith(kTransformTypeDilate, source, [&](ParameterDefaults& w) { w.markedRatio = 1; });
    ExpectDilated(image, s, c, reinterpret_cast<StandIn*>(value)->number, "marked ratio value" + at);

    // Two segments selected one after the other: the ratio is the caption's
    // numerator segment over its denominator segment.
    GObj* first = Segment(RandomPoint(u"P"), RandomPoint(u"Q"));
    GObj* second = Segment(RandomPoint(u"R"), RandomPoint(u"T"));
    SetUserLabel(first, u"m", false);
    SetUserLabel(second, u"n", false);
    MarkBySelecting(kMarkRatioFirstLine, {first, second});
    ASSERT_TRUE(Marks_IsSet(kMarkRatioOfLines));
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre, nullptr, false));
    const std::vector<std::string> shown = NamesInOrder(Plain(MarkedRatioCaption()), {"m", "n"});
    ASSERT_EQ(shown.size(), 2u) << at;
    const auto length = [](const GObj* segment) {
      return Distance(PointPosition(static_cast<const GObj*>(PointerList_At(segment->parents, 0))),
                      PointPosition(static_cast<const GObj*>(PointerList_At(segment->parents, 1))));
    };
    const GObj* over = shown[0] == "m" ? first : second;
    const GObj* under = shown[1] == "m" ? first : second;
    image = TransformWith(kTransformTypeDilate, source, [&](ParameterDefaults& w) { w.markedRatio = 1; });
    ExpectDilated(image, s, c, length(over) / length(under), "ratio of two segments, as the dialog shows it" + at);

    // Three points A, B, C on a line, selected in that order: the caption
    // shows two distances from their common point, one over the other.
    GObj* pa = RandomPoint(u"A");
    const PointD A = PointPosition(pa);
    const PointD toB{Uniform(-200, 200), Uniform(-200, 200)};
    const double t = Uniform(0.2, 2.5);
    GObj* pb = Point(A.x + toB.x, A.y + toB.y);
    GObj* pc = Point(A.x + t * toB.x, A.y + t * toB.y);
    SetUserLabel(pb, u"B", false);
    SetUserLabel(pc, u"C", false);
    MarkBySelecting(kMarkRatioFirstPoint, {pa, pb, pc});
    ASSERT_TRUE(Marks_IsSet(kMarkRatioOfPoints));
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre, nullptr, false));
    const std::vector<std::string> names = NamesInOrder(Plain(MarkedRatioCaption()), {"A", "B", "C"});
    ASSERT_EQ(names.size(), 4u) << at;
    const auto pointNamed = [&](const std::string& name) { return name == "A" ? pa : name == "B" ? pb : pc; };
    const double shownRatio = Distance(PointPosition(pointNamed(names[0])), PointPosition(pointNamed(names[1]))) /
                              Distance(PointPosition(pointNamed(names[2])), PointPosition(pointNamed(names[3])));
    image = TransformWith(kTransformTypeDilate, source, [&](ParameterDefaults& w) { w.markedRatio = 1; });
    ExpectDilated(image, s, c, shownRatio, "ratio of three points, as the dialog shows it" + at);
  }
}

// --- reflections --------------------------------------------------------------------------

TEST_F(TransformOracleTest, AReflectionPutsTheMirrorHalfWayAndSquareToTheWay) {
  for (int trial = 0; trial < kTrials; ++trial) {
    ClearMarks();
    GObj* source = RandomPoint(u"S");
    GObj* p = RandomPoint(u"P");
    GObj* q = RandomPoint(u"Q");
    GObj* mirror = Line(p, q);
    ASSERT_TRUE(Marks_Set(kMarkMirror, mirror, nullptr, false));
    Select({source});
    ASSERT_EQ(Command_Transform(kTransformTypeReflect), 0);
    ASSERT_FALSE(Images().empty());
    GObj* image = Images().back();
    const PointD s = PointPosition(source), r = PointPosition(image);
    const PointD P = PointPosition(p), Q = PointPosition(q);
    const PointD d{Q.x - P.x, Q.y - P.y};
    const PointD half{(s.x + r.x) / 2 - P.x, (s.y + r.y) / 2 - P.y};
    const double scale = std::max({1.0, std::hypot(d.x, d.y), Distance(s, P)});
    const std::string at = " (trial " + std::to_string(trial) + ")";
    EXPECT_NEAR((d.x * half.y - d.y * half.x) / std::hypot(d.x, d.y), 0, 1e-9 * scale)
        << "half way on the mirror" << at;
    EXPECT_NEAR(((r.x - s.x) * d.x + (r.y - s.y) * d.y) / std::hypot(d.x, d.y), 0, 1e-9 * scale) << "square" << at;
    EXPECT_NEAR(Distance(r, P), Distance(s, P), 1e-9 * scale) << at;
  }
}

// --- custom transformations ------------------------------------------------------------------

TEST_F(TransformOracleTest, ACustomTransformationMapsAsTheConstructionItWasDefinedBy) {
  for (int trial = 0; trial < kTrials; ++trial) {
    ClearMarks();
    const Units units = RandomUnits();
    GObj* centre = RandomPoint(u"O");
    ASSERT_TRUE(Marks_Set(kMarkCentre, centre, nullptr, false));
    GObj* pre = RandomPoint(u"A");
    double angle = RandomShownAngle(units);
    if (angle == 0) angle = 1;
    GObj* rotated = TransformWith(kTransformTypeRotate, pre, [&](ParameterDefaults& w) {
      w.markedAngle[1] = 0;
      w.angles[1] = angle;
    });
    ASSERT_NE(rotated, nullptr);
    const double ratio = Uniform(0.3, 2.5);
    GObj* image = TransformWith(kTransformTypeDilate, rotated, [&](ParameterDefaults& w) {
      w.markedRatio = 0;
      w.scalars[0] = ratio;
      w.scalars[1] = 1;
    });
    ASSERT_NE(image, nullptr);
    const int32_t before = CountCustomTransformations(sketch_);
    Select({image, pre});
    dialogs_.dialogAnswers.push_back(true);
    dialogs_.dialogTexts.push_back(u"map" + std::u16string(1, char16_t(u'a' + trial)));
    Run(kDefineTransformationExecute, 0);
    ASSERT_EQ(CountCustomTransformations(sketch_), before + 1);

    // Applied to another point: turned about O by the angle, then scaled.
    GObj* target = RandomPoint(u"P");
    const PointD p = PointPosition(target), c = PointPosition(centre);
    const std::vector<GObj*> objectsBefore = [&] {
      std::vector<GObj*> all;
      for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) all.push_back(o);
      return all;
    }();
    Select({target});
    ApplyCustomTransformation(before);
    GObj* mapped = nullptr;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kPointKind && std::find(objectsBefore.begin(), objectsBefore.end(), o) == objectsBefore.end())
        mapped = o;
    }
    const PointD turned = TurnSeen({p.x - c.x, p.y - c.y}, Radians(units, angle));
    ExpectAt(mapped, {c.x + ratio * turned.x, c.y + ratio * turned.y},
             "custom transformation, trial " + std::to_string(trial));
  }
}

}  // namespace
}  // namespace vgp::testing
