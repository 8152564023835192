// The picture after every change equals a repaint of the whole view: for
// sketches of every kind of object, and for what a user does to them
// (selecting, dragging, hiding and showing, colours and styles, undo and
// redo, scrolling, animation, a dialog closed over the view), the back
// buffer that the incremental repaints left behind is compared pixel by
// pixel with a full repaint of the same state.

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/commands/color_commands.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/picking/text_reference_hit.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "app/frame/core_commands.h"
#include "app/shell_fixture.h"
#include "app/view/picture_difference.h"

namespace vgp::testing {
namespace {

// Rows of the command table.
constexpr int32_t kPointOnObjectRow = 0;
constexpr int32_t kMidpointRow = 1;
constexpr int32_t kPerpendicularRow = 5;
constexpr int32_t kInteriorRow = 9;
constexpr int32_t kLocusRow = 21;
constexpr int32_t kHideRow = 22;
constexpr int32_t kShowAllHiddenRow = 23;
constexpr int32_t kUndoRow = 25;
constexpr int32_t kRedoRow = 26;
constexpr int32_t kAnimateRow = 28;
constexpr int32_t kTraceRow = 29;
constexpr int32_t kLengthRow = 34;
constexpr int32_t kHideShowButtonRow = 51;
constexpr int32_t kSelectAllRow = 48;
constexpr int32_t kShowGridRow = 59;
constexpr int32_t kPolarGridRow = 65;
constexpr int32_t kSquareGridRow = 66;
constexpr int32_t kEraseTracesRow = 71;
constexpr int32_t kStopAnimationRow = 72;
constexpr int32_t kShowLabelsRow = 73;
constexpr int32_t kDashedRow = 88;
constexpr int32_t kThickRow = 93;
constexpr int32_t kCopyRow = 112;
constexpr int32_t kPasteRow = 113;

QImage Shown(CVGPView* view) { return view->Port().BackBuffer().convertToFormat(QImage::Format_ARGB32); }

class IncrementalRepaintTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    SketchScope scope(Page());
    Use(kMoveArrowTool);
  }

  // The point's place in the view's client coordinates.
  QPoint At(const GObj* point) const {
    const PointD p = PointPosition(point);
    return QPoint(static_cast<int>(std::lround(p.x)) - view_->Mapping().originX,
                  static_cast<int>(std::lround(p.y)) - view_->Mapping().originY);
  }
  GObj* LastOf(int32_t kind) const {
    const std::vector<GObj*> all = Objects(kind);
    return all.empty() ? nullptr : all.back();
  }

  // The picture the repaints left, against a repaint of the whole view in
  // the same state: no idle work runs in between, so nothing moves.
  void ExpectSameAsFullRepaint(const std::string& what) {
    const QImage incremental = Shown(view_);
    ExpectSamePicture(incremental, FullRepaint(), "/tmp/incremental-" + std::to_string(++failures_), what);
  }
  // The same, to the last level of every pixel.
  void ExpectExactlyAFullRepaint(const std::string& what) {
    const QImage incremental = Shown(view_);
    const QImage full = FullRepaint();
    ASSERT_EQ(incremental.size(), full.size()) << what;
    int differing = 0;
    for (int y = 0; y < full.height(); ++y) {
      for (int x = 0; x < full.width(); ++x) differing += incremental.pixel(x, y) != full.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << what;
    if (differing != 0) {
      const std::string name = "/tmp/incremental-" + std::to_string(++failures_);
      incremental.save(QString::fromStdString(name + "-a.png"));
      full.save(QString::fromStdString(name + "-b.png"));
    }
  }
  // A segment with its length measured and its label shown, a hide/show
  // button for it and a text, the arrow tool chosen after.
  void LabelledSegmentMeasurementTextAndButton() {
    Use(kSegmentTool);
    Click({120, 300});
    Click({380, 340});
    SelectAt({250, 320});
    Row(kLengthRow);
    SelectAt({250, 320});
    Row(kShowLabelsRow);
    SelectAt({250, 320});
    // The new button's properties come up; they are taken as they are.
    RowAcceptingItsDialog(kHideShowButtonRow);
    ASSERT_FALSE(Objects(kButtonKind).empty());
    Use(kTextTool);
    Click({450, 420});
    Type(QStringLiteral("Quillory 课"));
    Use(kMoveArrowTool);
  }
  // A repaint of the whole view in the state the repaints left.
  QImage FullRepaint() {
    {
      SketchScope scope(Page());
      // A repaint of what is there, nothing changed: layers kept for the
      // next drag stay.
      RepaintSketchRect(view_->ClientSketchRect());
      // In the middle of a drag, or with layers kept between edits, the
      // reference draws every object itself.
      const CVGPView::DragLayerUse use = view_->GetDragLayerUse();
      const CVGPView::EditLayerUse editUse = view_->GetEditLayerUse();
      view_->SetDragLayerUse(CVGPView::DragLayerUse::kOff);
      view_->SetEditLayerUse(CVGPView::EditLayerUse::kOff);
      Document()->RedrawDirtyArea(true);
      view_->SetDragLayerUse(use);
      view_->SetEditLayerUse(editUse);
    }
    return Shown(view_);
  }

  // Each step, then the comparison.
  void Run(const std::vector<std::pair<std::string, std::function<void()>>>& steps) {
    for (const auto& [name, step] : steps) {
      step();
      Settle();
      ExpectSameAsFullRepaint(name);
    }
  }

  // What is done to every sketch: the first point is dragged, selected
  // things are hidden, shown, coloured, restyled; undo, redo, scrolling.
  std::vector<std::pair<std::string, std::function<void()>>> CommonSteps(QPoint objectAt) {
    return {
        {"select a point", [this] { SelectAt(At(Objects(kPointKind).front())); }},
        {"deselect", [this] { SelectAt(QPoint(5, 5)); }},
        {"drag a point a little",
         [this] {
           const QPoint from = At(Objects(kPointKind).front());
           Drag(from, from + QPoint(3, 2), 3);
         }},
        {"drag a point far",
         [this] {
           const QPoint from = At(Objects(kPointKind).front());
           Drag(from, from + QPoint(170, 90), 8);
         }},
        {"undo the drag", [] { Row(kUndoRow); }},
        {"redo the drag", [] { Row(kRedoRow); }},
        {"undo it again", [] { Row(kUndoRow); }},
        {"select an object", [this, objectAt] { SelectAt(objectAt); }},
        {"recolour it",
         [this] {
           SketchScope scope(Page());
           ApplyColorToSelection(0x00B03020, true);
         }},
        {"dash it", [] { Row(kDashedRow); }},
        {"thicken it", [] { Row(kThickRow); }},
        {"hide it", [] { Row(kHideRow); }},
        {"show all hidden", [] { Row(kShowAllHiddenRow); }},
        {"deselect all", [this] { SelectAt(QPoint(5, 5)); }},
        {"undo the showing", [] { Row(kUndoRow); }},
        {"undo the hiding", [] { Row(kUndoRow); }},
        {"select all", [] { Row(kSelectAllRow); }},
        {"copy everything", [] { Row(kCopyRow); }},
        {"deselect after the copy", [this] { SelectAt(QPoint(5, 5)); }},
        {"scroll right a little", [this] { Scroll(37, 0); }},
        {"scroll down and left", [this] { Scroll(-20, 23); }},
        {"scroll right far", [this] { Scroll(600, 0); }},
        {"scroll back", [this] { ScrollTo(0, 0); }},
        {"close a dialog over the view",
         [this] {
           QDialog dialog(view_);
           dialog.resize(200, 150);
           dialog.move(view_->mapToGlobal(QPoint(100, 100)));
           dialog.show();
           Settle();
           dialog.close();
           Settle();
         }},
    };
  }

  // A segment from (200, 200) and a circle over it.
  void SegmentAndCircle() {
    Use(kSegmentTool);
    Click({200, 200});
    Click({320, 260});
    Use(kCompassTool);
    Click({250, 230});
    Click({330, 230});
  }

  // A circle about the centre through the point right of it, and a point on
  // it where the circle crosses below the centre.
  GObj* PointOnNewCircle(QPoint centre, int radius) {
    Use(kCompassTool);
    Move({50, 500});
    Click(centre);
    Click(centre + QPoint(radius, 0));
    SelectAt(centre + QPoint(0, radius));
    Row(kPointOnObjectRow);
    return LastOf(kPointKind);
  }
  // A segment and a point on it halfway.
  GObj* PointOnNewSegment(QPoint from, QPoint to) {
    Use(kSegmentTool);
    Click(from);
    Click(to);
    SelectAt((from + to) / 2);
    Row(kPointOnObjectRow);
    return LastOf(kPointKind);
  }
  // The command of the row, whose dialog comes up and is taken as it is.
  static void RowAcceptingItsDialog(int32_t row) {
    QTimer::singleShot(300, [] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->accept();
      }
    });
    Row(row);
  }

  void Scroll(int dx, int dy) { ScrollTo(view_->Mapping().originX + dx, view_->Mapping().originY + dy); }
  void ScrollTo(int x, int y) {
    for (QScrollBar* bar : child_->findChildren<QScrollBar*>()) {
      const int value = bar->orientation() == Qt::Horizontal ? x : y;
      if (value > bar->maximum()) bar->setMaximum(value);
      if (value < bar->minimum()) bar->setMinimum(value);
      bar->setValue(value);
    }
    Settle();
  }

  int failures_ = 0;
};

TEST_F(IncrementalRepaintTest, AGridWithAxesAndPlottedPoints) {
  Row(kShowGridRow);
  ASSERT_FALSE(Objects(kCoordinateSystemKind).empty());
  Use(kPointTool);
  Click({420, 180});
  Click({500, 300});
  Use(kSegmentTool);
  Click({150, 120});
  Click({260, 90});
  Run(CommonSteps({205, 105}));
}

// The width of the ink run across a vertical grid line at the client point.
int InkRunAcross(const QImage& image, QPoint at) {
  auto inked = [&](int x) { return (image.pixel(x, at.y()) & 0xFFFFFF) != 0xFFFFFF; };
  if (!inked(at.x())) return 0;
  int left = at.x();
  int right = at.x();
  while (left > 0 && inked(left - 1)) --left;
  while (right + 1 < image.width() && inked(right + 1)) ++right;
  return right - left + 1;
}

