// The spatial index answers as the walk over every category list does: over
// random constructions and random edits between the queries, a repaint of a
// random area draws the same objects in the same order, a hit test at a
// random point finds the same object with the same flags, the label test the
// same label, the paint leaves the same content rectangle, and the extent of
// every object (which the index keeps where it can) is the walk's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../drag/drag_fixture.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_drag.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/clipboard/paste_placement.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/locus_command.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/implicit_intersection.h"
#include "platform/drawing/render_context.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

constexpr int32_t kPerpendicularRow = 5;

std::string Name(const void* object) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", object);
  return text;
}

// Every kind's drawing and highlight write the object into the recording, so
// that the order of objects is compared beside the labels' text.
void RecordDraw(GObj* object, GraphicsPort* port) {
  static_cast<RecordingPort*>(port)->calls.push_back("draw " + Name(object));
}
void RecordHighlight(GObj* object, GraphicsPort* port) {
  static_cast<RecordingPort*>(port)->calls.push_back("highlight " + Name(object));
}

class SpatialIndexPropertyTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    KindOperations ops;
    ops.draw = &RecordDraw;
    ops.drawSelected = &RecordHighlight;
    for (int32_t kind = 0; kind < kObjectKindCount; ++kind) RegisterKindOperations(KindId{kind}, ops);
    SetDeleteConfirmation([] { return true; });
  }
  void TearDown() override {
    SetDeleteConfirmation(nullptr);
    SetSpatialIndexInUse(true);
    DragTest::TearDown();
  }

  int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  double Coordinate(int limit) { return 20 + Random(limit - 40); }

  std::vector<GObj*> Linked(bool (*wanted)(const GObj*)) const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (wanted(o)) found.push_back(o);
    }
    return found;
  }
  static bool AnyObject(const GObj* o) { return o->defined != 0; }
  static bool FreePointObject(const GObj* o) { return o->kind == kPointKind && o->constraint == kFreeRow; }
  static bool StraightObject(const GObj* o) { return o->kind == kStraightKind && o->defined; }
  static bool PathObject(const GObj* o) {
    return (o->kind == kStraightKind || o->kind == kCircleKind) && o->defined && o->constraint == kSegmentRow;
  }
  static bool PointObject(const GObj* o) { return o->kind == kPointKind && o->defined; }
  static bool LabelledObject(const GObj* o) { return o->label.shown && IsDefinedAndShown(o); }
  static bool LayeredObject(const GObj* o) { return GetObjectCategory(o) == 1; }

  GObj* Pick(bool (*wanted)(const GObj*)) {
    std::vector<GObj*> found = Linked(wanted);
    return found.empty() ? nullptr : found[static_cast<size_t>(Random(static_cast<int>(found.size())))];
  }

  // The builders make objects without undo steps; the program's creation
  // records one, which ends what could be redone. Without that, a redone
  // deletion would take away a parent of an object made after it was undone.
  void Create() {
    MakeOne();
    DiscardRedoRecords(sketch_, nullptr);
  }
  void MakeOne() {
    GObj* a = Pick(PointObject);
    GObj* b = Pick(PointObject);
    switch (Random(9)) {
      case 0:
        if (a && b && a != b) Segment(a, b);
        return;
      case 1:
        if (a && b && a != b) Line(a, b);
        return;
      case 2:
        if (a && b && a != b) Circle(a, b);
        return;
      case 3:
        if (GObj* path = Pick(PathObject)) Build(kMidpointRow, {path});
        return;
      case 4:
        if (GObj* line = Pick(StraightObject); line && a) Build(kPerpendicularRow, {line, a});
        return;
      case 5:
        if (GObj* path = Pick(PathObject)) OnPath(path, Random(100) / 100.0);
        return;
      case 6:
        if (a && b && a != b) {
          GObj* c = Point(Coordinate(800), Coordinate(600));
          Polygon({a, b, c});
        }
        return;
      default:
        Point(Coordinate(800), Coordinate(600));
        return;
    }
  }

  void DragAPoint(bool queryMidway) {
    GObj* point = Pick(FreePointObject);
    if (!point) return;
    focus_ = point;
    Select({point});
    GObj* chain = SelectionToChain(nullptr);
    DragRecordsPtr records = BuildDragRecords(kDragTranslate, chain);
    if (!records) return;
    const SketchPoint start{static_cast<int16_t>(X(point)), static_cast<int16_t>(Y(point))};
    if (BeginDragMove(point, nullptr, std::move(records), start, UndoDescription{}) != 1) return;
    for (int step = Random(3) + 1; step > 0; --step) {
      SetDragCurrentPosition(Coordinate(800), Coordinate(600), false);
      SketchTick(&sketch_->ticker);
      if (queryMidway) ExpectSameAnswers("in the middle of a drag");
    }
    EndDragMove();
  }

  void DragALabel() {
    GObj* object = Pick(LabelledObject);
    if (!object) return;
    const SketchPoint origin = LabelOrigin(object);
    focus_ = object;
    BeginLabelDrag(object, origin);
    ExpectSameAnswers("as a label drag begins");
    const SketchPoint to{static_cast<int16_t>(origin.x + Random(61) - 30),
                         static_cast<int16_t>(origin.y + Random(61) - 30)};
    DragLabel(to);
    ExpectSameAnswers("in the middle of a label drag");
    EndLabelDrag(to);
  }

  void Edit() {
    focus_ = nullptr;
    switch (Random(13)) {
      case 0:
      case 1:
      case 12:
        Create();
        return;
      case 2:
        DragAPoint(Random(2) == 0);
        return;
      case 3:
        if (GObj* o = Pick(AnyObject)) {
          Select({o});
          Command_Delete(0);
        }
        return;
      case 4:
        UndoRedoRepeatedly(0);
        return;
      case 5:
        UndoRedoRepeatedly(kUndoCommandRedo);
        return;
      case 6:
        if (GObj* o = Pick(AnyObject)) {
          Select({o});
          Command_Hide(0);
        }
        return;
      case 7:
        Command_ShowAllHidden(0);
        return;
      case 8:
        if (GObj* o = Pick(AnyObject)) {
          Select({o});
          focus_ = o;
          Command_ToggleLabels(Random(4) != 0);
        }
        return;
      case 9:
        DragALabel();
        return;
      case 10:
        if (GObj* o = Pick(AnyObject)) {
          Select({o});
          focus_ = o;
          // Thickness, line style or point shape.
          const int32_t families[] = {0xC0, 0x80, 0x00};
          Command_SetLineOrPointStyle(families[Random(3)] | Random(3));
        }
        return;
      default:
        if (GObj* o = Pick(LayeredObject)) {
          Select({o});
          Command_ChangeLayer(Random(2));
        }
        return;
    }
  }

  struct Paint {
    std::vector<std::string> calls;
    Rect16 content;
  };

  Paint PaintArea(const Rect16& area, bool indexed) {
    SetSpatialIndexInUse(indexed);
    RecordingPort port;
    RenderContext context(&port);
    sketch_->contentRect = kEmptyRect16;
    DrawSketch(context, area, kDrawPassScreen, nullptr);
    SetSpatialIndexInUse(true);
    return Paint{port.calls, sketch_->contentRect};
  }

  struct Hit {
    GObj* object = nullptr;
    GObj* selected = nullptr;
    uint8_t flags = 0;
    GObj* label = nullptr;
    GObj* straight = nullptr;  // with a genus filter
    // The crossing of two paths that the flags' search found.
    GObj* crossingFirst = nullptr;
    GObj* crossingSecond = nullptr;
    int32_t crossingRow = 0;
    bool operator==(const Hit&) const = default;
  };

  Hit HitAt(SketchPoint point, bool allObjects, bool indexed) {
    SetSpatialIndexInUse(indexed);
    Hit hit;
    ForgetImplicitIntersection();
    hit.object = HitTest_AtPoint(point, &hit.selected, allObjects, &hit.flags, nullptr);
    const ImplicitIntersection crossing = GetImplicitIntersection();
    hit.crossingFirst = crossing.first;
    hit.crossingSecond = crossing.second;
    hit.crossingRow = crossing.row;
    hit.label = FindLabelAt(point);
    HitFilter filter;
    filter.genus = kSegmentGenus;
    hit.straight = HitTest_AtPoint(point, nullptr, allObjects, nullptr, &filter);
    SetSpatialIndexInUse(true);
    return hit;
  }

  // A point on or near an object or its label, or anywhere.
  SketchPoint SomePoint() {
    GObj* o = Pick(AnyObject);
    if (!o || Random(4) == 0) {
      return SketchPoint{static_cast<int16_t>(Random(840) - 20), static_cast<int16_t>(Random(640) - 20)};
    }
    Rect16 box = o->bounds;
    Rect16 label;
    if (Random(2) == 0 && GetLabelRect(o, label)) box = label;
    const int width = std::max(1, box.right - box.left + 1);
    const int height = std::max(1, box.bottom - box.top + 1);
    return SketchPoint{static_cast<int16_t>(box.left + Random(width) + Random(5) - 2),
                       static_cast<int16_t>(box.top + Random(height) + Random(5) - 2)};
  }

  // Areas and points on the focus object's bounds and label.
  void AroundFocus(std::vector<Rect16>& areas, std::vector<SketchPoint>& points) const {
    if (!focus_ || !IsDefinedAndShown(focus_)) return;
    Rect16 boxes[2] = {focus_->bounds, focus_->bounds};
    GetLabelRect(focus_, boxes[1]);
    for (const Rect16& box : boxes) {
      areas.push_back(Rect16{static_cast<int16_t>(box.left - 3), static_cast<int16_t>(box.top - 3),
                             static_cast<int16_t>(box.left + 3), static_cast<int16_t>(box.top + 3)});
      points.push_back(SketchPoint{box.left, box.top});
      points.push_back(SketchPoint{static_cast<int16_t>((box.left + box.right) / 2),
                                   static_cast<int16_t>((box.top + box.bottom) / 2)});
      points.push_back(SketchPoint{box.right, box.bottom});
    }
  }

  void ExpectSameAnswers(const std::string& when) {
    ++checks_;
    std::vector<Rect16> areas;
    std::vector<SketchPoint> points;
    AroundFocus(areas, points);
    for (int i = 0; i < 3; ++i) {
      const int16_t x = static_cast<int16_t>(Random(840) - 20);
      const int16_t y = static_cast<int16_t>(Random(640) - 20);
      const int side = Random(3) == 0 ? 400 + Random(400) : 5 + Random(120);
      areas.push_back(Rect16{x, y, static_cast<int16_t>(x + side), static_cast<int16_t>(y + Random(side) + 1)});
    }
    for (int i = 0; i < 8; ++i) points.push_back(SomePoint());
    for (const Rect16& area : areas) {
      const Paint walked = PaintArea(area, false);
      const Paint indexed = PaintArea(area, true);
      EXPECT_EQ(indexed.calls, walked.calls) << when << ", step " << step_ << ", area " << area.left << "," << area.top
                                             << " " << area.right << "," << area.bottom;
      EXPECT_EQ(indexed.content, walked.content) << when << ", step " << step_;
    }
    ExpectTheWalksExtent(when);
    for (const SketchPoint& point : points) {
      const bool allObjects = Random(2) == 0;
      const Hit walked = HitAt(point, allObjects, false);
      const Hit indexed = HitAt(point, allObjects, true);
      EXPECT_TRUE(indexed == walked) << when << ", step " << step_ << ", point " << point.x << "," << point.y;
      if (walked.object || walked.label) ++hits_;
      if (walked.crossingRow != 0) ++crossings_;
    }
  }

  // The extent of every object and its label, the extents of unbounded
  // kinds, large point arrays clipped to the view: what the index answers
  // against a walk over the construction order.
  Rect16 WalkedExtent() {
    SetSpatialIndexInUse(false);
    const Rect16 walked = ComputeObjectsExtent(false, true, true);
    SetSpatialIndexInUse(true);
    return walked;
  }
  void ExpectTheWalksExtent(const std::string& when) {
    Rect16 kept;
    if (SpatialIndex_ObjectsExtent(sketch_, kept)) ++extentsKept_;
    const Rect16 walked = WalkedExtent();
    const Rect16 answered = ComputeObjectsExtent(false, true, true);
    EXPECT_EQ(answered, walked) << when << ", step " << step_ << ": " << answered.left << "," << answered.top << " "
                                << answered.right << "," << answered.bottom << " against " << walked.left << ","
                                << walked.top << " " << walked.right << "," << walked.bottom;
  }

  // Each category list from its head: every member filed in that category,
  // at places that rise along the list, as the drawing order needs.
  void ExpectPlacesRiseAlongEveryList(const std::string& when) {
    for (int32_t category = 1; category < kCategoryCount; ++category) {
      GObj* const first = sketch_->categoryLists[category];
      int64_t last = 0;
      int32_t filed = 0;
      int64_t place = 0;
      GObj* member = first;
      for (bool head = true; member && member != kNoLink && (head || member != first); head = false) {
        ASSERT_TRUE(SpatialIndex_OrderOf(sketch_, member, filed, place)) << when << ", category " << category;
        EXPECT_EQ(filed, category) << when;
        if (!head) {
          EXPECT_GT(place, last) << when << ", category " << category;
        }
        last = place;
        member = member->nextInCategory;
      }
    }
  }

  // The objects in construction order with their names.
  std::vector<std::pair<GObj*, std::u16string>> ObjectsAndNames() const {
    std::vector<std::pair<GObj*, std::u16string>> out;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) out.emplace_back(o, std::u16string(LabelTextOf(o)));
    return out;
  }

  // What the index answers for each area: the objects in drawing order.
  std::vector<std::vector<GObj*>> Candidates(const std::vector<Rect16>& areas) {
    std::vector<std::vector<GObj*>> answers;
    std::vector<SpatialCandidate> found;
    for (const Rect16& area : areas) {
      answers.emplace_back();
      if (!SpatialIndex_Collect(sketch_, area, found)) continue;
      for (const SpatialCandidate& c : found) answers.back().push_back(c.object);
    }
    return answers;
  }

  std::mt19937 random_;
  int extentsKept_ = 0;
  int step_ = 0;
  int checks_ = 0;
  int hits_ = 0;
  int crossings_ = 0;
  // The object an edit changed last: the queries look at it closely.
  GObj* focus_ = nullptr;
};

