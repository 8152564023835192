// Brackets, radicals, fractions and scripts: their boxes, where their parts sit,
// what they draw, where a point lands and where the caret stops, to the unit
// under the recording port's fixed metrics (characters 7 wide, ascent 10,
// descent 3) and the screen's rule sizes (thin line 1, margin 2, gap 3).

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "VGPCore/text/styled/mfs_graphic_node.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/structure_metrics.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsPortTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Tree;

struct Box {
  int width, overhang, textAscent, ascent, descent, positions;
  friend bool operator==(const Box&, const Box&) = default;
};
Box BoxOf(const MfsNode* n) { return {n->width, n->overhang, n->textAscent, n->ascent, n->descent, n->positions}; }
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{w " << b.width << " oh " << b.overhang << " ta " << b.textAscent << " a " << b.ascent << " d "
            << b.descent << " p " << b.positions << "}";
}

struct Offset {
  int x, y;
  friend bool operator==(const Offset&, const Offset&) = default;
};
Offset OffsetOf(const MfsNode* n) { return {n->offsetX, n->offsetY}; }
std::ostream& operator<<(std::ostream& os, const Offset& o) { return os << "(" << o.x << "," << o.y << ")"; }

// The points of a recorded "polyline x,y x,y ..." call.
std::vector<PointF> PolylinePoints(const std::string& call) {
  std::vector<PointF> points;
  std::istringstream in(call.substr(call.find(' ') + 1));
  std::string token;
  while (in >> token) {
    const size_t comma = token.find(',');
    points.push_back({std::stof(token.substr(0, comma)), std::stof(token.substr(comma + 1))});
  }
  return points;
}

// A part that is not text, of a given size (one caret position).
MfsNode* Block(MfsNode* parent, int ascent, int descent, int width) {
  MfsNode* node = CreateGraphicNode(parent, 0);
  SetGraphicNodeSize(node, ascent, descent, width);
  return node;
}

class MfsStructures : public MfsPortTest {
 protected:
  void SetUp() override {
    MfsPortTest::SetUp();
    SetStructureMetrics({});
  }
  void TearDown() override {
    SetStructureMetrics({});
    MfsPortTest::TearDown();
  }
  Tree Laid(const char* mfs) {
    Tree tree = ParseOk(mfs);
    LayoutMfsTree(tree.get(), State());
    return tree;
  }
};

