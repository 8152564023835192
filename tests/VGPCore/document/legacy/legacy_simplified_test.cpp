// Older objects that this generation can only rebuild in a nearer form: a
// dilation by a marked ratio, an animate button with motion records, texts
// whose wrap width no known field holds, and the older platform's styles.
// Each is kept (never dropped) and the open's outcome names what was
// simplified. The documents are laid out field by field, in both byte
// orders, by the test's own writer of the older generations.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/legacy/legacy_fixture.h"
#include "VGPCore/document/legacy/older_generation_writer.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp::testing {
namespace {

using namespace older;

OldObject OldFreePoint(float x, float y, std::string label = {}) {
  OldObject o;
  o.data = PointData(x, y);
  o.label = std::move(label);
  return o;
}

class LegacySimplifiedTest : public LegacyDocumentTest {
 protected:
  // Opens the document; the result, and the simplifications in simplified_.
  int32_t OpenOld(const Bytes& bytes) {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(Bytes(bytes), h), 0);
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentFile(h, nullptr, false, &opened_, outcome);
    Stream_CloseMemory(h);
    simplified_ = outcome.legacySimplified;
    if (opened_) SetCurrentSketch(OpenedPage());
    return result;
  }
  void TearDown() override {
    SetCurrentSketch(sketch_);
    LegacyDocumentTest::TearDown();
  }
  uint32_t simplified_ = 0;
};

const PointObject* PointOf(const GObj* o) {
  return o && o->kind == kPointKind ? reinterpret_cast<const PointObject*>(o) : nullptr;
}

struct MarkedRatioCase {
  const char* name;
  uint8_t cons;
  uint16_t third;      // the third stored parent
  int32_t row;         // the dilation built
  size_t parentCount;  // its parents
  double x;            // where the image of A about B lands
};

TEST_F(LegacySimplifiedTest, ADilationByAMarkedRatioIsKeptAsTheNearestDilation) {
  // A (100, 100), B (200, 100), a calculation 2; the saved ratio was 0.5.
  const std::vector<MarkedRatioCase> cases = {
      {"by the marked value", kConsMarkedRatioObjectFirst, 3, 40, 3, 0.0},
      {"by the marked value, parameter first", kConsMarkedRatioParameterFirst, 3, 40, 3, 0.0},
      {"a third parent that is no value: the saved ratio", kConsMarkedRatioObjectFirst, 1, 37, 2, 150.0},
  };
  for (const bool big : {false, true}) {
    for (const MarkedRatioCase& c : cases) {
      const std::string name = std::string(c.name) + (big ? ", big-endian" : ", native");
      OldObject calculation;
      calculation.cls = kClassText;
      calculation.genus = kGenusMeasure;
      calculation.data = NumberCalculation(2);
      OldObject image;
      image.cons = c.cons;
      image.parents = {1, 2, c.third};
      image.values[0] = 0.5f;
      image.data = PointData(0, 0);
      const Bytes file = Document({OldFreePoint(100, 100), OldFreePoint(200, 100), calculation, image}, big);
      EXPECT_EQ(OpenOld(file), 0) << name << ": nothing is dropped";
      ASSERT_NE(opened_, nullptr) << name;
      const std::vector<GObj*> objects = OpenedObjects();
      ASSERT_EQ(objects.size(), 4u) << name;
      GObj* made = objects[3];
      EXPECT_EQ(made->constraint, c.row) << name;
      ASSERT_EQ(PointerList_Count(made->parents), c.parentCount) << name;
      EXPECT_EQ(PointerList_At(made->parents, 0), objects[0]) << name << ": the source";
      EXPECT_EQ(PointerList_At(made->parents, 1), objects[1]) << name << ": the centre";
      const PointObject* p = PointOf(made);
      ASSERT_NE(p, nullptr) << name;
      EXPECT_EQ(made->defined, 1) << name;
      EXPECT_NEAR(p->x, c.x, 1e-4) << name;
      EXPECT_NEAR(p->y, 100, 1e-4) << name;
      EXPECT_TRUE(simplified_ & legacy_simplified::kMarkedRatioDilation) << name << ": the user is told";
      SetCurrentSketch(sketch_);
    }
  }
}

