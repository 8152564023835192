// Iterated images whose copies are whole objects: each copy of an iterated
// locus owns the locus's samples as they were at one step of the walk, is
// hit where the locus lent that copy would be, and is freed with the image;
// each copy of an iterated picture keeps the picture's transform at its step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/kinds/iteration/iteration_fixture.h"
#include "VGPCore/kinds/loci/array_samples.h"
#include "VGPCore/kinds/pictures/picture_fixture.h"
#include "VGPCore/kinds/pictures/picture_shape.h"

namespace vgp::testing {
namespace {

template <class Sample>
std::vector<Sample> CopiesOf(const GObj* image) {
  const IteratedImageObject* record = IteratedImageOf(image);
  std::vector<Sample> out(record ? record->capacity : 0);
  for (size_t i = 0; i < out.size(); ++i) std::memcpy(&out[i], record->samples + i * record->stride, sizeof out[i]);
  return out;
}

double CentreX(const Rect16& r) { return (r.left + r.right) / 2.0; }

class IteratedLocusTest : public IterationTest {
 protected:
  void SetUp() override {
    IterationTest::SetUp();
    saved_ = GlobalPreferences();
    GlobalPreferences().locusSamples = 64;
    // A circle about A through P; the midpoint of A and a point D running
    // round it traces a circle of half the radius about A. The map takes A
    // halfway to B.
    a_ = FreePoint(0, 200);
    b_ = FreePoint(160, 200);
    circle_ = Circle(a_, FreePoint(0, 300));
    driver_ = OnPath(circle_, 0.25);
    locus_ = Locus(circle_, Mid(a_, driver_), driver_);
    m_ = Mid(a_, b_);
  }
  void TearDown() override {
    GlobalPreferences() = saved_;
    IterationTest::TearDown();
  }
  PreferencesRecord saved_;
  GObj *a_ = nullptr, *b_ = nullptr, *circle_ = nullptr, *driver_ = nullptr, *locus_ = nullptr, *m_ = nullptr;
};

TEST_F(IteratedLocusTest, EachCopyOwnsTheLocusAsItWasAtItsStepAndIsHitThere) {
  const std::vector<ObjectState> before = StatesOf({a_, driver_, locus_});
  const IterationOutcome out = Iterate({a_, m_}, 1, 1, 3);
  ASSERT_NE(out.rule, nullptr);
  GObj* image = ImageOf(out, locus_);
  ASSERT_NE(image, nullptr);
  const std::vector<PointArraySample> copies = CopiesOf<PointArraySample>(image);
  ASSERT_EQ(copies.size(), 3u);
  const double expected[] = {80, 120, 140};
  for (size_t i = 0; i < copies.size(); ++i) {
    ASSERT_EQ(copies[i].defined, 1) << i;
    EXPECT_NE(copies[i].samples, nullptr);
    EXPECT_NE(copies[i].samples, copies[(i + 1) % 3].samples) << "each copy owns its samples";
    EXPECT_EQ(copies[i].bytes, PointArrayOf(locus_)->stride * static_cast<uint32_t>(PointArrayOf(locus_)->sampleCount));
    EXPECT_NEAR(CentreX(copies[i].bounds), expected[i], 2.0) << i;
  }
  EXPECT_TRUE(before == StatesOf({a_, driver_, locus_})) << "the locus and its chain are put back";
  EXPECT_EQ(image->defined, 1);

  // The last copy is a circle about (140, 200) (the circle through P grew as
  // A moved): its rim is hit, its centre and the locus's own rim, half the
  // first radius about (0, 200), are not.
  const auto hit = [&](int x, int y) {
    return KindDescriptorOf(image)->hitTest(SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, image);
  };
  const double along = std::hypot(140.0, 100.0) / 2 / std::sqrt(2.0);
  EXPECT_EQ(hit(static_cast<int>(std::lround(140 + along)), static_cast<int>(std::lround(200 + along))), 1);
  EXPECT_EQ(hit(140, 200), 0);
  EXPECT_EQ(hit(-50, 200), 0);
  EXPECT_TRUE(before == StatesOf({a_, driver_, locus_})) << "lending puts everything back";

  // A drag walks again: the copies follow, in buffers of the same size.
  Drag(b_, 320, 200);
  const std::vector<PointArraySample> moved = CopiesOf<PointArraySample>(image);
  EXPECT_NEAR(CentreX(moved[0].bounds), 160, 2.0);
  EXPECT_NEAR(CentreX(moved[2].bounds), 280, 2.0);
  Iteration_Destroy(out.rule);
}

TEST_F(IteratedLocusTest, LendingCopiesGivesTheImagesLookAndStopsWhenAsked) {
  const IterationOutcome out = Iterate({a_, m_}, 1, 1, 3);
  ASSERT_NE(out.rule, nullptr);
  GObj* image = ImageOf(out, locus_);
  ASSERT_NE(image, nullptr);
  image->color = 0x00abcdef;
  const uint32_t own = locus_->color;
  std::vector<uint32_t> colours;
  EXPECT_FALSE(IteratedImage_LendArrays(image, [&](GObj* lent) {
    colours.push_back(lent->color);
    return colours.size() < 2;
  }));
  EXPECT_EQ(colours, (std::vector<uint32_t>{0x00abcdef, 0x00abcdef}));
  EXPECT_EQ(locus_->color, own);
  Iteration_Destroy(out.rule);
}

class IteratedPictureTest : public IterationTest {
 protected:
  void SetUp() override {
    IterationTest::SetUp();
    pictures_.Begin();
  }
  void TearDown() override {
    // The objects give their pictures back before the table goes.
    Sketch_Destroy(sketch_);
    sketch_ = nullptr;
    SetCurrentSketch(nullptr);
    pictures_.End();
    IterationTest::TearDown();
  }
  GObj* PictureOn(GObj* anchor, int32_t handle) {
    PictureData* data = PictureTable_Get(handle);
    PictureCreation creation;
    creation.displayWidth = creation.pixelWidth = static_cast<int16_t>(data->pixelWidth);
    creation.displayHeight = creation.pixelHeight = static_cast<int16_t>(data->pixelHeight);
    uint16_t flags = 0;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{kPictureOnPointRow}, ParentList({anchor}), &creation, 0,
                                           true, false, &flags);
    if (!object) return nullptr;
    Picture_TakeHandle(PictureOf(object), handle);
    RecomputeObject(object, nullptr, false);
    return object;
  }
  PictureWorld pictures_;
};

TEST_F(IteratedPictureTest, EachCopyKeepsThePicturesPlaceAtItsStep) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(160, 0);
  GObj* picture = PictureOn(a, PictureEntry(20, 10, 0xff0000ff));
  ASSERT_NE(picture, nullptr);
  GObj* m = Mid(a, b);
  const PictureObject before = *PictureOf(picture);
  const IterationOutcome out = Iterate({a, m}, 1, 1, 3);
  ASSERT_NE(out.rule, nullptr);
  GObj* image = ImageOf(out, picture);
  ASSERT_NE(image, nullptr);
  const std::vector<PictureSample> copies = CopiesOf<PictureSample>(image);
  ASSERT_EQ(copies.size(), 3u);
  const double x[] = {80, 120, 140};
  for (size_t i = 0; i < copies.size(); ++i) {
    ASSERT_EQ(copies[i].defined, 1) << i;
    // The translation part of the transform follows the anchor.
    EXPECT_NEAR(copies[i].transform[2] - before.transform[2], x[i], 1e-9) << i;
  }
  EXPECT_EQ(std::memcmp(PictureOf(picture)->transform, before.transform, sizeof before.transform), 0);
  // The last copy is hit inside its pixels, the picture's own place is not.
  const auto hit = [&](double dx, double dy) {
    const SketchPoint q{static_cast<int16_t>(before.transform[2] + dx), static_cast<int16_t>(before.transform[5] + dy)};
    return KindDescriptorOf(image)->hitTest(q, image);
  };
  EXPECT_EQ(hit(145, 5), 1);
  EXPECT_EQ(hit(5, 5), 0);
  Iteration_Destroy(out.rule);
}

}  // namespace
}  // namespace vgp::testing
