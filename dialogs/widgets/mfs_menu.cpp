// Styled-text menu items: measured and drawn by the styled-text engine
// through a style that stands in for the menu's own item drawing.

#include "dialogs/widgets/mfs_menu.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "VGPCore/text/styled/mfs_layout.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/drawing/qt_dc_port.h"

namespace vgp {
namespace {

// Item texts are tags that name the item's tree: a private-use character and
// the tree's index. The menu shows no text of its own for them.
constexpr char16_t kTagMark = u'\uE000';

// Index 12 becomes the mark followed by "12"; TreeOfTag reads the number back, so the two must
// keep the same format.
QString TagOf(size_t index) { return QString(QChar(kTagMark)) + QString::number(index); }

// The font comes from the application's setting for QMenu rather than from a menu widget, so
// measuring and painting agree even where no menu is at hand. A font set on a single menu is not
// seen here.
QFont MenuFont() { return QApplication::font("QMenu"); }

// A text state for the menu's font on a port over the device.
bool PrepareMenuTextState(TextDrawState& state, QtGraphicsPort& port, QPaintDevice* device) {
  state = TextDrawState{};
  for (int field : {kStyleWeight, kStyleSlant, kStyleUnderline, kStyleDecoration, kStyleCharWidth}) {
    state.style[field] = 1;
  }
  const QFont font = MenuFont();
  // QFontInfo gives the size of the font actually resolved; QFont::pixelSize would be -1 for a
  // font specified in points.
  return PrepareButtonTextState(state, port, device, font, WidgetFontField(font), QFontInfo(font).pixelSize());
}

// Red goes in the low byte and alpha is dropped: red 255, green 128, blue 0 gives 0x0080FF.
ColorRef ColorRefOf(const QColor& colour) {
  return static_cast<ColorRef>(colour.red()) | static_cast<ColorRef>(colour.green()) << 8 |
         static_cast<ColorRef>(colour.blue()) << 16;
}

// A check mark in the text's colour, drawn where the system's would be.
void DrawCheckMark(QPainter& painter, const QRect& rect, const QColor& colour) {
  const int size = MenuCheckWidth() - 1;
  // With a check width of 13 the size is 12, and the mark runs from (2.4, 10) by (7.04, 13) to
  // (11.84, 7) relative to the item's corner.
  const QRectF box(rect.left() + 2, rect.top() + 4, size, size);
  QPainterPath mark;
  mark.moveTo(box.left() + size * 0.2, box.top() + size * 0.5);
  mark.lineTo(box.left() + size * 0.42, box.top() + size * 0.75);
  mark.lineTo(box.left() + size * 0.82, box.top() + size * 0.25);
  // The painter belongs to the menu's paint pass, so its pen and render hint are put back
  // afterwards.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(colour, 2));
  painter.drawPath(mark);
  painter.restore();
}

// Takes over an item only when the widget is a CMfsMenu and the text is a tag of one of its trees.
// Everything else, including an item appended without a tree, falls through to the base style.
class StyledMenuStyle final : public QProxyStyle {
 public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (type == CT_MenuItem) {
      const auto* menu = qobject_cast<const CMfsMenu*>(widget);
      const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      if (menu && item) {
        if (MfsNode* tree = menu->TreeOfTag(item->text)) {
          int16_t width = 0;
          int16_t height = 0;
          // The size computed by Qt from the tag text is ignored; it is used only when the tree
          // cannot be measured.
          if (MeasureStyledItem(tree, width, height)) return {width, height};
        }
      }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuItem) {
      const auto* menu = qobject_cast<const CMfsMenu*>(widget);
      const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      if (menu && item) {
        if (MfsNode* tree = menu->TreeOfTag(item->text)) {
          StyledItemLook look;
          look.selected = (item->state & State_Selected) != 0;
          look.grayed = (item->state & State_Enabled) == 0;
          look.checked = item->checked;
          DrawStyledItem(*painter, item->rect, tree, look);
          // Returning here keeps the base style from painting the raw tag over the item.
          return;
        }
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

// One style for every styled menu, living as long as the application.
QStyle* StyledMenuStyleInstance() {
  // The guarded pointer turns null when the application deletes the style, so a later call builds
  // a new one instead of returning a dangling pointer.
  static QPointer<QStyle> style;
  if (!style) {
    style = new StyledMenuStyle;
    // QWidget::setStyle takes no ownership, so the application is made the owner.
    style->setParent(QCoreApplication::instance());
  }
  return style.data();
}

}  // namespace

// Measuring, the check mark and the text position all use this number; if one of them took its
// width elsewhere, the text would no longer fit the measured item.
int MenuCheckWidth() { return QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth); }

// Reads the width, ascent and descent stored in the tree. With a check width of 13, a tree 50
// wide, ascent 10 and descent 3 measures 67 by 19. On false the two outputs are left untouched.
bool MeasureStyledItem(MfsNode* tree, int16_t& width, int16_t& height) {
  if (!tree) return false;
  if (tree->dirty != kMfsClean) {
    // Nothing is painted here; the single pixel only gives the port a device to measure on.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QtGraphicsPort port;
    TextDrawState state;
    if (!PrepareMenuTextState(state, port, &surface)) return false;
    LayoutMfsTree(tree, state);
    ReleaseGraphicsPortForDc(port);
  }
  height = static_cast<int16_t>(tree->descent + tree->ascent + kStyledItemExtraHeight);
  width = static_cast<int16_t>(MenuCheckWidth() + tree->width + kStyledItemExtraWidth);
  return true;
}

void DrawStyledItem(QPainter& painter, const QRect& rect, MfsNode* tree, const StyledItemLook& look) {
  if (!tree || rect.isEmpty()) return;
  const QPalette palette = QApplication::palette("QMenu");
  painter.fillRect(rect, look.selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Window));
  QColor text = look.selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::WindowText);
  // Gray wins over the selected text colour, but a grayed item that is selected keeps the
  // highlight behind it.
  if (look.grayed) text = palette.color(QPalette::Disabled, QPalette::WindowText);
  if (look.checked) DrawCheckMark(painter, rect, text);
  // The text is drawn on a transparent picture of the item and laid over it.
  QImage picture(rect.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents; without the clearing, the final drawImage would cover the
  // background and check mark with them.
  picture.fill(Qt::transparent);
  QtGraphicsPort port;
  TextDrawState state;
  // Without a port the item still shows its background and check mark, only no text.
  if (!PrepareMenuTextState(state, port, &picture)) return;
  // The pen position below depends on the ascent, so a dirty tree must be laid out first.
  if (tree->dirty != kMfsClean) LayoutMfsTree(tree, state);
  const ColorRef colour = ColorRefOf(text);
  // Each colour field holds the component plus one, so 0 is stored as 1 and 255 as 256.
  state.style[kStyleRed] = static_cast<int16_t>((colour & 0xFF) + 1);
  state.style[kStyleGreen] = static_cast<int16_t>(((colour >> 8) & 0xFF) + 1);
  state.style[kStyleBlue] = static_cast<int16_t>(((colour >> 16) & 0xFF) + 1);
  // With a check width of 13 and an ascent of 10 the pen starts at (16, 11) within the picture.
  state.penX = static_cast<int16_t>(MenuCheckWidth() + kStyledItemTextGap);
  state.penY = static_cast<int16_t>(1 + tree->ascent);
  DrawMfsTree(tree, state, nullptr);
  ReleaseGraphicsPortForDc(port);
  painter.drawImage(rect.topLeft(), picture);
}

// The style is shared, so a menu's end must not delete it.
CMfsMenu::CMfsMenu(QWidget* parent) : QMenu(parent) { setStyle(StyledMenuStyleInstance()); }

CMfsMenu::~CMfsMenu() = default;

// The tag is made from the number of trees before this one is pushed, so it names the slot the
// tree is about to take. A null tree is pushed too, which keeps one slot per appended item.
QAction* CMfsMenu::AppendStyledItem(MfsNode* tree, int id, bool checked, bool enabled) {
  // An item without a tree is neither measured nor drawn as styled text.
  QAction* action = addAction(tree ? TagOf(trees_.size()) : QString());
  trees_.push_back(tree);
  action->setData(id);
  // QAction ignores setChecked on an action that is not checkable, so this comes first.
  action->setCheckable(checked);
  action->setChecked(checked);
  action->setEnabled(enabled);
  return action;
}

// With three trees, the mark followed by "2" gives the last one and "3" gives null. A mark with no
// number after it fails the conversion and gives null as well.
MfsNode* CMfsMenu::TreeOfTag(const QString& text) const {
  if (text.isEmpty() || text.front() != QChar(kTagMark)) return nullptr;
  bool ok = false;
  const qsizetype index = text.mid(1).toLongLong(&ok);
  if (!ok || index < 0 || static_cast<size_t>(index) >= trees_.size()) return nullptr;
  return trees_[static_cast<size_t>(index)];
}

MfsNode* CMfsMenu::TreeOf(const QAction* action) const { return action ? TreeOfTag(action->text()) : nullptr; }

// Builds the items in order from 1, and shifts the menu up by the heights above the current item
// plus half its own. With items 19 high and the third current, the shift is 19 + 19 + 9 = 47. A
// current of 0 checks nothing and shifts nothing.
int TrackStyledPopupMenu(int current, int count, const StyledPopupSource& source, QPoint at) {
  if (count <= 0 || !source.buildItem) return 0;
  std::vector<MfsNode*> trees;
  CMfsMenu menu;
  int offset = 0;
  for (int item = 1; item <= count; ++item) {
    MfsNode* tree = source.buildItem(source.context, item);
    trees.push_back(tree);
    menu.AppendStyledItem(tree, item, item == current);
    int16_t width = 0;
    int16_t height = 0;
    if (item <= current && MeasureStyledItem(tree, width, height)) offset += item < current ? height : height / 2;
  }
  const QAction* chosen = menu.exec(QPoint(at.x(), at.y() - offset));
  // Ids start at 1, so 0 can only mean that the menu was dismissed.
  const int answer = chosen ? chosen->data().toInt() : 0;
  // The style reads the trees whenever the menu measures or paints an item, so they are freed only
  // after exec has returned.
  for (MfsNode* tree : trees) FreeMfsNode(tree);
  return answer;
}

}  // namespace vgp
