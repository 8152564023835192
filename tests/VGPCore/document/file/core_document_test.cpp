// The document record: new documents, pages and their ids, the current page,
// menus, the modified state and the tool table's bookkeeping.

#include "VGPCore/document/file/core_document.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/file/tool_table.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {
namespace {

// Builds documents in memory and checks their fields, with a fake set of document services that
// logs the calls it receives. SetUp takes the live block count before a document exists, and
// TearDown compares it after destroying document_, so a leaked page, menu or tool fails its own
// test. The current and front sketch outlive a test, so TearDown clears them too. The tool table
// tests share this fixture and start from a document without pages; armAnswer lets them have a
// tool refused.
class RecordingDocumentServices : public DocumentServices {
 public:
  void PageChanged(CoreDocument*, int32_t index) override { pageChanges.push_back(index); }
  void ReleaseScript(Sketch* tool) override { released.push_back(tool); }
  void ToolsDiscarded(CoreDocument*) override { ++toolsDiscarded; }
  bool ArmCustomTool(Sketch*) override { return armAnswer; }
  std::vector<int32_t> pageChanges;
  std::vector<Sketch*> released;
  int toolsDiscarded = 0;
  bool armAnswer = true;
};

class CoreDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    InstallDocumentServices(&services_);
    // Page ids are drawn from this state, so a fixed seed makes them the same on every run.
    Random_SetSeed(kInitialRandomSeed);
  }
  void TearDown() override {
    // Runs before the services are removed, so calls made while destroying still reach services_.
    // document_ is null here when a test destroyed it itself or never set it.
    CoreDocument_Destroy(document_);
    InstallDocumentServices(nullptr);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }

  // Both recorders are constructed before SetUp and destroyed after TearDown, so what they
  // allocate at construction is already part of live_.
  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
  RecordingDocumentServices services_;
  CoreDocument* document_ = nullptr;
  int64_t live_ = 0;
};

TEST_F(CoreDocumentTest, ANewDocumentHasOneCurrentPageWithAnIdFromTheRandomState) {
  int dummy = 0;
  ASSERT_EQ(CreateNewCoreDocument(&dummy, nullptr, &document_), 0);
  ASSERT_EQ(document_->pageCount, 1);
  EXPECT_EQ(document_->owner, &dummy);
  EXPECT_EQ(document_->currentPage, document_->pages[0]);
  EXPECT_EQ(document_->pages[0]->document, document_);
  EXPECT_EQ(document_->documentWords[0], 1);
  EXPECT_EQ(document_->documentWords[1], 1);
  EXPECT_EQ(document_->windowWidth, 0);
  EXPECT_FALSE(IsDocumentModified(document_));
  // Seed 1: 1 x 1103515245 + 12345 = 1103527590, whose top half is 0x41C6,
  // with bit 15 set 0xC1C6.
  EXPECT_EQ(static_cast<uint16_t>(document_->pages[0]->pageId), 0xC1C6);
  // The state is exactly one step on from seed 1, so a single draw served the id. The state keeps
  // all 32 bits while the id takes only the top half.
  EXPECT_EQ(Random_GetSeed(), 1103527590u);
  EXPECT_EQ(CurrentPageIndex(document_), 0);
}

