// Undo and redo of moved objects: geometry, parameters and values put back exactly, with their dependents.

#include "VGPCore/construction/commands/motion_undo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/moved_objects_undo.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/points/point_solvers.h"

namespace vgp::testing {
namespace {

// A parameter of the test: a value object holding one number after its header.
struct TestParameter {
  // The header has to stay the first member: the object is handled as a GObj* everywhere, and the
  // number is reached by casting that same pointer to TestParameter*.
  GObj header;
  double number;
};

// The kinds' answers, with parameters whose value can be read and set.
class ParameterKindServices : public MeasuringKindServices {
 public:
  bool ParameterValue(const GObj* value, double& out) override {
    // The cast below is valid only for objects created with room for the number, so other kinds
    // are turned away before it, here and in SetParameterValue.
    if (value->kind != kValueKind) return false;
    out = reinterpret_cast<const TestParameter*>(value)->number;
    return true;
  }
  bool SetParameterValue(GObj* value, double number) override {
    if (value->kind != kValueKind) return false;
    reinterpret_cast<TestParameter*>(value)->number = number;
    ++sets;
    return true;
  }
  // Counts the successful writes, so a test can tell how often undo and redo set a value and not
  // only what the value ended as.
  int sets = 0;
};

class MotionUndoTest : public RealKindsTest {
 protected:
  void SetUp() override {
    RealKindsTest::SetUp();
    KindOperations value;
    // Parameter() writes the number behind the header as soon as the object exists, so the kind's
    // instances must be as large as TestParameter.
    value.instanceSize = sizeof(TestParameter);
    RegisterKindOperations(KindId{kValueKind}, value);
    // The empty solver leaves the number alone, so a recomputation cannot overwrite what a test or
    // an undo step has put there.
    RegisterSolver(SolverId::ValueObject_Solve, [](GObj*, GObj* const*, size_t) {});
    SetObjectValueReader(
        [](const GObj* object, double& out) { return ObjectKindServicesInUse().ParameterValue(object, out); });
    InstallObjectKindServices(&parameters_);
  }
  void TearDown() override {
    // The moving-set routines are global and one test's routines write through a pointer to an
    // object of its own sketch, so they are taken out before the base class tears down.
    SetMovingSetRoutines({});
    SetObjectValueReader(nullptr);
    RealKindsTest::TearDown();
  }

  GObj* Parameter(double number) {
    GObj prototype{};
    prototype.kind = kValueKind;
    prototype.genus = kParameterGenus;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* object = CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(object, nullptr);
    if (object) {
      // With a solver that does nothing, neither the number nor the defined flag would come from
      // solving; both are set by hand.
      reinterpret_cast<TestParameter*>(object)->number = number;
      object->defined = 1;
    }
    return object;
  }
  static double Number(const GObj* value) { return reinterpret_cast<const TestParameter*>(value)->number; }
  // Goes through the counted service and then recomputes what depends on the value. A test that
  // counts sets must read the counter after its own calls to this.
  void SetNumber(GObj* value, double number) {
    parameters_.SetParameterValue(value, number);
    RecomputeDependents(value);
  }

  // The object's geometry record as its kind writes it: the exact state that
  // undo must give back.
  static std::vector<uint8_t> Geometry(GObj* object) {
    std::vector<uint8_t> bytes(GeometryRecordBytes(object));
    GeometryTransfer store{GeometryTransferMode::kStore, bytes.data(), bytes.size(), 0};
    EXPECT_EQ(KindDescriptorOf(object)->transferGeometry(object, store), 0);
    return bytes;
  }
  // Objects are keyed by address, so two snapshots compare equal only while the same objects live
  // on. The comparison is exact, bytes and words included, with no tolerance.
  struct Snapshot {
    std::map<GObj*, std::vector<uint8_t>> geometry;
    std::map<GObj*, std::vector<uint64_t>> blocks;
    std::map<GObj*, double> numbers;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    Snapshot s;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      // An object without a record or block gets no entry, so a block that appears or vanishes
      // between two snapshots also makes them differ.
      if (GeometryRecordBytes(o)) s.geometry[o] = Geometry(o);
      if (o->parameterBlock) {
        const auto* words = static_cast<const uint64_t*>(PointerList_Data(o->parameterBlock));
        s.blocks[o] = std::vector<uint64_t>(words, words + PointerList_Info(o->parameterBlock, nullptr));
      }
      if (o->kind == kValueKind) s.numbers[o] = Number(o);
    }
    return s;
  }

