// The actions of action buttons, clicks, shortcut keys and selected buttons.

#include "VGPCore/interaction/buttons/button_actions.h"

#include <algorithm>
#include <vector>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/buttons/button_services.h"
#include "VGPCore/interaction/buttons/presentations.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/commands/object_flash.h"
#include "VGPCore/interaction/commands/page_navigation.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {
namespace {

// Carries out a button's action and turns clicks, shortcut keys and the selection into such
// actions. Every route ends in Button_Perform, which picks a routine by type and answers an error
// code, 0 when nothing went wrong. Its second argument is the presentation running the button, or
// null when it acts alone. Actions that go on after the call are tracked in runCount: above zero,
// another perform stops them instead of starting them. Button_Click shows the error code,
// Buttons_PressByKey drops it, and Buttons_PerformSelected stops at it.
constexpr int32_t kScrollSteps = 8;
constexpr int32_t kCoordinateLimit = 30000;

// These types may still be running when their routine returns, so Button_Perform ties them to
// their presentation; the other types are not tied.
bool IsRunningType(int32_t type) {
  return type == kAnimateButton || type == kMoveButton || type == kPresentationButton || type == kSoundButton ||
         type == kTwoSoundButton;
}

std::vector<GObj*> TargetsOf(const ButtonObject* button) { return ParentsCopy(&button->header); }

GObj* Chain(const std::vector<GObj*>& objects) { return ChainByWorkLink(objects); }

// Targets whose visibility differs from the wanted state are changed and recorded, but the
// selection step looks at all targets. A fade is used when the option is set and the button acts
// alone or in a sequence; in any other presentation the change is immediate.
int32_t PerformHideShow(ButtonObject* b, ButtonObject* p) {
  const std::vector<GObj*> targets = TargetsOf(b);
  if (targets.empty()) return 0;
  const bool show = b->type == kShowButton;
  const bool fade = (b->options & button_option::kFade) && (!p || Presentation_IsSequence(p));
  const bool selectShown = show && (b->options & button_option::kSelectShown);
  std::vector<GObj*> changing;
  for (GObj* t : targets) {
    // For Show this picks the targets not shown, for Hide the shown ones: a Hide on a shown A and
    // a hidden B records A alone.
    if ((t->visibility != kObjectShown) == show) changing.push_back(t);
  }
  // The step and the selection come after the blink, when there is one.
  const auto finish = [targets, changing, show, selectShown](bool applied) {
    // The captures are copies, so the lists are still there if the flash runs this after
    // PerformHideShow has returned.
    int32_t result = 0;
    if (!changing.empty()) {
      const uint8_t type = show ? kUndoShown : kUndoHidden;
      const UndoDescription description{type, -1, false, nullptr};
      result = RecordObjectChainUndo(description, type, Chain(changing), !applied);
    }
    if (selectShown) {
      for (GObj* t : targets) {
        // A target already linked into the selection list is skipped, so it is not added twice.
        if (t->defined && t->nextSelected == kNoLink) Selection_Add(t);
      }
    } else {
      Selection_Clear();
    }
    return result;
  };
  // With nothing to change there is nothing to blink, yet the selection must still be updated.
  if (!fade || changing.empty()) return finish(false);
  Selection_Clear();
  // Objects shown fade in from hidden; objects hidden fade out still shown.
  if (show) {
    for (GObj* t : changing) SetObjectHidden(t, kObjectShown, false);
  }
  // After a fade in the objects are already shown, so finish gets true; after a fade out they are
  // still marked shown, and finish(false) leaves the hiding to the recording.
  FlashObjects(show ? kFlashFadeIn : kFlashFadeOut, Chain(changing), p != nullptr, [finish, show] { finish(show); });
  return 0;
}

// Moves the view in eight steps from its present corner to the goal. With options 0 the point ends
// at the top left, otherwise in the middle. The position is read anew at each step, so a point
// that moves meanwhile is followed, and the scroll stops where it is once the point is undefined.
int32_t PerformScroll(ButtonObject* b) {
  const std::vector<GObj*> targets = TargetsOf(b);
  Sketch* sketch = CurrentSketch();
  if (targets.empty() || !sketch) return 0;
  GObj* point = targets[0];
  const int32_t oldX = sketch->visibleRect.left, oldY = sketch->visibleRect.top;
  for (int32_t d = 1; d <= kScrollSteps; ++d) {
    PointD at;
    if (!point->defined || !ObjectKindServicesInUse().PointPosition(point, at)) break;
    if (b->options != 0) SketchViewServicesInUse().UpdateViewports();
    const Rect16& visible = sketch->visibleRect;
    // The clamp comes before the cast because a double beyond the int32_t range has no defined
    // conversion. Adding 0.5 and flooring rounds to the nearest whole: 12.5 gives 13, -12.5 gives
    // -12.
    int32_t x = static_cast<int32_t>(std::clamp(std::floor(at.x + 0.5), -30000.0, 30000.0));
    int32_t y = static_cast<int32_t>(std::clamp(std::floor(at.y + 0.5), -30000.0, 30000.0));
    if (b->options != 0) {
      // Half the view is taken off to centre the point: at x 500 in a view 400 wide, the left edge
      // goes to 300.
      x -= (visible.right - visible.left) / 2;
      y -= (visible.bottom - visible.top) / 2;
    }
    // Weighs the start against the goal: from 0 to 80, step 1 gives 10, step 4 gives 40 and step 8
    // exactly 80.
    const int32_t nx = (oldX * (kScrollSteps - d) + x * d) / kScrollSteps;
    const int32_t ny = (oldY * (kScrollSteps - d) + y * d) / kScrollSteps;
    // Centring can pass the limit again: -30000 less half of 800 is -30400, which becomes -30000.
    // Clamping first keeps the narrowing to int16_t from wrapping.
    Host().ScrollSketchView(SketchPoint{static_cast<int16_t>(std::clamp(nx, -kCoordinateLimit, kCoordinateLimit)),
                                        static_cast<int16_t>(std::clamp(ny, -kCoordinateLimit, kCoordinateLimit))});
  }
  return 0;
}

// Within a presentation the link must be the last step, since it leaves the page. pageOrStep holds
// a page id, not an index, so the page is found wherever it now stands in the document.
int32_t PerformPageLink(ButtonObject* b, ButtonObject* p) {
  if (p && !Presentation_IsLastStep(p, b)) return kErrLinkNotLast;
  Sketch* sketch = CurrentSketch();
  CoreDocument* document = sketch ? sketch->document : nullptr;
  int32_t index = -1;
  if (!document || !FindPageById(document, static_cast<int16_t>(b->pageOrStep), &index) || index < 0) {
    return kErrPageMissing;
  }
  // The page counts as reached even when the button named on it has gone.
  const int32_t result = GoToPageAndObject(document, index, std::max<int32_t>(b->optionValue, 0));
  return result == kErrObjectMissing ? 0 : result;
}

// Link text comes from documents: it goes only through the shell's link
// opening, which checks its scheme.
int32_t PerformHyperlink(ButtonObject* b, ButtonObject* p) {
  // Refused in a presentation whatever the step, unlike a page link, which may come last.
  if (p) return kErrLinkInPresentation;
  if (!b->linkText || b->linkText[0] == 0) return kErrNoLinkText;
  return Host().OpenLink(nullptr, b->linkText);
}

// A press while the sound runs closes the player's handle and ends the run; otherwise a player is
// made for one or two functions. The handle is stored and the run begun after Create succeeds, so
// a failure leaves the button idle.
int32_t PerformSound(ButtonObject* b) {
  if (b->runCount > 0) {
    if (ButtonSoundPlayer* player = ButtonSoundPlayerInUse(); player && b->player) player->Close(b->player);
    b->player = nullptr;
    Button_ActionDone(b);
    Button_LeaveRunning(b);
    return 0;
  }
  ButtonSoundPlayer* player = ButtonSoundPlayerInUse();
  if (!player) return kNoSoundPlayerError;
  const std::vector<GObj*> targets = TargetsOf(b);
  if (targets.empty()) return kNoSoundPlayerError;
  // A two-sound button with a single target sounds that one alone.
  GObj* second = b->type == kTwoSoundButton && targets.size() > 1 ? targets[1] : nullptr;
  void* made = nullptr;
  const int32_t result = player->Create(targets[0], second, &made);
  if (result != 0) return result;
  b->player = made;
  Button_BeginRun(b);
  Button_Schedule(b, 0);
  return 0;
}

// The preparations come before Presentation_Start: stopping motions afterwards could also stop
// those the presentation had just started.
int32_t PerformPresentation(ButtonObject* b) {
  if (b->runCount > 0) {
    Presentation_Finish(b);
    return 0;
  }
  if (b->options & button_option::kClearSelection) Selection_Clear();
  const ButtonMotionRoutines& motions = ButtonMotionRoutinesInUse();
  if ((b->options & button_option::kStopMotions) && motions.stopAll) motions.stopAll();
  Sketch* sketch = CurrentSketch();
  if ((b->options & button_option::kEraseTraces) && sketch && !RectIsEmpty(sketch->traceArea)) {
    sketch->traceArea = kEmptyRect16;
    Host().InvalidateDocumentViews(nullptr);
  }
  return Presentation_Start(b);
}

// The routines are function pointers that may be unset: stopping then does nothing, while starting
// answers kErrNoMotion.
int32_t PerformMotion(ButtonObject* b) {
  const ButtonMotionRoutines& motions = ButtonMotionRoutinesInUse();
  if (b->runCount > 0) {
    if (motions.stopOfButton) motions.stopOfButton(&b->header);
    return 0;
  }
  auto start = b->type == kAnimateButton ? motions.animate : motions.move;
  return start ? start(&b->header) : kErrNoMotion;
}

}  // namespace

