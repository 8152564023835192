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

// The same table drawn plain and selected side by side: the plain one has
// no highlight at all, and the selected one differs only by its two frames.
TEST_F(QtTableDrawingTest, APlainTableBesideTheSelectedOneDrawsAsStored) {
  EnsureGuiApplication();
  GObj* object = Make(kTableRow, {Value(1.5), Value(-2)});
  ASSERT_NE(object, nullptr);
  object->color = 0x00A000;
  auto placeAt = [&](int16_t left) {
    object->bounds.left = left;
    object->bounds.top = 10;
    Table_Layout(TableObjectOf(object));
  };
  const QImage rendered = DrawQtPortFrame(2 * kWidth, kHeight, TestColorScheme(), [&](QtGraphicsPort& port) {
    port.EraseRect(Rect16{0, 0, 2 * kWidth, kHeight});
    placeAt(10);
    Table_Draw(object, &port);
    placeAt(10 + kWidth);
    Table_DrawSelected(object, &port);
  });

  const QRgb highlight = qRgb(0x80, 0x80, 0x80);
  const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
  for (const int x : {8, 91}) {
    EXPECT_EQ(rendered.pixel(x, 30), white) << x;               // no outer frame on the plain table
    EXPECT_EQ(rendered.pixel(x + kWidth, 30), highlight) << x;  // the selected one's
  }
  EXPECT_EQ(rendered.pixel(12, 30), white);  // no inner frame
  EXPECT_EQ(rendered.pixel(12 + kWidth, 30), highlight);
  // The tables themselves are alike, pixel for pixel, inside the inner frame.
  for (int y = 13; y < 40; ++y) {
    for (int x = 13; x < 86; ++x) ASSERT_EQ(rendered.pixel(x, y), rendered.pixel(x + kWidth, y)) << x << "," << y;
  }
  ExpectMatchesReference(rendered, "/platform/drawing/objects/reference/plain_and_selected_table.png");
}

}  // namespace
}  // namespace vgp::testing