TEST_F(IncrementalRepaintTest, ASelectedGridIsDrawnInItsWideHighlightAndAHiddenGridFlashesOnAFormChange) {
  Row(kShowGridRow);
  ASSERT_FALSE(Objects(kCoordinateSystemKind).empty());
  GObj* system = Objects(kCoordinateSystemKind).front();
  const GridGeometry grid = Grid_GeometryOf(system);
  ASSERT_GT(grid.stepX, 10);
  // On the second vertical grid line right of the origin, between two
  // horizontal ones and away from the axes' numbers.
  const QPoint onLine(static_cast<int>(std::lround(grid.origin.x + 2 * grid.stepX)),
                      static_cast<int>(std::lround(grid.origin.y - 1.5 * grid.stepY)));
  // A grid is chosen at one of its nodes.
  const QPoint node(static_cast<int>(std::lround(grid.origin.x + 2 * grid.stepX)),
                    static_cast<int>(std::lround(grid.origin.y - 2 * grid.stepY)));
  EXPECT_EQ(InkRunAcross(Shown(view_), onLine), 1);
  Run({{"select the grid", [&] { SelectAt(node); }}});
  ASSERT_NE(system->nextSelected, kNoLink) << "the click chose the grid";
  EXPECT_EQ(InkRunAcross(Shown(view_), onLine), 3);
  Run({{"deselect the grid", [&] { SelectAt(QPoint(5, 5)); }}});
  EXPECT_EQ(InkRunAcross(Shown(view_), onLine), 1);
  Run({{"hide the grid",
        [&] {
          SelectAt(node);
          Row(kHideRow);
        }},
       {"make the hidden grid polar", [&] { Row(kPolarGridRow); }},
       {"and square again", [&] { Row(kSquareGridRow); }}});
  EXPECT_EQ(InkRunAcross(Shown(view_), onLine), 0) << "the grid stays hidden";
  EXPECT_NE(system->visibility, kObjectShown);
}

TEST_F(IncrementalRepaintTest, LinesRaysAndAPerpendicularCrossingTheView) {
  Use(kLineTool);
  Click({100, 200});
  Click({400, 260});
  Use(kRayTool);
  Click({300, 80});
  Click({340, 400});
  Use(kLineTool);
  Click({60, 420});
  Click({520, 60});
  // A perpendicular through a new point to the first line.
  Use(kPointTool);
  Click({560, 380});
  SelectAt({250, 230});
  SelectAt({560, 380}, true);
  Row(kPerpendicularRow);
  Run(CommonSteps({250, 230}));
}

TEST_F(IncrementalRepaintTest, CirclesAndPolygonsWithInteriors) {
  Use(kCompassTool);
  Move({50, 500});
  Click({250, 250});
  Click({330, 250});
  SelectAt({250, 330});
  Row(kInteriorRow);
  Use(kPolygonTool);
  Click({450, 100});
  Click({600, 140});
  Click({520, 300});
  Click({450, 100});
  Run(CommonSteps({170, 250}));
}

TEST_F(IncrementalRepaintTest, LabelsMeasurementsATextAndAButton) {
  LabelledSegmentMeasurementTextAndButton();
  Settle();
  ASSERT_FALSE(Objects(kMeasurementKind).empty());
  Run(CommonSteps({250, 320}));
}

