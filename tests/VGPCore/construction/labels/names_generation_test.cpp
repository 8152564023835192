// Generated names: provisional and serial names, per-kind sequences, composed and primed names, renaming and captions.

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/names_fixture.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

namespace vgp::testing {
namespace {

using NamesGenerationTest = NamesTest;

// Letters are spent in the order names are needed, not in the order of creation: b is the second
// point but is shown first, so b gets "A" and a, asked later, gets "B".
TEST_F(NamesGenerationTest, NewPointsCarryProvisionalNamesUntilANameIsNeeded) {
  GObj* a = Point();
  GObj* b = Point();
  EXPECT_EQ(Stored(a), "#1");
  EXPECT_EQ(Stored(b), "#2");
  // The level tells a provisional "#1" from a real name, and asking for the automatic level is
  // what later replaces it with a letter.
  EXPECT_EQ(a->label.level, kLabelLevelSerial);
  // Showing the label spends the next letter; hiding and showing again does not.
  ShowObjectLabel(b, true, nullptr, true);
  EXPECT_EQ(Stored(b), "A");
  EXPECT_EQ(b->label.level, kLabelLevelAutomatic);
  ShowObjectLabel(b, false, nullptr, true);
  ShowObjectLabel(b, true, nullptr, true);
  EXPECT_EQ(Stored(b), "A");
  // Had the second showing of b spent another letter, this would be "C".
  EXPECT_EQ(Name(a, kLabelLevelAutomatic), "B");
  // A new point's serial name goes on from where the counter stands.
  EXPECT_EQ(Stored(Point()), "#3");
}

// Twenty-eight names cover the 26 letters and two more, so the wrap from "Z" to the next round is
// seen. The first round has subscript 0, which is not written out.
TEST_F(NamesGenerationTest, PointsRunThroughTheAlphabetThenTakeSubscripts) {
  std::vector<std::string> names;
  for (int i = 0; i < 28; ++i) names.push_back(Name(Point(), kLabelLevelAutomatic));
  EXPECT_EQ(names[0], "A");
  EXPECT_EQ(names[25], "Z");
  EXPECT_EQ(names[26], "A[1]");
  EXPECT_EQ(names[27], "B[1]");
}

// Drawing from one kind must not move another's place in its alphabet. The two circles use up c[1]
// and c[2], yet the first segment still starts at "j".
TEST_F(NamesGenerationTest, EachKindHasItsOwnSequence) {
  GObj* p = Point();
  GObj* q = Point();
  // Circles have a one-letter alphabet, so their subscript starts at 1 and grows with every name
  // instead of after a round of letters.
  EXPECT_EQ(Name(Build(kCircleRow, {p, q}), kLabelLevelAutomatic), "c[1]");
  EXPECT_EQ(Name(Build(kCircleRow, {q, p}), kLabelLevelAutomatic), "c[2]");
  EXPECT_EQ(Name(Build(kSegmentRow, {p, q}), kLabelLevelAutomatic), "j");
  std::vector<std::string> axes;
  // The alphabet here is just x and y, so four objects are enough to see it start over with
  // subscript 1.
  for (int i = 0; i < 4; ++i) axes.push_back(Name(Free(9, 33), kLabelLevelAutomatic));
  EXPECT_EQ(axes, (std::vector<std::string>{"x", "y", "x[1]", "y[1]"}));
  // These objects share kind 11 with the ones named t[1] and m[1] below. The sequence is picked by
  // the second argument, so "f" and "g" do not disturb the other two.
  EXPECT_EQ(Name(Free(11, 54), kLabelLevelAutomatic), "f");
  EXPECT_EQ(Name(Free(11, 54), kLabelLevelAutomatic), "g");
  // Parameters and calculations have sequences of their own.
  EXPECT_EQ(Name(Free(11, 64), kLabelLevelAutomatic), "t[1]");
  EXPECT_EQ(Name(Free(11, 46), kLabelLevelAutomatic), "m[1]");
  // The level-0 names spell out their alphabet "#%d".
  std::vector<std::string> zero;
  // The characters '#', '%' and 'd' are used as three plain letters, not as a format, and the
  // fourth object wraps round to '#' with subscript 1.
  for (int i = 0; i < 4; ++i) {
    GObj* o = Free(16, 62);
    // The level is put below the level 0 asked for on the next line, so the object counts as
    // unnamed and a name has to be made.
    o->label.level = -1;
    zero.push_back(Name(o, kLabelLevelSequence20));
  }
  EXPECT_EQ(zero, (std::vector<std::string>{"#", "%", "d", "#[1]"}));
}

// A composed name is built from the parents' names, so asking the segment for one first raises
// both points from their provisional names to letters.
TEST_F(NamesGenerationTest, ComposedNamesFollowTheParents) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* segment = Build(kSegmentRow, {a, b});
  EXPECT_EQ(Name(segment, kLabelLevelComposed), "AB");
  EXPECT_EQ(segment->label.level, kLabelLevelComposed);
  // Composing named the parents with letters, in order.
  EXPECT_EQ(a->label.level, kLabelLevelAutomatic);
  EXPECT_EQ(Stored(b), "B");
  // Shown, the segment takes a letter of its own.
  ShowObjectLabel(segment, true, nullptr, false);
  // "j" is the first letter of the segments, which shows that composing "AB" spent nothing from
  // their sequence.
  EXPECT_EQ(Stored(segment), "j");
}

// An image's name is its parent's name with one more prime. Asking for the name of the second
// image alone works up the chain: the point becomes "A", the first image "A'" and the second
// "A''".
TEST_F(NamesGenerationTest, ImagesArePrimedAndDerivativesToo) {
  GObj* a = Point();
  GObj* image = Build(kTranslationRow, {a});
  GObj* second = Build(kTranslationRow, {image});
  EXPECT_EQ(Name(second, kLabelLevelDefault), "A''");
  EXPECT_EQ(Stored(image), "A'");
  // The first image was named on the way, as a parent, and so stands at the composed level
  // although the request for its child was for the default level.
  EXPECT_EQ(image->label.level, kLabelLevelComposed);
  // Shown, an image keeps its derived name at level 4.
  ShowObjectLabel(image, true, nullptr, false);
  // Unlike the segment of the previous test, which gave up "AB" for a letter when shown, the image
  // keeps its text and just its level rises.
  EXPECT_EQ(Stored(image), "A'");
  EXPECT_EQ(image->label.level, kLabelLevelDefault);

  GObj* f = Free(11, 54);
  GObj* derivative = Build(kDerivativeRow, {f});
  EXPECT_EQ(Name(derivative, kLabelLevelDefault), "f'");
  // Named after its second parent with a prime.
  GObj* c = Point();
  // The first parent already has the name "f". The second is still unnamed and takes the next
  // point letter, which is "B" because "A" went to the point above.
  GObj* primed = Build(kPrimedRow, {f, c});
  EXPECT_EQ(Name(primed, kLabelLevelComposed), "B'");
}

// Names are run together while the result can be split again by eye. Where that fails, "|" goes
// between all the vertices, not just beside the one that caused it.
TEST_F(NamesGenerationTest, PolygonsUseSeparatorsWhereNamesWouldRunTogether) {
  std::vector<GObj*> p;
  for (int i = 0; i < 27; ++i) p.push_back(Point());
  // The points are named in creation order before any polygon asks. Otherwise the first polygon
  // would give its own first vertex "A", and p[26] would not be "A[1]".
  for (GObj* o : p) EnsureLabelLevel(kLabelLevelAutomatic, o);
  GObj* a1 = p[26];
  EXPECT_EQ(Stored(a1), "A[1]");
  EXPECT_EQ(Name(Build(kPolygonRow, {a1, p[1], p[2]}), kLabelLevelComposed), "A[1]|B|C");
  // A closed vertex list names each vertex once.
  EXPECT_EQ(Name(Build(kPolygonRow, {p[0], p[1], p[2], p[0]}), kLabelLevelComposed), "ABC");
  // A subscript at the end reads well.
  EXPECT_EQ(Name(Build(kPolygonRow, {p[1], p[2], a1}), kLabelLevelComposed), "BCA[1]");
  // Each row holds a left and a right neighbour and whether they may touch. One letter with primes
  // passes on either side. A single numeric subscript passes on the right alone: "BA[12]" is
  // clear, while "A[1]B" is not. Empty, repeated or followed subscripts fail.
  const struct {
    const char16_t* left;
    const char16_t* right;
    bool simple;
  } pairs[] = {{u"A", u"B", true},      {u"A'", u"B''", true}, {u"A[1]", u"B", false},
               {u"B", u"A[12]", true},  {u"AB", u"C", false},  {u"A", u"BC", false},
               {u"A", u"B[1]x", false}, {u"A", u"B[]", false}, {u"A", u"B[1][2]", false}};
  for (const auto& pair : pairs) {
    // The flag is true for the name at the right end, which is what lets it carry a subscript.
    // Both halves must pass, so a single bad neighbour calls for the separator.
    EXPECT_EQ(IsSimpleName(pair.left, false) && IsSimpleName(pair.right, true), pair.simple)
        << Text(pair.left) << " " << Text(pair.right);
  }
}

// Three dependents of the same point are compared: a composed segment, an image and a segment the
// user named. The first two have derived names and follow the parent; the user's own text must
// survive.
TEST_F(NamesGenerationTest, RenamingAParentRenamesComposedNamesOnly) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* composed = Build(kSegmentRow, {a, b});
  GObj* named = Build(kSegmentRow, {a, Point()});
  GObj* image = Build(kTranslationRow, {a});
  // The derived names are made before the rename, so the later checks prove that stored text was
  // updated and not merely composed for the first time.
  EXPECT_EQ(Name(composed, kLabelLevelComposed), "AB");
  EXPECT_EQ(Name(image, kLabelLevelDefault), "A'");
  SetUserLabel(named, u"road", false);
  SetUserLabel(a, u"P", false);
  EXPECT_EQ(Stored(a), "P");
  EXPECT_EQ(a->label.level, kLabelLevelUser);
  // The whole name is composed again from both parents: "AB" becomes "PB", with b's letter
  // untouched.
  EXPECT_EQ(Stored(composed), "PB");
  EXPECT_EQ(Stored(image), "P'");
  EXPECT_EQ(Stored(named), "road");
}