TEST_F(MfsStructures, BoxesAndPartOffsets) {
  struct Case {
    const char* mfs;
    Box box;
    Offset first;
    Offset second;  // unused for brackets
  } cases[] = {
      // Fractions: width W + 2 (m + margin), the bar on the baseline.
      {"</<T1x1><T1x2>>", {15, 0, 16, 16, 17, 5}, {4, -6}, {4, 14}},
      {"</<T2x12><T1x2>>", {22, 0, 16, 16, 17, 6}, {4, -6}, {7, 14}},
      // m grows past 2 once the wider part reaches 96 units.
      {"</<TEx12345678901234><T1x2>>", {108, 0, 16, 16, 17, 18}, {5, -6}, {50, 14}},
      // At 36 points the bar is 3 thick: half above the baseline, rounded down.
      {"<S#24</<T1x1><T1x2>>>", {15, 0, 17, 17, 18, 5}, {4, -7}, {4, 15}},
      // Scripts beside the base: the superscript raised 3/7 of the base's ascent,
      // the subscript's top at half the base's ascent.
      {"<+<T1xx><T1x2>>", {14, 0, 14, 14, 3, 4}, {0, 0}, {7, -4}},
      {"<-<T1xx><T1x2>>", {14, 0, 10, 10, 8, 4}, {0, 0}, {7, 5}},
      // Round brackets around one line of plain text are the font's characters.
      {"<(<T2xab>>", {28, 0, 10, 10, 3, 4}, {7, 0}, {0, 0}},
      {"<[<T2xab>>", {28, 0, 10, 10, 3, 4}, {7, 0}, {0, 0}},
      // Around a fraction they stretch: a third of the font's height wide,
      // reaching a sixteenth of the content's height beyond it on both sides.
      {"<(</<T1x1><T1x2>>>", {23, 0, 18, 18, 19, 7}, {4, 0}, {0, 0}},
      // Curly ones are as wide as the Symbol font's pieces.
      {"<{</<T1x1><T1x2>>>", {33, 0, 18, 18, 19, 7}, {9, 0}, {0, 0}},
      // Bars: each side a 2t gap, a bar s1 wide, a 2t gap.
      {"<|<T2xab>>", {24, 0, 12, 12, 5, 4}, {5, 0}, {0, 0}},
      // A radical: the sign H / 2 wide after two strokes; its tail raises the top.
      {"<R<T2xab>>", {25, 0, 13, 13, 3, 4}, {9, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    Tree tree = Laid(c.mfs);
    MfsNode* node = tree->type == kMfsStyleNode ? tree->firstChild : tree.get();
    EXPECT_EQ(BoxOf(node), c.box) << c.mfs;
    EXPECT_EQ(OffsetOf(node->firstChild), c.first) << c.mfs;
    if (node->firstChild->next) {
      EXPECT_EQ(OffsetOf(node->firstChild->next), c.second) << c.mfs;
    }
  }
}

// Parts of chosen sizes take the rules' other branches.
TEST_F(MfsStructures, ScriptRaiseRules) {
  struct Case {
    int type;
    int baseAscent, baseDescent, scriptAscent, scriptDescent;
    int raise, ascent, descent;
  } cases[] = {
      // A short script still reaches the base's top.
      {kMfsSuperscript, 20, 0, 4, 2, 16, 20, 0},
      // A deep script stays above the baseline.
      {kMfsSuperscript, 7, 0, 2, 10, 10, 12, 0},
      {kMfsSuperscript, 14, 3, 10, 3, 6, 16, 3},
      // A short subscript reaches down to the base's bottom.
      {kMfsSubscript, 20, 6, 4, 2, -4, 20, 6},
      {kMfsSubscript, 10, 3, 10, 3, -5, 10, 8},
  };
  for (const auto& c : cases) {
    Tree tree(CreateMfsNode(c.type, nullptr, 0));
    Block(tree.get(), c.baseAscent, c.baseDescent, 9);
    MfsNode* script = Block(tree.get(), c.scriptAscent, c.scriptDescent, 5);
    LayoutMfsTree(tree.get(), State());
    EXPECT_EQ(OffsetOf(script), (Offset{9, -c.raise})) << c.type << " " << c.baseAscent;
    EXPECT_EQ(BoxOf(tree.get()), (Box{14, 0, c.ascent, c.ascent, c.descent, 4})) << c.type << " " << c.baseAscent;
  }
}

TEST_F(MfsStructures, TallContentGivesThickerShapes) {
  struct Case {
    int type;
    Box box;
    int contentX;
  } cases[] = {
      // Content 100 up, 40 down: t = 2, H = 144, s1 = 4, s2 = 2.
      {kMfsBars, {74, 0, 104, 104, 44, 3}, 12},
      {kMfsRadical, {130, 0, 106, 106, 40, 3}, 76},
  };
  for (const auto& c : cases) {
    Tree tree(CreateMfsNode(c.type, nullptr, 0));
    MfsNode* content = Block(tree.get(), 100, 40, 50);
    LayoutMfsTree(tree.get(), State());
    EXPECT_EQ(BoxOf(tree.get()), c.box) << c.type;
    EXPECT_EQ(content->offsetX, c.contentX) << c.type;
  }
}

TEST_F(MfsStructures, RuleSizesFollowTheViewMetrics) {
  SetStructureMetrics({2, 4, 5});
  Tree tree = Laid("</<T1x1><T1x2>>");
  // The thin line 2 under 25 points, margin 4, gap 5.
  EXPECT_EQ(BoxOf(tree.get()), (Box{19, 0, 19, 19, 19, 5}));
  EXPECT_EQ(OffsetOf(tree->firstChild), (Offset{6, -9}));
}

TEST_F(MfsStructures, RowRaisesAFractionByHalfTheTextAscent) {
  Tree tree = Laid("<H<T1xa></<T1x1><T1x2>><T1xb>>");
  const MfsNode* fraction = tree->firstChild->next;
  EXPECT_EQ(OffsetOf(fraction), (Offset{7, -5}));
  EXPECT_EQ(OffsetOf(fraction->next), (Offset{22, 0}));
  EXPECT_EQ(tree->ascent, 21);
  EXPECT_EQ(tree->descent, 12);
}

TEST_F(MfsStructures, Drawing) {
  struct Case {
    const char* mfs;
    std::vector<std::string> shapes;  // what is drawn besides text, in order
    std::vector<std::string> texts;
  } cases[] = {
      {"</<T1x1><T1x2>>", {"fill-rect 2,0,13,1"}, {"text 4,-6 1", "text 4,14 2"}},
      {"<S#24</<T1x1><T1x2>>>", {"fill-rect 2,-1,13,2"}, {"text 4,-7 1", "text 4,15 2"}},
      {"<(<T2xab>>", {}, {"text 7,0 ab", "text 0,0 (", "text 21,0 )"}},
      {"<|<T2xab>>", {"fill-rect 2,-11,3,4", "fill-rect 21,-11,22,4"}, {"text 5,0 ab"}},
      {"<R<T2xab>>", {"polyline 1,-2 2,-2 4,2 8,-12 24,-12"}, {"text 9,0 ab"}},
      {"<+<T1xx><T1x2>>", {}, {"text 0,0 x", "text 7,-4 2"}},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.mfs);
    port.calls.clear();
    DrawMfsTree(tree.get(), State(), nullptr);
    std::vector<std::string> shapes;
    for (const auto& call : port.calls)
      if (call.rfind("fill-rect", 0) == 0 || call.rfind("polyline", 0) == 0) shapes.push_back(call);
    EXPECT_EQ(shapes, c.shapes) << c.mfs;
    EXPECT_EQ(Calls("text"), c.texts) << c.mfs;
    EXPECT_EQ(port.stateDepth, 0) << c.mfs;
  }
}

// Stretched round brackets are arcs that bow out to the glyphs' outer edges
// from near the top of their reach to near its bottom; square and curly ones
// are stacked from the Symbol font's pieces: the top pair at the top of the
// reach, the bottom pair ending at its bottom, braces' middle pair centred and
// extensions between, the closing piece as far right as the content ends.
TEST_F(MfsStructures, StretchedBracketsAreArcsOrSymbolPieces) {
  {
    Tree tree = ParseOk("<(</<T1x1><T1x2>>>");
    port.calls.clear();
    DrawMfsTree(tree.get(), State(), nullptr);
    EXPECT_TRUE(Calls("symbol").empty());
    const std::vector<std::string> arcs = Calls("polyline");
    ASSERT_EQ(arcs.size(), 2u);
    // The glyphs are 4 wide, at 0 and at 19; the reach runs from -18 to 19.
    for (size_t side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      const std::vector<PointF> points = PolylinePoints(arcs[side]);
      ASSERT_GE(points.size(), 3u);
      const float outer = side == 0 ? 1.0f : 22.0f;
      const float inner = side == 0 ? 4.0f : 19.0f;
      float top = 100;
      float bottom = -100;
      float extreme = side == 0 ? 100.0f : -100.0f;
      for (const PointF& p : points) {
        EXPECT_GE(p.x, std::min(outer, inner) - 0.01f);
        EXPECT_LE(p.x, std::max(outer, inner) + 0.01f);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        extreme = side == 0 ? std::min(extreme, p.x) : std::max(extreme, p.x);
      }
      EXPECT_NEAR(extreme, outer, 0.01f) << "the bow reaches the outer edge";
      EXPECT_GE(top, -18.0f);
      EXPECT_LE(top, -14.0f);
      EXPECT_LE(bottom, 19.0f);
      EXPECT_GE(bottom, 15.0f);
    }
  }
  const struct {
    const char* mfs;
    std::vector<std::string> pieces;
  } cases[] = {
      {"<[</<T1x1><T1x2>>>",
       {"symbol 0,-10 e9", "symbol 24,-10 f9", "symbol 0,1 ea", "symbol 24,1 fa", "symbol 0,5 ea", "symbol 24,5 fa",
        "symbol 0,16 eb", "symbol 24,16 fb"}},
      {"<{</<T1x1><T1x2>>>",
       {"symbol 0,-10 ec", "symbol 24,-10 fc", "symbol 0,-8 ef", "symbol 24,-8 ef", "symbol 0,3 ed", "symbol 24,3 fd",
        "symbol 0,5 ef", "symbol 24,5 ef", "symbol 0,16 ee", "symbol 24,16 fe"}},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.mfs);
    port.calls.clear();
    DrawMfsTree(tree.get(), State(), nullptr);
    EXPECT_EQ(Calls("symbol"), c.pieces) << c.mfs;
    EXPECT_TRUE(Calls("polyline").empty()) << c.mfs;
    EXPECT_EQ(port.stateDepth, 0) << c.mfs;
  }
}

