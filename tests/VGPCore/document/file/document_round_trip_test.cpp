// Whole documents of real constructions through the writer and the reader:
// several pages with points, segments, circles, polygons, arcs, points on
// paths, transformed images, hidden objects, labels and a selection, and a
// custom tool; save, open and save again gives the same bytes in each save
// type. A marked coordinate system comes back marked.

#include <gtest/gtest.h>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"

namespace vgp::testing {
namespace {

constexpr int32_t kRotateByFixedAngleRow = 33;
constexpr int32_t kArcRow = 93;
constexpr int32_t kMarkedSystemSlot = 24;

class DocumentRoundTrip : public DocumentTest {
 protected:
  // A page of the document holding a construction; the first page is the
  // fixture's sketch, which the document then owns.
  Sketch* NewPage(bool first) {
    Sketch* page = first ? sketch_ : Sketch_Create(document_);
    if (first) {
      sketch_->document = document_;
      sketch_ = nullptr;
    }
    EXPECT_EQ(InsertPageOrTool(document_, kAddPage, page, nullptr), 0);
    SetCurrentSketch(page);
    return page;
  }
  void BuildConstruction(double shift) {
    GObj* a = FreePoint(100 + shift, 100);
    GObj* b = FreePoint(200, 120 + shift);
    GObj* c = FreePoint(150, 220);
    GObj* segment = Segment(a, b);
    GObj* circle = Circle(a, b);
    Polygon({a, b, c});
    Build(kArcRow, {a, b, c});
    OnPath(segment, 0.25);
    TransformBlock quarter;
    quarter.angle.sin = 1;
    quarter.angle.cos = 0;
    quarter.angle.angle = 1.5707963267948966;
    ListHandle list = 0;
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{kRotateByFixedAngleRow});
    EXPECT_TRUE(TransformBlock_MakeList(RawValue(record->namingClass), quarter, &list));
    Build(kRotateByFixedAngleRow, {segment, a}, list);
    SetObjectHidden(circle, kObjectHiddenByUser, false);
    Label(a, u"A");
    Selection_Add(b);
    Selection_Add(segment);
  }
  // A tool of two free points and the segment between them.
  void AddTool() {
    Sketch* tool = Sketch_Create(nullptr);
    ASSERT_NE(tool, nullptr);
    Sketch* previous = nullptr;
    SetCurrentSketch(tool, &previous);
    GObj* p = FreePoint(10, 10);
    GObj* q = FreePoint(50, 20);
    Segment(p, q);
    ToolDefinitionData& definition = tool->toolDefinition;
    definition.genusPairs = static_cast<GenusPair*>(CoreAlloc(2 * sizeof(GenusPair), kAllocZero));
    definition.genusPairs[0] = GenusPair{p, p->genus};
    definition.genusPairs[1] = GenusPair{q, q->genus};
    definition.pairCount = 2;
    definition.givenCount = 3;
    EXPECT_EQ(Sketch_SetTitle(u"Segment tool", tool), 0);
    const char16_t comment[] = u"Two points\r\nand a segment";
    definition.comment = static_cast<char16_t*>(CoreAlloc(sizeof comment));
    std::copy(std::begin(comment), std::end(comment), definition.comment);
    SetCurrentSketch(previous);
    ASSERT_EQ(InsertPageOrTool(document_, kAddTool, tool, nullptr), 0);
  }
  static size_t Count(const Sketch* sketch) {
    size_t n = 0;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) ++n;
    return n;
  }
};

