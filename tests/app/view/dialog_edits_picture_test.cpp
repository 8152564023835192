// Every edit a dialog or an in-place edit makes (a function's definition, a
// calculation, a parameter, a table's entries, a text, a plot's domain, an
// object's properties, the preferences) leaves a picture that is the truth:
// after OK the view equals a repaint of the whole view, and the page drawn
// whole equals the page of the document saved and opened again, pixel for
// pixel but for the smoothing of edges, with the same captions.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/values/records/value_records.h"
#include "app/document/document_file.h"
#include "app/modal_dialogs.h"
#include "app/shell_fixture.h"
#include "app/view/picture_difference.h"
#include "app/view/whole_page_picture.h"
#include "dialogs/calculator/calculator_dialog.h"
#include "dialogs/framework/animation_friendly_dialog.h"
#include "dialogs/sheets/prop_page.h"
#include "dialogs/sheets/prop_sheet.h"
#include "dialogs/values/parameter_dialog.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/drawing/render_context.h"
#include "support/qt_port_frame.h"

namespace vgp::testing {
namespace {

// Rows of the command table.
constexpr int32_t kAreaRow = 39;
constexpr int32_t kCalculateRow = 45;
constexpr int32_t kShowGridRow = 59;
constexpr int32_t kPlotFunctionRow = 64;
constexpr int32_t kPreferencesRow = 80;
constexpr int32_t kPropertiesRow = 81;
constexpr int32_t kEditValueRow = 119;
constexpr int32_t kNewParameterRow = 122;
constexpr int32_t kTabulateRow = 124;
constexpr int32_t kAddTableDataRow = 125;

// Controls of the pages the edits go through.
constexpr int kPlotDomainStart = 1126;
constexpr int kPlotDomainEnd = 1127;
constexpr int kOpacityEdit = 1440;
constexpr int kPolygonBoundary = 1159;
constexpr int kDistanceUnit = 1110;
constexpr int kParentsButton = 1015;
constexpr int kEditBoxBox = 1715;

// Replaces what the calculator holds by the typed text and presses Return.
void TypeIntoCalculator(CalculatorDialog& dialog, const QString& text) {
  QWidget* box = dialog.FormulaBox();
  for (int i = 0; i < 12; ++i) QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// Sets the controls on the page of the sheet that holds the first of them
// (pages may use one control id for different things), then OK.
void EditSheet(CVGPPropSheet& sheet, const std::vector<std::pair<int, std::function<void(QWidget*)>>>& edits) {
  VGPPropPage* page = nullptr;
  for (int i = 0; i < sheet.PageCount() && !page; ++i) {
    sheet.SetActivePage(i);
    QApplication::processEvents();
    QWidget* control = sheet.Page(i)->Controls().control(edits.front().first);
    if (control && control->isVisible()) page = sheet.Page(i);
  }
  ASSERT_NE(page, nullptr) << "no page holds control " << edits.front().first;
  for (const auto& [id, edit] : edits) {
    QWidget* control = page->Controls().control(id);
    ASSERT_NE(control, nullptr) << id;
    edit(control);
  }
  QTest::mouseClick(sheet.Button(kIdOk), Qt::LeftButton);
}

void TypeInto(QWidget* control, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(control);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

class DialogEditsPictureTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Use(kMoveArrowTool);
  }

  // The page drawn whole on a port of its own, as a full repaint draws it.
  QImage DrawPage(Sketch* page) const { return DrawWholePage(page, view_->width(), view_->height()); }

  // What each value, text and table of the page says, in construction order.
  static std::vector<std::string> Captions(Sketch* page) {
    SketchScope scope(page);
    std::vector<std::string> said;
    for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
      std::u16string text;
      if (const TableObject* table = TableObjectOf(o)) {
        for (int32_t r = 1; r < table->rows; ++r) {
          for (int32_t c = 1; c < table->columns; ++c) {
            if (const MfsNode* cell = table->Cell(r, c).caption) text += PrintMfs(cell);
            text += u'|';
          }
        }
      } else if (const TextObject* t = TextObjectOf(o); t && t->caption) {
        text = PrintMfs(t->caption);
      } else if (const ValuePart* v = ValuePartOf(o); v && v->caption) {
        text = PrintMfs(v->caption);
      } else {
        continue;
      }
      said.push_back(QString::fromStdU16String(text).toStdString());
    }
    return said;
  }

