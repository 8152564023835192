// Giving objects a text style: one object, the selection, and the defaults it leaves.

#include "VGPCore/construction/labels/object_style.h"

#include <iterator>

#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/look_watch.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

constexpr int kSizeField = 1;
// Appearance classes from this one on have no text style.
constexpr int32_t kFirstUnstyledClass = 6;

bool IsLabelClass(int32_t appearanceClass) { return appearanceClass == 0 || appearanceClass == 5; }
bool HasCaptionStyle(int32_t appearanceClass) { return appearanceClass == 1 || appearanceClass == 2; }

// Restyles every selected object that takes a text style with the appearance
// made for it; true when any took one.
template <class AppearanceFor>
bool RestyleSelection(AppearanceFor appearanceFor, int32_t fontSizeStep, bool keepDefaults) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  bool any = false, oneSize = true;
  int16_t size = 0;
  for (GObj* object = sketch->selectionHead; object && object != kNoLink; object = object->nextSelected) {
    if (!TakesTextStyle(object)) continue;
    const ObjectAppearance appearance = appearanceFor(*object);
    GObj_SetStyle(fontSizeStep, object, appearance);
    // The default takes the appearance as it was before the size step, because GObj_SetStyle steps
    // only the object's own copy. When several objects share a class, the last one in the
    // selection decides its default.
    if (!keepDefaults) Style_SetDefault(ObjectAppearanceClass(object), appearance);
    const int16_t objectSize = object->appearance.fields[kSizeField];
    // Compares with the previous restyled object and never turns true again: sizes 12, 12, 14
    // clear the flag at the third.
    if (any && objectSize != size) oneSize = false;
    size = objectSize;
    any = true;
  }
  // A second pass is needed because the loop above stored unstepped sizes in the defaults. Mixed
  // sizes leave no single size to store, so the defaults then stay as the first pass set them.
  if (fontSizeStep != 0 && any && oneSize && !keepDefaults) {
    for (GObj* object = sketch->selectionHead; object && object != kNoLink; object = object->nextSelected) {
      // The class alone decides here: an object passed over above for its hidden label still has
      // the default size of its class changed.
      const int32_t appearanceClass = ObjectAppearanceClass(object);
      if (appearanceClass < 0 || appearanceClass >= kFirstUnstyledClass) continue;
      // Starts from the class's present default, so that only the size changes.
      ObjectAppearance stepped = Style_GetDefault(appearanceClass);
      stepped.fields[kSizeField] = size;
      Style_SetDefault(appearanceClass, stepped);
    }
  }
  SketchServicesInUse().MarkCommandGroupDirty(kTextStyleCommandGroup);
  return any;
}

}  // namespace

bool TakesTextStyle(const GObj* object) {
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  if (appearanceClass < 0 || appearanceClass >= kFirstUnstyledClass) return false;
  // Only class 0 is tested for a showing label; class 5 passes on its range alone.
  if (appearanceClass == 0 && KindHasLabel(object) && !IsLabelVisible(object)) return false;
  return true;
}

void GObj_SetStyle(int32_t fontSizeStep, GObj* object, const ObjectAppearance& appearance) {
  NoteLookChange(object);
  SketchServices& services = SketchServicesInUse();
  // Covers the area under the old appearance, as the last call covers the new one. Without it, ink
  // of a larger old text could stay on screen.
  services.InvalidateObject(object);
  object->appearance = appearance;
  int16_t& size = object->appearance.fields[kSizeField];
  if (fontSizeStep != 0) size = static_cast<int16_t>(FontSize_Step(size, fontSizeStep));
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  // Caption, layout and label follow the stored appearance and come before the last invalidation,
  // so that it finds the final extent.
  if (HasCaptionStyle(appearanceClass)) ObjectKindServicesInUse().RestyleCaption(object);
  GObj_RefreshLayout(object);
  if (IsLabelClass(appearanceClass)) services.RepositionLabel(object);
  // A text merged to a point is drawn where the point's label would be:
  // what it covered before may lie anywhere in the view.
  if (object->constraint == kTiedTextRow) {
    InvalidateSketchRect(nullptr);
  } else {
    services.InvalidateObject(object);
  }
}

void ApplyStyleToSelection(const ObjectAppearance& appearance, int32_t fontSizeStep, bool keepDefaults) {
  RestyleSelection([&](const GObj&) { return appearance; }, fontSizeStep, keepDefaults);
}

bool ApplyStyleChangeToSelection(const ObjectAppearance& change, int32_t fontSizeStep, bool keepDefaults) {
  return RestyleSelection(
      [&](const GObj& object) {
        ObjectAppearance appearance = object.appearance;
        for (size_t i = 0; i < std::size(change.fields); ++i) {
          // Zero means keep, so this route cannot set a field to 0. A change of 14 in the size
          // field and zeros elsewhere leaves the rest as the object had it.
          if (change.fields[i] != 0) appearance.fields[i] = change.fields[i];
        }
        return appearance;
      },
      fontSizeStep, keepDefaults);
}

}  // namespace vgp
