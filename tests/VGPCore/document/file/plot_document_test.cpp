// A function plot of a function of a parameter through the document writer
// and reader: it comes back with its domain, count and form, is sampled again
// to the same samples, and saves to the same bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_colors.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"

namespace vgp::testing {
namespace {

// Saves sampled plots and parametric curves and reads them back, expecting the same curve and the
// same file. Each test builds functions and a frame in the live sketch, makes a page, saves it,
// opens the bytes as a second document and compares the two point arrays, samples included. The
// built objects stay alive beside the opened ones, so the comparisons run directly between the
// two. The opened page has to be made the current sketch before its objects are recomputed. A
// version-4 save is the exception to equality: it drops the parametric curve and must report that.
constexpr int32_t kValueReuseClass = 14;

class PlotDocument : public DocumentTest {
 protected:
  // The base fixture is set up first and the value kinds are added on top of it; parameters and
  // functions are built from those kinds.
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterValueKinds();
  }
  // The documents go first, while the value routines their objects use are still installed. Only
  // then are the hooks cleared, the base fixture torn down and, last, the worker pool stopped.
  void TearDown() override {
    DestroyDocuments();
    SetObjectValueReader(nullptr);
    SetReuseComparison(kValueReuseClass, nullptr);
    SetValueColorRoutines(nullptr, nullptr);
    ResetParameterSeries();
    InstallObjectKindServices(nullptr);
    DocumentTest::TearDown();
    // The plot sampling started the pool; it must be gone before exit.
    WorkerPool_Teardown();
  }
  // Walks the page in list order and returns the earliest object of the kind, or null when there
  // is none, so callers check the result. It tells nothing about further objects of that kind.
  static GObj* FirstOfKind(const Sketch* sketch, int32_t kind) {
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kind) return o;
    }
    return nullptr;
  }
};

TEST_F(PlotDocument, APlotComesBackSampledAgainAndSavesToTheSameBytes) {
  GObj* a = Parameter(3);
  ValueObjectParams function;
  function.expressionClass = kFormFunctionOfX;
  // a / x: a pole at 0 and a parameter to follow.
  function.tokens = {token::Make(token::kParentValue, 0), token::kDivide, token::kVariable};
  // Parent value 0 in the tokens is the first entry of this parent list, the parameter a, so the
  // function starts out as 3 / x.
  GObj* f = BuildWith(kFunctionRow, {a}, &function);
  ASSERT_NE(f, nullptr);
  const Frame frame = MakeFrame(300, 200, 20);
  GObj* plot = Build(kFunctionPlotRow, {f, frame.system});
  ASSERT_NE(plot, nullptr);
  // The count is set explicitly, so the 401 read back later must have come from the file.
  ASSERT_TRUE(PointArray_ClampSampleCount(plot, 401));
  ASSERT_EQ(plot->defined, 1);
  const PointArrayObject& made = *PointArrayOf(plot);

  MakePage();
  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  GObj* read = FirstOfKind(opened_->pages[0], kPointArrayKind);
  ASSERT_NE(read, nullptr);
  // Later steps recompute objects of the opened page, so that page becomes the current sketch
  // first.
  SetCurrentSketch(opened_->pages[0]);
  const PointArrayObject& back = *PointArrayOf(read);
  EXPECT_EQ(read->constraint, kFunctionPlotRow);
  EXPECT_EQ(back.sampleCount, 401);
  EXPECT_EQ(back.rangeStart, made.rangeStart);
  EXPECT_EQ(back.rangeEnd, made.rangeEnd);
  EXPECT_EQ(back.plotForm, made.plotForm);
  EXPECT_EQ(back.endType, made.endType);
  ASSERT_EQ(read->defined, 1);
  ASSERT_NE(back.samples, nullptr);
  // Compares raw bytes over the whole array, stride times 401, with no tolerance: sampling again
  // after reading has to repeat the first sampling bit for bit.
  EXPECT_EQ(std::memcmp(back.samples, made.samples, size_t{made.stride} * 401), 0);
  EXPECT_EQ(read->bounds, plot->bounds);
  EXPECT_EQ(back.startEndState, made.startEndState);
  EXPECT_EQ(back.endEndState, made.endEndState);
  // This second save has to come before the parameter is changed below, since the new value would
  // alter the bytes.
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), first);

  // The read plot still hangs on its parameter.
  GObj* parameter = FirstOfKind(opened_->pages[0], kValueKind);
  ASSERT_NE(parameter, nullptr);
  ASSERT_TRUE(SetParameterValue(parameter, 6));
  // The parameter itself is recomputed before its dependents, so the function and then the plot
  // work from the new value 6.
  RecomputeObject(parameter, nullptr, false);
  RecomputeDependents(parameter);
  int compared = 0;
  for (int32_t i = 0; i < back.sampleCount; ++i) {
    PointLocusSample s;
    // The samples are a byte buffer stepped by the stride, so each one is copied into a local
    // struct instead of being read through a cast pointer.
    std::memcpy(&s, back.samples + size_t{back.stride} * static_cast<size_t>(i), sizeof s);
    if (s.state == 0) continue;
    // The frame has its origin at y 200 with 20 units of screen per unit of value, and y grows
    // downwards. With the parameter at 6, t = 2 gives 200 - 20 * 6 / 2 = 140 and t = -3 gives 240.
    EXPECT_NEAR(s.y, 200 - 20 * 6 / s.t, 1e-6) << "t " << s.t;
    ++compared;
  }
  // Keeps the loop from passing with nothing checked: samples of state 0 are skipped, but more
  // than 300 of the 401 must have been compared.
  EXPECT_GT(compared, 300);
}