// A text quoting a measurement frames the quote while the arrow is over it;
// the frame comes and goes by repaints of the text, and leaves the picture as
// it was once the arrow moves off.
TEST_F(IncrementalRepaintTest, AQuoteInATextFramedUnderTheArrow) {
  Use(kSegmentTool);
  Click({120, 300});
  Click({380, 340});
  SelectAt({250, 320});
  Row(kLengthRow);
  ASSERT_FALSE(Objects(kMeasurementKind).empty());
  const Rect16 length = Objects(kMeasurementKind).front()->bounds;
  auto client = [this](int x, int y) { return QPoint(x - view_->Mapping().originX, y - view_->Mapping().originY); };
  Use(kTextTool);
  Click({300, 440});
  Type(QStringLiteral("L="));
  Click(client((length.left + length.right) / 2, (length.top + length.bottom) / 2));
  SelectAt({5, 5});
  ASSERT_FALSE(Objects(kTextKind).empty());
  GObj* text = Objects(kTextKind).back();
  ASSERT_EQ(text->constraint, kTextRow) << "the text quotes the measurement";
  SketchPoint on{-1, -1};
  {
    // The arrow finds quotes in the page's own lists.
    SketchScope scope(Page());
    for (int16_t x = text->bounds.left; x < text->bounds.right && on.x < 0; ++x) {
      const SketchPoint at{x, static_cast<int16_t>((text->bounds.top + text->bounds.bottom) / 2)};
      if (HitTestTextReference(text, at, nullptr, nullptr)) on = at;
    }
  }
  ASSERT_GE(on.x, 0) << "no quote under the arrow";
  const QImage before = Shown(view_);
  Run({{"hover the quote", [&] { Move(client(on.x, on.y)); }}});
  // The frame shows within the text's box; the measurement quoted is lit
  // in its own frame, a few pixels around its box; nothing else changes.
  const QImage lit = Shown(view_);
  const QRect box(client(text->bounds.left, text->bounds.top), client(text->bounds.right, text->bounds.bottom));
  const QRect quoted =
      QRect(client(length.left, length.top), client(length.right, length.bottom)).adjusted(-4, -4, 4, 4);
  int inside = 0, outside = 0;
  for (int y = 0; y < lit.height(); ++y) {
    for (int x = 0; x < lit.width(); ++x) {
      if (lit.pixel(x, y) == before.pixel(x, y) || quoted.contains(x, y)) continue;
      (box.contains(x, y) ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 0) << "no frame around the quote";
  EXPECT_EQ(outside, 0);
  Run({{"move off it", [&] { Move({600, 120}); }}});
  EXPECT_EQ(Shown(view_), before);
}

TEST_F(IncrementalRepaintTest, ALocusAndAnAnimatedPoint) {
  GObj* driver = PointOnNewCircle({250, 250}, 100);
  ASSERT_NE(driver, nullptr);
  Use(kPointTool);
  Click({500, 120});
  Use(kSegmentTool);
  Click(At(driver));
  Click({500, 120});
  const QPoint middle = (At(driver) + QPoint(500, 120)) / 2;
  SelectAt(middle);
  Row(kMidpointRow);
  GObj* mid = LastOf(kPointKind);
  SelectAt(At(mid));
  SelectAt(At(driver), true);
  Row(kLocusRow);
  ASSERT_FALSE(Objects(kPointArrayKind).empty());
  // The moving points show their labels.
  SelectAt(At(mid));
  SelectAt(At(driver), true);
  Row(kShowLabelsRow);
  SketchScope scope(Page());
  Run({{"select the driver", [&] { SelectAt(At(driver)); }},
       {"animate it", [&] { Row(kAnimateRow); }},
       {"a few ticks later",
        [&] {
          for (int i = 0; i < 4; ++i) {
            QTest::qWait(40);
            Settle();
          }
        }},
       {"a few more",
        [&] {
          for (int i = 0; i < 4; ++i) {
            QTest::qWait(40);
            Settle();
          }
        }},
       {"stop", [&] { Row(kStopAnimationRow); }}});
  // A paint draws the traced objects that move into the trace layers: a
  // repaint while the midpoint moves would add to its trace. Its trace is
  // made by the drags that follow, and looked at when they are done.
  SelectAt(At(mid));
  Row(kTraceRow);
  ASSERT_NE(mid->traced, 0);
  Run(CommonSteps({150, 250}));
  EXPECT_FALSE(RectIsEmpty(Page()->traceArea)) << "the midpoint left a trace";
  Run({{"erase the traces", [&] { Row(kEraseTracesRow); }}});
  EXPECT_TRUE(RectIsEmpty(Page()->traceArea));
}

// A locus of a locus, made through the menu: the midpoint of a point on a
// circle and a point on a segment traces a circle of half the radius, and
// that circle, as the second point runs along the segment, a family of
// circles.
TEST_F(IncrementalRepaintTest, AFamilyOfCurves) {
  GObj* round = PointOnNewCircle({200, 200}, 60);
  GObj* along = PointOnNewSegment({120, 420}, {520, 380});
  ASSERT_NE(round, nullptr);
  ASSERT_NE(along, nullptr);
  Use(kSegmentTool);
  Click(At(round));
  Click(At(along));
  SelectAt((At(round) + At(along)) / 2);
  Row(kMidpointRow);
  GObj* mid = LastOf(kPointKind);
  SelectAt(At(mid));
  SelectAt(At(round), true);
  Row(kLocusRow);
  ASSERT_EQ(Objects(kPointArrayKind).size(), 1u);
  GObj* inner = Objects(kPointArrayKind).front();
  {
    SketchScope scope(Page());
    Selection_Clear();
    Selection_Add(inner);
    Selection_Add(along);
  }
  Row(kLocusRow);
  ASSERT_EQ(Objects(kPointArrayKind).size(), 2u);
  GObj* family = Objects(kPointArrayKind).back();
  {
    SketchScope scope(Page());
    ASSERT_EQ(static_cast<GObj*>(PointerList_At(family->parents, 0)), inner);
  }
  ASSERT_TRUE(family->defined);
  SelectAt(QPoint(5, 5));
  Run({{"drag the circle's centre",
        [&] {
          Drag({200, 200}, {160, 230}, 6);
        }},
       {"drag the segment's end",
        [&] {
          Drag({520, 380}, {560, 300}, 6);
        }},
       {"undo the drag", [&] { Row(kUndoRow); }},
       {"undo the first drag", [&] { Row(kUndoRow); }}});
  // The first copy: the circle of radius 30 about the midpoint of the
  // segment's start and the circle's centre.
  Run(CommonSteps({190, 310}));
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

// A point that leaves the view (moved by the program, not by an edit the
// undo history records) still lies inside the scroll range once the view
// has measured it.
// The selection taken from a point at one end of the view to a point at
// the other, with no paint between (a press and a drag's first move that
// arrive together): the flush repaints the two places, each alone, not the
// segments that lie between them; the picture is a paint of the whole view.
TEST_F(IncrementalRepaintTest, ASelectionTakenAcrossTheViewRepaintsTheTwoPlacesAlone) {
  Use(kPointTool);
  Click({60, 60});
  Click({560, 420});
  Use(kSegmentTool);
  for (int i = 0; i < 8; ++i) {
    Click({200 + 10 * i, 150});
    Click({380 + 10 * i, 330});
  }
  Use(kMoveArrowTool);
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_GE(points.size(), 2u);
  SelectAt(At(points[0]));
  Settle();
  const int passes = view_->DrawPassCount();
  {
    SketchScope scope(Page());
    Selection_Clear();
    Selection_Add(points[1]);
  }
  Document()->RedrawDirtyArea(true);
  EXPECT_EQ(view_->DrawPassCount(), passes + 2);
  ExpectSameAsFullRepaint("the selection taken across the view");
}

// The pictures of a Copy are drawn through a scaled pass that lays every
// object out for its scale and back for the screen; the screen shows the
// same after it, so nothing is painted again: at either bitmap scale, with
// and without the SVG, over labels, a measurement, a text and a button.
TEST_F(IncrementalRepaintTest, ACopyOfEverythingPaintsNothingAgainAndLeavesAWholePaint) {
  LabelledSegmentMeasurementTextAndButton();
  Row(kSelectAllRow);
  Settle();
  ExpectExactlyAFullRepaint("everything selected");
  PreferencesRecord& prefs = GlobalPreferences();
  const PreferencesRecord saved = prefs;
  for (const int scale : {1, 2}) {
    for (const int bitmapOnly : {0, 1}) {
      const std::string what = "a copy at bitmap scale " + std::to_string(scale) + (bitmapOnly ? ", bitmap only" : "");
      prefs.clipboardBitmapScale = scale;
      prefs.clipboardBitmapOnly = bitmapOnly;
      const int passes = view_->DrawPassCount();
      Row(kCopyRow);
      ASSERT_TRUE(CurrentClipboardState().flags.constructionData) << what;
      EXPECT_EQ(view_->DrawPassCount(), passes) << what;
      ExpectExactlyAFullRepaint(what);
      // The PNG the copy compresses on its own thread is a picture of the
      // copied area; taken here, its thread has ended before the program
      // does (a thread still writing it as the application goes is not this
      // test's to leave behind).
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      ASSERT_NE(data, nullptr) << what;
      EXPECT_FALSE(QImage::fromData(data->data(QLatin1String(kPngMimeType))).isNull()) << what;
    }
  }
  prefs = saved;
}

// What every construction tool makes, clicked as a hand clicks it (the
// pointer moving between the clicks, the tool's preview following it), and
// every highlight taken or given up, leaves the view a paint of the whole
// sketch to the last level: over two segments that cross each other and
// everything the tools make, so that the areas repainted cut across the
// strokes and highlights of other objects.
TEST_F(IncrementalRepaintTest, EveryToolsObjectAndEveryHighlightRepaintExactlyAsAWholePaint) {
  struct ToolClicks {
    const char* what;
    int32_t tool;
    std::vector<QPoint> clicks;
  };
  const std::vector<ToolClicks> tools = {
      {"a point", kPointTool, {{330, 210}}},
      {"a segment", kSegmentTool, {{130, 380}, {470, 110}}},
      {"a steep segment", kSegmentTool, {{260, 60}, {300, 440}}},
      {"a ray", kRayTool, {{150, 120}, {390, 260}}},
      {"a line", kLineTool, {{120, 300}, {520, 200}}},
      {"a circle", kCompassTool, {{310, 250}, {390, 270}}},
      {"a polygon's edges", kPolygonEdgesTool, {{400, 320}, {540, 360}, {470, 430}, {400, 320}}},
      {"a polygon with edges", kPolygonWithEdgesTool, {{90, 90}, {220, 70}, {170, 180}, {90, 90}}},
      {"a polygon", kPolygonTool, {{80, 330}, {200, 300}, {150, 440}, {80, 330}}},
  };
  // Two segments crossing in the middle of the view.
  Use(kSegmentTool);
  Click({100, 100});
  Click({500, 400});
  Click({100, 400});
  Click({500, 100});
  Use(kMoveArrowTool);
  Settle();
  ExpectExactlyAFullRepaint("the crossing segments");
  const std::vector<GObj*> crossing = Objects(kStraightKind);
  ASSERT_EQ(crossing.size(), 2u);
  // On each crossing segment, a quarter of the way from its start.
  const QPoint onFirst(200, 175);
  const QPoint onSecond(200, 325);
  for (const ToolClicks& t : tools) {
    const size_t before = Objects().size();
    Use(t.tool);
    QPoint at(40, 460);
    for (const QPoint& click : t.clicks) {
      for (int i = 1; i <= 4; ++i) Move(at + (click - at) * i / 4);
      Settle();
      Click(click);
      at = click;
    }
    Move(at + QPoint(25, 15));
    Settle();
    Use(kMoveArrowTool);
    Settle();
    ASSERT_GT(Objects().size(), before) << t.what;
    ExpectExactlyAFullRepaint(std::string("made ") + t.what);
  }
  const std::vector<std::pair<std::string, std::function<void()>>> highlights = {
      {"select the first crossing segment", [&] { SelectAt(onFirst); }},
      {"add the second", [&] { SelectAt(onSecond, true); }},
      {"take the first away", [&] { SelectAt(onFirst, true); }},
      {"select the steep segment",
       [&] {
         SelectAt({270, 155});
       }},
      {"select everything", [] { Row(kSelectAllRow); }},
      {"select the circle alone",
       [&] {
         SelectAt({390, 250});
       }},
      {"deselect",
       [&] {
         SelectAt({5, 5});
       }},
  };
  for (const auto& [what, step] : highlights) {
    step();
    Settle();
    ExpectExactlyAFullRepaint(what);
  }
}

TEST_F(IncrementalRepaintTest, TheScrollRangeTakesInAnObjectMovedOutOfView) {
  Use(kPointTool);
  Click({300, 200});
  GObj* point = Objects(kPointKind).front();
  QScrollBar* horizontal = nullptr;
  for (QScrollBar* bar : child_->findChildren<QScrollBar*>()) {
    if (bar->orientation() == Qt::Horizontal) horizontal = bar;
  }
  ASSERT_NE(horizontal, nullptr);
  ASSERT_LT(horizontal->maximum() + horizontal->pageStep(), 1500);
  {
    SketchScope scope(Page());
    InvalidateObject(point);
    Point_SetPosition(point, 1600, 200, 1, nullptr, false);
    InvalidateObject(point);
  }
  Settle();
  Settle();
  EXPECT_GE(horizontal->maximum() + horizontal->pageStep(), 1600);
  Run({{"scroll to it", [this] { Scroll(1000, 0); }}});
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

// A drag draws what does not move once into layers and each step only the
// moving objects over them: over random constructions and drags (with and
// without selected objects, highlights, labels, interiors, lines across the
// view and objects stacked on each other), the picture after every step
// equals a paint of the whole sketch in the same state.
class DragLayersRepaintTest : public IncrementalRepaintTest {
 protected:
  // Every drag on its first step, however cheap its steps would be.
  void SetUp() override {
    IncrementalRepaintTest::SetUp();
    view_->SetDragLayerUse(CVGPView::DragLayerUse::kAtOnce);
  }
  QPoint Anywhere() {
    return QPoint(std::uniform_int_distribution<int>(40, 560)(random_),
                  std::uniform_int_distribution<int>(40, 440)(random_));
  }
  // An existing point half the time, so that new objects hang on old ones.
  QPoint Somewhere() {
    const std::vector<GObj*> points = Objects(kPointKind);
    if (!points.empty() && random_() % 2 == 0) return At(points[random_() % points.size()]);
    return Anywhere();
  }
  void AddSomething() {
    switch (random_() % 8) {
      case 0:
        Use(kPointTool);
        Click(Anywhere());
        break;
      case 1:
      case 2:
        Use(kSegmentTool);
        Click(Somewhere());
        Click(Somewhere());
        break;
      case 3: {
        Use(kCompassTool);
        const QPoint centre = Somewhere();
        Click(centre);
        Click(centre + QPoint(30 + static_cast<int>(random_() % 60), 0));
        break;
      }
      case 4:
        Use(kLineTool);
        Click(Somewhere());
        Click(Somewhere());
        break;
      case 5: {
        Use(kPolygonTool);
        const QPoint first = Anywhere();
        Click(first);
        Click(Somewhere());
        Click(Anywhere());
        Click(first);
        SelectAt((first + At(LastOf(kPointKind))) / 2);
        Row(kInteriorRow);
        break;
      }
      case 6: {
        // A copy over an existing segment: the same two points again.
        const std::vector<GObj*> points = Objects(kPointKind);
        if (points.size() < 2) break;
        Use(kSegmentTool);
        Click(At(points[0]));
        Click(At(points[1]));
        break;
      }
      default: {
        const std::vector<GObj*> points = Objects(kPointKind);
        if (points.empty()) break;
        SelectAt(At(points[random_() % points.size()]));
        Row(kShowLabelsRow);
        break;
      }
    }
    Use(kMoveArrowTool);
  }
  // A drag compared after every step.
  void DragComparing(QPoint from, QPoint to, int steps, const std::string& what) {
    Drag(from, to, steps, [&](int i) {
      // The scroll range the step's paint left is the one a paint of every
      // object measures.
      const Rect16 content = Page()->contentRect;
      ExpectSameAsFullRepaint(what + ", step " + std::to_string(i));
      EXPECT_TRUE(content == Page()->contentRect) << what << ", step " << i;
    });
    ExpectSameAsFullRepaint(what + ", released");
  }

  // Piles: a segment between two points of the sketch, made again and
  // again, so that copies lie stacked deeper than a share of a slice.
  void AddPiles(int piles, int copies) {
    for (int pile = 0; pile < piles; ++pile) {
      const std::vector<GObj*> points = Objects(kPointKind);
      ASSERT_GE(points.size(), 2u);
      GObj* a = points[random_() % points.size()];
      GObj* b = points[random_() % points.size()];
      if (a == b || (At(a) - At(b)).manhattanLength() < 8) continue;
      Use(kSegmentTool);
      for (int copy = 0; copy < copies; ++copy) {
        Click(At(a));
        Click(At(b));
      }
    }
    Use(kMoveArrowTool);
  }

  // What may come between two drags of a point: an edit of another point,
  // of the selection or of the history, or a change the core makes without
  // recording a step.
  enum class Between {
    kNothing,
    kRecolour,
    kHide,
    kUndo,
    kUndoRedo,
    kAddSomething,
    kSelectBoth,
    kRestyle,
    kDragOther,
    kShowLabel,
  };
  // Those of another point do nothing without one.
  void ChangeBetweenDrags(Between change, GObj* point, GObj* other, int round) {
    const bool another = change == Between::kRecolour || change == Between::kHide || change == Between::kSelectBoth ||
                         change == Between::kRestyle || change == Between::kDragOther || change == Between::kShowLabel;
    if (another && other == nullptr) return;
    switch (change) {
      case Between::kRecolour: {
        SelectAt(At(other));
        SketchScope scope(Page());
        ApplyColorToSelection(0x00B03020 + round, true);
        break;
      }
      case Between::kHide:
        SelectAt(At(other));
        Row(kHideRow);
        break;
      case Between::kUndo:
        Row(kUndoRow);
        break;
      case Between::kUndoRedo:
        Row(kUndoRow);
        Row(kRedoRow);
        break;
      case Between::kAddSomething:
        AddSomething();
        break;
      case Between::kSelectBoth:
        SelectAt(At(other));
        SelectAt(At(point), true);
        break;
      case Between::kRestyle:
        SelectAt(At(other));
        Row(random_() % 2 == 0 ? kThickRow : kDashedRow);
        break;
      case Between::kDragOther:
        Drag(At(other), At(other) + QPoint(15, -10), 2);
        break;
      case Between::kShowLabel: {
        SketchScope scope(Page());
        ShowObjectLabel(other, other->label.shown == 0, nullptr, true);
        break;
      }
      case Between::kNothing:
        break;
    }
  }

  std::mt19937 random_{93};
  // A point of the sketch at random, now and then with other objects
  // selected, whose highlights lie among the layers or move with the point;
  // null when there is none.
  GObj* PointToDrag() {
    const std::vector<GObj*> points = Objects(kPointKind);
    if (points.empty()) return nullptr;
    GObj* point = points[random_() % points.size()];
    if (random_() % 2 == 0) {
      SelectAt(At(points[random_() % points.size()]));
      SelectAt(At(point), true);
    } else {
      SelectAt(QPoint(5, 5));
    }
    return point;
  }
};

TEST_F(DragLayersRepaintTest, EveryStepOfRandomDragsEqualsAPaintOfTheWholeSketch) {
  const int paintsBefore = view_->Layers().Paints();
  const int buildsBefore = view_->Layers().Builds();
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 6; ++i) AddSomething();
    Settle();
    for (int drag = 0; drag < 3; ++drag) {
      GObj* point = PointToDrag();
      ASSERT_NE(point, nullptr);
      const QPoint from = At(point);
      const QPoint by(static_cast<int>(random_() % 160) - 80, static_cast<int>(random_() % 120) - 60);
      DragComparing(from, from + by, 4, "round " + std::to_string(round) + ", drag " + std::to_string(drag));
    }
  }
  // The steps were drawn over the layers, which each drag made once or a
  // few times, not once a step.
  const int paints = view_->Layers().Paints() - paintsBefore;
  const int builds = view_->Layers().Builds() - buildsBefore;
  EXPECT_GT(paints, 20);
  EXPECT_LT(builds * 2, paints);
}

// Once the pointer is let go after a drag drawn over its layers, the view is
// a paint of the whole sketch to the last level: the steps laid the moving
// objects over the layers of what stays, whose smoothed edges come out a
// level off here and there, and the drag's end paints the view again as a
// paint of the whole sketch does. (A drag whose steps were not laid over
// layers keeps its steps' repaints, as every repaint of part of the view
// does, within the edge tolerance.)
TEST_F(DragLayersRepaintTest, AfterTheReleaseTheViewIsExactlyAPaintOfTheWholeSketch) {
  int layered = 0;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 6; ++i) AddSomething();
    Settle();
    for (int drag = 0; drag < 4; ++drag) {
      GObj* point = PointToDrag();
      ASSERT_NE(point, nullptr);
      const QPoint from = At(point);
      const QPoint by(static_cast<int>(random_() % 160) - 80, static_cast<int>(random_() % 120) - 60);
      const int paintsBefore = view_->Layers().Paints();
      Drag(from, from + by, 1 + static_cast<int>(random_() % 5));
      const std::string what = "round " + std::to_string(round) + ", drag " + std::to_string(drag) + " released";
      if (view_->Layers().Paints() > paintsBefore) {
        ++layered;
        ExpectExactlyAFullRepaint(what);
      } else {
        ExpectSameAsFullRepaint(what);
      }
    }
  }
  EXPECT_GE(layered, 8);
}

