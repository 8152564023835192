// Laying out and drawing styled text: boxes, symbols, choices, clipping, decorations, hit testing and caret rectangles.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_graphic_node.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/symbol_glyphs.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsPortTest;
using testing::ParseOk;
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

// A leaf that does not begin or end with text, of a given size.
MfsNode* Structure(MfsNode* parent, int ascent, int descent, int width) {
  MfsNode* node = CreateGraphicNode(parent, 0);
  static_cast<MfsGraphicNode*>(node)->firstLineIsText = 0;
  static_cast<MfsGraphicNode*>(node)->lastLineIsText = 0;
  SetGraphicNodeSize(node, ascent, descent, width);
  return node;
}

class MfsLayout : public MfsPortTest {};

TEST_F(MfsLayout, TextBoxes) {
  struct Case {
    const char* mfs;
    Box box;
  } cases[] = {
      {"<T2xab>", {14, 0, 10, 10, 3, 2}},
      {"<T2x圆a>", {21, 0, 10, 10, 3, 2}},
      {"<T''>", {0, 0, 10, 10, 3, 0}},
      {"<0>", {0, 0, 10, 10, 3, 0}},
      {"<!71>", {7, 0, 10, 10, 3, 1}},
      // Italic text overhangs by ascent / 8 + 1.
      {"<SS2<T2xab>>", {14, 2, 10, 10, 3, 2}},
      // Decorations add ceil(h) above the text: u = size / 13, w the width.
      {"<S#DO2<T2xab>>", {14, 0, 10, 11, 3, 2}},   // u
      {"<S#DO3<T2xab>>", {14, 0, 10, 17, 3, 2}},   // 5u + 2
      {"<S#1AO4<T2xab>>", {14, 0, 10, 22, 3, 2}},  // 5 x 2 + 2
      {"<SO3<T2xab>>", {14, 0, 10, 17, 3, 2}},     // an unset size counts as 12: ceil(6.6)
      {"<S#DO5<T2xab>>", {14, 0, 10, 14, 3, 2}},   // 1 + 0.2071 x 14 = 3.9
      {"<S#DO6<T2xab>>", {14, 0, 10, 15, 3, 2}},   // 1 + 3.5
      {"<S#DO6<T''>>", {0, 0, 10, 10, 3, 0}},      // nothing to decorate
      {"<S#DO1<T2xab>>", {14, 0, 10, 10, 3, 2}},
      {"<S#DO7<T2xab>>", {14, 0, 10, 10, 3, 2}},
      {"<S#DO2<!71>>", {7, 0, 10, 11, 3, 1}},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.mfs);
    LayoutMfsTree(tree.get(), State());
    EXPECT_EQ(BoxOf(tree.get()), c.box) << c.mfs;
    EXPECT_EQ(tree->dirty, kMfsClean);
  }
}

TEST_F(MfsLayout, SymbolWidths) {
  struct Case {
    int code, size, width;
  } cases[] = {{0x100, 16, 16}, {0x102, 16, 16}, {0x101, 16, 14}, {0x103, 16, 8},  {0x103, 64, 36},
               {0x100, 0, 12},  {0x71, 16, 7},   {0x41, 16, 9},   {0x2E89, 16, 7}, {0x20, 16, 7}};
  // 0x41 has no Unicode character: it comes from the Symbol font, 9 units
  // wide on the recording port. Codes past the table (0x2E89) show "?".
  for (const auto& c : cases) {
    TextDrawState state = State();
    state.style[kStyleSize] = static_cast<int16_t>(c.size);
    EXPECT_EQ(MeasureSymbolGlyph(state, 10, c.code), c.width) << std::hex << c.code;
  }
}

