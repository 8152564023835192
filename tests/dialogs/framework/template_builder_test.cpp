// Dialog templates made into widgets: geometry in dialog units, the layout of
// templates without geometry, tab order, radio groups, registered classes and
// the texts, none of which may be clipped.

#include "dialogs/framework/template_builder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "dialogs/framework/control_factory.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/control_mnemonics.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// The base units of the classic dialog font, so that rectangles can be checked
// by hand.
constexpr DialogBaseUnits kClassicUnits{6, 12};

struct Built {
  std::unique_ptr<QDialog> dialog;
  BuiltControls controls;
};

Built Build(uint16_t id, const ControlClassChoice& classes = {}, std::optional<DialogBaseUnits> units = {}) {
  testing::EnsureWidgetApplication();
  Built built;
  built.dialog = std::make_unique<QDialog>();
  const std::optional<DialogTemplate> dialog = LoadDialogTemplate(id);
  EXPECT_TRUE(dialog.has_value()) << id;
  if (!dialog) return built;
  built.controls = units ? BuildTemplateControls(*dialog, built.dialog.get(), classes, *units)
                         : BuildTemplateControls(*dialog, built.dialog.get(), classes);
  return built;
}

TEST(DialogUnitsTest, DialogUnitsRoundToTheNearestPixel) {
  struct Case {
    int dlu, x, y;
  } cases[] = {{0, 0, 0}, {1, 2, 2}, {2, 3, 3}, {4, 6, 6}, {7, 11, 11}, {165, 248, 248}, {-3, -5, -5}};
  for (const Case& c : cases) {
    EXPECT_EQ(DluToPixelsX(c.dlu, kClassicUnits), c.x) << c.dlu;
    EXPECT_EQ(DluToPixelsY(c.dlu, DialogBaseUnits{6, 12}), c.y) << c.dlu;
  }
  EXPECT_EQ(DluToPixelsY(45, DialogBaseUnits{7, 13}), 73);  // 45 * 13 / 8 = 73.125
}

TEST(DialogUnitsTest, TheDialogFontGivesPlausibleBaseUnits) {
  testing::EnsureWidgetApplication();
  const DialogBaseUnits units = DialogFontUnits();
  EXPECT_GE(units.x, 4);
  EXPECT_LE(units.x, 10);
  EXPECT_GE(units.y, 10);
  EXPECT_LE(units.y, 24);
  EXPECT_EQ(DialogFont().pointSize(), 9);
}

TEST(TemplateBuilderTest, TheProgressTemplateLiesAtItsComputedRectangles) {
  const Built built = Build(210, {}, kClassicUnits);
  EXPECT_EQ(built.controls.client, QSize(248, 68));  // 165 x 45 units
  EXPECT_EQ(built.dialog->size(), QSize(248, 68));
  QWidget* bar = built.controls.byId.value(1205);
  QWidget* cancel = built.controls.byId.value(2);
  ASSERT_TRUE(bar && cancel);
  EXPECT_EQ(bar->geometry(), QRect(11, 11, 227, 15));     // 7 7 151 10
  EXPECT_EQ(cancel->geometry(), QRect(162, 36, 75, 21));  // 108 24 50 14
  EXPECT_EQ(qobject_cast<QPushButton*>(cancel)->text(), QStringLiteral("取消"));
}

TEST(TemplateBuilderTest, TheFolderCheckTemplateLiesAtItsComputedRectangle) {
  const Built built = Build(309, {}, kClassicUnits);
  EXPECT_EQ(built.controls.client, QSize(363, 21));  // 242 x 14 units
  auto* check = qobject_cast<QCheckBox*>(built.controls.byId.value(1566));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->geometry(), QRect(2, 0, 351, 17));  // 1 0 234 11
}

TEST(TemplateBuilderTest, ControlsFollowTheTemplateOrderInTabOrder) {
  const Built built = Build(140);
  const std::optional<DialogTemplate> dialog = LoadDialogTemplate(140);
  ASSERT_EQ(built.controls.ordered.size(), static_cast<qsizetype>(dialog->controls.size()));
  for (size_t i = 0; i < dialog->controls.size(); ++i)
    EXPECT_EQ(ControlIdOf(built.controls.ordered[static_cast<qsizetype>(i)]), dialog->controls[i].id);
  // The focus chain visits the focusable controls in the same order.
  QWidget* first = built.controls.byId.value(1016);
  QWidget* second = built.controls.byId.value(1017);
  EXPECT_EQ(first->nextInFocusChain(), second);
  EXPECT_NE(qobject_cast<QGroupBox*>(built.controls.byId.value(1055)), nullptr);
  EXPECT_EQ(built.controls.byId.value(1055)->focusPolicy(), Qt::NoFocus);
}

