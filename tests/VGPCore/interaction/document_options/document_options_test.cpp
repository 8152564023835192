// The document options over the front document: page operations that act
// at once with the tabs following, the questions at OK, Cancel bringing the
// document back byte for byte, and the working list of custom tools.

#include <string>
#include <vector>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/custom_tools/tool_table_operations.h"
#include "VGPCore/interaction/document_options/document_options_command.h"
#include "VGPCore/interaction/document_options/page_list_snapshot.h"
#include "VGPCore/interaction/document_options/page_operations.h"
#include "VGPCore/interaction/document_options/tool_list.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/interaction_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp::testing {
namespace {

// Runs the document options command, and the page and tool operations behind it, on a real
// document of four pages. The user is scripted: RunOptions queues the button that ends the dialog
// and hands the host a session, which the host runs while the dialog is open. Page operations act
// on the document at once, so Cancel is judged by comparing it with its state before, while tool
// edits wait in a working list until OK. Some tests call the operations directly and then take and
// roll back the page snapshot themselves.
constexpr int32_t kDocumentOptionsExecute = 42;

// The recording host, with what the user does while the document options
// are open, whichever button then ends them.
class SessionHost final : public RecordingHost {
 public:
  bool RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) override {
    // The session is moved out and cleared before it runs, so that it acts once: a further dialog,
    // even one opened from inside it, finds none. The explicit nullptr is needed because a
    // moved-from std::function may still hold something.
    if (session) {
      const auto run = std::move(session);
      session = nullptr;
      run(kind, record);
    }
    return RecordingHost::RunDialogOfKind(picking, std::move(callback), kind, record, helpTopic);
  }
  std::function<void(int, void*)> session;
};

// Counts the tab rebuilds the document record asks of its windows.
class TabCounter final : public DocumentServices {
 public:
  void RebuildPageTabs(CoreDocument*) override { ++rebuilds; }
  int rebuilds = 0;
};

class DocumentOptionsTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    InstallHostBridge(&sessions_);
    ASSERT_TRUE(StreamTable_Create());
    InstallDocumentServices(&tabs_);
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    // Page 0 gets one point, page 1 the title Intro, page 2 two points, and page 3 stays empty.
    // Page 1 is left in front, which the tests of going back rely on.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
    ASSERT_EQ(Sketch_SetTitle(u"Intro", GetPage(document_, 1)), 0);
    Front(0);
    Point(10, 20);
    Front(2);
    Point(30, 40);
    Point(50, 60);
    Front(1);
  }
  void TearDown() override {
    ForgetPageSnapshot();
    ForgetToolList();
    // The fixture's own sketch becomes current again before the document is destroyed, so that the
    // current sketch does not point to a page that is gone.
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    CoreDocument_Destroy(document_);
    InstallDocumentServices(nullptr);
    StreamTable_Destroy();
    InstallHostBridge(&host_);
    InteractionTest::TearDown();
  }
  void Front(int32_t index) {
    // The document's current page and the current sketch are set separately. Both must change, so
    // that the points and buttons made next land on this page.
    ASSERT_EQ(GoToPage(document_, index), 0);
    SetCurrentSketch(GetPage(document_, index));
    ActivateCurrentSketch();
  }
  std::vector<uint8_t> Saved() {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    // Kept and put back around the write, so that taking the bytes leaves the modified state as
    // the test had it.
    const int32_t modified = document_->modified;
    EXPECT_LT(WriteDocumentFile(h, document_, kSaveCurrent), 20);
    document_->modified = modified;
    // Room for 1 MiB, cut back below to the size the copy reports, so that comparing two results
    // compares just the written bytes.
    std::vector<uint8_t> bytes(1 << 20);
    size_t size = 0;
    EXPECT_EQ(Stream_CopyContents(h, bytes.data(), bytes.size(), size), 0);
    bytes.resize(size);
    Stream_CloseMemory(h);
    return bytes;
  }
  // Runs the command; the session acts while the dialog is open, which then
  // ends with OK or Cancel.
  void RunOptions(std::function<void()> session, bool ok) {
    // Queued before the command runs, because the dialog opens and ends within the handler call at
    // the end.
    sessions_.dialogAnswers.push_back(ok);
    sessions_.session = [session](int kind, void* record) {
      EXPECT_EQ(kind, kDialogDocumentOptions);
      EXPECT_EQ(static_cast<DocumentOptionsRecord*>(record)->initialView, 0);
      session();
    };
    CommandExecuteHandlerAt(kDocumentOptionsExecute)(1);
  }
  // Gives what the page list shows: the page's own title or, without one, its number counted from
  // 1, so index 2 reads "3".
  std::u16string Title(int32_t index) {
    char16_t out[kPageTitleUnits];
    GetPageListTitle(out, index, GetPage(document_, index));
    return out;
  }

  SessionHost sessions_;
  TabCounter tabs_;
  CoreDocument* document_ = nullptr;
};

