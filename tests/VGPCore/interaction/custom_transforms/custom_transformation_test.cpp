// Custom transformations: the pair's validation with the sampling of the map,
// defining, applying and editing them through their commands, the watches on
// their points, the Transform menu's count, and record 9009.

#include <ostream>
#include <string>
#include <vector>

#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/document/file/custom_transformation_stream.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/interaction/custom_transforms/transformation_records.h"
#include "VGPCore/interaction/custom_transforms/transformation_validation.h"
#include "VGPCore/interaction/custom_transforms/user_string_table.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/interaction_fixture.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/points/point_object.h"
#include "support/fake_picture_layer.h"
#include "support/free_picture.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

constexpr int32_t kDefineExecute = 73;
constexpr int32_t kEditExecute = 74;
constexpr int32_t kEditTransformationsRow = 137;

class CustomTransformationTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    ASSERT_TRUE(StreamTable_Create());
    // A map that halves the way to a fixed point: pre-image a, image m, the
    // midpoint of the segment from a to c, each step built on the one before.
    a_ = Point(100, 100);
    c_ = Point(500, 300);
    segment_ = Segment(a_, c_);
    m_ = Build(kMidpointRow, {segment_});
  }
  void TearDown() override {
    StreamTable_Destroy();
    InteractionTest::TearDown();
  }
  // Defines a_ -> m_ under the name, with the selection in the given order.
  CustomTransformation* Define(std::u16string name, GObj* first, GObj* second) {
    Select({first, second});
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(std::move(name));
    CommandExecuteHandlerAt(kDefineExecute)(0);
    return CustomTransformationAt(sketch_, CountCustomTransformations(sketch_) - 1);
  }
  static size_t ObjectCount(const Sketch* s) {
    size_t n = 0;
    for (const GObj* o = s->firstObject; o; o = o->nextInOrder) ++n;
    return n;
  }
  // The page as Save writes it.
  std::vector<uint8_t> Saved() {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    EXPECT_EQ(SketchFile_SavePage(h, sketch_, kSaveCurrent, false), 0);
    std::vector<uint8_t> bytes(1 << 20, 0);
    size_t size = 0;
    EXPECT_EQ(Stream_CopyContents(h, bytes.data(), bytes.size(), size), 0);
    bytes.resize(size);
    Stream_CloseMemory(h);
    return bytes;
  }
  bool Shown(int32_t code) const {
    const std::string needle = "ShowErrorMessage";
    for (const std::string& call : host_.calls) {
      std::u16string text;
      if (call.rfind(needle, 0) == 0 && Error_GetText(code, text) && call.find(Utf8(text)) != std::string::npos)
        return true;
    }
    return false;
  }

  GObj* a_ = nullptr;
  GObj* c_ = nullptr;
  GObj* segment_ = nullptr;
  GObj* m_ = nullptr;
};

TEST_F(CustomTransformationTest, APairDefinesAMapInEitherOrderAndAnUnrelatedPairDoesNot) {
  std::vector<GObj*> chain;
  bool reversed = true;
  EXPECT_TRUE(ValidateCustomTransformation(&reversed, a_, m_, kCheckRead, &chain));
  EXPECT_FALSE(reversed);
  EXPECT_EQ(chain, (std::vector<GObj*>{a_, segment_, m_}));
  EXPECT_TRUE(ValidateCustomTransformation(&reversed, m_, a_, kCheckRead, nullptr));
  EXPECT_TRUE(reversed);
  // Without the reversal the backward pair is no map.
  EXPECT_FALSE(ValidateCustomTransformation(nullptr, m_, a_, kCheckRead, nullptr));
  // A point and a segment are of different kinds.
  EXPECT_FALSE(ValidateCustomTransformation(nullptr, a_, segment_, kCheckApply, nullptr));
  // Two unrelated points say so when applying.
  GObj* other = Point(50, 50);
  EXPECT_FALSE(ValidateCustomTransformation(nullptr, other, m_, kCheckApply, nullptr));
  EXPECT_TRUE(Shown(kTransformationUnrelated));
}