// Parametric curves, cartesian and polar, come back with their form, domain
// and count, are sampled again to the same samples and ends, and save to the
// same bytes.
struct CurveDocumentCase {
  const char* name;
  // Used twice: as the row the curve is built with and as the constraint expected after reading.
  int32_t row;
  std::vector<ExpressionToken> first;
  std::vector<ExpressionToken> second;
  int32_t form;
};

class ParametricCurveDocument : public PlotDocument, public ::testing::WithParamInterface<CurveDocumentCase> {};

TEST_P(ParametricCurveDocument, ComesBackSampledAgainAndSavesToTheSameBytes) {
  const CurveDocumentCase& c = GetParam();
  ValueObjectParams first;
  first.expressionClass = kFormFunctionOfX;
  first.tokens = c.first;
  // Copied from the first so that both share the expression class; only the tokens differ.
  ValueObjectParams second = first;
  second.tokens = c.second;
  GObj* f = BuildWith(kFunctionRow, {}, &first);
  GObj* g = BuildWith(kFunctionRow, {}, &second);
  ASSERT_TRUE(f && g);
  const Frame frame = MakeFrame(300, 200, 20);
  GObj* curve = Build(c.row, {f, g, frame.system});
  ASSERT_NE(curve, nullptr);
  ASSERT_TRUE(PointArray_ClampSampleCount(curve, 301));
  ASSERT_EQ(curve->defined, 1);
  const PointArrayObject& made = *PointArrayOf(curve);
  // Checked before saving, so that a wrong form in the built curve is not mistaken for a
  // successful round trip.
  ASSERT_EQ(made.plotForm, c.form);

  MakePage();
  int32_t written = -1;
  const Bytes saved = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(saved), 0);
  GObj* read = FirstOfKind(opened_->pages[0], kPointArrayKind);
  ASSERT_NE(read, nullptr);
  SetCurrentSketch(opened_->pages[0]);
  const PointArrayObject& back = *PointArrayOf(read);
  EXPECT_EQ(read->constraint, c.row);
  EXPECT_EQ(back.sampleCount, 301);
  EXPECT_EQ(back.plotForm, made.plotForm);
  EXPECT_EQ(back.rangeStart, made.rangeStart);
  EXPECT_EQ(back.rangeEnd, made.rangeEnd);
  EXPECT_EQ(back.endType, made.endType);
  ASSERT_EQ(read->defined, 1);
  ASSERT_NE(back.samples, nullptr);
  EXPECT_EQ(std::memcmp(back.samples, made.samples, size_t{made.stride} * 301), 0);
  EXPECT_EQ(read->bounds, curve->bounds);
  EXPECT_EQ(back.startEndState, made.startEndState);
  EXPECT_EQ(back.endEndState, made.endEndState);
  EXPECT_EQ(back.startDirection, made.startDirection);
  EXPECT_EQ(back.endDirection, made.endDirection);
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), saved);
}