TEST_F(DocumentOptionsTest, HelpLeadsToThePageAboutDocumentOptions) {
  RunOptions([] {}, false);
  EXPECT_NE(sessions_.HelpLinkOfDialog(kDialogDocumentOptions).find(u"/menus_file_documentoptions.htm"),
            std::u16string::npos);
}

TEST_F(DocumentOptionsTest, CancelAfterDeletingReorderingAndDuplicatingGivesBackTheSameBytes) {
  const std::vector<uint8_t> before = Saved();
  Sketch* current = document_->currentPage;
  const int32_t modified = document_->modified;
  RunOptions(
      [&] {
        StreamHandle h = 0;
        EXPECT_LT(DuplicatePage(GetPage(document_, 2), document_, &h), 20);
        EXPECT_EQ(document_->pageCount, 5);
        MovePage(0, 3);
        DeletePage(1);
        EXPECT_EQ(SetPageTitle(document_, 0, u"Renamed"), 0);
        // Four pages, plus the copy, minus the deleted one, make four again. The count alone
        // therefore cannot show that Cancel worked; the comparison of the bytes has to.
        EXPECT_EQ(document_->pageCount, 4);
        EXPECT_GE(tabs_.rebuilds, 3);
      },
      false);
  EXPECT_EQ(document_->pageCount, 4);
  EXPECT_EQ(document_->currentPage, current);
  EXPECT_EQ(document_->modified, modified);
  EXPECT_EQ(Saved(), before);
}

TEST_F(DocumentOptionsTest, DuplicateCopiesThePageObjectsUnderAFreshId) {
  StreamHandle h = 0;
  ASSERT_LT(DuplicatePage(GetPage(document_, 2), document_, &h), 20);
  ASSERT_EQ(document_->pageCount, 5);
  // The copy goes to the end, so with four pages before it is found at index 4.
  Sketch* copy = GetPage(document_, 4);
  EXPECT_NE(copy->pageId, GetPage(document_, 2)->pageId);
  size_t objects = 0;
  for (GObj* o = copy->firstObject; o; o = o->nextInOrder) ++objects;
  EXPECT_EQ(objects, 2u);
  EXPECT_EQ(copy->document, document_);
  EXPECT_TRUE(document_->modified);
}

TEST_F(DocumentOptionsTest, DeletingTheCurrentLastPageGoesToThePreviousOne) {
  ASSERT_TRUE(TakePageSnapshot(document_));
  Front(3);
  Sketch* before = GetPage(document_, 2);
  // Index 3 is the last page and has no follower, so page 2 must come to the front, both as the
  // document's page and as the current sketch.
  DeletePage(3);
  EXPECT_EQ(document_->pageCount, 3);
  EXPECT_EQ(document_->currentPage, before);
  EXPECT_EQ(CurrentSketch(), before);
  RollBackPageSnapshot();
  EXPECT_EQ(document_->pageCount, 4);
  // The snapshot was taken on page 1: Cancel goes back there.
  EXPECT_EQ(CurrentPageIndex(document_), 1);
}

TEST_F(DocumentOptionsTest, TitlesAreCutTo80AndThePageNumberRemovesTheOwnTitle) {
  EXPECT_EQ(Title(1), u"Intro");
  EXPECT_EQ(Title(2), u"3");
  const std::u16string long100(100, u'页');
  EXPECT_EQ(SetPageTitle(document_, 2, long100), 0);
  EXPECT_EQ(std::u16string(GetPage(document_, 2)->title), std::u16string(80, u'页'));
  // Index 1 is page number 2. A title equal to that number is not stored: the own title becomes
  // null and the list shows the number.
  EXPECT_EQ(SetPageTitle(document_, 1, u"2"), 0);
  EXPECT_EQ(GetPage(document_, 1)->title, nullptr);
  EXPECT_EQ(Title(1), u"2");
  EXPECT_GE(tabs_.rebuilds, 2);
}

TEST_F(DocumentOptionsTest, OkAsksBeforeDeletingPagesAndANoBringsThemBack) {
  // No to question 411: the pages come back as on Cancel.
  sessions_.messageAnswers.push_back(false);
  RunOptions([&] { DeletePage(3); }, true);
  EXPECT_EQ(document_->pageCount, 4);
  // Yes: the page is gone for good.
  sessions_.messageAnswers.push_back(true);
  RunOptions([&] { DeletePage(3); }, true);
  EXPECT_EQ(document_->pageCount, 3);
  // An OK that went through also lets go of the snapshot, so there is nothing left to roll back
  // to.
  EXPECT_FALSE(HasPageSnapshot());
}