TEST_F(CoreDocumentTest, PageIdsStayUniqueWhenTheRandomStateRepeatsAnId) {
  ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
  ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
  // Replaying the same seed draws the first page's id again first; the draw
  // is repeated until the id is free.
  Random_SetSeed(kInitialRandomSeed);
  Sketch* second = nullptr;
  ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, true, &second), 0);
  EXPECT_NE(second->pageId, document_->pages[0]->pageId);
  // Drawn ids have bit 15 set and pageId is a signed 16-bit value, so they are negative: 0xC1C6
  // reads as 49606 - 65536 = -15930.
  EXPECT_LT(second->pageId, 0);
  EXPECT_TRUE(IsDocumentModified(document_));

  // A page from a file whose id collides gets a fresh one; a free id stays.
  Sketch* clash = Sketch_Create(nullptr);
  clash->pageId = document_->pages[0]->pageId;
  // The document takes ownership of an inserted sketch; the test never destroys it, and the block
  // count in TearDown would show it if nobody did.
  ASSERT_EQ(InsertPageOrTool(document_, kAddPage, clash, nullptr), 0);
  EXPECT_NE(clash->pageId, document_->pages[0]->pageId);
  EXPECT_EQ(clash->document, document_);
  Sketch* kept = Sketch_Create(nullptr);
  kept->pageId = static_cast<int16_t>(0x8123);
  ASSERT_EQ(InsertPageOrTool(document_, kAddPage, kept, nullptr), 0);
  EXPECT_EQ(kept->pageId, static_cast<int16_t>(0x8123));

  std::set<int16_t> ids;
  for (int32_t i = 0; i < document_->pageCount; ++i) ids.insert(document_->pages[i]->pageId);
  EXPECT_EQ(ids.size(), 4u);
  // Starts at a value neither lookup can give, so both must write it: 3 for the fourth page, -1
  // when no page has the id.
  int32_t index = 99;
  EXPECT_EQ(FindPageById(document_, static_cast<int16_t>(0x8123), &index), kept);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(FindPageById(document_, 5, &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(document_->pages[2], clash);
}

TEST_F(CoreDocumentTest, PagesGrowByThreeAndMenusByOne) {
  ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
  // The first page makes room for one. The second finds it full and grows to 1 + 3 = 4, which also
  // holds the third and fourth; the fifth grows to 4 + 3 = 7.
  const int32_t expectedCapacity[] = {1, 4, 4, 4, 7};
  for (int32_t i = 0; i < 5; ++i) {
    ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
    EXPECT_EQ(document_->pageCapacity, expectedCapacity[i]) << i;
  }
  const uint8_t blob[] = {1, 2, 3};
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(StoreMenuBlob(document_, blob, 3), 0);
    EXPECT_EQ(document_->menuCapacity, i + 1);
  }
  EXPECT_EQ(document_->menus[2].size, 3);
  EXPECT_EQ(document_->menus[2].data[2], 3);
  // The document keeps its own copy of the bytes, so the caller's buffer may go away after the
  // call.
  EXPECT_NE(document_->menus[2].data, blob);
  RemovePart(document_, kDocumentMenus, 0, true);
  EXPECT_EQ(document_->menuCount, 2);
}

TEST_F(CoreDocumentTest, RemovingThePageShownLeavesNoCurrentPageAndMarksAChangedDocument) {
  ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document_), 0);
  Sketch* second = nullptr;
  ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, &second), 0);
  // An empty page without unsaved changes leaves the flag alone.
  RemovePart(document_, kDocumentPages, 1, true);
  EXPECT_EQ(document_->pageCount, 1);
  EXPECT_FALSE(document_->modified);

  Sketch* first = document_->pages[0];
  SetCurrentSketch(first);
  ActivateCurrentSketch();
  first->savedPosition = reinterpret_cast<UndoRecord*>(intptr_t{-1});  // saved at a position now gone
  // With false as the last argument the page is only detached and the caller owns it again, hence
  // the Sketch_Destroy at the end. With true, as above, the document disposes of it.
  RemovePart(document_, kDocumentPages, 0, false);
  EXPECT_EQ(document_->pageCount, 0);
  EXPECT_EQ(document_->currentPage, nullptr);
  EXPECT_EQ(FrontSketch(), nullptr);
  EXPECT_TRUE(document_->modified);
  Sketch_Destroy(first);
}

