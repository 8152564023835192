#pragma once
// An enhanced metafile of one rectangle filled without an outline, drawn by
// our own metafile device at 96 dpi: a picture whose meaning is known.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "platform/drawing/emf/qt_emf_picture.h"

namespace vgp::testing {

inline std::vector<uint8_t> RectangleMetafile(QSize size, QRect rectangle, QRgb fill) {
  QtEmfPicture picture(size, 96);
  {
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(fill));
    painter.drawRect(rectangle);
  }
  return picture.Finish();
}

}  // namespace vgp::testing