TEST(TemplateBuilderTest, ConsecutiveRadioButtonsFormOneExclusiveGroup) {
  const Built built = Build(140);
  auto* polar = qobject_cast<QRadioButton*>(built.controls.byId.value(1016));
  auto* rect = qobject_cast<QRadioButton*>(built.controls.byId.value(1017));
  auto* marked = qobject_cast<QRadioButton*>(built.controls.byId.value(1018));
  auto* fixed = qobject_cast<QRadioButton*>(built.controls.byId.value(1041));
  ASSERT_TRUE(polar && rect && marked && fixed);
  polar->setChecked(true);
  fixed->setChecked(true);
  rect->setChecked(true);
  EXPECT_FALSE(polar->isChecked());
  // Another run of radio buttons is a group of its own.
  EXPECT_TRUE(fixed->isChecked());
  EXPECT_EQ(polar->group(), marked->group());
  EXPECT_NE(polar->group(), fixed->group());
}

TEST(TemplateBuilderTest, ControlsInsideAGroupBoxLieWithinIt) {
  const Built built = Build(140);
  const QRect group = built.controls.byId.value(1055)->geometry();
  for (int id : {1041, 1019, 1045, 1042, 1023})
    EXPECT_TRUE(group.contains(built.controls.byId.value(id)->geometry())) << id;
  // Beside: on the row of the control before it, to its right.
  const QRect radio = built.controls.byId.value(1041)->geometry();
  const QRect edit = built.controls.byId.value(1019)->geometry();
  EXPECT_GT(edit.left(), radio.right());
  EXPECT_LT(edit.top(), radio.bottom());
  EXPECT_GT(edit.bottom(), radio.top());
}

// Controls shown one at a time share one place: the translation's groups of
// each coordinate form and of the marked vector, and the distance and angle
// controls of the lower group; the place holds the larger of them.
TEST(TemplateBuilderTest, ControlsOverOthersShareTheirPlace) {
  const Built built = Build(140);
  const auto at = [&](int id) { return built.controls.byId.value(id)->geometry(); };
  EXPECT_EQ(at(1056), at(1055));
  EXPECT_EQ(at(1053), at(1055));
  EXPECT_EQ(at(1051), at(1050));
  EXPECT_EQ(at(1054), at(1050));
  EXPECT_LT(at(1055).bottom(), at(1050).top());
  EXPECT_EQ(at(1048).topLeft(), at(1043).topLeft());
  EXPECT_EQ(at(1049).topLeft(), at(1044).topLeft());
  EXPECT_EQ(at(1032).left(), at(1030).left());
  EXPECT_TRUE(at(1050).contains(at(1048)));
  EXPECT_TRUE(at(1050).contains(at(1033)));
  EXPECT_TRUE(at(1053).contains(at(1029)));
  EXPECT_TRUE(at(1054).contains(at(1028)));
  // The marked vector's ends stand in the middle of their taller boxes, not at
  // their tops over an empty band; they reach across the box, as their
  // captions' lengths are known only when the dialog shows them.
  // The title above takes 6 units more than the frame below.
  const int titleAndFrame = DluToPixelsY(8, DialogFontUnits());
  for (const auto& [group, end] : {std::pair{1053, 1029}, std::pair{1054, 1028}}) {
    const int above = at(end).top() - at(group).top();
    const int below = at(group).bottom() - at(end).bottom();
    EXPECT_LT(std::abs(above - below), titleAndFrame) << end << ": " << above << " above, " << below << " below";
    EXPECT_GT(at(end).width(), at(group).width() * 3 / 4) << end;
  }
  // The buttons follow the lower group at once: no stacked copies below it.
  EXPECT_LT(at(1).top() - at(1050).bottom(), 3 * QFontMetrics(built.dialog->font()).height());
}

// No dialog opens taller than the main window's first size (1024 x 720).
TEST(TemplateBuilderTest, NoDialogIsTallerThanTheMainWindow) {
  for (uint16_t id : DialogTemplateIds()) {
    const Built built = Build(id);
    EXPECT_LE(built.controls.client.height(), 720) << "template " << id;
  }
}

