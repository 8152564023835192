// Drawing the document window's scroll bars with a darker thumb on a light track.

#include "app/view/scroll_bar_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace vgp {

// The arrows and sizes stay those of the program's own style.
ScrollBarStyle::ScrollBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QColor ScrollTrackColour(const QPalette& palette) { return palette.color(QPalette::Window).lighter(104); }

QColor ScrollThumbColour(const QPalette& palette, bool hovered, bool pressed) {
  const QColor thumb = palette.color(QPalette::Mid);
  if (pressed) return thumb.darker(135);
  return hovered ? thumb.darker(118) : thumb;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || bar == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The arrows as the platform draws them; the track and the thumb our own.
  QStyleOptionSlider arrows = *bar;
  arrows.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
  painter->fillRect(bar->rect, ScrollTrackColour(bar->palette));
  QProxyStyle::drawComplexControl(control, &arrows, painter, widget);
  if (!(bar->subControls & SC_ScrollBarSlider) || bar->minimum == bar->maximum) return;
  const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
  if (thumb.isEmpty()) return;
  const bool hovered = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_MouseOver);
  const bool pressed = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ScrollThumbColour(bar->palette, hovered, pressed));
  painter->drawRoundedRect(QRectF(thumb), 2, 2);
  painter->restore();
}

}  // namespace vgp
