#pragma once
// A pop-up menu whose items show styled text: each item borrows its tree from
// whoever built the menu. The items are measured and drawn by the styled-text
// engine in the menu's font; a check mark stands left of the text.

#include <QMenu>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <vector>

#include "VGPCore/text/styled/mfs_node.h"
#include "platform/bridge/styled_popup_source.h"

namespace vgp {

// Room between the check-mark column and the text, and above the text.
inline constexpr int kStyledItemTextGap = 3;
inline constexpr int kStyledItemExtraHeight = 6;
inline constexpr int kStyledItemExtraWidth = 4;

// The width of the check-mark column.
int MenuCheckWidth();
// The size of an item showing the tree: the check column, the tree's width
// and 4 across, its ascent and descent and 6 down. The tree is laid out only
// when it is dirty.
bool MeasureStyledItem(MfsNode* tree, int16_t& width, int16_t& height);

// How an item is drawn.
struct StyledItemLook {
  bool selected = false;
  bool grayed = false;
  bool checked = false;
};
// Paints an item: the highlight or the menu's background, a check mark and
// the tree in the text colour of the item's state.
void DrawStyledItem(QPainter& painter, const QRect& rect, MfsNode* tree, const StyledItemLook& look);

class CMfsMenu final : public QMenu {
  Q_OBJECT
 public:
  explicit CMfsMenu(QWidget* parent = nullptr);
  ~CMfsMenu() override;

  // An item showing the tree (borrowed: the caller frees it after the menu);
  // the action's data is the id.
  QAction* AppendStyledItem(MfsNode* tree, int id, bool checked = false, bool enabled = true);
  // The tree of an action of this menu, or null.
  MfsNode* TreeOf(const QAction* action) const;
  MfsNode* TreeOfTag(const QString& text) const;

 private:
  std::vector<MfsNode*> trees_;
};

// The pop-up of the source's items 1..count with the current one checked
// and lying under the point (screen coordinates); the chosen item or 0. The
// items' trees are freed before it returns.
int TrackStyledPopupMenu(int current, int count, const StyledPopupSource& source, QPoint at);

}  // namespace vgp