TEST_F(MfsLayout, TheDrawnMinusSitsOnTheMathAxisNotTheBaseline) {
  // The bar's middle lies three tenths of the em above the baseline, the em
  // being the cell less its internal leading, whatever the size in points.
  struct Case {
    int size;
    PortFontMetrics metrics;
    float top, bottom;
  } cases[] = {
      {9, {12, 3, 3}, 96.0f, 97.0f},     // em 12: middle 3.6 up, a 1-pixel bar
      {12, {15, 4, 3}, 95.0f, 96.0f},    // em 16: 4.8 up
      {48, {60, 14, 10}, 79.0f, 83.0f},  // em 64: 19.2 up, a 4-pixel bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    port.calls.clear();
    port.metrics = c.metrics;
    TextDrawState state = State(10, 100);
    state.style[kStyleSize] = static_cast<int16_t>(c.size);
    DrawSymbolGlyph(state, 0x103, c.metrics.ascent, c.metrics.descent);
    const std::vector<std::string> fills = Calls("fill-rect");
    ASSERT_EQ(fills.size(), 1u);
    std::istringstream in(fills[0].substr(std::string("fill-rect ").size()));
    float left = 0, top = 0, right = 0, bottom = 0;
    char comma = 0;
    in >> left >> comma >> top >> comma >> right >> comma >> bottom;
    EXPECT_FLOAT_EQ(top, c.top) << fills[0];
    EXPECT_FLOAT_EQ(bottom, c.bottom) << fills[0];
    EXPECT_LT(bottom, 100.0f - 0.2f * (c.metrics.ascent + c.metrics.descent - c.metrics.internalLeading));
  }
}

TEST_F(MfsLayout, RowsRaiseStructuresToTheMiddleOfTheText) {
  Tree row(CreateMfsNode(kMfsRow, nullptr, 0));
  CreateTextNode(row.get(), u"ab");
  MfsNode* structure = Structure(row.get(), 20, 4, 30);
  MfsNode* after = CreateTextNode(row.get(), u"c");
  LayoutMfsTree(row.get(), State());
  EXPECT_EQ(structure->offsetX, 14);
  EXPECT_EQ(structure->offsetY, -5);  // half the text's ascent
  EXPECT_EQ(after->offsetX, 44);
  EXPECT_EQ(after->offsetY, 0);
  EXPECT_EQ(BoxOf(row.get()), (Box{51, 0, 25, 25, 3, 4}));

  // A structure first is not raised; the text after it is lowered instead.
  Tree other(CreateMfsNode(kMfsRow, nullptr, 0));
  MfsNode* first = Structure(other.get(), 20, 4, 30);
  MfsNode* text = CreateTextNode(other.get(), u"x");
  LayoutMfsTree(other.get(), State());
  EXPECT_EQ(first->offsetY, 0);
  EXPECT_EQ(text->offsetY, 5);
  EXPECT_EQ(BoxOf(other.get()), (Box{37, 0, 20, 20, 8, 2}));
}

TEST_F(MfsLayout, RowsTakeTheLastChildsOverhang) {
  Tree tree = ParseOk("<H<T1xa><SS2<T1xb>>>");
  LayoutMfsTree(tree.get(), State());
  EXPECT_EQ(tree->overhang, 2);
}

TEST_F(MfsLayout, LayoutIsIncremental) {
  Tree tree = ParseOk("<H<T2xab><S#18<T2xcd>>>");
  LayoutMfsTree(tree.get(), State());
  MfsNode* cd = tree->firstChild->next->firstChild;
  // A measured box made wrong on purpose shows whether Measure ran again.
  tree->width = 999;
  // The same characters again change nothing.
  SetTextNodeChars(cd, u"cd", 2);
  EXPECT_EQ(cd->dirty, kMfsClean);
  // Other characters of the same width: the text is measured, nothing above it.
  SetTextNodeChars(cd, u"xy", 2);
  EXPECT_EQ(tree->dirty, kMfsDirtyBelow);
  LayoutMfsTree(tree.get(), State());
  EXPECT_EQ(tree->width, 999);
  EXPECT_EQ(tree->dirty, kMfsClean);
  // A new child changes the count: the row is measured even though the empty
  // node changes no box.
  CreateMfsNode(kMfsEmpty, tree.get(), 0);
  LayoutMfsTree(tree.get(), State());
  EXPECT_EQ(tree->width, 28);
  // A wider text changes boxes all the way up.
  SetTextNodeChars(cd, u"xyz", 3);
  LayoutMfsTree(tree.get(), State());
  EXPECT_EQ(tree->width, 35);
  EXPECT_EQ(tree->positions, 5);
}