// Testing a alone is enough: when it is an ASCII letter and both fold to the same value, b must be
// a letter too. So q and Q match, q and q do not, and accented letters never do.
bool IsOtherCaseLetter(char16_t a, char16_t b) {
  auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  const bool letters = ((a >= u'a' && a <= u'z') || (a >= u'A' && a <= u'Z'));
  return letters && a != b && lower(a) == lower(b);
}

int32_t Button_Perform(ButtonObject* b, ButtonObject* p) {
  if (!b) return 0;
  int32_t result = 0;
  switch (b->type) {
    case kHideButton:
    case kShowButton:
      result = PerformHideShow(b, p);
      break;
    case kAnimateButton:
    case kMoveButton:
      result = PerformMotion(b);
      break;
    case kScrollButton:
      result = PerformScroll(b);
      break;
    case kPageLinkButton:
      result = PerformPageLink(b, p);
      break;
    case kHyperlinkButton:
      result = PerformHyperlink(b, p);
      break;
    case kPresentationButton:
      result = PerformPresentation(b);
      break;
    case kSoundButton:
    case kTwoSoundButton:
      result = PerformSound(b);
      break;
    default:
      break;
  }
  // This skips an action that failed to start or has already ended. The chainLink test keeps the
  // same presentation from counting the button twice.
  if (IsRunningType(b->type) && b->runCount > 0 && b->chainLink != p) {
    b->chainLink = p;
    // The face is redrawn as the count goes from 0 to 1; later buttons raise it without a redraw.
    if (p && p->runCount++ == 0) InvalidateObject(&p->header);
  }
  return result;
}