  // Records the move of the objects in their states; the chain is the
  // selection that the move started from.
  int32_t Record(std::initializer_list<std::pair<GObj*, int32_t>> states, std::initializer_list<GObj*> chain) {
    // RecordMotionUndo takes the moved objects from their motion states, so these are set just for
    // the call and put back to kNotMoving before the test drags anything.
    for (const auto& [object, state] : states) object->motionState = state;
    GObj* head = nullptr;
    // The link points at the slot to fill next. For {a, c} the head becomes a, a's workLink
    // becomes c and c's workLink null; an empty list leaves the head null.
    GObj** link = &head;
    for (GObj* o : chain) {
      *link = o;
      link = &o->workLink;
    }
    *link = nullptr;
    const int32_t result =
        RecordMotionUndo(UndoDescription{kUndoMovedAlso, DisplayCodeOfChain(head), false, nullptr}, head);
    for (const auto& [object, state] : states) object->motionState = kNotMoving;
    return result;
  }
  // Undoes and redoes the step, checking that each lands on the state given.
  void ExpectUndoAndRedo(const Snapshot& before, const Snapshot& after) {
    // Undo, redo and undo again: the third pass shows that redo left a usable record behind. The
    // sketch ends in the state before the move, which callers rely on for their later checks.
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_TRUE(Take() == before) << "undo puts every moved object and its dependents back";
    ASSERT_EQ(UndoOrRedo(false), 0);
    EXPECT_TRUE(Take() == after) << "redo moves them again";
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_TRUE(Take() == before) << "and undo again";
  }

  ParameterKindServices parameters_;
};

TEST_F(MotionUndoTest, FreePointsAndEverythingBuiltOnThemGoBackExactly) {
  GObj* a = FreePoint(10, 20);
  GObj* b = FreePoint(90, 40);
  GObj* c = FreePoint(200, 200);
  GObj* segment = Segment(a, b);
  GObj* middle = Build(1, {segment});
  GObj* circle = Circle(c, a);
  GObj* onCircle = OnPath(circle, 0.25);
  GObj* polygon = Polygon({a, b, c, onCircle});
  const Snapshot before = Take();
  Select({a, c});
  // The step is recorded before the drags because it has to hold the old positions; recorded
  // afterwards, it would hold the new ones and undo would change nothing.
  ASSERT_EQ(Record({{a, kMovedDirectly}, {c, kMovedDirectly}}, {a, c}), 0);
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消移动点(&U)");
  Drag(a, 13.125, -7.5);
  Drag(c, 180.0625, 240.25);
  const Snapshot after = Take();
  // The dependents must really have moved, or the comparison after undo would pass without proving
  // anything about them.
  ASSERT_NE(before.geometry.at(middle), after.geometry.at(middle));
  ASSERT_NE(before.geometry.at(onCircle), after.geometry.at(onCircle));
  ASSERT_NE(before.geometry.at(polygon), after.geometry.at(polygon));
  ExpectUndoAndRedo(before, after);
  EXPECT_EQ(X(a), 10);
  EXPECT_EQ(Y(a), 20);
  // Undo selects the objects the move started from.
  EXPECT_EQ(Selection_Count(), 2u);
  // kNoLink marks an object outside the selection; the last object of the selection must therefore
  // have some other value here.
  EXPECT_NE(a->nextSelected, kNoLink);
  EXPECT_NE(c->nextSelected, kNoLink);
}

// The record of each kind is measured before it is written, so that one
// block holds the records of all moved objects.
TEST_F(MotionUndoTest, AGeometryRecordMeasuresWhatItsKindWrites) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(30, 0);
  GObj* c = FreePoint(0, 40);
  // The expected sizes are worked out by hand: a point has two doubles, 16 bytes, and a polygon 4
  // bytes plus 16 for each vertex, so 52 for three vertices and 84 for five.
  const struct {
    GObj* object;
    size_t bytes;
  } cases[] = {
      {a, 16},
      {Segment(a, b), 32},
      {Circle(a, b), 24},
      {Polygon({a, b, c}), 4 + 3 * 16},
      {Polygon({a, b, c, FreePoint(-5, 5), FreePoint(-9, 9)}), 4 + 5 * 16},
      {Parameter(3), 8},
  };
  for (const auto& [object, bytes] : cases) {
    EXPECT_EQ(GeometryRecordBytes(object), bytes) << "kind " << object->kind;
    // The buffer is larger than the largest case, 84 bytes, so the length reported afterwards is
    // what the kind wrote and not a limit set by the room.
    std::vector<uint8_t> buffer(256);
    GeometryTransfer store{GeometryTransferMode::kStore, buffer.data(), buffer.size(), 0};
    ASSERT_EQ(KindDescriptorOf(object)->transferGeometry(object, store), 0);
    EXPECT_EQ(store.length, bytes);
  }
}

