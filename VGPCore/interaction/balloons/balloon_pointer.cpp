// The Information tool's pointer over balloons, objects and empty space, the
// help balloons of the first empty clicks, and a balloon's pop-up menu.

#include <algorithm>
#include <cmath>
#include <vector>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/balloons/balloon_internals.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/text/captions/info/info_captions.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns pointer events and clicks into calls on the balloon list, going by what FindBalloonAt
// reports under the point. A press stores its link through SetBalloonHover, drags compare the link
// under the point with the stored one, and a release acts only if both still agree, so the three
// events depend on each other through that shared hover. Presses elsewhere open an object's
// balloon or age the existing ones, and BalloonGlobals remembers which help has been used up.
// HandleBalloonClick is a separate path that runs the pop-up menu and applies the chosen row.
constexpr int32_t kHelpEmptyItem = 0;
constexpr int32_t kHelpObjectsItem = 1;
// The help for sketches with objects waits for this many empty clicks.
constexpr int32_t kEmptyClicksBeforeHelp = 3;
// Lies inside the int16_t range, so PressAnchor can narrow a far-off point: a coordinate of
// 40000.4 rounds to 40000 and is held at 30000 instead of wrapping.
constexpr int32_t kSketchLimit = 30000;

// The pop-up menu's rows: string list 25 items, 0 for a separator.
constexpr int32_t kMenuRows[] = {2, 0, 4, 5, 6, 0, 7, 8, 0, 3};
constexpr int32_t kPropertiesItem = 2;
constexpr int32_t kCloseItem = 3;
constexpr int32_t kDescribeParentsItem = 4;
constexpr int32_t kDescribeBothItem = 6;
constexpr int32_t kLargerItem = 7;
constexpr int32_t kSmallerItem = 8;

bool SketchHasShownObject(const Sketch* sketch) {
  for (const GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (IsDefinedAndShown(o)) return true;
  }
  return false;
}

// Offers two anchors a quarter of the way across the view; a view 400 wide and 300 high gives
// (100, 75) and (100, 225). CreateInfoBalloon takes over the caption, even when it fails.
void ShowHelpBalloon(int32_t item) {
  Sketch* sketch = CurrentSketch();
  MfsNode* caption = ParseStringListMfs(kInfoCaptionList, item);
  if (!caption) return;
  const Rect16& v = sketch->visibleRect;
  const int w = v.right - v.left;
  const int h = v.bottom - v.top;
  const SketchPoint anchors[2] = {
      {static_cast<int16_t>(v.left + w / 4), static_cast<int16_t>(v.top + h / 4)},
      {static_cast<int16_t>(v.left + w / 4), static_cast<int16_t>(v.top + 3 * h / 4)},
  };
  CreateInfoBalloon(anchors, 2, kBalloonHelp, caption, nullptr, nullptr, false);
}

// Where a balloon for a pressed object points: a point at its own position.
SketchPoint PressAnchor(const GObj* object, SketchPoint press) {
  if (object->kind != kPointKind) return press;
  const PointD p = PointPosition(object);
  auto clamp = [](double v) {
    return static_cast<int16_t>(
        std::clamp(std::lround(v), -static_cast<long>(kSketchLimit), static_cast<long>(kSketchLimit)));
  };
  return SketchPoint{clamp(p.x), clamp(p.y)};
}

void Press(SketchPoint point, int32_t event, GObj* under, int32_t& cursor) {
  BalloonGlobals& g = InfoBalloonGlobals();
  HotLink* link = nullptr;
  InfoBalloon* b = FindBalloonAt(point, &link);
  if (b && link) {
    SetBalloonHover(kHotLinkPressed, b, link);
    cursor = kBalloonCursorLink;
    b->countdown = kBalloonCountdownPinned;
    b->opacity = 1.0f;
    // Only a plain press ages the other balloons; a shift press leaves them as they are.
    if (event == kBalloonPress) ScheduleFadeExcept(b);
    return;
  }
  if (b) {
    BringBalloonToFront(b);
    b->countdown = kBalloonCountdownPinned;
    b->opacity = 1.0f;
    cursor = kBalloonCursorBalloon;
    return;
  }
  if (under) {
    cursor = kBalloonCursorObject;
    // Must come before the opening: a new balloon starts pinned, and this request would turn it
    // idle at once.
    if (event == kBalloonPress) ScheduleBalloonFade();
    const SketchPoint anchor = PressAnchor(under, point);
    OpenObjectBalloon(&anchor, 1, g.describeMode, under, true);
    g.helpWithObjects = false;
    return;
  }
  Sketch* sketch = CurrentSketch();
  const bool none = SketchBalloons(sketch) == nullptr;
  ScheduleBalloonFade();
  if (!none) return;
  if (SketchHasShownObject(sketch)) {
    // The increment stands first in the condition, so empty clicks are counted even after this
    // help has been switched off.
    if (++g.emptyClicks >= kEmptyClicksBeforeHelp && g.helpWithObjects) {
      g.helpWithObjects = false;
      ShowHelpBalloon(kHelpObjectsItem);
    }
  } else if (g.helpEmptySketch) {
    // Cleared before the balloon is made, so the help is tried once even if its caption cannot be
    // read.
    g.helpEmptySketch = false;
    ShowHelpBalloon(kHelpEmptyItem);
  }
}

