// Data functions read off a drawing in a coordinate system: the table in the
// system's coordinates, redone only when a parent moved, and read by the
// scalar and vector evaluators.

#include "VGPCore/values/objects/data_function.h"

#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/commands/data_function_samples.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_evaluator.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"
#include "VGPCore/values/records/value_object_params.h"
#include "support/fake_picture_layer.h"
#include "support/free_picture.h"

namespace vgp::testing {
namespace {

constexpr uint32_t kClear = 0x00FFFFFF;
constexpr uint32_t kInk = 0xFF000000;

class DataFunctionTest : public ValueSketchTest {
 protected:
  void SetUp() override {
    ValueSketchTest::SetUp();
    InstallPictureLayer(&layer_);
    table_ = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
    ASSERT_NE(table_, nullptr);
    InstallPictureTable(table_);
  }
  void TearDown() override {
    Sketch_Destroy(sketch_);
    sketch_ = Sketch_Create(nullptr);
    SetCurrentSketch(sketch_);
    PictureRegistry_Free();
    SharedDataTable_Destroy(table_);
    InstallPictureTable(nullptr);
    InstallPictureLayer(nullptr);
    WorkerPool_Teardown();
    ValueSketchTest::TearDown();
  }

  // A 20 x 10 drawing whose ink is a stroke across columns 5..14 from row 3
  // down, at the screen transform.
  GObj* Drawing(double x, double y, int32_t width = 20) {
    std::vector<uint32_t> pixels(size_t(width) * 10, kClear);
    for (int c = 5; c < std::min(15, width); ++c) pixels[3 * width + c] = pixels[4 * width + c] = kInk;
    PictureImage* image = FakePictureLayer::Make(width, 10, 0);
    image->pixels = pixels;
    const int32_t handle = PictureTable_Intern(PictureData_Create(image), false);
    GObj* object = CreateFreePicture(handle, nullptr, static_cast<int16_t>(width), 10);
    EXPECT_NE(object, nullptr);
    MoveDrawing(object, x, y);
    return object;
  }
  static void MoveDrawing(GObj* drawing, double x, double y) {
    PictureObject* picture = PictureOf(drawing);
    const double transform[6] = {1, 0, x, 0, 1, y};
    std::copy(transform, transform + 6, picture->transform);
    Picture_RefreshGeometry(picture);
    RecomputeObject(drawing, nullptr, false);
    RecomputeDependents(drawing);
  }
  GObj* DataFunction(GObj* drawing, GObj* system) {
    ValueObjectParams params;
    EXPECT_TRUE(ValueObject_InitParams(kFormFunctionOfX, &params));
    params.tokens.clear();
    return Make(kDataFunctionRow, {drawing, system}, &params);
  }
  static const SampleTable& TableOf(GObj* f) { return *ValueObjectOf(f)->samples; }

  FakePictureLayer layer_;
  SharedDataTable* table_ = nullptr;
};

TEST_F(DataFunctionTest, TheProfileIsReadInTheSystemsCoordinates) {
  GObj* system = SquareSystem(300, 200);
  GObj* f = DataFunction(Drawing(100, 50), system);
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->defined);
  const SampleTable& t = TableOf(f);
  EXPECT_EQ(t.capacity, 512);
  EXPECT_EQ(t.count, 20);
  EXPECT_DOUBLE_EQ(t.firstX, -20);
  EXPECT_DOUBLE_EQ(t.step, 0.1);
  EXPECT_DOUBLE_EQ(t.lastX, -20 + 19 * 0.1);
  for (int j = 0; j < 20; ++j) {
    EXPECT_EQ(t.valid[j], j >= 5 && j < 15 ? 1 : 0) << j;
    // The stroke's top is at screen y 53.5: 14.65 units above the origin.
    if (t.valid[j]) {
      EXPECT_NEAR(t.values[j], 14.65, 1e-12) << j;
    }
  }

  double v = 0;
  EXPECT_TRUE(ValueObject_EvaluateAt(f, v, -20 + 0.75));
  EXPECT_NEAR(v, 14.65, 1e-12);
  EXPECT_FALSE(ValueObject_EvaluateAt(f, v, -20 + 0.25)) << "no ink over column 2";

  // Plots and sound read the same values through the vector program.
  VectorBuildStatus status = VectorBuildStatus::kMalformed;
  const auto program = ValueObject_GetEvaluator(f, &status);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(status, VectorBuildStatus::kBuilt);
  const double range[2] = {-19.95, 0.1};  // the middles of the samples
  double out[20];
  int valid[20];
  EvaluateOverArray(*program, 20, range, true, out, valid);
  for (int j = 0; j < 20; ++j) {
    EXPECT_EQ(valid[j], j >= 5 && j < 15 ? 1 : 0) << j;
    if (valid[j]) {
      EXPECT_NEAR(out[j], 14.65, 1e-9) << j;
    }
  }

  // Plots take the same program.
  PlotFunction plot;
  ASSERT_TRUE(ValueObject_PlotFunction(f, plot));
  EXPECT_EQ(plot.program, program);

  // A function that calls the data function reads it through its parents.
  GObj* const parents[] = {f};
  const SketchExpressionParents adaptor(parents, 1);
  double called = 0;
  EXPECT_TRUE(adaptor.Call(0, -19.0, &called));
  EXPECT_NEAR(called, 14.65, 1e-12);
}

TEST_F(DataFunctionTest, TheTableIsRedoneOnlyWhenTheDrawingOrTheSystemMoved) {
  GObj* system = SquareSystem(300, 200);
  GObj* drawing = Drawing(100, 50);
  GObj* f = DataFunction(drawing, system);
  ASSERT_NE(f, nullptr);
  const auto before = ValueObject_GetEvaluator(f, nullptr);
  const uint32_t stamp = ValueObjectOf(f)->cacheStamp;

  RecomputeObject(f, nullptr, false);
  EXPECT_EQ(ValueObjectOf(f)->cacheStamp, stamp) << "nothing moved: the table stays";
  EXPECT_DOUBLE_EQ(TableOf(f).firstX, -20);

  MoveDrawing(drawing, 150, 40);
  EXPECT_NE(ValueObjectOf(f)->cacheStamp, stamp);
  EXPECT_DOUBLE_EQ(TableOf(f).firstX, -15);
  EXPECT_NEAR(TableOf(f).values[7], 15.65, 1e-12);
  const auto after = ValueObject_GetEvaluator(f, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  double y = 0;
  int ok = 0;
  double x = -15 + 0.75;
  EvaluateOverArray(*after, 1, &x, false, &y, &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(y, 15.65, 1e-12);
  // A program handed out earlier keeps reading the table it was made from.
  x = -20 + 0.75;
  EvaluateOverArray(*before, 1, &x, false, &y, &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(y, 14.65, 1e-12);

  // The smoothing level forces a redo at the next recompute.
  ASSERT_TRUE(SetDataFunctionSmoothing(7, f));
  const uint32_t level = ValueObjectOf(f)->cacheStamp;
  RecomputeObject(f, nullptr, false);
  EXPECT_NE(ValueObjectOf(f)->cacheStamp, level);
}

TEST_F(DataFunctionTest, WithoutAProfileToReadTheFunctionIsUndefined) {
  // One pixel wide: fewer than two columns to sample.
  GObj* f = DataFunction(Drawing(100, 50, 1), SquareSystem(300, 200));
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->defined);
  double v = 0;
  EXPECT_FALSE(ValueObject_EvaluateAt(f, v, -20));
  EXPECT_EQ(ValueObject_GetEvaluator(f, nullptr), nullptr);
}

}  // namespace
}  // namespace vgp::testing