TEST_F(MotionUndoTest, EachOfManyMovedObjectsTakesBackItsOwnRecord) {
  std::vector<GObj*> points;
  // The value's record is 8 bytes and a point's 16. A walk that took one size for all records
  // would give the 50 points after the value the wrong bytes.
  for (int i = 0; i < 150; ++i) points.push_back(FreePoint(i, -i));
  // A value with a record of another size between them.
  GObj* value = Parameter(1);
  for (int i = 0; i < 50; ++i) points.push_back(FreePoint(1000 + i, i));
  const Snapshot before = Take();
  for (GObj* p : points) p->motionState = kMovedDirectly;
  value->motionState = kValueChanged;
  ASSERT_EQ(RecordMotionUndo(UndoDescription{kUndoMovedAlso, kNoDisplayCode, false, nullptr}, nullptr), 0);
  for (GObj* p : points) p->motionState = kNotMoving;
  value->motionState = kNotMoving;
  // Each point goes to a place of its own, so a mixed-up record shows. Point 2 goes from (2, -2)
  // to (5, -9), point 150 from (1000, 0) to (2001, -525).
  for (size_t i = 0; i < points.size(); ++i) Drag(points[i], X(points[i]) * 2 + 1, Y(points[i]) - 3.5 * i);
  SetNumber(value, 7);
  const Snapshot after = Take();
  ExpectUndoAndRedo(before, after);
}

TEST_F(MotionUndoTest, APointDraggedAlongItsPathTakesItsParameterFromWhereItIsPutBack) {
  GObj* centre = FreePoint(100, 100);
  GObj* circle = Circle(centre, FreePoint(150, 100));
  GObj* q = OnPath(circle, 0.3);
  GObj* spoke = Segment(q, centre);
  const Snapshot before = Take();
  const double x = X(q);
  const double y = Y(q);
  // With kMovedDirectly the position is what undo puts back, and the parameter is worked out from
  // it. With kMovedFreeParameter, as in the next test, the block itself is kept.
  ASSERT_EQ(Record({{q, kMovedDirectly}}, {q}), 0);
  // The drag puts it off the path; it is moved onto its nearest place there.
  Drag(q, 40, 160);
  // The place nearest to (40, 160) on the circle of radius 50 around (100, 100) is about (64.6,
  // 135.4), clearly away from the start.
  ASSERT_GT(std::abs(X(q) - x), 10);
  const Snapshot after = Take();
  ASSERT_EQ(UndoOrRedo(true), 0);
  // The block comes from the position put back: the same place on the path,
  // to rounding.
  EXPECT_NEAR(X(q), x, 1e-9);
  EXPECT_NEAR(Y(q), y, 1e-9);
  ParameterBlock block;
  ASSERT_TRUE(ReadParameterBlock(q, block));
  ParameterBlock original;
  // The saved words are copied into a block so that both can be read by the same accessor. The
  // comparison needs a tolerance, which is why this test does not use ExpectUndoAndRedo.
  std::memcpy(original.words, before.blocks.at(q).data(), sizeof(original.words));
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(ParameterBlock_Double(block, i), ParameterBlock_Double(original, i), 1e-12);
  // The segment on it follows.
  PointD a;
  PointD b;
  // The segment was built from q to the centre, so its first end is the one that must match q.
  ASSERT_TRUE(ObjectKindServicesInUse().LineThrough(spoke, a, b));
  EXPECT_NEAR(a.x, x, 1e-9);
  EXPECT_NEAR(a.y, y, 1e-9);
  ASSERT_EQ(UndoOrRedo(false), 0);
  Snapshot redone = Take();
  EXPECT_EQ(redone.geometry.at(q), after.geometry.at(q)) << "redo exchanges the dragged position back in";
  EXPECT_EQ(redone.blocks.at(q), after.blocks.at(q));
}

