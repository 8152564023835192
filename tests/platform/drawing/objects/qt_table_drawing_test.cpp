// A selected table on the Qt port: its background, frame, shadow and
// separators with the two highlight frames around and inside it, against a
// small stored image, with the frames' pixels probed by colour.

#include <gtest/gtest.h>

#include <QImage>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/tables/table_fixture.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "platform/drawing/objects/table_drawing.h"
#include "platform/drawing/qt_graphics_port.h"
#include "support/qt_port_frame.h"
#include "support/qt_reference_images.h"
#include "support/qt_test_application.h"
#include "test_color_scheme.h"

namespace vgp::testing {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 56;

// The table's background is the sketch's background colour, white here.
class QtTableDrawingTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    SketchDefaults* prefs = GetCurrentPreferences();
    ASSERT_NE(prefs, nullptr);
    prefs->colorScheme[kBackgroundSlot] = 0xFFFFFF;
  }
  static constexpr int kBackgroundSlot = 7;
};

TEST_F(QtTableDrawingTest, ASelectedTableDrawsAsStored) {
  EnsureGuiApplication();
  // Columns 42 and 32 wide, rows 14 high: the table covers (10, 10)..(89, 43).
  GObj* object = Make(kTableRow, {Value(1.5), Value(-2)});
  ASSERT_NE(object, nullptr);
  object->bounds.left = 10;
  object->bounds.top = 10;
  object->color = 0x00A000;
  Table_Layout(TableObjectOf(object));
  ASSERT_EQ(object->bounds.right, 89);
  ASSERT_EQ(object->bounds.bottom, 43);

  const QImage rendered = DrawQtPortFrame(kWidth, kHeight, TestColorScheme(), [&](QtGraphicsPort& port) {
    port.EraseRect(Rect16{0, 0, kWidth, kHeight});
    Table_DrawSelected(object, &port);
  });

  const QRgb highlight = qRgb(0x80, 0x80, 0x80);
  EXPECT_EQ(rendered.pixel(8, 30), highlight);          // outside frame, left
  EXPECT_EQ(rendered.pixel(91, 30), highlight);         // outside frame, right, past the shadow
  EXPECT_EQ(rendered.pixel(50, 45), highlight);         // outside frame, bottom
  EXPECT_EQ(rendered.pixel(12, 30), highlight);         // inside frame, left
  EXPECT_EQ(rendered.pixel(10, 30), qRgb(0, 0xA0, 0));  // the table's own frame
  EXPECT_EQ(rendered.pixel(5, 5), qRgb(0xFF, 0xFF, 0xFF));
  ExpectMatchesReference(rendered, "/platform/drawing/objects/reference/selected_table.png");
}

}  // namespace
}  // namespace vgp::testing
