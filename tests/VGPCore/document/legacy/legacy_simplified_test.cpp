// Older objects that this generation can only rebuild in a nearer form: a
// dilation by a marked ratio, an animate button with motion records, texts
// whose wrap width no known field holds, and the older platform's styles.
// Each is kept (never dropped) and the open's outcome names what was
// simplified. The documents are laid out here, field by field, in both byte
// orders.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/legacy/legacy_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes value's low `width` bytes at `at` in the given byte order.
void Put(Bytes& b, size_t at, uint32_t value, size_t width, bool big) {
  for (size_t i = 0; i < width; ++i) {
    const uint8_t byte = static_cast<uint8_t>(value >> (8 * i));
    b[big ? at + width - 1 - i : at + i] = byte;
  }
}
void PutF32(Bytes& b, size_t at, float value, bool big) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  Put(b, at, bits, 4, big);
}
Bytes Append(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr uint8_t kClassText = 0;
constexpr uint8_t kClassPoint = 1;
constexpr uint8_t kClassButton = 7;
constexpr uint16_t kGenusPoint = 3;
constexpr uint16_t kGenusMeasure = 14;
constexpr uint8_t kConsFree = 0;
constexpr uint8_t kConsButton = 28;
constexpr uint8_t kConsMarkedRatioObjectFirst = 57;
constexpr uint8_t kConsMarkedRatioParameterFirst = 58;
constexpr uint8_t kOldAnimate = 3;
constexpr uint8_t kMeasureCalculation = 12;

struct OldObject {
  uint8_t cls = kClassPoint;
  uint16_t genus = kGenusPoint;
  uint8_t cons = kConsFree;
  std::vector<uint16_t> parents;
  float values[2] = {0, 0};
  int16_t x = 0;
  int16_t y = 0;
  std::string label;
  std::function<Bytes(bool big)> data;
};

Bytes NativeRecord(const OldObject& o, uint32_t byteCount) {
  Bytes r(116);
  Put(r, 0, o.genus, 2, false);
  Put(r, 2, byteCount, 4, false);
  Put(r, 8, static_cast<uint16_t>(o.x), 2, false);
  Put(r, 10, static_cast<uint16_t>(o.y), 2, false);
  Put(r, 16, static_cast<uint32_t>(o.parents.size()), 2, false);
  PutF32(r, 18, o.values[0], false);
  PutF32(r, 36, o.values[1], false);
  Put(r, 26, 12, 2, false);
  r[28] = o.cls;
  r[30] = o.cons;
  r[32] = 1;
  r[40] = o.label.empty() ? 0 : 1;
  std::memcpy(&r[41], o.label.data(), o.label.size());
  return r;
}

Bytes BigRecord(const OldObject& o) {
  Bytes r(136);
  Put(r, 0, static_cast<uint16_t>(o.y), 2, true);  // vertical first
  Put(r, 2, static_cast<uint16_t>(o.x), 2, true);
  Put(r, 8, static_cast<uint32_t>(o.parents.size()), 2, true);
  PutF32(r, 10, o.values[0], true);
  PutF32(r, 52, o.values[1], true);
  Put(r, 14, o.genus, 2, true);
  Put(r, 20, 12, 2, true);
  r[40] = o.cons;
  r[43] = o.cls;
  r[47] = 1;
  r[56] = o.label.empty() ? 0 : 1;
  r[58] = static_cast<uint8_t>(o.label.size());
  std::memcpy(&r[59], o.label.data(), o.label.size());
  return r;
}

Bytes Header(uint32_t count, bool big) {
  if (big) {
    Bytes h(4 + 356);
    Put(h, 0, count, 4, true);
    Put(h, 4, 12, 2, true);                       // version
    const int16_t frame[4] = {20, 10, 520, 710};  // top, left, bottom, right
    for (size_t i = 0; i < 4; ++i) Put(h, 6 + 2 * i, static_cast<uint16_t>(frame[i]), 2, true);
    h[4 + 334] = 2;  // radians
    h[4 + 335] = 2;  // pixels
    return h;
  }
  Bytes h(4 + 322);
  std::memcpy(h.data(), "VGPk", 4);
  Put(h, 4, count, 4, false);
  Put(h, 8, 11, 2, false);
  Put(h, 12, 326, 2, false);
  const int16_t window[4] = {10, 20, 640, 480};
  for (size_t i = 0; i < 4; ++i) Put(h, 14 + 2 * i, static_cast<uint16_t>(window[i]), 2, false);
  h[4 + 318] = 2;  // radians
  h[4 + 319] = 2;  // pixels
  return h;
}

Bytes Document(const std::vector<OldObject>& objects, bool big) {
  Bytes file = Header(static_cast<uint32_t>(objects.size()), big);
  for (const OldObject& o : objects) {
    const Bytes data = o.data ? o.data(big) : Bytes{};
    Bytes parents(2 * o.parents.size());
    for (size_t i = 0; i < o.parents.size(); ++i) Put(parents, 2 * i, o.parents[i], 2, big);
    const Bytes record =
        big ? BigRecord(o) : NativeRecord(o, static_cast<uint32_t>(116 + data.size() + parents.size()));
    file = Append(Append(Append(file, record), data), parents);
  }
  if (!big) file = Append(file, Bytes(6));  // the trailer's end
  return file;
}

std::function<Bytes(bool)> PointData(float x, float y) {
  return [x, y](bool big) {
    Bytes d(12);
    PutF32(d, 0, x, big);
    PutF32(d, 4, y, big);
    return d;
  };
}

// A calculation of one plain number.
std::function<Bytes(bool)> NumberCalculation(uint16_t number) {
  return [number](bool big) {
    Bytes d(7);
    d[4] = kMeasureCalculation;
    if (big) d = Append(d, Bytes(1 + 255 + 1 + 251 + 1 + 251));
    d = Append(d, Bytes(big ? 6 : 5));
    Bytes tokens(4);
    Put(tokens, 0, 1, 2, big);
    Put(tokens, 2, number, 2, big);
    return Append(d, tokens);
  };
}

std::function<Bytes(bool)> ButtonData(uint8_t type, uint32_t records) {
  return [type, records](bool big) {
    Bytes block(10 + 16 * records);
    Put(block, 0, type, 2, big);
    Put(block, 2, records, 4, big);
    Bytes count(4);
    Put(count, 0, static_cast<uint32_t>(block.size()), 4, big);
    return Append(count, block);
  };
}

std::function<Bytes(bool)> TextData(const std::string& text) {
  return [text](bool big) {
    const Bytes chars(text.begin(), text.end());
    if (!big) {
      Bytes head(6);
      Put(head, 4, static_cast<uint32_t>(text.size()), 2, false);
      return Append(head, chars);
    }
    Bytes words(6);  // n + 1 = 3 words, the last the length
    Put(words, 4, static_cast<uint32_t>(text.size()), 2, true);
    Bytes head(14);
    Put(head, 0, static_cast<uint32_t>(14 + words.size() + chars.size()), 4, true);
    Put(head, 12, 2, 2, true);
    return Append(Append(head, words), chars);
  };
}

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