// Sampling moves the driver over the window and puts it back exactly, also
// over a window without width or height, which once sampled for ever.
TEST_F(CustomTransformationTest, SamplingFindsTheImageMovingAndRestoresTheDriverOverAnyWindow) {
  const PointD before = PointPosition(a_);
  const PointD image = PointPosition(m_);
  std::vector<GObj*> chain{a_, segment_, m_};
  for (Rect16 window : {Rect16{0, 0, 800, 600}, Rect16{300, 200, 300, 200}, Rect16{0, 100, 800, 100}}) {
    sketch_->visibleRect = window;
    EXPECT_EQ(SampleImageMotion(chain), ImageMotion::kMoves);
    EXPECT_EQ(PointPosition(a_).x, before.x);
    EXPECT_EQ(PointPosition(a_).y, before.y);
    EXPECT_EQ(PointPosition(m_).x, image.x);
    EXPECT_EQ(PointPosition(m_).y, image.y);
    EXPECT_TRUE(m_->defined);
  }
}

TEST_F(CustomTransformationTest, DefiningInEitherSelectionOrderGivesTheSameMapAndATakenNameIsAskedAgain) {
  CustomTransformation* first = Define(u"half", a_, m_);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->preImage, a_);
  EXPECT_EQ(first->image, m_);
  EXPECT_EQ(std::u16string(first->name), u"half");

  // The same pair again: asked first (yes), then "half" is taken and the
  // name dialog comes back until a free name is given.
  host_.messageAnswers.push_back(true);
  host_.dialogAnswers.push_back(true);
  host_.dialogTexts.push_back(u"half");
  CustomTransformation* second = Define(u"half again", m_, a_);
  ASSERT_EQ(CountCustomTransformations(sketch_), 2);
  EXPECT_EQ(second->preImage, a_);
  EXPECT_EQ(second->image, m_);
  EXPECT_EQ(std::u16string(second->name), u"half again");
  EXPECT_TRUE(Shown(kTransformationNameTaken));

  // Refusing the question about an identical map defines nothing.
  host_.messageAnswers.push_back(false);
  Select({a_, m_});
  CommandExecuteHandlerAt(kDefineExecute)(0);
  EXPECT_EQ(CountCustomTransformations(sketch_), 2);
}

TEST_F(CustomTransformationTest, TheProposedNameUsesShownLabelsElseTheFirstFreeNumber) {
  Select({a_, m_});
  host_.dialogAnswers.push_back(false);
  CommandExecuteHandlerAt(kDefineExecute)(0);
  ASSERT_FALSE(host_.calls.empty());
  EXPECT_EQ(host_.calls.back(), "RunTransformationNameDialog 变换 1");
  SetUserLabel(a_, u"A", false);
  SetUserLabel(m_, u"M", false);
  ShowObjectLabel(a_, true, nullptr, false);
  ShowObjectLabel(m_, true, nullptr, false);
  Select({a_, m_});
  host_.dialogAnswers.push_back(false);
  CommandExecuteHandlerAt(kDefineExecute)(0);
  EXPECT_EQ(host_.calls.back(), "RunTransformationNameDialog A → M 变换");
}

// A chain of transformation steps is replayed step by step on each target.
TEST_F(CustomTransformationTest, AChainOfTransformationStepsIsReplayedOnEachSelectedPointAsOneUndoStep) {
  GObj* mirror = Segment(Point(0, 300), Point(800, 300));
  GObj* reflected = Build(kReflectionRow, {a_, mirror});
  ASSERT_NE(reflected, nullptr);
  ASSERT_NE(Define(u"mirror", a_, reflected), nullptr);
  GObj* p = Point(300, 500);
  GObj* q = Point(100, 450);
  Select({p, q});
  const size_t before = ObjectCount(sketch_);
  ApplyCustomTransformation(0);
  ASSERT_EQ(ObjectCount(sketch_), before + 2);
  GObj* image = sketch_->lastObject;
  EXPECT_EQ(image->constraint, kReflectionRow);
  EXPECT_NEAR(PointPosition(image).x, 100, 1e-9);
  EXPECT_NEAR(PointPosition(image).y, 150, 1e-9);
  EXPECT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(ObjectCount(sketch_), before);
}

