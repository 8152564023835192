// Presentations in sequence and all at once, run counts and chain links.

#include "VGPCore/interaction/buttons/button_fixture.h"

namespace vgp::testing {
namespace {

using Log = std::vector<std::string>;

// Performs presentation buttons over faked motions and checks what starts, stops and is still
// counted. A test builds the buttons, performs the presentation, then ends moves by hand with
// FakeMotions::End or lets time pass with the tick. The motion log gives the order of starts, ends
// and stops, while runCount, chainLink and RunningButtons() show the bookkeeping, which has to
// fall back to zero and null once a presentation is over.
class PresentationTest : public ButtonTest {
 protected:
  // Three move buttons (0, 1, 2) and a presentation (3) of them.
  GObj* ThreeMoves(uint16_t options, int16_t pause) {
    a_ = Button(kMoveButton, {});
    b_ = Button(kMoveButton, {});
    c_ = Button(kMoveButton, {});
    return Button(kPresentationButton, {a_, b_, c_}, options, pause);
  }
  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
  GObj* c_ = nullptr;
};

TEST_F(PresentationTest, ASequenceWithoutPauseStartsEachMoveWhenThePreviousOneArrives) {
  GObj* p = ThreeMoves(button_option::kSequence, 0);
  EXPECT_EQ(Perform(p), 0);
  EXPECT_EQ(FakeMotions::log, (Log{"start 0"}));
  // The count is 2 although only one move has started, so in a sequence it is not the number of
  // children in motion.
  EXPECT_EQ(B(p)->runCount, 2);
  EXPECT_EQ(B(a_)->chainLink, B(p));

  FakeMotions::End(a_);
  // The next step waits for the tick, due at once.
  EXPECT_EQ(RunningButtons(), B(p));
  Buttons_Tick();
  FakeMotions::End(b_);
  Buttons_Tick();
  EXPECT_EQ(FakeMotions::log, (Log{"start 0", "end 0", "start 1", "end 1", "start 2"}));
  // The last arrival needs no tick: the count drops to 0 and the links are cleared within End
  // itself.
  FakeMotions::End(c_);
  EXPECT_EQ(B(p)->runCount, 0);
  EXPECT_EQ(RunningButtons(), nullptr);
  EXPECT_EQ(B(c_)->chainLink, nullptr);
  // Performed again, it starts over from its first step.
  FakeMotions::log.clear();
  Perform(p);
  EXPECT_EQ(FakeMotions::log, (Log{"start 0"}));
}

TEST_F(PresentationTest, ASequenceWithAPauseWaitsThatLongAfterEachArrival) {
  GObj* p = ThreeMoves(button_option::kSequence, 20);
  Perform(p);
  FakeMotions::End(a_);
  // A pause of 20 lasts 2000 clock units, 100 for each unit: at 1999 nothing starts, and one more
  // starts move 1.
  AdvanceAndTick(1999);
  EXPECT_EQ(FakeMotions::log, (Log{"start 0", "end 0"}));
  AdvanceAndTick(1);
  EXPECT_EQ(FakeMotions::log, (Log{"start 0", "end 0", "start 1"}));
}

TEST_F(PresentationTest, ModeOneStopsTheOthersWhenTheFirstEnds) {
  GObj* p = ThreeMoves(1 << button_option::kEndModeShift, 0);
  Perform(p);
  EXPECT_EQ(FakeMotions::log, (Log{"start 0", "start 1", "start 2"}));
  EXPECT_EQ(B(p)->runCount, 3);
  FakeMotions::End(b_);
  // The move that ended is logged as "end" and not stopped again; the other two get "stop", with
  // no tick in between.
  EXPECT_EQ(FakeMotions::log, (Log{"start 0", "start 1", "start 2", "end 1", "stop 0", "stop 2"}));
  EXPECT_EQ(B(p)->runCount, 0);
  EXPECT_EQ(RunningButtons(), nullptr);
}

TEST_F(PresentationTest, ModeTwoStopsEveryChildAfterThePause) {
  GObj* p = ThreeMoves(2 << button_option::kEndModeShift, 50);
  Perform(p);
  EXPECT_EQ(RunningButtons(), B(p));
  // Here the pause limits the whole run: 50 gives 5000 clock units, so all three still move at
  // 4999.
  AdvanceAndTick(4999);
  EXPECT_EQ(FakeMotions::running.size(), 3u);
  AdvanceAndTick(1);
  EXPECT_TRUE(FakeMotions::running.empty());
  EXPECT_EQ(B(p)->runCount, 0);
  EXPECT_EQ(RunningButtons(), nullptr);
}

TEST_F(PresentationTest, ModeZeroEndsWhenTheLastChildEnds) {
  GObj* p = ThreeMoves(0, 0);
  Perform(p);
  FakeMotions::End(a_);
  // The children end out of order, a, c, b, because only the number still running matters: 3, then
  // 1, then 0.
  FakeMotions::End(c_);
  EXPECT_EQ(B(p)->runCount, 1);
  FakeMotions::End(b_);
  EXPECT_EQ(B(p)->runCount, 0);
}

TEST_F(PresentationTest, PerformingARunningPresentationStopsItAndItsChildren) {
  for (const uint16_t options : {uint16_t{0}, button_option::kSequence}) {
    SCOPED_TRACE(options);
    GObj* p = ThreeMoves(options, 0);
    Perform(p);
    EXPECT_GT(B(p)->runCount, 0);
    // The second Perform also returns 0, so the result does not tell a stop from a start; the
    // counts do.
    EXPECT_EQ(Perform(p), 0);
    EXPECT_TRUE(FakeMotions::running.empty());
    EXPECT_EQ(B(p)->runCount, 0);
    EXPECT_EQ(RunningButtons(), nullptr);
    for (GObj* child : {a_, b_, c_}) EXPECT_EQ(B(child)->runCount, 0);
  }
}

TEST_F(PresentationTest, ANestedSequenceCountsAsOneRunningChildOfItsParent) {
  GObj* inner = ThreeMoves(button_option::kSequence, 0);
  GObj* other = Button(kMoveButton, {});
  GObj* outer = Button(kPresentationButton, {inner, other}, 0, 0);
  Perform(outer);
  EXPECT_EQ(B(outer)->runCount, 2);
  EXPECT_EQ(B(inner)->chainLink, B(outer));
  // Leaves the inner sequence as the one child the outer still counts, so the outer can only end
  // through the chain link from inner.
  FakeMotions::End(other);
  for (GObj* move : {a_, b_, c_}) {
    FakeMotions::End(move);
    Buttons_Tick();
  }
  EXPECT_EQ(B(inner)->runCount, 0);
  EXPECT_EQ(B(outer)->runCount, 0);
}

TEST_F(PresentationTest, PageLinksRunOnlyAloneOrAsTheLastStepOfASequence) {
  GObj* link = Button(kPageLinkButton, {});
  GObj* move = Button(kMoveButton, {});
  GObj* atOnce = Button(kPresentationButton, {move, link}, 0, 0);
  GObj* sequence = Button(kPresentationButton, {link, move}, button_option::kSequence, 0);
  // The same link is performed each time; only the presentation given as second argument decides
  // whether it is refused.
  EXPECT_EQ(Perform(link, atOnce), kErrLinkNotLast);
  EXPECT_EQ(Perform(link, sequence), kErrLinkNotLast);
  GObj* last = Button(kPresentationButton, {move, link}, button_option::kSequence, 0);
  // No page has the id: the link reaches the page lookup.
  EXPECT_EQ(Perform(link, last), kErrPageMissing);
  EXPECT_EQ(Perform(link), kErrPageMissing);
}

TEST_F(PresentationTest, AChildThatFailsToStartDoesNotKeepThePresentationRunning) {
  FakeMotions::startResult = 110;
  GObj* p = ThreeMoves(button_option::kSequence, 0);
  // The motion's own error comes back unchanged through the presentation.
  EXPECT_EQ(Perform(p), 110);
  EXPECT_EQ(B(p)->runCount, 0);
  EXPECT_EQ(RunningButtons(), nullptr);
}

}  // namespace
}  // namespace vgp::testing
