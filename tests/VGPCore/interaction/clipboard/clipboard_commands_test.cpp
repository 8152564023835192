// Copy and paste of constructions through the host's clipboard: the block a
// copy leaves, where pastes land, one undo step per paste, damaged blocks
// refused, and the state the Paste item shows.

#include "VGPCore/interaction/clipboard/clipboard_commands.h"

#include <string>
#include <vector>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/clipboard/clipboard_block.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/clipboard/paste_placement.h"
#include "VGPCore/interaction/commands/command_fixture.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

class ClipboardTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_TRUE(StreamTable_Create());
  }
  void TearDown() override {
    UpdateClipboardState(0, ClipboardFlags{});
    SetPasteOffset(SketchPoint{kNoPasteCoordinate, 0});
    InstallTextEditClipboard({});
    ClearActivity(activity::kTextEdit);
    sketch_->textEditing = nullptr;
    StreamTable_Destroy();
    CommandTest::TearDown();
  }
  // What the shell reports once a copy has filled the clipboard.
  static void ClipboardHoldsConstruction() {
    ClipboardFlags flags;
    flags.constructionData = 1;
    UpdateClipboardState(0, flags);
  }
  // A segment from (100, 100) to (200, 150) with its midpoint.
  void SegmentWithMidpoint() {
    a_ = Point(100, 100);
    b_ = Point(200, 150);
    ab_ = Segment(a_, b_);
    m_ = Build(kMidpointRow, {ab_});
  }
  static std::vector<GObj*> Points(const std::vector<GObj*>& objects) {
    std::vector<GObj*> out;
    for (GObj* o : objects) {
      if (o->kind == kPointKind && o->constraint == kFreeRow) out.push_back(o);
    }
    return out;
  }
  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
  GObj* ab_ = nullptr;
  GObj* m_ = nullptr;
};

TEST_F(ClipboardTest, CopyPutsTheBlockWithTheBoundsOnTheClipboard) {
  SegmentWithMidpoint();
  Select({ab_});
  Execute(54, 0);
  ASSERT_GE(host_.privateBlock.size(), kClipboardBlockMinimum);
  Rect16 bounds;
  std::span<const uint8_t> stream;
  ASSERT_EQ(SplitClipboardScriptBlock(host_.privateBlock, bounds, stream), 0);
  EXPECT_LE(bounds.left, 100);
  EXPECT_LE(bounds.top, 100);
  EXPECT_GE(bounds.right, 200);
  EXPECT_GE(bounds.bottom, 150);
  EXPECT_FALSE(stream.empty());
  SketchPoint offset;
  ASSERT_TRUE(GetCopyOffset(offset));
  EXPECT_EQ(offset.x, bounds.left);
  // The source sketch's next paste lands beside the original.
  EXPECT_EQ(sketch_->lastPastePosition.x, bounds.left);
  // Copy changes nothing in the sketch; nothing selected copies nothing.
  host_.privateBlock.clear();
  Selection_Clear();
  Execute(54, 0);
  EXPECT_TRUE(host_.privateBlock.empty());
}

TEST_F(ClipboardTest, PastesLandTwentyPixelsApartAsOneStepEachAndSelectThemselves) {
  SegmentWithMidpoint();
  Select({ab_});
  Execute(54, 0);
  ClipboardHoldsConstruction();
  Rect16 bounds;
  std::span<const uint8_t> stream;
  ASSERT_EQ(SplitClipboardScriptBlock(host_.privateBlock, bounds, stream), 0);

  const SketchPicture before = Picture();
  Execute(55, 0);
  const std::vector<GObj*> first = NewObjects(before);
  ASSERT_GE(first.size(), 3u) << "two points and the segment at least";
  const std::vector<GObj*> points = Points(first);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(X(points[0]), 120.0, 1e-9);
  EXPECT_NEAR(Y(points[0]), 120.0, 1e-9);
  EXPECT_NEAR(X(points[1]), 220.0, 1e-9);
  EXPECT_EQ(Picture().selection.size(), first.size());
  const SketchPicture afterFirst = Picture();
  Execute(55, 0);
  const std::vector<GObj*> second = Points(NewObjects(afterFirst));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NEAR(X(second[0]), 140.0, 1e-9);
  EXPECT_NEAR(Y(second[0]), 140.0, 1e-9);
  // Each paste is one step.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Picture().objects, afterFirst.objects);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Picture().objects, before.objects);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Picture().objects, afterFirst.objects);
}

