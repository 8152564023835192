// Widgets from dialog templates: classes, texts, styles, sizes and the tab order.

#include "dialogs/framework/template_builder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

#include "dialogs/framework/control_factory.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/control_mnemonics.h"
#include "dialogs/framework/template_layout.h"
#include "dialogs/widgets/menu_button.h"

namespace vgp {

namespace {

QString TextOf(const DialogControlTemplate& control) {
  if (!control.text) return {};
  return QString::fromUtf16(control.text->data(), static_cast<qsizetype>(control.text->size()));
}

// Each style test passes its masked bits straight to a bool setter, so any set bit counts as true.
// The new widget belongs to the parent, which deletes it.
QWidget* MakeStandardControl(const DialogControlTemplate& control, QWidget* parent) {
  const QString text = TextOf(control);
  const uint32_t style = control.style;
  switch (control.kind) {
    case DialogControlKind::kButton:
    case DialogControlKind::kOwnerDraw: {
      auto* button = new QPushButton(text, parent);
      // In a dialog an auto-default button answers Enter while it has the focus; otherwise the
      // template's default button does.
      button->setAutoDefault(true);
      button->setDefault(style & kControlDefault);
      return button;
    }
    case DialogControlKind::kCheckBox: {
      auto* box = new QCheckBox(text, parent);
      box->setTristate(style & kControlThreeState);
      return box;
    }
    case DialogControlKind::kRadio: {
      auto* radio = new QRadioButton(text, parent);
      // Qt would make ungrouped radio buttons under one parent exclude each other. Exclusion comes
      // instead from the button group that BuildTemplateControls gives each run.
      radio->setAutoExclusive(false);
      return radio;
    }
    case DialogControlKind::kGroupBox: {
      // A frame round other controls, never pressed itself: a template that
      // lists it after them would otherwise stack it over them and take their clicks.
      auto* group = new QGroupBox(text, parent);
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      return group;
    }
    case DialogControlKind::kStatic: {
      auto* label = new QLabel(parent);
      // An ampersand stays a mark only where it names an access key.
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      if (style & kControlCenter) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      return label;
    }
    case DialogControlKind::kEdit: {
      if (style & kControlMultiline) {
        auto* edit = new QPlainTextEdit(text, parent);
        edit->setReadOnly(style & kControlReadOnly);
        // Without this, Tab would type a tab character and the focus could not leave the field
        // along the tab order.
        edit->setTabChangesFocus(true);
        return edit;
      }
      auto* edit = new QLineEdit(text, parent);
      edit->setReadOnly(style & kControlReadOnly);
      return edit;
    }
    case DialogControlKind::kComboBox: {
      auto* combo = new QComboBox(parent);
      // Only an editable combo box has a line edit inside.
      combo->setEditable(style & kControlDropDown);
      return combo;
    }
    case DialogControlKind::kListBox: {
      auto* list = new QListWidget(parent);
      list->setSelectionMode((style & kControlMultiSelect) ? QAbstractItemView::MultiSelection
                                                           : QAbstractItemView::SingleSelection);
      list->setSortingEnabled(style & kControlSorted);
      return list;
    }
    case DialogControlKind::kTrackbar:
      return new QSlider(Qt::Horizontal, parent);
    case DialogControlKind::kProgress: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      return bar;
    }
  }
  // A kind the switch does not know still yields a widget, so that the list of widgets keeps one
  // entry per template control.
  return new QWidget(parent);
}

// The first class named wins: the dialog's choice for the id, then the styled-text mark, then the
// menu mark. A null from the factory is no error, as the control then falls back to the standard
// widget of its kind.
QWidget* MakeControl(const DialogControlTemplate& control, QWidget* parent, const ControlClassChoice& classes) {
  QString wanted = classes.value(control.id);
  if (wanted.isEmpty() && (control.style & kControlStyledText)) wanted = QString::fromLatin1(kStyledTextButtonClass);
  if (wanted.isEmpty() && (control.style & kControlMenuButton)) wanted = QString::fromLatin1(kMenuButtonClass);
  if (!wanted.isEmpty())
    if (QWidget* made = MakeRegisteredControl(wanted, control, parent)) return made;
  return MakeStandardControl(control, parent);
}

// The natural size of a control: what its text needs, with the least size the
// usual dialog look gives each kind.
QSize NaturalSize(const DialogControlTemplate& control, QWidget* widget, DialogBaseUnits units) {
  const QSize hint = widget->sizeHint();
  const int textWidth = NeededTextWidth(widget);
  auto dlu = [&](int x, int y) { return QSize(DluToPixelsX(x, units), DluToPixelsY(y, units)); };
  switch (control.kind) {
    case DialogControlKind::kButton:
    case DialogControlKind::kOwnerDraw:
      if (control.style & kControlMenuButton) {
        // A menu button's face starts its text 20 pixels in and keeps the
        // arrow and the inner frame clear at the right.
        const int face = 20 + kMenuButtonArrowWidth + 4;
        // The largest of three widths wins: Qt's own hint, the text with its face, and 50 dialog
        // units. A needed text width of 60 pixels asks for 84 plus the arrow's width.
        return QSize(std::max({hint.width(), textWidth + face, dlu(50, 14).width()}),
                     std::max(hint.height(), dlu(50, 14).height()));
      }
      return QSize(std::max({hint.width(), textWidth + DluToPixelsX(8, units), dlu(50, 14).width()}),
                   std::max(hint.height(), dlu(50, 14).height()));
    case DialogControlKind::kCheckBox:
    case DialogControlKind::kRadio:
      return QSize(std::max(hint.width(), textWidth), std::max(hint.height(), dlu(0, 10).height()));
    case DialogControlKind::kStatic:
      return QSize(std::max(hint.width(), textWidth), std::max(hint.height(), dlu(0, 8).height()));
    case DialogControlKind::kGroupBox:
      // Only the title counts here. The layout measures the contents itself and grows the box
      // round them.
      return QSize(textWidth + DluToPixelsX(8, units), hint.height());
    case DialogControlKind::kEdit:
      // The size is fixed because the text may be of any length.
      if (control.style & kControlMultiline) return dlu(120, 40);
      return QSize(dlu(50, 0).width(), std::max(hint.height(), dlu(0, 12).height()));
    case DialogControlKind::kComboBox:
      // BuildTemplateControls uses this height again, as the upper limit for a combo box that has
      // template geometry.
      return QSize(std::max(hint.width(), dlu(60, 0).width()), hint.height());
    case DialogControlKind::kListBox:
      return dlu(90, 60);
    case DialogControlKind::kTrackbar:
      return QSize(dlu(90, 0).width(), std::max(hint.height(), dlu(0, 15).height()));
    case DialogControlKind::kProgress:
      return dlu(120, 10);
  }
  return hint;
}

void ApplyCommonStyle(const DialogControlTemplate& control, QWidget* widget) {
  // An explicitly hidden child stays hidden when Qt later shows the dialog, so whoever needs the
  // control must show it.
  if (control.style & kControlHidden) widget->setVisible(false);
  if (control.style & kControlDisabled) widget->setEnabled(false);
  // Labels, group boxes and progress bars never take the focus, as in the dialogs users know.
  if (control.kind == DialogControlKind::kStatic || control.kind == DialogControlKind::kGroupBox ||
      control.kind == DialogControlKind::kProgress)
    widget->setFocusPolicy(Qt::NoFocus);
}

// A template with geometry of its own was drawn for a narrower font: where a
// text would be cut, the whole template widens by the same factor, so that its
// controls keep their places relative to each other.
void WidenToTexts(const DialogTemplate& dialog, const QList<QWidget*>& widgets, TemplateLayout& layout) {
  // Starting at one means that the template can widen but never shrink.
  double factor = 1.0;
  for (qsizetype i = 0; i < widgets.size(); ++i) {
    const size_t k = static_cast<size_t>(i);
    // Controls without geometry were already sized from their natural widths. The width test also
    // keeps the division below from dividing by zero.
    if (!dialog.controls[k].geometry || ShownTextOf(widgets[i]).isEmpty() || layout.rects[k].width() <= 0) continue;
    // A text that needs 75 pixels in a control of 60 gives 1.25; the largest such ratio applies to
    // the whole template.
    factor = std::max(factor, static_cast<double>(NeededTextWidth(widgets[i])) / layout.rects[k].width());
  }
  if (factor <= 1.0) return;
  auto scaled = [factor](int value) { return static_cast<int>(std::ceil(value * factor)); };
  for (size_t k = 0; k < dialog.controls.size(); ++k) {
    if (!dialog.controls[k].geometry) continue;
    QRect& r = layout.rects[k];
    // Edges are scaled rather than widths, so controls that touch still touch. At 1.25, a control
    // from 10 to 60 becomes 13 to 75, and a neighbour that starts at 60 also moves to 75. Both
    // edges are worked out before the rectangle changes, since setLeft alters its width.
    const int left = scaled(r.x());
    const int right = scaled(r.x() + r.width());
    r.setLeft(left);
    r.setWidth(right - left);
  }
  layout.client.setWidth(scaled(layout.client.width()));
}

}  // namespace

