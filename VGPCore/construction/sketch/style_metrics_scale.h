#pragma once
// Rescaling the point and line style sizes for the view or output scale.
//
// The tables themselves belong to the drawing of the kinds, a higher layer,
// which installs the routine that rebuilds them; the core only decides when.
// Until a routine is installed, rescaling does nothing but remember the scale.

namespace vgp {

using StyleMetricsScaler = void (*)(double scale);

// Null removes the routine.
void SetStyleMetricsScaler(StyleMetricsScaler scaler);
// Rebuilds the style tables for the scale (1 on the screen).
void ScaleStyleMetrics(double scale);
// The scale the tables were last rebuilt for.
double StyleMetricsScale();

}  // namespace vgp