// Ordinary constructions are not replayed step by step: each target gets one
// image that moves the pre-image point to it (a point) or along it (a path),
// and puts the map's own points back where they were.
TEST_F(CustomTransformationTest, AChainOfOrdinaryConstructionsGivesImagesThatFollowTheirSources) {
  ASSERT_NE(Define(u"half", a_, m_), nullptr);
  GObj* p = Point(300, 500);
  GObj* path = Segment(Point(100, 500), Point(200, 550));
  path->color = 0x00123456;
  path->style[0] = 3;
  Select({p, path});
  const size_t before = ObjectCount(sketch_);
  ApplyCustomTransformation(0);
  ASSERT_EQ(ObjectCount(sketch_), before + 2);
  GObj* locus = sketch_->lastObject;
  EXPECT_EQ(locus->constraint, kPathImageRow);
  EXPECT_EQ(locus->kind, kPointArrayKind);
  EXPECT_TRUE(locus->defined);
  // The path's image looks like the path.
  EXPECT_EQ(locus->color, path->color);
  EXPECT_EQ(locus->style[0], path->style[0]);
  GObj* image = locus->previousInOrder;
  EXPECT_EQ(image->constraint, kPointImageRow);
  EXPECT_EQ(image->kind, kPointKind);
  ASSERT_TRUE(image->defined);
  EXPECT_NEAR(X(image), (300 + 500) / 2.0, 1e-9);
  EXPECT_NEAR(Y(image), (500 + 300) / 2.0, 1e-9);
  // The map's points are where they were.
  EXPECT_EQ(X(a_), 100);
  EXPECT_EQ(Y(a_), 100);
  EXPECT_NEAR(X(m_), 300, 1e-9);
  EXPECT_NEAR(Y(m_), 200, 1e-9);

  // The image follows its source, and the map's points stay.
  Drag(p, 100, 100);
  EXPECT_NEAR(X(image), 300, 1e-9);
  EXPECT_NEAR(Y(image), 200, 1e-9);
  EXPECT_NEAR(X(m_), 300, 1e-9);
  // It follows a change of the map too; moving the pre-image changes nothing.
  Drag(c_, 100, 500);
  EXPECT_NEAR(X(image), 100, 1e-9);
  EXPECT_NEAR(Y(image), 300, 1e-9);
  Drag(a_, 50, 50);
  EXPECT_NEAR(X(image), 100, 1e-9);
  EXPECT_EQ(X(a_), 50);

  EXPECT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(ObjectCount(sketch_), before);
}

TEST_F(CustomTransformationTest, APictureBecomesATracedMeshAsOneUndoStep) {
  FakePictureLayer layer;
  InstallPictureLayer(&layer);
  SharedDataTable* table = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
  InstallPictureTable(table);
  const int32_t handle = PictureTable_Intern(PictureData_Create(FakePictureLayer::Make(8, 4, 0xFF00FF00)), false);
  const double transform[6] = {10, 0, 300, 0, 10, 400};
  GObj* picture = CreateFreePicture(handle, transform, 0, 0, true);
  ASSERT_NE(picture, nullptr);

  ASSERT_NE(Define(u"half", a_, m_), nullptr);
  Select({picture});
  const size_t before = ObjectCount(sketch_);
  ApplyCustomTransformation(0);
  ASSERT_EQ(ObjectCount(sketch_), before + 1);
  GObj* traced = sketch_->lastObject;
  EXPECT_EQ(traced->constraint, kPictureImageRow);
  EXPECT_EQ(PictureLocus_SourcePicture(traced), picture);
  ASSERT_TRUE(traced->defined);
  // Halfway to c = (500, 300): the picture's 80 x 40 units become 40 x 20.
  EXPECT_EQ(traced->bounds, (Rect16{400, 350, 441, 371}));
  EXPECT_EQ(PictureLocus_Cells(traced)[0].colour, 0xFF00FF00u);
  EXPECT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(ObjectCount(sketch_), before);

  // The picture gives its pixels back before the table goes.
  Selection_Clear();
  DestroyObject(picture, true, true);
  PictureTable_EndSave();
  PictureRegistry_Free();
  SharedDataTable_Destroy(table);
  InstallPictureTable(nullptr);
  InstallPictureLayer(nullptr);
}