TEST_F(SpatialIndexPropertyTest, RepaintsAndHitTestsAnswerAsTheWalkOverEveryListAfterEveryEdit) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    random_.seed(seed);
    for (int i = 0; i < 30; ++i) Create();
    for (step_ = 0; step_ < 60; ++step_) {
      Edit();
      // Selecting changes where each category's walk starts.
      if (Random(3) == 0) {
        if (GObj* o = Pick(AnyObject)) Select({o});
      }
      ExpectSameAnswers("after an edit (seed " + std::to_string(seed) + ")");
      if (HasFailure()) return;
    }
  }
  // The runs reached what they were made for: objects were hit, and the
  // index answered for the extent.
  EXPECT_GT(hits_, checks_);
  EXPECT_GT(crossings_, 0);
  EXPECT_GT(extentsKept_, checks_ / 2);
}

// What a scroll does to the sketch: the visible rectangle moves, by more
// than its size or by a few lines, and the view paints all of it or the
// strip it uncovered. The index, in the sketch's own coordinates, follows
// the edits between the scrolls without being made again, and answers as
// the walk wherever the view stands.
TEST_F(SpatialIndexPropertyTest, ScrollsBetweenEditsNeitherMakeTheIndexAgainNorLeaveItStale) {
  const Rect16 home = sketch_->visibleRect;
  const int width = home.right - home.left;
  const int height = home.bottom - home.top;
  const uint64_t makings = SpatialIndexMakings();
  for (uint32_t seed = 21; seed <= 24; ++seed) {
    random_.seed(seed);
    for (int i = 0; i < 30; ++i) Create();
    for (step_ = 0; step_ < 40; ++step_) {
      Edit();
      const bool far = Random(2) == 0;
      const int dx = far ? Random(4 * width) - 2 * width : Random(49) - 24;
      const int dy = far ? Random(4 * height) - 2 * height : Random(49) - 24;
      const Rect16 seen{static_cast<int16_t>(home.left + dx), static_cast<int16_t>(home.top + dy),
                        static_cast<int16_t>(home.right + dx), static_cast<int16_t>(home.bottom + dy)};
      sketch_->visibleRect = seen;
      const Rect16 strip{seen.left, seen.top, static_cast<int16_t>(seen.left + std::abs(dx) % 64 + 1), seen.bottom};
      PaintArea(far ? seen : strip, true);
      // Back where the queries look.
      sketch_->visibleRect = home;
      ExpectSameAnswers("after a scroll (seed " + std::to_string(seed) + ")");
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(hits_, checks_);
  // Made once, at the first query, for the one sketch the runs edit.
  EXPECT_EQ(SpatialIndexMakings() - makings, 1u);
}

// More objects change at once than the list of changes first has room for
// (a quarter of them, at least 4,096): the list grows and each is filed
// again. Announced again and again with no query between, past twice what
// the index holds, they are dropped and the index is made again. Either way
// it answers as the walk.
TEST_F(SpatialIndexPropertyTest, AfterMoreChangesThanItFirstListsTheIndexFilesEachOrIsMadeAgain) {
  random_.seed(7);
  std::vector<GObj*> points;
  for (int i = 0; i < 5000; ++i) points.push_back(Point(Coordinate(800), Coordinate(600)));
  for (int i = 0; i < 40; ++i) Create();
  ExpectSameAnswers("before the move");
  for (GObj* point : points) Drag(point, Coordinate(800), Coordinate(600));
  EXPECT_GT(spatial_index_detail::g_changed.size, 4096u);
  focus_ = points[1234];
  ExpectSameAnswers("after every point moved");
  for (int round = 0; round < 3; ++round) {
    for (GObj* point : points) Drag(point, Coordinate(800), Coordinate(600));
  }
  // Kept, the list would name all 15,000 moves; it was dropped on the way.
  EXPECT_LT(spatial_index_detail::g_changed.size, 10000u);
  focus_ = points[2345];
  ExpectSameAnswers("after every point moved three times");
  EXPECT_GT(hits_, 0);
}

// An index made a few objects at a time, with edits between the slices
// (objects made, dragged, deleted, hidden, undone: the lists change under
// the walk, and objects it filed already move): whether the slices finish
// it or a query does, it answers as the walk, and an edit of the lists
// starts the walk again rather than leave it at a place that may be gone.
TEST_F(SpatialIndexPropertyTest, AnIndexMadeInSlicesBetweenEditsAnswersAsTheWalk) {
  int finishedBySlices = 0;
  int startedAgain = 0;
  for (uint32_t seed = 31; seed <= 60; ++seed) {
    random_.seed(seed);
    for (int i = 0; i < 10; ++i) Create();
    DropSpatialIndex(sketch_);
    const uint64_t makings = SpatialIndexMakings();
    SpatialIndex_MakeInIdlePasses(sketch_);
    bool filing = true;
    for (step_ = 0; filing && step_ < 16; ++step_) {
      if (Random(3) == 0) Edit();
      filing = SpatialIndex_FileSlice(static_cast<size_t>(1 + Random(6)));
    }
    if (!filing) ++finishedBySlices;
    if (SpatialIndexMakings() - makings > 1) ++startedAgain;
    ExpectSameAnswers("after an index made in slices (seed " + std::to_string(seed) + ")");
    if (HasFailure()) return;
  }
  EXPECT_GT(finishedBySlices, 5);
  EXPECT_GT(startedAgain, 5);
  EXPECT_GT(hits_, checks_);
}

// Begun after a sketch is shown, the index is made by the idle passes, a
// slice each, and the first query afterwards makes none.
TEST_F(SpatialIndexPropertyTest, AnIndexBegunAheadIsMadeByTheIdlePassesAndTheFirstQueryMakesNoOther) {
  random_.seed(9);
  for (int i = 0; i < 40000; ++i) Point(Coordinate(800), Coordinate(600));
  DropSpatialIndex(sketch_);
  const uint64_t makings = SpatialIndexMakings();
  SpatialIndex_MakeInIdlePasses(sketch_);
  int passes = 0;
  while (SpatialIndex_FileSlice(0) && passes < 100) {
    IdleTask_RunDue();
    ++passes;
  }
  // A slice a pass: more than one, and they end.
  EXPECT_GE(passes, 3);
  EXPECT_LT(passes, 100);
  ExpectSameAnswers("after the idle passes");
  EXPECT_EQ(SpatialIndexMakings() - makings, 1u);
  EXPECT_GT(hits_, 0);
}

// The segments of a star share the cell of their hub's corner: at every move
// of the hub each leaves its place in that cell's list to the last one and
// is filed again, and the answers stay those of the walk.
TEST_F(SpatialIndexPropertyTest, TheSegmentsOfADraggedStarAreFiledAgainInTheCellTheyShare) {
  random_.seed(13);
  GObj* hub = Point(400, 300);
  for (int i = 0; i < 600; ++i) {
    const double angle = 0.0105 * i;
    Segment(hub, Point(400 + (30 + i % 50) * std::cos(angle), 300 + (30 + i % 50) * std::sin(angle)));
  }
  focus_ = hub;
  ExpectSameAnswers("before the drag");
  for (int move = 0; move < 6; ++move) {
    Drag(hub, 380 + Random(40), 280 + Random(40));
    ExpectSameAnswers("after move " + std::to_string(move));
  }
  EXPECT_GT(hits_, 0);
}

// The sampling workers recompute private copies of a locus's chain on their
// own threads; their announcements must neither race nor enter the list the
// main thread's index files from.
TEST_F(SpatialIndexPropertyTest, AnnouncementsFromAnotherThreadLeaveTheIndexsListAlone) {
  random_.seed(11);
  for (int i = 0; i < 30; ++i) Create();
  ExpectSameAnswers("before");
  const std::vector<GObj*> objects = Linked(AnyObject);
  ASSERT_FALSE(objects.empty());
  const uint32_t listed = spatial_index_detail::g_changed.size;
  std::thread worker([&objects] {
    for (int round = 0; round < 10000; ++round) {
      for (GObj* object : objects) NoteObjectAreaChanged(object);
    }
  });
  worker.join();
  EXPECT_EQ(spatial_index_detail::g_changed.size, listed);
  ExpectSameAnswers("after the worker's announcements");
}

// The extent of every object follows the drag of the object at its edge
// through the union the index keeps; where the index does not hold an
// object the walk counts (one outside the drawn categories), or the walk
// counts one otherwise (a large point array, clipped to the view), the
// walk answers.
TEST_F(SpatialIndexPropertyTest, TheExtentOfEveryObjectIsTheWalksWhereTheIndexCannotKeepIt) {
  random_.seed(31);
  for (int i = 0; i < 30; ++i) Create();
  GObj* edge = Point(900, 700);
  ExpectSameAnswers("before the drags");
  Rect16 kept;
  ASSERT_TRUE(SpatialIndex_ObjectsExtent(sketch_, kept));
  for (int move = 0; move < 8; ++move) {
    Drag(edge, 880 + Random(60) - move * 100, 680 + Random(60) - move * 80);
    focus_ = edge;
    ExpectTheWalksExtent("after move " + std::to_string(move));
  }
  ASSERT_TRUE(SpatialIndex_ObjectsExtent(sketch_, kept));

  // A shown point the drawn categories do not list (the walk over the
  // construction order counts it), beyond every other object.
  GObj* outside = Point(1500, 1200);
  RemoveFromCategoryList(outside);
  ExpectSameAnswers("with an object outside the categories");
  EXPECT_FALSE(SpatialIndex_ObjectsExtent(sketch_, kept));
  EXPECT_GE(WalkedExtent().right, 1500);
  InsertIntoCategoryList(outside);
  ExpectSameAnswers("with it listed again");
  EXPECT_TRUE(SpatialIndex_ObjectsExtent(sketch_, kept));

  // A locus far wider than seven inches at the resolution set: the walk
  // counts only its part in view.
  struct KeptPreferences {
    PreferencesRecord saved = GlobalPreferences();
    ~KeptPreferences() { GlobalPreferences() = saved; }
  } keptPreferences;
  GlobalPreferences().resolutionSetting = 20;
  GlobalPreferences().locusSamples = 100;
  GlobalPreferences().maximumSamples = 250'000;
  GObj* from = Point(-3000, 300);
  GObj* to = Point(3000, 300);
  GObj* track = Segment(from, to);
  GObj* driver = OnPath(track, 0.3);
  GObj* middle = Build(kMidpointRow, {Segment(driver, Point(0, 500))});
  Select({driver, middle});
  Command_Locus(0);
  GObj* locus = sketch_->selectionHead;
  ASSERT_NE(locus, nullptr);
  ASSERT_EQ(locus->kind, kPointArrayKind);
  // Only the locus reaches past the driver's place, half way to the ends.
  for (GObj* hidden : {from, to, track}) {
    Select({hidden});
    Command_Hide(0);
    // The blink ends, and the hide is done, as the next input would end it.
    FinishStepAnimations();
  }
  ASSERT_GT(locus->bounds.right - locus->bounds.left, 7 * 20);
  ExpectSameAnswers("with a large locus");
  EXPECT_FALSE(SpatialIndex_ObjectsExtent(sketch_, kept));
  EXPECT_GT(WalkedExtent().left, locus->bounds.left) << "the walk counts the locus only in view";
}

// Pastes among many objects (points, segments and what is built on them,
// some named), with undo and redo between: each pasted object takes a place
// between its neighbours in its list, so the index is neither made again
// nor numbers a list again, and it answers as the walk and as an index made
// afresh. An undone paste leaves the objects and their names as they were.
TEST_F(SpatialIndexPropertyTest, PastesAmongManyObjectsAndTheirUndoKeepTheIndexAsOneMadeAfresh) {
  ASSERT_TRUE(StreamTable_Create());
  struct StreamTableScope {
    ~StreamTableScope() {
      UpdateClipboardState(0, ClipboardFlags{});
      StreamTable_Destroy();
    }
  } streams;
  random_.seed(17);
  for (int i = 0; i < 1500; ++i) {
    const double x = Coordinate(800);
    const double y = Coordinate(600);
    Segment(Point(x, y), Point(x + 30, y + 20));
  }
  const size_t filled = Linked(AnyObject).size();
  // Points on paths and midpoints among them: free points then join their
  // list before the points on paths, in its middle.
  for (int i = 0; i < 60; ++i) Create();
  for (int i = 0; i < 40; ++i) {
    if (GObj* path = Pick(PathObject)) OnPath(path, Random(100) / 100.0);
  }
  for (GObj* o : Linked(AnyObject)) {
    if (Random(3) == 0) ShowObjectLabel(o, true, nullptr, false);
  }
  ExpectSameAnswers("before the pastes");
  const uint64_t makings = SpatialIndexMakings();
  const uint64_t numbered = SpatialIndexListsNumbered();
  int pastes = 0;
  int undonePastes = 0;
  int headJoins = 0;
  int tailJoins = 0;
  int middleJoins = 0;
  for (step_ = 0; step_ < 60; ++step_) {
    const int choice = step_ == 0 ? 0 : Random(8);
    if (choice <= 1) {
      Selection_Clear();
      std::vector<GObj*> chosen;
      // What was built on the points and segments, or any object.
      const std::vector<GObj*> all = Linked(AnyObject);
      for (int n = Random(3) + 1; n > 0; --n) {
        const size_t from = Random(2) == 0 ? filled : 0;
        GObj* o = all[from + static_cast<size_t>(Random(static_cast<int>(all.size() - from)))];
        if (!o || std::find(chosen.begin(), chosen.end(), o) != chosen.end()) continue;
        chosen.push_back(o);
        Selection_Add(o);
      }
      CopySelection(false);
      ClipboardFlags flags;
      flags.constructionData = 1;
      UpdateClipboardState(0, flags);
    } else if (choice <= 4) {
      const auto before = ObjectsAndNames();
      // Half the pastes land where one with none before it goes.
      if (Random(2) == 0) sketch_->lastPastePosition.x = kNoPasteCoordinate;
      Command_Paste(0);
      ASSERT_GT(ObjectsAndNames().size(), before.size()) << "step " << step_;
      ++pastes;
      focus_ = sketch_->selectionHead;
      for (GObj* o = sketch_->selectionHead; o && o != kNoLink; o = o->nextSelected) {
        const GObj* head = sketch_->categoryLists[GetObjectCategory(o)];
        ++(o == head ? headJoins : o->nextInCategory == head ? tailJoins : middleJoins);
      }
      if (Random(2) == 0) {
        ExpectSameAnswers("after a paste");
        UndoRedoRepeatedly(0);
        EXPECT_EQ(ObjectsAndNames(), before) << "step " << step_;
        ++undonePastes;
      }
    } else if (choice == 5) {
      UndoRedoRepeatedly(0);
    } else if (choice == 6) {
      UndoRedoRepeatedly(kUndoCommandRedo);
    } else if (GObj* o = Pick(AnyObject)) {
      Select({o});
    }
    ExpectSameAnswers("step " + std::to_string(step_));
    ExpectPlacesRiseAlongEveryList("step " + std::to_string(step_));
    if (HasFailure()) return;
  }
  EXPECT_EQ(SpatialIndexMakings(), makings);
  EXPECT_EQ(SpatialIndexListsNumbered(), numbered);
  EXPECT_GT(pastes, 10);
  EXPECT_GT(undonePastes, 3);
  EXPECT_GT(headJoins, 0);
  EXPECT_GT(tailJoins, 0);
  EXPECT_GT(middleJoins, 0);
  EXPECT_GT(hits_, checks_);

  // The index kept through the pastes against one made afresh.
  std::vector<Rect16> areas;
  for (int i = 0; i < 40; ++i) {
    const int16_t x = static_cast<int16_t>(Random(840) - 20);
    const int16_t y = static_cast<int16_t>(Random(640) - 20);
    const int side = 5 + Random(200);
    areas.push_back(Rect16{x, y, static_cast<int16_t>(x + side), static_cast<int16_t>(y + side)});
  }
  const auto kept = Candidates(areas);
  DropSpatialIndex(sketch_);
  EXPECT_EQ(Candidates(areas), kept);
  EXPECT_EQ(SpatialIndexMakings(), makings + 1);
}

}  // namespace
}  // namespace vgp::testing