TEST_F(MfsStructures, ScriptIsDrawnOneLevelSmaller) {
  Tree tree = ParseOk("<S#C<+<T1xx><T1x2>>>");
  LayoutMfsTree(tree.get(), State());
  port.calls.clear();
  DrawMfsTree(tree.get(), State(), nullptr);
  std::vector<std::string> fonts = Calls("font");
  // 10 points (12 x 0.8) for the script, then the base's 12 again.
  const auto script = std::find(fonts.begin(), fonts.end(), "font 1 10 color 65536");
  ASSERT_NE(script, fonts.end());
  ASSERT_NE(script + 1, fonts.end());
  EXPECT_EQ(*(script + 1), "font 1 12 color 65536");
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), "font 1 10 color 65536"), 1);
}

TEST_F(MfsStructures, HitTests) {
  struct Case {
    const char* mfs;
    int x, y;
    int position;
    int flag;
  } cases[] = {
      // On the bracket glyphs: before, inside the opening, before and after the closing.
      {"<(<T2xab>>", 1, 0, 0, 0},
      {"<(<T2xab>>", 5, 0, 1, 0},
      {"<(<T2xab>>", 22, 0, 3, 0},
      {"<(<T2xab>>", 26, 0, 4, 1},
      {"<(<T2xab>>", 11, 0, 2, 0},
      {"<R<T2xab>>", 2, 0, 0, 0},
      {"<R<T2xab>>", 6, 0, 1, 0},
      {"<R<T2xab>>", 24, 0, 3, 0},
      // A fraction: beside a part the part answers; in the bar's band the stops
      // after the numerator and before the denominator.
      {"</<T1x1><T1x2>>", 1, -10, 1, 0},
      {"</<T1x1><T1x2>>", 14, -10, 2, 0},
      {"</<T1x1><T1x2>>", 8, -10, 2, 0},
      {"</<T1x1><T1x2>>", 7, -1, 2, 0},
      {"</<T1x1><T1x2>>", 7, 2, 3, 0},
      {"</<T1x1><T1x2>>", 1, 10, 3, 0},
      {"</<T1x1><T1x2>>", 14, 10, 4, 0},
      // A script: above the base its two ends, beside the script the end of the
      // base or the end of the node, inside it the script.
      {"<+<T1xx><T1x2>>", 2, -12, 0, 0},
      {"<+<T1xx><T1x2>>", 5, -12, 1, 0},
      {"<+<T1xx><T1x2>>", 10, 1, 1, 0},
      {"<+<T1xx><T1x2>>", 12, 1, 4, 0},
      {"<+<T1xx><T1x2>>", 12, -6, 3, 0},
      {"<+<T1xx><T1x2>>", 2, 0, 0, 0},
      // A child read beyond a fraction's two parts has no place: a point over
      // it is the fraction's, never a position past the fraction's count.
      {"</<T4x1234><T1x2><T9xabcdefghi>>", 35, -2, 5, 0},
  };
  for (const auto& c : cases) {
    Tree tree = Laid(c.mfs);
    int flag = 0;
    const int position =
        HitTestMfsTree(tree.get(), State(), SketchPoint{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)}, &flag);
    EXPECT_EQ(position, c.position) << c.mfs << " at " << c.x << "," << c.y;
    EXPECT_EQ(flag, c.flag) << c.mfs << " at " << c.x << "," << c.y;
  }
}