TEST_F(CustomTransformationTest, ObjectsOfTheMapItselfAreNotTransformedButItsPointsAre) {
  ASSERT_NE(Define(u"half", a_, m_), nullptr);
  Select({segment_});
  const size_t before = ObjectCount(sketch_);
  ApplyCustomTransformation(0);
  EXPECT_EQ(ObjectCount(sketch_), before);
  EXPECT_TRUE(Shown(kTransformationExcludedOne));
  // A point of a map's own chain is a point like any other.
  GObj* reflected = Build(kReflectionRow, {a_, Segment(Point(0, 300), Point(800, 300))});
  ASSERT_NE(Define(u"mirror", a_, reflected), nullptr);
  ASSERT_EQ(CountCustomTransformations(sketch_), 2);
  Select({reflected});
  host_.calls.clear();
  ApplyCustomTransformation(1);
  // Reflecting the image back gives the pre-image itself, which the core
  // reuses rather than building it twice; the point is not refused.
  EXPECT_FALSE(Shown(kTransformationExcludedOne));
}

TEST_F(CustomTransformationTest, DeletingAPointOfTheMapRemovesItAndTheMenuFollows) {
  ASSERT_NE(Define(u"half", a_, m_), nullptr);
  int32_t enabled = 0;
  const CommandState edit = StateOf(kEditTransformationsRow, &enabled);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(edit.executeIndex, kEditExecute);
  // Destroyed as a deletion destroys it: out of the selection first.
  Selection_Clear();
  DestroyObject(m_, true, true);
  m_ = nullptr;
  EXPECT_EQ(CountCustomTransformations(sketch_), 0);
  StateOf(kEditTransformationsRow, &enabled);
  EXPECT_EQ(enabled, 0);
}

TEST_F(CustomTransformationTest, TheEditorRenamesReordersAndDropsMapsAndRefusesABlankName) {
  ASSERT_NE(Define(u"one", a_, m_), nullptr);
  host_.messageAnswers.push_back(true);
  ASSERT_NE(Define(u"two", a_, m_), nullptr);
  host_.messageAnswers.push_back(true);
  ASSERT_NE(Define(u"three", a_, m_), nullptr);
  ASSERT_EQ(CountCustomTransformations(sketch_), 3);
  host_.dialogAnswers.push_back(true);
  host_.dialogEdits.push_back([](int kind, void* record) {
    ASSERT_EQ(kind, kDialogCustomTransformation);
    auto& table = *static_cast<UserStringTable*>(record);
    ASSERT_EQ(table.count, 3);
    // A blank name is refused and the buffer holds the old one again.
    char16_t blank[kUserStringUnits] = u"   ";
    EXPECT_EQ(table.checkName(table.values[0], blank, table.userData), 0);
    EXPECT_EQ(std::u16string(blank), u"one");
    // Drop "two", put "three" first and rename it.
    table.values[1] = table.values[2];
    std::copy_n(u"3", 2, table.names[1]);
    std::swap(table.values[0], table.values[1]);
    std::swap_ranges(table.names[0], table.names[0] + kUserStringUnits, table.names[1]);
    table.count = 2;
    table.onSelect(table.values[0], table.userData);
  });
  CommandExecuteHandlerAt(kEditExecute)(0);
  ASSERT_EQ(CountCustomTransformations(sketch_), 2);
  EXPECT_EQ(std::u16string(CustomTransformationAt(sketch_, 0)->name), u"3");
  EXPECT_EQ(std::u16string(CustomTransformationAt(sketch_, 1)->name), u"one");
  // The highlight of the chosen map's points is gone after the dialog.
  EXPECT_EQ(a_->drawFlags & 1, 0);
  EXPECT_EQ(m_->drawFlags & 1, 0);
}

