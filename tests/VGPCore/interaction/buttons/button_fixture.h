/*
 * Lets button tests run without real motion or sound. ButtonTest installs the fake motion routines
 * and the recording player before each test and removes them afterwards. A performed button that
 * needs motion reaches FakeMotions::Start, which counts it as running until the test calls End or
 * something stops it; both paths report back through Button_ActionDone, as presentations need in
 * order to go on. Time moves only when a test advances the platform clock and ticks the buttons.
 */
#pragma once
// Buttons in a front sketch with the interaction installed, a recording host
// and clock, motions that stand in for the motion engine (each started
// button runs until the test ends it) and a recording sound player.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/buttons/button_services.h"
#include "VGPCore/interaction/buttons/presentations.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/interaction_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp::testing {

// Motions that only record: a started button runs until End is called.
struct FakeMotions {
  // Static because the motion routines are plain function pointers with no object to carry state;
  // Install clears it for each test.
  static inline std::vector<std::string> log;
  static inline std::vector<GObj*> running;
  // Any value but 0 makes Start fail with it before anything is logged or run.
  static inline int32_t startResult = 0;
  // Buttons are named in the log by their place here.
  static inline std::vector<GObj*> names;

  // Gives the button's creation index, so the second button made through the fixture logs as
  // "start 1"; a button made otherwise logs as "?".
  static std::string Name(GObj* b) {
    const auto at = std::find(names.begin(), names.end(), b);
    return at == names.end() ? "?" : std::to_string(at - names.begin());
  }
  static int32_t Start(GObj* b) {
    if (startResult != 0) return startResult;
    log.push_back("start " + Name(b));
    Button_BeginRun(ButtonOf(b));
    running.push_back(b);
    return 0;
  }
  static void Stop(GObj* b) {
    const auto at = std::find(running.begin(), running.end(), b);
    // Stopping a button that is not running does nothing, whereas End treats it as a test failure.
    if (at == running.end()) return;
    log.push_back("stop " + Name(b));
    // Removed before the done call, so the list is already right if that call starts or stops
    // another button.
    running.erase(at);
    Button_ActionDone(ButtonOf(b));
  }
  // The button's motion reached its end.
  static void End(GObj* b) {
    const auto at = std::find(running.begin(), running.end(), b);
    ASSERT_NE(at, running.end());
    log.push_back("end " + Name(b));
    running.erase(at);
    Button_ActionDone(ButtonOf(b));
  }
  static void StopAll() {
    while (!running.empty()) Stop(running.front());
  }
  static bool Any() { return !running.empty(); }
  static void Install() {
    log.clear();
    running.clear();
    names.clear();
    startResult = 0;
    SetButtonMotionRoutines({&Start, &Start, &Stop, &StopAll, &Any});
  }
};

class RecordingSoundPlayer : public ButtonSoundPlayer {
 public:
  std::vector<std::string> calls;
  int32_t createResult = 0;
  int next = 0;
  int32_t Create(GObj* first, GObj* second, void** player) override {
    calls.push_back(std::string("create") + (second ? " two" : " one") + (first ? "" : " none"));
    if (createResult != 0) return createResult;
    *player = &slots[next++ % 4];
    return 0;
  }
  void Refill(void* player) override { calls.push_back("refill " + std::to_string(SlotOf(player))); }
  void Close(void* player) override { calls.push_back("close " + std::to_string(SlotOf(player))); }

 private:
  int slots[4] = {};
  // A player handle is the address of one of the four slots, so the distance from the first gives
  // its number. Numbers repeat after four creations: the fifth is 0 again.
  int SlotOf(void* p) const { return static_cast<int>(static_cast<int*>(p) - slots); }
};

class ButtonTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    FakeMotions::Install();
    InstallButtonSoundPlayer(&player_);
  }
  void TearDown() override {
    InstallButtonSoundPlayer(nullptr);
    SetButtonMotionRoutines({});
    // Drops what still runs without reporting it done, so no button is touched here.
    FakeMotions::running.clear();
    InteractionTest::TearDown();
  }

  GObj* Button(int32_t type, std::initializer_list<GObj*> targets, uint16_t options = 0, int16_t value = 0,
               const char16_t* link = nullptr) {
    ButtonInit init;
    init.type = type;
    init.options = options;
    init.optionValue = value;
    init.linkText = link ? Button_CopyText(link) : nullptr;
    init.hasPosition = true;
    init.x = 10;
    init.y = 20;
    uint16_t flags = 0;
    GObj* b = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, targets.size() ? List(targets) : 0, &init, 0, true,
                                      false, &flags);
    EXPECT_NE(b, nullptr);
    // Its place in this list is the name the log uses, so the order of Button calls in a test
    // matters.
    FakeMotions::names.push_back(b);
    return b;
  }
  static ButtonObject* B(GObj* o) { return ButtonOf(o); }
  static int32_t Perform(GObj* b, GObj* presentation = nullptr) {
    return Button_Perform(ButtonOf(b), ButtonOf(presentation));
  }
  void AdvanceAndTick(int64_t ms) {
    platform_.AdvanceMilliseconds(ms);
    Buttons_Tick();
  }

  RecordingSoundPlayer player_;
};

}  // namespace vgp::testing