TEST_F(MfsStructures, CaretStops) {
  struct Case {
    const char* mfs;
    int position;
    SketchPoint top, bottom;
  } cases[] = {
      // Before a structure the caret stands at its edge, one unit left as for text.
      {"</<T1x1><T1x2>>", 0, {-1, -16}, {-1, 17}},
      {"</<T1x1><T1x2>>", 1, {3, -16}, {3, -3}},
      // After a part's content: at the right edge of its last leaf.
      {"</<T1x1><T1x2>>", 2, {11, -16}, {11, -3}},
      {"</<T1x1><T1x2>>", 3, {3, 4}, {3, 17}},
      {"</<T1x1><T1x2>>", 4, {11, 4}, {11, 17}},
      {"</<T1x1><T1x2>>", 5, {15, -16}, {15, 17}},
      {"<(<T2xab>>", 0, {-1, -10}, {-1, 3}},
      {"<(<T2xab>>", 1, {6, -10}, {6, 3}},
      {"<(<T2xab>>", 3, {21, -10}, {21, 3}},
      {"<(<T2xab>>", 4, {28, -10}, {28, 3}},
      // No stop before a script node's base: position 0 is inside the base.
      {"<+<T1xx><T1x2>>", 0, {-1, -10}, {-1, 3}},
      {"<+<T1xx><T1x2>>", 1, {7, -10}, {7, 3}},
      {"<+<T1xx><T1x2>>", 2, {6, -14}, {6, -1}},
      {"<+<T1xx><T1x2>>", 3, {14, -14}, {14, -1}},
  };
  for (const auto& c : cases) {
    Tree tree = Laid(c.mfs);
    SketchPoint top{};
    SketchPoint bottom{};
    GetMfsCaretRect(tree.get(), State(), c.position, &top, &bottom);
    EXPECT_EQ(top.x, c.top.x) << c.mfs << " at " << c.position;
    EXPECT_EQ(top.y, c.top.y) << c.mfs << " at " << c.position;
    EXPECT_EQ(bottom.x, c.bottom.x) << c.mfs << " at " << c.position;
    EXPECT_EQ(bottom.y, c.bottom.y) << c.mfs << " at " << c.position;
  }
}

