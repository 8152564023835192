// Loci of loci (families of curves): each sample owns a copy of the traced
// locus's samples as they were at one place of the outer driver; hits are
// tested by lending each copy back to the traced locus, which gets every
// lent field back; copies are freed with the family.

#include <algorithm>
#include <cmath>
#include <vector>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/document/streams/record_write_format.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/loci/array_samples.h"
#include "VGPCore/kinds/loci/locus_fixture.h"

namespace vgp::testing {
namespace {

class LocusFamilyTest : public LocusTest {
 protected:
  void SetUp() override {
    LocusTest::SetUp();
    saved_ = GlobalPreferences();
    GlobalPreferences().locusSamples = 160;  // a family of point arrays: 160 / 16 = 10 copies
    GlobalPreferences().maximumSamples = 250'000;
    // D runs round the circle about (300, 200) of radius 100; F runs along
    // y = 400 from x = 100 to 500. The midpoint of F and D traces a circle of
    // radius 50 about the midpoint of F and the centre.
    circle_ = Circle(FreePoint(300, 200), FreePoint(400, 200));
    round_ = OnPath(circle_, 0.3);
    track_ = Segment(FreePoint(100, 400), FreePoint(500, 400));
    along_ = OnPath(track_, 0.5);
    inner_ = Locus(circle_, Mid(along_, round_), round_);
  }
  void TearDown() override {
    GlobalPreferences() = saved_;
    LocusTest::TearDown();
  }
  static std::vector<PointArraySample> Slots(const GObj* family) {
    const PointArrayObject& array = Array(family);
    std::vector<PointArraySample> slots(static_cast<size_t>(array.sampleCount));
    for (size_t i = 0; i < slots.size(); ++i) std::memcpy(&slots[i], array.samples + i * array.stride, sizeof slots[i]);
    return slots;
  }
  static std::vector<PointLocusSample> Copy(const PointArraySample& slot) {
    std::vector<PointLocusSample> out(slot.bytes / sizeof(PointLocusSample));
    std::memcpy(out.data(), slot.samples, slot.bytes);
    return out;
  }

