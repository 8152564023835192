// Coordinate and equation texts in whole documents: a line's and a circle's
// equations and a point's coordinates are saved, open at their places showing
// the same equations, follow a drag in the opened document, and save again to
// the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp::testing {
namespace {

constexpr int32_t kCoordinatesRow = 57;
constexpr int32_t kLineEquationRow = 58;
constexpr int32_t kCircleEquationRow = 59;

class EquationTextDocument : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterObjectCaptions();
    mfsNodes_ = detail::MfsLiveNodeCount();
  }
  void TearDown() override {
    DestroyDocuments();
    UnregisterObjectCaptions();
    DocumentTest::TearDown();
    EXPECT_EQ(detail::MfsLiveNodeCount(), mfsNodes_);
  }

  static std::vector<GObj*> Texts(const Sketch* sketch) {
    std::vector<GObj*> found;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kTextKind) found.push_back(o);
    }
    return found;
  }
  static std::string Shown(const GObj* text) {
    const TextObject* record = TextObjectOf(text);
    if (!record || !record->caption) return "";
    MfsPrintOptions options;
    options.flags = kMfsPrintPlain | kMfsPrintChoicesAsCurrent | kMfsPrintDashAsHyphen;
    return PrintMfsNarrow(record->caption, &options);
  }

  long mfsNodes_ = 0;
};

TEST_F(EquationTextDocument, EquationTextsComeBackWhereTheyStoodShowingTheirEquations) {
  const Frame frame = MakeFrame(400, 300, 50);
  GObj* a = FreePoint(400, 250);  // (0, 1)
  GObj* b = FreePoint(500, 150);  // (2, 3)
  GObj* line = Line(a, b);
  GObj* circle = Circle(a, b);
  GObj* texts[] = {BuildWith(kLineEquationRow, {line, frame.system}, nullptr),
                   BuildWith(kCircleEquationRow, {circle, frame.system}, nullptr),
                   BuildWith(kCoordinatesRow, {b, frame.system}, nullptr)};
  std::vector<std::string> shown;
  for (GObj* text : texts) {
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->defined);
    shown.push_back(Shown(text));
  }
  EXPECT_NE(shown[0].find("= x + 1.00"), std::string::npos) << shown[0];
  EXPECT_NE(shown[2].find("(2.00, 3.00)"), std::string::npos) << shown[2];
  texts[1]->bounds.left = 40;
  texts[1]->bounds.top = 60;
  MakePage();

  for (int32_t saveType : {kSaveVersion4, kSaveCurrent}) {
    SCOPED_TRACE(saveType);
    int32_t written = -1;
    const Bytes first = Save(document_, saveType, &written);
    // The older format keeps one point size: the medium points come back
    // small, and the save says so.
    ASSERT_EQ(written, saveType == kSaveVersion4 ? kResultValueChanged : kResultOk);
    ASSERT_EQ(Open(first), 0);
    ASSERT_NE(opened_, nullptr);
    const std::vector<GObj*> read = Texts(opened_->pages[0]);
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i]->constraint, texts[i]->constraint);
      EXPECT_EQ(read[i]->bounds.left, texts[i]->bounds.left);
      EXPECT_EQ(read[i]->bounds.top, texts[i]->bounds.top);
      EXPECT_TRUE(read[i]->defined);
      EXPECT_EQ(Shown(read[i]), shown[i]);
    }
    int32_t again = -1;
    const Bytes second = Save(opened_, saveType, &again);
    // Reading a version-4 file gives the axes their colour as a text style,
    // so only the current format saves to the very same bytes.
    if (saveType == kSaveCurrent) {
      EXPECT_EQ(second, first);
    }
    // What the first save could not keep is no longer there to lose.
    EXPECT_EQ(again, kResultOk);

    // The opened line's equation follows its point.
    Sketch* page = opened_->pages[0];
    SetCurrentSketch(page);
    GObj* movedB = nullptr;
    for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kPointKind && PointPosition(o).x == 500) movedB = o;
    }
    ASSERT_NE(movedB, nullptr);
    Drag(movedB, 400, 150);  // (0, 3): a vertical line
    EXPECT_NE(Shown(read[0]).find("x = 0.00"), std::string::npos) << Shown(read[0]);
    SetCurrentSketch(document_->pages[0]);
  }
}

// A text's class-data record whose caption sub-record lost its tag: the
// document does not open, and nothing read so far is left behind.
TEST_F(EquationTextDocument, ADamagedTextRecordFailsTheRead) {
  const Frame frame = MakeFrame(400, 300, 50);
  GObj* point = FreePoint(450, 250);
  ASSERT_NE(BuildWith(kCoordinatesRow, {point, frame.system}, nullptr), nullptr);
  MakePage();
  int32_t written = -1;
  Bytes bytes = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  const uint8_t header[] = {0xFC, 0x08, 0, 0, 0xFC, 0x08, 0, 0};  // record 2300, then its sub-record's 2300
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(header), std::end(header));
  ASSERT_NE(at, bytes.end());
  at[4] = 0xFD;
  EXPECT_EQ(Open(bytes), kResultDamaged);
  EXPECT_EQ(opened_, nullptr);
}

}  // namespace
}  // namespace vgp::testing
