// Information balloons: making, placing, hovering, fading, ticking and
// freeing them, and following the objects they name.

#include "VGPCore/interaction/balloons/info_balloons.h"

#include <algorithm>
#include <climits>
#include <new>

#include "VGPCore/base/observer_list.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/balloons/balloon_internals.h"
#include "VGPCore/text/captions/info/info_captions.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/styled/frame_control_glyph.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "platform/drawing/callout/callout_shape.h"
#include "platform/services/platform_services.h"

namespace vgp {

// Keeps the balloons of a sketch in one list, front balloon first, from creation to freeing.
// CreateInfoBalloon lays out the caption, chooses a frame and links the balloon, its overlay and
// its watches; OpenObjectBalloon and PlaceInfoBalloon prepare captions and anchors for it. Fading
// is just a countdown, worked off by TickInfoBalloons, which frees the balloon at zero. A single
// hover record serves all balloons, and Release must undo it before the links go. Each
// BalloonWatch ties a balloon to one object it names, so that ObjectGone can drop the pointers to
// an object that is destroyed or unlinked.
struct BalloonWatch {
  InfoBalloon* balloon = nullptr;
  GObj* object = nullptr;
  ObserverEntry* entry = nullptr;  // null once the object's list let it go
};

namespace {

BalloonGlobals g_globals;

// The one hovered or pressed link of the front sketch's balloons, and the
// object it lit.
struct BalloonHover {
  InfoBalloon* balloon = nullptr;
  HotLink* link = nullptr;
  int32_t state = 0;
  // Null while the link is pressed elsewhere or names no object; LeaveHover then has no object to
  // put back.
  GObj* lit = nullptr;
  // What the object's visibility was before the hover showed it; LeaveHover returns to this value.
  int32_t savedVisibility = kObjectShown;
  bool flagSet = false;
};
BalloonHover g_hover;

// Returns a reference, so that LinkAtFront and Unlink change the sketch's own list head.
InfoBalloon*& ListHead(Sketch* sketch) { return reinterpret_cast<InfoBalloon*&>(sketch->popupControls); }

void InvalidateFrame(const InfoBalloon* b) {
  if (b->sketch != CurrentSketch()) {
    // Invalidation works on the current sketch, so the balloon's sketch is made current until the
    // scope ends.
    CurrentSketchScope scope(b->sketch);
    InvalidateSketchRect(&b->frame);
    return;
  }
  InvalidateSketchRect(&b->frame);
}

// --- watching the named objects ------------------------------------------------------

void ObjectGone(InfoBalloon* b, GObj* object, bool destroyed);

void WatchCallback(void* subject, void* data, int32_t event) {
  auto* watch = static_cast<BalloonWatch*>(data);
  // The observer list itself is closing; with the entry forgotten, DropWatches will not retire it
  // a second time.
  if (!subject || event == kObserverClosed) {
    watch->entry = nullptr;
    return;
  }
  if (event == kObserverDestroyed || event == kObserverUnlinked) {
    // May delete this watch, since ObjectGone releases the balloon when its subject goes; nothing
    // may use `watch` after the call.
    ObjectGone(watch->balloon, watch->object, event == kObserverDestroyed);
  }
}

// Keeps one watch for each object, however often the caption names it, and adds a watch to the
// balloon only once its observer entry exists.
void Watch(InfoBalloon* b, GObj* object) {
  if (!object) return;
  for (const BalloonWatch* w : b->watches) {
    if (w->object == object) return;
  }
  auto* watch = new (std::nothrow) BalloonWatch{b, object, nullptr};
  if (!watch) return;
  watch->entry = ObserverList_Add(ObjectObservers(object), watch, &WatchCallback);
  if (!watch->entry) {
    delete watch;
    return;
  }
  b->watches.push_back(watch);
}

void DropWatches(InfoBalloon* b) {
  std::vector<BalloonWatch*> watches;
  // Emptied by the swap first, so anything reached while entries are retired finds no watch that
  // is about to be deleted.
  watches.swap(b->watches);
  for (BalloonWatch* w : watches) {
    if (w->entry) ObserverList_Retire(w->entry);
    delete w;
  }
}

void WatchNamedObjects(InfoBalloon* b) {
  Watch(b, b->object);
  for (HotLink* link = b->links; link; link = link->next) Watch(b, link->object);
}

// --- hover -------------------------------------------------------------------------------

void LeaveHover(bool touchObject) {
  // The record is cleared before objects are touched, so a call that comes back here finds no
  // hover and does nothing twice.
  BalloonHover h = g_hover;
  g_hover = BalloonHover{};
  if (h.lit && touchObject) {
    if (h.lit->visibility != h.savedVisibility) SetObjectHidden(h.lit, h.savedVisibility, false);
    if (h.flagSet) SetObjectDrawFlag(h.lit, kDrawFlagHighlighted, false);
    InvalidateObject(h.lit);
  }
  if (h.balloon) {
    if (h.link) HotLink_SetHighlight(h.link, kHotLinkNormal, &kHotLinkNormalColour);
    h.balloon->activeLink = nullptr;
    h.balloon->linkState = 0;
    InvalidateFrame(h.balloon);
  }
}

// --- letting a balloon go ------------------------------------------------------------------

void RestoreObject(InfoBalloon* b) {
  GObj* object = b->object;
  if (!object) return;
  // Hides the object again only if it was hidden when the balloon was made, the user did not
  // choose to keep it shown, and it is still shown now.
  if (!b->shownForGood && b->objectHiddenState != kObjectShown && object->visibility == kObjectShown) {
    SetObjectHidden(object, b->objectHiddenState, false);
    InvalidateObject(object);
  }
  // Makes a second Release harmless: a fading balloon is released once when it starts closing and
  // again when it is freed.
  b->object = nullptr;
}

// Hover, links, object and watches go; the caption stays to fade.
void Release(InfoBalloon* b) {
  // Leaving the hover comes first. It still uses the link, and if it ran after RestoreObject it
  // could show the subject again, because the visibility it saved may be the one the balloon had
  // set.
  if (g_hover.balloon == b) LeaveHover(true);
  FreeHotLinks(&b->links);
  b->activeLink = nullptr;
  RestoreObject(b);
  DropWatches(b);
}

void StartClosing(InfoBalloon* b) {
  b->captionKind = kBalloonClosing;
  // A balloon already fading keeps its remaining count; only idle and pinned ones start a full
  // fade.
  if (b->countdown <= 0) {
    b->countdown = kBalloonFadeSteps;
    b->countdownDeadline = DeadlineAfter(kBalloonCloseStepMs);
  }
  StartSketchTicker(b->sketch);
}

// Drops what the balloon holds of one object. A lost subject closes the balloon, while any other
// lost object only takes its links away and leaves the caption standing.
void ObjectGone(InfoBalloon* b, GObj* object, bool destroyed) {
  if (g_hover.lit == object) {
    // A destroyed object is not touched again; one only unlinked is put back.
    if (destroyed) g_hover.lit = nullptr;
    LeaveHover(!destroyed);
  } else if (g_hover.balloon == b && g_hover.link && g_hover.link->object == object) {
    // The hover must let go of the link before the loop below deletes it.
    LeaveHover(true);
  }
  HotLink** at = &b->links;
  while (*at) {
    HotLink* link = *at;
    if (link->object == object) {
      if (b->activeLink == link) b->activeLink = nullptr;
      *at = link->next;
      delete link;
    } else {
      at = &link->next;
    }
  }
  if (b->object == object) {
    // Cleared first, so that Release does not try to restore the visibility of a destroyed object.
    if (destroyed) b->object = nullptr;
    Release(b);
    StartClosing(b);
  }
  InvalidateFrame(b);
}

// --- layout and frame ----------------------------------------------------------------------

void SetBalloonStyle(InfoBalloon* b) {
  MfsStyle style;
  style[kStyleFont] = 1;
  style[kStyleSize] = static_cast<int16_t>(b->textSize);
  for (int field : {kStyleWeight, kStyleSlant, kStyleUnderline, kStyleDecoration, kStyleCharWidth, kStyleRed,
                    kStyleGreen, kStyleBlue}) {
    style[field] = 1;
  }
  b->drawState.style = style;
}

bool LayOut(InfoBalloon* b) {
  ScopedMeasuringPort measuring;
  if (!measuring.Port() || !b->caption) return false;
  SetBalloonStyle(b);
  // A copy takes the measuring port, which lives only as long as this call; the balloon's own draw
  // state must not keep it.
  TextDrawState state = b->drawState;
  state.port = measuring.Port();
  MarkMfsTreeDirty(b->caption);
  // The caption wraps to a pleasant shape at its text size; a new size wraps
  // it afresh from one line.
  if (!SetTextWrapWidth(&b->caption, 1, 0) || !AutoWrapWidth(state, &b->caption)) LayoutMfsTree(b->caption, state);
  // Done last, since the wrapping above works through the caption pointer and settles the lines on
  // which the links lie.
  ResolveHotLinks(b->caption, &b->links);
  return true;
}

int TextWidth(const InfoBalloon* b) { return b->caption->width + std::max(0, b->caption->overhang); }
int TextHeight(const InfoBalloon* b) { return b->caption->ascent + b->caption->descent; }

// Saturates instead of wrapping, so a frame near the coordinate limit is cut off there: 40000
// becomes 32767.
int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

Rect16 Offset(const Rect16& r, SketchPoint by) {
  return Rect16{Clamp16(r.left + by.x), Clamp16(r.top + by.y), Clamp16(r.right + by.x), Clamp16(r.bottom + by.y)};
}

// Chooses the lowest-scoring type and anchor.
void ChooseFrame(InfoBalloon* b, const SketchPoint* anchors, int32_t count, const GObj* object) {
  const int tw = TextWidth(b);
  const int th = TextHeight(b);
  int64_t best = INT64_MAX;
  bool chosen = false;
  // Callout types are tried upwards from 0 until ComputeCalloutFrame refuses one.
  for (int type = 0;; ++type) {
    CalloutFrame frame;
    if (!ComputeCalloutFrame(&frame, type, tw, th, true)) break;
    for (int32_t i = 0; i < count; ++i) {
      const Rect16 candidate = Offset(frame.frame, anchors[i]);
      const int64_t score = ScoreBalloonFrame(candidate, b->sketch, object, best);
      // The first candidate is taken whatever its score, even INT64_MAX for one outside the view,
      // so the balloon gets a frame. Later ones must score strictly lower; passing `best` lets the
      // scoring stop early on those that cannot.
      if (!chosen || score < best) {
        chosen = true;
        best = score;
        b->calloutType = type;
        b->anchor = anchors[i];
        b->frame = candidate;
        const SketchPoint origin{Clamp16(frame.textOrigin.x + anchors[i].x),
                                 Clamp16(frame.textOrigin.y + anchors[i].y)};
        b->textBox = Rect16{origin.x, origin.y, Clamp16(origin.x + tw), Clamp16(origin.y + th)};
      }
    }
  }
}

// The list head is the front balloon, which FindBalloonAt tests first.
void LinkAtFront(InfoBalloon* b) {
  InfoBalloon*& head = ListHead(b->sketch);
  b->next = head;
  head = b;
  SetActivity(activity::kPopups);
}

void Unlink(InfoBalloon* b) {
  for (InfoBalloon** at = &ListHead(b->sketch); *at; at = &(*at)->next) {
    if (*at == b) {
      *at = b->next;
      break;
    }
  }
  b->next = nullptr;
  if (!ListHead(b->sketch)) ClearActivity(activity::kPopups);
}

// Help and fades ask the same of each balloon: idle ones fade, pinned ones
// become idle and fade on the next request.
void ScheduleFadeOf(InfoBalloon* b) {
  // A balloon that is already counting down matches neither test, so repeated requests do not
  // restart its fade.
  if (b->countdown == 0) {
    b->countdown = kBalloonFadeSteps;
    b->countdownDeadline = DeadlineAfter(kBalloonFadeStepMs);
  } else if (b->countdown == kBalloonCountdownPinned) {
    b->countdown = 0;
  }
}

}  // namespace

BalloonGlobals& InfoBalloonGlobals() { return g_globals; }

InfoBalloon* SketchBalloons(const Sketch* sketch) {
  return sketch ? static_cast<InfoBalloon*>(sketch->popupControls) : nullptr;
}

InfoBalloon* HoveredBalloon() { return g_hover.balloon; }
HotLink* HoveredBalloonLink() { return g_hover.link; }

// Takes ownership of caption and links in every case: on failure they are freed here and null is
// returned, so callers must not free them. The anchors are only read during the call.
InfoBalloon* CreateInfoBalloon(const SketchPoint* anchors, int32_t anchorCount, int32_t captionKind, MfsNode* caption,
                               HotLink* links, GObj* object, bool attached) {
  Sketch* sketch = CurrentSketch();
  auto* b = sketch && caption && anchors && anchorCount > 0 ? new (std::nothrow) InfoBalloon : nullptr;
  if (!b) {
    FreeHotLinks(&links);
    FreeMfsNode(caption);
    return nullptr;
  }
  b->sketch = sketch;
  b->caption = caption;
  b->links = links;
  b->textSize = g_globals.textSize;
  b->captionKind = captionKind;
  b->attached = attached;
  if (!LayOut(b)) {
    FreeHotLinks(&b->links);
    FreeMfsNode(b->caption);
    // A plain delete is enough at this point, as the balloon is not yet in the list and has
    // neither overlay nor watches.
    delete b;
    return nullptr;
  }
  ChooseFrame(b, anchors, std::min(anchorCount, kBalloonMaxAnchors), object);
  b->countdown = kBalloonCountdownPinned;
  b->opacity = 1.0f;
  b->object = object;
  if (object) {
    // Noted before OpenObjectBalloon shows a hidden object; RestoreObject later goes back to this
    // value.
    b->objectHiddenState = object->visibility;
    b->objectStamp = object->recomputeCount;
  }
  LinkAtFront(b);
  b->overlay.data = b;
  AddSketchOverlay(b->overlay, &DrawInfoBalloonOverlay);
  WatchNamedObjects(b);
  InvalidateSketchRect(&b->frame);
  return b;
}

InfoBalloon* OpenObjectBalloon(const SketchPoint* anchors, int32_t anchorCount, int32_t captionKind, GObj* object,
                               bool attached) {
  if (!object || !CurrentSketch()) return nullptr;
  // The object's own balloons go first, so that it is shown as it really is.
  for (InfoBalloon* b = SketchBalloons(CurrentSketch()); b;) {
    InfoBalloon* next = b->next;
    if (b->object == object) FreeInfoBalloon(b);
    b = next;
  }
  // Read after the object's old balloons are gone, because freeing them may have hidden it again.
  const bool hidden = object->visibility != kObjectShown;
  HotLink* links = nullptr;
  MfsNode* caption = nullptr;
  if (captionKind == kBalloonConstruction) {
    caption = BuildConstructionInfoCaption(object, &links, true, hidden);
  } else if (captionKind == kBalloonChildren) {
    caption = BuildChildrenInfoCaption(object, &links, hidden, false);
  } else {
    caption = BuildObjectInfoCaption(object, &links, hidden);
  }
  if (!caption) return nullptr;
  const int32_t kind =
      captionKind == kBalloonConstruction || captionKind == kBalloonChildren ? captionKind : kBalloonBoth;
  InfoBalloon* b = CreateInfoBalloon(anchors, anchorCount, kind, caption, links, object, attached);
  if (!b) return nullptr;
  b->shownForGood = false;
  if (hidden) {
    // Only after CreateInfoBalloon has noted the hidden state; done earlier, the object would stay
    // visible when the balloon goes.
    SetObjectHidden(object, kObjectShown, false);
    InvalidateObject(object);
  }
  return b;
}

// An object in view gets the anchor points of its kind, or failing those the centre of its bounds,
// and an attached balloon. Otherwise the balloon is unattached and may sit at any of four points
// in the view.
InfoBalloon* PlaceInfoBalloon(GObj* object, int32_t captionKind) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !object) return nullptr;
  SketchPoint anchors[kBalloonMaxAnchors];
  int32_t count = 0;
  bool attached = false;
  if (object->defined && RectsOverlap(object->bounds, sketch->visibleRect)) {
    attached = true;
    const ClassDescriptor* kind = KindDescriptorOf(object);
    if (kind && kind->anchorPoint) {
      for (int32_t k = 0; k < kBalloonMaxAnchors; ++k) {
        SketchPoint at;
        if (kind->anchorPoint(object, k, at) == 0) break;
        anchors[count++] = at;
      }
    }
    if (count == 0) {
      anchors[count++] = SketchPoint{static_cast<int16_t>((object->bounds.left + object->bounds.right) / 2),
                                     static_cast<int16_t>((object->bounds.top + object->bounds.bottom) / 2)};
    }
  } else {
    const Rect16& v = sketch->visibleRect;
    const int w = v.right - v.left;
    const int h = v.bottom - v.top;
    // Takes the quarter and three-quarter positions; a view of 400 by 200 from the origin gives
    // (100, 50), (300, 50), (100, 150) and (300, 150).
    for (int qy = 1; qy <= 3; qy += 2) {
      for (int qx = 1; qx <= 3; qx += 2) {
        anchors[count++] = SketchPoint{Clamp16(v.left + w * qx / 4), Clamp16(v.top + h * qy / 4)};
      }
    }
  }
  // Balloons that already cover most of the object make way.
  Rect16 bounds = object->bounds;
  const int64_t area = RectIsEmpty(bounds) ? 0
                                           : static_cast<int64_t>(bounds.right - bounds.left) *
                                                 static_cast<int64_t>(bounds.bottom - bounds.top);
  for (InfoBalloon* b = SketchBalloons(sketch); b && area > 0; b = b->next) {
    if (b->object == object || b->captionKind == kBalloonClosing) continue;
    // RectIntersect overwrites its second argument, so a copy of the bounds goes in and the
    // covered part comes out.
    Rect16 covered = bounds;
    if (!RectIntersect(b->frame, covered)) continue;
    const int64_t part = static_cast<int64_t>(covered.right - covered.left) * (covered.bottom - covered.top);
    // With an area of 10000, a covered part of 8500 closes the balloon and one of 8000 does not.
    // Closing leaves it in the list, so the walk can go on to its successor.
    if (static_cast<double>(part) / static_cast<double>(area) > 0.8) CloseInfoBalloon(b);
  }
  return OpenObjectBalloon(anchors, count, captionKind, object, attached);
}

