// A custom tool made from a construction and applied by clicking, as a user
// does it: points clicked with the point tool, the circumcentre built on
// them, everything selected and made a tool (its name confirmed in the name
// dialog), the tool chosen and three points clicked in the view.

#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/interaction/custom_tools/custom_tool_interaction.h"
#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/frame/frame_status_bar.h"
#include "app/shell_fixture.h"
#include "app/view/view_coordinates.h"

namespace vgp::testing {
namespace {

constexpr int32_t kPerpendicularRow = 5;

class CustomToolClicksTest : public ShellTest {
 protected:
  GObj* Build(int32_t row, std::initializer_list<GObj*> parents) {
    FrontSketchScope front;
    ListHandle list = 0;
    for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&list, p));
    uint16_t flags = 0;
    GObj* made = CreateConstrainedObject(0, ConstraintRow{row}, list, nullptr, 0, true, true, &flags);
    EXPECT_NE(made, nullptr);
    if (made) RecomputeAndRedrawObject(made);
    return made;
  }
  GObj* ClickPoint(QPoint at) {
    const size_t before = Objects(kPointKind).size();
    Use(kPointTool);
    Click(at);
    const std::vector<GObj*> points = Objects(kPointKind);
    EXPECT_EQ(points.size(), before + 1);
    return points.empty() ? nullptr : points.back();
  }
  // The circumcentre of a, b and c with the steps a user builds it by.
  void Circumcentre(GObj* a, GObj* b, GObj* c) {
    GObj* ab = Build(kSegmentRow, {a, b});
    GObj* bc = Build(kSegmentRow, {b, c});
    GObj* p1 = Build(kPerpendicularRow, {Build(kMidpointRow, {ab}), ab});
    GObj* p2 = Build(kPerpendicularRow, {Build(kMidpointRow, {bc}), bc});
    Build(kLineLineRow, {p1, p2});
  }
  // Selects everything and makes it a tool, the name dialog answered OK.
  void MakeTool() {
    std::vector<GObj*> all;
    {
      FrontSketchScope front;
      for (GObj* o = Page()->firstObject; o; o = o->nextInOrder) all.push_back(o);
    }
    MakeToolOf(all);
  }
  // Selects the objects and makes them a tool, the name dialog answered OK.
  void MakeToolOf(const std::vector<GObj*>& objects) {
    {
      FrontSketchScope front;
      Selection_Clear();
      for (GObj* o : objects) Selection_Add(o);
    }
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    FrontSketchScope front;
    ASSERT_EQ(DefineToolFromSelection(), 0);
    Selection_Clear();
  }
  // Three clicked points and their circumcentre, made a tool of three givens.
  void MakeCircumcentreTool() {
    GObj* a = ClickPoint({100, 100});
    GObj* b = ClickPoint({300, 120});
    GObj* c = ClickPoint({180, 300});
    Circumcentre(a, b, c);
    MakeTool();
  }
  // The view takes pointer moves only while its window is active.
  void ActivateWindow() {
    QApplication::setActiveWindow(frame_.get());
    Settle();
  }
  void UndoOneStep() {
    {
      FrontSketchScope front;
      ASSERT_EQ(UndoRedoRepeatedly(0), 0);
    }
    Settle();
  }
  void ChooseTool() {
    FrontSketchScope front;
    CustomToolsMenu menu;
    ASSERT_TRUE(BuildCustomToolsMenu(menu));
    int32_t id = -1;
    for (const PopupMenuItem& item : menu.items) {
      if (item.kind != PopupMenuItem::kSeparator && item.text.rfind(u"工具", 0) == 0) id = item.id;
    }
    ASSERT_GE(id, 0);
    ASSERT_TRUE(ExecuteCustomToolsMenuItem(menu, id));
    Settle();
  }
  QPoint ClientOf(GObj* point) const {
    const PointD at = PointPosition(point);
    int32_t x = 0, y = 0;
    SketchToClientPoint(view_->Mapping(), SketchPoint{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)}, x, y);
    return QPoint(x, y);
  }
};