TEST_F(MfsLayout, LayoutSavesAndRestoresThePort) {
  Tree tree = ParseOk("<H<T1xa><SW2<T1xb>>>");
  LayoutMfsTree(tree.get(), State());
  EXPECT_EQ(port.stateDepth, 0);
  EXPECT_EQ(Calls("font"),
            (std::vector<std::string>{"font 1 0 color 65536", "font 1 0 bold color 65536", "font 1 0 color 65536"}));
  LayoutMfsTree(nullptr, State());
}

TEST_F(MfsLayout, ChoicesShowTheirCurrentAlternative) {
  Tree tree = ParseOk("<H<T1xa><?1<T3xbcd>><T1xe>>");
  LayoutMfsTree(tree.get(), State());
  MfsNode* choice = tree->firstChild->next;
  EXPECT_EQ(BoxOf(choice), (Box{21, 0, 10, 10, 3, 1}));
  EXPECT_EQ(tree->positions, 3);
  SetChoiceIndex(choice, 0);
  LayoutMfsTree(tree.get(), State());
  EXPECT_EQ(BoxOf(choice), (Box{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(tree->positions, 2);
  EXPECT_EQ(tree->width, 14);
}

TEST_F(MfsLayout, RemovingTheCurrentAlternativeShowsNothing) {
  Tree tree = ParseOk("<?2<T1xa><T1xb>>");
  RemoveChoiceItem(2, tree.get());
  EXPECT_EQ(static_cast<MfsChoiceNode*>(tree.get())->current, 0);
  EXPECT_EQ(static_cast<MfsChoiceNode*>(tree.get())->count, 1);
  LayoutMfsTree(tree.get(), State());
  EXPECT_EQ(tree->width, 0);
}

TEST_F(MfsLayout, GraphicNodesWithoutCallbacks) {
  Tree graphic(CreateGraphicNode(nullptr, 0));
  LayoutMfsTree(graphic.get(), State());
  EXPECT_EQ(BoxOf(graphic.get()), (Box{52, 0, 50, 50, 0, 1}));
  DrawMfsTree(graphic.get(), State(10, 60), nullptr);
  EXPECT_EQ(Calls("polygon"), std::vector<std::string>{"polygon 10,60 60,60 60,10 10,10"});
}

TEST_F(MfsLayout, DrawingPlacesEachRunAtItsOrigin) {
  Tree tree = ParseOk("<VL<H<T2xab><SW2#C<T1xc>>><H<T3xdef>>>");
  DrawMfsTree(tree.get(), State(100, 50), nullptr);
  EXPECT_EQ(Calls("text"), (std::vector<std::string>{"text 100,50 ab", "text 114,50 c", "text 100,63 def"}));
  EXPECT_EQ(port.stateDepth, 0);
  // The bold run is drawn in its own font and the font in force comes back.
  std::vector<std::string> fonts = Calls("font");
  ASSERT_GE(fonts.size(), 3u);
  EXPECT_EQ(fonts[fonts.size() - 2], "font 1 12 bold color 65536");
  EXPECT_EQ(fonts.back(), "font 1 0 color 65536");
}

TEST_F(MfsLayout, ColoursAndFontsComeFromTheStyle) {
  Tree tree = ParseOk("<SP3#ES2U2T2R100G1L81<T1xa>>");
  DrawMfsTree(tree.get(), State(), nullptr);
  EXPECT_EQ(Calls("font").back(), "font 1 0 color 65536");
  EXPECT_EQ(Calls("font")[Calls("font").size() - 2], "font 3 14 italic underline width 2 color 8388863");
  // Without red the colour is the default, whatever green and blue say.
  Tree plain = ParseOk("<SG81L81<T1xa>>");
  port.calls.clear();
  DrawMfsTree(plain.get(), State(), nullptr);
  EXPECT_EQ(Calls("font")[1], "font 1 0 color 65536");
}

TEST_F(MfsLayout, ClippingSkipsWhatLiesOutside) {
  Tree tree = ParseOk("<VL<H<T2xab>><H<T2xcd>><H<T2xef>>>");
  const Rect16 outside{200, 0, 300, 100};
  DrawMfsTree(tree.get(), State(), &outside);
  EXPECT_TRUE(Calls("text").empty());
  // Only the middle line overlaps rows 3 to 16.
  const Rect16 middle{0, 5, 50, 14};
  DrawMfsTree(tree.get(), State(), &middle);
  EXPECT_EQ(Calls("text"), std::vector<std::string>{"text 0,13 cd"});
}

TEST_F(MfsLayout, BuiltinSymbolsAreDrawnFromTheirSize) {
  Tree tree = ParseOk("<S#10<H<!100><!102><!103><!71>>>");
  DrawMfsTree(tree.get(), State(0, 0), nullptr);
  // a = 16, s = 2 for each shape; the symbols follow each other by their widths.
  EXPECT_EQ(Calls("fill-ellipse"), std::vector<std::string>{"fill-ellipse 6,-8,10,-4"});
  EXPECT_EQ(Calls("ellipse"), std::vector<std::string>{"ellipse 2,-12,14,0"});
  EXPECT_EQ(Calls("polygon"), std::vector<std::string>{"polygon 18,-2 28,-2 23,-12"});
  EXPECT_EQ(Calls("fill-rect"), std::vector<std::string>{"fill-rect 32,-4,40,-2"});
  EXPECT_EQ(Calls("text"), std::vector<std::string>{"text 40,0 θ"});
}

TEST_F(MfsLayout, DecorationsAreDrawnOverTheText) {
  struct Case {
    const char* mfs;
    std::vector<std::string> lines;
    const char* kind;
  } cases[] = {
      {"<S#DO2<T2xab>>", {"line 0,-10 13,-10"}, "line"},
      {"<S#DO3<T2xab>>", {"line 0,-13 13,-13", "line 13,-13 11,-15", "line 13,-13 11,-11"}, "line"},
      {"<S#DO4<T2xab>>",
       {"line 0,-13 13,-13", "line 13,-13 11,-15", "line 13,-13 11,-11", "line 0,-13 2,-15", "line 0,-13 2,-11"},
       "line"},
      {"<S#DO6<T2xab>>", {"fill-polygon 0,-10 7,-15 14,-10 7,-14"}, "fill-polygon"},
      // A hat whose quarter height is 0 is two strokes: k = 14 / 4 = 3.
      {"<S#1O6<T2xab>>", {"polyline 0,-11 7,-14 14,-11"}, "polyline"},
      // Italic decorations move right by ascent / 9.
      {"<S#DS2O2<T2xab>>", {"line 1,-10 14,-10"}, "line"},
      // Also when the slant is the run's own, as in a name in italics.
      {"<S#DO2<SS2<T2xab>>>", {"line 1,-10 14,-10"}, "line"},
  };
  for (const auto& c : cases) {
    port.calls.clear();
    Tree tree = ParseOk(c.mfs);
    DrawMfsTree(tree.get(), State(), nullptr);
    EXPECT_EQ(Calls(c.kind), c.lines) << c.mfs;
  }
}

// A name broken into runs by a subscript (the line P₁B) gets one decoration
// over the whole name, above its tallest run: one bar from its left to its
// right end with the arrowheads at the ends, not one per run.
TEST_F(MfsLayout, ADecorationSpansANameThatASubscriptBreaksIntoRuns) {
  struct Case {
    const char* mfs;
    const char* tallestRunAlone;  // the same decoration over the name's tallest run
    size_t strokes;               // the bar and its arrowheads' strokes
  } cases[] = {
      {"<S#DO4<H<-<T1xP><T1x1>><T1xB>>>", "<S#DO4<T1xP>>", 5},
      {"<S#DO3<H<-<T1xP><T1x1>><T1xB>>>", "<S#DO3<T1xP>>", 3},
      {"<S#DO2<H<-<T1xP><T1x1>><T1xB>>>", "<S#DO2<T1xP>>", 1},
      {"<S#DO2<H<T1xP><SS2<T1xB>>>>", "<S#DO2<T1xP>>", 1},
      // A name that ends in a subscript, its letters in italics.
      {"<S#DO4<H<SS2<T1xA>><-<SS2<T1xP>><T1x1>>>>", "<S#DO4<SS2<T1xA>>>", 5},
  };
  const auto bar = [](const std::string& line) {
    std::array<int, 4> v{};
    EXPECT_EQ(std::sscanf(line.c_str(), "line %d,%d %d,%d", &v[0], &v[1], &v[2], &v[3]), 4) << line;
    return v;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mfs);
    port.calls.clear();
    Tree alone = ParseOk(c.tallestRunAlone);
    DrawMfsTree(alone.get(), State(), nullptr);
    const std::vector<std::string> reference = Calls("line");
    ASSERT_FALSE(reference.empty());
    port.calls.clear();
    Tree tree = ParseOk(c.mfs);
    DrawMfsTree(tree.get(), State(), nullptr);
    const std::vector<std::string> lines = Calls("line");
    ASSERT_EQ(lines.size(), c.strokes);
    // The bar: level, from the name's left end to its right end, as high as
    // over its tallest run alone; the arrowheads at its ends.
    const std::array<int, 4> b = bar(lines[0]);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[2], tree->width - 1);
    EXPECT_GT(tree->width, alone->width);
    EXPECT_EQ(b[1], b[3]);
    EXPECT_EQ(b[1], bar(reference[0])[1]);
    EXPECT_EQ(tree->ascent, alone->ascent);
    // It reaches over every run, the last subscript too.
    for (const std::string& run : Calls("text")) {
      int x = 0, y = 0;
      ASSERT_EQ(std::sscanf(run.c_str(), "text %d,%d", &x, &y), 2) << run;
      EXPECT_GT(b[2], x) << run;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
      const std::array<int, 4> head = bar(lines[i]);
      EXPECT_TRUE(head[0] == 0 || head[0] == tree->width - 1) << lines[i];
    }
  }
}

TEST_F(MfsLayout, QuarterArcOverArcNames) {
  Tree tree = ParseOk("<S#DO5<T2xAB>>");
  DrawMfsTree(tree.get(), State(), nullptr);
  const std::vector<std::string> arcs = Calls("polyline");
  ASSERT_EQ(arcs.size(), 1u);
  // The arc accent over the square of side s = 19 that stands on the text's
  // top, centred over it as near as whole pixels allow (from x = -2): the
  // upper quarter from 45 to 135 degrees, through the top at (7.5, -14).
  EXPECT_EQ(arcs[0].substr(0, 26), "polyline 14.2175,-11.2175 ");
  EXPECT_NE(arcs[0].find(" 7.5,-14 "), std::string::npos);
  EXPECT_EQ(arcs[0].substr(arcs[0].size() - 18), " 0.782486,-11.2175");
}

// An arc accent over part of a line ends with its run: the next character
// starts after it (within the half pixel that centring on whole pixels costs).
TEST_F(MfsLayout, AnArcAccentEndsWhereItsRunEnds) {
  for (const char* mfs : {"<H<S#DO5<T2xAB>><T1xC>>", "<VL<H<S#DO5<T2xAB>><T2xCD>>>"}) {
    SCOPED_TRACE(mfs);
    port.calls.clear();
    Tree tree = ParseOk(mfs);
    DrawMfsTree(tree.get(), State(), nullptr);
    const std::vector<std::string> arcs = Calls("polyline");
    const std::vector<std::string> texts = Calls("text");
    ASSERT_EQ(arcs.size(), 1u);
    ASSERT_EQ(texts.size(), 2u);
    float left = 1e9f, right = -1e9f;
    std::istringstream in(arcs[0].substr(std::string("polyline ").size()));
    for (std::string pair; in >> pair;) {
      const float x = std::stof(pair.substr(0, pair.find(',')));
      left = std::min(left, x);
      right = std::max(right, x);
    }
    const int next = std::stoi(texts[1].substr(std::string("text ").size()));
    EXPECT_EQ(texts[0], "text 0,0 AB");
    EXPECT_GE(left, -0.5f);
    EXPECT_LE(right, next + 0.5f);
    EXPECT_GE(right, next - 1.0f);  // and it spans its whole run
  }
}

TEST_F(MfsLayout, HitTestingFindsTheNearestBoundary) {
  Tree tree = ParseOk("<H<T3xabc><T2xde>>");
  struct Case {
    int x, y, position;
  } cases[] = {{-5, 0, 0}, {3, 0, 0}, {4, 0, 1}, {20, -30, 3}, {23, 0, 3}, {25, 0, 4}, {200, 50, 5}};
  for (const auto& c : cases) {
    int flag = -1;
    EXPECT_EQ(HitTestMfsTree(tree.get(), State(), {static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)}, &flag),
              c.position)
        << c.x << "," << c.y;
    EXPECT_EQ(flag, 0);
  }
  EXPECT_EQ(port.stateDepth, 0);
}