// --- a point going inside an undo step ------------------------------------------------------

// Three maps: "one" and "three" on a pair of their own, "half" between them on
// a_ -> m_, so that a map that comes back must find its place in the middle.
class TransformationUndoTest : public CustomTransformationTest {
 protected:
  void SetUp() override {
    CustomTransformationTest::SetUp();
    p_ = Point(600, 100);
    q_ = Build(kMidpointRow, {Segment(p_, Point(700, 500))});
    b_ = Point(300, 450);
    ASSERT_NE(Define(u"one", p_, q_), nullptr);
    ASSERT_NE(Define(u"half", a_, m_), nullptr);
    host_.messageAnswers.push_back(true);
    ASSERT_NE(Define(u"three", p_, q_), nullptr);
    Selection_Clear();
  }
  void TearDown() override {
    InstallPlatformServices(&platform_);
    CustomTransformationTest::TearDown();
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (CustomTransformation* n = CustomTransformations(sketch_); n; n = n->next) names.emplace_back(n->name);
    return names;
  }
  std::vector<CustomTransformation*> Nodes() const {
    std::vector<CustomTransformation*> nodes;
    for (CustomTransformation* n = CustomTransformations(sketch_); n; n = n->next) nodes.push_back(n);
    return nodes;
  }
  // The page as Save writes it, with nothing selected: Undo selects what it
  // gives back.
  std::vector<uint8_t> PageBytes() {
    Selection_Clear();
    return Saved();
  }
  bool EditOffered() {
    int32_t enabled = 0;
    StateOf(kEditTransformationsRow, &enabled);
    return enabled != 0;
  }

  GObj* p_ = nullptr;
  GObj* q_ = nullptr;
  GObj* b_ = nullptr;
  RecordingPlatform clock_;
};

// Each way a point of a map leaves the sketch in one step of the user's: the
// objects selected (by their place in the fixture) and what is done to them.
enum class Way { kDelete, kCut, kMerge };
enum class Which { kA, kC, kSegment, kM, kP, kB };
struct PointGoing {
  const char* what;
  Way way;
  std::vector<Which> selected;
  // The names left on the list afterwards.
  std::vector<std::u16string> left;
};
void PrintTo(const PointGoing& c, std::ostream* out) { *out << c.what; }

constexpr int32_t kDeleteExecute = 21;

class PointGoingTest : public TransformationUndoTest, public ::testing::WithParamInterface<PointGoing> {
 protected:
  GObj* Object(Which which) const {
    switch (which) {
      case Which::kA:
        return a_;
      case Which::kC:
        return c_;
      case Which::kSegment:
        return segment_;
      case Which::kM:
        return m_;
      case Which::kP:
        return p_;
      case Which::kB:
        return b_;
    }
    return nullptr;
  }
  void Go(const PointGoing& c) {
    Selection_Clear();
    for (Which which : c.selected) Selection_Add(Object(which));
    switch (c.way) {
      case Way::kDelete:
        CommandExecuteHandlerAt(kDeleteExecute)(0);
        break;
      case Way::kCut:
        Command_Cut(0);
        break;
      case Way::kMerge:
        InstallPlatformServices(&clock_);
        EXPECT_EQ(FinishedAfter(Command_Merge(kMergePoints)), 0);
        break;
    }
  }
};

