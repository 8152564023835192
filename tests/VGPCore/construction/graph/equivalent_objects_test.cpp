// Reuse of equivalent objects: existing intersection points by root, equal transformed images and rotation chains.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"

namespace vgp::testing {
namespace {

constexpr int32_t kLineCircleFirst = 11;
constexpr int32_t kLineCircleSecond = 12;
constexpr int32_t kCircleCircleFirst = 13;
constexpr int32_t kCircleCircleSecond = 14;
constexpr int32_t kFixedVectorRow = 21;
constexpr int32_t kFixedVectorLayout = 1;
constexpr int32_t kFixedRotationLayout = 15;
constexpr int32_t kFixedRatioRow = 37;
constexpr int32_t kFixedRatioLayout = 20;

// Builds through the core's creation with reuse allowed, and tells what the
// creation answered.
class EquivalentObjectsTest : public RealKindsTest {
 protected:
  struct Built {
    GObj* object = nullptr;
    uint16_t flags = 99;
  };
  Built Make(int32_t row, std::initializer_list<GObj*> parents, ListHandle block = 0) {
    Built built;
    built.object =
        CreateConstrainedObject(0, ConstraintRow{row}, List(parents), nullptr, block, true, true, &built.flags);
    EXPECT_NE(built.object, nullptr) << "row " << row;
    if (built.object && built.flags == kCreatedNew) RecomputeObject(built.object, nullptr, false);
    return built;
  }
  static ListHandle Block(int32_t layout, const TransformBlock& block) {
    ListHandle list = 0;
    EXPECT_TRUE(TransformBlock_MakeList(layout, block, &list));
    return list;
  }
  // A turn by a user angle in degrees: counter-clockwise on the screen, so
  // the stored sine is negated. The stored angle itself is only shown.
  static ListHandle Turn(double degrees, double shownAngle, int32_t unit) {
    TransformBlock block;
    const double w = degrees * std::numbers::pi / 180;
    block.angle = {-std::sin(w), std::cos(w), shownAngle, unit};
    return Block(kFixedRotationLayout, block);
  }
  static ListHandle Turn(double degrees) { return Turn(degrees, degrees, 1); }
  Built Rotate(GObj* source, GObj* centre, double degrees) {
    return Make(kFixedRotationRow, {source, centre}, Turn(degrees));
  }
  static ListHandle Vector(double dxPixels, double dyPixels, double shownDx, int32_t unit) {
    TransformBlock block;
    block.first = {dxPixels, shownDx, unit};
    block.second = {dyPixels, dyPixels, 0};
    return Block(kFixedVectorLayout, block);
  }
  static bool At(const GObj* point, double x, double y) {
    return point->defined == 1 && std::fabs(X(point) - x) < 1e-9 && std::fabs(Y(point) - y) < 1e-9;
  }
};

// A line and a circle that both pass through the circle's defining point T:
// T is a parent of both, and it is one of the two roots. The line's direction
// decides which: root +1 (row 11) is met first along the line.
TEST_F(EquivalentObjectsTest, AnIntersectionIsTheExistingPointOnBothOnlyAtItsOwnRoot) {
  struct Case {
    const char* name;
    bool lineStartsAtT;
    int32_t row;
    bool reusesT;
    double x;  // where the point lies
  };
  const Case cases[] = {
      {"line from T, first root", true, kLineCircleFirst, true, 10},
      {"line from T, second root", true, kLineCircleSecond, false, -10},
      {"line towards T, first root", false, kLineCircleFirst, false, -10},
      {"line towards T, second root", false, kLineCircleSecond, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GObj* t = FreePoint(10, 0);
    GObj* circle = Circle(FreePoint(0, 0), t);
    GObj* far = FreePoint(-20, 0);
    GObj* line = c.lineStartsAtT ? Line(t, far) : Line(far, t);
    const Built built = Make(c.row, {line, circle});
    EXPECT_EQ(built.object == t, c.reusesT);
    EXPECT_EQ(built.flags, c.reusesT ? kReusedVisible : kCreatedNew);
    EXPECT_TRUE(At(built.object, c.x, 0));
    // The same construction again is the point just answered, found among
    // the children when it was built, or as the point on both when it was T.
    const Built again = Make(c.row, {line, circle});
    EXPECT_EQ(again.object, built.object);
    EXPECT_EQ(again.flags, kReusedVisible);
  }
}

TEST_F(EquivalentObjectsTest, TheSecondTryLooksPastAPointOnBothThatIsTheOtherRoot) {
  // Both roots are points on both objects: T as the circle's defining point,
  // U as a point built at the other root and then used by the line.
  GObj* t = FreePoint(10, 0);
  GObj* circle = Circle(FreePoint(0, 0), t);
  GObj* u = Make(kLineCircleFirst, {Line(FreePoint(0, -20), FreePoint(0, 20)), circle}).object;
  ASSERT_TRUE(At(u, 0, -10));
  // The line through T and U meets the circle first at T, then at U.
  GObj* chord = Line(t, u);
  const Built first = Make(kLineCircleFirst, {chord, circle});
  const Built second = Make(kLineCircleSecond, {chord, circle});
  EXPECT_EQ(first.object, t);
  EXPECT_EQ(second.object, u);
  EXPECT_EQ(second.flags, kReusedVisible);
}

TEST_F(EquivalentObjectsTest, TwoCirclesThroughOnePointReuseItAtItsRootAndBothWhenTheyTouch) {
  struct Case {
    const char* name;
    double otherCentreX, otherCentreY;
    int32_t row;
    bool reusesT;
    double x, y;
  };
  // T = (10, 0) lies on both. Root 1 lies on the left of the way from the
  // first centre to the second as seen on the screen.
  const Case cases[] = {
      {"crossing, left root", 10, 10, kCircleCircleFirst, true, 10, 0},
      {"crossing, right root", 10, 10, kCircleCircleSecond, false, 0, 10},
      {"touching, first row", 30, 0, kCircleCircleFirst, true, 10, 0},
      {"touching, second row", 30, 0, kCircleCircleSecond, true, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GObj* t = FreePoint(10, 0);
    GObj* a = Circle(FreePoint(0, 0), t);
    GObj* b = Circle(FreePoint(c.otherCentreX, c.otherCentreY), t);
    const Built built = Make(c.row, {a, b});
    EXPECT_EQ(built.object == t, c.reusesT);
    EXPECT_TRUE(At(built.object, c.x, c.y));
  }
}

TEST_F(EquivalentObjectsTest, AnUndefinedParentReusesNoPointOnBoth) {
  GObj* t = FreePoint(10, 0);
  // The centre is where a line misses a circle: undefined, and so is the
  // circle about it, though T is still its defining point.
  GObj* missed = Circle(FreePoint(0, 0), FreePoint(5, 0));
  GObj* centre = Make(kLineCircleFirst, {Line(FreePoint(100, 50), FreePoint(200, 50)), missed}).object;
  ASSERT_EQ(centre->defined, 0);
  GObj* circle = Circle(centre, t);
  ASSERT_EQ(circle->defined, 0);
  GObj* line = Line(t, FreePoint(-20, 0));
  const Built built = Make(kLineCircleFirst, {line, circle});
  EXPECT_NE(built.object, t);
  EXPECT_EQ(built.flags, kCreatedNew);
  EXPECT_EQ(built.object->defined, 0);
}

TEST_F(EquivalentObjectsTest, TransformedImagesAreTheSameWhenWhatTheirRuleComparesIsEqual) {
  GObj* p = FreePoint(10, 20);
  GObj* centre = FreePoint(0, 0);
  const GObj* moved = Make(kFixedVectorRow, {p}, Vector(30, 5, 30, 0)).object;
  const GObj* turned = Rotate(p, centre, 90).object;
  TransformBlock half;
  half.ratio = 0.5;
  const GObj* shrunk = Make(kFixedRatioRow, {p, centre}, Block(kFixedRatioLayout, half)).object;
  ASSERT_TRUE(At(moved, 40, 15));
  ASSERT_TRUE(At(turned, 20, -10));
  ASSERT_TRUE(At(shrunk, 5, 10));

  struct Case {
    const char* name;
    int32_t row;
    bool withCentre;
    ListHandle block;
    const GObj* expected;  // null: a new image
  };
  TransformBlock third;
  third.ratio = 1.0 / 3;
  const Case cases[] = {
      // Only the pixels of a distance count, not the unit it was typed in.
      {"same pixels", kFixedVectorRow, false, Vector(30, 5, 30, 0), moved},
      {"same pixels in another unit", kFixedVectorRow, false, Vector(30, 5, 0.79375, 1), moved},
      {"other dx", kFixedVectorRow, false, Vector(31, 5, 31, 0), nullptr},
      {"other dy", kFixedVectorRow, false, Vector(30, 6, 30, 0), nullptr},
      // Only the sine and cosine of a turn count, not the angle as shown.
      {"same turn", kFixedRotationRow, true, Turn(90), turned},
      {"same turn shown in radians", kFixedRotationRow, true, Turn(90, std::numbers::pi / 2, 0), turned},
      {"other turn", kFixedRotationRow, true, Turn(91), nullptr},
      {"same ratio", kFixedRatioRow, true, Block(kFixedRatioLayout, half), shrunk},
      {"other ratio", kFixedRatioRow, true, Block(kFixedRatioLayout, third), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built built = c.withCentre ? Make(c.row, {p, centre}, c.block) : Make(c.row, {p}, c.block);
    if (c.expected) {
      EXPECT_EQ(built.object, c.expected);
      EXPECT_EQ(built.flags, kReusedVisible);
    } else {
      EXPECT_NE(built.object, moved);
      EXPECT_NE(built.object, turned);
      EXPECT_NE(built.object, shrunk);
      EXPECT_EQ(built.flags, kCreatedNew);
    }
  }
}

TEST_F(EquivalentObjectsTest, RotationsThatAddUpToWholeTurnsGiveBackThePreImage) {
  struct Case {
    const char* name;
    std::vector<double> turns;
    bool closes;  // the last rotation answers the pre-image
  };
  const Case cases[] = {
      {"3 x 120", {120, 120, 120}, true},
      {"4 x 90", {90, 90, 90, 90}, true},
      {"3 x 100", {100, 100, 100}, false},
      {"-45, 45", {-45, 45}, true},
      {"200, 200, -40", {200, 200, -40}, true},
      {"2 x 180", {180, 180}, true},
      // A whole turn with no rotation behind it is a rotation of its own.
      {"360 alone", {360}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GObj* p = FreePoint(10, 20);
    GObj* centre = FreePoint(0, 0);
    GObj* image = p;
    Built built;
    for (double degrees : c.turns) {
      built = Rotate(image, centre, degrees);
      image = built.object;
    }
    EXPECT_EQ(built.object == p, c.closes);
    EXPECT_EQ(built.flags, c.closes ? kReusedVisible : kCreatedNew);
  }
}

TEST_F(EquivalentObjectsTest, ARotationChainCountsOnlyFixedTurnsAboutTheSameCentre) {
  GObj* p = FreePoint(10, 20);
  GObj* c = FreePoint(0, 0);
  GObj* d = FreePoint(5, 5);
  // About another centre the chain is broken.
  GObj* r1 = Rotate(p, c, 180).object;
  EXPECT_NE(Rotate(r1, d, 180).object, p);
  // The chain's turns close at the first link that makes them whole: r3
  // undoes r2 and gives back r1, not p.
  GObj* r2 = Rotate(r1, c, 90).object;
  EXPECT_EQ(Rotate(r2, c, 270).object, r1);
}

}  // namespace
}  // namespace vgp::testing