TEST_F(MotionUndoTest, APointRidingAMovingPathGetsItsOwnParameterBack) {
  GObj* centre = FreePoint(100, 100);
  GObj* through = FreePoint(160, 100);
  GObj* circle = Circle(centre, through);
  GObj* q = OnPath(circle, 0.1);
  GObj* spoke = Segment(q, centre);
  (void)spoke;
  const Snapshot before = Take();
  // Both dragged: the centre moves the circle, and the point on it is moved
  // along the circle at the same time.
  ASSERT_EQ(Record({{centre, kMovedDirectly}, {q, kMovedFreeParameter}}, {centre, q}), 0);
  // The circle changes its size as well as its place: the point it passes through stays at (160,
  // 100), so the radius goes from 60 to about 42.4.
  Drag(centre, 130, 70);
  Drag(q, 300, 300);
  const Snapshot after = Take();
  // Makes sure the drag changed the parameter; if it had not, getting it back would show nothing.
  ASSERT_NE(before.blocks.at(q), after.blocks.at(q));
  // The block is swapped word for word, so both ways come out exact.
  ExpectUndoAndRedo(before, after);
}

TEST_F(MotionUndoTest, AParameterAnAnimationChangedTakesItsValueBack) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* segment = Segment(a, b);
  GObj* t = Parameter(0.25);
  GObj* atValue = Build(kPointAtValueRow, {t, segment});
  ASSERT_EQ(atValue->defined, 1);
  // The value is the fraction along the segment from (0, 0) to (100, 0): 0.25 gives x = 25, and
  // 0.75 below gives 75.
  EXPECT_NEAR(X(atValue), 25, 1e-9);
  const Snapshot before = Take();
  ASSERT_EQ(Record({{t, kValueChanged}}, {t}), 0);
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消移动参数(&U)");
  SetNumber(t, 0.75);
  EXPECT_NEAR(X(atValue), 75, 1e-9);
  const Snapshot after = Take();
  // Read after SetNumber, so only the undo, the redo and the second undo are counted, three in
  // all.
  const int setsBefore = parameters_.sets;
  ExpectUndoAndRedo(before, after);
  EXPECT_EQ(parameters_.sets - setsBefore, 3) << "one set each way";
  EXPECT_EQ(Number(t), 0.25);
  EXPECT_NEAR(X(atValue), 25, 1e-9);
}

TEST_F(MotionUndoTest, AnObjectBothDraggedAndAnimatedIsKeptAsGeometryAndAsValue) {
  GObj* t = Parameter(2);
  GObj* p = FreePoint(5, 5);
  const Snapshot before = Take();
  // One state covers both kinds of change: t needs a geometry record and a value record, while p
  // needs only geometry.
  ASSERT_EQ(Record({{t, kMovedAndValueChanged}, {p, kMovedBox}}, {}), 0);
  // Two objects listed; the value and the geometry records follow.
  UndoRecord* record = sketch_->undoHead;
  std::vector<uint8_t> types;
  // Walks the sections from the first to the end marker. The marker is the only way out of the
  // loop, so the record must end with one.
  for (uint8_t* s = FirstSection(record);; s = NextSection(s)) {
    uint8_t type = 0;
    size_t length = 0;
    uint8_t* data = nullptr;
    ReadSectionHeader(s, type, length, data);
    types.push_back(type);
    if (type == kUndoMovedAlso) {
      // t is listed once although it has records in two sections, hence room for two objects and
      // not three.
      EXPECT_EQ(length, UndoObjectBytes(2));
    }
    if (type == kUndoEndMarker) break;
  }
  EXPECT_EQ(types,
            (std::vector<uint8_t>{kUndoMovedAlso, kUndoMovedGeometry, kUndoMovedParameterValues, kUndoEndMarker}))
      << "an empty chain selects nothing afterwards";
  SetNumber(t, -4);
  Drag(p, 6, 7);
  const Snapshot after = Take();
  ExpectUndoAndRedo(before, after);
}

