// Presentations on a page of a two-page document through page changes,
// deletion, undo and redo: every running list holds only live buttons of its
// own page, and every chain link names a live button of the same page. Built
// with AddressSanitizer (see "Tests" in docs/architecture.md) a stale pointer
// is reported where it is read.

#include <cstdint>
#include <set>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/buttons/button_fixture.h"
#include "VGPCore/interaction/commands/page_navigation.h"

namespace vgp::testing {
namespace {

class PresentationPagesTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
    BuildSecondPage();
  }
  // On the second page: a point, a hide/show button of it, a move button,
  // a link back to the first page and a sequence of the three.
  void BuildSecondPage() {
    ShowPage(1);
    point_ = Point(100, 100);
    hide_ = Button(kHideButton, {point_}, button_option::kToggle);
    move_ = Button(kMoveButton, {});
    link_ = Button(kPageLinkButton, {});
    B(link_)->pageOrStep = GetPage(document_, 0)->pageId;
    presentation_ = Button(kPresentationButton, {hide_, move_, link_}, button_option::kSequence, 3);
  }
  void TearDown() override {
    // Only motions of buttons still in a page can be stopped.
    ForgetGoneMotions();
    FakeMotions::StopAll();
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    CoreDocument_Destroy(document_);
    ButtonTest::TearDown();
  }
  void ForgetGoneMotions() {
    std::erase_if(FakeMotions::running, [this](GObj* b) { return !Live(b); });
  }
  void ShowPage(int32_t index) {
    ASSERT_EQ(GoToPage(document_, index), 0);
    SetCurrentSketch(GetPage(document_, index));
    ActivateCurrentSketch();
  }
  Sketch* Page(int32_t index) const { return GetPage(document_, index); }

  // Whether the object is linked in a page, found without reading it.
  bool LinkedIn(const Sketch* page, const void* object) const {
    for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
      if (o == object) return true;
    }
    return false;
  }
  bool Live(const void* object) const { return LinkedIn(Page(0), object) || LinkedIn(Page(1), object); }

  void TickPage(int32_t index) {
    CurrentSketchScope scope(Page(index));
    Buttons_Tick();
  }

  void ExpectSoundLists() {
    for (int32_t i = 0; i < 2; ++i) {
      Sketch* page = Page(i);
      int32_t steps = 0;
      for (auto* q = static_cast<ButtonObject*>(page->runningButtons); q; q = q->runningLink) {
        ASSERT_TRUE(LinkedIn(page, q)) << "page " << i << " lists a button that is not among its objects";
        ASSERT_NE(q->runningLink, kNotRunning);
        ASSERT_LT(++steps, 64);
      }
      for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
        const ButtonObject* b = ButtonOf(o);
        if (!b) continue;
        EXPECT_GE(b->runCount, 0);
        if (b->chainLink) {
          EXPECT_TRUE(LinkedIn(page, b->chainLink)) << "a chain link outlived its presentation";
        }
      }
    }
  }

  int32_t Delete(GObj* object) {
    object->workLink = nullptr;
    return DeleteObjects(object);
  }

  CoreDocument* document_ = nullptr;
  GObj* point_ = nullptr;
  GObj* hide_ = nullptr;
  GObj* move_ = nullptr;
  GObj* link_ = nullptr;
  GObj* presentation_ = nullptr;
};

TEST_F(PresentationPagesTest, APresentationsStepsAreReadInItsOwnPageWhileAnotherIsShown) {
  // The first page gets lists of its own, so that a handle of the second
  // page's arena would name one of them.
  ShowPage(0);
  GObj* a = Point(10, 10);
  Button(kHideButton, {a});
  Button(kShowButton, {a, Point(20, 20)});
  EXPECT_EQ(Presentation_ChildCount(B(presentation_)), 3u);
  EXPECT_EQ(Presentation_Child(B(presentation_), 0), B(hide_));
  EXPECT_EQ(Presentation_Child(B(presentation_), 2), B(link_));
  EXPECT_EQ(Presentation_Child(B(presentation_), 3), nullptr);
  EXPECT_TRUE(Presentation_IsLastStep(B(presentation_), B(link_)));
  EXPECT_EQ(CurrentSketch(), Page(0));
}

