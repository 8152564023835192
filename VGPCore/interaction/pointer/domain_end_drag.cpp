// The ends of curves of points as handles of the arrow tool.

#include "VGPCore/interaction/pointer/domain_end_drag.h"

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/plots/plot_domain_drag.h"

namespace vgp {

bool DomainEnd_IsHit(SketchPoint point, const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  return array && array->endHandles != 0 && PlotDomain_HitTestEnd(object, point) != kPlotDomainNoEnd;
}

void InstallDomainEndHitTest(bool install) {
  RegisterHitPartTest(kPointArrayKind, HitPart::kDomainEnd, install ? &DomainEnd_IsHit : nullptr);
}

}  // namespace vgp
