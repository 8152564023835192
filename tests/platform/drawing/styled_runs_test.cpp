// Runs cut where the family's coverage changes, the cookie that lets a run be
// taken whole, and fitting with the cut-before-half flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawing/font_run_splitter.h"
#include "platform/drawing/styled_runs.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

// Field 3 names "Plain", which lacks ∀ and ∃; field 2 names "Other", which lacks nothing.
class StyledRuns : public ::testing::Test {
 protected:
  // Field numbers are one above the list index. Other is entry 0 as the first family added and
  // entry 1 in sorted order, and Plain is entry 2, so the fields are 2 and 3.
  static constexpr int32_t kPlain = 3;
  static constexpr int32_t kOther = 2;
  void SetUp() override {
    SystemFontList& list = SystemFonts();
    list.Reset(0);
    for (const char16_t* name : {u"Other", u"Plain"}) {
      FontRecord r;
      r.name = name;
      list.AddEnumerated(r);
    }
    // Confirms the numbering before coverage is written into the record, since a wrong index would
    // change another family.
    ASSERT_EQ(FontRecordAt(kPlain).name, u"Plain");
    const FontRecord& plain = FontRecordAt(kPlain);
    plain.coverageKnown = true;
    // Each character is paired with its code in the Symbol font. Setting the pairs by hand makes
    // the result independent of real fonts.
    plain.symbolFallback = {{u'∀', 34}, {u'∃', 36}};
    FontRecordAt(kOther).coverageKnown = true;
  }
  void TearDown() override { SystemFonts().Reset(0); }
  vgp::testing::RecordingPort port;
};

// A half-open range of the text: end is the index after the last character, so neighbouring pieces
// share a number.
struct Piece {
  size_t start, end;
  bool symbol;
  bool operator==(const Piece&) const = default;
};

TEST_F(StyledRuns, PiecesFollowCoverageAndTheFlagFollowsTheFirstPiece) {
  struct Case {
    std::u16string text;
    std::vector<Piece> pieces;
    bool needsSymbol;
  } cases[] = {
      {u"ab", {{0, 2, false}}, false},
      {u"∀∃", {{0, 2, true}}, true},
      {u"a∀b", {{0, 1, false}, {1, 2, true}, {2, 3, false}}, true},
      {u"∀x", {{0, 1, true}, {1, 2, false}}, true},
      {u"", {}, false},
  };
  for (const Case& c : cases) {
    FontRunSplitter split(c.text, FontRecordAt(kPlain));
    std::vector<Piece> pieces;
    while (split.Next()) pieces.push_back({split.PieceStart(), split.PieceEnd(), split.SymbolPiece()});
    EXPECT_EQ(pieces, c.pieces);
    // Read once all pieces have been walked. The text a∀b starts in its own font and is still
    // marked as needing the Symbol font.
    EXPECT_EQ(split.NeedsSymbolFont(), c.needsSymbol);
  }
}

TEST_F(StyledRuns, SymbolPiecesAreWrittenAsSymbolCodes) {
  const std::u16string text = u"x∃∀";
  FontRunSplitter split(text, FontRecordAt(kPlain));
  ASSERT_TRUE(split.Next());
  EXPECT_EQ(std::u16string(split.WidePiece()), u"x");
  ASSERT_TRUE(split.Next());
  // Neighbouring characters that the font lacks share one piece, and the codes keep the text
  // order: ∃ is 36 or hex 24, ∀ is 34 or hex 22.
  EXPECT_EQ(std::string(split.SymbolBytes()), "\x24\x22");
  EXPECT_FALSE(split.Next());
}

TEST_F(StyledRuns, MeasuringAndDrawingAddThePiecesAndTeachTheCookie) {
  TextRunCookie cookie = 1;
  // The recording port counts 7 for a text character and 9 for a symbol.
  EXPECT_EQ(MeasureStyledRun(port, kPlain, &cookie, u"a∀b"), 7 + 9 + 7);
  EXPECT_EQ(cookie, MakeTextRunCookie(kPlain, kRunNeedsSymbolFont));
  DrawStyledRun(port, kPlain, &cookie, 10, 20, u"a∀b");
  // Each piece starts where the one before it ended: 10, then 10 + 7 = 17, then 17 + 9 = 26.
  EXPECT_EQ(port.calls, (std::vector<std::string>{"text 10,20 a", "symbol 17,20 22", "text 26,20 b"}));

  TextRunCookie plain = 1;
  EXPECT_EQ(MeasureStyledRun(port, kPlain, &plain, u"ab"), 14);
  EXPECT_EQ(RunCookieState(plain), kRunInOwnFont);
  EXPECT_EQ(RunCookieFont(plain), kPlain);
}