// A field asked for under its own caption spans the dialog, to the right end
// of the buttons; a field under something else keeps its size.
TEST(TemplateBuilderTest, AFieldUnderItsCaptionSpansTheDialog) {
  for (uint16_t id : {uint16_t{288}, uint16_t{152}, uint16_t{301}}) {
    const Built built = Build(id);
    const int fieldId = id == 152 ? 1059 : 1442;
    const QRect caption = built.controls.byId.value(1060)->geometry();
    const QRect field = built.controls.byId.value(fieldId)->geometry();
    const QRect cancel = built.controls.byId.value(2)->geometry();
    EXPECT_EQ(field.left(), caption.left()) << id;
    EXPECT_GE(field.right(), cancel.right()) << id;
  }
  const Built dilate = Build(142);
  const QRect numerator = dilate.controls.byId.value(1038)->geometry();
  const QRect denominator = dilate.controls.byId.value(1042)->geometry();
  EXPECT_EQ(denominator.width(), numerator.width()) << "the fraction's fields keep their width";
}

TEST(TemplateBuilderTest, ARegisteredClassBuildsTheControlsThatAskForIt) {
  int made = 0;
  RegisterDialogControlClass(QStringLiteral("TestField"), [&](const DialogControlTemplate& control, QWidget* parent) {
    ++made;
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("field%1").arg(control.id));
    return edit;
  });
  RegisterDialogControlClass(QString::fromLatin1(kStyledTextButtonClass),
                             [](const DialogControlTemplate&, QWidget* parent) { return new QLabel(parent); });
  const Built built = Build(140, {{1019, QStringLiteral("TestField")}});
  RegisterDialogControlClass(QStringLiteral("TestField"), nullptr);
  RegisterDialogControlClass(QString::fromLatin1(kStyledTextButtonClass), nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(built.controls.byId.value(1019)->objectName(), QStringLiteral("field1019"));
  // Styled-text controls ask for the styled-text class by themselves.
  EXPECT_NE(qobject_cast<QLabel*>(built.controls.byId.value(1023)), nullptr);
  // Without the class they are plain buttons.
  const Built plain = Build(140);
  EXPECT_NE(qobject_cast<QPushButton*>(plain.controls.byId.value(1023)), nullptr);
  EXPECT_FALSE(IsDialogControlClassRegistered(QStringLiteral("TestField")));
}

TEST(TemplateBuilderTest, ComboBoxesOfAFixedTemplateAreAsHighAsTheirFieldNotTheirList) {
  const Built built = Build(180);
  auto* combo = qobject_cast<QComboBox*>(built.controls.byId.value(1121));
  ASSERT_NE(combo, nullptr);
  EXPECT_LE(combo->height(), combo->sizeHint().height());
}

// Every text of every template fits its control: one line unless the text
// holds line breaks, as wide as its words and mark need.
TEST(TemplateBuilderTest, NoTemplateTextIsClipped) {
  for (uint16_t id : DialogTemplateIds()) {
    const Built built = Build(id);
    for (QWidget* control : built.controls.ordered) {
      const QString text = ShownTextOf(control);
      if (text.isEmpty() || control->isHidden()) continue;
      EXPECT_GE(control->width(), NeededTextWidth(control))
          << "template " << id << " control " << ControlIdOf(control) << " " << text.toStdString();
      const int lines = static_cast<int>(text.count(u'\n')) + 1;
      EXPECT_GE(control->height(), lines * QFontMetrics(control->font()).height() - 2)
          << "template " << id << " control " << ControlIdOf(control);
      EXPECT_TRUE(QRect(QPoint(), built.controls.client).contains(control->geometry()))
          << "template " << id << " control " << ControlIdOf(control) << " outside the dialog";
    }
  }
}

// Rows that follow each other with as many places each form columns: the
// colour swatches, the unit lists, the sample counts and the link's menus
// start at one left edge whatever their captions' lengths.
TEST(TemplateBuilderTest, FieldsOfLikeRowsStandInColumns) {
  struct Case {
    uint16_t templateId;
    std::vector<int> column;  // controls that start at one left edge
  };
  const Case cases[] = {
      {191, {1008, 1010, 1012, 1014}}, {191, {1009, 1011, 1013, 1015}}, {191, {1716}},       {175, {1111, 1110}},
      {175, {1112, 1108, 1115}},       {238, {1256, 1257, 1258, 1259}}, {225, {1252, 1253}}, {187, {1213, 1214}},
  };
  for (const Case& c : cases) {
    const Built built = Build(c.templateId);
    const int left = built.controls.byId.value(c.column.front())->x();
    for (int id : c.column) EXPECT_EQ(built.controls.byId.value(id)->x(), left) << c.templateId << " control " << id;
  }
  // The second caption of the colour rows stands in one column too, after the
  // widest first swatch.
  const Built colour = Build(191);
  EXPECT_GT(colour.controls.byId.value(1716)->x(), colour.controls.byId.value(1010)->geometry().right());
}