// The rename reaches the caption through the measurement, although the caption is not a child of
// the point itself.
TEST_F(NamesGenerationTest, CaptionsThatShowANameAreRefreshedDownTheChain) {
  GObj* a = Point();
  SetUserLabel(a, u"A", false);
  // A measurement showing A's name, and a caption showing the measurement's.
  GObj* measurement = Build(43, {a});
  GObj* caption = Build(87, {measurement});
  GObj* unrelated = Build(87, {measurement});
  SetUserLabel(measurement, u"m1", false);
  SetUserLabel(caption, u"c1", false);
  SetUserLabel(unrelated, u"u1", false);
  // The modes are bit masks given per object. The third dependent gets no entry, so it must stay
  // out of the calls below even though it has the same parent as the caption.
  kinds_.referenceModes[a] = 0;
  kinds_.referenceModes[measurement] = 1 << 1;
  kinds_.referenceModes[caption] = 1 << 2;
  // The labels set above may have logged calls of their own, so the log is emptied right before
  // the rename under test.
  kinds_.calls.clear();
  SetUserLabel(a, u"P", false);
  // The order is part of the rule: the measurement comes first, since the caption below it shows
  // what the measurement holds.
  EXPECT_EQ(kinds_.calls, (std::vector<std::string>{"RefreshCaption m1", "RefreshCaption c1"}));
  // The refresh works with marks on the objects, and these have to be gone when it ends, both in
  // the overall count and on the object that was visited.
  EXPECT_EQ(FlagMarkCount(kFlagMarkCaptionRefresh), 0);
  EXPECT_FALSE(HasFlagMark(measurement, kFlagMarkCaptionRefresh));
  // An object whose own caption shows its name refreshes it first.
  kinds_.referenceModes[measurement] = 1 << 0;
  kinds_.calls.clear();
  SetUserLabel(measurement, u"m2", false);
  EXPECT_EQ(kinds_.calls, (std::vector<std::string>{"RefreshCaption m2", "RefreshCaption c1"}));
}

