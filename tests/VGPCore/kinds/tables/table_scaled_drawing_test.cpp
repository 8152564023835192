// Tables drawn for printing: at the output's place, with the screen layout
// back afterwards.

#include <gtest/gtest.h>

#include "VGPCore/kinds/tables/table_fixture.h"

namespace vgp::testing {
namespace {

TEST_F(TableTest, AScaledDrawingMovesTheTableForTheDrawAndPutsItBack) {
  GObj* object = Make(kTableRow, {Value(1.5), Value(-2)});
  ASSERT_NE(object, nullptr);
  object->bounds.left = 100;
  object->bounds.top = 50;
  TableObject* table = TableObjectOf(object);
  Table_Layout(table);
  const Rect16 screen = object->bounds;
  const int32_t firstWidth = table->Cell(0, 1).size;
  DrawRecorder::Install(kTableKind);
  DrawRecorder::snapshot = [](GObj* drawn) {
    return std::vector<double>{static_cast<double>(drawn->bounds.left), static_cast<double>(drawn->bounds.top),
                               static_cast<double>(drawn->bounds.right - drawn->bounds.left)};
  };
  // Something changed the margins since the last layout: the scaled drawing
  // measures anew, the screen keeps what it had.
  table->Cell(0, 1).size = firstWidth + 5;
  DrawScaled(object, 10, 20, 2);
  ASSERT_EQ(DrawRecorder::seen.size(), 1u);
  EXPECT_EQ(DrawRecorder::seen[0], (std::vector<double>{220, 140, static_cast<double>(screen.right - screen.left)}));
  EXPECT_EQ(object->bounds, screen);
  EXPECT_EQ(table->Cell(0, 1).size, firstWidth + 5);
  EXPECT_NE(table->Cell(1, 1).caption->dirty, kMfsClean);
}

}  // namespace
}  // namespace vgp::testing
