// The edit-field order of parameters.

#include "VGPCore/interaction/textedit/parameter_field_order.h"

#include <algorithm>
#include <cstdlib>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {

namespace {

bool FieldOf(const GObj* object, Rect16* field) {
  return object && Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), object, *field) != 0;
}

bool Overlaps(const Rect16& a, const Rect16& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Candidate(GObj* object, intptr_t) {
  if (!object->defined || object->visibility != kObjectShown || !ParameterShowsEditField(object)) return false;
  const Sketch* sketch = CurrentSketch();
  Rect16 field;
  return sketch && FieldOf(object, &field) && Overlaps(field, sketch->visibleRect);
}

// The larger of the way across and the way down from the reference's field;
// without a reference, the way from the view's top-left corner.
double Distance(GObj* reference, GObj* candidate, intptr_t) {
  Rect16 c;
  if (!FieldOf(candidate, &c)) return 0;
  Rect16 r;
  if (!reference || !FieldOf(reference, &r)) {
    const Sketch* sketch = CurrentSketch();
    const Rect16 view = sketch ? sketch->visibleRect : Rect16{};
    return static_cast<double>(c.top + c.left - view.top - view.left);
  }
  const int across = r.right < c.left ? c.left - r.right : std::abs(c.left - r.left);
  const int down = r.bottom < c.top ? c.top - r.bottom : std::abs(c.top - r.top);
  return static_cast<double>(std::max(across, down));
}

// At an equal distance the field further left wins, then the higher one.
int EarlierField(GObj*, GObj* candidate, GObj* best, intptr_t) {
  Rect16 c;
  Rect16 b;
  if (!FieldOf(candidate, &c) || !FieldOf(best, &b)) return 0;
  return c.left < b.left || (c.left == b.left && c.top <= b.top) ? 1 : 0;
}

const PickOrderOps kOrder{&Candidate, &Distance, &EarlierField};

}  // namespace

bool ParameterShowsEditField(const GObj* object) {
  const ValueObject* value = object ? ValueObjectOf(object) : nullptr;
  return value && value->showsControls && IsParameter(object);
}

const PickOrderOps& ParameterFieldOrder() { return kOrder; }

GObj* NextParameterField(GObj* from) {
  GObj* at = from;
  return PickOrdered(kOrder, 0, kPickSuccessor, &at) ? at : nullptr;
}

}  // namespace vgp