// Restarts the full fade even if one was running, unlike StartClosing. The balloon stays in the
// list until the tick counts it out.
void CloseInfoBalloon(InfoBalloon* b) {
  if (!b) return;
  Release(b);
  b->captionKind = kBalloonClosing;
  b->countdown = kBalloonFadeSteps;
  b->countdownDeadline = DeadlineAfter(kBalloonCloseStepMs);
  StartSketchTicker(b->sketch);
  InvalidateFrame(b);
}

void FreeInfoBalloon(InfoBalloon* b) {
  if (!b) return;
  // List and overlay let go first, so the balloon can be neither found nor drawn while Release
  // puts its object back. Release must precede the delete, or the hover and the observers would
  // keep pointers to a freed balloon.
  Unlink(b);
  RemoveSketchOverlay(b->overlay);
  InvalidateFrame(b);
  Release(b);
  FreeMfsNode(b->caption);
  delete b;
}

void FreeSketchBalloons(Sketch* sketch) {
  if (!sketch) return;
  CurrentSketchScope scope(sketch);
  while (InfoBalloon* b = SketchBalloons(sketch)) FreeInfoBalloon(b);
}

void ScheduleBalloonFade() { ScheduleFadeExcept(nullptr); }

void FadeOutBalloons(bool freeAll) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  if (freeAll) {
    FreeSketchBalloons(sketch);
    return;
  }
  bool any = false;
  for (InfoBalloon* b = SketchBalloons(sketch); b; b = b->next) {
    Release(b);
    StartClosing(b);
    any = true;
  }
  if (any) StartSketchTicker(sketch);
  // The pop-up activity counts as over from here, although the balloons remain in the list until
  // they have faded.
  ClearActivity(activity::kPopups);
}

