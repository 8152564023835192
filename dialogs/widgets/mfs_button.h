#pragma once
// A button that shows styled text: the tree is laid out in the button's font,
// made smaller by script levels when it does not fit, aligned, and drawn
// over a plain or field-like background with the focus marked. The button
// owns its tree.

#include <QPoint>
#include <QPushButton>
#include <QSize>
#include <cstdint>
#include <functional>

#include "VGPCore/interaction/balloons/hot_link_hover.h"
#include "VGPCore/text/hotlinks/hot_link.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "dialogs/widgets/styled_text_receiver.h"
#include "platform/drawing/graphics_port.h"

class QPaintDevice;

namespace vgp {

class QtGraphicsPort;

inline constexpr int kMfsButtonMargin = 4;
// Layouts tried before the text is drawn as it last came out.
inline constexpr int kMfsButtonLayouts = 3;

// The font-list field of a widget's face (0 when the list lacks it).
int32_t WidgetFontField(const QFont& font);
// Prepares the port for the device and binds the state to it: the font field
// is the given one when above 0, else the face's; the size likewise, else the
// font's em in pixels. False when the device cannot be painted.
bool PrepareButtonTextState(TextDrawState& state, QtGraphicsPort& port, QPaintDevice* device, const QFont& font,
                            int32_t fontField, int32_t size);
// The laid-out tree's width (with its trailing extent) and height.
QSize LaidOutTreeSize(const MfsNode* tree);
// Wraps the tree to a width (0: no wrapping).
void WrapTreeToWidth(MfsNode** tree, int width, int alignment);
// Lays the tree out until it fits the size, one script level smaller each
// time, at most kMfsButtonLayouts times. The state keeps the level of the
// last layout, so that the tree is drawn at the size it was measured at.
// Answers the levels added.
int FitTreeToSize(MfsNode* tree, TextDrawState& state, QSize room);
// Puts the pen on the baseline so that the tree sits in the rectangle:
// vertically centred, horizontally by the alignment (0 left, 1 centred when
// it fits, 2 right).
void PositionTextInRect(const MfsNode* tree, TextDrawState& state, const QRect& rect, int alignment);

class CMfsButton : public QPushButton, public StyledTextReceiver {
  Q_OBJECT
  // The tree as styled text, for templates and dialogs that hand over text.
  Q_PROPERTY(QString mfsText READ MfsText WRITE SetMfsText)
 public:
  // themed: nonzero draws the field look (an edit's background, focus marked).
  explicit CMfsButton(int32_t themed = 0, QWidget* parent = nullptr);
  ~CMfsButton() override;

  // Frees the old tree, takes the new one and repaints; answers whether a
  // tree is shown.
  bool SetTree(MfsNode* tree);
  void SetStyledText(MfsNode* tree) override { SetTree(tree); }
  // Reads styled text into the tree (a text that does not read shows nothing).
  void SetMfsText(const QString& text);
  QString MfsText() const;
  // The tree's words without their styles.
  QString PlainText() const;
  MfsNode* Tree() const { return tree_; }
  void ClearContent();
  // The tree with the hot-text links inside it (both taken over): hovering a
  // link lights the object it names, clicking one calls the link handler.
  bool SetLinkedText(HotLink* links, MfsNode* tree);
  void SetLinkHandler(std::function<void(HotLink*)> handler) { linkHandler_ = std::move(handler); }
  HotLink* Links() const { return links_; }
  const HotLinkHover& LinkHover() const { return hover_; }
  // Where the tree's origin (the left end of its baseline) lay when last drawn.
  QPoint LastTextOrigin() const { return QPoint(textX_, textY_); }

  void SetFontOverride(int32_t field) { fontOverride_ = field; }
  void SetSizeOverride(int32_t size) { sizeOverride_ = size; }
  void SetFontOneWithSize(int32_t size);
  void SetFocusColour(ColorRef colour);
  ColorRef FocusColour() const { return focusColour_; }
  bool HasFocusBrush() const { return hasFocusBrush_; }
  void SetAlignment(int alignment) { alignment_ = alignment; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  int32_t Themed() const { return themed_; }

  // The text's size with the margins, (8, 8) without a tree.
  virtual QSize GetContentSize();
  // The content size when the text wraps at a button width.
  QSize ContentSizeAtWidth(int width);
  // A wrapping button is as tall as its text at its width.
  bool hasHeightForWidth() const override { return wrap_; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  // The script level the text was last drawn at, above the button's own.
  int LastDrawnLevels() const { return lastLevels_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void DrawBackground(const QRect& rect);
  // The link under the point as the tree was last drawn; follows the hover.
  bool TrackLinks(QPoint at, bool down, HotLink** clicked);
  void DropLinks();

  TextDrawState state_;
  MfsNode* tree_ = nullptr;
  ColorRef focusColour_ = 0xFFFFFF;
  bool hasFocusBrush_ = false;
  int32_t themed_;
  int alignment_ = 1;
  int32_t fontOverride_ = -1;
  int32_t sizeOverride_ = -1;
  bool wrap_ = true;
  int lastLevels_ = 0;
  HotLink* links_ = nullptr;
  HotLinkHover hover_;
  std::function<void(HotLink*)> linkHandler_;
  // Where the tree's origin lay in the last paint.
  int textX_ = 0;
  int textY_ = 0;
  bool drawn_ = false;
};

// A plain button over a template control's place.
CMfsButton* AttachMfsButton(QWidget* control);

}  // namespace vgp