bool g_refuseToWrite = false;
int32_t BoundsUnlessRefused(GObj* object, GeometryTransfer& transfer) {
  // Only writing is refused. Measuring still gives the record its size, so room is set aside that
  // then stays unwritten.
  if (g_refuseToWrite && transfer.mode == GeometryTransferMode::kStore) return 39;
  return GObj_TransferBounds(object, transfer);
}

TEST_F(MotionUndoTest, ARecordItsKindCannotWriteKeepsItsRoomSoTheOthersAreFound) {
  KindOperations refusing;
  refusing.transferGeometry = &BoundsUnlessRefused;
  RegisterKindOperations(KindId{kValueKind}, refusing);
  GObj* value = Parameter(1);
  GObj* p = FreePoint(3, 4);
  const Rect16 bounds = value->bounds;
  // The refusal lasts only while recording; undo and redo run with the kind answering normally.
  g_refuseToWrite = true;
  const int32_t recorded = Record({{value, kValueChanged}, {p, kMovedDirectly}}, {p});
  g_refuseToWrite = false;
  // One kind's failure to write does not fail the step; the other objects are still recorded.
  ASSERT_EQ(recorded, 0);
  Drag(p, 30, 40);
  SetNumber(value, 2);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(X(p), 3);
  EXPECT_EQ(Y(p), 4);
  // The value comes back although its geometry was not written, because values are kept in a
  // section of their own.
  EXPECT_EQ(Number(value), 1);
  EXPECT_EQ(value->bounds, bounds) << "nothing was exchanged for the record that was not written";
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(X(p), 30);
  EXPECT_EQ(Number(value), 2);
}

// The moving-object set is asked for the moving states first and let go
// afterwards, also when the record cannot be had.
int g_builds = 0;
int g_invalidations = 0;
// The routines below capture nothing and reach the object through this pointer, so it must be set
// before they can run.
GObj* g_marked = nullptr;

TEST_F(MotionUndoTest, TheMovingSetIsBuiltBeforeTheRecordAndLetGoAfter) {
  GObj* p = FreePoint(1, 2);
  g_builds = g_invalidations = 0;
  g_marked = p;
  // The object is not marked as moving until the first routine runs. If the record were made
  // before that call, it would miss the object and the undo below would not restore it.
  SetMovingSetRoutines({[] {
                          ++g_builds;
                          g_marked->motionState = kMovedDirectly;
                        },
                        [] {
                          ++g_invalidations;
                          g_marked->motionState = kNotMoving;
                        }});
  const Snapshot before = Take();
  ASSERT_EQ(RecordMotionUndo(UndoDescription{kUndoMovedAlso, kNoDisplayCode, false, nullptr}, nullptr), 0);
  EXPECT_EQ(g_builds, 1);
  EXPECT_EQ(g_invalidations, 1);
  EXPECT_EQ(p->motionState, kNotMoving);
  Drag(p, 50, 60);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(Take() == before) << "the states the set gave were recorded";
  // The sweep takes an empty undo list as proof that a failed attempt recorded nothing, so the
  // step made above has to go first.
  ClearUndoHistory(sketch_);

  const int failures = SweepHeapFailures([&](int64_t) {
    const int invalidations = g_invalidations;
    const int32_t result = RecordMotionUndo(UndoDescription{kUndoMovedAlso, kNoDisplayCode, false, nullptr}, nullptr);
    // The set must be let go exactly once per attempt, whether it succeeded or ran out of memory;
    // otherwise the object would stay marked as moving.
    EXPECT_EQ(g_invalidations, invalidations + 1);
    if (result == 0) {
      EXPECT_NE(sketch_->undoHead, nullptr);
    } else {
      EXPECT_EQ(result, kErrOutOfMemory);
      EXPECT_EQ(sketch_->undoHead, nullptr) << "nothing is recorded";
    }
  });
  // At least one attempt must have failed, or the out-of-memory branch was never tried.
  EXPECT_GE(failures, 1);
}

}  // namespace
}  // namespace vgp::testing
