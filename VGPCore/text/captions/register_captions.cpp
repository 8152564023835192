// Registration of the label routines with the construction core.

#include "VGPCore/text/captions/register_captions.h"

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/object_label_drawer.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/text/captions/axis_label_measure.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/styled/numbers/number_caption.h"

namespace vgp {

namespace {
constexpr int32_t kLabelAppearanceClass = 0;
}  // namespace

void RegisterObjectCaptions() {
  SetObjectLabelDrawer(&DrawObjectLabel);
  SetCaptionLayoutRoutine(kLabelAppearanceClass, &LayoutObjectLabel);
  SetNumberPiStyle(&ApplyItalicLabelStyle);
  SetAxisLabelMeasurer(&MeasureAxisLabels);
}

void UnregisterObjectCaptions() {
  SetObjectLabelDrawer(nullptr);
  SetCaptionLayoutRoutine(kLabelAppearanceClass, nullptr);
  SetNumberPiStyle(nullptr);
  SetAxisLabelMeasurer(nullptr);
}

}  // namespace vgp