TEST_F(CustomToolClicksTest, ThreeClickedPointsGetTheirCircumcentreAsOneUndoStep) {
  GObj* a = ClickPoint({100, 100});
  GObj* b = ClickPoint({300, 120});
  GObj* c = ClickPoint({180, 300});
  Circumcentre(a, b, c);
  GObj* p = ClickPoint({420, 150});
  GObj* q = ClickPoint({620, 170});
  GObj* r = ClickPoint({500, 400});
  MakeTool();
  ChooseTool();
  ASSERT_EQ(CurrentTool(), kAppliedCustomTool);
  Document()->SetModifiedFlag(false);
  const size_t before = Objects().size();

  // The view takes pointer moves only while its window is active.
  QApplication::setActiveWindow(frame_.get());
  Settle();
  int32_t expected = 1;
  for (GObj* given : {p, q, r}) {
    // The point under the pointer is offered before it is clicked.
    Move(ClientOf(given) + QPoint(30, 30));
    Settle();
    Move(ClientOf(given));
    Settle();
    EXPECT_TRUE(HasDrawFlag(given, kDrawFlagHighlighted));
    Click(ClientOf(given));
    EXPECT_FALSE(HasDrawFlag(given, kDrawFlagHighlighted));
    // One click gives one given: its release is no second press.
    EXPECT_EQ(CustomToolNextGiven(), expected % 3);
    ++expected;
  }
  // The existing points were taken: no new points, the steps were built.
  // Before: the six clicked points, two midpoints and the centre; the
  // application adds two midpoints and a centre.
  EXPECT_EQ(Objects(kPointKind).size(), 6u + 3u + 3u);
  EXPECT_GT(Objects().size(), before);
  const std::vector<GObj*> points = Objects(kPointKind);
  GObj* centre = points.back();
  EXPECT_EQ(centre->constraint, kLineLineRow);
  // The centre lies as far from each of the three points.
  const PointD o = PointPosition(centre);
  auto distance = [&o](GObj* g) { return std::hypot(PointPosition(g).x - o.x, PointPosition(g).y - o.y); };
  EXPECT_NEAR(distance(p), distance(q), 0.01);
  EXPECT_NEAR(distance(p), distance(r), 0.01);
  EXPECT_TRUE(Document()->IsModified());

  // One undo takes the application back.
  UndoOneStep();
  EXPECT_EQ(Objects().size(), before);
}

TEST_F(CustomToolClicksTest, PointsClickedOnEmptySpaceAreUndoneWithTheApplication) {
  MakeCircumcentreTool();
  ChooseTool();
  Document()->SetModifiedFlag(false);
  const size_t before = Objects().size();
  Click({420, 150});
  Click({620, 170});
  Click({500, 400});
  EXPECT_GT(Objects().size(), before + 3);
  EXPECT_TRUE(Document()->IsModified());
  UndoOneStep();
  EXPECT_EQ(Objects().size(), before);
}

TEST_F(CustomToolClicksTest, StatusBarAsksForEachGivenByNumberAndType) {
  MakeCircumcentreTool();
  GObj* p = ClickPoint({420, 150});
  ChooseTool();
  ActivateWindow();
  FrameStatusBar* bar = FrameStatusBarOf(frame_.get());
  ASSERT_NE(bar, nullptr);
  auto shownAfterMoveTo = [&](QPoint at) {
    Move(at + QPoint(20, 20));
    Settle();
    Move(at);
    Settle();
    return bar->PaneText();
  };
  // Over empty space the first given is asked for: its number and its type.
  EXPECT_EQ(shownAfterMoveTo({600, 300}), QString::fromUtf16(u"1. 匹配点…"));
  // Over a point the tool would take, the prompt says the given lands on it.
  EXPECT_EQ(shownAfterMoveTo(ClientOf(p)), QString::fromUtf16(u"…终点落到此点上。"));
  Click(ClientOf(p));
  EXPECT_EQ(shownAfterMoveTo({600, 300}), QString::fromUtf16(u"2. 匹配点…"));
  // Another tool ends the application and its prompt.
  Use(kPointTool);
  Settle();
  EXPECT_NE(bar->PaneText(), QString::fromUtf16(u"2. 匹配点…"));
}

