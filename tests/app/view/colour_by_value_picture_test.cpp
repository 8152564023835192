// An object coloured by a value shows the value's colour where it lies: the
// command's copy is drawn over its source, in the view and in the document
// saved and opened again.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/document/document_file.h"
#include "app/modal_dialogs.h"
#include "app/shell_fixture.h"
#include "app/view/whole_page_picture.h"
#include "dialogs/colour/colorize_dialog.h"
#include "dialogs/colour/uni_colorize_dialog.h"
#include "dialogs/framework/animation_friendly_dialog.h"
#include "dialogs/values/parameter_dialog.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/drawing/render_context.h"
#include "support/qt_port_frame.h"

namespace vgp::testing {
namespace {

constexpr int32_t kNewParameterRow = 122;
constexpr int32_t kColourByParameterRow = 103;
constexpr int kGreyModel = kColourModelFirst + 1;

void PressButton(QWidget* control) {
  auto* button = qobject_cast<QAbstractButton*>(control);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

class ColourByValuePictureTest : public ShellTest {
 protected:
  QImage DrawPage(Sketch* page) const { return DrawWholePage(page, view_->width(), view_->height()); }
  GObj* NewParameter(const QString& value) {
    {
      SketchScope scope(Page());
      Selection_Clear();
    }
    WhenShown<ParameterDlg>([value](ParameterDlg& d) {
      QLineEdit* edit = d.ValueEdit();
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, value);
      QTest::keyClick(edit, Qt::Key_Return);
    });
    Row(kNewParameterRow);
    return Objects(kValueKind).back();
  }
  QTemporaryDir dir_;
};

// The grey level of the point's middle pixel.
struct Probe {
  QRgb pixel;
  bool Grey(int level) const {
    return std::abs(qRed(pixel) - level) <= 1 && std::abs(qGreen(pixel) - level) <= 1 &&
           std::abs(qBlue(pixel) - level) <= 1;
  }
};

TEST_F(ColourByValuePictureTest, APointColouredByAValueShowsTheValuesColour) {
  ASSERT_TRUE(dir_.isValid());
  const QPoint at(300, 220);
  Use(kPointTool);
  Click(at);
  ASSERT_EQ(Objects(kPointKind).size(), 1u);
  GObj* point = Objects(kPointKind).front();
  GObj* value = NewParameter(QStringLiteral("0.5"));
  {
    SketchScope scope(Page());
    Selection_Clear();
    Selection_Add(point);
    Selection_Add(value);
  }
  // Grey from 0 to 1: the value 0.5 is the grey of level 127.5.
  WhenShown<CUniColorizeDlg>([](CUniColorizeDlg& d) {
    PressButton(d.control(kGreyModel));
    PressButton(d.control(kIdOk));
  });
  Row(kColourByParameterRow);
  GObj* copy = nullptr;
  for (GObj* o : Objects(kPointKind)) {
    if (o->constraint == kColorByValueRow) copy = o;
  }
  ASSERT_NE(copy, nullptr) << "the command made no coloured copy";
  // The source keeps its own colour, which is no grey.
  const uint32_t own = point->color;
  ASSERT_FALSE((own & 0xff) == ((own >> 8) & 0xff) && ((own >> 8) & 0xff) == ((own >> 16) & 0xff));

  const QImage shown = view_->Port().BackBuffer().convertToFormat(QImage::Format_ARGB32);
  const Probe inView{shown.pixel(at)};
  EXPECT_TRUE(inView.Grey(127) || inView.Grey(128)) << std::hex << inView.pixel;
  const Probe onPage{DrawPage(Page()).pixel(at)};
  EXPECT_TRUE(onPage.Grey(127) || onPage.Grey(128)) << std::hex << onPage.pixel;

  // The document saved and opened again shows it the same.
  const QString path = dir_.filePath(QStringLiteral("coloured.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
  CVGPAppDoc reopened;
  ASSERT_LT(LoadDocumentFile(reopened, path), kFirstReadFailure);
  ASSERT_NE(reopened.CurrentPage(), nullptr);
  const Probe opened{DrawPage(reopened.CurrentPage()).pixel(at)};
  EXPECT_TRUE(opened.Grey(127) || opened.Grey(128)) << std::hex << opened.pixel;
}

}  // namespace
}  // namespace vgp::testing