// A drag of the same point again, with some random edit or none between
// the two: layers kept from the drag before and layers made at the step,
// over the step's area and grown as the point goes further, give the pixels
// of a paint of the whole sketch at every step. With nothing done between,
// the second drag takes up the first one's layers and makes none.
TEST_F(DragLayersRepaintTest, LayersKeptBetweenDragsEqualAPaintOfTheWholeSketchAfterRandomEditsBetween) {
  for (int i = 0; i < 10; ++i) AddSomething();
  Settle();
  int resumedAfterNothing = 0;
  int nothings = 0;
  const int extensionsBefore = view_->Layers().Extensions();
  for (int round = 0; round < 24; ++round) {
    const std::vector<GObj*> points = Objects(kPointKind);
    ASSERT_FALSE(points.empty());
    GObj* point = points[random_() % points.size()];
    const std::string what = "round " + std::to_string(round);
    QPoint from = At(point);
    QPoint by(static_cast<int>(random_() % 120) - 60, static_cast<int>(random_() % 90) - 45);
    DragComparing(from, from + by, 3, what + ", first drag");
    // Something between the two drags of the point, or nothing.
    const int edit = static_cast<int>(random_() % 14);
    std::vector<GObj*> others = Objects(kPointKind);
    std::erase(others, point);
    GObj* other = others.empty() ? nullptr : others[random_() % others.size()];
    // Edits 1 to 9 are the changes in their order; the rest, nothing.
    if (edit >= 1 && edit <= 9) ChangeBetweenDrags(static_cast<Between>(edit), point, other, round);
    Settle();
    ExpectSameAsFullRepaint(what + ", after edit " + std::to_string(edit));
    // An undone creation takes the point away.
    const std::vector<GObj*> now = Objects(kPointKind);
    if (std::find(now.begin(), now.end(), point) == now.end()) continue;
    const int resumes = view_->Layers().Resumes();
    const int builds = view_->Layers().Builds();
    from = At(point);
    by = QPoint(static_cast<int>(random_() % 120) - 60, static_cast<int>(random_() % 90) - 45);
    DragComparing(from, from + by, 3, what + ", second drag after edit " + std::to_string(edit));
    if (edit == 0) {
      ++nothings;
      if (view_->Layers().Resumes() == resumes + 1 && view_->Layers().Builds() == builds) ++resumedAfterNothing;
    }
  }
  // Every drag after nothing was done took up the layers kept for it.
  ASSERT_GT(nothings, 0);
  EXPECT_EQ(resumedAfterNothing, nothings);
  // Drags of up to 60 pixels a step went past the area the layers were
  // first drawn over.
  EXPECT_GT(view_->Layers().Extensions(), extensionsBefore);
}

// The selected objects, first to last.
std::vector<GObj*> SelectionOf(const Sketch* sketch) {
  std::vector<GObj*> selected;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) selected.push_back(o);
  return selected;
}

// Layers drawn in the idle time after a press, before its drag begins, from
// what the press foresees (what a drag of the pressed object moves, and the
// selection the drag leaves): over random constructions, presses on points
// and on lines, with another object selected before or added with Shift, and
// random changes while the button is held before the pointer moves, every
// step equals a paint of the whole sketch. The press leaves the selection
// and every moving state as they were; with nothing changed in between, the
// drag's first step takes the layers up and draws none of its own.
TEST_F(DragLayersRepaintTest, LayersDrawnAtThePressEqualAPaintOfTheWholeSketchAfterRandomChangesBeforeTheDrag) {
  for (int i = 0; i < 10; ++i) AddSomething();
  Settle();
  int untouched = 0;
  int takenUpUntouched = 0;
  const int aheadBefore = view_->Layers().BuildsAhead();
  for (int round = 0; round < 30; ++round) {
    if (round % 5 == 4) AddSomething();
    const std::vector<GObj*> points = Objects(kPointKind);
    const std::vector<GObj*> straights = Objects(kStraightKind);
    ASSERT_GE(points.size(), 2u);
    // A point, or halfway along a line between its two first points.
    QPoint from = At(points[random_() % points.size()]);
    if (random_() % 3 == 0 && points.size() >= 2 && !straights.empty()) {
      from = (At(points[0]) + At(points[1])) / 2;
    }
    GObj* other = points[random_() % points.size()];
    const int selection = static_cast<int>(random_() % 3);
    if (selection == 0) {
      SelectAt(QPoint(5, 5));
    } else {
      SelectAt(At(other));
    }
    const bool extend = selection == 2;
    const std::string what = "round " + std::to_string(round) + (extend ? ", extending" : "");

    const int ahead = view_->Layers().BuildsAhead();
    const int builds = view_->Layers().Builds();
    const int takenUp = view_->Layers().TakenUpAhead();
    Move(from);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(view_->mapToGlobal(from)), Qt::LeftButton,
                      Qt::LeftButton, extend ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(view_, &press);
    std::vector<GObj*> statesBefore;
    for (GObj* o : Objects()) {
      if (o->motionState != 0) statesBefore.push_back(o);
    }
    const std::vector<GObj*> selected = SelectionOf(Page());
    // The idle time after the press: its repaint, the layers drawn ahead.
    Settle();
    EXPECT_EQ(SelectionOf(Page()), selected) << what;
    std::vector<GObj*> statesAfter;
    for (GObj* o : Objects()) {
      if (o->motionState != 0) statesAfter.push_back(o);
    }
    EXPECT_EQ(statesAfter, statesBefore) << what;
    ExpectSameAsFullRepaint(what + ", pressed");

    // Something while the button is held, or nothing.
    const int change = static_cast<int>(random_() % 7);
    switch (change) {
      case 1: {
        // A change the core makes without recording a step, near the
        // pressed place: the label of the point nearest to it.
        GObj* nearest = nullptr;
        int distance = 0;
        for (GObj* point : Objects(kPointKind)) {
          const int d = (At(point) - from).manhattanLength();
          if (d > 2 && (!nearest || d < distance)) {
            nearest = point;
            distance = d;
          }
        }
        SketchScope scope(Page());
        if (nearest) ShowObjectLabel(nearest, nearest->label.shown == 0, nullptr, true);
        break;
      }
      case 2: {
        // The pressed object recoloured with the selection.
        SketchScope scope(Page());
        ApplyColorToSelection(0x00306090 + round, true);
        break;
      }
      case 3: {
        // Another object selected: a drag that extends moves it too.
        SketchScope scope(Page());
        if (other->nextSelected == kNoLink) Selection_Add(other);
        break;
      }
      case 4:
        Scroll(7, -5);
        from -= QPoint(7, -5);
        break;
      default:
        break;
    }
    Settle();
    const QPoint by(static_cast<int>(random_() % 90) - 45, static_cast<int>(random_() % 70) - 35);
    QPoint to = from;
    for (int i = 1; i <= 3; ++i) {
      to = from + by * i / 3 + QPoint(9, 0);
      Move(to, true);
      Tick();
      Settle();
      const Rect16 content = Page()->contentRect;
      ExpectSameAsFullRepaint(what + ", change " + std::to_string(change) + ", step " + std::to_string(i));
      EXPECT_TRUE(content == Page()->contentRect) << what << ", step " << i;
    }
    Release(to);
    Settle();
    ExpectSameAsFullRepaint(what + ", released");
    if (change == 0 && view_->Layers().BuildsAhead() == ahead + 1) {
      ++untouched;
      if (view_->Layers().TakenUpAhead() == takenUp + 1 && view_->Layers().Builds() == builds + 1) {
        ++takenUpUntouched;
      }
    }
  }
  // Most presses drew layers ahead, and every drag that nothing came before
  // drew its first step over them.
  EXPECT_GT(view_->Layers().BuildsAhead() - aheadBefore, 15);
  ASSERT_GT(untouched, 3);
  EXPECT_EQ(takenUpUntouched, untouched);
}