  // After the edit: the view as its repaints left it equals a repaint of the
  // whole view, and the page equals the page saved and opened again.
  void ExpectTheTruth(const std::string& edit) {
    SCOPED_TRACE(edit);
    SelectAt(QPoint(5, 5));
    const QImage shown = view_->Port().BackBuffer().convertToFormat(QImage::Format_ARGB32);
    {
      SketchScope scope(Page());
      const Rect16 client = view_->ClientSketchRect();
      InvalidateSketchRect(&client);
      Document()->RedrawDirtyArea(true);
    }
    const QImage full = view_->Port().BackBuffer().convertToFormat(QImage::Format_ARGB32);
    ExpectSamePicture(shown, full, Name(), edit + " (view against a full repaint)");

    const QImage page = DrawPage(Page());
    const std::vector<std::string> said = Captions(Page());
    const QString path = dir_.filePath(QStringLiteral("edited.vgp"));
    ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
    CVGPAppDoc reopened;
    ASSERT_LT(LoadDocumentFile(reopened, path), kFirstReadFailure);
    ASSERT_NE(reopened.CurrentPage(), nullptr);
    EXPECT_EQ(Captions(reopened.CurrentPage()), said);
    const QImage opened = DrawPage(reopened.CurrentPage());
    ExpectSamePicture(page, opened, Name(), edit + " (page against the page saved and opened)");
  }

  std::string Name() { return "/tmp/dialog-edit-" + std::to_string(++failures_); }

  void Only(GObj* object) {
    SketchScope scope(Page());
    Selection_Clear();
    if (object) Selection_Add(object);
  }
  GObj* Last(int32_t kind) const {
    const std::vector<GObj*> all = Objects(kind);
    return all.empty() ? nullptr : all.back();
  }

  QTemporaryDir dir_;
  int failures_ = 0;
};

TEST_F(DialogEditsPictureTest, EveryEditThroughADialogOrInPlaceLeavesThePictureTheDocumentDraws) {
  ASSERT_TRUE(dir_.isValid());
  // A grid, f(x) = x plotted on it, a parameter, a calculation over the
  // parameter, a table of the parameter, a text and a triangle's interior.
  Row(kShowGridRow);
  ASSERT_FALSE(Objects(kCoordinateSystemKind).empty());
  Only(nullptr);
  WhenShown<CalculatorDialog>([](CalculatorDialog& d) { TypeIntoCalculator(d, QStringLiteral("x")); });
  Row(kPlotFunctionRow);
  GObj* plot = Last(kPointArrayKind);
  ASSERT_NE(plot, nullptr);
  GObj* function = Objects(kValueKind).back();

  Only(nullptr);
  WhenShown<ParameterDlg>([](ParameterDlg& d) {
    TypeInto(d.ValueEdit(), QStringLiteral("3"));
    QTest::keyClick(d.ValueEdit(), Qt::Key_Return);
  });
  Row(kNewParameterRow);
  GObj* parameter = Objects(kValueKind).back();
  ASSERT_NE(parameter, function);

  Only(nullptr);
  WhenShown<CalculatorDialog>([this, parameter](CalculatorDialog& d) {
    {
      // A click on the parameter in the sketch while the calculator is up.
      SketchScope scope(Page());
      PickCalculatorOperand(parameter);
    }
    QTest::keyClicks(d.FormulaBox(), QStringLiteral("*2"));
    QTest::keyClick(d.FormulaBox(), Qt::Key_Return);
  });
  Row(kCalculateRow);
  GObj* calculation = Objects(kValueKind).back();
  ASSERT_NE(calculation, parameter);
  EXPECT_DOUBLE_EQ(ValuePartOf(calculation)->value, 6);

  Only(parameter);
  Row(kTabulateRow);
  GObj* table = Last(kTableKind);
  ASSERT_NE(table, nullptr);

  Use(kTextTool);
  Click({150, 430});
  Type(QStringLiteral("abc"));
  Use(kMoveArrowTool);
  GObj* text = Last(kTextKind);
  ASSERT_NE(text, nullptr);

  Use(kPolygonTool);
  Click({520, 380});
  Click({640, 420});
  Click({560, 500});
  Click({520, 380});
  Use(kMoveArrowTool);
  GObj* polygon = Last(kPolygonKind);
  ASSERT_NE(polygon, nullptr);
  Only(polygon);
  Row(kAreaRow);
  ASSERT_FALSE(Objects(kMeasurementKind).empty());
  ExpectTheTruth("as built");

  Only(function);
  WhenShown<CalculatorDialog>([](CalculatorDialog& d) { TypeIntoCalculator(d, QStringLiteral("2*x")); });
  Row(kEditValueRow);
  ExpectTheTruth("the function's definition");

  Only(calculation);
  WhenShown<CalculatorDialog>([](CalculatorDialog& d) {
    QWidget* box = d.FormulaBox();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_Return);
  });
  Row(kEditValueRow);
  EXPECT_DOUBLE_EQ(ValuePartOf(calculation)->value, 15);
  ExpectTheTruth("the calculation");