  PreferencesRecord saved_;
  GObj* circle_ = nullptr;
  GObj* round_ = nullptr;
  GObj* track_ = nullptr;
  GObj* along_ = nullptr;
  GObj* inner_ = nullptr;
};

TEST_F(LocusFamilyTest, EachSampleOwnsTheTracedLocusAsItWasAtOnePlaceOfTheDriver) {
  ASSERT_NE(inner_, nullptr);
  const ObjectState innerBefore = ObjectState::Of(inner_);
  GObj* family = Locus(track_, inner_, along_);
  ASSERT_NE(family, nullptr);
  EXPECT_TRUE(family->defined);
  EXPECT_EQ(Array(family).shape, kShapePointArrays);
  EXPECT_EQ(Array(family).stride, sizeof(PointArraySample));
  EXPECT_TRUE(ObjectState::Of(inner_) == innerBefore) << "the traced locus was not put back";
  const std::vector<PointArraySample> slots = Slots(family);
  ASSERT_EQ(slots.size(), 10u);
  double lastCentre = -1;
  for (size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(slots[i].defined, 1);
    ASSERT_NE(slots[i].samples, Array(inner_).samples);
    const std::vector<PointLocusSample> copy = Copy(slots[i]);
    ASSERT_EQ(copy.size(), static_cast<size_t>(Array(inner_).sampleCount));
    // F at x runs along the track: the copy is the circle about ((x + 300) / 2, 300).
    double low = 1e9;
    double high = -1e9;
    for (const PointLocusSample& s : copy) {
      low = std::min(low, s.x);
      high = std::max(high, s.x);
    }
    const double centre = (low + high) / 2;
    for (const PointLocusSample& s : copy) {
      ASSERT_NE(s.state, kSampleUndefined);
      EXPECT_NEAR(std::hypot(s.x - centre, s.y - 300), 50, 0.05);
    }
    EXPECT_GT(centre, lastCentre) << "the copies follow F along the track";
    lastCentre = centre;
    EXPECT_GE(slots[i].bounds.left, static_cast<int16_t>(centre - 52));
    EXPECT_LE(slots[i].bounds.right, static_cast<int16_t>(centre + 52));
  }
  EXPECT_LE(family->bounds.left, slots.front().bounds.left);
  EXPECT_GE(family->bounds.right, slots.back().bounds.right);
}

// Copies are reused when the size stays and replaced when it changes; the
// fixture's count of live blocks catches any copy left behind.
TEST_F(LocusFamilyTest, CopiesFollowDragsAndCountChangesAndGoWithTheFamily) {
  GObj* family = Locus(track_, inner_, along_);
  ASSERT_NE(family, nullptr);
  const uint8_t* firstCopy = Slots(family)[0].samples;
  Resample(family);
  EXPECT_EQ(Slots(family)[0].samples, firstCopy) << "a copy of the same size is written in place";
  ASSERT_TRUE(PointArray_StepSampleCount(inner_, true));
  Resample(family);
  EXPECT_EQ(Slots(family)[0].bytes, static_cast<uint32_t>(Array(inner_).sampleCount) * sizeof(PointLocusSample));
  ASSERT_TRUE(PointArray_StepSampleCount(family, false));
  EXPECT_EQ(Array(family).sampleCount, 7);
  ASSERT_TRUE(PointArray_ClampSampleCount(family, 12));
  EXPECT_EQ(Slots(family).size(), 12u);
  for (const PointArraySample& slot : Slots(family)) EXPECT_EQ(slot.defined, 1);
}

TEST_F(LocusFamilyTest, AHitOnAnyCopyHitsTheFamilyAndTheTracedLocusGetsEverythingBack) {
  GObj* family = Locus(track_, inner_, along_);
  ASSERT_NE(family, nullptr);
  family->style[0] = 3;
  family->color = 0x123456;
  const ObjectState innerBefore = ObjectState::Of(inner_);
  const PointArraySample last = Slots(family).back();
  const PointLocusSample on = Copy(last)[3];
  EXPECT_EQ(HitTestAt(family, static_cast<int>(std::lround(on.x)), static_cast<int>(std::lround(on.y))), 1);
  EXPECT_EQ(HitTestAt(family, 10, 10), 0);
  EXPECT_TRUE(ObjectState::Of(inner_) == innerBefore);

  // What the traced locus wears while it is lent.
  std::vector<int32_t> widths;
  std::vector<uint32_t> colours;
  std::vector<int32_t> counts;
  std::vector<int32_t> handles;
  PointArraySample_Lend(family, [&](GObj* lent) {
    EXPECT_EQ(lent, inner_);
    widths.push_back(lent->style[0]);
    colours.push_back(lent->color);
    counts.push_back(Array(lent).sampleCount);
    handles.push_back(Array(lent).endHandles);
    return widths.size() < 4;
  });
  EXPECT_EQ(widths, (std::vector<int32_t>(4, 3))) << "the walk stops when asked";
  EXPECT_EQ(colours, (std::vector<uint32_t>(4, 0x123456)));
  EXPECT_EQ(counts, (std::vector<int32_t>(4, Array(inner_).sampleCount)));
  EXPECT_EQ(handles, (std::vector<int32_t>(4, 0)));
  EXPECT_TRUE(ObjectState::Of(inner_) == innerBefore);
}

// Files before version 5 trace no point arrays: a family cannot be written to
// them, while a locus of a point can, and both can in version 5.
TEST_F(LocusFamilyTest, AFamilyCannotBeWrittenToAFileBeforeVersion5) {
  ASSERT_NE(inner_, nullptr);
  GObj* family = Locus(track_, inner_, along_);
  ASSERT_NE(family, nullptr);
  const ClassDescriptor* kind = KindDescriptorOf(family);
  ASSERT_NE(kind->writeHook, nullptr);
  struct Case {
    GObj* locus;
    int32_t fileVersion;
    int32_t result;
  };
  for (const Case& c : {Case{family, 4, kResultNotSaveable}, Case{family, 5, kResultOk}, Case{inner_, 4, kResultOk},
                        Case{inner_, 5, kResultOk}}) {
    FormatDescriptor format{};
    format.fileVersion = c.fileVersion;
    ScopedRecordWriteFormat writing(format);
    EXPECT_EQ(kind->writeHook(c.locus, 0), c.result)
        << (c.locus == family ? "family" : "locus of a point") << " in version " << c.fileVersion;
    EXPECT_EQ(kind->writeHook(c.locus, 1), kResultOk) << "only the check before writing refuses";
  }
  EXPECT_EQ(kind->writeHook(family, 0), kResultOk) << "no format in force: nothing is being written";
}

}  // namespace
}  // namespace vgp::testing