TEST_F(PresentationPagesTest, ClickingASequenceThatEndsInALinkHidesThenShowsTheOtherPage) {
  B(presentation_)->optionValue = 0;
  FakeMotions::startResult = 0;
  ASSERT_EQ(Button_Click(presentation_), 0);
  EXPECT_EQ(FakeMotions::log, (std::vector<std::string>{"start 1"}));
  FakeMotions::End(move_);
  TickPage(1);
  EXPECT_EQ(point_->visibility == kObjectShown, false);
  EXPECT_EQ(CurrentPageIndex(document_), 0);
  EXPECT_EQ(B(presentation_)->runCount, 0);
  for (GObj* child : {hide_, move_, link_}) EXPECT_EQ(B(child)->chainLink, nullptr);
  ExpectSoundLists();
}

TEST_F(PresentationPagesTest, AStepThatEndsOnAnotherPageSchedulesThePresentationOnItsOwnPage) {
  ASSERT_EQ(Perform(presentation_), 0);
  // The hide step is done; the move waits its pause.
  platform_.AdvanceMilliseconds(300);
  TickPage(1);
  ASSERT_EQ(FakeMotions::running.size(), 1u);
  ShowPage(0);
  // The move arrives while the first page is shown.
  FakeMotions::End(move_);
  EXPECT_EQ(Page(0)->runningButtons, nullptr);
  EXPECT_EQ(Page(1)->runningButtons, B(presentation_));
  ExpectSoundLists();

  // Deleted and freed for good on its page, it leaves no pointer behind.
  ShowPage(1);
  ASSERT_EQ(Delete(presentation_), 0);
  SketchServicesInUse().ClearUndoHistory(Page(1));
  ShowPage(0);
  platform_.AdvanceMilliseconds(1000);
  TickPage(0);
  TickPage(1);
  ExpectSoundLists();
}

TEST_F(PresentationPagesTest, ALinkAsTheLastStepLeavesThePageAndEndsThePresentation) {
  ASSERT_EQ(Perform(presentation_), 0);
  platform_.AdvanceMilliseconds(300);
  TickPage(1);
  FakeMotions::End(move_);
  platform_.AdvanceMilliseconds(300);
  TickPage(1);
  EXPECT_EQ(CurrentPageIndex(document_), 0);
  EXPECT_EQ(B(presentation_)->runCount, 0);
  EXPECT_EQ(Page(0)->runningButtons, nullptr);
  EXPECT_EQ(Page(1)->runningButtons, nullptr);
  ExpectSoundLists();
}

// A fixed walk of clicks, arrivals, ticks, page changes, deletions, undo and
// redo over the second page's buttons, checked after every step.
TEST_F(PresentationPagesTest, RandomWalksKeepEveryListAndChainLinkLive) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    if (!LinkedIn(Page(1), presentation_)) BuildSecondPage();
    uint32_t state = seed * 2654435761u;
    auto next = [&state](uint32_t n) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) % n;
    };
    for (int step = 0; step < 60; ++step) {
      switch (next(9)) {
        case 0:
        case 1: {
          // A click on a button of the page shown.
          std::vector<GObj*> buttons;
          for (GObj* o = CurrentSketch()->firstObject; o; o = o->nextInOrder) {
            if (ButtonOf(o)) buttons.push_back(o);
          }
          if (!buttons.empty()) Button_Click(buttons[next(static_cast<uint32_t>(buttons.size()))]);
          break;
        }
        case 2: {
          ForgetGoneMotions();
          if (!FakeMotions::running.empty()) {
            FakeMotions::End(FakeMotions::running[next(static_cast<uint32_t>(FakeMotions::running.size()))]);
          }
          break;
        }
        case 3:
          platform_.AdvanceMilliseconds(400);
          TickPage(0);
          TickPage(1);
          break;
        case 4:
          ShowPage(static_cast<int32_t>(next(2)));
          break;
        case 5: {
          // Delete one of the second page's buttons, or its point.
          if (CurrentPageIndex(document_) != 1) break;
          GObj* const candidates[] = {point_, hide_, move_, link_, presentation_};
          GObj* victim = candidates[next(5)];
          if (LinkedIn(Page(1), victim)) Delete(victim);
          break;
        }
        case 6:
          UndoOrRedo(true);
          break;
        case 7:
          UndoOrRedo(false);
          break;
        case 8:
          // Freeing the history destroys what it held for good.
          SketchServicesInUse().ClearUndoHistory(CurrentSketch());
          break;
      }
      ExpectSoundLists();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace vgp::testing
