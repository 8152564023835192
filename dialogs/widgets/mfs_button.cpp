// Styled text on a button: fitting, placing and drawing it on the port.

#include "dialogs/widgets/mfs_button.h"

#include <QFontInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "platform/drawing/qt_dc_port.h"
#include "platform/drawing/system_font_list.h"

namespace vgp {
namespace {

QColor QColorOf(ColorRef colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// Every flag off, black, at the button's own level.
void ResetButtonStyle(MfsStyle& style) {
  style = MfsStyle{};
  style[kStyleFont] = 1;
  style[kStyleSize] = 1;
  for (int field : {kStyleWeight, kStyleSlant, kStyleUnderline, kStyleDecoration, kStyleCharWidth}) style[field] = 1;
  style[kStyleRed] = 1;
  style[kStyleGreen] = 1;
  style[kStyleBlue] = 1;
}

}  // namespace

int32_t WidgetFontField(const QFont& font) {
  return FindFontIndexByName(QFontInfo(font).family().toStdU16String()) + 1;
}

bool PrepareButtonTextState(TextDrawState& state, QtGraphicsPort& port, QPaintDevice* device, const QFont& font,
                            int32_t fontField, int32_t size) {
  if (!InitGraphicsPortForDc(port, device)) return false;
  state.port = &port;
  state.style[kStyleFont] = static_cast<int16_t>(fontField > 0 ? fontField : WidgetFontField(font));
  // A style's size is the em of its font. The faces the templates name have no
  // leading inside their line, so their line height is their em; the line of
  // the CJK faces standing in for them is nearly half as tall again, and taking
  // it would draw the caption larger than the button's font, then shrink it to
  // fit the button's height until it is smaller than every other text.
  state.style[kStyleSize] = static_cast<int16_t>(size > 0 ? size : QFontInfo(font).pixelSize());
  return true;
}

QSize LaidOutTreeSize(const MfsNode* tree) {
  if (!tree) return {0, 0};
  return {tree->width + tree->overhang, tree->ascent + tree->descent};
}

void WrapTreeToWidth(MfsNode** tree, int width, int alignment) {
  SetTextWrapWidth(tree, 0, width);
  if (MfsColumnNode* column = static_cast<MfsColumnNode*>(FindColumnNode(*tree))) column->alignment = alignment;
}

int FitTreeToSize(MfsNode* tree, TextDrawState& state, QSize room) {
  int added = 0;
  for (int layout = 1;; ++layout) {
    MarkMfsTreeDirty(tree);
    LayoutMfsTree(tree, state);
    const QSize size = LaidOutTreeSize(tree);
    // The slant of a last italic letter may reach into the margin around the
    // room: a wrapped caption spans the whole room, and counting its slant
    // against the room would make every caption that ends in an italic name
    // (as a point's label does) two sizes smaller than it needs to be.
    const bool fitsAcross = tree->width <= room.width() && size.width() <= room.width() + kMfsButtonMargin;
    if ((fitsAcross && size.height() <= room.height()) || layout == kMfsButtonLayouts) break;
    // Each level draws at 0.8 of the size above it. The last layout's level
    // is the one drawn: a level raised after it would draw the text smaller
    // than it was measured and placed.
    ++state.style[kStyleScriptLevel];
    ++added;
  }
  return added;
}

void PositionTextInRect(const MfsNode* tree, TextDrawState& state, const QRect& rect, int alignment) {
  const QSize size = LaidOutTreeSize(tree);
  state.penY = static_cast<int16_t>(rect.top() + (rect.height() - tree->ascent - tree->descent) / 2 + tree->ascent);
  int x = rect.left();
  if (alignment == 1 && size.width() <= rect.width()) x = rect.left() + (rect.width() - size.width()) / 2;
  if (alignment == 2) x = rect.left() + rect.width() - size.width();
  state.penX = static_cast<int16_t>(x);
}

CMfsButton::CMfsButton(int32_t themed, QWidget* parent) : QPushButton(parent), themed_(themed) {
  ResetButtonStyle(state_.style);
  setFlat(true);
}

CMfsButton::~CMfsButton() { ClearContent(); }

bool CMfsButton::SetTree(MfsNode* tree) {
  DropLinks();
  if (tree_ != tree) FreeMfsNode(tree_);
  tree_ = tree;
  drawn_ = false;
  update();
  return tree_ != nullptr;
}

void CMfsButton::ClearContent() {
  DropLinks();
  FreeMfsNode(tree_);
  tree_ = nullptr;
}

void CMfsButton::DropLinks() {
  ClearHotLinkHover(&hover_);
  FreeHotLinks(&links_);
  setMouseTracking(false);
  unsetCursor();
}

bool CMfsButton::SetLinkedText(HotLink* links, MfsNode* tree) {
  SetTree(tree);
  links_ = links;
  setMouseTracking(links_ != nullptr);
  setEnabled(links_ != nullptr);
  return tree_ != nullptr;
}

bool CMfsButton::TrackLinks(QPoint at, bool down, HotLink** clicked) {
  if (clicked) *clicked = nullptr;
  if (!links_ || !tree_ || !drawn_) return false;
  HotLink* under = FindHotLinkAt(tree_, textX_, textY_, at.x(), at.y(), links_);
  const bool changed = TrackHotLinkHover(under, &hover_, down, clicked);
  setCursor(hover_.cursor == kLinkCursorLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (changed) update();
  return changed;
}

void CMfsButton::mouseMoveEvent(QMouseEvent* event) {
  if (links_) TrackLinks(event->position().toPoint(), (event->buttons() & Qt::LeftButton) != 0, nullptr);
  QPushButton::mouseMoveEvent(event);
}

void CMfsButton::mousePressEvent(QMouseEvent* event) {
  if (links_ && event->button() == Qt::LeftButton) {
    TrackLinks(event->position().toPoint(), true, nullptr);
    if (hover_.link) {
      event->accept();
      return;
    }
  }
  QPushButton::mousePressEvent(event);
}

void CMfsButton::mouseReleaseEvent(QMouseEvent* event) {
  if (links_ && event->button() == Qt::LeftButton && hover_.link) {
    HotLink* clicked = nullptr;
    TrackLinks(event->position().toPoint(), false, &clicked);
    if (clicked) {
      ClearHotLinkHover(&hover_);
      if (linkHandler_) linkHandler_(clicked);
    }
    event->accept();
    return;
  }
  QPushButton::mouseReleaseEvent(event);
}

void CMfsButton::leaveEvent(QEvent* event) {
  if (links_ && hover_.state != kHotLinkPressed && hover_.state != kHotLinkPressedElsewhere) {
    ClearHotLinkHover(&hover_);
    update();
  }
  QPushButton::leaveEvent(event);
}

void CMfsButton::SetFontOneWithSize(int32_t size) {
  fontOverride_ = 1;
  sizeOverride_ = size;
}

void CMfsButton::SetFocusColour(ColorRef colour) {
  focusColour_ = colour;
  hasFocusBrush_ = true;
}

void CMfsButton::SetMfsText(const QString& text) {
  MfsNode* tree = nullptr;
  const std::u16string units = text.toStdU16String();
  if (ParseMfs(nullptr, &tree, units) > kMfsParseWarning) tree = nullptr;
  SetTree(tree);
  updateGeometry();
}

QString CMfsButton::MfsText() const {
  if (!tree_) return {};
  return QString::fromStdU16String(PrintMfs(tree_));
}

QString CMfsButton::PlainText() const {
  if (!tree_) return {};
  const std::string plain = PrintMfsPlainText(tree_, 0);
  return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()));
}

int CMfsButton::heightForWidth(int width) const {
  return const_cast<CMfsButton*>(this)->ContentSizeAtWidth(width).height();
}

QSize CMfsButton::sizeHint() const {
  if (!tree_) return QPushButton::sizeHint();
  return const_cast<CMfsButton*>(this)->ContentSizeAtWidth(wrap_ ? width() : 0);
}

QSize CMfsButton::GetContentSize() { return ContentSizeAtWidth(width()); }

QSize CMfsButton::ContentSizeAtWidth(int buttonWidth) {
  const QSize margins(2 * kMfsButtonMargin, 2 * kMfsButtonMargin);
  if (!tree_) return margins;
  QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
  QtGraphicsPort port;
  TextDrawState state = state_;
  if (!PrepareButtonTextState(state, port, &surface, font(), fontOverride_, sizeOverride_)) return margins;
  WrapTreeToWidth(&tree_, wrap_ && buttonWidth > 0 ? buttonWidth - 2 * kMfsButtonMargin : 0, alignment_);
  MarkMfsTreeDirty(tree_);
  LayoutMfsTree(tree_, state);
  ReleaseGraphicsPortForDc(port);
  return LaidOutTreeSize(tree_) + margins;
}

void CMfsButton::DrawBackground(const QRect& rect) {
  QPainter painter(this);
  if (themed_ == 0) {
    painter.fillRect(rect, palette().brush(backgroundRole()));
  } else {
    // The field look: the style's own edit panel, white inside.
    painter.fillRect(rect, Qt::white);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
  }
  if (hasFocus() && hasFocusBrush_) painter.fillRect(rect.adjusted(1, 1, -1, -1), QColorOf(focusColour_));
}

void CMfsButton::paintEvent(QPaintEvent*) {
  const QRect rect = this->rect();
  const QRect textRect = rect.adjusted(kMfsButtonMargin, kMfsButtonMargin, -kMfsButtonMargin, -kMfsButtonMargin);
  QSize textSize(0, 0);
  lastLevels_ = 0;
  // A copy: the levels added to fit this paint leave the button's own style alone.
  TextDrawState state = state_;
  QtGraphicsPort port;
  if (tree_) {
    // Measured on the button's own surface before anything is painted.
    if (PrepareButtonTextState(state, port, this, font(), fontOverride_, sizeOverride_)) {
      WrapTreeToWidth(&tree_, wrap_ ? rect.width() - 2 * kMfsButtonMargin : 0, alignment_);
      lastLevels_ = FitTreeToSize(tree_, state, textRect.size());
      textSize = LaidOutTreeSize(tree_);
      ReleaseGraphicsPortForDc(port);
    }
  }
  DrawBackground(rect);
  if (!PrepareButtonTextState(state, port, this, font(), fontOverride_, sizeOverride_)) return;
  if (hasFocus() && textSize.width() > 0) {
    const int inset = std::max(0, (rect.width() - textSize.width()) / 2 - 2);
    port.FillHighlightRect(Rect16{static_cast<int16_t>(rect.left() + inset), static_cast<int16_t>(rect.top() + 3),
                                  static_cast<int16_t>(rect.right() + 1 - inset),
                                  static_cast<int16_t>(rect.bottom() + 1 - 3)});
  }
  if (tree_) {
    PositionTextInRect(tree_, state, textRect, alignment_);
    DrawMfsTree(tree_, state, nullptr);
    textX_ = state.penX;
    textY_ = state.penY;
    drawn_ = true;
    if (links_) {
      // A link whose node went with a relayout goes; so does its hover.
      HotLink* hovered = hover_.link;
      ResolveHotLinks(tree_, &links_);
      bool kept = false;
      for (HotLink* l = links_; l; l = l->next) kept = kept || l == hovered;
      if (hovered && !kept) hover_ = HotLinkHover{};
    }
  }
  ReleaseGraphicsPortForDc(port);
}

void CMfsButton::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  update();
}

void CMfsButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  update();
}

CMfsButton* AttachMfsButton(QWidget* control) {
  if (!control || !control->parentWidget()) return nullptr;
  auto* button = new CMfsButton(0, control->parentWidget());
  button->setGeometry(control->geometry());
  button->setObjectName(control->objectName());
  control->hide();
  button->show();
  return button;
}

}  // namespace vgp