TEST_F(DocumentRoundTrip, SaveOpenSaveGivesTheSameBytesInEachSaveType) {
  BuildConstruction(0);
  NewPage(true);
  Sketch* second = NewPage(false);
  BuildConstruction(30);
  ASSERT_EQ(Sketch_SetTitle(u"Second", second), 0);
  AddTool();
  const size_t objects = Count(document_->pages[0]);
  ASSERT_EQ(objects, 9u);

  for (int32_t saveType : {kSaveOldest, kSaveVersion4, kSaveCurrent}) {
    int32_t written = -1;
    const Bytes first = Save(document_, saveType, &written);
    // The oldest format leaves out the objects it cannot carry; the older one
    // keeps one point size, so the medium points come back small and it says
    // so.
    const int32_t note = saveType == kSaveOldest     ? kResultNotSaveable
                         : saveType == kSaveVersion4 ? kResultValueChanged
                                                     : kResultOk;
    EXPECT_EQ(written, note) << saveType;
    const int32_t opened = Open(first);
    ASSERT_LT(opened, 20) << saveType;
    ASSERT_NE(opened_, nullptr);
    ASSERT_EQ(opened_->pageCount, 2);
    EXPECT_EQ(opened_->pages[0]->pageId, document_->pages[0]->pageId);
    if (saveType != kSaveOldest) {
      // The oldest format leaves out what it cannot carry, and has no tools.
      EXPECT_EQ(Count(opened_->pages[0]), objects) << saveType;
      ASSERT_NE(opened_->toolTable, nullptr);
      ASSERT_EQ(opened_->toolTable->count, 1);
      const Sketch* tool = opened_->toolTable->entries[0].toolSketch;
      EXPECT_EQ(std::u16string(tool->title), u"Segment tool");
      EXPECT_EQ(tool->toolDefinition.pairCount, 2);
      EXPECT_EQ(std::u16string(tool->toolDefinition.comment), u"Two points\r\nand a segment");
    }
    const Sketch* page = opened_->pages[0];
    ASSERT_NE(page->selectionHead, nullptr);
    EXPECT_EQ(page->selectionHead->kind, document_->pages[0]->selectionHead->kind);
    int32_t again = -1;
    const Bytes second_bytes = Save(opened_, saveType, &again);
    EXPECT_EQ(second_bytes, first) << saveType;
    // What the first save left out or could not keep is no longer there to
    // lose; the oldest format's note comes with every save.
    EXPECT_EQ(again, saveType == kSaveOldest ? kWriteOldestFormat : kResultOk) << saveType;
  }
}

TEST_F(DocumentRoundTrip, TheMarkedCoordinateSystemComesBackMarked) {
  const Frame frame = MakeFrame(400, 300, 50);
  ASSERT_TRUE(Marks_Set(kMarkedSystemSlot, frame.system, nullptr, false));
  NewPage(true);
  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  const MarkEntry& mark = opened_->pages[0]->marks[kMarkedSystemSlot];
  EXPECT_EQ(mark.state, kMarkPresent);
  ASSERT_NE(mark.object, nullptr);
  EXPECT_EQ(mark.object->kind, frame.system->kind);
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), first);
}

TEST_F(DocumentRoundTrip, APageCutShortKeepsTheObjectsReadBeforeTheCut) {
  BuildConstruction(0);
  Sketch* page = NewPage(true);
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenMemory(0, true, h), 0);
  ASSERT_EQ(SketchFile_Save(h, page, true, kSaveCurrent, false), 0);
  Bytes bytes(1 << 20);
  size_t size = 0;
  ASSERT_EQ(Stream_CopyContents(h, bytes.data(), bytes.size(), size), 0);
  Stream_CloseMemory(h);
  bytes.resize(size);
  // Cut the stream right after the third object's end record.
  size_t at = 0;
  int ends = 0;
  while (at + 8 <= bytes.size() && ends < 3) {
    const uint32_t length = LoadLe32(&bytes[at]);
    if (LoadLe32(&bytes[at + 4]) == 2007) ++ends;
    at += 8 + length + (length & 1);
  }
  bytes.resize(at);
  ASSERT_EQ(Stream_OpenReadBuffer(std::move(bytes), h), 0);
  FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
  format.streamKind = 1;
  format.recordVersion = 4;
  Sketch* read = nullptr;
  EXPECT_EQ(SketchFile_Load(h, format, document_, false, nullptr, &read), kResultObjectsDropped);
  Stream_CloseMemory(h);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Count(read), 3u);
  Sketch_Destroy(read);
  SetCurrentSketch(page);
}

}  // namespace
}  // namespace vgp::testing
