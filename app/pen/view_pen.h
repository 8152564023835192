#pragma once
// What a sketch view keeps for pen input: the record of the points its
// tablet pen reports, the annotation layer that strokes are drawn into while
// the pen moves, and the precise pointer point (client pixels with the pen's
// pressure; a mouse reports none and gets the middle pressure).

#include <QPointF>
#include <memory>

#include "app/pen/ink_record.h"
#include "platform/drawing/qt_pixel_buffer.h"

class QTabletEvent;

namespace vgp {

// The pressure a pointer without one is given.
inline constexpr float kNoPenPressure = 0.5f;

struct ViewPen {
  InkRecord record;
  VGPPixelBuffer annotation;
  bool hasPrecisePoint = false;
  QPointF precisePoint;  // client pixels
  float precisePressure = kNoPenPressure;

  void SetPrecisePoint(QPointF client, float pressure) {
    hasPrecisePoint = true;
    precisePoint = client;
    precisePressure = pressure;
  }
};

}  // namespace vgp