// Saved in the version-4 form, which holds no parametric curve, the curve is
// left out and said to be; the plots and the grid's origin come back.
TEST_F(PlotDocument, AVersion4SaveLeavesOutTheParametricCurveAndKeepsTheRest) {
  ValueObjectParams function;
  function.expressionClass = kFormFunctionOfX;
  // x^2 / 4 - 1 and its derivative x / 2.
  function.tokens = {token::kVariable, token::kPower, 2, token::kDivide, 4, token::kSubtract, 1};
  GObj* f = BuildWith(kFunctionRow, {}, &function);
  ValueObjectParams derivative = function;
  derivative.tokens = {token::kVariable, token::kDivide, 2};
  // The derivative has f as its parent and is given its own expression, so both functions must be
  // saved for the two plots to return.
  GObj* d = BuildWith(kDerivativeRow, {f}, &derivative);
  ASSERT_TRUE(f && d);
  const Frame frame = MakeFrame(300, 200, 20);
  ASSERT_NE(Build(kFunctionPlotRow, {f, frame.system}), nullptr);
  ASSERT_NE(Build(kFunctionPlotRow, {d, frame.system}), nullptr);
  GObj* curve = Build(kParametricCurveRow, {f, d, frame.system});
  ASSERT_NE(curve, nullptr);
  // The origin must be shown and defined before the save, or the same checks after reading would
  // prove nothing.
  ASSERT_EQ(frame.origin->visibility, kObjectShown);
  ASSERT_EQ(frame.origin->defined, 1);

  MakePage();
  int32_t written = -1;
  const Bytes saved = Save(document_, kSaveVersion4, &written);
  // The result is not 0, yet the saved bytes are still a document, which is opened next.
  EXPECT_EQ(written, kResultNotSaveable) << "the curve left out is reported";
  ASSERT_LT(Open(saved), 20);
  int curves = 0, plots = 0;
  GObj* origin = nullptr;
  for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
    if (o->constraint == kParametricCurveRow) ++curves;
    if (o->constraint == kFunctionPlotRow) ++plots;
    // Takes the first free point in list order as the origin and ignores later ones.
    if (!origin && o->kind == kPointKind && o->constraint == kFreeRow) origin = o;
  }
  EXPECT_EQ(curves, 0);
  EXPECT_EQ(plots, 2);
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(origin->visibility, kObjectShown);
  EXPECT_EQ(origin->defined, 1);
  EXPECT_EQ(origin->color, frame.origin->color);
}

// The Cartesian pair is cos(x) and x / 2, the polar pair 1 + x^2 and x.
INSTANTIATE_TEST_SUITE_P(Curves, ParametricCurveDocument,
                         ::testing::Values(CurveDocumentCase{"Cartesian",
                                                             kParametricCurveRow,
                                                             {token::kCos, token::kVariable, token::kCloseBracket},
                                                             {token::kVariable, token::kDivide, 2},
                                                             kPlotFormYOfX},
                                           CurveDocumentCase{"Polar",
                                                             kPolarCurveRow,
                                                             {1, token::kAdd, token::kVariable, token::kPower, 2},
                                                             {token::kVariable},
                                                             kPlotFormPolarRadius}),
                         [](const ::testing::TestParamInfo<CurveDocumentCase>& info) {
                           // The name becomes part of the test's name, so it has to be unique and
                           // made of letters and digits.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vgp::testing