TEST_F(ClipboardTest, TheFirstPasteIntoAnotherSketchIsCentredInItsView) {
  SegmentWithMidpoint();
  Select({ab_});
  Execute(54, 0);
  ClipboardHoldsConstruction();
  Rect16 bounds;
  std::span<const uint8_t> stream;
  ASSERT_EQ(SplitClipboardScriptBlock(host_.privateBlock, bounds, stream), 0);
  Sketch* other = Sketch_Create(nullptr);
  ASSERT_NE(other, nullptr);
  other->visibleRect = Rect16{0, 0, 400, 300};
  SetCurrentSketch(other);
  ActivateCurrentSketch();
  Execute(55, 0);
  const int32_t x = (0 + 400 - bounds.right + bounds.left) / 2;
  const int32_t y = (0 + 300 - bounds.bottom + bounds.top) / 2;
  EXPECT_EQ(other->lastPastePosition.x, x);
  EXPECT_EQ(other->lastPastePosition.y, y);
  GObj* first = other->firstObject;
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(X(first), 100.0 + x - bounds.left, 1e-9);
  Sketch_Destroy(other);
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
}

TEST_F(ClipboardTest, APlacementOutsideTheViewIsCentredAndADropOffsetIsFollowed) {
  const Rect16 bounds{0, 0, 50, 40};
  sketch_->lastPastePosition = SketchPoint{2000, 2000};
  const SketchPoint centred = PastePlacementTarget(sketch_, bounds);
  EXPECT_EQ(centred.x, (0 + 800 - 50) / 2);
  EXPECT_EQ(centred.y, (0 + 600 - 40) / 2);
  EXPECT_EQ(sketch_->lastPastePosition.x, centred.x);
  sketch_->lastPastePosition = SketchPoint{kNoPasteCoordinate, kNoPasteCoordinate};
  SetPasteOffset(SketchPoint{30, 70});
  const SketchPoint dropped = PastePlacementTarget(sketch_, bounds);
  EXPECT_EQ(dropped.x, 30);
  EXPECT_EQ(dropped.y, 70);
  // The offset is kept relative to the view: a scrolled view moves it along.
  sketch_->visibleRect = Rect16{100, 100, 900, 700};
  SketchPoint offset;
  ASSERT_TRUE(GetPasteOffset(offset));
  EXPECT_EQ(offset.x, 130);
  EXPECT_EQ(offset.y, 170);
}

// A damaged block is the clipboard's problem, not a file's: whatever the
// reader found wrong, the message says the clipboard could not be read.
TEST_F(ClipboardTest, ADamagedBlockIsRefusedWithTheClipboardsMessageAndPastesNothing) {
  SegmentWithMidpoint();
  ClipboardHoldsConstruction();
  const std::vector<std::vector<uint8_t>> damaged = {
      {8, 0, 0, 0, 1, 2},
      {12, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 1, 2, 3},
      {8, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 0xDE, 0xAD, 0xBE, 0xEF},
  };
  const std::string clipboardText = Utf8(LoadString(4144 + 134));
  ASSERT_FALSE(clipboardText.empty());
  for (const std::vector<uint8_t>& block : damaged) {
    host_.privateBlock = block;
    host_.calls.clear();
    const SketchPicture before = Picture();
    Execute(55, 0);
    EXPECT_EQ(Picture().objects, before.objects);
    std::string message;
    for (const std::string& call : host_.calls) {
      if (call.rfind("ShowErrorMessage", 0) == 0) message = call;
    }
    EXPECT_NE(message.find(clipboardText), std::string::npos) << block.size() << " bytes: " << message;
    EXPECT_EQ(message.find(Utf8(LoadString(4144 + 90))), std::string::npos) << "not a damaged file";
  }
}

