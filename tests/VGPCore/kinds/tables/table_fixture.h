#pragma once
// Tables over test values in a front sketch. Cell captions come from small
// stand-in routines: a column is headed "c<column>", an entry is the value in
// "%g", and a caption measures 10 pixels per character by 8 + 2, so sizes and
// layouts can be worked out by hand.

#include <cstdio>
#include <string>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_kind.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp::testing {

class TableTest : public KindSketchTest {
 protected:
  void SetUp() override {
    KindSketchTest::SetUp();
    SetDefaultViewMetrics();
    RegisterTableKind();
    TableCaptionRoutines routines;
    routines.layout = &MeasureByLength;
    routines.columnCaption = &ColumnHeading;
    routines.valueCaption = &ValueText;
    routines.ellipsis = [] { return CreateAsciiTextNode(nullptr, "..."); };
    SetTableCaptionRoutines(routines);
    mfsNodes_ = detail::MfsLiveNodeCount();
  }
  void TearDown() override {
    SetTableCaptionRoutines({});
    KindSketchTest::TearDown();
    EXPECT_EQ(detail::MfsLiveNodeCount(), mfsNodes_);
  }

  static void MeasureByLength(GObj*, MfsNode* caption) {
    caption->width = static_cast<int32_t>(10 * PrintMfsPlainText(caption, kMfsPrintPlain).size());
    caption->offsetX = 0;
    caption->ascent = 8;
    caption->descent = 2;
    caption->dirty = kMfsClean;
  }
  static MfsNode* ColumnHeading(GObj*, int32_t column, int32_t) {
    return CreateAsciiTextNode(nullptr, ("c" + std::to_string(column)).c_str());
  }
  static MfsNode* ValueText(GObj* object) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", reinterpret_cast<TestNumber*>(object)->number);
    return CreateAsciiTextNode(nullptr, text);
  }

  // Gives a value a new number and recomputes it and what depends on it.
  static void SetValue(GObj* value, double number) {
    reinterpret_cast<TestNumber*>(value)->number = number;
    RecomputeObject(value, nullptr, false);
    RecomputeDependents(value);
  }
  static std::string CellText(const TableObject* table, int32_t row, int32_t column) {
    const MfsNode* caption = table->Cell(row, column).caption;
    return caption ? PrintMfsPlainText(caption, kMfsPrintPlain) : std::string("<empty>");
  }
  static std::string Row(const TableObject* table, int32_t row) {
    std::string text;
    for (int32_t j = 1; j < table->columns; ++j) text += (j > 1 ? "|" : "") + CellText(table, row, j);
    return text;
  }

  long mfsNodes_ = 0;
};

}  // namespace vgp::testing
