// The menu button: its face, its arrow, its press and its own pop-up.

#include "dialogs/widgets/menu_button.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <memory>

#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/control_mnemonics.h"
#include "dialogs/widgets/character_cut.h"
#include "dialogs/widgets/dialog_controls.h"

namespace vgp {
namespace {

// Where the face's text starts, in pixels from its left edge.
constexpr int kMenuButtonTextLeft = 20;

// A raised or sunken frame of one pixel: the first colour along the top and
// left, the second along the right and bottom (which take the corners).
void Draw3dRect(QPainter& painter, int x, int y, int cx, int cy, const QColor& topLeft, const QColor& bottomRight) {
  if (cx <= 0 || cy <= 0) return;
  painter.fillRect(x, y, cx - 1, 1, topLeft);
  painter.fillRect(x, y, 1, cy - 1, topLeft);
  painter.fillRect(x + cx - 1, y, 1, cy, bottomRight);
  painter.fillRect(x, y + cy - 1, cx, 1, bottomRight);
}

// The outline of a rectangle whose right and bottom lie outside it, in a pen.
void FrameRect(QPainter& painter, const QRect& rect, const QPen& pen) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  painter.save();
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1));
  painter.restore();
}

void FillTriangle(QPainter& painter, const QPolygon& triangle, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(triangle);
  painter.restore();
}

}  // namespace

bool& MenuButtonPressed() {
  static bool pressed = false;
  return pressed;
}

void DrawMenuButtonFace(QPainter& painter, const QRect& rect, bool focused, bool enabled, const QString& text,
                        int arrowWidth, const QPalette& palette) {
  const QColor face = palette.color(QPalette::Active, QPalette::Button);
  const QColor highlight = palette.color(QPalette::Active, QPalette::Light);
  const QColor shadow = palette.color(QPalette::Active, QPalette::Dark);
  const QColor grey = palette.color(QPalette::Disabled, QPalette::ButtonText);
  painter.fillRect(rect, face);
  // With the focus the edges stop one pixel short, inside the black frame.
  const int shorter = focused ? 1 : 0;
  const int outerWidth = rect.width() - 2 - shorter;
  const int outerHeight = rect.height() - 2 - shorter;
  Draw3dRect(painter, rect.left() + 1, rect.top() + 1, outerWidth, outerHeight, highlight, Qt::black);
  const int innerWidth = outerWidth - 2;
  const int innerHeight = outerHeight - 2;
  Draw3dRect(painter, rect.left() + 2, rect.top() + 2, innerWidth, innerHeight, face, shadow);

  const int textLeft = rect.left() + kMenuButtonTextLeft;
  const int textTop = rect.top() + 4;
  // The text stays inside the inner edge's right and bottom lines.
  int textRight = rect.left() + 2 + innerWidth - 1;
  const int textBottom = rect.top() + 2 + innerHeight - 1;
  if (textRight - textLeft > arrowWidth) textRight -= arrowWidth;
  const QRect textRect(textLeft, textTop, textRight - textLeft, textBottom - textTop);
  if (!text.isEmpty() && textRect.width() > 0 && textRect.height() > 0) {
    painter.save();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.setClipRect(textRect);
    if (enabled) {
      const QString shown = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, textRect.width(), flags);
      painter.setBackgroundMode(Qt::OpaqueMode);
      painter.setBackground(face);
      painter.setPen(palette.color(QPalette::Active, QPalette::ButtonText));
      painter.drawText(textRect, flags, shown);
    } else {
      painter.setBackgroundMode(Qt::TransparentMode);
      painter.setClipRect(textRect.adjusted(0, 0, 1, 1));
      painter.setPen(Qt::white);
      painter.drawText(textRect.translated(1, 1), flags, text);
      painter.setPen(grey);
      painter.drawText(textRect, flags, text);
    }
    painter.restore();
  }
  if (focused) {
    FrameRect(painter, rect, QPen(Qt::black, 0));
    QPen dots(Qt::black, 0);
    dots.setDashPattern({1.0, 1.0});
    FrameRect(painter, rect.adjusted(4, 4, -4, -4), dots);
  }
}

void DrawMenuButtonArrow(QPainter& painter, const QRect& rect, bool active, const QPalette& palette) {
  int right = rect.left() + rect.width();
  if (rect.width() < kMenuButtonArrowWidth) right += (kMenuButtonArrowWidth - rect.width()) / 2;
  const int top = rect.top();
  const QPolygon triangle({QPoint(right - 15, top + 8), QPoint(right - 7, top + 8), QPoint(right - 11, top + 12)});
  if (active) {
    FillTriangle(painter, triangle, Qt::black);
    return;
  }
  FillTriangle(painter, triangle, palette.color(QPalette::Disabled, QPalette::ButtonText));
  FillTriangle(painter, triangle.translated(1, 1), Qt::white);
}

