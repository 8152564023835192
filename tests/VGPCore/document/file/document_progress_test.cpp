// Opening and saving a document report their progress. Opening: one poll
// per object with its place in the file, a bar as long as the file in steps
// of 16 bytes. Saving: one poll per object, counted across pages and tools.
// Neither has Cancel, and each ends once, also when the file is damaged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "platform/bridge/long_operation.h"

namespace vgp::testing {
namespace {

// Records what a long operation reports, so that tests can check the polls after an open or a save
// has finished. The fixture owns one recorder, and each test installs it only once its document is
// built, which keeps earlier work out of the record. Positions pile up poll by poll, while range,
// message and the cancel flag hold the values of the latest poll.
class RecordingOperations final : public LongOperationHost {
 public:
  bool Progress(LongOperation& operation) override {
    positions.push_back(operation.position);
    range = operation.range;
    cancellable = operation.cancellable;
    message = operation.message;
    return true;
  }
  void End(LongOperation&) override { ++ends; }

  std::vector<int32_t> positions;
  // Starts at a value no test expects, as does cancellable, so a run without polls cannot pass
  // those checks.
  int32_t range = -1;
  bool cancellable = true;
  std::u16string message;
  int ends = 0;
};

class DocumentProgress : public DocumentTest {
 protected:
  // The host is installed as a plain pointer to a member of this fixture, so it is taken out
  // before the fixture is destroyed.
  void TearDown() override {
    InstallLongOperationHost(nullptr);
    DocumentTest::TearDown();
  }
  // Saves with no recorder installed yet, so the polls of this save do not mix with those of the
  // open under test.
  Bytes ThreePointsAndASegment() {
    GObj* a = FreePoint(10, 10);
    GObj* b = FreePoint(90, 40);
    FreePoint(50, 80);
    Segment(a, b);
    MakePage();
    int32_t written = -1;
    Bytes bytes = Save(document_, kSaveCurrent, &written);
    EXPECT_EQ(written, 0);
    return bytes;
  }
  RecordingOperations operations_;
};

TEST_F(DocumentProgress, EachObjectIsReportedAtItsPlaceInTheFile) {
  const Bytes bytes = ThreePointsAndASegment();
  InstallLongOperationHost(&operations_);
  ASSERT_LT(Open(bytes), 20);
  EXPECT_EQ(operations_.ends, 1);
  EXPECT_EQ(operations_.message, u"正在打开…");
  EXPECT_FALSE(operations_.cancellable);
  // Whole division: 1000 bytes would give a range of 62.
  EXPECT_EQ(operations_.range, static_cast<int32_t>(bytes.size() / 16));
  ASSERT_EQ(operations_.positions.size(), 4u);
  for (size_t i = 1; i < operations_.positions.size(); ++i) {
    EXPECT_GT(operations_.positions[i], operations_.positions[i - 1]);
  }
  EXPECT_GT(operations_.positions.front(), 0);
  EXPECT_LT(operations_.positions.back(), operations_.range);
}

TEST_F(DocumentProgress, ADocumentCutShortStillEndsItsProgressOnce) {
  Bytes bytes = ThreePointsAndASegment();
  // Integer arithmetic, so 900 bytes would leave 600.
  bytes.resize(bytes.size() * 2 / 3);
  InstallLongOperationHost(&operations_);
  Open(bytes);
  EXPECT_EQ(operations_.ends, 1);
  EXPECT_FALSE(operations_.positions.empty());
}

TEST_F(DocumentProgress, SavingCountsEveryObjectOfThePagesInTheOrderWritten) {
  GObj* a = FreePoint(10, 10);
  GObj* b = FreePoint(90, 40);
  Segment(a, b);
  MakePage();
  Sketch* second = Sketch_Create(document_);
  ASSERT_EQ(InsertPageOrTool(document_, kAddPage, second, nullptr), 0);
  // Makes the second page current, so that the next two points land there.
  SetCurrentSketch(second);
  FreePoint(5, 5);
  FreePoint(6, 6);
  InstallLongOperationHost(&operations_);
  int32_t written = -1;
  Save(document_, kSaveCurrent, &written);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(operations_.ends, 1);
  EXPECT_EQ(operations_.message, u"正在保存…");
  EXPECT_FALSE(operations_.cancellable);
  // Three objects on the first page plus two on the second; the count does not restart between
  // pages.
  EXPECT_EQ(operations_.range, 5);
  EXPECT_EQ(operations_.positions, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace vgp::testing