// A label without a buddy shows its ampersand as it stands, so the mark is dropped only once a
// buddy is set. The same label can therefore measure narrower after BuildTemplateControls has
// linked it. Kinds not handled here, such as edits and lists, give an empty string.
QString ShownTextOf(const QWidget* control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return StripMnemonic(button->text());
  if (auto* label = qobject_cast<const QLabel*>(control))
    return label->buddy() ? StripMnemonic(label->text()) : label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return StripMnemonic(group->title());
  return {};
}

// Measures in the control's own font, so the font must be in place before the call. An empty text
// still leaves the room for the mark of a check box or the margins of a push button.
int NeededTextWidth(const QWidget* control) {
  const QFontMetrics metrics(control->font());
  int width = 0;
  // Lines are measured one by one, as the width wanted is that of the widest line and not of all
  // of them together.
  for (const QString& line : ShownTextOf(control).split(u'\n'))
    width = std::max(width, metrics.horizontalAdvance(line));
  if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
    const QStyle* style = control->style();
    const bool check = qobject_cast<const QCheckBox*>(control) != nullptr;
    width +=
        style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, control) +
        style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr,
                           control);
  } else if (qobject_cast<const QPushButton*>(control)) {
    width += 2 * control->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
  }
  return width;
}

// The units come from the dialog font, the same font the other overload sets on the parent.
BuiltControls BuildTemplateControls(const DialogTemplate& dialog, QWidget* parent, const ControlClassChoice& classes) {
  return BuildTemplateControls(dialog, parent, classes, DialogFontUnits());
}