// Setting an equal name has to stop early, without visiting dependents or redrawing. A different
// name must do both, so the same setup is run with "A" and then with "Q".
TEST_F(NamesGenerationTest, SettingTheSameNameChangesNothing) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* segment = Build(kSegmentRow, {a, b});
  EXPECT_EQ(Name(segment, kLabelLevelComposed), "AB");
  // The point's label is shown so that a changed name has something on screen to redraw.
  ShowObjectLabel(a, true, nullptr, false);
  // A derived name left stale on purpose shows whether dependents are visited.
  SetObjectLabel(segment, u"stale", false);
  // The level is put back to composed because a rename passes over names the user gave; at that
  // level a visit would turn "stale" into a name made from the parents.
  segment->label.level = kLabelLevelComposed;
  sketch_->dirtyRect = kEmptyRect16;
  EXPECT_EQ(SetObjectLabel(a, u"A", true), 0);
  EXPECT_EQ(Stored(segment), "stale");
  EXPECT_TRUE(RectIsEmpty(sketch_->dirtyRect));
  EXPECT_EQ(SetObjectLabel(a, u"Q", true), 0);
  EXPECT_EQ(Stored(segment), "QB");
  EXPECT_FALSE(RectIsEmpty(sketch_->dirtyRect));
}

// longLength is 0 for text kept inline, so it is not the length of a short name: "ABCD" reports 0
// and "ABCDE" reports 5. Going back to "AB" has to clear it again.
TEST_F(NamesGenerationTest, FourCharactersStayInlineAndFiveGoToABlock) {
  GObj* a = Point();
  ASSERT_EQ(SetObjectLabel(a, u"ABCD", false), 0);
  EXPECT_EQ(a->label.longLength, 0);
  EXPECT_EQ(Stored(a), "ABCD");
  ASSERT_EQ(SetObjectLabel(a, u"ABCDE", false), 0);
  EXPECT_EQ(a->label.longLength, 5);
  EXPECT_EQ(Stored(a), "ABCDE");
  ASSERT_EQ(SetObjectLabel(a, u"AB", false), 0);
  EXPECT_EQ(a->label.longLength, 0);
  EXPECT_EQ(Stored(a), "AB");
  // A user name is cut to 256 characters.
  SetUserLabel(a, std::u16string(300, u'x'), false);
  EXPECT_EQ(LabelTextOf(a).size(), kLabelTextLimit);
}