TEST(ClipboardBlock, OnlyFailuresOfReadingTheBlockBecomeTheClipboardsMessage) {
  for (const int32_t code : std::vector<int32_t>{kResultDamaged, kResultEndOfData, 38, 37, 44, 31}) {
    EXPECT_EQ(PasteFailureMessage(code), kErrClipboardUnreadable) << code;
  }
  for (const int32_t code : std::vector<int32_t>{0, 12, kResultOutOfMemory, kResultCancelled, 204}) {
    EXPECT_EQ(PasteFailureMessage(code), code) << code;
  }
}

// Every cut of a real block, and every single byte of its stream changed,
// pastes or is refused without a fault, and undoing what it pasted gives the
// sketch back.
TEST_F(ClipboardTest, TruncatedAndAlteredBlocksPasteOrFailCleanly) {
  SegmentWithMidpoint();
  Select({ab_});
  Execute(54, 0);
  const std::vector<uint8_t> good = host_.privateBlock;
  ASSERT_GT(good.size(), kClipboardBlockMinimum);
  ClipboardHoldsConstruction();
  std::vector<std::vector<uint8_t>> variants;
  for (size_t n = 0; n < good.size(); n += 3) variants.emplace_back(good.begin(), good.begin() + n);
  for (size_t i = kClipboardBlockMinimum; i < good.size(); i += 2) {
    std::vector<uint8_t> altered = good;
    altered[i] ^= 0xA5;
    variants.push_back(altered);
  }
  for (const std::vector<uint8_t>& block : variants) {
    host_.privateBlock = block;
    const SketchPicture before = Picture();
    UndoRecord* const newest = sketch_->undoHead;
    Execute(55, 0);
    if (sketch_->undoHead != newest) {
      ASSERT_EQ(UndoOrRedo(true), 0);
      DiscardRedoRecords(sketch_, nullptr);
    }
    EXPECT_EQ(Picture().objects, before.objects) << block.size() << " bytes";
  }
}

// The options of a page-link record in the copied block: the record is found
// by its nested tag (2310), its 12-byte body follows the tag, the length and
// the body size; -1 when there is none.
int32_t CopiedLinkPageIndex(std::span<const uint8_t> stream) {
  const uint8_t tag[4] = {0x06, 0x09, 0x00, 0x00};
  for (size_t i = 0; i + 12 + 4 <= stream.size(); ++i) {
    if (!std::equal(tag, tag + 4, stream.begin() + static_cast<std::ptrdiff_t>(i))) continue;
    const uint8_t* body = stream.data() + i + 12;
    if ((body[0] | (body[1] << 8)) != kPageLinkButton) continue;
    return body[2] | (body[3] << 8);
  }
  return -1;
}