// A point given may be made where the press lands on a path or a crossing,
// as the construction tools make their points: the point lies on the path
// and goes again with the application's undo.
TEST_F(CustomToolClicksTest, APointGivenPressedOnASegmentIsMadeOnIt) {
  MakeCircumcentreTool();
  GObj* p = ClickPoint({420, 150});
  GObj* q = ClickPoint({620, 150});
  GObj* pq = Build(kSegmentRow, {p, q});
  ChooseTool();
  ActivateWindow();
  const size_t before = Objects().size();
  FrameStatusBar* bar = FrameStatusBarOf(frame_.get());
  ASSERT_NE(bar, nullptr);
  // Over the middle of pq, away from its ends.
  Move({500, 180});
  Settle();
  Move({520, 150});
  Settle();
  EXPECT_TRUE(HasDrawFlag(pq, kDrawFlagHighlighted));
  EXPECT_EQ(bar->PaneText(), QString::fromUtf16(u"…终点落到此线段上。"));
  Click({520, 150});
  std::vector<GObj*> points = Objects(kPointKind);
  GObj* made = points.back();
  ASSERT_EQ(made->constraint, kPointOnPathRow);
  {
    FrontSketchScope front;
    size_t count = 0;
    GObj* const* parents = ParentsOf(made, &count);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(parents[0], pq);
  }
  EXPECT_NEAR(PointPosition(made).y, 150.0, 0.5);
  EXPECT_EQ(CustomToolNextGiven(), 1);
  // The other two on empty space complete the application.
  Click({480, 400});
  Click({650, 380});
  EXPECT_GT(Objects().size(), before + 3);
  UndoOneStep();
  EXPECT_EQ(Objects().size(), before);
}

// A given that is a segment may be drawn by clicking its two ends, as the
// segment tool draws one, an end on a path being made on it; the ends and
// the segment go with the undo.
TEST_F(CustomToolClicksTest, ASegmentGivenIsDrawnByClickingItsEnds) {
  GObj* a = ClickPoint({100, 100});
  GObj* b = ClickPoint({300, 120});
  GObj* ab = Build(kSegmentRow, {a, b});
  MakeToolOf({ab, Build(kMidpointRow, {ab})});
  // A circle through the place of the first end: that end is made on it.
  GObj* centre = ClickPoint({400, 200});
  GObj* rim = ClickPoint({500, 200});
  GObj* circle = Build(kCircleCentrePointRow, {centre, rim});
  ChooseTool();
  ActivateWindow();
  const size_t before = Objects().size();
  Move({420, 320});
  Settle();
  Move({400, 300});
  Settle();
  EXPECT_TRUE(HasDrawFlag(circle, kDrawFlagHighlighted));
  Click({400, 300});
  EXPECT_EQ(CustomToolNextGiven(), 0) << "one end does not make the segment";
  GObj* end = nullptr;
  for (GObj* o : Objects(kPointKind)) {
    if (o != ToolProvisionalPoint()) end = o;
  }
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->constraint, kPointOnPathRow);
  // A rubber band runs from the first end to the pointer.
  Move({580, 380});
  Settle();
  Move({600, 400});
  Settle();
  ASSERT_NE(ToolProvisionalPoint(), nullptr);
  GObj* band = nullptr;
  for (GObj* o = Page()->firstObject; o; o = o->nextInOrder) {
    if (o->constraint == kSegmentRow && o->toolStepMark != 0) band = o;
  }
  ASSERT_NE(band, nullptr);
  {
    FrontSketchScope front;
    size_t count = 0;
    GObj* const* ends = ParentsOf(band, &count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(ends[0], end);
    EXPECT_EQ(ends[1], ToolProvisionalPoint());
  }
  Click({600, 400});
  // Two new ends, the segment between them and its midpoint.
  ASSERT_EQ(Objects().size(), before + 4);
  const std::vector<GObj*> points = Objects(kPointKind);
  GObj* middle = points.back();
  EXPECT_EQ(middle->constraint, kMidpointRow);
  EXPECT_NEAR(PointPosition(middle).x, 500.0, 0.5);
  EXPECT_NEAR(PointPosition(middle).y, 350.0, 0.5);
  UndoOneStep();
  EXPECT_EQ(Objects().size(), before);
}