// Advances fades, attachments and resizing of the sketch's balloons, and answers whether any of
// them was fading or resizing during this pass.
bool TickInfoBalloons(Sketch* sketch) {
  if (!sketch) return false;
  CurrentSketchScope scope(sketch);
  bool animating = false;
  for (InfoBalloon* b = SketchBalloons(sketch); b;) {
    // Taken beforehand, because the balloon may be freed in this pass.
    InfoBalloon* next = b->next;
    if (b->countdown > 0) {
      animating = true;
      if (DeadlinePassed(b->countdownDeadline)) {
        if (--b->countdown == 0) {
          FreeInfoBalloon(b);
          b = next;
          continue;
        }
        b->countdownDeadline =
            DeadlineAfter(b->captionKind == kBalloonClosing ? kBalloonCloseStepMs : kBalloonFadeStepMs);
        // Opacity falls in step with the count: with half the steps left it is 0.5.
        b->opacity = static_cast<float>(b->countdown) / kBalloonFadeSteps;
        InvalidateFrame(b);
      }
    }
    GObj* object = b->object;
    // Checked only after the object was recomputed. The pointer stays while the anchor still hits
    // the shown object; otherwise the balloon is detached and remains where it is.
    if (b->attached && b->captionKind <= kBalloonBoth && object && object->recomputeCount != b->objectStamp) {
      const ClassDescriptor* kind = KindDescriptorOf(object);
      const bool stays = IsDefinedAndShown(object) && Rect16_ContainsPoint(object->bounds, b->anchor) && kind &&
                         kind->hitTest && kind->hitTest(b->anchor, object) != 0;
      if (stays) {
        b->objectStamp = object->recomputeCount;
      } else {
        b->attached = false;
        InvalidateFrame(b);
      }
    }
    if (b->targetTextSize != 0) {
      animating = true;
      if (DeadlinePassed(b->resizeDeadline)) {
        // Each step covers half the remaining gap: from 12 to 20 the sizes are 16, 18, 19 and 20,
        // the last set directly because half of 1 truncates to 0.
        const int step = (b->targetTextSize - b->textSize) / 2;
        b->textSize = step == 0 ? b->targetTextSize : b->textSize + step;
        // Both the old and the new frame need redrawing, since ChooseFrame may change the frame in
        // between.
        InvalidateFrame(b);
        if (LayOut(b)) ChooseFrame(b, &b->anchor, 1, b->object);
        InvalidateFrame(b);
        if (b->textSize == b->targetTextSize) b->targetTextSize = 0;
        b->resizeDeadline = DeadlineAfter(kBalloonResizeStepMs);
      }
    }
    b = next;
  }
  return animating;
}

