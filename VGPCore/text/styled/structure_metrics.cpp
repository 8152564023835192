// The rule sizes of styled-text structures, as the view layer last set them.

#include "VGPCore/text/styled/structure_metrics.h"

namespace vgp {

namespace {
MfsStructureMetrics g_metrics;
}  // namespace

const MfsStructureMetrics& CurrentStructureMetrics() { return g_metrics; }

void SetStructureMetrics(const MfsStructureMetrics& metrics) { g_metrics = metrics; }

}  // namespace vgp
