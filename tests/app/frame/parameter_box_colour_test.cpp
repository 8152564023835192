// A parameter's value box in the running shell: its fill is the sketch's
// colour of selected objects, so it shows only while the parameter is
// selected; unselected, the box is a frame on the sketch's background.

#include <QImage>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/values/objects/parameters.h"
#include "app/shell_fixture.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

class ParameterBoxColourTest : public ShellTest {
 protected:
  // The view repainted whole, as it shows now.
  QImage Shown() {
    CVGPView* view = frame_->ActiveChildFrame()->View();
    {
      FrontSketchScope scope;
      const Rect16 client = view->ClientSketchRect();
      InvalidateSketchRect(&client);
      frame_->ActiveDocument()->RedrawDirtyArea(true);
    }
    return view->Port().BackBuffer().convertToFormat(QImage::Format_RGB32);
  }
  static int PixelsOf(const QImage& image, ColorRef colour) {
    const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == wanted ? 1 : 0;
    }
    return count;
  }
};

TEST_F(ParameterBoxColourTest, TheBoxIsFilledOnlyWhileTheParameterIsSelected) {
  const QString path = QStringLiteral(VGP_TESTS_SOURCE_DIR "/app/document/data/calculation_and_parameter.vgp");
  ASSERT_EQ(frame_->OpenFiles({path}), 1);
  Settle();
  Sketch* page = frame_->ActiveDocument()->CurrentPage();
  ASSERT_NE(page, nullptr);
  const ColorRef selectedColour = page->preferences.colorScheme[kSchemeSecondColor];
  GObj* parameter = nullptr;
  for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
    if (IsParameter(o)) parameter = o;
  }
  ASSERT_NE(parameter, nullptr);
  {
    FrontSketchScope scope;
    Selection_Clear();
  }
  EXPECT_EQ(PixelsOf(Shown(), selectedColour), 0) << "an unselected parameter's box is filled";
  {
    FrontSketchScope scope;
    Selection_Add(parameter);
  }
  // A box of some 40 x 20 pixels, filled.
  EXPECT_GT(PixelsOf(Shown(), selectedColour), 200);
}

}  // namespace
}  // namespace vgp::testing