TEST_F(LegacySimplifiedTest, AMarkedRatioDilationWithoutASourceAndCentreIsDroppedAndReported) {
  OldObject image;
  image.cons = kConsMarkedRatioObjectFirst;
  image.parents = {1};
  image.data = PointData(0, 0);
  for (const bool big : {false, true}) {
    EXPECT_EQ(OpenOld(Document({OldFreePoint(100, 100), image}, big)), kResultObjectsDropped) << big;
    EXPECT_EQ(OpenedObjects().size(), 1u) << big;
    SetCurrentSketch(sketch_);
  }
}

TEST_F(LegacySimplifiedTest, AnAnimateButtonKeepsItsTargetsWithDefaultMotion) {
  for (const bool big : {false, true}) {
    OldObject button;
    button.cls = kClassButton;
    button.genus = 0;
    button.cons = kConsButton;
    button.parents = {2, 1};
    button.x = 30;
    button.y = 320;
    button.label = "Go";
    button.data = ButtonData(kOldAnimate, 2);
    EXPECT_EQ(OpenOld(Document({OldFreePoint(100, 100), OldFreePoint(200, 100), button}, big)), 0) << big;
    ASSERT_NE(opened_, nullptr);
    const std::vector<GObj*> objects = OpenedObjects();
    ASSERT_EQ(objects.size(), 3u) << big;
    const ButtonObject* made = ButtonOf(objects[2]);
    ASSERT_NE(made, nullptr) << big;
    EXPECT_EQ(made->type, kAnimateButton) << big;
    EXPECT_EQ(made->x, 30) << big;
    EXPECT_EQ(made->y, 320) << big;
    // The stored targets come in the reverse of today's order.
    ASSERT_EQ(PointerList_Count(objects[2]->parents), 2u) << big;
    EXPECT_EQ(PointerList_At(objects[2]->parents, 0), objects[0]) << big;
    EXPECT_EQ(PointerList_At(objects[2]->parents, 1), objects[1]) << big;
    size_t settings = 0;
    EXPECT_NE(Button_AnimationSettings(objects[2], &settings), nullptr) << big;
    EXPECT_EQ(settings, 2u) << big << ": one default setting per target";
    EXPECT_TRUE(simplified_ & legacy_simplified::kAnimateButtonSettings) << big;
    SetCurrentSketch(sketch_);
  }
}

TEST_F(LegacySimplifiedTest, TextsOpenUnwrappedAndTheUserIsTold) {
  for (const bool big : {false, true}) {
    OldObject text;
    text.cls = kClassText;
    text.genus = 0;
    text.x = 50;
    text.y = 60;
    text.data = TextData("Hello there");
    EXPECT_EQ(OpenOld(Document({text}, big)), 0) << big;
    ASSERT_EQ(OpenedObjects().size(), 1u) << big;
    const TextObject* made = TextObjectOf(OpenedObjects()[0]);
    ASSERT_NE(made, nullptr) << big;
    EXPECT_NE(PrintMfs(made->caption).find(u"Hello there"), std::u16string::npos) << big;
    EXPECT_TRUE(simplified_ & legacy_simplified::kTextWrapWidth) << big;
    SetCurrentSketch(sketch_);
  }
}

TEST_F(LegacySimplifiedTest, TheOlderPlatformsStylesAreKeptAsStoredAndNamed) {
  const std::vector<OldObject> objects = {OldFreePoint(100, 100, "A")};
  EXPECT_EQ(OpenOld(Document(objects, true)), 0);
  ASSERT_EQ(OpenedObjects().size(), 1u);
  EXPECT_EQ(OpenedObjects()[0]->appearance.fields[kStyleSize], 12) << "the stored size";
  EXPECT_EQ(simplified_, legacy_simplified::kOlderPlatformStyles);
  SetCurrentSketch(sketch_);
  EXPECT_EQ(OpenOld(Document(objects, false)), 0);
  EXPECT_EQ(simplified_, 0u) << "a native file's styles are today's";
}

}  // namespace
}  // namespace vgp::testing