// Layers grown in slices between the steps of a drag, over the ground
// around its last step and ahead of it: over random constructions, with
// slices cut off by the next move at random places (none, some, or all of
// them drawn before it), drags that go straight on, drags that turn back,
// drags that run out over the view's edge and drags after an undo, every
// step equals a paint of the whole sketch. A step that the slices had
// grown all the ground for draws no layers of its own.
TEST_F(DragLayersRepaintTest, LayersGrownInSlicesBetweenStepsEqualAPaintOfTheWholeSketch) {
  view_->SetLayerGrowth(CVGPView::LayerGrowth::kWhenAsked);
  // A few objects a slice, so that even a lesson's sketch is cut into many.
  view_->SetLayerSliceObjects(4);
  for (int i = 0; i < 12; ++i) AddSomething();
  Settle();
  const int slicesBefore = view_->LayerSlicesGrown();
  int grownAndUsed = 0;
  int cutByAMove = 0;
  enum Way { kStraightOn, kTurningBack, kOverTheEdge, kAfterAnUndo, kWays };
  const char* const kWayNames[] = {"straight on", "turning back", "over the edge", "after an undo"};
  // Slices until none is left, or a few at most: the next move cuts in.
  const auto grow = [&](bool all) {
    int drawn = 0;
    const int most = all ? 1 << 20 : static_cast<int>(random_() % 4);
    while (drawn < most && view_->GrowDragLayers()) ++drawn;
    if (!all && drawn == most && most > 0) ++cutByAMove;
    return drawn;
  };
  for (int round = 0; round < 24; ++round) {
    const Way way = static_cast<Way>(round % kWays);
    if (way == kAfterAnUndo) {
      Row(kUndoRow);
      Settle();
    }
    if (round % 6 == 5) AddSomething();
    GObj* point = PointToDrag();
    ASSERT_NE(point, nullptr);
    const std::string what = "round " + std::to_string(round) + ", " + kWayNames[way];
    const QPoint from = At(point);
    QPoint by(static_cast<int>(random_() % 17) - 8, static_cast<int>(random_() % 13) - 6);
    if (way == kOverTheEdge) by = QPoint(view_->width() - from.x(), 0) / 4 + QPoint(3, 0);
    Move(from);
    Press(from);
    // The press's idle time: its repaint and the first slice drawn ahead.
    Settle();
    grow(random_() % 2 == 0);
    QPoint to = from;
    for (int i = 1; i <= 8; ++i) {
      if (way == kTurningBack && i == 5) by = -by;
      to += by;
      const bool active = IsDragMoveActive();
      const bool all = random_() % 3 == 0;
      grow(all);
      const int extensions = view_->Layers().Extensions();
      const int builds = view_->Layers().Builds();
      Move(to, true);
      Tick();
      Settle();
      ExpectSameAsFullRepaint(what + ", step " + std::to_string(i));
      // The ground a step reaches lies within the growth around the step
      // before, when the drag had begun by then and moves a few pixels.
      if (active && all && way != kOverTheEdge && IsDragMoveActive()) {
        EXPECT_EQ(view_->Layers().Extensions(), extensions) << what << ", step " << i;
        EXPECT_EQ(view_->Layers().Builds(), builds) << what << ", step " << i;
        ++grownAndUsed;
      }
    }
    Release(to);
    Settle();
    ExpectSameAsFullRepaint(what + ", released");
  }
  EXPECT_GT(view_->LayerSlicesGrown() - slicesBefore, 100);
  EXPECT_GT(grownAndUsed, 20);
  EXPECT_GT(cutByAMove, 20);
}

// Slices drawn a share of objects at a time: over constructions whose
// segments lie stacked in copies deeper than a share (so that even the
// narrowest slice over them is drawn over several calls), the press drawing
// part of its first slice, moves that come while a slice is drawn in part
// (over it, which then draws it to its end, or beside it), slices taken up
// again and drawn to their end,
// drags that turn back and drags out over the view's edge: the press, every
// step and the release equal a paint of the whole sketch.
TEST_F(DragLayersRepaintTest, SlicesDrawnAShareAtATimeOverStackedCopiesEqualAPaintOfTheWholeSketch) {
  view_->SetLayerGrowth(CVGPView::LayerGrowth::kSlicesWhenAsked);
  view_->SetLayerSliceObjects(2);
  for (int i = 0; i < 10; ++i) AddSomething();
  AddPiles(5, 6);
  Settle();
  const DragLayers& layers = view_->Layers();
  const int cutShortBefore = layers.SlicesCutShort();
  const int endedBefore = layers.SlicesEndedInParts();
  const int aheadBefore = layers.BuildsAhead();
  int movesOverAPartSlice = 0;
  int finishedBySteps = 0;
  enum Way { kStraightOn, kTurningBack, kOverTheEdge, kWays };
  const char* const kWayNames[] = {"straight on", "turning back", "over the edge"};
  // A few calls, until a slice is left drawn in part, or until nothing is
  // left; each call draws two objects at most.
  const auto grow = [&] {
    const int choice = static_cast<int>(random_() % 4);
    const int most = choice == 0 ? 1 << 20 : choice == 1 ? static_cast<int>(random_() % 3) : 400;
    for (int drawn = 0; drawn < most && view_->GrowDragLayers(); ++drawn) {
      if (choice >= 2 && layers.SliceUnderWay()) break;
    }
  };
  for (int round = 0; round < 30; ++round) {
    const Way way = static_cast<Way>(round % kWays);
    GObj* point = PointToDrag();
    ASSERT_NE(point, nullptr);
    const std::string what = "round " + std::to_string(round) + ", " + kWayNames[way];
    const QPoint from = At(point);
    QPoint by(static_cast<int>(random_() % 17) - 8, static_cast<int>(random_() % 13) - 6);
    if (way == kOverTheEdge) by = QPoint(view_->width() - from.x(), 0) / 4 + QPoint(3, 0);
    Move(from);
    Press(from);
    // The press's idle time: its repaint and part of the first slice.
    Settle();
    ExpectSameAsFullRepaint(what + ", pressed");
    grow();
    QPoint to = from;
    for (int i = 1; i <= 8; ++i) {
      if (way == kTurningBack && i == 5) by = -by;
      to += by;
      grow();
      const bool underWay = layers.SliceUnderWay();
      movesOverAPartSlice += underWay;
      const int slicesDone = view_->LayerSlicesGrown();
      Move(to, true);
      Tick();
      Settle();
      ExpectSameAsFullRepaint(what + ", step " + std::to_string(i));
      // No growth runs unasked: a slice ended in the step is the step's.
      finishedBySteps += underWay && view_->LayerSlicesGrown() > slicesDone;
    }
    Release(to);
    Settle();
    ExpectSameAsFullRepaint(what + ", released");
  }
  // The presses drew layers ahead a share at a time, calls stopped short of
  // a slice's end and later ones drew it to its end, and moves came while a
  // slice was drawn in part, some of them over it, ending it.
  EXPECT_GT(layers.BuildsAhead() - aheadBefore, 10);
  EXPECT_GT(layers.SlicesCutShort() - cutShortBefore, 100);
  EXPECT_GT(layers.SlicesEndedInParts() - endedBefore, 100);
  EXPECT_GT(movesOverAPartSlice, 30);
  EXPECT_GT(finishedBySteps, 4);
}

// A point dragged out, back through where it started to as far the other
// way, and back, twice along the same way: the press's idle time runs, and
// the layers grow in slices between the steps, a share of two objects a
// call, over piles of copies. Between the two drags nothing is done, or an
// edit changes what the layers hold. Every step of both drags, and each
// release, equals a paint of the whole sketch. After nothing, the second
// drag takes up the first one's layers and, from its first step on, draws
// nothing into them, however much growth the idle passes are given: the
// first drag's steps drew its way, whatever the growth around them had
// left. After an edit the layers are made again.
TEST_F(DragLayersRepaintTest, ASecondDragOverTheSameGroundDrawsNothingIntoItsLayersUnlessSomethingUnderItChanged) {
  view_->SetLayerGrowth(CVGPView::LayerGrowth::kWhenAsked);
  view_->SetLayerSliceObjects(2);
  for (int i = 0; i < 10; ++i) AddSomething();
  AddPiles(5, 6);
  Settle();
  const DragLayers& layers = view_->Layers();
  // Nothing, or a change of what the layers hold.
  const Between kEdits[] = {Between::kNothing, Between::kRecolour, Between::kAddSomething, Between::kUndo,
                            Between::kShowLabel};
  const char* const kEditNames[] = {"nothing", "a recolouring", "something added", "an undo", "a label shown"};
  // The growth asked at most so many times, or until nothing is left.
  const auto grow = [&](int most) {
    for (int drawn = 0; drawn < most && view_->GrowDragLayers(); ++drawn) {
    }
  };
  constexpr int kAll = 1 << 20;
  // Out by the offset in four steps, back to as far the other way in eight,
  // and back to the start in four; each step compared. Answers how many
  // times the drag drew into its layers from its first step on (the
  // press's idle time grows them over the moving objects' area).
  const auto drag = [&](GObj* point, QPoint by, int growth, const std::string& what) {
    const QPoint from = At(point);
    Move(from);
    Press(from);
    Settle();
    ExpectSameAsFullRepaint(what + ", pressed");
    grow(growth);
    const int drawings = layers.Drawings();
    std::vector<QPoint> way;
    for (int i = 1; i <= 4; ++i) way.push_back(from + by * i / 4);
    for (int i = 3; i >= -4; --i) way.push_back(from + by * i / 4);
    for (int i = -3; i <= 0; ++i) way.push_back(from + by * i / 4);
    for (size_t i = 0; i < way.size(); ++i) {
      Move(way[i], true);
      Tick();
      Settle();
      ExpectSameAsFullRepaint(what + ", step " + std::to_string(i + 1));
      grow(growth);
    }
    Release(way.back());
    Settle();
    ExpectSameAsFullRepaint(what + ", released");
    return layers.Drawings() - drawings;
  };
  int keptAndDrewNothing = 0;
  int madeAgain = 0;
  for (int round = 0; round < 20; ++round) {
    const size_t edit = static_cast<size_t>(round) % std::size(kEdits);
    const std::vector<GObj*> points = Objects(kPointKind);
    GObj* point = points[random_() % points.size()];
    // Far enough at the first step for the press to become a drag.
    const int across = 16 + static_cast<int>(random_() % 9);
    const QPoint by(random_() % 2 == 0 ? across : -across, static_cast<int>(random_() % 31) - 15);
    const std::string what = "round " + std::to_string(round);
    // The first drag's growth: none, a call now and then, or all of it.
    const int growth[] = {0, 1, kAll};
    drag(point, by, growth[random_() % 3], what + ", first drag");
    std::vector<GObj*> others = Objects(kPointKind);
    std::erase(others, point);
    GObj* other = others[random_() % others.size()];
    ChangeBetweenDrags(kEdits[edit], point, other, round);
    Settle();
    const int builds = layers.Builds();
    const int takenUp = layers.Resumes() + layers.TakenUpAhead();
    const int drawn = drag(point, by, kAll, what + ", second drag after " + kEditNames[edit]);
    if (kEdits[edit] == Between::kNothing) {
      EXPECT_EQ(layers.Builds(), builds) << what;
      EXPECT_EQ(layers.Resumes() + layers.TakenUpAhead(), takenUp + 1) << what;
      EXPECT_EQ(drawn, 0) << what;
      keptAndDrewNothing += layers.Builds() == builds && drawn == 0;
    } else {
      EXPECT_GT(layers.Builds(), builds) << what << ", " << kEditNames[edit];
      madeAgain += layers.Builds() > builds;
    }
  }
  EXPECT_EQ(keptAndDrewNothing, 4);
  EXPECT_GE(madeAgain, 12);
}

