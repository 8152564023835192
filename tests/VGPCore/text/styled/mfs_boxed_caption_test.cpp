// Boxed captions and frame-control glyphs: their boxes, their drawing, their
// text form and their copies.

#include <gtest/gtest.h>

#include "VGPCore/text/styled/boxed_caption.h"
#include "VGPCore/text/styled/frame_control_glyph.h"
#include "VGPCore/text/styled/mfs_graphic_node.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/structure_metrics.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsPortTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Tree;

// Checks two kinds of graphic node in styled text: a frame around content of its own, and a
// control glyph that the platform draws. Box gathers the numbers that layout leaves in a node, so
// one comparison covers them all; they mean something only once the tree has been laid out.
// Drawing is checked through recorded calls: the port records text, fills and outlines, the host
// records frame controls. The fill source and the structure metrics outlive a single test, so the
// fixtures put them back.
struct Box {
  int width, overhang, textAscent, ascent, descent, positions;
  friend bool operator==(const Box&, const Box&) = default;
};
Box BoxOf(const MfsNode* n) { return {n->width, n->overhang, n->textAscent, n->ascent, n->descent, n->positions}; }
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{w " << b.width << " oh " << b.overhang << " ta " << b.textAscent << " a " << b.ascent << " d "
            << b.descent << " p " << b.positions << "}";
}

bool SecondColour(ColorRef* colour) {
  *colour = 0x00C0FFEE;
  return true;
}

class BoxedCaption : public MfsPortTest {
 protected:
  void TearDown() override {
    // The fill source is set outside the fixture, so it would stay in force and give later tests a
    // fill they don't expect.
    SetMfsSketchFillSource(nullptr);
    MfsPortTest::TearDown();
  }
  // A row "a" + a box around "ab".
  Tree Caption() {
    Tree row = ParseOk("<H<T1xa>>");
    content = ParseOk("<T2xab>").release();
    // The box takes over the released content and the row takes the box, so the returned tree owns
    // all three. The two members are plain pointers, valid only while that tree lives.
    box = CreateInlineObjectNode(row.get(), 7, content);
    return row;
  }
  MfsNode* content = nullptr;
  MfsNode* box = nullptr;
};

TEST_F(BoxedCaption, IsTenWiderAndSixTallerThanItsContent) {
  Tree row = Caption();
  LayoutMfsTree(row.get(), State());
  // "ab" alone is 14 wide, 10 up and 3 down. The frame adds 5 at each side and 3 above and below:
  // 14 + 10 = 24, 10 + 3 = 13, 3 + 3 = 6.
  EXPECT_EQ(BoxOf(box), (Box{24, 0, 13, 13, 6, 1}));
  EXPECT_EQ(content->offsetX, 5);
  EXPECT_EQ(content->offsetY, 0);
  EXPECT_EQ(row->positions, 2);  // the box is one caret position
  // An italic content's overhang is boxed in too.
  Tree italic(CreateInlineObjectNode(nullptr, 0, ParseOk("<SS2<T2xab>>").release()));
  LayoutMfsTree(italic.get(), State());
  // 14 + 2 of overhang + 10 = 26, and nothing is left to hang over the box.
  EXPECT_EQ(BoxOf(italic.get()), (Box{26, 0, 13, 13, 6, 1}));
}

TEST_F(BoxedCaption, IsOnePositionWhereverItIsHit) {
  Tree row = Caption();
  LayoutMfsTree(row.get(), State());
  struct Case {
    int x, position;
  } cases[] = {{8, 1}, {13, 1}, {20, 2}, {25, 2}};  // over the frame and over the content
  for (const auto& c : cases) {
    int flag = 0;
    // The box runs from x = 7 to 31, so its middle is at 19: hits left of it give the position
    // before the box, hits right of it the one after.
    EXPECT_EQ(HitTestMfsTree(row.get(), State(), SketchPoint{static_cast<int16_t>(c.x), 0}, &flag), c.position) << c.x;
  }
}

TEST_F(BoxedCaption, StoredSizeDrawsNoContent) {
  Tree row = Caption();
  // The sizes are ascent, descent and width of the inside; the frame's margins are still added: 30
  // + 10 = 40, 20 + 3 = 23, 4 + 3 = 7.
  SetInlineObjectStoredSize(box, 20, 4, 30);
  LayoutMfsTree(row.get(), State());
  EXPECT_EQ(BoxOf(box), (Box{40, 0, 23, 23, 7, 1}));
  port.calls.clear();
  DrawMfsTree(box, State(), nullptr);
  EXPECT_TRUE(Calls("text").empty());
  UseInlineObjectContentSize(box);
  LayoutMfsTree(row.get(), State());
  EXPECT_EQ(BoxOf(box), (Box{24, 0, 13, 13, 6, 1}));
}