TEST_F(ClipboardTest, ACopiedPageLinkCarriesTheIndexOfItsPageAsItIsNow) {
  CoreDocument* document = nullptr;
  ASSERT_EQ(CreateCoreDocument(nullptr, &document), 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(AddNewPage(document, kAddPage, nullptr, false, nullptr), 0);
  ASSERT_EQ(GoToPage(document, 0), 0);
  SetCurrentSketch(GetPage(document, 0));
  ActivateCurrentSketch();
  GObj* link = Button_Create(kPageLinkButton, {}, nullptr, false, false);
  ASSERT_NE(link, nullptr);
  struct Case {
    int32_t page;
    int32_t copiedIndex;
  };
  // The options still hold the index an earlier save left behind (1): the
  // copy must not carry it.
  for (const Case c : {Case{2, 2}, Case{0, 0}, Case{1, 1}}) {
    ButtonOf(link)->pageOrStep = GetPage(document, c.page)->pageId;
    ButtonOf(link)->options = static_cast<uint16_t>(c.page == 1 ? 0 : 1);
    host_.privateBlock.clear();
    Select({link});
    Execute(54, 0);
    Rect16 bounds;
    std::span<const uint8_t> stream;
    ASSERT_EQ(SplitClipboardScriptBlock(host_.privateBlock, bounds, stream), 0);
    EXPECT_EQ(CopiedLinkPageIndex(stream), c.copiedIndex) << "page " << c.page;
  }
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
  CoreDocument_Destroy(document);
}

// A document of three pages, page 0 current, for the page-link cases.
class PageLinkClipboardTest : public ClipboardTest {
 protected:
  void SetUp() override {
    ClipboardTest::SetUp();
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
    ASSERT_EQ(GoToPage(document_, 0), 0);
    page_ = GetPage(document_, 0);
    SetCurrentSketch(page_);
    ActivateCurrentSketch();
  }
  void TearDown() override {
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    CoreDocument_Destroy(document_);
    ClipboardTest::TearDown();
  }
  // The buttons of the current page, oldest first.
  std::vector<ButtonObject*> Buttons() const {
    std::vector<ButtonObject*> out;
    for (GObj* o = page_->firstObject; o; o = o->nextInOrder) {
      if (ButtonObject* b = ButtonOf(o)) out.push_back(b);
    }
    return out;
  }
  // Copies the object, pastes it, and answers the error shown (0: none).
  int32_t CopyAndPaste(GObj* object) {
    Select({object});
    host_.privateBlock.clear();
    Execute(54, 0);
    ClipboardHoldsConstruction();
    host_.calls.clear();
    Execute(55, 0);
    for (const std::string& call : host_.calls) {
      if (call.rfind("ShowErrorMessage", 0) == 0) {
        ADD_FAILURE() << call;
        return 1;
      }
    }
    return 0;
  }
  CoreDocument* document_ = nullptr;
  Sketch* page_ = nullptr;
};

// A page link has no targets: its copy is a script of one result and no
// givens, and pasting it must still make the button, pointing at the page
// the original points at.
TEST_F(PageLinkClipboardTest, ALonePageLinkPastesPointingAtItsPage) {
  // Page ids are 16-bit and may be negative; -1 once stood for "no page".
  GetPage(document_, 2)->pageId = -1;
  GObj* link = Button_Create(kPageLinkButton, {}, nullptr, false, false);
  ASSERT_NE(link, nullptr);
  ButtonOf(link)->pageOrStep = GetPage(document_, 2)->pageId;
  ASSERT_EQ(CopyAndPaste(link), 0);
  const std::vector<ButtonObject*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]->type, kPageLinkButton);
  EXPECT_EQ(buttons[1]->pageOrStep, GetPage(document_, 2)->pageId);
  EXPECT_TRUE(IsLinked(&buttons[1]->header));
  // One undo step takes the pasted button away again.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Buttons().size(), 1u);
  // The block is a script without givens, which a tool file may not be.
  Rect16 bounds;
  std::span<const uint8_t> stream;
  ASSERT_EQ(SplitClipboardScriptBlock(host_.privateBlock, bounds, stream), 0);
  for (const bool asTool : {true, false}) {
    StreamHandle handle = 0;
    ASSERT_EQ(Stream_OpenReadBuffer(std::vector<uint8_t>(stream.begin(), stream.end()), handle), 0);
    FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
    format.streamKind = kStreamKindTool;
    format.recordVersion = 4;
    Sketch* read = nullptr;
    const int32_t result = asTool ? SketchFile_Load(handle, format, nullptr, false, nullptr, &read)
                                  : SketchFile_LoadCopiedSelection(handle, format, &read);
    Stream_CloseMemory(handle);
    SetCurrentSketch(page_);
    if (asTool) {
      EXPECT_EQ(result, kResultDamaged);
    } else {
      EXPECT_LT(result, 20);
    }
    if (read) Sketch_Destroy(read);
    SetCurrentSketch(page_);
  }
}