TEST_F(StyledRuns, ARunKnownToNeedNoSymbolPieceIsTakenWhole) {
  // The cookie is trusted: the run is drawn as one piece in its own font.
  TextRunCookie cookie = MakeTextRunCookie(kPlain, kRunInOwnFont);
  DrawStyledRun(port, kPlain, &cookie, 0, 0, u"a∀b");
  EXPECT_EQ(port.calls, std::vector<std::string>{"text 0,0 a∀b"});
  // Another font resets it and the run is cut again.
  port.calls.clear();
  TextRunCookie stale = MakeTextRunCookie(kOther, kRunInOwnFont);
  DrawStyledRun(port, kPlain, &stale, 0, 0, u"a∀b");
  EXPECT_EQ(port.calls.size(), 3u);
  EXPECT_EQ(stale, MakeTextRunCookie(kPlain, kRunNeedsSymbolFont));
  // Without a cookie the run is always cut.
  port.calls.clear();
  // A null cookie is allowed, but then nothing can be remembered between calls.
  DrawStyledRun(port, kPlain, nullptr, 0, 0, u"a∀b");
  EXPECT_EQ(port.calls.size(), 3u);
}

TEST_F(StyledRuns, CheckingACookieResetsOneOfAnotherFont) {
  TextRunCookie cookie = MakeTextRunCookie(kOther, kRunNeedsSymbolFont);
  EXPECT_FALSE(CheckTextRunCookie(&cookie, kPlain));
  // The old state described the coverage of the other font, so it is dropped and the cookie now
  // carries this font.
  EXPECT_EQ(cookie, MakeTextRunCookie(kPlain, kRunCoverageUnknown));
  cookie = 0;  // never set
  EXPECT_FALSE(CheckTextRunCookie(&cookie, kPlain));
  EXPECT_EQ(RunCookieState(cookie), kRunCoverageUnknown);
  EXPECT_FALSE(CheckTextRunCookie(nullptr, kPlain));
}

TEST(FitRun, CountsCharactersAndCutsBeforeOneOfWhichHalfOrLessFits) {
  // Every character 10 wide, five of them.
  auto extents = [](size_t n) { return 10 * static_cast<int>(n); };
  // The first callback gives the total width of n characters, this one the width of a single
  // character, which the half test needs.
  auto width = [](size_t) { return 10; };
  // At 25 two characters take 20 and the remaining 5 is just half of the third, so the cut falls
  // before it. At 26 the remaining 6 is more than half, so the third counts. At 50 no character is
  // left to cut.
  struct Case {
    int width, count;
    bool cut;
  } cases[] = {{0, 0, true},   {5, 0, true},   {6, 1, false},  {25, 2, true},
               {26, 3, false}, {50, 5, false}, {400, 5, false}};
  for (const Case& c : cases) {
    const RunFit fit = FitRun(c.width, 5, extents, width);
    EXPECT_EQ(fit.count, c.count) << c.width;
    EXPECT_EQ(fit.cutBeforeHalf, c.cut) << c.width;
  }
}

TEST_F(StyledRuns, FittingTakesWholePiecesThenFitsInsideTheLast) {
  // a (7) ∀∃ (9 + 9) b (7)
  struct Case {
    // The pieces end at 7, 25 and 32. Width 12 leaves 5 of the 9 for ∀, more than half, so the
    // count is 2. Width 27 leaves 2 of the 7 for b, so the count stays 3, while 29 leaves 4 and
    // takes it.
    int width, count;
    bool cut;
  } cases[] = {{3, 0, true}, {4, 1, false}, {7, 1, true}, {12, 2, false}, {25, 3, true}, {27, 3, true}, {29, 4, false}};
  for (const Case& c : cases) {
    TextRunCookie cookie = 1;
    const RunFit fit = FitStyledRun(port, kPlain, &cookie, u"a∀∃b", c.width);
    EXPECT_EQ(fit.count, c.count) << c.width;
    EXPECT_EQ(fit.cutBeforeHalf, c.cut) << c.width;
    // This holds even at width 3, where the fit ends before ∀ is reached. A cookie saying the run
    // needs only its own font would let a later call draw it whole.
    EXPECT_EQ(RunCookieState(cookie), kRunNeedsSymbolFont);
  }
}

}  // namespace
}  // namespace vgp