TEST_F(BoxedCaption, DrawsFillContentAndFrame) {
  Tree row = Caption();
  LayoutMfsTree(row.get(), State());
  port.calls.clear();
  DrawMfsTree(box, State(), nullptr);
  // Without a current sketch: no fill.
  EXPECT_TRUE(Calls("fill-rect").empty());
  EXPECT_EQ(Calls("text"), std::vector<std::string>{"text 5,0 ab"});
  // The box spans 0 to 24 across and -13 to 6 down; the outline runs 0.75 inside each edge.
  EXPECT_EQ(Calls("polygon"), std::vector<std::string>{"polygon 0.75,-12.25 23.25,-12.25 23.25,5.25 0.75,5.25"});
  EXPECT_EQ(port.stateDepth, 0);

  SetMfsSketchFillSource(SecondColour);
  port.calls.clear();
  DrawMfsTree(box, State(10, 20), nullptr);
  ASSERT_GE(port.calls.size(), 3u);
  // The fill covers the whole box, not just the inside of the outline: from the origin 10,20 it
  // reaches 10 + 24 = 34 across, and from 20 - 13 = 7 to 20 + 6 = 26 down.
  EXPECT_EQ(Calls("fill-rect"), std::vector<std::string>{"fill-rect 10,7,34,26"});
  EXPECT_EQ(Calls("text"), std::vector<std::string>{"text 15,20 ab"});
  EXPECT_EQ(port.stateDepth, 0);
}

TEST_F(BoxedCaption, PrintsAndCopiesItsContent) {
  Tree row = Caption();
  // The text form holds the content alone, with no trace of the frame, so the box does not survive
  // printing and parsing. A clone does keep it.
  EXPECT_EQ(PrintUtf8(row.get()), "<H<T1xa><T2xab>>");
  EXPECT_EQ(PrintMfsPlainText(row.get(), 0), "aab");
  Tree copy(CloneMfsTree(row.get()));
  ASSERT_NE(copy, nullptr);
  const MfsNode* boxCopy = copy->firstChild->next;
  EXPECT_EQ(boxCopy->type, kMfsGraphic);
  EXPECT_EQ(boxCopy->userValue, 7);
  ASSERT_NE(boxCopy->firstChild, nullptr);
  // The clone has content of its own, so either tree can be freed without the other.
  EXPECT_NE(boxCopy->firstChild, content);
  LayoutMfsTree(copy.get(), State());
  EXPECT_EQ(BoxOf(boxCopy), (Box{24, 0, 13, 13, 6, 1}));
  EXPECT_EQ(PrintUtf8(copy.get()), "<H<T1xa><T2xab>>");
  // A box without content describes itself as an empty node.
  Tree empty(CreateInlineObjectNode(nullptr, 0, nullptr));
  EXPECT_EQ(PrintUtf8(empty.get()), "<0>");
}

class FrameControl : public MfsPortTest {
 protected:
  void SetUp() override {
    MfsPortTest::SetUp();
    SetStructureMetrics({});
  }
  testing::ScopedRecordingHost host;
};

TEST_F(FrameControl, IsSizedFromTheFontAscent) {
  struct Case {
    int fontAscent, thinLine;
    Box box;
  } cases[] = {
      {10, 1, {11, 0, 8, 8, 2, 1}},
      {11, 1, {13, 0, 9, 9, 3, 1}},  // an odd ascent is made even first
      {16, 2, {18, 0, 12, 12, 4, 1}},
  };
  for (const auto& c : cases) {
    // The width is the even ascent plus a thin line, and the height is the even ascent, a quarter
    // of it below the baseline. For 11: made 12, so 12 + 1 = 13 wide, 12 / 4 = 3 down and 9 up.
    port.metrics.ascent = c.fontAscent;
    SetStructureMetrics({c.thinLine, 2, 3});
    Tree glyph(CreateFrameControlNode(nullptr, 0));
    LayoutMfsTree(glyph.get(), State());
    EXPECT_EQ(BoxOf(glyph.get()), c.box) << c.fontAscent;
  }
  SetStructureMetrics({});
}

TEST_F(FrameControl, IsDrawnByThePlatformInsideItsBox) {
  Tree row = ParseOk("<H<T1xa>>");
  MfsNode* glyph = CreateFrameControlNode(row.get(), 0);
  // No layout call is needed first: drawing lays out the row itself. The glyph's box is then 7 to
  // 18 across and 12 to 22 down, which the thin line of 1 narrows to 8,13,17,22; the bottom is not
  // moved in.
  DrawMfsTree(row.get(), State(0, 20), nullptr);
  ASSERT_EQ(host.calls.size(), 1u);
  // Checked (state 1), kind 0: from a thin line in from the left, top and right.
  EXPECT_EQ(host.calls[0], "DrawCoreFrameControl 8,13,17,22 1 0");
  // The kind comes first here and the state second, the reverse of the recorded call, which ends
  // in "2 1".
  SetFrameControlState(glyph, 1, 2);
  host.calls.clear();
  DrawMfsTree(row.get(), State(0, 20), nullptr);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0], "DrawCoreFrameControl 8,13,17,22 2 1");
  EXPECT_EQ(PrintUtf8(row.get()), "<H<T1xa><0>>");
}

}  // namespace
}  // namespace vgp