TEST_F(MfsStructures, DoubleClickOnAnOwnStopTakesTheWholeStructure) {
  struct Case {
    const char* mfs;
    int position, start, end;
  } cases[] = {
      {"<H<T2xab></<T1x1><T1x2>>>", 2, 2, 7}, {"<H<T2xab></<T1x1><T1x2>>>", 4, 2, 7},
      {"<H<T2xab></<T1x1><T1x2>>>", 3, 3, 4}, {"<H<T2xab><(<T2xcd>>>", 5, 2, 6},
      {"<H<T2xab><(<T2xcd>>>", 3, 3, 5},
  };
  for (const auto& c : cases) {
    Tree tree = Laid(c.mfs);
    int start = -1;
    int end = -1;
    GetMfsRangeAt(tree.get(), State(), c.position, false, false, &start, &end);
    EXPECT_EQ(start, c.start) << c.mfs << " at " << c.position;
    EXPECT_EQ(end, c.end) << c.mfs << " at " << c.position;
  }
}

TEST_F(MfsStructures, HighlightFillsTheBracketsWhoseStopsItCovers) {
  struct Case {
    const char* mfs;
    int start, end;
    std::vector<std::string> fills;
  } cases[] = {
      {"<(<T2xab>>", 0, 1, {"highlight 0,-10,7,3"}},
      {"<(<T2xab>>", 1, 2, {"highlight 7,-10,14,3"}},
      {"<(<T2xab>>", 2, 4, {"highlight 21,-10,28,3", "highlight 14,-10,21,3"}},
      // A radical's opening stop takes the sign and the overbar.
      {"<R<T2xab>>", 0, 1, {"highlight 0,-13,9,3", "highlight 9,-13,25,-10"}},
  };
  for (const auto& c : cases) {
    Tree tree = Laid(c.mfs);
    port.calls.clear();
    DrawMfsHighlight(tree.get(), State(), c.start, c.end, false);
    EXPECT_EQ(Calls("highlight"), c.fills) << c.mfs << " " << c.start << ".." << c.end;
  }
}

TEST_F(MfsStructures, Normalising) {
  struct Case {
    const char* mfs;
    const char* normal;
  } cases[] = {
      // A script deleted to an empty node leaves its base.
      {"<H<T1xa><+<T1xx><0>>>", "<T2xax>"},
      {"<-<T1xx><0>>", "<T1xx>"},
      {"<+<T1xx><T1x2>>", "<+<T1xx><T1x2>>"},
      // A style common to both parts goes above the structure.
      {"<+<SW2<T1xx>><SW2<T1x2>>>", "<SW2<+<T1xx><T1x2>>>"},
      {"</<SW2<T1x1>><SW2<T1x2>>>", "<SW2</<T1x1><T1x2>>>"},
      {"</<SW2<T1x1>><SS2<T1x2>>>", "</<SW2<T1x1>><SS2<T1x2>>>"},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.mfs);
    MfsNode* root = NormalizeMfsTree(tree.release(), nullptr);
    tree.reset(root);
    EXPECT_EQ(PrintUtf8(tree.get()), c.normal) << c.mfs;
  }
}

}  // namespace
}  // namespace vgp
