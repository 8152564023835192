#pragma once
// The look of a document window's scroll bars: a plain light track and a
// darker thumb, as desktop scroll bars draw them. The widget style of the
// platform draws the thumb lighter than the track, so that a thumb nearly as
// long as the track read as the short darker rest of the track at the other
// end: the bars seemed to sit and move the wrong way.

#include <QProxyStyle>

namespace vgp {

class ScrollBarStyle final : public QProxyStyle {
 public:
  ScrollBarStyle();
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

// The track's and the thumb's colours on a palette; the thumb darkens under
// the pointer and while it is held.
QColor ScrollTrackColour(const QPalette& palette);
QColor ScrollThumbColour(const QPalette& palette, bool hovered, bool pressed);

}  // namespace vgp
