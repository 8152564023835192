// Running presentations in sequence or all at once, and finishing them.

#include "VGPCore/interaction/buttons/presentations.h"

#include <optional>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/buttons/button_services.h"
#include "VGPCore/interaction/buttons/running_buttons.h"

namespace vgp {
namespace {

// A move at once completes in two ticks; more means the motions never end.
constexpr int32_t kAtOnceTickLimit = 1000;

void RunTicksUntilDone(ButtonObject* child) {
  const ButtonMotionRoutines& motions = ButtonMotionRoutinesInUse();
  for (int32_t i = 0; i < kAtOnceTickLimit && CurrentSketch() && child->runCount > 0; ++i) {
    if (motions.anyRunning && !motions.anyRunning()) break;
    TickCurrentSketchNow(true);
  }
}

}  // namespace

bool Presentation_IsLastStep(const ButtonObject* presentation, const ButtonObject* button) {
  if (!presentation || !Presentation_IsSequence(presentation)) return false;
  const size_t count = Presentation_ChildCount(presentation);
  return count > 0 && Presentation_Child(presentation, count - 1) == button;
}

int32_t Presentation_RunSteps(ButtonObject* b) {
  if (b->runCount == 0) {
    b->runCount = 1;
    InvalidateObject(&b->header);
  }
  int32_t answer = 0;
  const int32_t count = static_cast<int32_t>(Presentation_ChildCount(b));
  while (b->pageOrStep < count) {
    ButtonObject* child = Presentation_Child(b, static_cast<size_t>(b->pageOrStep));
    ++b->pageOrStep;
    if (child) {
      // A page link (only ever the last step) leaves the page for another;
      // every other step acts on the presentation's own page.
      std::optional<CurrentSketchScope> home;
      if (child->type != kPageLinkButton) home.emplace(Button_Home(b));
      const int32_t result = Button_Perform(child, b);
      if (result != 0 && answer == 0) answer = result;
    }
    if (b->runCount > 1) break;
    if (b->optionValue > 0 && b->pageOrStep < count) {
      Button_Schedule(b, b->optionValue);
      break;
    }
  }
  if (b->pageOrStep >= count && b->runCount == 1) Presentation_Finish(b);
  return answer;
}

void Presentation_Finish(ButtonObject* b) {
  // After a page link step another page is current: the children that still
  // run, and the presentation's list, are those of its own page.
  CurrentSketchScope home(Button_Home(b));
  const bool sequence = Presentation_IsSequence(b);
  const uint16_t savedOptions = b->options;
  if (!sequence && Presentation_EndMode(b) == button_option::kEndWhenFirstEnds) {
    b->options = static_cast<uint16_t>(b->options & ~button_option::kEndModeMask);
  }
  const int32_t count = static_cast<int32_t>(Presentation_ChildCount(b));
  if (sequence) b->pageOrStep = count + 1;
  for (int32_t i = 0; i < count; ++i) {
    ButtonObject* child = Presentation_Child(b, static_cast<size_t>(i));
    if (child && child->chainLink == b) Button_Perform(child, b);
  }
  b->options = savedOptions;
  if (sequence) {
    if (b->runCount == 1) Button_ActionDone(b);
    b->pageOrStep = 0;
  }
  if (Button_IsListed(b)) Button_LeaveRunning(b);
}

int32_t Presentation_Start(ButtonObject* b) {
  if (Presentation_IsSequence(b)) {
    b->pageOrStep = 0;
    const int32_t result = Presentation_RunSteps(b);
    return b->runCount > 0 ? 0 : result;
  }
  int32_t answer = 0;
  const size_t count = Presentation_ChildCount(b);
  for (size_t i = 0; i < count; ++i) {
    ButtonObject* child = Presentation_Child(b, i);
    if (!child) continue;
    if (child->runCount > 0) Button_Perform(child, b);
    const int32_t result = Button_Perform(child, b);
    if (result != 0 && answer == 0) answer = result;
    if (child->type == kMoveButton && child->options == button_option::kMoveAtOnce) RunTicksUntilDone(child);
  }
  if (b->runCount > 0 && Presentation_EndMode(b) == button_option::kEndAfterPause) {
    Button_Schedule(b, b->optionValue);
  }
  return answer;
}

}  // namespace vgp