int32_t Button_PerformQuiet(GObj* button) { return Button_Perform(ButtonOf(button), nullptr); }

// The action may make another sketch current, as a page link can, so the clicked button's sketch
// is kept and made current again to release the button and redraw. The sketch the action left
// current is then restored before an error is shown.
int32_t Button_Click(GObj* object) {
  ButtonObject* button = ButtonOf(object);
  if (!button) return 0;
  Sketch* sketch = CurrentSketch();
  Button_SetPressed(object, true);
  const int32_t result = Button_Perform(button, nullptr);
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  Button_SetPressed(object, false);
  if (sketch && CurrentIsFront()) Host().FlushDirtyRegion(true);
  SetCurrentSketch(previous);
  if (result != 0 && result != kResultCancelled) Error_Show(result, false);
  return result;
}

// Gathers the matching buttons before performing them, since an action can change the object list
// being walked. With keys q and Q in the sketch, typing q presses the first alone; with just Q,
// typing q presses that. A button that fails does not stop the rest.
bool Buttons_PressByKey(char16_t character) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  std::vector<GObj*> exact, other;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    const ButtonObject* button = ButtonOf(o);
    if (!button || !IsDefinedAndShown(o)) continue;
    // The key is read off the label as its text is built; a button not yet
    // laid out since its label changed has its text built here.
    if (o->label.level == kLabelLevelUser) ObjectLabelMfs(o);
    // Zero means the button has no key; without this test a zero character would match it.
    if (button->shortcutKey == 0) continue;
    const char16_t key = static_cast<char16_t>(button->shortcutKey);
    if (key == character) exact.push_back(o);
    if (IsOtherCaseLetter(key, character)) other.push_back(o);
  }
  const std::vector<GObj*>& pass = exact.empty() ? other : exact;
  for (GObj* o : pass) {
    Button_SetPressed(o, true);
    Button_Perform(ButtonOf(o), nullptr);
    Button_SetPressed(o, false);
  }
  return !pass.empty();
}

// One object that is not a button makes the whole call do nothing and answer false. Hyperlinks are
// passed over, so a selection of hyperlinks alone also answers false, while a button that fails
// still counts as performed.
bool Buttons_PerformSelected() {
  ListHandle list = 0;
  if (!Selection_CollectSelection(&list, 0)) return false;
  size_t count = 0;
  GObj** items = reinterpret_cast<GObj**>(PointerList_Items(list, &count));
  // Copied out before performing, because actions such as Hide alter the selection as they run.
  std::vector<GObj*> selected(items, items + count);
  PointerList_Free(&list);
  if (selected.empty()) return false;
  if (!std::all_of(selected.begin(), selected.end(), [](GObj* o) { return ButtonOf(o) != nullptr; })) return false;
  bool performed = false;
  for (GObj* o : selected) {
    ButtonObject* button = ButtonOf(o);
    if (button->type == kHyperlinkButton) continue;
    performed = true;
    if (Button_Perform(button, nullptr) != 0) break;
  }
  return performed;
}

}  // namespace vgp