TEST_F(CoreDocumentTest, GoToPageSwitchesTheFrontSketchAndTellsTheShellOnce) {
  ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document_), 0);
  ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
  EXPECT_EQ(GoToPage(document_, 1), 0);
  EXPECT_EQ(document_->currentPage, document_->pages[1]);
  EXPECT_EQ(FrontSketch(), document_->pages[1]);
  EXPECT_EQ(FrontDocument(), document_);
  EXPECT_EQ(GoToPage(document_, 1), 0);  // already there
  EXPECT_EQ(GoToPage(document_, 7), 0);  // out of range: nothing
  // Three calls leave one entry, for the move from page 0 to page 1. A repeat and an index out of
  // range also return 0, so the result does not tell whether the page changed.
  EXPECT_EQ(services_.pageChanges, std::vector<int32_t>({1}));
  EXPECT_EQ(CurrentPageIndex(document_), 1);
}

TEST_F(CoreDocumentTest, DestroyingTheFrontDocumentLeavesNoSketchCurrent) {
  ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document_), 0);
  SetCurrentSketch(document_->pages[0]);
  ActivateCurrentSketch();
  ASSERT_EQ(FrontDocument(), document_);
  CoreDocument_Destroy(document_);
  // Keeps TearDown from destroying the same document a second time.
  document_ = nullptr;
  EXPECT_EQ(CurrentSketch(), nullptr);
  EXPECT_EQ(FrontSketch(), nullptr);
  EXPECT_EQ(FrontDocument(), nullptr);
}

TEST_F(CoreDocumentTest, UnsavedPageChangesAndChangedToolsCountAsModified) {
  ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document_), 0);
  Sketch* page = document_->pages[0];
  // An address no undo record has stands for a saved state the page is no longer at, so the page
  // counts as changed without an edit. It must never be dereferenced.
  page->savedPosition = reinterpret_cast<UndoRecord*>(intptr_t{-1});
  EXPECT_TRUE(IsDocumentModified(document_));
  MarkPagesSaved(document_);
  EXPECT_FALSE(IsDocumentModified(document_));

  // The first tool inserted creates the tool table. Inserting alone does not mark the document;
  // the caller does that.
  ASSERT_EQ(InsertPageOrTool(document_, kAddTool, Sketch_Create(nullptr), nullptr), 0);
  ASSERT_NE(document_->toolTable, nullptr);
  EXPECT_FALSE(IsDocumentModified(document_));
  document_->toolTable->entries[0].changeFlags = kToolChanged;
  EXPECT_TRUE(IsDocumentModified(document_));
  // Only the kToolChanged bit of the flags counts, so testing the whole field against zero would
  // report this document as modified.
  document_->toolTable->entries[0].changeFlags = 0x2;  // a bit of the options dialog
  EXPECT_FALSE(IsDocumentModified(document_));
  SetDocumentModified(document_, true);
  EXPECT_TRUE(IsDocumentModified(document_));
}

TEST_F(CoreDocumentTest, NoMemoryLeavesNoDocumentAndNothingBehind) {
  // Each run uses its own local pointer, starting at null. A run that succeeds must destroy its
  // document, and one that fails must leave the pointer null, so no half-built document reaches
  // the caller.
  int failures = SweepHeapFailures([&](int64_t) {
    CoreDocument* document = nullptr;
    const int32_t result = CreateNewCoreDocument(nullptr, nullptr, &document);
    if (result == 0) {
      EXPECT_EQ(document->pageCount, 1);
      CoreDocument_Destroy(document);
    } else {
      EXPECT_EQ(result, kErrOutOfMemory);
      EXPECT_EQ(document, nullptr);
    }
  });
  // Without this the test would also pass if no allocation had ever failed.
  EXPECT_GT(failures, 0);
  AllocateMemoryReserves();
  FreeMemoryReserves();
}

// --- the tool table ----------------------------------------------------------------------

class ToolTableTest : public CoreDocumentTest {
 protected:
  void SetUp() override {
    // The base must run first: it takes the block count, which must not include the document
    // created next, since TearDown destroys that before comparing.
    CoreDocumentTest::SetUp();
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
  }
  Sketch* AddTool(const char16_t* title) {
    Sketch* tool = Sketch_Create(nullptr);
    if (title) {
      EXPECT_EQ(Sketch_SetTitle(title, tool), 0);
    }
    EXPECT_EQ(InsertPageOrTool(document_, kAddTool, tool, nullptr), 0);
    return tool;
  }
  ToolTable* table() { return document_->toolTable; }
};

