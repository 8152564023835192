#pragma once
// The rule sizes of brackets, radicals and fractions: the thin line width, the
// margin beside a fraction's bar and the gap between a bar and its parts. They
// are view metrics, rescaled with the view and print scale; the view layer
// hands them down here whenever it sets or scales its metrics.

namespace vgp {

struct MfsStructureMetrics {
  int thinLine = 1;
  int margin = 2;
  int gap = 3;
};

const MfsStructureMetrics& CurrentStructureMetrics();
void SetStructureMetrics(const MfsStructureMetrics& metrics);

}  // namespace vgp
