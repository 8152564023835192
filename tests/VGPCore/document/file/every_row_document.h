#pragma once
// A document that holds whatever the program can build: one object of every
// row of the construction table, each made from parents its genera template
// asks for (or by the command that makes it, for rows that need more than
// parents), buttons that ran, a parameter that moved, a table with rows,
// iterations, texts that quote objects, loci of curves and pictures, two
// pages and a custom tool; and its save and open through memory.
//
// The rows come from the table itself: a row that nothing here can build
// fails the coverage test until it is given parents or a maker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genera_templates.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_description.h"
#include "VGPCore/document/file/object_records.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/calculate/calculate_fixture.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/pictures/picture_kind.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "VGPCore/text/captions/step_caption.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/values/objects/parameters.h"
#include "platform/drawing/packed_dib.h"
#include "platform/drawing/picture_layer.h"
#include "platform/services/string_list_table.h"
#include "support/free_picture.h"

namespace vgp::testing {

namespace gt = genera_template;

constexpr int32_t kSegmentLengthRow = 43;
constexpr int32_t kNewCalculationArgument = 0x8000;
constexpr int32_t kPlotNewFunctionArgument = 0x8005;

// Rows that no command of the program makes and no file of this format
// holds; each says why.
const std::map<int32_t, const char*> kRowsNeverBuilt = {};

// Rows whose objects need their command's making (what they show comes with
// them, not from their parents): texts that quote, buttons and tables are
// made as the commands make them, in BuildUsedObjects.
inline bool MadeByCommand(int32_t row) {
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
  const std::optional<KindId> kind = FixedResultKind(record->resultKind);
  return row == kTextRow || (kind && (*kind == KindId{kButtonKind} || *kind == KindId{kTableKind}));
}

const std::vector<uint32_t> kPixels = {0xFF0000FF, 0x80FF0000, 0x00000000, 0xFF00FF00, 0xFFFFFFFF, 0x40102030};

// The picture layer is the test program's: a recording one for the core, the
// Qt one where pages are drawn.
class EveryRowDocumentBase : public CalculateTest {
 protected:
  virtual PictureLayer& Pictures() = 0;
  // A 3 x 2 picture of the fixture's pixels, made through the layer in use.
  PictureImage* MakeImage() {
    const std::vector<uint8_t> dib = WritePackedDib32(3, 2, kPixels.data(), 3, 0xFFFFFF);
    return Pictures().FromPackedDib(dib, 3, 2);
  }

  void SetUp() override {
    saved_ = GlobalPreferences();
    Prefs_SetDefaults(GlobalPreferences(), true);
    CalculateTest::SetUp();
    ASSERT_TRUE(StreamTable_Create());
    RegisterPictureKind();
    InstallPictureLayer(&Pictures());
    pictures_ = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
    InstallPictureTable(pictures_);
  }
  void TearDown() override {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    if (document_) {
      // The fixture's sketch is destroyed by the fixture, not the document.
      RemovePart(document_, 1, 0, false);
      CoreDocument_Destroy(document_);
      document_ = nullptr;
    }
    // The sketch's pictures go before their table, and the table before the
    // fixture counts what is left alive.
    Sketch* own = Sketch_Create(nullptr);
    SetCurrentSketch(own);
    Sketch_Destroy(sketch_);
    sketch_ = own;
    StreamTable_Destroy();
    PictureTable_EndSave();
    SharedDataTable_Destroy(pictures_);
    InstallPictureTable(nullptr);
    InstallPictureLayer(nullptr);
    CalculateTest::TearDown();
    GlobalPreferences() = saved_;
    WorkerPool_Teardown();
  }

  // The first object of the pool, in construction order, whose genus is the
  // code's (or either of a choice); not one of those taken already.
  GObj* Pick(uint16_t code, uint16_t other, const std::vector<GObj*>& taken) const {
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (std::find(taken.begin(), taken.end(), o) != taken.end() || !o->defined) continue;
      if (code == gt::kAny || GenusIsA(GenusRow{o->genus}, GenusRow{code}) ||
          (other != 0 && GenusIsA(GenusRow{o->genus}, GenusRow{other}))) {
        return o;
      }
    }
    return nullptr;
  }