void Release(SketchPoint point) {
  InfoBalloon* b = HoveredBalloon();
  HotLink* pressed = HoveredBalloonLink();
  HotLink* under = nullptr;
  // The call fills `under` before the last comparison reads it; balloon and link must both be
  // those of the press.
  const bool over = b && pressed && FindBalloonAt(point, &under) == b && under == pressed;
  if (!over) {
    SetBalloonHover(0, nullptr, nullptr);
    return;
  }
  // Copied while the link exists: FadeOutBalloons frees the links of the balloons, and the object
  // is still needed afterwards.
  const int32_t kind = pressed->kind;
  GObj* object = pressed->object;
  const int32_t captionKind = b->captionKind;
  if (kind == kHotLinkHiddenMarker) {
    ToggleShownForGood(b, pressed);
    SetBalloonHover(0, nullptr, nullptr);
    return;
  }
  SetBalloonHover(0, nullptr, nullptr);
  if (kind == kHotLinkObjectName && object) {
    PlaceInfoBalloon(object, captionKind <= kBalloonBoth ? captionKind : kBalloonConstruction);
  } else if (kind == kHotLinkSubject && object) {
    // Fading first also hides an object again that only its balloon had shown, before the property
    // sheet opens.
    FadeOutBalloons(false);
    ShowObjectProperties(false, object, 0, nullptr);
  }
}

}  // namespace

int32_t HandleBalloonPointer(SketchPoint point, int32_t event, GObj* under) {
  int32_t cursor = kBalloonCursorArrow;
  if (!CurrentSketch()) return cursor;
  switch (event) {
    case kBalloonHover: {
      HotLink* link = nullptr;
      InfoBalloon* b = FindBalloonAt(point, &link);
      if (b && link) {
        SetBalloonHover(kHotLinkHovered, b, link);
        cursor = kBalloonCursorLink;
      } else {
        SetBalloonHover(0, nullptr, nullptr);
        cursor = b ? kBalloonCursorBalloon : under ? kBalloonCursorObject : kBalloonCursorArrow;
      }
      break;
    }
    case kBalloonPress:
    case kBalloonShiftPress:
      Press(point, event, under, cursor);
      break;
    case kBalloonDrag: {
      InfoBalloon* b = HoveredBalloon();
      HotLink* pressed = HoveredBalloonLink();
      if (b && pressed) {
        HotLink* link = nullptr;
        const bool over = FindBalloonAt(point, &link) == b && link == pressed;
        // Off the link the hover keeps it as pressed elsewhere, so that dragging back onto it
        // presses it again.
        SetBalloonHover(over ? kHotLinkPressed : kHotLinkPressedElsewhere, b, pressed);
        cursor = kBalloonCursorLink;
      }
      break;
    }
    case kBalloonRelease:
      Release(point);
      break;
    default:
      break;
  }
  return cursor;
}

bool HandleBalloonClick(SketchPoint point, bool menu) {
  InfoBalloon* b = FindBalloonAt(point, nullptr);
  if (!b) return false;
  if (!menu || b->captionKind > kBalloonBoth) return true;
  b->countdown = kBalloonCountdownPinned;
  b->opacity = 1.0f;
  std::vector<CorePopupRow> rows;
  for (int32_t item : kMenuRows) {
    CorePopupRow row;
    row.separator = item == 0;
    if (item != 0) row.text = GetListString(kInfoCaptionList, item);
    // Items 4, 5 and 6 stand for caption kinds 0, 1 and 2, so a balloon of kind 1 has item 5
    // checked.
    row.checked = item == kDescribeParentsItem + b->captionKind;
    rows.push_back(row);
  }
  const int chosen = Host().TrackCorePopupMenu(rows, point);
  // The choice is a row number counted from one, separators included: row 3 is item 4 and row 10
  // is item 3.
  if (chosen < 1 || chosen > static_cast<int>(std::size(kMenuRows))) return true;
  const int32_t item = kMenuRows[chosen - 1];
  BalloonGlobals& g = InfoBalloonGlobals();
  // Read before the branches, because FadeOutBalloons clears the balloon's own object pointer.
  GObj* object = b->object;
  if (item == kPropertiesItem) {
    FadeOutBalloons(false);
    if (object) ShowObjectProperties(false, object, 0, nullptr);
  } else if (item >= kDescribeParentsItem && item <= kDescribeBothItem) {
    const int32_t kind = item - kDescribeParentsItem;
    if (kind != b->captionKind && object) {
      // Copies are needed here: OpenObjectBalloon frees the object's existing balloons, this one
      // among them, before it uses the anchor.
      const SketchPoint anchor = b->anchor;
      const bool attached = b->attached;
      OpenObjectBalloon(&anchor, 1, kind, object, attached);
    }
  } else if (item == kLargerItem || item == kSmallerItem) {
    // Builds on the size still being approached, so quick repeated choices add up: 10 becomes 12,
    // then 14, within the limits.
    int32_t size = b->targetTextSize != 0 ? b->targetTextSize : b->textSize;
    if (item == kLargerItem && size < kBalloonTextSizeMax) {
      size = std::min(kBalloonTextSizeMax, static_cast<int32_t>(std::lround(size * 1.2)));
    } else if (item == kSmallerItem && size >= kBalloonTextSizeMin + 1) {
      size = std::max(kBalloonTextSizeMin, static_cast<int32_t>(std::lround(size / 1.2)));
    }
    g.textSize = size;
    if (size != b->textSize) {
      b->targetTextSize = size;
      // Due at once, so the first resizing step does not wait for a full step time.
      b->resizeDeadline = GetClockTicks();
      StartSketchTicker(b->sketch);
    }
  } else if (item == kCloseItem) {
    CloseInfoBalloon(b);
  }
  return true;
}

}  // namespace vgp
