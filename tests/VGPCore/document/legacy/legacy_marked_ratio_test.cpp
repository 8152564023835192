// Dilations by a marked ratio of the older generations (parent orders 7 and
// 8): each opens as the dilation of its source about its centre by the marked
// value over the document's one shared parameter (order 7) or by that
// parameter over the marked value (order 8), through a hidden ratio of its
// own; the image lands where the ratio stored with it puts it and follows
// its source and centre when they are dragged. Also the object table of a
// long document, whose parents lie blocks apart. The documents are laid out
// by the test's own writer of the older generations, in both byte orders.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/legacy/legacy_fixture.h"
#include "VGPCore/document/legacy/older_generation_writer.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/values/objects/parameters.h"

namespace vgp::testing {
namespace {

using namespace older;

constexpr int32_t kDilateByMarkedValueRow = 40;

class LegacyMarkedRatioTest : public OlderDocumentTest {
 protected:
  std::vector<GObj*> WithRow(int32_t row) const {
    std::vector<GObj*> found;
    for (GObj* o : OpenedObjects()) {
      if (o->constraint == row) found.push_back(o);
    }
    return found;
  }
  // The parameters the reader made itself (the marked value of these
  // documents is a parameter of the file's).
  std::vector<GObj*> Parameters() const {
    std::vector<GObj*> found;
    for (GObj* o : OpenedObjects()) {
      if (IsParameter(o) && o->visibility == kObjectHiddenBySystem) found.push_back(o);
    }
    return found;
  }
  static GObj* ParentOf(const GObj* o, size_t i) { return static_cast<GObj*>(PointerList_At(o->parents, i)); }
  static double ValueOf(const GObj* o) { return ValuePartOf(o)->value; }
  static void Drag(GObj* point, double x, double y) {
    Point_SetPosition(point, x, y, 1, nullptr, false);
    RecomputeObject(point, nullptr, false);
    RecomputeDependents(point);
  }
};

// A (100, 100), the centre B (200, 100) and the marked value 2; the image's
// record keeps the ratio it was drawn with when saved, and where.
OldObject Image(uint8_t cons, float savedRatio) {
  OldObject image;
  image.cons = cons;
  image.parents = {1, 2, 3};
  image.values[0] = savedRatio;
  image.data = PointData(200 + savedRatio * -100, 100);
  return image;
}

OldObject MarkedValue(uint16_t number) {
  OldObject value;
  value.cls = kClassText;
  value.genus = kGenusMeasure;
  value.data = NumberCalculation(number);
  return value;
}

TEST_F(LegacyMarkedRatioTest, EachOrderDilatesByItsRatioOverTheSharedParameterAndFollowsADrag) {
  struct Case {
    const char* name;
    uint8_t cons;
    float savedRatio;  // the marked value 2 over the parameter 1, or the parameter over it
    bool valueFirst;
  };
  const Case cases[] = {
      {"order 7", kConsMarkedRatioObjectFirst, 2.0f, true},
      {"order 8", kConsMarkedRatioParameterFirst, 0.5f, false},
  };
  for (const bool big : {false, true}) {
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + (big ? ", big-endian" : ", native");
      const Bytes file =
          Document({OldFreePoint(100, 100), OldFreePoint(200, 100), MarkedValue(2), Image(c.cons, c.savedRatio)}, big);
      EXPECT_EQ(OpenOld(file), 0) << name << ": nothing is dropped";
      // (The older platform's label styles are kept as stored, and said.)
      EXPECT_EQ(simplified_ & ~legacy_simplified::kOlderPlatformStyles, 0u) << name << ": the dilation is whole";
      const std::vector<GObj*> stored = OpenedObjects();
      const std::vector<GObj*> images = WithRow(kDilateByMarkedValueRow);
      ASSERT_EQ(images.size(), 1u) << name;
      GObj* image = images[0];
      GObj* a = stored[0];
      GObj* b = stored[1];
      GObj* value = stored[2];
      ASSERT_EQ(PointerList_Count(image->parents), 3u) << name;
      EXPECT_EQ(ParentOf(image, 0), a) << name << ": the source";
      EXPECT_EQ(ParentOf(image, 1), b) << name << ": the centre";

      // The ratio: hidden, over the value and the shared parameter in the
      // order's sense; the parameter is hidden and 1.
      GObj* ratio = ParentOf(image, 2);
      EXPECT_EQ(ratio->constraint, kCalculationRow) << name;
      EXPECT_EQ(ratio->visibility, kObjectHiddenBySystem) << name;
      const std::vector<GObj*> shared = Parameters();
      ASSERT_EQ(shared.size(), 1u) << name;
      EXPECT_DOUBLE_EQ(ValueOf(shared[0]), 1.0) << name;
      ASSERT_EQ(PointerList_Count(ratio->parents), 2u) << name;
      EXPECT_EQ(ParentOf(ratio, 0), c.valueFirst ? value : shared[0]) << name;
      EXPECT_EQ(ParentOf(ratio, 1), c.valueFirst ? shared[0] : value) << name;
      EXPECT_DOUBLE_EQ(ValueOf(ratio), c.savedRatio) << name << ": the ratio the document was saved with";

      // The image is where the saved ratio puts it: B + r (A - B).
      EXPECT_EQ(image->defined, 1) << name;
      EXPECT_NEAR(PointPosition(image).x, 200 + c.savedRatio * -100, 1e-6) << name;
      EXPECT_NEAR(PointPosition(image).y, 100, 1e-6) << name;

      // Dragging the source and then the centre moves the image with them.
      Drag(a, 100, 160);
      EXPECT_NEAR(PointPosition(image).x, 200 + c.savedRatio * -100, 1e-6) << name;
      EXPECT_NEAR(PointPosition(image).y, 100 + c.savedRatio * 60, 1e-6) << name;
      Drag(b, 140, 40);
      EXPECT_NEAR(PointPosition(image).x, 140 + c.savedRatio * (100 - 140), 1e-6) << name;
      EXPECT_NEAR(PointPosition(image).y, 40 + c.savedRatio * (160 - 40), 1e-6) << name;
      SetCurrentSketch(sketch_);
    }
  }
}

TEST_F(LegacyMarkedRatioTest, TheDilationsOfOneDocumentShareOneParameter) {
  for (const bool big : {false, true}) {
    const Bytes file = Document({OldFreePoint(100, 100), OldFreePoint(200, 100), MarkedValue(4),
                                 Image(kConsMarkedRatioObjectFirst, 4), Image(kConsMarkedRatioParameterFirst, 0.25f)},
                                big);
    EXPECT_EQ(OpenOld(file), 0) << big;
    const std::vector<GObj*> images = WithRow(kDilateByMarkedValueRow);
    ASSERT_EQ(images.size(), 2u) << big;
    ASSERT_EQ(Parameters().size(), 1u) << big;
    GObj* shared = Parameters()[0];
    EXPECT_EQ(ParentOf(ParentOf(images[0], 2), 1), shared) << big;
    EXPECT_EQ(ParentOf(ParentOf(images[1], 2), 0), shared) << big;
    EXPECT_NEAR(PointPosition(images[0]).x, 200 + 4 * -100, 1e-6) << big;
    EXPECT_NEAR(PointPosition(images[1]).x, 200 + 0.25 * -100, 1e-6) << big;
    SetCurrentSketch(sketch_);
  }
}

// The fixture documents of make_legacy_fixtures.py: A (150, 200) dilated
// about B (300, 200) by the marked value 2 (A', saved with 2) and by its
// inverse (A'', saved with 0.5), and a segment on A'.
TEST_F(LegacyMarkedRatioTest, TheFixtureDocumentsOpenWithEachImageWhereItsSavedRatioPutsIt) {
  for (const char* name : {"native_marked_ratio.bin", "bigendian_marked_ratio.bin"}) {
    EXPECT_EQ(OpenOld(LegacyFixture(name)), 0) << name;
    const std::vector<GObj*> images = WithRow(kDilateByMarkedValueRow);
    ASSERT_EQ(images.size(), 2u) << name;
    EXPECT_NEAR(PointPosition(images[0]).x, 0, 1e-6) << name;
    EXPECT_NEAR(PointPosition(images[1]).x, 225, 1e-6) << name;
    for (GObj* image : images) EXPECT_NEAR(PointPosition(image).y, 200, 1e-6) << name;
    const std::vector<GObj*> segments = WithRow(kSegmentRow);
    ASSERT_EQ(segments.size(), 1u) << name;
    EXPECT_EQ(segments[0]->defined, 1) << name;
    Drag(OpenedObjects()[0], 150, 260);
    EXPECT_NEAR(PointPosition(images[0]).y, 200 + 2 * 60, 1e-6) << name;
    EXPECT_NEAR(PointPosition(images[1]).y, 200 + 0.5 * 60, 1e-6) << name;
    SetCurrentSketch(sketch_);
  }
}

// Stored parents that are not (source, centre, value) have no counterpart:
// the image is dropped, the open says so, and nothing is made for it.
TEST_F(LegacyMarkedRatioTest, StoredParentsThatAreNotSourceCentreAndValueDropTheImage) {
  struct Case {
    const char* name;
    std::vector<uint16_t> parents;
  };
  const Case cases[] = {
      {"one parent", {1}},
      {"no value", {1, 2}},
      {"a point where the value belongs", {1, 2, 1}},
      {"a value where the centre belongs", {1, 3, 3}},
  };
  for (const bool big : {false, true}) {
    for (const Case& c : cases) {
      OldObject image = Image(kConsMarkedRatioObjectFirst, 2);
      image.parents = c.parents;
      EXPECT_EQ(OpenOld(Document({OldFreePoint(100, 100), OldFreePoint(200, 100), MarkedValue(2), image}, big)),
                kResultObjectsDropped)
          << c.name << big;
      EXPECT_EQ(OpenedObjects().size(), 3u) << c.name << big << ": no image and no hidden helpers";
      SetCurrentSketch(sketch_);
    }
  }
}

// A long document: its object table holds every object, and a parent named
// from many blocks away is found.
TEST_F(LegacyMarkedRatioTest, ALongDocumentFindsParentsFarBackInItsObjectTable) {
  constexpr uint16_t kPoints = 1500;
  std::vector<OldObject> objects;
  for (uint16_t i = 0; i < kPoints; ++i) objects.push_back(OldFreePoint(static_cast<float>(i % 700), i / 700 * 10.0f));
  OldObject segment;
  segment.cls = kClassStraight;
  segment.genus = kGenusNone;
  segment.cons = kConsSegment;
  segment.parents = {kPoints, 1};  // stored in the reverse of today's order
  segment.data = StraightData(kStraightSegment);
  objects.push_back(segment);
  for (const bool big : {false, true}) {
    EXPECT_EQ(OpenOld(Document(objects, big)), 0) << big;
    const std::vector<GObj*> opened = OpenedObjects();
    ASSERT_EQ(opened.size(), size_t{kPoints} + 1) << big;
    const GObj* made = opened.back();
    EXPECT_EQ(made->constraint, kSegmentRow) << big;
    EXPECT_EQ(ParentOf(made, 0), opened.front()) << big;
    EXPECT_EQ(ParentOf(made, 1), opened[kPoints - 1]) << big;
    SetCurrentSketch(sketch_);
  }
}

}  // namespace
}  // namespace vgp::testing