  // Parents for a row by its genera template: each code in turn, a repeated
  // code twice; empty when the pool has nothing that fits.
  std::vector<GObj*> ParentsFor(int32_t row, int repeats) const {
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
    std::span<const uint16_t> codes = GeneraTemplate(record->generaTemplate);
    std::vector<GObj*> parents;
    if (codes.empty()) return parents;
    size_t at = 0;
    if (codes[0] == gt::kCountVariant) at = 3;
    while (at < codes.size() && codes[at] != gt::kEnd && codes[at] != gt::kStop) {
      const bool repeated = codes[at] == gt::kRepeat;
      if (repeated) ++at;
      if (at >= codes.size()) break;
      uint16_t code = codes[at], other = 0;
      size_t length = 1;
      if (code == gt::kChoice) {
        code = codes[at + 1];
        other = codes[at + 2];
        length = 3;
      }
      for (int i = 0; i < (repeated ? repeats : 1); ++i) {
        GObj* parent = Pick(code, other, parents);
        if (!parent) return {};
        parents.push_back(parent);
      }
      if (repeated) break;
      at += length;
    }
    return parents;
  }

  // A parameter block of the row's stream that the solver can read.
  static ListHandle BlockFor(int32_t row, const std::vector<GObj*>& parents) {
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
    const ParamStreamId stream = record->parameterStream;
    if (stream == ParamStreamId::kNone || stream == ParamStreamId::kButtonParameters) return 0;
    if (stream == ParamStreamId::kPathParameter) {
      const PathMethods* methods = parents.empty() ? nullptr : PathMethodsOf(parents[0]);
      if (!methods) return 0;
      return MakeParameterBlockList(methods->encodeParameter(parents[0], 0.375), methods->parameterWords);
    }
    if (TransformStreamLayout(stream) != 0) {
      TransformBlock block;
      block.angle.sin = 0.5;
      block.angle.cos = 0.8660254037844386;
      block.angle.angle = 0.5235987755982988;
      block.ratio = 0.75;
      block.first.pixels = block.first.value = 30;
      block.second.pixels = block.second.value = 20;
      ListHandle list = 0;
      if (!TransformBlock_MakeList(RawValue(record->namingClass), block, &list)) return 0;
      return list;
    }
    if (const int item = ListStreamItemBytes(stream); item != 0) {
      return MakeParameterBlockList(MakeSingleParameterBlock(0.5), static_cast<size_t>(item) / 4);
    }
    return 0;
  }

