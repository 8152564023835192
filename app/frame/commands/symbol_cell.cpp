// A cell of the other-symbols pop-up, drawn in the menu's colours.

#include "app/frame/commands/symbol_cell.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "VGPCore/text/styled/symbol_glyphs.h"
#include "VGPCore/text/styled/symbol_text.h"
#include "VGPCore/text/styled/text_port.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/drawing/qt_dc_port.h"

namespace vgp {

namespace {

// The engine draws the symbol at the size and in the face a caption's
// default style has, on the baseline 15 pixels down the cell.
constexpr int kEngineSymbolSize = 12;
constexpr int kEngineSymbolFont = 1;
constexpr int kEngineSymbolBaseline = 15;
// The characters: a serif face 14 pixels high.
constexpr int kCharacterPixelSize = 14;

}  // namespace

SymbolCell::SymbolCell(int16_t code, QWidget* parent) : QToolButton(parent), code_(code) {
  setObjectName(QStringLiteral("symbol%1").arg(code));
  setAutoRaise(true);
  setFixedSize(kSymbolCellSide, kSymbolCellSide);
  // Hover follows the pointer, as a menu item's highlight does.
  setAttribute(Qt::WA_Hover);
  const char16_t shown = SymbolUnicode(code);
  if (shown != 0) setToolTip(QString(QChar(shown)));
}

void SymbolCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette palette = QApplication::palette("QMenu");
  const bool lit = underMouse() || isDown();
  painter.fillRect(rect(), lit ? palette.color(QPalette::Highlight) : palette.color(QPalette::Window));
  const QColor text = lit ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::WindowText);
  if (code_ >= kFirstEngineSymbol && code_ <= kLastEngineSymbol) {
    DrawEngineSymbol(painter, text);
  } else {
    DrawCharacter(painter, text);
  }
}

void SymbolCell::DrawCharacter(QPainter& painter, const QColor& colour) {
  const char16_t shown = SymbolUnicode(code_);
  if (shown == 0) return;
  QFont font(QStringLiteral("serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(kCharacterPixelSize);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(rect(), Qt::AlignCenter, QString(QChar(shown)));
}

void SymbolCell::DrawEngineSymbol(QPainter& painter, const QColor& colour) {
  // Drawn on a transparent picture of the cell and laid over its background.
  QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QtGraphicsPort port;
  TextDrawState state;
  for (int field : {kStyleWeight, kStyleSlant, kStyleUnderline, kStyleDecoration, kStyleCharWidth}) {
    state.style[field] = 1;
  }
  if (!PrepareButtonTextState(state, port, &picture, font(), kEngineSymbolFont, kEngineSymbolSize)) return;
  state.style[kStyleRed] = static_cast<int16_t>(colour.red() + 1);
  state.style[kStyleGreen] = static_cast<int16_t>(colour.green() + 1);
  state.style[kStyleBlue] = static_cast<int16_t>(colour.blue() + 1);
  state.alpha = 1.0f;
  SelectStyleFont(state);
  // Centred across the cell, which has no room for a check mark to keep clear of.
  const int advance = MeasureSymbolGlyph(state, 0, code_);
  state.penX = static_cast<int16_t>((width() - advance) / 2);
  state.penY = static_cast<int16_t>(kEngineSymbolBaseline);
  DrawSymbolGlyph(state, code_, 0, 0);
  ReleaseGraphicsPortForDc(port);
  painter.drawImage(0, 0, picture);
}

}  // namespace vgp
