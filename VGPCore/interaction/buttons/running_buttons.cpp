// Run counts, chain links and the running list of buttons.

#include "VGPCore/interaction/buttons/running_buttons.h"

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/interaction/buttons/button_services.h"
#include "VGPCore/interaction/buttons/presentations.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Tracks which buttons run and moves them forward. Starting an action raises a run count; its end
// lowers the count and, at zero, passes up the chain link to the presentation that ran the button.
// A presentation that waits, or a playing sound, stands in its home sketch's list, linked through
// runningLink, and each sketch tick walks that list. Running or finishing a presentation calls
// back into these functions, so counts and list may change during such a call, and loops start
// again from the head.
constexpr int64_t kMillisecondsPerTenth = 100;

void Redraw(ButtonObject* button) { InvalidateObject(&button->header); }

// Answers a reference to the sketch's own field, so that linking or unlinking through it also
// changes the head.
ButtonObject*& ListHead(Sketch* sketch) { return reinterpret_cast<ButtonObject*&>(sketch->runningButtons); }

bool IsSound(const ButtonObject* button) { return button->type == kSoundButton || button->type == kTwoSoundButton; }

// Clearing the player makes a second call do nothing.
void CloseSound(ButtonObject* button) {
  if (!button->player) return;
  if (ButtonSoundPlayer* player = ButtonSoundPlayerInUse()) player->Close(button->player);
  button->player = nullptr;
}

}  // namespace

Sketch* Button_Home(const ButtonObject* button) { return button->home ? button->home : CurrentSketch(); }

// The parents list lives in the arena of the presentation's own sketch: read
// while another page is current (after a page link step, or from a motion
// that ended there) the same handle would name another list of that page.
size_t Presentation_ChildCount(const ButtonObject* presentation) {
  CurrentSketchScope home(Button_Home(presentation));
  return PointerList_Count(presentation->header.parents);
}

ButtonObject* Presentation_Child(const ButtonObject* presentation, size_t index) {
  CurrentSketchScope home(Button_Home(presentation));
  if (index >= PointerList_Count(presentation->header.parents)) return nullptr;
  return ButtonOf(static_cast<GObj*>(PointerList_At(presentation->header.parents, index)));
}

bool Presentation_IsSequence(const ButtonObject* presentation) {
  return (presentation->options & button_option::kSequence) != 0;
}

int32_t Presentation_EndMode(const ButtonObject* presentation) {
  return (presentation->options & button_option::kEndModeMask) >> button_option::kEndModeShift;
}

ButtonObject* RunningButtons() {
  Sketch* sketch = CurrentSketch();
  return sketch ? ListHead(sketch) : nullptr;
}

// The last button in the list has a null link, so being out of the list needs the separate mark
// kNotRunning.
bool Button_IsListed(const ButtonObject* button) { return button->runningLink != kNotRunning; }

void Button_BeginRun(ButtonObject* button) {
  if (button->runCount++ == 0) Redraw(button);
}

void Button_Schedule(ButtonObject* button, int32_t tenths) {
  Sketch* sketch = Button_Home(button);
  if (!sketch) return;
  // For example, 25 tenths give a deadline 2500 milliseconds from now.
  button->deadline = tenths == 0 ? 0 : DeadlineAfter(static_cast<int64_t>(tenths) * kMillisecondsPerTenth);
  // A button already in the list keeps its place and gets just the new deadline; a second append
  // would break the links.
  if (!Button_IsListed(button)) {
    button->runningLink = nullptr;
    ButtonObject** at = &ListHead(sketch);
    while (*at) at = &(*at)->runningLink;
    *at = button;
  }
  StartSketchTicker(sketch);
}

void Button_LeaveRunning(ButtonObject* button) {
  Sketch* sketch = Button_Home(button);
  if (sketch && Button_IsListed(button)) {
    // Walks the links rather than the buttons, so the head and a later button are taken out the
    // same way.
    for (ButtonObject** at = &ListHead(sketch); *at; at = &(*at)->runningLink) {
      if (*at == button) {
        *at = button->runningLink;
        break;
      }
    }
  }
  button->runningLink = kNotRunning;
  button->deadline = 0;
}