  // A new object of the row, defined; a repeated code is tried with three
  // parents, then two. Null when the pool cannot give it parents, or the
  // object made is an existing one (an intersection at a given point).
  GObj* BuildRow(int32_t row) {
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
    GObj* undefined = nullptr;
    for (int repeats : {3, 2, 1}) {
      const std::vector<GObj*> parents = ParentsFor(row, repeats);
      if (parents.empty() && record->generaTemplate != kNoTemplate) continue;
      ListHandle list = 0;
      for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&list, p));
      uint16_t flags = 0;
      GObj* object =
          CreateConstrainedObject(0, ConstraintRow{row}, list, nullptr, BlockFor(row, parents), true, false, &flags);
      if (!object) continue;
      if (flags != kCreatedNew) continue;
      RecomputeObject(object, nullptr, false);
      if (object->defined) {
        if (undefined) DestroyObject(undefined, true, true);
        return object;
      }
      // An undefined object is a state the program has too; it is kept when
      // no other count of parents gives a defined one.
      if (undefined) {
        DestroyObject(object, true, true);
      } else {
        undefined = object;
      }
    }
    return undefined;
  }

  // The pool: what the rows' templates pick their parents from, as a user
  // would have it on a page before constructing.
  void BuildPool() {
    GObj* a = Point(100, 100);
    GObj* b = Point(180, 120);
    GObj* c = Point(140, 200);
    GObj* d = Point(300, 260);
    GObj* e = Point(330, 40);
    Make(kSegmentRow, {a, b});
    Make(kSegmentRow, {d, e});
    Make(kCircleCentrePointRow, {a, c});
    Make(kCircleCentrePointRow, {b, d});
    Make(8, {a, b, c});
    Make(93, {a, b, c});
    Make(71, {b, c});
    Make(72, {c, a});
    TenPixelSystem();
    GObj* t = Parameter(2);
    Calculation({t}, Tokens("P0 * 3"));
    Function({t}, "P0 * x");
    PictureImage* image = MakeImage();
    ASSERT_NE(image, nullptr);
    const double place[6] = {1, 0, 250, 0, 1, 220};
    ASSERT_NE(CreateFreePicture(PictureTable_Intern(PictureData_Create(image), false), place), nullptr);
  }

  // Rows built: by the template, then the objects that need a command's
  // own making (buttons that ran, a table with rows, a text that quotes).
  std::set<int32_t> BuildEveryRow() {
    BuildPool();
    std::set<int32_t> built;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) built.insert(o->constraint);
    // Two passes: the second finds the parents the first one made.
    for (int pass = 0; pass < 2; ++pass) {
      for (int32_t row = 0; row < kConstraintRowCount; ++row) {
        if (built.count(row) || kRowsNeverBuilt.count(row) || MadeByCommand(row)) continue;
        if (GObj* object = BuildRow(row)) built.insert(object->constraint);
      }
    }
    return built;
  }

  // The objects that need a command's own making, in the state they have
  // after use: buttons of every type, some of which ran; a parameter that
  // moved; a table with rows; a text quoting a point.
  void BuildUsedObjects() {
    GObj* a = Point(420, 80);
    GObj* b = Point(480, 80);
    GObj* circle = Make(kCircleCentrePointRow, {a, b});
    GObj* on = OnPath(circle, 0.375);
    // Shown labels: the point the animate button moves, its circle, a free point.
    for (GObj* labelled : {on, circle, a}) {
      ASSERT_NE(labelled, nullptr);
      ShowObjectLabel(labelled, true, nullptr, false);
      ASSERT_EQ(labelled->label.shown, 1);
    }
    GObj* t = Parameter(1);
    ASSERT_TRUE(SetParameterValue(t, 3.75));
    RecomputeDependents(t);
    GObj* f = Function({t}, "P0 * x");
    GObj* g = Function({}, "x ^ 2");
    std::vector<GObj*> animated;
    ButtonCreateExtra extra;
    ASSERT_TRUE(BuildAnimationSettings({on, t}, &animated, &extra.settings));
    std::vector<GObj*> buttons;
    for (int32_t type = 0; type < kButtonTypeCount; ++type) {
      std::vector<GObj*> targets;
      switch (type) {
        case kHideButton:
        case kShowButton:
          targets = {circle};
          break;
        case kAnimateButton:
          targets = animated;
          break;
        case kMoveButton:
          targets = {a, b};
          break;
        case kScrollButton:
          targets = {a};
          break;
        case kPresentationButton:
          targets = {buttons[kHideButton], buttons[kShowButton]};
          break;
        case kSoundButton:
          targets = {f};
          break;
        case kTwoSoundButton:
          targets = {f, g};
          break;
        default:
          break;
      }
      GObj* button = Button_Create(type, targets, type == kAnimateButton ? &extra : nullptr, false, false);
      ASSERT_NE(button, nullptr) << "button type " << type;
      // Apart from each other, below the pool, where each face shows whole.
      const int16_t dx = static_cast<int16_t>(30 + 150 * (type % 5) - button->bounds.left);
      const int16_t dy = static_cast<int16_t>(660 + 40 * (type / 5) - button->bounds.top);
      button->bounds =
          Rect16{static_cast<int16_t>(button->bounds.left + dx), static_cast<int16_t>(button->bounds.top + dy),
                 static_cast<int16_t>(button->bounds.right + dx), static_cast<int16_t>(button->bounds.bottom + dy)};
      buttons.push_back(button);
    }
    // Buttons that ran: the circle hidden and shown again, then hidden.
    Button_Click(buttons[kHideButton]);
    Button_Click(buttons[kShowButton]);
    Button_Click(buttons[kHideButton]);
    Button_Click(buttons[kScrollButton]);

    GObj* length = Make(kSegmentLengthRow, {Make(kSegmentRow, {a, b})});
    GObj* table = Make(kTableRow, {length, t});
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Table_AddRow(TableObjectOf(table)), 1);
    ASSERT_EQ(Table_AddRow(TableObjectOf(table)), 1);

    // A calculation and a function of x alone plotted, made by the calculator.
    ScriptCalculator(
        [](CalculatorState&) {
          for (ExpressionToken token : Tokens("2 + 3")) InsertCalculatorToken(token);
        },
        true);
    Run(kCalculateExecute, kNewCalculationArgument);
    ScriptCalculator(
        [](CalculatorState&) {
          for (ExpressionToken token : Tokens("x")) InsertCalculatorToken(token);
        },
        true);
    Run(kCalculateExecute, kPlotNewFunctionArgument);

    // Iterations: of a fixed depth with its table, and to the depth a value gives.
    GObj* p = Point(500, 300);
    GObj* q = Point(560, 300);
    GObj* r = Point(500, 360);
    GObj* pq = Make(kSegmentRow, {p, q});
    GObj* mq = Make(kMidpointRow, {pq});
    GObj* stepLength = Make(kSegmentLengthRow, {pq});
    GObj* mr = Make(kMidpointRow, {Make(kSegmentRow, {p, r})});
    IterationRequest fixed;
    fixed.mapping = {p, mq, mr};
    fixed.n = 1;
    fixed.m = 2;
    fixed.depth = 3;
    const IterationOutcome made = Iteration_Create(fixed);
    ASSERT_NE(made.rule, nullptr);
    // The table of the iterated length, as the iterate command's option makes it.
    ASSERT_NE(Make(kIterationTableRow, {made.rule, stepLength}), nullptr);
    // The command walks the rule again with its table, which takes a row per step.
    IterationRule_Refresh(made.rule, true);
    IterationRequest byValue = fixed;
    byValue.depthValue = t;
    ASSERT_NE(Iteration_Create(byValue).rule, nullptr);

    TextBlockInit quote;
    ASSERT_LE(ParseMfs(nullptr, &quote.caption, std::string_view("<H<T6xPoint ></<T1x1><T1x2>>>")), kMfsParseWarning);
    quote.hasPosition = true;
    quote.x = 30;
    quote.y = 280;
    ASSERT_NE(Make(kTextRow, {a}, &quote), nullptr);
  }

  // A point on the path at parameter t.
  GObj* OnPath(GObj* path, double t) {
    GObj* on = Make(kPointOnPathRow, {path}, nullptr);
    if (!on) return nullptr;
    PointerList_Free(&on->parameterBlock);
    const PathMethods* methods = PathMethodsOf(path);
    on->parameterBlock = MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords);
    RecomputeObject(on, nullptr, false);
    return on;
  }
  GObj* LocusOf(GObj* path, GObj* traced, GObj* driver) {
    int32_t error = -1;
    GObj* locus = Locus_Create(path, traced, driver, false, error);
    EXPECT_NE(locus, nullptr) << "error " << error;
    if (locus) {
      EXPECT_TRUE(locus->defined);
    }
    return locus;
  }

  // Loci whose traced object is not a point: a locus of a locus (a family of
  // curves), of a picture hung on the driver, and of a picture's image under
  // a map (a family of meshes).
  void BuildLociOfCurvesAndPictures() {
    GObj* circle = Make(kCircleCentrePointRow, {Point(620, 480), Point(660, 480)});
    GObj* round = OnPath(circle, 0.3);
    GObj* track = Make(kSegmentRow, {Point(540, 580), Point(700, 600)});
    GObj* along = OnPath(track, 0.5);
    ASSERT_NE(round, nullptr);
    ASSERT_NE(along, nullptr);
    GObj* inner = LocusOf(circle, Make(kMidpointRow, {Make(kSegmentRow, {along, round})}), round);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(LocusOf(track, inner, along), nullptr);

    // A picture merged onto a point keeps its type: made as the reader makes it.
    PictureCreation creation;
    creation.displayWidth = creation.pixelWidth = 3;
    creation.displayHeight = creation.pixelHeight = 2;
    GObj prototype{};
    prototype.kind = kPictureKind;
    prototype.genus = kPictureGenus;
    prototype.constraint = kPictureOnPointRow;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    ListHandle anchor = 0;
    ASSERT_TRUE(PointerList_Append(&anchor, along));
    uint16_t flags = 0;
    GObj* hung = CreateObject(prototype, &creation, anchor, 0, nullptr, true, false, &flags, false);
    ASSERT_NE(hung, nullptr);
    PictureImage* image = MakeImage();
    ASSERT_NE(image, nullptr);
    Picture_TakeHandle(PictureOf(hung), PictureTable_Intern(PictureData_Create(image), false));
    RecomputeObject(hung, nullptr, false);
    ASSERT_TRUE(hung->defined);
    ASSERT_NE(LocusOf(track, hung, along), nullptr);

    GObj* preImage = Point(-300, -300);
    int32_t error = -1;
    GObj* mesh = Locus_CreateTransformed(hung, Make(kMidpointRow, {Make(kSegmentRow, {preImage, round})}), preImage,
                                         false, error);
    ASSERT_NE(mesh, nullptr) << "error " << error;
    ASSERT_TRUE(mesh->defined);
    ASSERT_NE(LocusOf(circle, mesh, round), nullptr);
  }

  std::vector<uint8_t> Save(CoreDocument* document, int32_t saveType, int32_t* result) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    *result = WriteDocumentFile(h, document, saveType);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Stream_TakeContents(h, bytes), 0);
    return bytes;
  }
  int32_t Open(const std::vector<uint8_t>& bytes) {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), h), 0);
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentFile(h, nullptr, false, &opened_, outcome);
    Stream_CloseMemory(h);
    return result;
  }
  // The fixture's sketch is the first page; a second page holds a circle
  // that its hide and show buttons hid and showed; a custom tool makes a
  // segment from two points.
  void MakeDocument() {
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    document_->windowWidth = 400;
    document_->windowHeight = 300;
    sketch_->document = document_;
    ASSERT_EQ(InsertPageOrTool(document_, kAddPage, sketch_, nullptr), 0);

    Sketch* second = Sketch_Create(document_);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(InsertPageOrTool(document_, kAddPage, second, nullptr), 0);
    Sketch* previous = nullptr;
    SetCurrentSketch(second, &previous);
    GObj* circle = Make(kCircleCentrePointRow, {Point(200, 200), Point(260, 200)});
    GObj* hide = Button_Create(kHideButton, {circle}, nullptr, false, false);
    GObj* show = Button_Create(kShowButton, {circle}, nullptr, false, false);
    ASSERT_NE(hide, nullptr);
    ASSERT_NE(show, nullptr);
    Button_Click(hide);
    Button_Click(show);
    Button_Click(hide);
    // A lesson's pages link to each other, the links captioned by the titles.
    ASSERT_EQ(Sketch_SetTitle(u"练习", second), 0);
    ASSERT_EQ(Sketch_SetTitle(u"例题", sketch_), 0);
    ASSERT_NE(Button_Create(kPageLinkButton, {}, nullptr, false, false), nullptr);
    SetCurrentSketch(previous);
    ASSERT_NE(Button_Create(kPageLinkButton, {}, nullptr, false, false), nullptr);

    Sketch* tool = Sketch_Create(nullptr);
    ASSERT_NE(tool, nullptr);
    SetCurrentSketch(tool, &previous);
    GObj* p = Point(10, 10);
    GObj* q = Point(50, 20);
    Make(kSegmentRow, {p, q});
    ToolDefinitionData& definition = tool->toolDefinition;
    definition.genusPairs = static_cast<GenusPair*>(CoreAlloc(2 * sizeof(GenusPair), kAllocZero));
    definition.genusPairs[0] = GenusPair{p, p->genus};
    definition.genusPairs[1] = GenusPair{q, q->genus};
    definition.pairCount = 2;
    definition.givenCount = 3;
    ASSERT_EQ(Sketch_SetTitle(u"Segment", tool), 0);
    SetCurrentSketch(previous);
    ASSERT_EQ(InsertPageOrTool(document_, kAddTool, tool, nullptr), 0);
  }
  // Every page's and tool's objects, described and as records.
  static std::vector<Sketch*> SketchesOf(CoreDocument* document) {
    std::vector<Sketch*> sketches(document->pages, document->pages + document->pageCount);
    if (document->toolTable) {
      for (int32_t i = 0; i < document->toolTable->count; ++i) {
        sketches.push_back(document->toolTable->entries[i].toolSketch);
      }
    }
    return sketches;
  }

  PreferencesRecord saved_;
  SharedDataTable* pictures_ = nullptr;
  CoreDocument* document_ = nullptr;
  CoreDocument* opened_ = nullptr;
};

}  // namespace vgp::testing
