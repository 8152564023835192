// Symbol codes shown from the run's font or the Symbol font, the parallel
// strokes, tall bracket pairs and the decorations of a text box.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/drawing/math_symbols.h"
#include "platform/drawing/system_font_list.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

// Field 2 "Greekless" lacks θ; field 3 "Other" lacks nothing; field 4
// "Symbolic" is a symbol-set family.
class MathSymbols : public ::testing::Test {
 protected:
  // The numbers follow the order in which SetUp adds the names. The first name added becomes field
  // 2, so the list already holds an entry 1 after Reset(0). Adding or reordering names there means
  // changing these constants too.
  static constexpr int32_t kGreekless = 2;
  static constexpr int32_t kOther = 3;
  static constexpr int32_t kSymbolic = 4;
  void SetUp() override {
    SystemFontList& list = SystemFonts();
    // The font list is shared by the whole process, so it is emptied before the three families go
    // in, and TearDown empties it again so that later tests do not find them.
    list.Reset(0);
    for (const char16_t* name : {u"Greekless", u"Other", u"Symbolic"}) {
      FontRecord r;
      r.name = name;
      if (r.name == u"Symbolic") r.charSet = kSymbolCharSet;
      list.AddEnumerated(r);
    }
    // Coverage is marked as known for each entry, so the fallback list written on the next line is
    // what decides the lookups: θ is missing from Greekless and is shown by code 113 instead.
    for (int32_t field = 1; field <= list.Count(); ++field) FontRecordAt(field).coverageKnown = true;
    FontRecordAt(kGreekless).symbolFallback = {{u'θ', 113}};
  }
  void TearDown() override { SystemFonts().Reset(0); }
  vgp::testing::RecordingPort port;
};

// Code 113 is θ where the family has it. Greekless and the symbol-set family keep the raw code
// 0x71 and take it from the Symbol font. Code 107 has no character, so it is symbolOnly even in
// Other. Codes 255 and 300 give a question mark. Code 259 stays an ordinary character in
// Greekless, because only θ is on its fallback list.
TEST_F(MathSymbols, ACodeShowsItsCharacterUnlessTheFamilyLacksItOrItHasNone) {
  struct Case {
    int32_t field;
    int code;
    char16_t ch;
    bool symbolOnly, fromSymbolFont;
  } cases[] = {
      {kOther, 113, u'θ', false, false},   {kGreekless, 113, 0x71, false, true},  {kOther, 107, 0x6B, true, true},
      {kSymbolic, 113, 0x71, false, true}, {kOther, 300, u'?', false, false},     {kOther, 255, u'?', false, false},
      {kOther, 258, u'△', false, false},   {kGreekless, 259, u'–', false, false},
  };
  for (const Case& c : cases) {
    const SymbolCodeChoice choice = ChooseSymbolCodeGlyph(c.field, c.code);
    EXPECT_EQ(choice.ch, c.ch) << c.field << " " << c.code;
    EXPECT_EQ(choice.symbolOnly, c.symbolOnly) << c.field << " " << c.code;
    EXPECT_EQ(choice.fromSymbolFont, c.fromSymbolFont) << c.field << " " << c.code;
  }
}

TEST_F(MathSymbols, MeasuredAndDrawnInTheFontThatShowsThem) {
  // The recording port answers 7 for text and 9 for a symbol, so the width alone tells which font
  // was measured.
  EXPECT_EQ(MeasureSymbolCharacter(port, kOther, 113), 7);
  EXPECT_EQ(MeasureSymbolCharacter(port, kGreekless, 113), 9);
  DrawSymbolCharacter(port, kOther, 113, 5, 9);
  DrawSymbolCharacter(port, kGreekless, 113, 5, 9);
  DrawSymbolCharacter(port, kOther, 107, 5, 9);
  // Symbols are logged by their code in hexadecimal: 113 is 71 and 107 is 6b.
  EXPECT_EQ(port.calls, (std::vector<std::string>{"text 5,9 θ", "symbol 5,9 71", "symbol 5,9 6b"}));
}

TEST_F(MathSymbols, ParallelStrokes) {
  // At width 16 with t = 1 the strokes run from -1 to -1 + 3 - 16 = -14. They stand at 4 and at 14
  // - 4 = 10, equally far from both ends of the advance.
  EXPECT_EQ(ParallelStrokesAdvance(16), 14);
  DrawParallelStrokes(port, 0, 0, 16, 1);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"line 4,-1 4,-14", "line 10,-1 10,-14"}));
  port.calls.clear();
  // t = 2 at width 32: y = -1, y2 = -1 + 6 - 32; x = 2 + 7 and 28 - 2 - 7.
  DrawParallelStrokes(port, 100, 50, 32, 2);
  // The origin (100, 50) is added last: 100 + 9 and 100 + 19 across, 50 - 1 = 49 and 50 - 27 = 23
  // down.
  EXPECT_EQ(port.calls, (std::vector<std::string>{"line 109,49 109,23", "line 119,49 119,23"}));
}