  // A double click on the parameter opens its dialog.
  WhenShown<ParameterDlg>([](ParameterDlg& d) {
    TypeInto(d.ValueEdit(), QStringLiteral("4"));
    QTest::keyClick(d.ValueEdit(), Qt::Key_Return);
  });
  {
    SketchScope scope(Page());
    EditValueObject(parameter);
  }
  Settle();
  EXPECT_DOUBLE_EQ(ValuePartOf(calculation)->value, 20);
  ExpectTheTruth("the parameter");

  Only(table);
  WhenShown<QDialog>([](QDialog& d) {
    for (QPushButton* button : d.findChildren<QPushButton*>()) {
      if (button->isDefault()) QTest::mouseClick(button, Qt::LeftButton);
    }
  });
  Row(kAddTableDataRow);
  EXPECT_EQ(TableObjectOf(table)->rows, 4);
  ExpectTheTruth("the table's entries");

  Use(kTextTool);
  DoubleClick(QPoint((text->bounds.left + text->bounds.right) / 2 - view_->Mapping().originX,
                     (text->bounds.top + text->bounds.bottom) / 2 - view_->Mapping().originY));
  QTest::keyClick(view_, Qt::Key_End);
  QTest::keyClicks(view_, QStringLiteral("defg"));
  QTest::keyClick(view_, Qt::Key_Escape);
  Use(kMoveArrowTool);
  ExpectTheTruth("the text");

  Only(plot);
  WhenShown<CVGPPropSheet>([](CVGPPropSheet& sheet) {
    EditSheet(sheet, {{kPlotDomainStart, [](QWidget* c) { TypeInto(c, QStringLiteral("-3")); }},
                      {kPlotDomainEnd, [](QWidget* c) { TypeInto(c, QStringLiteral("2")); }}});
  });
  Row(kPropertiesRow);
  EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeStart, -3);
  EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeEnd, 2);
  ExpectTheTruth("the plot's domain");

  Only(polygon);
  WhenShown<CVGPPropSheet>([](CVGPPropSheet& sheet) {
    EditSheet(sheet, {{kOpacityEdit, [](QWidget* c) { TypeInto(c, QStringLiteral("80")); }},
                      {kPolygonBoundary, [](QWidget* c) { QTest::mouseClick(c, Qt::LeftButton); }}});
  });
  Row(kPropertiesRow);
  EXPECT_NEAR(polygon->opacity, 0.8, 1e-6);
  EXPECT_NE(polygon->flags & 1, 0) << "the border was asked for";
  ExpectTheTruth("the interior's properties");

  const std::vector<std::string> before = Captions(Page());
  Only(nullptr);
  WhenShown<CVGPPropSheet>([](CVGPPropSheet& sheet) {
    EditSheet(sheet, {{kDistanceUnit, [](QWidget* c) {
                         auto* combo = qobject_cast<QComboBox*>(c);
                         ASSERT_NE(combo, nullptr);
                         combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
                       }}});
  });
  Row(kPreferencesRow);
  EXPECT_NE(Captions(Page()), before) << "the area is shown in another unit";
  ExpectTheTruth("the preferences");
}