TEST_P(PointGoingTest, UndoGivesTheMapBackInItsPlaceAndRedoTakesItAgain) {
  const PointGoing& c = GetParam();
  const std::vector<std::u16string> all{u"one", u"half", u"three"};
  const std::vector<CustomTransformation*> nodes = Nodes();
  const std::vector<uint8_t> before = PageBytes();
  UndoRecord* head = sketch_->undoHead;
  Go(c);
  ASSERT_NE(sketch_->undoHead, head) << "a step of its own";
  EXPECT_EQ(Names(), c.left);
  EXPECT_EQ(EditOffered(), !c.left.empty());
  const std::vector<uint8_t> after = PageBytes();
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Names(), all) << "round " << round;
    EXPECT_EQ(Nodes(), nodes) << "round " << round;
    EXPECT_TRUE(PageBytes() == before) << "round " << round;
    EXPECT_TRUE(EditOffered());
    ASSERT_EQ(UndoOrRedo(false), 0);
    EXPECT_EQ(Names(), c.left) << "round " << round;
    EXPECT_TRUE(PageBytes() == after) << "round " << round;
    EXPECT_EQ(EditOffered(), !c.left.empty());
  }
  // The maps given back still watch their points: the step done again by
  // hand takes them away again.
  ASSERT_EQ(UndoOrRedo(true), 0);
  Go(c);
  EXPECT_EQ(Names(), c.left);
}

const PointGoing kPointGoings[] = {
    {"the pre-image deleted", Way::kDelete, {Which::kA}, {u"one", u"three"}},
    {"the image deleted", Way::kDelete, {Which::kM}, {u"one", u"three"}},
    {"the segment the image is built on deleted", Way::kDelete, {Which::kSegment}, {u"one", u"three"}},
    {"the segment's other end deleted, taking the image", Way::kDelete, {Which::kC}, {u"one", u"three"}},
    {"every pre-image deleted at once", Way::kDelete, {Which::kA, Which::kP}, {}},
    {"the image cut", Way::kCut, {Which::kM}, {u"one", u"three"}},
    {"the pre-image merged into another point", Way::kMerge, {Which::kA, Which::kB}, {u"one", u"three"}},
};
INSTANTIATE_TEST_SUITE_P(EachWay, PointGoingTest, ::testing::ValuesIn(kPointGoings),
                         [](const ::testing::TestParamInfo<PointGoing>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A map whose point goes for good goes with it: once the step that holds
// the point is dropped with the history, the map no longer watches the point
// that stayed.
TEST_F(TransformationUndoTest, AMapLeavesForGoodWithAPointDestroyedWithItsStep) {
  const CustomTransformation* half = Nodes()[1];
  const auto watchedByHalf = [&] {
    for (ObserverEntry* e = *ObjectObservers(a_); e; e = e->next) {
      if (!e->fired && e->data == half) return true;
    }
    return false;
  };
  ASSERT_TRUE(watchedByHalf());
  Select({m_});
  CommandExecuteHandlerAt(kDeleteExecute)(0);
  ASSERT_EQ(Names(), (std::vector<std::u16string>{u"one", u"three"}));
  ClearUndoHistory(sketch_);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"three"}));
  EXPECT_FALSE(watchedByHalf());
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  // The others still follow their points.
  Select({p_});
  CommandExecuteHandlerAt(kDeleteExecute)(0);
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(EditOffered());
}

// A map whose image was made by a step of the history (a map read with the
// page, say) leaves the list when that step is undone and comes back with
// the point when it is redone.
TEST_F(TransformationUndoTest, UndoingTheMakingOfTheImageTakesTheMapAndRedoGivesItBack) {
  GObj* image = Build(kMidpointRow, {Segment(a_, Point(100, 500))});
  ASSERT_NE(image, nullptr);
  const UndoDescription made{kUndoCreated, kNoDisplayCode, false, nullptr};
  ASSERT_EQ(RecordSingleObjectUndo(made, kUndoCreated, image, false), 0);
  CustomTransformation* node = CustomTransformation_New(a_, image, u"read");
  ASSERT_TRUE(AddCustomTransformation(node));
  const std::vector<uint8_t> before = PageBytes();
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_FALSE(IsLinked(image));
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"half", u"three"}));
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"half", u"three", u"read"}));
  EXPECT_EQ(CustomTransformationAt(sketch_, 3), node);
  EXPECT_TRUE(PageBytes() == before);
}

// --- record 9009 ---------------------------------------------------------------------------

