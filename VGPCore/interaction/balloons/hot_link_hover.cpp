// Following the pointer over hot-text links.

#include "VGPCore/interaction/balloons/hot_link_hover.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/picking/pick_session.h"

namespace vgp {

namespace {

// A custom-tool definition keeps its objects as its script shows them.
bool InToolDefinition() {
  const Sketch* sketch = CurrentSketch();
  return sketch && sketch->toolDefinition.givenCount > 0;
}

void Show(HotLink* link, int32_t state) {
  if (!link) return;
  const bool pressed = state == kHotLinkPressed;
  // A link pressed elsewhere is drawn as normal, while the hover record still holds its pressed
  // state.
  HotLink_SetHighlight(link, state == kHotLinkPressedElsewhere ? kHotLinkNormal : state,
                       pressed ? &kHotLinkPressedColour : &kHotLinkNormalColour);
}

}  // namespace

// Works out the new link and state from the pointer, the button and the previous call, applies
// only the difference, and stores the result for the next call.
bool TrackHotLinkHover(HotLink* under, HotLinkHover* hover, bool buttonDown, HotLink** clicked) {
  if (clicked) *clicked = nullptr;
  if (!hover) return false;
  HotLink* old = hover->link;
  const int32_t oldState = hover->state;
  HotLink* current = under;
  int32_t state = under ? kHotLinkHovered : kHotLinkNormal;
  if (buttonDown) {
    // A held button stays with the link it pressed: pressed on A and dragged over B, A remains
    // current as pressed elsewhere and B is ignored.
    const bool pressing = old && (oldState == kHotLinkPressed || oldState == kHotLinkPressedElsewhere);
    current = pressing ? old : under;
    if (current) state = under == current ? kHotLinkPressed : kHotLinkPressedElsewhere;
  }
  bool changed = current != old || state != oldState;
  if (current != old) {
    if (old) {
      HotLink_SetHighlight(old, kHotLinkNormal, &kHotLinkNormalColour);
      // The old object's highlight goes before the new one is lit, or the clearing would take the
      // new one away.
      if (!InToolDefinition()) HighlightReferencedObject(nullptr);
    }
    if (current && current->object && CurrentSketch()) HighlightReferencedObject(current->object);
    Show(current, state);
  } else if (state != oldState) {
    Show(current, state);
  }
  bool click = false;
  // A hovered state here means the button is up over the same link. Leaving and returning before
  // the release still counts, while a release over another link fails the comparison with `old`.
  if (current && current == old && state == kHotLinkHovered &&
      (oldState == kHotLinkPressed || oldState == kHotLinkPressedElsewhere)) {
    click = true;
    if (clicked) *clicked = current;
  }
  hover->link = current;
  hover->state = state;
  hover->cursor = state != kHotLinkNormal ? kLinkCursorLink : kLinkCursorArrow;
  return changed || click;
}

void ClearHotLinkHover(HotLinkHover* hover) {
  if (!hover) return;
  if (hover->link) {
    HotLink_SetHighlight(hover->link, kHotLinkNormal, &kHotLinkNormalColour);
    if (!InToolDefinition()) HighlightReferencedObject(nullptr);
  }
  *hover = HotLinkHover{};
}

}  // namespace vgp