// The template's controls, the widgets, the natural sizes and the layout's rectangles all share
// one index. Every pass of the loop must append exactly one widget and one size, or later controls
// would get each other's places.
BuiltControls BuildTemplateControls(const DialogTemplate& dialog, QWidget* parent, const ControlClassChoice& classes,
                                    DialogBaseUnits units) {
  BuiltControls built;
  // This comes before the loop because the children inherit the font and NaturalSize measures with
  // it.
  parent->setFont(DialogFont());
  std::vector<QSize> natural;
  QButtonGroup* run = nullptr;
  for (const DialogControlTemplate& control : dialog.controls) {
    QWidget* widget = MakeControl(control, parent, classes);
    // A control with an id of zero or less can be reached only through the ordered list.
    if (control.id > 0) {
      SetControlId(widget, control.id);
      if (!built.byId.contains(control.id)) built.byId.insert(control.id, widget);
    }
    ApplyCommonStyle(control, widget);
    // The test looks at the widget made, not at the template's kind. Two radio buttons, a label
    // and one more radio button give two groups, of two and of one.
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      if (run == nullptr) {
        run = new QButtonGroup(parent);
        built.radios.append(run);
      }
      // The control id serves as the button id, so a positive id comes back from the group's
      // checkedId().
      run->addButton(radio, control.id);
    } else {
      run = nullptr;
    }
    built.ordered.append(widget);
    natural.push_back(NaturalSize(control, widget, units));
  }
  // A label's access key hands the focus to the control after it.
  for (qsizetype i = 0; i + 1 < built.ordered.size(); ++i)
    if (auto* label = qobject_cast<QLabel*>(built.ordered[i]); label && !MnemonicOf(label->text()).isNull())
      label->setBuddy(built.ordered[i + 1]);

  TemplateLayout layout = LayoutTemplateControls(dialog, natural, units);
  WidenToTexts(dialog, built.ordered, layout);
  for (qsizetype i = 0; i < built.ordered.size(); ++i) {
    // A copy is changed, as the layout's rectangle may be too tall for a combo box: 80 pixels in
    // the template and 22 natural give 22, while 18 stays 18.
    QRect rect = layout.rects[static_cast<size_t>(i)];
    // A combo box's template height includes its dropped-down list.
    if (qobject_cast<QComboBox*>(built.ordered[i]) && dialog.controls[static_cast<size_t>(i)].geometry)
      rect.setHeight(std::min(rect.height(), natural[static_cast<size_t>(i)].height()));
    built.ordered[i]->setGeometry(rect);
  }
  // Each call puts the second widget right after the first, so the pairs have to be linked from
  // front to back.
  for (qsizetype i = 0; i + 1 < built.ordered.size(); ++i) QWidget::setTabOrder(built.ordered[i], built.ordered[i + 1]);
  built.client = layout.client;
  parent->resize(layout.client);
  return built;
}

void ShowWholeLabelText(QLabel* label, const QString& text) {
  if (label == nullptr) return;
  label->setText(text);
  // The width is measured after the new text is set, because NeededTextWidth reads it from the
  // label. A shorter text leaves the label as wide as it was.
  const int needed = NeededTextWidth(label);
  if (needed <= label->width()) return;
  label->resize(needed, label->height());
  QWidget* dialog = label->parentWidget();
  if (dialog == nullptr) return;
  constexpr int kDialogMarginDlu = 7;
  // QRect::right() is one less than the edge: a label at 10 that is 200 wide gives 209, so one is
  // added to reach 210 before the margin.
  const int right = label->geometry().right() + 1 + DluToPixelsX(kDialogMarginDlu, DialogFontUnits());
  if (right > dialog->width()) dialog->resize(right, dialog->height());
}

}  // namespace vgp