TEST_F(NamesGenerationTest, ALongNameWithoutMemoryLeavesNoName) {
  GObj* a = Point();
  // The eleven characters do not fit inline, so storing them needs a block, and the sweep makes
  // that request fail in some runs. On failure the old name is not kept: the label ends up empty.
  int failures = SweepHeapFailures([&](int64_t) {
    const int32_t result = SetObjectLabel(a, u"longer name", false);
    if (result == 0) {
      EXPECT_EQ(Stored(a), "longer name");
    } else {
      EXPECT_EQ(result, 100);
      EXPECT_EQ(Stored(a), "");
    }
    // A one-character name fits inline and needs no block, so the next run starts from the same
    // state and has to ask for memory again.
    SetObjectLabel(a, u"x", false);
  });
  // At least one run must have failed, or the branch that expects an empty name was not tested.
  EXPECT_GE(failures, 1);
}

// The result is the size needed, not the size written. "点 A" is three characters, four with the
// terminator, so a null buffer of capacity 0 can be used to measure first.
TEST_F(NamesGenerationTest, KindAndLabelTextIsCutToTheBuffer) {
  GObj* a = Point();
  EXPECT_EQ(GetKindAndLabelText(nullptr, a, 0, kLabelLevelAutomatic, 0, true), 4u);
  char16_t buffer[8];
  EXPECT_EQ(GetKindAndLabelText(buffer, a, 0, kLabelLevelAutomatic, 8, true), 4u);
  EXPECT_EQ(Text(buffer), "点 A");
  char16_t small[3] = {u'x', u'x', u'x'};
  // Three places hold two characters and the terminator, so the letter is cut off, yet the result
  // is still 4 and tells the caller that the text did not fit.
  EXPECT_EQ(GetKindAndLabelText(small, a, 0, kLabelLevelAutomatic, 3, true), 4u);
  EXPECT_EQ(Text(small), "点 ");
  // With the last argument false no terminator is counted or written. All three places hold text,
  // and the string must be built with an explicit length.
  EXPECT_EQ(GetKindAndLabelText(small, a, 0, kLabelLevelAutomatic, 3, false), 3u);
  EXPECT_EQ(std::u16string(small, 3), u"点 A");
}