class TransformationRecordTest : public CustomTransformationTest {
 protected:
  // The sketch written and read back; the copy is destroyed at the end.
  Sketch* RoundTrip() {
    bytes_ = Saved();
    return Read(bytes_);
  }
  Sketch* Read(std::vector<uint8_t> bytes) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::move(bytes), h), 0);
    FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
    format.streamKind = kStreamKindPage;
    format.recordVersion = 4;
    Sketch* copy = nullptr;
    Sketch* previous = CurrentSketch();
    EXPECT_LT(SketchFile_Load(h, format, nullptr, false, nullptr, &copy), 20);
    Stream_CloseMemory(h);
    SetCurrentSketch(previous);
    if (copy) copies_.push_back(copy);
    return copy;
  }
  void TearDown() override {
    for (Sketch* s : copies_) Sketch_Destroy(s);
    SetCurrentSketch(sketch_);
    CustomTransformationTest::TearDown();
  }
  // The offset of the first 9009 record's payload in bytes_, or 0.
  size_t RecordAt() const {
    size_t at = 0;
    while (at + 8 <= bytes_.size()) {
      const uint32_t length = LoadLe(at);
      if (LoadLe(at + 4) == kTagCustomTransformation) return at + 8;
      at += 8 + length + (length & 1);
    }
    return 0;
  }
  uint32_t LoadLe(size_t at) const {
    return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 | uint32_t{bytes_[at + 3]} << 24;
  }
  void StoreLe(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t> bytes_;
  std::vector<Sketch*> copies_;
};

TEST_F(TransformationRecordTest, AMapWhoseImageIsTheLastObjectSurvivesWithA255UnitName) {
  // The image is the page's last object: its number equals the count read.
  ASSERT_EQ(sketch_->lastObject, m_);
  std::u16string name(254, u'名');
  name += u"\U0001D400";  // a pair that would straddle the 255th unit
  CustomTransformation* node = CustomTransformation_New(a_, m_, name);
  ASSERT_TRUE(AddCustomTransformation(node));
  EXPECT_EQ(std::u16string(node->name), std::u16string(254, u'名'));
  Sketch* copy = RoundTrip();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(CountCustomTransformations(copy), 1);
  const CustomTransformation* read = CustomTransformationAt(copy, 0);
  EXPECT_EQ(std::u16string(read->name), std::u16string(node->name));
  EXPECT_EQ(read->image, copy->lastObject);
  EXPECT_EQ(read->preImage, copy->firstObject);
}

TEST_F(TransformationRecordTest, BadRecordsAreIgnoredAndAnEmptyNameGetsTheDefault) {
  ASSERT_TRUE(AddCustomTransformation(CustomTransformation_New(a_, m_, u"half")));
  ASSERT_NE(RoundTrip(), nullptr);
  const size_t at = RecordAt();
  ASSERT_NE(at, 0u);
  const std::vector<uint8_t> good = bytes_;
  struct Case {
    const char* what;
    size_t offset;
    uint32_t value;
    int32_t expected;
  };
  const uint32_t count = 4;  // a, c, the segment and m
  const Case cases[] = {
      {"object number past the objects read", at + 4, count + 1, 0},
      {"object number 0", at, 0, 0},
      {"name longer than the record", at + 12, 0xFFFFFFF0u, 0},
      {"empty name", at + 12, 0, 1},
  };
  for (const Case& c : cases) {
    bytes_ = good;
    StoreLe(c.offset, c.value);
    Sketch* copy = Read(bytes_);
    ASSERT_NE(copy, nullptr) << c.what;
    EXPECT_EQ(CountCustomTransformations(copy), c.expected) << c.what;
    if (c.expected == 1) {
      SetCurrentSketch(copy);
      EXPECT_EQ(std::u16string(CustomTransformationAt(copy, 0)->name), u"变换 1") << c.what;
      SetCurrentSketch(sketch_);
    }
  }
}

TEST_F(TransformationRecordTest, AShortRecordReportsRecordShorter) {
  SketchStreamState state;
  state.sketch = sketch_;
  const uint8_t payload[19] = {};
  EXPECT_EQ(ReadCustomTransformation(state, payload, sizeof payload), 3);
}

}  // namespace
}  // namespace vgp::testing