TEST_F(ToolTableTest, GrowsByFiveAndFindsTheLastEntryOfAName) {
  // Entries 1, 3 and 5 are titled T and 0, 2 and 4 have no title, so the last matches are 5 and 4.
  // The sixth tool passes the capacity of 5 and grows it to 10.
  for (int i = 0; i < 6; ++i) AddTool(i % 2 ? u"T" : nullptr);
  EXPECT_EQ(table()->count, 6);
  EXPECT_EQ(table()->capacity, 10);
  EXPECT_EQ(table()->owner, document_);
  EXPECT_EQ(ToolTable_FindByName(table(), u"T"), 5);
  // Two tools without titles both answer to the untitled name.
  EXPECT_EQ(ToolTable_FindByName(table(), ToolTable_EntryName(table(), 0)), 4);
  EXPECT_TRUE(ToolTable_IsNameFree(table(), u"U"));
  EXPECT_FALSE(ToolTable_IsNameFree(table(), u"T"));
}

TEST_F(ToolTableTest, TheCurrentToolFollowsRemovalsBelowItAndEndsWithItsEntry) {
  Sketch* a = AddTool(u"A");
  AddTool(u"B");
  Sketch* c = AddTool(u"C");
  ASSERT_TRUE(ToolTable_SelectTool(table(), 2));
  EXPECT_EQ(table()->entries[2].useCount, 1);
  // Remove returns whether the entry removed was the current tool. Taking out entry 0 moves C from
  // index 2 to 1, and the current index must follow or it would point past the end.
  EXPECT_FALSE(ToolTable_Remove(table(), 0));
  ToolTable* current = nullptr;
  int32_t index = -1;
  ASSERT_TRUE(GetCurrentTool(&current, &index));
  EXPECT_EQ(current, table());
  EXPECT_EQ(index, 1);
  EXPECT_EQ(table()->entries[index].toolSketch, c);
  // Only the address is compared; the sketch itself may be gone by now.
  EXPECT_EQ(services_.released, std::vector<Sketch*>({a}));
  EXPECT_TRUE(ToolTable_Remove(table(), 1));
  EXPECT_FALSE(GetCurrentTool(&current, &index));
}

TEST_F(ToolTableTest, SelectingFailsForAnEntryWithoutSketchOrOneTheMachineRefuses) {
  AddTool(u"A");
  ASSERT_TRUE(AppendToolTableEntry(table(), nullptr));
  EXPECT_FALSE(ToolTable_SelectTool(table(), 1));
  EXPECT_EQ(ToolTable_EntryName(table(), 1), u"（无效的）");
  services_.armAnswer = false;
  EXPECT_FALSE(ToolTable_SelectTool(table(), 0));
  // The use count rises only when the tool could be armed, so a refused selection leaves neither a
  // count nor a current tool.
  EXPECT_EQ(table()->entries[0].useCount, 0);
  EXPECT_FALSE(GetCurrentTool(nullptr, nullptr));
}

TEST_F(ToolTableTest, ClearingTheToolsReleasesTheCurrentToolAndTellsTheToolbox) {
  AddTool(u"A");
  ASSERT_TRUE(ToolTable_SelectTool(table(), 0));
  CoreDocument_ClearPart(document_, kDocumentTools);
  EXPECT_EQ(document_->toolTable, nullptr);
  // The current tool refers to a table, so it has to be dropped together with the table or it
  // would point at freed memory.
  EXPECT_FALSE(GetCurrentTool(nullptr, nullptr));
  EXPECT_EQ(services_.toolsDiscarded, 1);
}

}  // namespace
}  // namespace vgp::testing