InfoBalloon* FindBalloonAt(SketchPoint point, HotLink** link) {
  if (link) *link = nullptr;
  for (InfoBalloon* b = SketchBalloons(CurrentSketch()); b; b = b->next) {
    if (!Rect16_ContainsPoint(b->frame, point)) continue;
    if (link && b->links && b->caption) {
      // Link positions follow from the layout, so a caption changed since then is laid out before
      // it is searched.
      if (b->caption->dirty != kMfsClean) LayOut(b);
      *link =
          FindHotLinkAt(b->caption, b->textBox.left, b->textBox.top + b->caption->ascent, point.x, point.y, b->links);
    }
    // The front balloon under the point ends the search even without a link there, so links of
    // covered balloons cannot be hit.
    return b;
  }
  return nullptr;
}

void BringBalloonToFront(InfoBalloon* b) {
  if (!b) return;
  if (ListHead(b->sketch) != b) {
    Unlink(b);
    LinkAtFront(b);
  }
  // Drawing order is kept apart from the list, so the overlay is relinked too; otherwise the
  // balloon hit first might not be the one seen on top.
  UnlinkSketchOverlay(b->overlay);
  LinkSketchOverlay(b->overlay);
  InvalidateFrame(b);
}

void SetBalloonHover(int32_t state, InfoBalloon* balloon, HotLink* link) {
  // An unchanged hover ends here, sparing a redraw on every pointer move.
  if (g_hover.balloon == balloon && g_hover.link == link && g_hover.state == state) return;
  LeaveHover(true);
  g_hover.balloon = balloon;
  g_hover.link = link;
  g_hover.state = state;
  if (!balloon) return;
  balloon->activeLink = link;
  balloon->linkState = state;
  // A link pressed elsewhere is remembered but lights no object.
  if (link && (state == kHotLinkHovered || state == kHotLinkPressed)) {
    GObj* object = link->object;
    if (object && link->kind >= kHotLinkObjectName && link->kind <= kHotLinkHiddenMarker) {
      g_hover.lit = object;
      g_hover.flagSet = !SetObjectDrawFlag(object, kDrawFlagHighlighted, true);
      // Saved before the next line shows the object, or LeaveHover could not hide it again.
      g_hover.savedVisibility = object->visibility;
      if (object->visibility != kObjectShown) SetObjectHidden(object, kObjectShown, false);
      InvalidateObject(object);
      for (InfoBalloon* other = SketchBalloons(balloon->sketch); other; other = other->next) {
        if (other != balloon && other->object == object) {
          BringBalloonToFront(other);
          // The walk has to stop here: moving the balloon to the front changed its `next`.
          break;
        }
      }
    }
    // Comes after the other balloon was raised, so the hovered one ends up in front of it.
    BringBalloonToFront(balloon);
    HotLink_SetHighlight(link, state, state == kHotLinkPressed ? &kHotLinkPressedColour : &kHotLinkNormalColour);
  }
  InvalidateFrame(balloon);
}