// Of a template laid out from its hints, no control overlaps another that it
// does not share a place with (a group box holds its controls, a control
// over another is shown in turn with it), and none leaves the dialog.
TEST(TemplateBuilderTest, NoControlOverlapsAnotherOrLeavesTheDialog) {
  for (uint16_t id : DialogTemplateIds()) {
    const std::optional<DialogTemplate> dialog = LoadDialogTemplate(id);
    ASSERT_TRUE(dialog.has_value());
    const Built built = Build(id);
    const auto& controls = dialog->controls;
    // The controls that share a place by design: those over others, those
    // under them, and those beside either.
    std::vector<bool> shared(controls.size(), false);
    for (size_t i = 0; i < controls.size(); ++i) {
      if (!controls[i].over) continue;
      shared[i] = true;
      for (size_t k = 0; k < i; ++k)
        if (controls[k].id == *controls[i].over) shared[k] = true;
    }
    // So do those inside such a group box, and those beside any of them.
    for (size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].in_group)
        for (size_t k = 0; k < i; ++k)
          if (shared[k] && controls[k].kind == DialogControlKind::kGroupBox && controls[k].id == *controls[i].in_group)
            shared[i] = true;
      if (i > 0 && controls[i].beside && shared[i - 1]) shared[i] = true;
    }
    const QRect client(QPoint(0, 0), built.controls.client);
    for (size_t i = 0; i < controls.size(); ++i) {
      const QWidget* a = built.controls.ordered[static_cast<qsizetype>(i)];
      if (a->isHidden()) continue;
      EXPECT_TRUE(client.contains(a->geometry())) << "template " << id << " control " << controls[i].id;
      if (controls[i].geometry || controls[i].kind == DialogControlKind::kGroupBox) continue;
      for (size_t k = i + 1; k < controls.size(); ++k) {
        const QWidget* b = built.controls.ordered[static_cast<qsizetype>(k)];
        if (b->isHidden() || controls[k].geometry || controls[k].kind == DialogControlKind::kGroupBox) continue;
        if (shared[i] && shared[k]) continue;
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << "template " << id << ": " << controls[i].id << " and " << controls[k].id;
      }
    }
  }
}

// A group box is a frame drawn round its controls, not a control to press:
// whatever the order of the template, a click at a control inside one reaches
// the control, never the frame (the font dialog lists its frames last).
TEST(TemplateBuilderTest, NoGroupBoxTakesTheClickOfAControlInsideIt) {
  for (uint16_t id : DialogTemplateIds()) {
    const Built built = Build(id);
    for (QWidget* control : built.controls.ordered) {
      if (control->isHidden() || qobject_cast<QGroupBox*>(control)) continue;
      const QWidget* hit = built.dialog->childAt(control->geometry().center());
      EXPECT_EQ(qobject_cast<const QGroupBox*>(hit), nullptr)
          << "template " << id << " control " << ControlIdOf(control) << " lies under a group box";
    }
  }
}

// A group box alone on its row spans the page, as the other rows do: the
// tools page leaves no empty band beside its frames.
TEST(TemplateBuilderTest, AGroupBoxAloneOnItsRowSpansTheDialog) {
  const Built tools = Build(287);
  const int margin = DluToPixelsX(7, DialogFontUnits());
  const QRect opacity = tools.controls.byId.value(1252)->geometry();
  for (QWidget* control : tools.controls.ordered) {
    if (!qobject_cast<QGroupBox*>(control)) continue;
    EXPECT_EQ(control->x(), margin);
    EXPECT_EQ(control->geometry().right() + 1 + margin, tools.controls.client.width());
    EXPECT_GT(control->geometry().right(), opacity.right());
  }
}

TEST(ControlMnemonicsTest, TheAccessKeyIsTheLetterAfterASingleAmpersand) {
  struct Case {
    QString text;
    QChar key;
    QString shown;
  } cases[] = {
      {QStringLiteral("确定(&O)"), u'O', QStringLiteral("确定(O)")},
      {QStringLiteral("&file"), u'F', QStringLiteral("file")},
      {QStringLiteral("A && B"), QChar(), QStringLiteral("A & B")},
      {QStringLiteral("A && &B"), u'B', QStringLiteral("A & B")},
      {QStringLiteral("end&"), QChar(), QStringLiteral("end&")},
      {QStringLiteral("plain"), QChar(), QStringLiteral("plain")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MnemonicOf(c.text), c.key) << c.text.toStdString();
    EXPECT_EQ(StripMnemonic(c.text), c.shown) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace vgp
