// Whatever the program can build saves and opens again exactly: a document
// with one object of every row of the construction table, each made from
// parents its genera template asks for (or by the command that makes it,
// for rows that need more than parents), with buttons that ran, a parameter
// that moved, a table with rows, texts that quote objects, several pages and
// a custom tool, goes through every save type. The opened document holds the
// same objects, object by object (kind, row, parents, every record each
// writes, geometry to the bit), and saves to the same bytes again.
//
// The rows come from the table itself: a row that nothing here can build
// fails the coverage test until it is given parents or a maker.

#include "VGPCore/document/file/link_button_pages.h"
#include "VGPCore/text/captions/value_expression_text.h"
#include "every_row_document.h"
#include "support/fake_picture_layer.h"

namespace vgp::testing {
namespace {

class EveryRowDocument : public EveryRowDocumentBase {
 protected:
  PictureLayer& Pictures() override { return layer_; }
  FakePictureLayer layer_;
};

TEST_F(EveryRowDocument, EveryRowOfTheConstructionTableIsBuilt) {
  BuildEveryRow();
  BuildUsedObjects();
  std::set<int32_t> built;
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) built.insert(o->constraint);
  std::string missing;
  for (int32_t row = 0; row < kConstraintRowCount; ++row) {
    if (!built.count(row) && !kRowsNeverBuilt.count(row)) missing += " " + std::to_string(row);
  }
  EXPECT_TRUE(missing.empty()) << "rows not built:" << missing;
}

// Whatever the program builds, the Information tool and the properties can
// say how it was made, and the script view has a step for it: its
// description is an item of the descriptions, with every directive filled.
// Rows the pool may build with fewer parents than their commands give them,
// and the count the commands give.
const std::map<int32_t, size_t> kRowsBuiltShort = {{34, 5}, {39, 5}, {98, 2}};

TEST_F(EveryRowDocument, EveryObjectIsDescribedAndHasAScriptStep) {
  BuildEveryRow();
  BuildUsedObjects();
  constexpr int32_t kDescriptionCount = 151;
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
    SCOPED_TRACE("row " + std::to_string(o->constraint) + " kind " + std::to_string(o->kind) + " parents " +
                 std::to_string(PointerList_Count(o->parents)));
    const int32_t item = ConstructionTemplateIndex(o, 0);
    EXPECT_GE(item, 0);
    EXPECT_LT(item, kDescriptionCount);
    EXPECT_FALSE(GetListString(kDescriptionList, item).empty()) << "item " << item;
    const auto text = ExpandDirectiveResource(kDescriptionList, item, o);
    ASSERT_NE(text, nullptr);
    std::u16string described(text.get());
    EXPECT_FALSE(described.empty()) << "item " << item;
    // A function's or a calculation's description quotes its expression, whose
    // '^' is the power sign, not a directive left unfilled.
    const std::u16string expression = ValueObject_ExpressionText(o);
    if (const size_t at = described.find(expression); !expression.empty() && at != std::u16string::npos)
      described.erase(at, expression.size());
    EXPECT_EQ(described.find(u'^'), std::u16string::npos) << "item " << item;
    // The pool gives these rows fewer parents than their commands do (an
    // angle or a ratio marked by two points where the rotation and dilation
    // take three, a colouring by no value); their steps name the parents the
    // commands give, so they have none here.
    if (kRowsBuiltShort.count(o->constraint) && PointerList_Count(o->parents) < kRowsBuiltShort.at(o->constraint))
      continue;
    StepCaptionInput input;
    MfsNode* step = BuildStepCaption(o, nullptr, &input);
    EXPECT_NE(step, nullptr) << "step item " << ConstructionTemplateIndex(o, 1);
    FreeMfsNode(step);
  }
}

TEST_F(EveryRowDocument, EverythingOpensAgainObjectByObjectAndSavesToTheSameBytes) {
  BuildEveryRow();
  BuildUsedObjects();
  BuildLociOfCurvesAndPictures();
  MakeDocument();
  std::vector<std::vector<std::string>> described;
  std::vector<std::vector<std::vector<uint8_t>>> records;
  // A page link names its page by index in a file, as the writer maps it.
  for (int32_t i = 0; i < document_->pageCount; ++i) LinkButtons_MapPages(document_->pages[i], document_, true);
  for (Sketch* sketch : SketchesOf(document_)) {
    described.push_back(DescribeSketch(sketch));
    records.push_back(SketchRecords(sketch));
  }
  ASSERT_EQ(described.size(), 3u);
  for (int32_t saveType : {kSaveOldest, kSaveVersion4, kSaveCurrent}) {
    SCOPED_TRACE("save type " + std::to_string(saveType));
    int32_t written = -1;
    const std::vector<uint8_t> first = Save(document_, saveType, &written);
    ASSERT_LT(written, 20);
    if (saveType == kSaveCurrent) {
      EXPECT_EQ(written, 0);
    }
    ASSERT_LT(Open(first), 20);
    ASSERT_NE(opened_, nullptr);
    ASSERT_EQ(opened_->pageCount, 2);
    if (saveType == kSaveCurrent) {
      const std::vector<Sketch*> sketches = SketchesOf(opened_);
      ASSERT_EQ(sketches.size(), described.size());
      for (size_t s = 0; s < sketches.size(); ++s) {
        SCOPED_TRACE("sketch " + std::to_string(s));
        const std::vector<std::string> read = DescribeSketch(sketches[s]);
        ASSERT_EQ(read.size(), described[s].size());
        for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], described[s][i]) << "object " << i;
        const std::vector<std::vector<uint8_t>> again = SketchRecords(sketches[s]);
        for (size_t i = 0; i < again.size(); ++i) {
          EXPECT_EQ(again[i], records[s][i]) << "records of object " << i << ": " << described[s][i];
        }
      }
    }
    int32_t rewritten = -1;
    const std::vector<uint8_t> second = Save(opened_, saveType, &rewritten);
    if (saveType != kSaveVersion4) {
      EXPECT_EQ(second, first);
    } else {
      // Axes read from a file older than the current format take their
      // colour into their text style, so the first save after reading one
      // holds that style once more; from then on the bytes stay the same.
      ASSERT_LT(Open(second), 20);
      EXPECT_EQ(Save(opened_, saveType, &rewritten), second);
    }
    SetCurrentSketch(sketch_);
  }
}

}  // namespace
}  // namespace vgp::testing
