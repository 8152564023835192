#pragma once
// The layout table of a resizable window: each row names a control and says how
// its edges follow a change of the window's size; two stacked controls that both
// stretch share the height change, each keeping its minimum height.

#include <QSize>
#include <cstdint>

class QWidget;

namespace vgp {

enum ControlLayoutFlags : uint16_t {
  kLayoutStretchRight = 0x01,
  kLayoutMoveRight = 0x02,
  kLayoutCenterX = 0x04,
  kLayoutStretchBottom = 0x10,
  kLayoutMoveDown = 0x20,
  kLayoutCenterY = 0x40,
  kLayoutUpperGroup = 0x80,
  kLayoutLowerGroup = 0x100,
};

// Rows end with a row whose control id is 0.
struct ControlLayoutEntry {
  uint16_t controlId = 0;
  uint16_t flags = 0;
  uint16_t minimumHeight = 0;  // only for stretching rows of a vertical group
};

// Moves the window's controls from the base size to the new one and makes the
// new size the base. Nothing happens without a table.
void LayoutDialogControls(QWidget* window, const ControlLayoutEntry* table, QSize& base, int newWidth, int newHeight);

}  // namespace vgp
