// Tools of the fourth generation stored their value givens as free points of a
// value genus: reading such a tool makes them value objects again, and leaves
// every other free point a point.

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/value_colors.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/records/value_object_params.h"

namespace vgp::testing {
namespace {

// Writes free points into streams of chosen kind and version, reads them back and checks which
// ones return as value objects. A table of cases varies stream kind, record version, file version
// and genus one against another, and a single loop runs them all on the same sketch, which
// therefore grows from case to case. The last test checks by itself the parameter defaults that
// such a converted object shows: an expression of one zero digit and display mode 3.
constexpr int32_t kValueReuseClass = 14;

class LegacyValueGiven : public ObjectRecordsTest {
 protected:
  void SetUp() override {
    ObjectRecordsTest::SetUp();
    RegisterValueKinds();
  }
  // These hooks are set through free functions and so are not tied to the fixture; left in place
  // they would carry over into the next test of the same process. They are cleared before the base
  // teardown.
  void TearDown() override {
    SetObjectValueReader(nullptr);
    SetReuseComparison(kValueReuseClass, nullptr);
    SetValueColorRoutines(nullptr, nullptr);
    ResetParameterSeries();
    InstallObjectKindServices(nullptr);
    ObjectRecordsTest::TearDown();
  }
};

struct StreamCase {
  const char* what;
  int32_t streamKind;
  int32_t recordVersion;
  int32_t fileVersion;
  int32_t genus;
  bool becomesValue;
};

// A point becomes a value when the stream is a tool, either of its two versions is 4 and the genus
// is a value genus. The second and third cases have only one version at 4, and each of the last
// three breaks a single condition.
constexpr StreamCase kCases[] = {
    {"parameter in a version-4 tool", kStreamKindTool, 4, 4, kParameterGenus, true},
    {"measured distance, record version 4", kStreamKindTool, 4, 5, kDistanceMeasurementGenus, true},
    {"angle parameter, file version 4", kStreamKindTool, 5, 4, kAngleParameterGenus, true},
    {"the measurement genus itself", kStreamKindTool, 4, 4, kMeasurementGenus, true},
    {"a current tool", kStreamKindTool, 5, 5, kParameterGenus, false},
    {"a page of version 4", kStreamKindPage, 4, 4, kParameterGenus, false},
    {"a plain point in a version-4 tool", kStreamKindTool, 4, 4, kPointOnPathGenus, false},
};

TEST_F(LegacyValueGiven, FreePointsOfAValueGenusInOldToolsAreReadAsValues) {
  for (const StreamCase& c : kCases) {
    SCOPED_TRACE(c.what);
    SetCurrentSketch(sketch_);
    // Points of earlier cases are still here, two more for each case, and must still be points:
    // the conversion belongs to the reading and leaves the written sketch alone.
    for (GObj* o : ObjectsOf(sketch_)) ASSERT_EQ(o->kind, kPointKind);
    GObj* given = FreePoint(40, 60);
    given->genus = c.genus;
    Label(given, u"t");
    // A point behind it shows that the stream goes on where it should.
    GObj* after = FreePoint(70, 90);
    FormatDescriptor format = InitFileVersionInfo(kSaveVersion4, 0);
    format.streamKind = c.streamKind;
    format.recordVersion = c.recordVersion;
    format.fileVersion = c.fileVersion;
    const Written written = WriteAll(format);
    const uint32_t count = static_cast<uint32_t>(ObjectsOf(sketch_).size());
    ASSERT_EQ(written.count, count);
    const Read read = ReadAll(written.bytes, format, count);
    ASSERT_FALSE(IsFailure(read.result)) << read.result;
    // Objects read are numbered from 1 in the order written, so the last two entries are this
    // case's pair: with a count of 2 they are entries 1 and 2.
    const GObj* first = read.objects[count - 1];
    const GObj* second = read.objects[count];
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->genus, c.genus);
    EXPECT_EQ(LabelTextOf(first), u"t");
    EXPECT_TRUE(first->defined);
    if (c.becomesValue) {
      ASSERT_EQ(first->kind, kValueKind);
      const ValuePart* part = ValuePartOf(first);
      // The stored position (40, 60) does not turn into a value: the object starts as the
      // one-token expression zero, while its label and genus are kept.
      EXPECT_EQ(part->displayMode, 3);
      EXPECT_TRUE(part->valueValid);
      EXPECT_EQ(part->value, 0.0);
      EXPECT_EQ(ValueObjectOf(first)->tokenCount, 1u);
    } else {
      ASSERT_EQ(first->kind, kPointKind);
      EXPECT_EQ(X(first), 40);
      EXPECT_EQ(Y(first), 60);
    }
    ASSERT_EQ(second->kind, kPointKind);
    EXPECT_EQ(X(second), X(after));
    EXPECT_EQ(Y(second), Y(after));
  }
}

TEST(ValueObjectInitParams, MakesTheExpressionZeroShowingTheLabel) {
  // Filled with other tokens and flags beforehand, so the checks show that the call replaces them
  // instead of adding to them. A null target is refused with false.
  ValueObjectParams params;
  params.tokens = {1, 2, 3};
  params.valueFlags = kValueShowsControls;
  ASSERT_TRUE(ValueObject_InitParams(kFormCalculation, &params));
  EXPECT_EQ(params.expressionClass, kFormCalculation);
  EXPECT_EQ(params.tokens, std::vector<ExpressionToken>{token::kDigit0});
  EXPECT_EQ(params.valueFlags, 0);
  EXPECT_EQ(params.displayMode, 3);
  EXPECT_EQ(params.precision, GlobalPreferences().sketch.precisions[2]);
  EXPECT_FALSE(ValueObject_InitParams(kFormCalculation, nullptr));
}

}  // namespace
}  // namespace vgp::testing
