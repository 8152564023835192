#pragma once
// Information balloons: the callouts the Information tool opens beside an
// object, telling how it was constructed, what depends on it, or both. Names
// in a balloon are hot-text links: hovering one lights the object (showing it
// for a moment when hidden), clicking one opens that object's balloon. A
// balloon is placed where it covers the least, fades when the user moves on,
// loses its pointer when its object moves away, and goes when its object is
// deleted. Balloons belong to a sketch (its pop-up list) and are drawn over
// it as overlays, the newest on top.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/text/hotlinks/hot_link.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/objects/sketch_overlays.h"

namespace vgp {

// What a balloon describes.
enum BalloonCaptionKind : int32_t {
  kBalloonConstruction = 0,
  kBalloonChildren = 1,
  kBalloonBoth = 2,
  kBalloonHelp = 3,
  kBalloonClosing = 4,
};

// HandleBalloonPointer events.
enum BalloonPointerEvent : int32_t {
  kBalloonHover = 0,
  kBalloonPress = 1,
  kBalloonShiftPress = 2,
  kBalloonDrag = 3,
  kBalloonRelease = 4,
};

// Cursor codes reported to the view.
inline constexpr int32_t kBalloonCursorArrow = 18;
inline constexpr int32_t kBalloonCursorObject = 19;
inline constexpr int32_t kBalloonCursorBalloon = 20;
inline constexpr int32_t kBalloonCursorLink = 21;

inline constexpr int32_t kBalloonTextSizeStart = 12;
inline constexpr int32_t kBalloonTextSizeMin = 9;
inline constexpr int32_t kBalloonTextSizeMax = 72;
inline constexpr int32_t kBalloonCountdownPinned = -1;
inline constexpr int32_t kBalloonFadeSteps = 10;
inline constexpr int64_t kBalloonFadeStepMs = 300;
inline constexpr int64_t kBalloonCloseStepMs = 50;
inline constexpr int64_t kBalloonResizeStepMs = 75;
inline constexpr int32_t kBalloonMaxAnchors = 5;

struct BalloonWatch;

struct InfoBalloon {
  SketchOverlay overlay;  // data points back to the balloon
  InfoBalloon* next = nullptr;
  Sketch* sketch = nullptr;
  int32_t calloutType = 0;
  SketchPoint anchor;
  Rect16 frame;    // absolute, shadow included
  Rect16 textBox;  // where the caption is drawn
  MfsNode* caption = nullptr;
  bool attached = false;
  TextDrawState drawState;
  float opacity = 1.0f;
  HotLink* links = nullptr;
  HotLink* activeLink = nullptr;
  int32_t linkState = 0;
  int32_t countdown = kBalloonCountdownPinned;
  int32_t textSize = kBalloonTextSizeStart;
  int32_t targetTextSize = 0;
  int64_t countdownDeadline = 0;
  int64_t resizeDeadline = 0;
  int32_t captionKind = kBalloonConstruction;
  GObj* object = nullptr;
  int32_t objectHiddenState = 0;
  bool shownForGood = false;
  int32_t objectStamp = 0;
  // Observers on the objects the balloon names, so that a deleted object
  // takes its links (and, for the described object, the balloon) with it.
  std::vector<BalloonWatch*> watches;
};

// Program-wide state of the Information tool.
struct BalloonGlobals {
  int32_t textSize = kBalloonTextSizeStart;
  int32_t emptyClicks = 0;
  bool helpEmptySketch = true;  // string list 25 item 0 still to be shown
  bool helpWithObjects = true;  // item 1 still to be shown
};
BalloonGlobals& InfoBalloonGlobals();

// The balloons of the current sketch, front first.
InfoBalloon* SketchBalloons(const Sketch* sketch);

// Lays the caption out, chooses the frame among every callout type and
// anchor, and puts the balloon at the front of the current sketch. Takes the
// caption and links over (freed when no balloon can be made). `object` is
// the described object (null for help); `attached` when the anchors are its.
InfoBalloon* CreateInfoBalloon(const SketchPoint* anchors, int32_t anchorCount, int32_t captionKind, MfsNode* caption,
                               HotLink* links, GObj* object, bool attached);
// Builds the caption of the kind for the object and opens its balloon; the
// object's other balloons go first. A hidden object is shown while it lives.
InfoBalloon* OpenObjectBalloon(const SketchPoint* anchors, int32_t anchorCount, int32_t captionKind, GObj* object,
                               bool attached);
// Finds the object's anchor points, closes balloons that already cover it,
// and opens the balloon.
InfoBalloon* PlaceInfoBalloon(GObj* object, int32_t captionKind);

// The Information tool's pointer; answers the cursor code.
int32_t HandleBalloonPointer(SketchPoint point, int32_t event, GObj* under);
// Whether a balloon lies under the point; with `menu` its pop-up menu runs.
bool HandleBalloonClick(SketchPoint point, bool menu);
// One sketch tick for the current sketch's balloons; true while something animates.
bool TickInfoBalloons(Sketch* sketch);

void ScheduleBalloonFade();
void FadeOutBalloons(bool freeAll);
void CloseInfoBalloon(InfoBalloon* balloon);
void FreeInfoBalloon(InfoBalloon* balloon);
// Every balloon of the sketch goes at once (its interaction ends).
void FreeSketchBalloons(Sketch* sketch);
InfoBalloon* FindBalloonAt(SketchPoint point, HotLink** link);
void SetBalloonHover(int32_t state, InfoBalloon* balloon, HotLink* link);
void BringBalloonToFront(InfoBalloon* balloon);
// The balloon, link and state the pointer last lit; null when none.
InfoBalloon* HoveredBalloon();
HotLink* HoveredBalloonLink();

// The frame's score for a balloon of the sketch: lower is better; scoring
// stops once it reaches `best`.
int64_t ScoreBalloonFrame(const Rect16& frame, const Sketch* sketch, const GObj* object, int64_t best);

// Wires the balloons into the sketch tick, the activity mask and the
// interaction's services; idempotent.
void InstallInfoBalloons();
void RemoveInfoBalloons();
// Back to the first state: no hover, help not yet shown, size 12 (tests).
void ResetInfoBalloonGlobals();

}  // namespace vgp