TEST_F(MfsLayout, HitTestingAColumnReportsPointsRightOfALine) {
  Tree tree = ParseOk("<VL<H<T3xabc>><H<T1xd>>>");
  int flag = 0;
  EXPECT_EQ(HitTestMfsTree(tree.get(), State(10, 20), {40, 33}, &flag), 5);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(HitTestMfsTree(tree.get(), State(10, 20), {12, 33}, &flag), 4);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(HitTestMfsTree(tree.get(), State(10, 20), {25, 18}, &flag), 2);
}

TEST_F(MfsLayout, HitTestingInsideAStyleNodeCountsFromItsStart) {
  Tree tree = ParseOk("<H<T2xab><SW2<H<T1xc><T2xde>>>>");
  int flag = 0;
  EXPECT_EQ(HitTestMfsTree(tree.get(), State(), {30, 0}, &flag), 4);
}

TEST_F(MfsLayout, CaretRectangles) {
  Tree tree = ParseOk("<H<T2xab><SS2<T2xcd>>>");
  SketchPoint top, bottom;
  // At the very end: after the last leaf, from the baseline minus the ascent to
  // the baseline plus the descent.
  GetMfsCaretRect(tree.get(), State(100, 50), 4, &top, &bottom);
  EXPECT_EQ(top, (SketchPoint{128, 40}));
  EXPECT_EQ(bottom, (SketchPoint{128, 53}));
  // Between characters the caret stands one unit left of the boundary.
  GetMfsCaretRect(tree.get(), State(100, 50), 1, &top, &bottom);
  EXPECT_EQ(top, (SketchPoint{106, 40}));
  EXPECT_EQ(bottom, (SketchPoint{106, 53}));
  // In italic text it is slanted: a = (40 - 53) / 5 = -2.
  GetMfsCaretRect(tree.get(), State(100, 50), 3, &top, &bottom);
  EXPECT_EQ(top, (SketchPoint{122, 40}));
  EXPECT_EQ(bottom, (SketchPoint{120, 53}));
  EXPECT_EQ(port.stateDepth, 0);
}

TEST_F(MfsLayout, CaretAtALineBreakStandsAfterThePreviousLine) {
  Tree tree = ParseOk("<VL<H<T3xabc>><H<T2xde>>>");
  SketchPoint top, bottom;
  GetMfsCaretRect(tree.get(), State(), 3, &top, &bottom);
  EXPECT_EQ(top, (SketchPoint{21, -10}));
  GetMfsCaretRect(tree.get(), State(), 4, &top, &bottom);
  EXPECT_EQ(top, (SketchPoint{-1, 3}));
  EXPECT_EQ(bottom, (SketchPoint{-1, 16}));
}

TEST_F(MfsLayout, AtomicLeavesTakeOneStep) {
  Tree tree = ParseOk("<H<T1xa><!71><T1xb>>");
  int flag = 0;
  EXPECT_EQ(HitTestMfsTree(tree.get(), State(), {10, 0}, &flag), 1);
  EXPECT_EQ(HitTestMfsTree(tree.get(), State(), {11, 0}, &flag), 2);
  SketchPoint top, bottom;
  GetMfsCaretRect(tree.get(), State(), 1, &top, &bottom);
  EXPECT_EQ(top, (SketchPoint{6, -10}));
}

}  // namespace
}  // namespace vgp