// Only forgets the hover; a lit object is not put back, so a hover that matters must be left
// beforehand.
void ResetInfoBalloonGlobals() {
  g_hover = BalloonHover{};
  g_globals = BalloonGlobals{};
}

// Internal to the balloons' files.
void ScheduleFadeExcept(InfoBalloon* keep) {
  Sketch* sketch = CurrentSketch();
  bool any = false;
  for (InfoBalloon* b = SketchBalloons(sketch); b; b = b->next) {
    if (b == keep) continue;
    ScheduleFadeOf(b);
    any = true;
  }
  if (any) StartSketchTicker(sketch);
}

void ToggleShownForGood(InfoBalloon* b, HotLink* link) {
  GObj* object = b->object;
  // Only a marker that stands for the balloon's own subject can be toggled.
  if (!object || link->object != object) return;
  b->shownForGood = !b->shownForGood;
  if (link->anchor) {
    int32_t kind = 0;
    SetFrameControlState(link->anchor, kind, b->shownForGood ? kMarkerChecked : kMarkerUnchecked);
  }
  // The undo step records the object as hidden before and shown after (or
  // the other way round) while the balloon keeps it on the screen.
  const bool show = b->shownForGood;
  SetObjectHidden(object, show ? b->objectHiddenState : kObjectShown, false);
  SetObjectHidden(object, show ? kObjectShown : b->objectHiddenState, false);
  RecordVisibilityUndo(object, show);
  // The balloon still displays the object after the hiding was recorded; RestoreObject hides it
  // when the balloon goes.
  if (!show) SetObjectHidden(object, kObjectShown, false);
  InvalidateObject(object);
  InvalidateFrame(b);
}

}  // namespace vgp
