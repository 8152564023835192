// The hover of hot-text links in a widget: hovering lights the named object,
// a press stays with its link while the button is down, and only a release
// on that same link is a click.

#include "VGPCore/interaction/balloons/hot_link_hover.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/text/captions/info/info_captions.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "balloon_fixture.h"

namespace vgp::testing {
namespace {

// Two one-name captions, for points A and B, whose links share one list. The hover record lives in
// the fixture and is carried from one Step to the next, so each test plays a sequence of pointer
// samples against it.
class HotLinkHoverTest : public BalloonTest {
 protected:
  void SetUp() override {
    BalloonTest::SetUp();
    BuildMidpoint();
    // The list head is read straight after each call because a new link goes in at the front;
    // reading it later would give B's link for both.
    nameA = LinkedNameCaption(a, &links, 0, true);
    linkA = links;
    nameB = LinkedNameCaption(b, &links, 0, true);
    linkB = links;
    ASSERT_NE(nameA, nullptr);
    ASSERT_NE(nameB, nullptr);
  }
  void TearDown() override {
    // The hover points at a link and a link refers into its caption, so the hover is dropped
    // first, then the links, then the caption nodes.
    ClearHotLinkHover(&hover);
    HighlightReferencedObject(nullptr);
    FreeHotLinks(&links);
    FreeMfsNode(nameA);
    FreeMfsNode(nameB);
    BalloonTest::TearDown();
  }
  // One step; answers the clicked link.
  HotLink* Step(HotLink* under, bool down, bool* changed = nullptr) {
    HotLink* clicked = nullptr;
    const bool c = TrackHotLinkHover(under, &hover, down, &clicked);
    if (changed) *changed = c;
    return clicked;
  }
  static bool Lit(const GObj* o) { return (o->drawFlags & kDrawFlagHighlighted) != 0; }
  // Reads the style of whichever item the link's choice node currently shows, so it follows the
  // hover: 1 at rest, 2 while hovered.
  int16_t Underline(const HotLink* link) const {
    return static_cast<const MfsStyleNode*>(CurrentChoiceItem(link->reference))->style[kStyleUnderline];
  }

  HotLink* links = nullptr;
  HotLink* linkA = nullptr;
  HotLink* linkB = nullptr;
  MfsNode* nameA = nullptr;
  MfsNode* nameB = nullptr;
  HotLinkHover hover;
};

TEST_F(HotLinkHoverTest, HoverLightsTheObjectAndLeavingPutsItBack) {
  bool changed = false;
  Step(linkA, false, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(hover.link, linkA);
  EXPECT_EQ(hover.state, kHotLinkHovered);
  EXPECT_EQ(hover.cursor, kLinkCursorLink);
  EXPECT_TRUE(Lit(a));
  EXPECT_EQ(Underline(linkA), 2);
  Step(linkA, false, &changed);
  EXPECT_FALSE(changed) << "nothing new";
  // Going straight from one link to the other must restore the first object in the same step that
  // lights the second.
  Step(linkB, false, &changed);
  EXPECT_TRUE(changed);
  EXPECT_FALSE(Lit(a));
  EXPECT_TRUE(Lit(b));
  EXPECT_EQ(Underline(linkA), 1);
  Step(nullptr, false, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(hover.state, kHotLinkNormal);
  EXPECT_EQ(hover.cursor, kLinkCursorArrow);
  EXPECT_FALSE(Lit(b));
}

TEST_F(HotLinkHoverTest, OnlyAReleaseOnThePressedLinkClicks) {
  struct Case {
    const char* name;
    HotLink* releaseOver;
    bool clicks;
  };
  for (const Case& c : {Case{"back on the link", linkA, true}, Case{"elsewhere", nullptr, false},
                        Case{"on another link", linkB, false}}) {
    SCOPED_TRACE(c.name);
    // The pointer hovers before the button goes down, so the press begins on a link that is
    // already current.
    Step(linkA, false);
    EXPECT_EQ(Step(linkA, true), nullptr);
    EXPECT_EQ(hover.state, kHotLinkPressed);
    EXPECT_EQ(linkA->colour.red, kHotLinkPressedColour.red);
    // Off the link and over the other one, the press stays with the first.
    Step(nullptr, true);
    EXPECT_EQ(hover.link, linkA);
    EXPECT_EQ(hover.state, kHotLinkPressedElsewhere);
    Step(linkB, true);
    EXPECT_EQ(hover.link, linkA);
    EXPECT_EQ(hover.state, kHotLinkPressedElsewhere);
    EXPECT_EQ(hover.cursor, kLinkCursorLink);
    // The last held step was over B's link. Coming back, the pointer reaches the link with the
    // button still down and then releases; in the case without a link, the release itself is the
    // first step off B's link.
    if (c.releaseOver) Step(c.releaseOver, true);
    HotLink* clicked = Step(c.releaseOver, false);
    EXPECT_EQ(clicked, c.clicks ? linkA : nullptr);
    // The cases share one hover record, so it is emptied before the next press.
    ClearHotLinkHover(&hover);
  }
}

}  // namespace
}  // namespace vgp::testing