// Hovering a parent in the object page's menu shows the parent's hidden
// label for as long as it is pointed at; once the menu is gone the label
// must be gone from the view too, not left on the paper.
TEST_F(DialogEditsPictureTest, AParentsLabelShownWhileItsMenuItemIsHoveredLeavesTheViewWithTheMenu) {
  ASSERT_TRUE(dir_.isValid());
  Use(kSegmentTool);
  Click({200, 300});
  Click({420, 340});
  Use(kMoveArrowTool);
  GObj* segment = Last(kStraightKind);
  ASSERT_NE(segment, nullptr);
  Only(segment);
  bool hovered = false;
  WhenShown<CVGPPropSheet>([&](CVGPPropSheet& sheet) {
    QWidget* parents = sheet.Page(0)->Controls().control(kParentsButton);
    ASSERT_NE(parents, nullptr);
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!popup || hovered) return;
      hovered = true;
      poll.stop();
      popup->setActiveAction(popup->actions().at(2));
      Settle();
      QTest::keyClick(popup, Qt::Key_Escape);
    });
    poll.start();
    QTest::mouseClick(parents, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(hovered, 2000);
    Settle();
    QTest::mouseClick(sheet.Button(kIdCancel), Qt::LeftButton);
  });
  Row(kPropertiesRow);
  ASSERT_TRUE(hovered);
  for (GObj* end : Objects(kPointKind)) EXPECT_FALSE(end->label.shown);
  ExpectTheTruth("a parent's label shown while hovered");
}

// A parameter's edit box comes and goes with the value page's box: after OK
// the caption is made with or without it, the view shows it so, and the
// document keeps it.
TEST_F(DialogEditsPictureTest, TheValuePageTakesAParametersEditBoxOffAndPutsItBack) {
  ASSERT_TRUE(dir_.isValid());
  Only(nullptr);
  WhenShown<ParameterDlg>([](ParameterDlg& d) { QTest::keyClick(d.ValueEdit(), Qt::Key_Return); });
  Row(kNewParameterRow);
  GObj* parameter = Last(kValueKind);
  ASSERT_NE(parameter, nullptr);
  // The box is where the caption's stepper part stands.
  auto hasBox = [&] {
    SketchScope scope(Page());
    Rect16 box{};
    return Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), parameter, box) != 0;
  };
  const bool first = ValueObjectOf(parameter)->showsControls != 0;
  ASSERT_EQ(hasBox(), first);
  for (const bool shown : {first, !first}) {
    Only(parameter);
    bool seen = false;
    WhenShown<CVGPPropSheet>([&](CVGPPropSheet& sheet) {
      EditSheet(sheet, {{kEditBoxBox, [&](QWidget* c) {
                           auto* box = qobject_cast<QAbstractButton*>(c);
                           ASSERT_NE(box, nullptr);
                           seen = true;
                           EXPECT_EQ(box->isChecked(), shown);
                           QTest::mouseClick(box, Qt::LeftButton);
                         }}});
      // A sheet without the box is left as it is, not waited on.
      if (sheet.isVisible()) sheet.reject();
    });
    Row(kPropertiesRow);
    EXPECT_TRUE(seen);
    EXPECT_EQ(ValueObjectOf(parameter)->showsControls != 0, !shown);
    EXPECT_EQ(hasBox(), !shown) << (shown ? "taken off" : "put back");
    ExpectTheTruth(shown ? "the edit box taken off" : "the edit box put back");
  }
}

}  // namespace
}  // namespace vgp::testing