// The sketch kept by category between edits, made after every paint drawn
// as before: pastes that land on earlier ones and on what lies there, their
// undo and redo, and edits of every kind between them.
class EditLayersRepaintTest : public DragLayersRepaintTest {
 protected:
  void SetUp() override {
    DragLayersRepaintTest::SetUp();
    view_->SetEditLayerUse(CVGPView::EditLayerUse::kAtOnce);
  }
  // One or two points, or a segment with its ends, copied as the Copy item does.
  void CopySomething() {
    const std::vector<GObj*> points = Objects(kPointKind);
    if (points.empty()) return;
    SelectAt(At(points[random_() % points.size()]));
    if (random_() % 2 == 0) SelectAt(At(points[random_() % points.size()]), true);
    Row(kCopyRow);
  }
  static GObj* FreePoint(double x, double y) {
    uint16_t flags = 0;
    GObj* point = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
    if (point) Point_SetPosition(point, x, y, 1, nullptr, false);
    return point;
  }
  // The segment between the two points, computed; null when it cannot be made.
  static GObj* SegmentBetween(GObj* a, GObj* b) {
    ListHandle parents = 0;
    if (!PointerList_Append(&parents, a) || !PointerList_Append(&parents, b)) return nullptr;
    uint16_t flags = 0;
    GObj* segment = CreateConstrainedObject(0, ConstraintRow{kSegmentRow}, parents, nullptr, 0, true, false, &flags);
    if (segment) RecomputeObject(segment, nullptr, false);
    return segment;
  }
  // The Paste item; half the time where a paste with none before it goes,
  // so that it lands on the pastes before it.
  void Paste() {
    if (random_() % 2 == 0) Page()->lastPastePosition.x = 0x7fff;
    Row(kPasteRow);
  }
};

TEST_F(EditLayersRepaintTest, RandomPastesUndosAndEditsEqualAPaintOfTheWholeSketch) {
  for (int i = 0; i < 10; ++i) AddSomething();
  Settle();
  CopySomething();
  ExpectSameAsFullRepaint("copied");
  const EditLayers& kept = view_->KeptLayers();
  const int paintsBefore = kept.Paints();
  for (int step = 0; step < 160; ++step) {
    const int choice = static_cast<int>(random_() % 16);
    std::string what = "step " + std::to_string(step) + ", ";
    std::vector<GObj*> points = Objects(kPointKind);
    GObj* point = points.empty() ? nullptr : points[random_() % points.size()];
    switch (choice) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        what += "paste";
        Paste();
        break;
      case 6:
      case 7:
      case 8:
        what += "undo";
        Row(kUndoRow);
        break;
      case 9:
        what += "redo";
        Row(kRedoRow);
        break;
      case 10:
        what += "copy";
        CopySomething();
        break;
      case 11:
        what += "select";
        if (point) SelectAt(At(point), random_() % 2 == 0);
        break;
      case 12:
        what += "add";
        AddSomething();
        break;
      case 13:
        what += "recolour or restyle";
        if (point) {
          SelectAt(At(point));
          if (random_() % 2 == 0) {
            SketchScope scope(Page());
            ApplyColorToSelection(0x00208040 + step, true);
          } else {
            Row(random_() % 2 == 0 ? kThickRow : kDashedRow);
          }
        }
        break;
      case 14:
        what += "drag";
        if (point) Drag(At(point), At(point) + QPoint(12, -9), 2);
        break;
      default:
        what += "label shown without a step";
        if (point) {
          SketchScope scope(Page());
          ShowObjectLabel(point, point->label.shown == 0, nullptr, true);
        }
        break;
    }
    Settle();
    ExpectSameAsFullRepaint(what);
  }
  // The pastes and their undo were drawn into the layers and taken out of
  // them again, by paints that laid the layers over each other.
  EXPECT_GT(kept.Joined(), 30);
  EXPECT_GT(kept.TakenOut(), 5);
  EXPECT_GT(kept.Paints() - paintsBefore, 60);
}

// Pastes onto a pile of stacked segments and their undo: after the first,
// each is drawn into the layers made then, and each undo takes it out of
// them again; the pile is never drawn again.
TEST_F(EditLayersRepaintTest, PastesOntoAPileAndTheirUndoDrawOnlyWhatTheyPaste) {
  // The pile: copies of a segment with its ends, one over the other. Laid
  // over what lies under them, deeper piles come out apart from a paint of
  // everything at their faintest edge pixels (the rounding of each blend of
  // a smoothed edge adds up over the copies): 40 copies by up to 7 levels.
  {
    SketchScope scope(Page());
    for (int i = 0; i < 20; ++i) {
      GObj* a = FreePoint(200, 200);
      GObj* b = FreePoint(320, 280);
      ASSERT_NE(SegmentBetween(a, b), nullptr);
    }
    InvalidateSketchRect(nullptr);
  }
  Settle();
  // What is pasted: a segment with its ends, across the pile.
  Use(kSegmentTool);
  Click({230, 300});
  Click({300, 180});
  Use(kMoveArrowTool);
  SelectAt({230, 300});
  SelectAt({300, 180}, true);
  SelectAt({244, 276}, true);
  Row(kCopyRow);
  const size_t before = Objects().size();
  const EditLayers& kept = view_->KeptLayers();
  Page()->lastPastePosition.x = 0x7fff;
  Row(kPasteRow);
  ExpectSameAsFullRepaint("the first paste");
  const int builds = kept.Builds();
  const int joined = kept.Joined();
  const int paints = kept.Paints();
  for (int i = 0; i < 12; ++i) {
    Page()->lastPastePosition.x = 0x7fff;
    Row(kPasteRow);
    ExpectSameAsFullRepaint("paste " + std::to_string(i));
  }
  ASSERT_EQ(Objects().size(), before + 39);
  for (int i = 0; i < 12; ++i) {
    Row(kUndoRow);
    ExpectSameAsFullRepaint("undo " + std::to_string(i));
  }
  ASSERT_EQ(Objects().size(), before + 3);
  // Each of the twelve pastes was drawn into the layers and each undo took
  // it out again, every paint laying them over each other.
  EXPECT_EQ(kept.Builds(), builds);
  EXPECT_EQ(kept.Joined() - joined, 36);
  EXPECT_EQ(kept.TakenOut(), 36);
  EXPECT_GE(kept.Paints() - paints, 24);
}

// Pastes among many objects in the view as the program has it, with no
// layers kept between edits: each repaint draws what lies in its area.
class PastesAmongManyObjectsRepaintTest : public EditLayersRepaintTest {
 protected:
  void SetUp() override {
    EditLayersRepaintTest::SetUp();
    view_->SetEditLayerUse(CVGPView::EditLayerUse::kOff);
  }
  std::vector<std::pair<GObj*, std::u16string>> ObjectsAndNames() const {
    std::vector<std::pair<GObj*, std::u16string>> out;
    for (GObj* o : Objects()) out.emplace_back(o, std::u16string(LabelTextOf(o)));
    return out;
  }
};

// Random pastes (landing on earlier ones half the time), undos and redos
// among 1,500 segments with their ends, some named: each leaves the picture
// a paint of the whole sketch gives (but for the smoothing of edges the
// repaint's clip cuts, as everywhere), an undone paste leaves the objects
// and their names as they were, and the spatial index follows every one of
// them without being made again or numbering a list again.
TEST_F(PastesAmongManyObjectsRepaintTest, RandomPastesAndTheirUndoEqualAPaintOfTheWholeSketch) {
  {
    SketchScope scope(Page());
    for (int i = 0; i < 500; ++i) {
      const QPoint at = Anywhere();
      GObj* a = FreePoint(at.x(), at.y());
      GObj* b = FreePoint(at.x() + 30, at.y() + 20);
      ASSERT_NE(SegmentBetween(a, b), nullptr);
      if (i % 7 == 0) ShowObjectLabel(a, true, nullptr, false);
    }
    InvalidateSketchRect(nullptr);
  }
  Settle();
  for (int i = 0; i < 8; ++i) AddSomething();
  Settle();
  int pastes = 0;
  int undone = 0;
  for (int round = 0; round < 2; ++round) {
    CopySomething();
    // The copy's pictures lay out every object again and let the index go:
    // the first paste after it pays for making it again.
    Paste();
    Settle();
    ExpectSameAsFullRepaint("the first paste of round " + std::to_string(round));
    const uint64_t makings = SpatialIndexMakings();
    const uint64_t numbered = SpatialIndexListsNumbered();
    for (int step = 0; step < 25; ++step) {
      std::string what = "round " + std::to_string(round) + ", step " + std::to_string(step) + ", ";
      const int choice = static_cast<int>(random_() % 9);
      if (choice < 5) {
        what += "paste";
        const auto before = ObjectsAndNames();
        Paste();
        Settle();
        ASSERT_GT(Objects().size(), before.size()) << what;
        ++pastes;
        if (choice == 0) {
          ExpectSameAsFullRepaint(what);
          what += " undone";
          Row(kUndoRow);
          Settle();
          EXPECT_EQ(ObjectsAndNames(), before) << what;
          ++undone;
        }
      } else if (choice < 8) {
        what += "undo";
        Row(kUndoRow);
      } else {
        what += "redo";
        Row(kRedoRow);
      }
      Settle();
      ExpectSameAsFullRepaint(what);
      if (HasFailure()) return;
    }
    EXPECT_EQ(SpatialIndexMakings(), makings) << "round " << round;
    EXPECT_EQ(SpatialIndexListsNumbered(), numbered) << "round " << round;
  }
  EXPECT_GT(pastes, 20);
  EXPECT_GT(undone, 1);
}