TEST_F(MathSymbols, SymbolPairsAreMeasuredAndDrawnInTheSymbolFont) {
  const SymbolPairMetrics m = MeasureSymbolPair(port, 20, 0xE6, 0xF6);
  EXPECT_EQ(m.firstWidth, 9);
  EXPECT_EQ(m.secondWidth, 9);
  EXPECT_EQ(m.ascent, 10 - 2);
  EXPECT_EQ(m.descent, 3);
  DrawSymbolPair(port, 3, 30, 0xE6, 0xF6, 20, 12);
  // Depth 0 means that each saved port state was restored, so the font chosen for the pair does
  // not leak to the caller.
  EXPECT_EQ(port.stateDepth, 0);
  // Both select the Symbol family's field (entry 1 while none is named
  // "Symbol") at the size asked for.
  ASSERT_EQ(port.calls.size(), 4u);
  // Ten characters cover the field and the size. The closing space is part of the match, so a size
  // such as 200 would fail.
  EXPECT_EQ(port.calls[0].substr(0, 10), "font 2 20 ");
  EXPECT_EQ(port.calls[1].substr(0, 10), "font 2 20 ");
  EXPECT_EQ(port.calls[2], "symbol 3,30 e6");
  // The second symbol starts 12 to the right of the first, on the same baseline: 3 + 12 = 15.
  EXPECT_EQ(port.calls[3], "symbol 15,30 f6");
}

// Turns a logged call such as "polyline 0,3 5,0 10,3" into its three points by skipping the call's
// name and splitting each word at its comma. It suits only calls whose words are all x,y pairs,
// since std::stof throws on a word that is not a number.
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

TEST_F(MathSymbols, TheArcAccentIsTheUpperQuarterOfTheEllipse) {
  DrawArcAccent(port, Rect16{0, 0, 20, 20}, 1.0f);
  ASSERT_EQ(port.calls.size(), 1u);
  const std::vector<PointF> points = PolylinePoints(port.calls[0]);
  ASSERT_GE(points.size(), 3u);
  // From the 45-degree point on the right, over the top, to the 135-degree point.
  EXPECT_NEAR(points.front().x, 17.07f, 0.01f);
  EXPECT_NEAR(points.front().y, 2.93f, 0.01f);
  EXPECT_NEAR(points.back().x, 2.93f, 0.01f);
  EXPECT_NEAR(points.back().y, 2.93f, 0.01f);
  // Starts below the box, so the first point already lowers it. The loop also checks that each
  // point, not just the two ends, lies 10 from the centre (10, 10), which a straight chord or a
  // wrong radius would fail.
  float top = 100;
  for (const PointF& p : points) {
    top = std::min(top, p.y);
    EXPECT_NEAR(std::hypot(p.x - 10, p.y - 10), 10.0f, 0.01f);
  }
  EXPECT_NEAR(top, 0.0f, 0.01f);
}

TEST_F(MathSymbols, ParenArcsAreTheLeftAndRightSides) {
  DrawParenArc(port, Rect16{0, 0, 20, 40}, 1.0f, true);
  DrawParenArc(port, Rect16{0, 0, 20, 40}, 1.0f, false);
  ASSERT_EQ(port.calls.size(), 2u);
  for (int side = 0; side < 2; ++side) {
    const std::vector<PointF> points = PolylinePoints(port.calls[static_cast<size_t>(side)]);
    // Starts outside the box, on the side that the min or max moves away from. An arc with no
    // points would leave it there and fail the check after the loop.
    float extreme = side == 0 ? 100.0f : -100.0f;
    for (const PointF& p : points) {
      extreme = side == 0 ? std::min(extreme, p.x) : std::max(extreme, p.x);
      // Only the side toward which it bows.
      EXPECT_TRUE(side == 0 ? p.x < 10 : p.x > 10) << port.calls[static_cast<size_t>(side)];
    }
    // The polyline's steps need not fall on the extreme itself.
    EXPECT_NEAR(extreme, side == 0 ? 0.0f : 20.0f, 0.05f);
  }
}

// The same width gives two shapes, depending on the height of the box. At height 3 the hat is a
// single open line. At height 8 it is a polygon whose fourth corner (5, 2) lies 2 below the apex,
// which gives the strokes their thickness.
TEST_F(MathSymbols, HatsAreOpenOverLowBoxesAndFilledOverTallOnes) {
  DrawHatAccent(port, Rect16{0, 0, 10, 3}, 1.0f);
  EXPECT_EQ(port.calls, std::vector<std::string>{"polyline 0,3 5,0 10,3"});
  port.calls.clear();
  DrawHatAccent(port, Rect16{0, 0, 10, 8}, 1.0f);
  ASSERT_FALSE(port.calls.empty());
  EXPECT_EQ(port.calls[0], "fill-polygon 0,8 5,0 10,8 5,2");
}

// The box has no height and lies at y = 5, where a bar without heads stays. A head reaches 2 up
// and down for pen 1 and 4 for pen 2.6, and the bar drops by one more than that, to 8 and to 10.
// The upper barb therefore ends at 6 in both cases, still below the line of the box.
TEST_F(MathSymbols, ArrowAccentsLowerTheBarToMakeRoomForHeads) {
  struct Case {
    float pen;
    bool left, right;
    std::vector<std::string> lines;
  } cases[] = {
      {1.0f, false, false, {"line 0,5 20,5"}},
      {1.0f, false, true, {"line 0,8 20,8", "line 20,8 18,6", "line 20,8 18,10"}},
      {2.6f, true, true, {"line 0,10 20,10", "line 20,10 16,6", "line 20,10 16,14", "line 0,10 4,6", "line 0,10 4,14"}},
  };
  for (const Case& c : cases) {
    // The port belongs to the fixture and keeps its log, so without this the lines of earlier
    // cases would be compared too.
    port.calls.clear();
    DrawArrowAccent(port, Rect16{0, 5, 20, 5}, c.pen, c.left, c.right);
    EXPECT_EQ(port.calls, c.lines) << c.pen;
    EXPECT_EQ(port.stateDepth, 0);
  }
}

}  // namespace
}  // namespace vgp