CMenuButton::CMenuButton(QWidget* parent) : QPushButton(parent) {
  // The access key and Space arrive as clicks; a mouse press is taken before
  // it can become one.
  connect(this, &QAbstractButton::clicked, this, [this] { Press(); });
}

CMenuButton::~CMenuButton() = default;

void CMenuButton::SetItems(const QStringList& items, int firstCommand) {
  items_ = items;
  firstCommand_ = firstCommand;
}

void CMenuButton::SetArrowActive(bool active) {
  if (arrowActive_ == active) return;
  arrowActive_ = active;
  update();
}

void CMenuButton::SetControlId(int id) { vgp::SetControlId(this, id); }
int CMenuButton::ControlId() const { return ControlIdOf(this); }

void CMenuButton::SetCaption(const QString& text) {
  setText(text);
  mnemonic_ = MnemonicOf(text);
}

void CMenuButton::Press() {
  const bool wasPressed = MenuButtonPressed();
  MenuButtonPressed() = true;
  QPointer<CMenuButton> alive(this);
  if (!items_.isEmpty())
    ShowOwnPopup();
  else
    emit MenuRequested(ControlId() + kMenuButtonCommandOffset);
  MenuButtonPressed() = wasPressed;
  if (alive) update();
}

QMenu* CMenuButton::BuildPopup() {
  auto* menu = new QMenu(this);
  QAction* title = menu->addAction(CutAtCharacter(text(), kMenuButtonTitleLength));
  title->setEnabled(false);
  menu->addSeparator();
  for (qsizetype i = 0; i < items_.size(); ++i) {
    if (items_[i] == QStringView(kMenuButtonSeparator)) {
      menu->addSeparator();
      continue;
    }
    QAction* item = menu->addAction(items_[i]);
    item->setData(firstCommand_ + static_cast<int>(i));
  }
  return menu;
}

void CMenuButton::ShowOwnPopup() {
  QPointer<CMenuButton> alive(this);
  std::unique_ptr<QMenu> menu(BuildPopup());
  const QAction* chosen = menu->exec(mapToGlobal(QPoint(0, 0)));
  if (!alive) {
    menu.release();  // gone with the button
    return;
  }
  const QVariant command = chosen != nullptr ? chosen->data() : QVariant();
  menu.reset();
  if (command.isValid()) emit CommandChosen(command.toInt());
}

void CMenuButton::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  painter.setFont(font());
  DrawMenuButtonFace(painter, rect(), hasFocus(), isEnabled(), text(), kMenuButtonArrowWidth, palette());
  DrawMenuButtonArrow(painter, rect(), isEnabled() && arrowActive_, palette());
}

void CMenuButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QPushButton::mousePressEvent(event);
    return;
  }
  event->accept();
  Press();
}

void CMenuButton::mouseReleaseEvent(QMouseEvent* event) {
  // The press was handled when the button went down.
  if (event->button() == Qt::LeftButton && !isDown()) {
    event->accept();
    return;
  }
  QPushButton::mouseReleaseEvent(event);
}

int MenuButtonWidthFor(const QFont& font, const QString& text) {
  // On the right of the text the arrow's room and the two edges, one pixel
  // further in with the focus, and one pixel to spare.
  constexpr int kRightEdges = 4;
  const int advance = QFontMetrics(font).horizontalAdvance(StripMnemonic(text));
  return kMenuButtonTextLeft + advance + kMenuButtonArrowWidth + kRightEdges + 1;
}

CMenuButton* AttachMenuButton(DialogControls& controls, int controlId) {
  auto* old = qobject_cast<QPushButton*>(controls.control(controlId));
  if (old == nullptr || qobject_cast<CMenuButton*>(old) != nullptr) return qobject_cast<CMenuButton*>(old);
  auto* button = new CMenuButton(old->parentWidget());
  button->setObjectName(old->objectName());
  button->setGeometry(old->geometry());
  button->setFont(old->font());
  button->SetCaption(old->text());
  button->setToolTip(old->toolTip());
  button->setEnabled(old->isEnabledTo(old->parentWidget()));
  button->setHidden(old->isHidden());
  button->SetControlId(controlId);
  // The layout hands back the item that held the old control; it is ours to free.
  if (QWidget* parent = old->parentWidget(); parent && parent->layout())
    delete parent->layout()->replaceWidget(old, button);
  // A label whose access key led to the old button leads to the menu button.
  if (QWidget* parent = old->parentWidget()) {
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (label->buddy() == old) label->setBuddy(button);
  }
  QWidget::setTabOrder(old, button);
  const bool hadFocus = old->hasFocus();
  controls.replaceControl(controlId, button);
  old->deleteLater();
  if (hadFocus) button->setFocus(Qt::OtherFocusReason);
  return button;
}

}  // namespace vgp