void Button_ActionDone(ButtonObject* button) {
  ButtonObject* q = button;
  while (q && q->runCount > 0) {
    const int32_t was = q->runCount--;
    if (was == 1) {
      // The link is cleared before the presentation hears of the end: Presentation_Finish performs
      // every child still linked to it, and this one has ended.
      ButtonObject* chain = q->chainLink;
      q->chainLink = nullptr;
      if (chain) Button_ActionDone(chain);
      Redraw(q);
    }
    if (q->type != kPresentationButton) return;
    if (Presentation_IsSequence(q)) {
      // pageOrStep is the index of the next step: with 3 children, 2 means one is left, which
      // waits for its pause. Presentation_Finish sets it past the count first, so nothing is
      // scheduled from there.
      if (q->pageOrStep < static_cast<int32_t>(Presentation_ChildCount(q))) {
        Button_Schedule(q, q->optionValue);
        return;
      }
      if (Button_IsListed(q)) Button_LeaveRunning(q);
      // The one count left is the sequence's own, set by Presentation_RunSteps; more means a step
      // still runs.
      if (q->runCount != 1) return;
      q->runCount = 0;
      Redraw(q);
      ButtonObject* chain = q->chainLink;
      q->chainLink = nullptr;
      // The presentation above has one running child less.
      q = chain;
      continue;
    }
    // Presentation_Finish clears this end mode while it stops the children, so their ends do not
    // start it again.
    if (Presentation_EndMode(q) == button_option::kEndWhenFirstEnds) Presentation_Finish(q);
    if (q->runCount == 0 && Button_IsListed(q)) Button_LeaveRunning(q);
    return;
  }
}

void Buttons_Tick() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  ButtonObject* q = ListHead(sketch);
  while (q) {
    ButtonObject* next = q->runningLink;
    if (q->type == kPresentationButton && DeadlinePassed(q->deadline)) {
      // Out of the list first, because the steps may schedule the same presentation again.
      Button_LeaveRunning(q);
      if (Presentation_IsSequence(q)) {
        Presentation_RunSteps(q);
      } else {
        Presentation_Finish(q);
      }
      // What ran may have changed the list: start again from its head.
      q = ListHead(sketch);
      continue;
    }
    if (IsSound(q) && q->player) {
      if (ButtonSoundPlayer* player = ButtonSoundPlayerInUse()) player->Refill(q->player);
    }
    q = next;
  }
}

void Button_Stop(GObj* object) {
  ButtonObject* button = ButtonOf(object);
  if (!button) return;
  if (button->type == kPresentationButton) {
    // Only its own steps can run under a presentation.
    const size_t count = Presentation_ChildCount(button);
    for (size_t i = 0; i < count; ++i) {
      ButtonObject* child = Presentation_Child(button, i);
      // A child that ends later must not report to a presentation that is gone.
      if (child && child->chainLink == button) child->chainLink = nullptr;
    }
  }
  if (IsSound(button) && button->player) {
    CloseSound(button);
    if (button->runCount > 0) {
      // With the count at 1, a single end completes the run and tells the chain.
      button->runCount = 1;
      Button_ActionDone(button);
    }
  }
  if (Button_IsListed(button)) Button_LeaveRunning(button);
  button->runCount = 0;
}

bool SoundButtons_StopAll() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  bool stopped = false;
  ButtonObject* q = ListHead(sketch);
  while (q) {
    ButtonObject* next = q->runningLink;
    if (IsSound(q)) {
      stopped = true;
      CloseSound(q);
      Button_ActionDone(q);
      // Each round takes its sound button out of the list, so starting again from the head comes
      // to an end.
      Button_LeaveRunning(q);
      // Completing a run may take other buttons out of the list.
      next = ListHead(sketch);
    }
    q = next;
  }
  return stopped;
}

}  // namespace vgp
