// Information balloons through the Information tool: opening on a press,
// links that light their objects, fading after clicks elsewhere, the help
// balloons, closing through the menu, text sizes, detaching from a moved
// object, and named objects that are deleted while a balloon shows them.

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/locus_command.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/text/captions/info/info_captions.h"
#include "VGPCore/text/styled/frame_control_glyph.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "balloon_fixture.h"

namespace vgp::testing {
namespace {

using InfoBalloonTest = BalloonTest;

bool Lit(const GObj* o) { return (o->drawFlags & kDrawFlagHighlighted) != 0; }

TEST_F(InfoBalloonTest, PressOnAMidpointOpensABalloonWhoseParentIsALink) {
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(200, 300);
  ASSERT_EQ(BalloonCount(), 1);
  InfoBalloon* balloon = Balloons();
  EXPECT_EQ(balloon->object, m);
  EXPECT_EQ(balloon->captionKind, kBalloonConstruction);
  EXPECT_TRUE(balloon->attached);
  EXPECT_EQ(balloon->anchor, (SketchPoint{200, 300})) << "a point anchors at its own position";
  EXPECT_EQ(balloon->countdown, kBalloonCountdownPinned);
  EXPECT_TRUE(ActivityRunning(activity::kPopups));
  EXPECT_NE(LinkTo(balloon, segment), nullptr);
  EXPECT_NE(LinkTo(balloon, m, kHotLinkSubject), nullptr);
  // The frame lies in the view and does not cover the anchor.
  EXPECT_TRUE(RectsOverlap(balloon->frame, sketch_->visibleRect));
  EXPECT_FALSE(Rect16_ContainsPoint(balloon->frame, SketchPoint{200, 300}));
}

// A new balloon describes what the Tools page of the preferences chose for
// new descriptions: the parents, the children or both; a value outside them
// describes the parents. A midpoint's parent is its segment.
TEST_F(InfoBalloonTest, ANewBalloonDescribesWhatThePreferencesChose) {
  const int32_t saved = GlobalPreferences().informationMode;
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  struct Case {
    int32_t preferred;
    int32_t kind;
    bool namesParent;
  };
  const Case cases[] = {{1, kBalloonChildren, false},
                        {2, kBalloonBoth, true},
                        {0, kBalloonConstruction, true},
                        {7, kBalloonConstruction, true}};
  for (const Case& c : cases) {
    GlobalPreferences().informationMode = c.preferred;
    Click(200, 300);
    ASSERT_EQ(BalloonCount(), 1) << c.preferred;
    InfoBalloon* balloon = Balloons();
    EXPECT_EQ(balloon->object, m);
    EXPECT_EQ(balloon->captionKind, c.kind) << c.preferred;
    EXPECT_EQ(LinkTo(balloon, segment) != nullptr, c.namesParent) << c.preferred;
  }
  GlobalPreferences().informationMode = saved;
}

// The caption is wrapped to a pleasant shape at the balloon's text size, and
// the text box the frame is chosen around is the wrapped caption's.
TEST_F(InfoBalloonTest, TheCaptionIsWrappedAndFramedAtItsWrappedWidth) {
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(200, 300);
  ASSERT_EQ(BalloonCount(), 1);
  InfoBalloon* balloon = Balloons();
  const MfsColumnNode* column = FindColumnNode(balloon->caption);
  ASSERT_NE(column, nullptr);
  EXPECT_GT(column->wrapWidth, 0);
  const int height = balloon->caption->ascent + balloon->caption->descent;
  const int width = balloon->caption->width + std::max(0, balloon->caption->overhang);
  EXPECT_EQ(balloon->textBox.right - balloon->textBox.left, width);
  EXPECT_EQ(balloon->textBox.bottom - balloon->textBox.top, height);
  // No wider than the pleasant width for its area.
  EXPECT_LE(width, column->wrapWidth);
  // The links still name the parent after wrapping.
  EXPECT_NE(LinkTo(balloon, segment), nullptr);
}

TEST_F(InfoBalloonTest, HoveringALinkLightsItsObjectAndLeavingPutsItBack) {
  BuildMidpoint();
  segment->visibility = kObjectHiddenByUser;
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(200, 300);
  InfoBalloon* balloon = Balloons();
  ASSERT_NE(balloon, nullptr);
  HotLink* link = LinkTo(balloon, segment);
  ASSERT_NE(link, nullptr);
  const SketchPoint on = PointOn(balloon, link);
  Move(on.x, on.y);
  EXPECT_EQ(Pointer().cursorCode, kBalloonCursorLink);
  EXPECT_TRUE(Lit(segment));
  EXPECT_EQ(segment->visibility, kObjectShown) << "a hidden object shows while its link is hovered";
  EXPECT_EQ(HoveredBalloonLink(), link);
  // Elsewhere on the balloon: the balloon cursor, the object as it was.
  Move(balloon->frame.right - 2, balloon->frame.top + 12);
  EXPECT_EQ(Pointer().cursorCode, kBalloonCursorBalloon);
  EXPECT_FALSE(Lit(segment));
  EXPECT_EQ(segment->visibility, kObjectHiddenByUser);
  // Empty space, then an object.
  Move(700, 50);
  EXPECT_EQ(Pointer().cursorCode, kBalloonCursorArrow);
  Move(100, 300);
  EXPECT_EQ(Pointer().cursorCode, kBalloonCursorObject);
}

TEST_F(InfoBalloonTest, ClickingALinkOpensTheNamedObjectsBalloon) {
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(200, 300);
  InfoBalloon* first = Balloons();
  const SketchPoint on = PointOn(first, LinkTo(first, segment));
  Click(on.x, on.y);
  ASSERT_EQ(BalloonCount(), 2);
  InfoBalloon* opened = nullptr;
  for (InfoBalloon* x = Balloons(); x; x = x->next) {
    if (x->object == segment) opened = x;
  }
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->captionKind, kBalloonConstruction) << "the kind of the balloon it came from";
  // The pointer still rests on the link: the old balloon is in front again.
  EXPECT_EQ(Balloons(), first);
  EXPECT_TRUE(Lit(segment));
  // Pressing a link and releasing elsewhere opens nothing.
  HotLink* toA = LinkTo(opened, a);
  ASSERT_NE(toA, nullptr);
  BringBalloonToFront(opened);
  const SketchPoint onA = PointOn(opened, toA);
  Move(onA.x, onA.y);
  Down(onA.x, onA.y);
  Move(790, 590);
  Up(790, 590);
  EXPECT_EQ(BalloonCount(), 2);
}

// A locus made by the Locus command names, when clicked with the Information
// tool, each of the objects it was made from by its kind and its name: the
// traced point, the path and the point that drives along it. The points here
// keep their provisional names, which read as nothing without their kind.
TEST_F(InfoBalloonTest, ALocusNamesItsTracedPointPathAndDriverEachWithItsKind) {
  const PreferencesRecord saved = GlobalPreferences();
  GlobalPreferences().locusSamples = 100;
  GObj* centre = Point(300, 200);
  GObj* circle = Circle(centre, Point(400, 200));
  GObj* driver = OnPath(circle, 0.3);
  GObj* traced = Build(kMidpointRow, {Segment(Point(100, 200), driver)});
  Select({driver, traced});
  Command_Locus(0);
  GObj* locus = sketch_->selectionHead;
  ASSERT_NE(locus, nullptr);
  ASSERT_EQ(locus->kind, kPointArrayKind);
  // The locus is the circle about (200, 200) of radius 50.
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(250, 200);
  ASSERT_EQ(BalloonCount(), 1);
  InfoBalloon* balloon = Balloons();
  ASSERT_EQ(balloon->object, locus);
  const std::string text = PrintMfsPlainText(balloon->caption, 0);
  for (GObj* named : {traced, circle, driver}) {
    const std::u16string kindAndName =
        GetTypeNameField(GetEffectiveGenus(named), 0, 0) + u" " + std::u16string(GetLabelText(named, 0));
    EXPECT_NE(text.find(Utf8(kindAndName)), std::string::npos) << text << " lacks " << Utf8(kindAndName);
    EXPECT_NE(LinkTo(balloon, named), nullptr) << Utf8(kindAndName);
  }
  GlobalPreferences() = saved;
}

TEST_F(InfoBalloonTest, ANewBalloonSurvivesOneClickElsewhereAndFadesAfterTheNext) {
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(200, 300);
  InfoBalloon* balloon = Balloons();
  Click(700, 80);
  ASSERT_EQ(Balloons(), balloon);
  EXPECT_EQ(balloon->countdown, 0) << "only idle";
  Click(700, 80);
  EXPECT_EQ(balloon->countdown, kBalloonFadeSteps);
  platform_.AdvanceMilliseconds(kBalloonFadeStepMs + 1);
  EXPECT_TRUE(TickInfoBalloons(sketch_));
  EXPECT_EQ(balloon->countdown, kBalloonFadeSteps - 1);
  EXPECT_FLOAT_EQ(balloon->opacity, 0.9f);
  for (int i = 0; i < kBalloonFadeSteps && Balloons(); ++i) {
    platform_.AdvanceMilliseconds(kBalloonFadeStepMs + 1);
    TickInfoBalloons(sketch_);
  }
  EXPECT_EQ(Balloons(), nullptr);
  EXPECT_FALSE(ActivityRunning(activity::kPopups));
}

TEST_F(InfoBalloonTest, PressingAnObjectWithABalloonReplacesIt) {
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(200, 300);
  InfoBalloon* first = Balloons();
  Click(200, 300);
  EXPECT_EQ(BalloonCount(), 1);
  EXPECT_NE(Balloons(), nullptr);
  EXPECT_EQ(Balloons()->object, m);
  (void)first;
}

TEST_F(InfoBalloonTest, HelpBalloonsShowOncePerRunOnEmptyClicks) {
  // An empty sketch: the first empty click shows help 0, never again.
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(400, 300);
  ASSERT_EQ(BalloonCount(), 1);
  EXPECT_EQ(Balloons()->captionKind, kBalloonHelp);
  EXPECT_FALSE(Balloons()->attached);
  FreeSketchBalloons(sketch_);
  Click(400, 300);
  EXPECT_EQ(BalloonCount(), 0);
  // With objects: the third empty click shows help 1, once.
  BuildMidpoint();
  for (int i = 0; i < 2; ++i) {
    Click(700, 80);
    EXPECT_EQ(BalloonCount(), 0) << i;
  }
  Click(700, 80);
  ASSERT_EQ(BalloonCount(), 1);
  EXPECT_EQ(Balloons()->captionKind, kBalloonHelp);
  FreeSketchBalloons(sketch_);
  for (int i = 0; i < 5; ++i) Click(700, 80);
  EXPECT_EQ(BalloonCount(), 0);
}

TEST_F(InfoBalloonTest, MenuSwitchesTheDescriptionResizesAndCloses) {
  BuildMidpoint();
  GObj* child = Segment(m, Point(200, 500));
  SetUserLabel(child, u"t", false);
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(200, 300);
  InfoBalloon* balloon = Balloons();
  const SketchPoint inside{static_cast<int16_t>(balloon->frame.left + 4),
                           static_cast<int16_t>(balloon->frame.top + 14)};
  // Row 4 is "describe children": the balloon is rebuilt at the same anchor.
  host_.popupChoices = {4};
  EXPECT_TRUE(HandleBalloonClick(inside, true));
  ASSERT_EQ(host_.popupMenus.size(), 1u);
  ASSERT_EQ(host_.popupMenus[0].size(), 10u);
  EXPECT_TRUE(host_.popupMenus[0][2].checked) << "describe parents is the current kind";
  EXPECT_TRUE(host_.popupMenus[0][1].separator);
  ASSERT_EQ(BalloonCount(), 1);
  balloon = Balloons();
  EXPECT_EQ(balloon->captionKind, kBalloonChildren);
  EXPECT_EQ(balloon->anchor, (SketchPoint{200, 300}));
  EXPECT_NE(LinkTo(balloon, child), nullptr);
  // Larger text: 12 grows to 14, then 17; the size animates there.
  const SketchPoint again{static_cast<int16_t>(balloon->frame.left + 4), static_cast<int16_t>(balloon->frame.top + 14)};
  host_.popupChoices = {7};
  HandleBalloonClick(again, true);
  EXPECT_EQ(InfoBalloonGlobals().textSize, 14);
  TickUntilStill();
  EXPECT_EQ(balloon->textSize, 14);
  host_.popupChoices = {7};
  HandleBalloonClick(
      SketchPoint{static_cast<int16_t>(balloon->frame.left + 4), static_cast<int16_t>(balloon->frame.top + 14)}, true);
  EXPECT_EQ(InfoBalloonGlobals().textSize, 17);
  TickUntilStill();
  EXPECT_EQ(balloon->textSize, 17);
  // Close (the last row): the balloon fades in 50 ms steps and goes.
  host_.popupChoices = {10};
  HandleBalloonClick(
      SketchPoint{static_cast<int16_t>(balloon->frame.left + 4), static_cast<int16_t>(balloon->frame.top + 14)}, true);
  EXPECT_EQ(balloon->captionKind, kBalloonClosing);
  EXPECT_EQ(balloon->object, nullptr);
  TickUntilStill();
  EXPECT_EQ(Balloons(), nullptr);
}

TEST_F(InfoBalloonTest, TextSizeStopsAtItsLimits) {
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  struct Case {
    int32_t from;
    int row;
    int32_t to;
  } cases[] = {{12, 7, 14}, {14, 7, 17}, {70, 7, 72}, {72, 7, 72}, {10, 8, 9}, {9, 8, 9}, {12, 8, 10}};
  for (const Case& c : cases) {
    InfoBalloonGlobals().textSize = c.from;
    InfoBalloon* balloon = PlaceInfoBalloon(m, kBalloonConstruction);
    ASSERT_NE(balloon, nullptr);
    host_.popupChoices = {c.row};
    HandleBalloonClick(
        SketchPoint{static_cast<int16_t>(balloon->frame.left + 4), static_cast<int16_t>(balloon->frame.top + 14)},
        true);
    EXPECT_EQ(InfoBalloonGlobals().textSize, c.to) << c.from << " row " << c.row;
    FreeSketchBalloons(sketch_);
  }
}

TEST_F(InfoBalloonTest, ABalloonWhoseObjectMovesAwayLosesItsPointerButStays) {
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  Click(200, 300);
  InfoBalloon* balloon = Balloons();
  const Rect16 frame = balloon->frame;
  ASSERT_TRUE(balloon->attached);
  Point_SetPosition(b, 300, 500, 1, nullptr, false);
  RecomputeDependents(b);
  TickInfoBalloons(sketch_);
  EXPECT_FALSE(balloon->attached);
  EXPECT_EQ(balloon->frame, frame);
  EXPECT_EQ(Balloons(), balloon);
}

TEST_F(InfoBalloonTest, AHiddenObjectShowsWhileItsBalloonLivesUnlessUnhiddenForGood) {
  BuildMidpoint();
  SetObjectHidden(m, kObjectHiddenByUser, false);
  InfoBalloon* balloon = PlaceInfoBalloon(m, kBalloonConstruction);
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(m->visibility, kObjectShown);
  HotLink* marker = LinkTo(balloon, m, kHotLinkHiddenMarker);
  ASSERT_NE(marker, nullptr);
  FreeInfoBalloon(balloon);
  EXPECT_EQ(m->visibility, kObjectHiddenByUser);

  // Through the check box the object stays shown after the balloon.
  ASSERT_TRUE(SelectTool(kInformationTool));
  balloon = PlaceInfoBalloon(m, kBalloonConstruction);
  marker = LinkTo(balloon, m, kHotLinkHiddenMarker);
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(marker->anchor, nullptr);
  const SketchPoint on = PointOn(balloon, marker);
  Click(on.x, on.y);
  EXPECT_TRUE(balloon->shownForGood);
  int32_t hot = -1;
  int32_t checked = -1;
  GetFrameControlState(marker->anchor, &hot, &checked);
  EXPECT_EQ(checked, kMarkerChecked) << "the check box shows the object stays";
  FreeInfoBalloon(balloon);
  EXPECT_EQ(m->visibility, kObjectShown);
}

TEST_F(InfoBalloonTest, DeletedNamedObjectsTakeTheirLinksOrTheBalloonWithThem) {
  BuildMidpoint();
  ASSERT_TRUE(SelectTool(kInformationTool));
  // The segment's children caption names the midpoint.
  const SketchPoint anchor{150, 300};
  InfoBalloon* balloon = OpenObjectBalloon(&anchor, 1, kBalloonChildren, segment, true);
  ASSERT_NE(balloon, nullptr);
  HotLink* toM = LinkTo(balloon, m);
  ASSERT_NE(toM, nullptr);
  const SketchPoint on = PointOn(balloon, toM);
  Move(on.x, on.y);
  ASSERT_EQ(HoveredBalloonLink(), toM);
  // Deleting the midpoint (undoably) drops its link and the hover.
  m->workLink = nullptr;
  ASSERT_EQ(DeleteObjects(m), 0);
  EXPECT_EQ(LinkTo(balloon, m), nullptr);
  EXPECT_EQ(HoveredBalloonLink(), nullptr);
  // Destroyed for good with the undo history: nothing reads it afterwards.
  ClearUndoHistory(sketch_);
  Move(on.x + 1, on.y);
  TickInfoBalloons(sketch_);
  EXPECT_EQ(Balloons(), balloon);
  // Deleting the described object closes its balloon.
  segment->workLink = nullptr;
  ASSERT_EQ(DeleteObjects(segment), 0);
  EXPECT_EQ(balloon->object, nullptr);
  EXPECT_EQ(balloon->captionKind, kBalloonClosing);
  EXPECT_EQ(balloon->links, nullptr);
  ClearUndoHistory(sketch_);
  TickUntilStill();
  EXPECT_EQ(Balloons(), nullptr);
}

TEST_F(InfoBalloonTest, StoppingThePopupsFadesEveryBalloon) {
  BuildMidpoint();
  InfoBalloon* balloon = PlaceInfoBalloon(m, kBalloonConstruction);
  ASSERT_NE(balloon, nullptr);
  StopActivity(activity::kPopups);
  EXPECT_EQ(balloon->captionKind, kBalloonClosing);
  EXPECT_FALSE(ActivityRunning(activity::kPopups));
  TickUntilStill();
  EXPECT_EQ(Balloons(), nullptr);
}

}  // namespace
}  // namespace vgp::testing