// A hyperlink button has no targets either: it pastes with its address.
TEST_F(PageLinkClipboardTest, ALoneHyperlinkPastesWithItsAddress) {
  GObj* link = Button_Create(kHyperlinkButton, {}, nullptr, false, false);
  ASSERT_NE(link, nullptr);
  const std::u16string address(ButtonOf(link)->linkText);
  ASSERT_FALSE(address.empty());
  ASSERT_EQ(CopyAndPaste(link), 0);
  const std::vector<ButtonObject*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]->type, kHyperlinkButton);
  ASSERT_NE(buttons[1]->linkText, nullptr);
  EXPECT_EQ(std::u16string(buttons[1]->linkText), address);
}

// A link to a button on another page carries that button's number with the
// page; a lone hide button without targets pastes as well.
TEST_F(PageLinkClipboardTest, ALinkToAnObjectOnAnotherPageKeepsThePageAndTheObject) {
  GObj* link = Button_Create(kPageLinkButton, {}, nullptr, false, false);
  ASSERT_NE(link, nullptr);
  GetPage(document_, 1)->pageId = 1234;
  ButtonOf(link)->pageOrStep = GetPage(document_, 1)->pageId;
  ButtonOf(link)->optionValue = 7;
  ASSERT_EQ(CopyAndPaste(link), 0);
  std::vector<ButtonObject*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]->pageOrStep, GetPage(document_, 1)->pageId);
  EXPECT_EQ(buttons[1]->optionValue, 7);
  // The original still points where it did.
  EXPECT_EQ(buttons[0]->pageOrStep, GetPage(document_, 1)->pageId);
  // Pasted into another page of the same document, the link still names page 1.
  ASSERT_EQ(GoToPage(document_, 2), 0);
  Sketch* other = GetPage(document_, 2);
  SetCurrentSketch(other);
  ActivateCurrentSketch();
  host_.calls.clear();
  Execute(55, 0);
  ButtonObject* pasted = nullptr;
  for (GObj* o = other->firstObject; o; o = o->nextInOrder) pasted = ButtonOf(o) ? ButtonOf(o) : pasted;
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->pageOrStep, GetPage(document_, 1)->pageId);
  EXPECT_EQ(pasted->optionValue, 7);
  SetCurrentSketch(page_);
  ActivateCurrentSketch();
}

TEST_F(ClipboardTest, CutCopiesThenDeletesAsItsOwnStep) {
  SegmentWithMidpoint();
  Select({ab_});
  Execute(53, 0);
  EXPECT_FALSE(host_.privateBlock.empty());
  EXPECT_FALSE(IsLinked(ab_));
  EXPECT_FALSE(IsLinked(m_));
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(IsLinked(ab_));
}

struct PasteStateCase {
  const char* name;
  ClipboardFlags flags;
  int32_t genus;
  bool onePicture;
  bool textEdit;
  bool shift;
  int16_t display;
  int32_t argument;
  bool enabled;
};

