// Measurements and calculations in whole documents: a segment's length, a
// calculation from it and a parameter, with their display settings and an
// alternate caption, saved, opened (computed again) and saved to the same
// bytes; a damaged class-data record stops the read without a leak.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/objects/free_value.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/value_colors.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"

namespace vgp::testing {
namespace {

constexpr int32_t kSegmentLengthRow = 43;
constexpr int32_t kValueReuseClass = 14;

ExpressionToken ParentToken(uint32_t slot) { return token::Make(token::kParentValue, slot); }

class ValueDocument : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterValueKinds();
    mfsNodes_ = detail::MfsLiveNodeCount();
  }
  void TearDown() override {
    DestroyDocuments();
    SetObjectValueReader(nullptr);
    SetReuseComparison(kValueReuseClass, nullptr);
    SetValueColorRoutines(nullptr, nullptr);
    ResetParameterSeries();
    InstallObjectKindServices(nullptr);
    DocumentTest::TearDown();
    EXPECT_EQ(detail::MfsLiveNodeCount(), mfsNodes_);
  }

  struct Values {
    GObj* length;
    GObj* parameter;
    GObj* calculation;
  };
  // Segment AB of length 50, its length, a parameter 3 and length x parameter
  // shown with 3 decimals under the caption "Area".
  Values BuildValues() {
    GObj* a = FreePoint(100, 100);
    GObj* b = FreePoint(130, 140);
    GObj* segment = Segment(a, b);
    Values v{};
    v.length = BuildWith(kSegmentLengthRow, {segment}, nullptr);
    ValueObjectParams free;
    free.tokens = {3};
    v.parameter = CreateFreeValueObject(free);
    EXPECT_NE(v.parameter, nullptr);
    if (v.parameter) RecomputeObject(v.parameter, nullptr, false);
    ValueObjectParams product;
    product.tokens = {ParentToken(0), token::kMultiply, ParentToken(1)};
    v.calculation = BuildWith(kCalculationRow, {v.length, v.parameter}, &product);
    ValuePart* part = ValuePartOf(v.calculation);
    part->precision = 3;
    part->displayMode = 2;
    part->alternateCaption = CreateTextNode(nullptr, u"Area");
    ValuePartOf(v.length)->precision = 1;
    ValuePartOf(v.length)->displayMode = 1;
    return v;
  }

  static std::vector<GObj*> OfKind(const Sketch* sketch, int32_t kind) {
    std::vector<GObj*> found;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kind) found.push_back(o);
    }
    return found;
  }

  long mfsNodes_ = 0;
};

TEST_F(ValueDocument, MeasurementsAndCalculationsComeBackComputedAndSaveToTheSameBytes) {
  const Values built = BuildValues();
  ASSERT_NE(built.calculation, nullptr);
  const double measured = ValuePartOf(built.length)->value;
  ASSERT_GT(measured, 0);
  ASSERT_DOUBLE_EQ(ValuePartOf(built.calculation)->value, 3 * measured);
  MakePage();

  for (int32_t saveType : {kSaveVersion4, kSaveCurrent}) {
    int32_t written = -1;
    const Bytes first = Save(document_, saveType, &written);
    // The older format keeps one point size: the segment's medium points
    // come back small, and the save says so.
    ASSERT_EQ(written, saveType == kSaveVersion4 ? kResultValueChanged : kResultOk) << saveType;
    ASSERT_EQ(Open(first), 0) << saveType;
    ASSERT_NE(opened_, nullptr);
    const Sketch* page = opened_->pages[0];
    const std::vector<GObj*> lengths = OfKind(page, kMeasurementKind);
    const std::vector<GObj*> values = OfKind(page, kValueKind);
    ASSERT_EQ(lengths.size(), 1u) << saveType;
    ASSERT_EQ(values.size(), 2u) << saveType;
    const ValuePart* length = ValuePartOf(lengths[0]);
    EXPECT_TRUE(length->valueValid);
    EXPECT_DOUBLE_EQ(length->value, ValuePartOf(built.length)->value);
    EXPECT_EQ(length->precision, 1);
    EXPECT_EQ(length->displayMode, 1);
    const ValuePart* parameter = ValuePartOf(values[0]);
    EXPECT_DOUBLE_EQ(parameter->value, 3);
    const ValuePart* product = ValuePartOf(values[1]);
    EXPECT_TRUE(product->valueValid);
    EXPECT_DOUBLE_EQ(product->value, 3 * length->value);
    EXPECT_EQ(product->precision, 3);
    EXPECT_EQ(product->displayMode, 2);
    ASSERT_NE(product->alternateCaption, nullptr);
    EXPECT_EQ(PrintMfs(product->alternateCaption), PrintMfs(ValuePartOf(built.calculation)->alternateCaption));
    EXPECT_EQ(values[1]->bounds.left, built.calculation->bounds.left);
    EXPECT_EQ(values[1]->bounds.top, built.calculation->bounds.top);

    int32_t again = -1;
    EXPECT_EQ(Save(opened_, saveType, &again), first) << saveType;
    // What the first save could not keep is no longer there to lose.
    EXPECT_EQ(again, kResultOk) << saveType;
  }
}