// While a point is wanted, a provisional point follows the pointer; it is
// no object of the application and goes when the tool is put down.
TEST_F(CustomToolClicksTest, AProvisionalPointFollowsThePointerUntilItIsPlaced) {
  MakeCircumcentreTool();
  ChooseTool();
  ActivateWindow();
  const size_t before = Objects().size();
  Move({620, 320});
  Settle();
  Move({600, 300});
  Settle();
  GObj* provisional = ToolProvisionalPoint();
  ASSERT_NE(provisional, nullptr);
  EXPECT_TRUE(provisional->defined);
  EXPECT_NEAR(PointPosition(provisional).x, 600.0, 0.5);
  EXPECT_NEAR(PointPosition(provisional).y, 300.0, 0.5);
  Click({600, 300});
  // The press placed one point; the provisional one that follows again is
  // not counted.
  const std::vector<GObj*> all = Objects();
  const size_t placed =
      static_cast<size_t>(std::count_if(all.begin(), all.end(), [](GObj* o) { return o != ToolProvisionalPoint(); }));
  EXPECT_EQ(placed, before + 1);
  Use(kMoveArrowTool);
  Settle();
  EXPECT_EQ(ToolProvisionalPoint(), nullptr);
  EXPECT_EQ(Objects().size(), before) << "the unfinished application is taken back";
}

// A point a press makes for a given takes the given's label from the tool
// and shows it, without using up the sketch's automatic labels.
TEST_F(CustomToolClicksTest, APointMadeForAGivenTakesTheGivensLabel) {
  MakeCircumcentreTool();
  ChooseTool();
  ActivateWindow();
  const auto* entry = static_cast<const ToolTableEntry*>(AppliedCustomToolEntry());
  ASSERT_NE(entry, nullptr);
  const GenusPair* givens = entry->toolSketch->toolDefinition.genusPairs;
  const std::u16string first(LabelTextOf(givens[0].object));
  const std::u16string second(LabelTextOf(givens[1].object));
  ASSERT_FALSE(first.empty());
  ASSERT_NE(first, second) << "each given has its own label";
  Sketch* page = Page();
  AutoLabelSequence sequences[kAutoLabelSequenceCount];
  std::copy(std::begin(page->labelSequences), std::end(page->labelSequences), std::begin(sequences));
  auto madeAt = [this](double x, double y) -> GObj* {
    for (GObj* o : Objects(kPointKind)) {
      if (o != ToolProvisionalPoint() && std::abs(PointPosition(o).x - x) < 0.5 &&
          std::abs(PointPosition(o).y - y) < 0.5)
        return o;
    }
    return nullptr;
  };
  Move({620, 320});
  Settle();
  // The point that follows the pointer already shows the name it will have.
  ASSERT_NE(ToolProvisionalPoint(), nullptr);
  EXPECT_EQ(std::u16string(LabelTextOf(ToolProvisionalPoint())), first);
  EXPECT_NE(ToolProvisionalPoint()->label.shown, 0);
  Click({600, 300});
  GObj* made = madeAt(600, 300);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(std::u16string(LabelTextOf(made)), first);
  EXPECT_NE(made->label.shown, 0);
  EXPECT_TRUE(std::equal(
      std::begin(sequences), std::end(sequences), std::begin(page->labelSequences),
      [](const AutoLabelSequence& a, const AutoLabelSequence& b) { return std::memcmp(&a, &b, sizeof a) == 0; }))
      << "no automatic label was used up";
  Move({720, 320});
  Settle();
  Click({700, 300});
  GObj* next = madeAt(700, 300);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(std::u16string(LabelTextOf(next)), second);
  EXPECT_NE(next->label.shown, 0);
}

}  // namespace
}  // namespace vgp::testing
