// The remembered defaults of new angle marks and tick marks.

#include "VGPCore/kinds/marks/mark_defaults.h"

namespace vgp {

namespace {

AngleMarkParameters g_angleMarkDefaults;
TickMarkParameters g_tickMarkDefaults;

}  // namespace

AngleMarkParameters& AngleMarkDefaults() { return g_angleMarkDefaults; }
TickMarkParameters& TickMarkDefaults() { return g_tickMarkDefaults; }

void ResetMarkDefaults() {
  g_angleMarkDefaults = AngleMarkParameters{};
  g_tickMarkDefaults = TickMarkParameters{};
}

}  // namespace vgp