// These objects draw no letter: the name is the caption or equation text that their kind supplies.
TEST_F(NamesGenerationTest, ButtonsAndPlotsAreNamedByTheirCaptions) {
  GObj* button = Free(10, 20);
  kinds_.captions[button] = u"隐藏点";
  EXPECT_EQ(Name(button, kLabelLevelAutomatic), "隐藏点");
  GObj* plot = Free(6, 55);
  kinds_.equations[plot] = u"f(x)=x";
  EXPECT_EQ(Name(plot, kLabelLevelDefault), "f(x)=x");
  EXPECT_EQ(plot->label.level, kLabelLevelDefault);
}

// The object is asked for the measured level but ends at the automatic one, with a name from the
// measurement sequence.
TEST_F(NamesGenerationTest, MeasuredValuesTakeTheirLetterForAnyNameAboveComposed) {
  GObj* value = Free(11, 46);
  EXPECT_EQ(Name(value, kLabelLevelMeasured), "m[1]");
  EXPECT_EQ(value->label.level, kLabelLevelAutomatic);
}

// A polygon whose name can be read off its vertices shows their labels instead of its own. Its
// shown flag therefore stays false while IsLabelVisible is true, and code that needs to know what
// the user sees must ask the function.
TEST_F(NamesGenerationTest, ShowingASmallPolygonShowsItsVertexNames) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* c = Point();
  GObj* triangle = Build(kPolygonRow, {a, b, c, a});
  ShowObjectLabel(triangle, true, nullptr, false);
  EXPECT_FALSE(triangle->label.shown);
  EXPECT_TRUE(a->label.shown && b->label.shown && c->label.shown);
  EXPECT_TRUE(IsLabelVisible(triangle));
  EXPECT_EQ(Name(triangle, kLabelLevelComposed), "ABC");
  EXPECT_TRUE(IsLabelFromParents(triangle));
  // A vertex the user named with a long name cannot speak for the polygon.
  SetUserLabel(b, u"Bee", false);
  // Hiding one vertex label is enough to make the polygon's label count as hidden, which sets up
  // the next showing.
  ShowObjectLabel(a, false, nullptr, false);
  EXPECT_FALSE(IsLabelVisible(triangle));
  ShowObjectLabel(triangle, true, nullptr, false);
  EXPECT_TRUE(triangle->label.shown);
}

// The parents are a composed segment, an image and a plain point. The segment's "AB" is already
// told by its end points, so they are shown in its place, while the image is shown in its own
// right.
TEST_F(NamesGenerationTest, ShowingParentLabelsSkipsComposedParents) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* c = Point();
  GObj* segment = Build(kSegmentRow, {a, b});
  EnsureLabelLevel(kLabelLevelComposed, segment);
  GObj* image = Build(kTranslationRow, {c});
  // A composed parent shows its own parents instead.
  GObj* polygon = Build(kPolygonRow, {segment, image, c});
  ShowParentLabels(polygon);
  EXPECT_FALSE(segment->label.shown);
  EXPECT_TRUE(a->label.shown);
  EXPECT_TRUE(b->label.shown);
  EXPECT_TRUE(image->label.shown);
  EXPECT_TRUE(c->label.shown);
}

// The same point is tried with the option off and then on, so the option alone accounts for the
// change.
TEST_F(NamesGenerationTest, LabelsOfNewPointsShowWhenTheSketchAsks) {
  GObj* a = Point();
  ShowLabelIfWanted(a);
  EXPECT_FALSE(a->label.shown);
  sketch_->preferences.textOptions[1] = 1;
  ShowLabelIfWanted(a);
  EXPECT_TRUE(a->label.shown);
  EXPECT_EQ(Stored(a), "A");
  // The option is still on here, so the object's own visibility is the one thing that keeps the
  // label from showing.
  GObj* hidden = FreePoint(0, 0);
  hidden->visibility = kObjectHiddenByUser;
  ShowLabelIfWanted(hidden);
  EXPECT_FALSE(hidden->label.shown);
}

}  // namespace
}  // namespace vgp::testing
