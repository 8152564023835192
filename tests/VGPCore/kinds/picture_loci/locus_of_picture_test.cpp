// Loci whose traced object is a picture (samples of where the picture stood)
// or a traced picture (a family of meshes, each sample a copy of the mesh).

#include <cmath>
#include <cstring>
#include <vector>

#include "VGPCore/kinds/loci/array_samples.h"
#include "VGPCore/kinds/picture_loci/picture_locus_fixture.h"
#include "VGPCore/kinds/pictures/picture_shape.h"

namespace vgp::testing {
namespace {

class LocusOfPictureTest : public PictureLocusTest {
 protected:
  void SetUp() override {
    PictureLocusTest::SetUp();
    // Pictures and point arrays weigh 1: 160 / 16 = 10 samples.
    GlobalPreferences().locusSamples = 160;
    track_ = Segment(FreePoint(100, 400), FreePoint(500, 400));
    driver_ = OnPath(track_, 0);
  }
  // A 20 x 10 picture hung on the point.
  GObj* PictureOn(GObj* point) {
    PictureCreation creation;
    creation.displayWidth = creation.pixelWidth = 20;
    creation.displayHeight = creation.pixelHeight = 10;
    uint16_t flags = 0;
    GObj* picture =
        CreateConstrainedObject(0, ConstraintRow{kPictureOnPointRow}, List({point}), &creation, 0, true, false, &flags);
    EXPECT_NE(picture, nullptr);
    if (!picture) return nullptr;
    Picture_TakeHandle(PictureOf(picture), Entry(20, 10, 0xff0000ff));
    RecomputeObject(picture, nullptr, false);
    return picture;
  }
  template <class Sample>
  static std::vector<Sample> SamplesOf(const GObj* locus) {
    const PointArrayObject& array = Array(locus);
    std::vector<Sample> out(static_cast<size_t>(array.sampleCount));
    for (size_t i = 0; i < out.size(); ++i) std::memcpy(&out[i], array.samples + i * array.stride, sizeof out[i]);
    return out;
  }

  GObj* track_ = nullptr;
  GObj* driver_ = nullptr;
};

// Each sample keeps the picture's transform and bounds at one place of the
// driver: the first where the driver stands, the others 400 / 9 pixels apart
// (to the pixel).
TEST_F(LocusOfPictureTest, EachSampleKeepsWhereThePictureStoodAtOnePlaceOfTheDriver) {
  GObj* picture = PictureOn(driver_);
  ASSERT_NE(picture, nullptr);
  PictureSample own{};
  PictureShape_CopySample(picture, own);
  ASSERT_EQ(own.defined, 1);
  GObj* locus = Locus(track_, picture, driver_);
  ASSERT_NE(locus, nullptr);
  EXPECT_TRUE(locus->defined);
  const PointArrayObject& array = Array(locus);
  EXPECT_EQ(array.sampledKind, kPictureKind);
  EXPECT_EQ(array.shape, kShapePictures);
  EXPECT_EQ(array.stride, sizeof(PictureSample));
  const std::vector<PictureSample> samples = SamplesOf<PictureSample>(locus);
  ASSERT_EQ(samples.size(), 10u);
  for (size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(samples[i].defined, 1);
    // A picture hangs on its point's pixel.
    const double shift = std::round(400.0 * static_cast<double>(i) / 9);
    EXPECT_EQ(samples[i].transform[2], own.transform[2] + shift);
    EXPECT_NEAR(samples[i].transform[5], own.transform[5], 1e-9);
    for (int k : {0, 1, 3, 4}) EXPECT_EQ(samples[i].transform[k], own.transform[k]);
    EXPECT_EQ(samples[i].bounds.right - samples[i].bounds.left, own.bounds.right - own.bounds.left);
    EXPECT_EQ(samples[i].bounds.top, own.bounds.top);
  }
  EXPECT_EQ(samples.front().bounds, own.bounds);
  // The locus spans the picture's bounds (with the object's margin) from the
  // first place to the last.
  EXPECT_EQ(locus->bounds.left, picture->bounds.left);
  EXPECT_EQ(locus->bounds.right, picture->bounds.right + 400);
  EXPECT_EQ(locus->bounds.top, picture->bounds.top);
}

// A locus of a traced picture is a family of meshes: every sample owns a copy
// of the mesh as it was at one place of the driver, the first the mesh as it
// is now.
TEST_F(LocusOfPictureTest, AFamilyOfTracedPicturesCopiesTheMeshAtEachPlaceOfTheDriver) {
  GObj* traced = TracedPicture(FreePicture(Entry(8, 8, 0xff00ff00), {1, 0, 100, 0, 1, 100}), driver_);
  ASSERT_NE(traced, nullptr);
  ASSERT_TRUE(traced->defined);
  const PointArrayObject& mesh = Array(traced);
  const size_t meshBytes = size_t{mesh.stride} * static_cast<size_t>(mesh.sampleCount);
  const std::vector<uint8_t> meshNow(mesh.samples, mesh.samples + meshBytes);
  const Rect16 meshBounds = traced->bounds;

  GObj* family = Locus(track_, traced, driver_);
  ASSERT_NE(family, nullptr);
  EXPECT_TRUE(family->defined);
  EXPECT_EQ(Array(family).shape, kShapePointArrays);
  EXPECT_EQ(Array(family).stride, sizeof(PointArraySample));
  const std::vector<PointArraySample> slots = SamplesOf<PointArraySample>(family);
  ASSERT_EQ(slots.size(), 10u);
  ASSERT_EQ(slots[0].defined, 1);
  ASSERT_EQ(slots[0].bytes, meshBytes);
  EXPECT_EQ(std::memcmp(slots[0].samples, meshNow.data(), meshBytes), 0) << "the first copy is the mesh as it is";
  EXPECT_EQ(slots[0].bounds, meshBounds);
  for (size_t i = 1; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(slots[i].defined, 1);
    ASSERT_EQ(slots[i].bytes, meshBytes);
    EXPECT_NE(slots[i].samples, mesh.samples);
    EXPECT_NE(std::memcmp(slots[i].samples, meshNow.data(), meshBytes), 0);
    // The image is the midpoint of the pre-image and the driver: it moves
    // half as far as the driver, 200 / 9 pixels a sample.
    const double shift = 200.0 * static_cast<double>(i) / 9;
    EXPECT_NEAR(slots[i].bounds.left, meshBounds.left + shift, 1.0);
    EXPECT_NEAR(slots[i].bounds.right, meshBounds.right + shift, 1.0);
    EXPECT_EQ(slots[i].bounds.top, meshBounds.top);
  }
  EXPECT_EQ(std::memcmp(mesh.samples, meshNow.data(), meshBytes), 0) << "the traced picture got its mesh back";
}

}  // namespace
}  // namespace vgp::testing