// The oldest format keeps measurements and calculations (parameters are beyond
// it): values come back computed, precision within the format's four decimals,
// and the opened document saves to the same bytes.
TEST_F(ValueDocument, TheOldestFormatKeepsMeasurementsAndCalculations) {
  GObj* segment = Segment(FreePoint(100, 100), FreePoint(130, 140));
  GObj* length = BuildWith(kSegmentLengthRow, {segment}, nullptr);
  ValueObjectParams thrice;
  thrice.tokens = {ParentToken(0), token::kMultiply, 3};
  GObj* calculation = BuildWith(kCalculationRow, {length}, &thrice);
  ASSERT_NE(calculation, nullptr);
  ValuePartOf(length)->precision = 1;
  ValuePartOf(calculation)->precision = 5;
  const double measured = ValuePartOf(length)->value;
  MakePage();

  int32_t written = -1;
  const Bytes first = Save(document_, kSaveOldest, &written);
  // The notes of any document in that format.
  ASSERT_EQ(written, kWriteOldestFormat);
  ASSERT_EQ(Open(first), kReadOlderFormat);
  const Sketch* page = opened_->pages[0];
  const std::vector<GObj*> lengths = OfKind(page, kMeasurementKind);
  const std::vector<GObj*> values = OfKind(page, kValueKind);
  ASSERT_EQ(lengths.size(), 1u);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_DOUBLE_EQ(ValuePartOf(lengths[0])->value, measured);
  EXPECT_EQ(ValuePartOf(lengths[0])->precision, 1);
  EXPECT_TRUE(ValuePartOf(values[0])->valueValid);
  EXPECT_DOUBLE_EQ(ValuePartOf(values[0])->value, 3 * measured);
  EXPECT_EQ(ValuePartOf(values[0])->precision, 4);
  int32_t again = -1;
  EXPECT_EQ(Save(opened_, kSaveOldest, &again), first);
  EXPECT_EQ(again, written);
}

// The caption sub-record of the calculation's class data loses its tag: the
// document does not open, and nothing read so far is left behind.
TEST_F(ValueDocument, ADamagedClassDataRecordFailsTheRead) {
  BuildValues();
  MakePage();
  int32_t written = -1;
  Bytes bytes = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  const uint8_t header[] = {0x07, 0x09, 0, 0, 0xFC, 0x08, 0, 0};  // record 2311, then the caption's 2300
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(header), std::end(header));
  ASSERT_NE(at, bytes.end());
  at[4] = 0xFD;
  EXPECT_EQ(Open(bytes), kResultDamaged);
  EXPECT_EQ(opened_, nullptr);
}

}  // namespace
}  // namespace vgp::testing