// Long sloped segments pasted among many objects repaint the boxes along
// them (and their ends and labels) each alone, not their whole rectangle:
// each paste, undo and redo leaves the picture a paint of the whole sketch
// gives, whether the pieces are painted apart or, as before, together; and
// the pieces were painted apart.
TEST_F(PastesAmongManyObjectsRepaintTest, SlopedSegmentsPastedAmongObjectsRepaintTheirPiecesAsAWholePaint) {
  std::vector<GObj*> copied;
  {
    SketchScope scope(Page());
    for (int i = 0; i < 500; ++i) {
      const QPoint at = Anywhere();
      GObj* a = FreePoint(at.x(), at.y());
      GObj* b = FreePoint(at.x() + 30, at.y() + 20);
      ASSERT_NE(SegmentBetween(a, b), nullptr);
      if (i % 9 == 0) ShowObjectLabel(b, true, nullptr, false);
    }
    // Sloped every way, one of them labelled with its ends.
    const int ends[][4] = {{60, 60, 420, 300}, {500, 80, 140, 400}, {90, 420, 330, 70}, {520, 430, 200, 150}};
    for (const auto& e : ends) {
      GObj* a = FreePoint(e[0], e[1]);
      GObj* b = FreePoint(e[2], e[3]);
      GObj* segment = SegmentBetween(a, b);
      ASSERT_NE(segment, nullptr);
      copied.insert(copied.end(), {a, b, segment});
    }
    for (GObj* o : {copied[0], copied[1], copied[2]}) ShowObjectLabel(o, true, nullptr, false);
    InvalidateSketchRect(nullptr);
  }
  Settle();
  for (const bool apart : {true, false}) {
    view_->SetPaintsPiecesApart(apart);
    {
      SketchScope scope(Page());
      Selection_Clear();
      // The labelled segment with its ends; painted together, all four
      // (too many pieces for the sketch to keep: the rectangle, as before).
      const size_t count = apart ? 3 : copied.size();
      for (size_t i = 0; i < count; ++i) Selection_Add(copied[i]);
    }
    Row(kCopyRow);
    Settle();
    ASSERT_TRUE(CurrentClipboardState().flags.constructionData);
    int mostAreas = 0;
    int pasted = 0;
    for (int step = 0; step < 24; ++step) {
      std::string what = std::string(apart ? "apart" : "together") + ", step " + std::to_string(step) + ", ";
      const int choice = static_cast<int>(random_() % 6);
      const int passes = view_->DrawPassCount();
      if (choice < 3 || pasted == 0) {
        what += "paste";
        Paste();
        ++pasted;
      } else if (choice < 5) {
        what += "undo";
        Row(kUndoRow);
      } else {
        what += "redo";
        Row(kRedoRow);
      }
      Settle();
      mostAreas = std::max(mostAreas, view_->DrawPassCount() - passes);
      ExpectSameAsFullRepaint(what);
      if (HasFailure()) return;
    }
    if (apart) {
      EXPECT_GT(mostAreas, 2);
    } else {
      EXPECT_LE(mostAreas, 2);
    }
  }
}

// The layers of a drag are kept for the next drag of the same point, and
// let go as soon as an object under it changes: a recoloured segment under
// the point shows in its new colour on the next drag's first step.
TEST_F(DragLayersRepaintTest, ASecondDragTakesUpTheFirstOnesLayersUntilSomethingUnderItChanges) {
  SegmentAndCircle();
  Use(kMoveArrowTool);
  Settle();
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_GE(points.size(), 3u);
  GObj* centre = points[2];
  auto dragCentre = [&](QPoint by, const std::string& what) {
    const QPoint from = At(centre);
    DragComparing(from, from + by, 3, what);
  };
  const int builds = view_->Layers().Builds();
  const int resumes = view_->Layers().Resumes();
  dragCentre({20, 10}, "first drag of the centre");
  EXPECT_EQ(view_->Layers().Builds(), builds + 1);
  dragCentre({-15, -4}, "second drag of the centre");
  EXPECT_EQ(view_->Layers().Builds(), builds + 1);
  EXPECT_EQ(view_->Layers().Resumes(), resumes + 1);

  // The segment runs under the circle; its new colour is what a paint of
  // the whole sketch shows there.
  SelectAt({290, 245});
  ASSERT_NE(Page()->selectionHead, nullptr);
  {
    SketchScope scope(Page());
    ApplyColorToSelection(0x0020A040, true);
  }
  Settle();
  dragCentre({7, 5}, "drag after the recolouring");
  EXPECT_EQ(view_->Layers().Builds(), builds + 2);
  EXPECT_EQ(view_->Layers().Resumes(), resumes + 1);

  // Undone, the drag goes back, then the colour: made again each time.
  Row(kUndoRow);
  Row(kUndoRow);
  dragCentre({-12, -11}, "drag after the undo");
  EXPECT_EQ(view_->Layers().Builds(), builds + 3);
  EXPECT_EQ(view_->Layers().Resumes(), resumes + 1);

  // A change that records no step: the first point's label, shown by the
  // core itself, lies in what the circle sweeps.
  {
    SketchScope scope(Page());
    ShowObjectLabel(points[0], true, nullptr, true);
  }
  Settle();
  dragCentre({9, 6}, "drag after a label was shown");
  EXPECT_EQ(view_->Layers().Builds(), builds + 4);
  EXPECT_EQ(view_->Layers().Resumes(), resumes + 1);
}

// A motion between two drags moves objects without an undo step: the
// layers kept from the first drag are let go at the next press, and the
// second drag, drawn over new ones, shows the animated point where the
// motion left it.
TEST_F(DragLayersRepaintTest, AMotionRunBetweenTwoDragsMakesTheLayersAgain) {
  GObj* driver = PointOnNewCircle({250, 250}, 100);
  ASSERT_NE(driver, nullptr);
  // A free point off the circle, near enough that the animated point lies
  // in what its drags repaint.
  Use(kPointTool);
  Click(At(driver) + QPoint(20, 22));
  GObj* point = LastOf(kPointKind);
  ASSERT_NE(point, driver);
  Use(kMoveArrowTool);
  Settle();
  const int builds = view_->Layers().Builds();
  const int resumes = view_->Layers().Resumes();
  DragComparing(At(point), At(point) + QPoint(24, 14), 3, "first drag");
  const QPoint driverBefore = At(driver);
  SelectAt(At(driver));
  Row(kAnimateRow);
  for (int i = 0; i < 6; ++i) {
    QTest::qWait(40);
    Settle();
  }
  Row(kStopAnimationRow);
  Settle();
  ASSERT_NE(At(driver), driverBefore) << "the motion moved the point";
  DragComparing(At(point), At(point) + QPoint(-21, 12), 3, "drag after the motion");
  EXPECT_EQ(view_->Layers().Builds(), builds + 2);
  EXPECT_EQ(view_->Layers().Resumes(), resumes);
}

// A scroll in the middle of a drag moves everything under the moving
// objects: the layers are made again for the new place, and every step
// before and after still equals a paint of the whole sketch.
TEST_F(DragLayersRepaintTest, AScrollInTheMiddleOfADragMakesTheLayersAgain) {
  SegmentAndCircle();
  Use(kLineTool);
  Click({100, 400});
  Click({500, 120});
  Use(kMoveArrowTool);
  Settle();
  const QPoint from(200, 200);
  const int builds = view_->Layers().Builds();
  Move(from);
  Press(from);
  Move(from + QPoint(10, 6), true);
  Tick();
  Settle();
  ExpectSameAsFullRepaint("before the scroll");
  EXPECT_EQ(view_->Layers().Builds(), builds + 1);
  Scroll(23, 17);
  int afterScroll = 0;
  for (int i = 1; i <= 3; ++i) {
    Move(from + QPoint(10 + 4 * i, 6 + 3 * i) - QPoint(23, 17), true);
    Tick();
    Settle();
    ExpectSameAsFullRepaint("after the scroll, step " + std::to_string(i));
    if (i == 1) afterScroll = view_->Layers().Builds();
  }
  // Made again for the scrolled view (each scroll bar's move is a scroll of
  // its own), then kept for the steps after.
  EXPECT_GE(afterScroll, builds + 2);
  EXPECT_EQ(view_->Layers().Builds(), afterScroll);
  Release(from);
  Settle();
  ExpectSameAsFullRepaint("released");
}

// A view's layers are drawn into the images its last build made: later drags
// make none of their own, and still paint what a paint of the whole sketch
// does (an image used again holds the last drag's picture until its build
// clears it). A view of another size makes images of its size.
TEST_F(DragLayersRepaintTest, LaterDragsDrawTheirLayersIntoTheImagesTheFirstMade) {
  SegmentAndCircle();
  Use(kMoveArrowTool);
  Settle();
  const int madeBefore = view_->Layers().ImagesMade();
  const int buildsBefore = view_->Layers().Builds();
  DragComparing({200, 200}, {260, 250}, 3, "first drag");
  const int made = view_->Layers().ImagesMade() - madeBefore;
  ASSERT_GT(made, 0);
  // Undone and redone between the drags, the point is recomputed where it
  // was: a drag of it after that draws its layers again.
  Row(kUndoRow);
  Row(kRedoRow);
  DragComparing({260, 250}, {150, 140}, 3, "second drag");
  Row(kUndoRow);
  Row(kRedoRow);
  DragComparing({150, 140}, {200, 200}, 3, "third drag");
  EXPECT_GE(view_->Layers().Builds(), buildsBefore + 3);
  EXPECT_EQ(view_->Layers().ImagesMade() - madeBefore, made);

  child_->parentWidget()->resize(child_->parentWidget()->size() + QSize(40, 30));
  Settle();
  DragComparing({200, 200}, {240, 230}, 3, "drag in the larger view");
  EXPECT_GT(view_->Layers().ImagesMade() - madeBefore, made);
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

// Where only a walk of every list can make them (here, with the spatial
// index switched off), a drag's steps are drawn as before until they have
// cost as much as a paint of the whole view, which is what the walk costs
// (measured time, so the step it pays at is not asserted: in a sketch this
// small one step may cost a whole paint); a long drag then gets its layers
// once, every pass of the view after is drawn over them, and every step
// equals a paint of the whole sketch before and after.
TEST_F(IncrementalRepaintTest, ALongDragMakesItsLayersOnceWhenItsStepsHaveCostAWholePaint) {
  ASSERT_EQ(view_->GetDragLayerUse(), CVGPView::DragLayerUse::kWhenWorthIt);
  SetSpatialIndexInUse(false);
  SegmentAndCircle();
  Use(kMoveArrowTool);
  Settle();
  const int builds = view_->Layers().Builds();
  const int paints = view_->Layers().Paints();
  bool built = false;
  int paintsBefore = paints;
  int passesBefore = view_->DrawPassCount();
  Drag({200, 200}, {100, 120}, 200, [&](int i) {
    EXPECT_LE(view_->Layers().Builds(), builds + 1) << "step " << i;
    // Each step moves the point: at least one pass, and (how many depends
    // on the machine's timing of the idle passes) each over the layers.
    if (built) {
      const int painted = view_->Layers().Paints() - paintsBefore;
      EXPECT_GE(painted, 1) << "step " << i;
      EXPECT_EQ(view_->DrawPassCount() - passesBefore, painted) << "step " << i;
    }
    built = view_->Layers().Builds() == builds + 1;
    if (i % 20 == 0) ExpectSameAsFullRepaint("step " + std::to_string(i));
    paintsBefore = view_->Layers().Paints();
    passesBefore = view_->DrawPassCount();
  });
  SetSpatialIndexInUse(true);
  EXPECT_EQ(view_->Layers().Builds(), builds + 1);
  EXPECT_GT(view_->Layers().Paints(), paints + 20);
}

// With the index the layers cost what lies where the objects go: a drag's
// first step is painted over layers made for its area, and they grow as the
// drag goes further, each step equal to a paint of the whole sketch.
TEST_F(IncrementalRepaintTest, ADragIsPaintedOverItsLayersFromItsFirstStepAndGrowsThemAsItGoes) {
  ASSERT_EQ(view_->GetDragLayerUse(), CVGPView::DragLayerUse::kWhenWorthIt);
  // The steps grow the layers themselves: the idle passes' slices, as many
  // as a pass has time for, would make how long the test's moves take (and
  // so the core's own ticks between them) follow the machine's load.
  view_->SetLayerGrowth(CVGPView::LayerGrowth::kWhenAsked);
  SegmentAndCircle();
  Use(kMoveArrowTool);
  Settle();
  const int builds = view_->Layers().Builds();
  const int extensions = view_->Layers().Extensions();
  // The press starts the drag at the step that moves the pointer 7 pixels
  // (the second) or, once it has been held half a second, at the first: a
  // loaded machine may take that long between the press and that step.
  int started = 0;
  int paintsBefore = view_->Layers().Paints();
  int passesBefore = view_->DrawPassCount();
  Drag({200, 200}, {60, 90}, 40, [&](int i) {
    // The step that starts the drag repaints the selection it changed and
    // the point it moved over the layers (the press's own repaints come
    // before them); every pass after is drawn over the layers, at least one
    // a step (how many depends on the machine's timing of the idle passes).
    if (IsDragMoveActive()) {
      const int painted = view_->Layers().Paints() - paintsBefore;
      EXPECT_GE(painted, started == 0 ? 2 : 1) << "step " << i;
      if (started != 0) {
        EXPECT_EQ(view_->DrawPassCount() - passesBefore, painted) << "step " << i;
      }
      EXPECT_EQ(view_->Layers().Builds(), builds + 1) << "step " << i;
      if (started == 0) started = i;
    }
    if (i % 5 == 0) ExpectSameAsFullRepaint("step " + std::to_string(i));
    paintsBefore = view_->Layers().Paints();
    passesBefore = view_->DrawPassCount();
  });
  EXPECT_GE(started, 1);
  EXPECT_LE(started, 2);
  EXPECT_EQ(view_->Layers().Builds(), builds + 1);
  EXPECT_GT(view_->Layers().Extensions(), extensions);
}

}  // namespace
}  // namespace vgp::testing

