// The axis's numbers measured outside a paint.

#include "VGPCore/text/captions/axis_label_measure.h"

#include "VGPCore/kinds/coordinates/axis_label_layout.h"
#include "VGPCore/text/captions/measuring_port.h"

namespace vgp {

// Measures the axis's numbers on a port that lives only for this call, and stores the size only
// when measuring succeeds, so failure keeps the old one.
void MeasureAxisLabels(GObj* object) {
  AxisObject* axis = AxisOf(object);
  if (!axis) return;
  ScopedMeasuringPort measuring;
  int16_t size[2] = {};
  if (!Axis_MeasureLabels(*axis, measuring.Port(), size)) return;
  axis->labelWidth = size[0];
  axis->labelHeight = size[1];
}

}  // namespace vgp