TEST_F(DocumentOptionsTest, DeletingThePageALinkButtonTargetsAsksAboutBrokenLinks) {
  Front(0);
  // The test relies on a new link button on page 0 leading to page 1, since deleting page 1 is
  // what breaks it below.
  GObj* link = Button_Create(kPageLinkButton, {}, nullptr, false, false);
  ASSERT_NE(link, nullptr);
  ASSERT_EQ(ButtonOf(link)->type, kPageLinkButton);
  EXPECT_TRUE(LinkTargetExists(link, document_));
  EXPECT_EQ(CountBrokenLinks(GetPage(document_, 0), false, document_), 0);
  // 411 yes, then 410 no: everything comes back.
  sessions_.messageAnswers.push_back(true);
  sessions_.messageAnswers.push_back(false);
  RunOptions([&] { DeletePage(1); }, true);
  EXPECT_EQ(document_->pageCount, 4);
  EXPECT_TRUE(LinkTargetExists(link, document_));
  // With the page gone the link is broken and the button can be selected.
  ASSERT_TRUE(TakePageSnapshot(document_));
  DeletePage(1);
  EXPECT_FALSE(LinkTargetExists(link, document_));
  // Passing true also selects the broken button, which the next line finds at the head of the
  // selection.
  EXPECT_EQ(CountBrokenLinks(GetPage(document_, 0), true, document_), 1);
  EXPECT_EQ(GetPage(document_, 0)->selectionHead, link);
  RollBackPageSnapshot();
}

TEST_F(DocumentOptionsTest, ALinkToAButtonHoldsOnlyWhileAButtonOfThePageKeepsItsLinkNumber) {
  Front(2);
  GObj* target = Button_Create(kHideButton, {}, nullptr, false, false);
  ASSERT_NE(target, nullptr);
  // A button whose option value happens to equal the number is no target.
  GObj* lookalike = Button_Create(kPresentationButton, {target}, nullptr, false, false);
  ASSERT_NE(lookalike, nullptr);
  ButtonOf(lookalike)->optionValue = 5;
  Front(0);
  GObj* link = Button_Create(kPageLinkButton, {}, nullptr, false, false);
  ASSERT_NE(link, nullptr);
  // The link names its target by page id and number, here page 2 and 5. At this point only the
  // lookalike carries a 5, in its optionValue, so the link counts as broken.
  ButtonOf(link)->pageOrStep = GetPage(document_, 2)->pageId;
  ButtonOf(link)->optionValue = 5;
  EXPECT_FALSE(LinkTargetExists(link, document_));
  EXPECT_EQ(CountBrokenLinks(GetPage(document_, 0), false, document_), 1);
  // A target keeps its link number in reserved, whereas the link keeps the number it looks for in
  // optionValue. Once the two agree, the link holds.
  ButtonOf(target)->reserved = 5;
  EXPECT_TRUE(LinkTargetExists(link, document_));
  EXPECT_EQ(CountBrokenLinks(GetPage(document_, 0), false, document_), 0);
}

class ToolListTest : public DocumentOptionsTest {
 protected:
  void SetUp() override {
    DocumentOptionsTest::SetUp();
    document_->toolTable = ToolTable_Create(0, document_);
    ASSERT_NE(document_->toolTable, nullptr);
    for (const char16_t* name : {u"First", u"Second", u"Third"}) {
      Sketch* tool = Sketch_Create(nullptr);
      ASSERT_EQ(Sketch_SetTitle(name, tool), 0);
      ASSERT_TRUE(ToolTable_Add(document_->toolTable, tool));
    }
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < document_->toolTable->count; ++i) names.push_back(GetToolName(document_->toolTable, i));
    return names;
  }
};

TEST_F(ToolListTest, CancelForgetsRenamesAndDeletionsAndOkAppliesThemInTheListsOrder) {
  RunOptions(
      [&] {
        RenameToolListEntry(0, u"Renamed", nullptr);
        DeleteToolListEntry(1);
      },
      false);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"First", u"Second", u"Third"}));
  // The names alone would not show a change mark left behind, so bits 5 to 7 of the flags must be
  // clear too.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(document_->toolTable->entries[i].changeFlags & 0xE0, 0u);

  RunOptions(
      [&] {
        ASSERT_EQ(GetToolListCount(), 3);
        RenameToolListEntry(0, u"Renamed", nullptr);
        DeleteToolListEntry(1);
        // Deleting closes the gap, so the list is now Renamed, Third, and index 1 means Third.
        // Moving it to 0 gives the order expected after OK.
        MoveToolListEntry(1, 0);
        char16_t name[4];
        // Four units hold three letters and the terminator, and the result counts both. Without a
        // buffer the full need is returned: 6 for the five letters of Third and its terminator.
        EXPECT_EQ(GetToolListName(0, name, 4), 4);
        EXPECT_EQ(std::u16string(name), u"Thi");
        EXPECT_EQ(GetToolListName(0, nullptr, 0), 6);
      },
      true);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Third", u"Renamed"}));
  EXPECT_TRUE(document_->modified);
}

}  // namespace
}  // namespace vgp::testing