#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "platform/drawing/system_font_list.h"

namespace vgp::testing {
namespace {

constexpr int32_t kAnimationButtonRow = 52;
constexpr int32_t kFasterRow = 30;

// Faces whose glyphs ink past their advance and their line at large sizes
// (an italic f's hook, a j's tail, a subscript f), where installed; the
// program's own label face otherwise.
const char16_t* const kOverhangingFaces[] = {u"Noto Serif CJK SC", u"DejaVu Math TeX Gyre", u"DejaVu Serif", u""};

// The font field of the face, 0 (the label's own) when it is not installed.
int16_t FontField(const char16_t* face) {
  if (face[0] == 0) return 0;
  const int32_t index = FindFontIndexByName(face);
  return index < 0 ? int16_t{0} : static_cast<int16_t>(index + 1);
}

struct LabelLook {
  const char16_t* face;
  int16_t size;
  bool bold;
  bool italic;
  const char16_t* name;
  enum Start { kMenu, kFastMenu, kButton } start;
};

std::ostream& operator<<(std::ostream& out, const LabelLook& look) {
  return out << QString::fromUtf16(look.face).toStdString() << " " << look.size << (look.bold ? " bold" : "")
             << (look.italic ? " italic " : " upright ") << QString::fromUtf16(look.name).toStdString() << " start "
             << look.start;
}

// Points on a circle, on a segment and free, their labels in a look, are
// animated: after every step the picture equals a paint of the whole view,
// so that a label leaves nothing of itself where it was, however far its
// glyphs ink past their advance.
class AnimatedLabelRepaintTest : public IncrementalRepaintTest, public ::testing::WithParamInterface<LabelLook> {
 protected:
  // The three points, labelled in the look and selected.
  std::vector<GObj*> LabelledPoints(const LabelLook& look) {
    GObj* onCircle = PointOnNewCircle({250, 250}, 100);
    GObj* onSegment = PointOnNewSegment({450, 120}, {600, 400});
    Use(kPointTool);
    Click({150, 420});
    GObj* free = LastOf(kPointKind);
    Use(kMoveArrowTool);
    const std::vector<GObj*> points{onCircle, onSegment, free};
    for (GObj* p : points) {
      SelectAt(At(p));
      Row(kShowLabelsRow);
      SketchScope scope(Page());
      SetUserLabel(p, look.name, true);
    }
    SelectAt(At(onCircle));
    SelectAt(At(onSegment), true);
    SelectAt(At(free), true);
    SketchScope scope(Page());
    MfsStyle change;
    change[kStyleFont] = FontField(look.face);
    change[kStyleSize] = look.size;
    change[kStyleWeight] = look.bold ? 2 : 1;
    change[kStyleSlant] = look.italic ? 2 : 1;
    EXPECT_TRUE(ApplyTextFont(change, 0, true));
    return points;
  }
  // An animation button of the selected points, pressed.
  void PressAnimationButton() {
    RowAcceptingItsDialog(kAnimationButtonRow);
    GObj* button = LastOf(kButtonKind);
    ASSERT_NE(button, nullptr);
    SelectAt(QPoint(5, 5));
    Click(QPoint(button->bounds.left + 5, button->bounds.top + 5) -
          QPoint(view_->Mapping().originX, view_->Mapping().originY));
  }
};

TEST_P(AnimatedLabelRepaintTest, NothingOfALabelStaysWhereItWas) {
  const LabelLook look = GetParam();
  const std::vector<GObj*> points = LabelledPoints(look);
  std::vector<QPoint> from;
  for (GObj* p : points) from.push_back(At(p));
  // The comparison leaves the whole view painted: each label starts whole.
  std::vector<std::pair<std::string, std::function<void()>>> steps{{"the labels restyled", [] {}}};
  switch (look.start) {
    case LabelLook::kMenu:
      steps.push_back({"animate", [] { Row(kAnimateRow); }});
      break;
    case LabelLook::kFastMenu:
      steps.push_back({"animate", [] { Row(kAnimateRow); }});
      for (int i = 0; i < 6; ++i) steps.push_back({"faster", [] { Row(kFasterRow); }});
      break;
    case LabelLook::kButton:
      steps.push_back({"press an animation button", [this] { PressAnimationButton(); }});
      break;
  }
  for (int i = 0; i < 8; ++i) {
    steps.push_back({"tick " + std::to_string(i), [] {
                       QTest::qWait(40);
                       Settle();
                     }});
  }
  steps.push_back({"stop", [] { Row(kStopAnimationRow); }});
  Run(steps);
  int moved = 0;
  for (size_t i = 0; i < points.size(); ++i) moved += At(points[i]) != from[i] ? 1 : 0;
  EXPECT_EQ(moved, 3) << "every point ran";
}

INSTANTIATE_TEST_SUITE_P(
    Looks, AnimatedLabelRepaintTest,
    ::testing::Values(LabelLook{u"", 0, false, true, u"A", LabelLook::kMenu},
                      LabelLook{u"", 72, false, true, u"f", LabelLook::kFastMenu},
                      LabelLook{u"Noto Serif CJK SC", 72, false, true, u"f", LabelLook::kMenu},
                      LabelLook{u"Noto Serif CJK SC", 72, true, false, u"x[f]", LabelLook::kFastMenu},
                      LabelLook{u"Noto Serif CJK SC", 36, false, true, u"fj", LabelLook::kButton},
                      LabelLook{u"DejaVu Math TeX Gyre", 72, false, true, u"f", LabelLook::kButton},
                      LabelLook{u"DejaVu Math TeX Gyre", 60, true, true, u"c[1]", LabelLook::kMenu},
                      LabelLook{u"DejaVu Serif", 72, false, true, u"j", LabelLook::kFastMenu}));

// Whatever a label inks lies inside the area its repaint takes in, with room
// to spare: the drawing is held to that area, and no glyph is cut by it.
TEST_F(IncrementalRepaintTest, ALabelInksOnlyInsideTheAreaItsRepaintTakesIn) {
  Use(kPointTool);
  Click({300, 250});
  GObj* point = LastOf(kPointKind);
  SelectAt(At(point));
  Row(kShowLabelsRow);
  SelectAt(QPoint(5, 5));
  const char16_t* const names[] = {u"A", u"f", u"j", u"fj", u"c[1]", u"f[j]", u"W'", u"Q", u"课", u"x[f]"};
  int cases = 0;
  for (const char16_t* face : kOverhangingFaces) {
    for (const int16_t size : {12, 36, 72}) {
      for (const bool italic : {false, true}) {
        for (const char16_t* name : names) {
          Rect16 area;
          {
            SketchScope scope(Page());
            SetUserLabel(point, name, true);
            Selection_Clear();
            Selection_Add(point);
            MfsStyle change;
            change[kStyleFont] = FontField(face);
            change[kStyleSize] = size;
            change[kStyleSlant] = italic ? 2 : 1;
            change[kStyleWeight] = 2;
            ASSERT_TRUE(ApplyTextFont(change, 0, true));
            Selection_Clear();
            const Rect16 client = view_->ClientSketchRect();
            InvalidateSketchRect(&client);
            ASSERT_TRUE(GetLabelPaintRect(point, area));
          }
          Settle();
          const QImage image = Shown(view_);
          const QPoint origin(view_->Mapping().originX, view_->Mapping().originY);
          const QRect allowed = QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1))
                                    .translated(-origin)
                                    .adjusted(1, 1, -1, -1);
          // The ink apart from the point's own dot.
          const QPoint dot = At(point);
          QRect ink;
          for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
              if (std::abs(x - dot.x()) <= 6 && std::abs(y - dot.y()) <= 6) continue;
              if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
            }
          }
          ASSERT_FALSE(ink.isEmpty());
          EXPECT_TRUE(allowed.contains(ink))
              << QString::fromUtf16(face).toStdString() << " " << size << (italic ? " italic " : " upright ")
              << QString::fromUtf16(name).toStdString() << ": ink (" << ink.left() << ", " << ink.top() << ") to ("
              << ink.right() << ", " << ink.bottom() << "), area inside (" << allowed.left() << ", " << allowed.top()
              << ") to (" << allowed.right() << ", " << allowed.bottom() << ")";
          ++cases;
        }
      }
    }
  }
  EXPECT_EQ(cases, 240);
}

}  // namespace
}  // namespace vgp::testing