TEST_F(ClipboardTest, ThePasteItemSaysWhatAPasteWouldDo) {
  constexpr int32_t kBit = kPasteWithoutShiftBit;
  const PasteStateCase cases[] = {
      {"nothing", {}, 0, false, false, false, 219, 0, false},
      {"construction", {1, 0, 0, 0, 0}, 0, false, false, false, 219, 0, true},
      {"picture", {0, 0, 0, 0, 1}, 0, false, false, false, 241, kBit, true},
      {"picture with Shift", {0, 0, 0, 0, 1}, 0, false, false, true, 241, 0, true},
      {"drawing", {0, 0, 0, 0, 1}, 63, false, false, false, 242, kBit, true},
      {"replace picture", {0, 0, 0, 0, 1}, 0, true, false, false, 243, 1 | kBit, true},
      {"replace drawing", {0, 0, 0, 0, 1}, 63, true, false, false, 244, 1 | kBit, true},
      {"text edit, text", {1, 1, 0, 0, 0}, 0, false, true, false, 245, 0, true},
      {"text edit, no text", {1, 0, 0, 0, 1}, 0, false, true, false, 245, 0, false},
  };
  static int pictureStandIn = 0;
  for (const PasteStateCase& c : cases) {
    UpdateClipboardState(c.genus, c.flags);
    Selection_Clear();
    GObj* picture = nullptr;
    if (c.onePicture) {
      picture = Point(1, 1);
      picture->kind = kPictureKind;
      Selection_Add(picture);
    }
    sketch_->textEditing = c.textEdit ? &pictureStandIn : nullptr;
    if (c.textEdit) {
      SetActivity(activity::kTextEdit);
    } else {
      ClearActivity(activity::kTextEdit);
    }
    StoreCommandShiftState(c.shift);
    int16_t display = 0;
    int32_t argument = -1;
    EXPECT_EQ(PasteState(display, argument), c.enabled) << c.name;
    EXPECT_EQ(display, c.display) << c.name;
    EXPECT_EQ(argument, c.argument) << c.name;
    if (picture) {
      Selection_Clear();
      picture->kind = kPointKind;
    }
  }
  StoreCommandShiftState(false);
}

TEST_F(ClipboardTest, AChangeOfTheClipboardMarksThePasteItemForRefreshOnlyWhenItChanged) {
  while (RunCommandStateTask()) {
  }
  ClipboardFlags flags;
  flags.unicodeText = 1;
  UpdateClipboardState(0, flags);
  EXPECT_NE(DirtyCommandGroups() & (1u << 5), 0u);
  while (RunCommandStateTask()) {
  }
  UpdateClipboardState(0, flags);
  EXPECT_EQ(DirtyCommandGroups() & (1u << 5), 0u);
  UpdateClipboardState(63, flags);
  EXPECT_NE(DirtyCommandGroups() & (1u << 5), 0u);
}

std::u16string g_inserted;
bool g_styled = false;

TEST_F(ClipboardTest, PasteDuringATextEditReadsTheBestTextAndAFailedReadGreysIt) {
  static int editor = 0;
  g_inserted.clear();
  InstallTextEditClipboard({nullptr, [](const std::u16string& text, bool styled) {
                              g_inserted = text;
                              g_styled = styled;
                            }});
  sketch_->textEditing = &editor;
  SetActivity(activity::kTextEdit);
  ClipboardFlags flags;
  flags.unicodeText = 1;
  flags.narrowText = 1;
  flags.styledText = 1;
  UpdateClipboardState(0, flags);
  // Styled text first; it cannot be read: a beep, and it is no longer offered.
  host_.unicodeClipboard = u"\u4e09\u89d2";
  host_.unicodeReadable = true;
  Execute(55, 0);
  EXPECT_EQ(platform_.beeps.size(), 1u);
  EXPECT_TRUE(g_inserted.empty());
  EXPECT_EQ(CurrentClipboardState().flags.styledText, 0);
  // Then Unicode text, taken as it is.
  Execute(55, 0);
  EXPECT_EQ(g_inserted, u"\u4e09\u89d2");
  EXPECT_FALSE(g_styled);
  // 8-bit text is converted from the system's code page.
  flags.styledText = 0;
  flags.unicodeText = 0;
  UpdateClipboardState(0, flags);
  host_.narrowClipboard = "abc";
  host_.narrowReadable = true;
  Execute(55, 0);
  EXPECT_EQ(g_inserted, u"abc");
}

}  // namespace
}  // namespace vgp::testing
