#pragma once
// The front sketch of the interaction tests with a stream table, a second
// sketch to copy into, and helpers that read lists of another sketch and
// load a tool stream back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_scope.h"
#include "VGPCore/interaction/interaction_fixture.h"

namespace vgp::testing {

class CustomToolsTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    ASSERT_TRUE(StreamTable_Create());
  }
  void TearDown() override {
    for (Sketch* s : extra_) Sketch_Destroy(s);
    extra_.clear();
    SetCurrentSketch(sketch_);
    StreamTable_Destroy();
    InteractionTest::TearDown();
  }

  Sketch* NewSketch() {
    Sketch* s = Sketch_Create(nullptr);
    EXPECT_NE(s, nullptr);
    s->visibleRect = kVisible;
    extra_.push_back(s);
    return s;
  }
  // Takes over a sketch made by the code under test, destroyed at the end.
  Sketch* Keep(Sketch* s) {
    if (s) extra_.push_back(s);
    return s;
  }

  // The parents of an object of any sketch.
  static std::vector<GObj*> ParentsOf(Sketch* owner, const GObj* object) {
    ToolSketchScope scope(owner);
    std::vector<GObj*> out;
    size_t count = 0;
    ListItem* items = PointerList_Items(object->parents, &count);
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<GObj*>(items[i]));
    return out;
  }
  static std::u16string LabelOf(const GObj* object) { return std::u16string(LabelTextOf(object)); }
  static void Name(GObj* object, std::u16string_view text) { SetUserLabel(object, text, false); }
  static size_t ObjectCount(const Sketch* s) {
    size_t n = 0;
    for (const GObj* o = s->firstObject; o; o = o->nextInOrder) ++n;
    return n;
  }

  // A copy context by hand: the sources take the tool indices 0, 1, ... in
  // order, and the first ones are mapped to the given targets as supplied.
  ToolApplication Context(Sketch* owner, std::initializer_list<GObj*> sources, std::initializer_list<GObj*> supplied) {
    ToolApplication context;
    context.tool = owner;
    int32_t i = 0;
    for (GObj* s : sources) s->givenIndex = i++;
    context.objectCount = i;
    context.slotCount = i;
    context.givenCount = static_cast<int32_t>(supplied.size());
    context.firstStep = context.givenCount;
    context.mapping = static_cast<ToolMapping*>(CoreAlloc(sizeof(ToolMapping) * i, kAllocZero));
    int32_t k = 0;
    for (GObj* t : supplied) context.mapping[k++] = ToolMapping{t, kMappedSupplied};
    return context;
  }
  static void ForgetIndices(std::initializer_list<GObj*> sources) {
    for (GObj* s : sources) s->givenIndex = -1;
  }

  // Reads a tool stream back into a new sketch (kept by the fixture).
  Sketch* LoadTool(const std::vector<uint8_t>& bytes, int32_t* result = nullptr) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), h), 0);
    FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
    format.streamKind = 2;
    format.recordVersion = 4;
    Sketch* tool = nullptr;
    const int32_t r = SketchFile_Load(h, format, nullptr, false, nullptr, &tool);
    Stream_CloseMemory(h);
    if (result) *result = r;
    return Keep(tool);
  }
  // A tool written as a document keeps it and read back.
  Sketch* SaveAndReload(Sketch* tool) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    EXPECT_LT(SketchFile_SaveTool(h, tool, kSaveCurrent), 20);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Stream_TakeContents(h, bytes), 0);
    return LoadTool(bytes);
  }

  std::vector<Sketch*> extra_;
};

// The same with a document whose first page is the current sketch, so that
// tools are made into the document's table and the script view has a front
// page.
class CustomToolsDocumentTest : public CustomToolsTest {
 protected:
  void SetUp() override {
    CustomToolsTest::SetUp();
    ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document_), 0);
    page_ = document_->pages[0];
    page_->visibleRect = kVisible;
    SetCurrentSketch(page_);
    ActivateCurrentSketch();
  }
  void TearDown() override {
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    CoreDocument_Destroy(document_);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    CustomToolsTest::TearDown();
  }
  // The tool "Mid" made from the page into the document's table: the segment
  // of two points and its midpoint; what it was made from stays selected.
  void MakeMidpointTool() {
    GObj* p = Point(10, 10);
    GObj* q = Point(110, 10);
    GObj* s = Segment(p, q);
    Select({p, q, s, Build(kMidpointRow, {s})});
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(u"Mid");
    ASSERT_EQ(DefineToolFromSelection(), 0);
  }

  CoreDocument* document_ = nullptr;
  Sketch* page_ = nullptr;
};

}  // namespace vgp::testing
