#pragma once
// One cell of the other-symbols pop-up: the symbol drawn in the menu's
// colours, highlighted under the pointer. The symbol font's characters are
// drawn as characters; the codes past it (circle, parallel, triangle, the
// drawn minus, less-than) have no character of their own and are drawn by
// the styled-text engine, as it draws them in a caption.

#include <QToolButton>
#include <cstdint>

namespace vgp {

inline constexpr int kSymbolCellSide = 20;
// The first code the styled-text engine draws itself, and the last a cell shows that way.
inline constexpr int kFirstEngineSymbol = 256;
inline constexpr int kLastEngineSymbol = 260;

class SymbolCell final : public QToolButton {
  Q_OBJECT
 public:
  SymbolCell(int16_t code, QWidget* parent = nullptr);
  int16_t Code() const { return code_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawCharacter(QPainter& painter, const QColor& colour);
  void DrawEngineSymbol(QPainter& painter, const QColor& colour);

  int16_t code_;
};

}  // namespace vgp
