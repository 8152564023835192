// The screen footprints of a sketch's objects, and the repaint of those a scaled pass left changed.

#include "VGPCore/interaction/printing/screen_footprints.h"

#include "VGPCore/construction/sketch/dirty_areas.h"

namespace vgp {

ScreenFootprint ScreenFootprint::Of(const GObj* object) {
  ScreenFootprint f;
  f.bounds = object->bounds;
  f.extent = object->extent;
  f.labelPosition = object->labelPosition;
  f.labelAnchorOffset = object->label.anchorOffset;
  f.labelWidth = object->labelWidth;
  f.labelHeight = object->labelHeight;
  f.labelShown = object->label.shown;
  f.drawFlags = object->drawFlags;
  return f;
}

void ScreenFootprint::ApplyTo(GObj* object) const {
  object->bounds = bounds;
  object->extent = extent;
  object->labelPosition = labelPosition;
  object->label.anchorOffset = labelAnchorOffset;
  object->labelWidth = labelWidth;
  object->labelHeight = labelHeight;
  object->label.shown = labelShown;
  object->drawFlags = drawFlags;
}

ScreenFootprints::ScreenFootprints(const Sketch* sketch) : sketch_(sketch) {
  if (!sketch) return;
  for (GObj* object = sketch->firstObject; object && object != kNoLink; object = object->nextInOrder)
    objects_.emplace_back(object, ScreenFootprint::Of(object));
}

bool ScreenFootprints::InvalidateChanged(Sketch* sketch) const {
  if (!sketch || sketch != sketch_) return false;
  // Checked whole first: an object added or taken away between the two
  // ends leaves no footprint to compare with.
  size_t index = 0;
  for (GObj* object = sketch->firstObject; object && object != kNoLink; object = object->nextInOrder, ++index) {
    if (index >= objects_.size() || objects_[index].first != object) return false;
  }
  if (index != objects_.size()) return false;
  for (const auto& [object, before] : objects_) {
    const ScreenFootprint now = ScreenFootprint::Of(object);
    if (now == before) continue;
    // What it covered, as whoever changes an object repaints it before the
    // change, then what it covers.
    before.ApplyTo(object);
    InvalidateObject(object);
    now.ApplyTo(object);
    InvalidateObject(object);
  }
  return true;
}

}  // namespace vgp
