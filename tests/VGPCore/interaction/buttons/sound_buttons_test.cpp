// Sound buttons over the sonification player and a recording output: made
// after the audibility questions, playing from the sketch tick, and stopped by
// a second click, by deletion and by the sketch closing.

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/buttons/button_services.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/values/sonification/sonification_check.h"
#include "VGPCore/values/sonification/sonification_fixture.h"
#include "VGPCore/values/sonification/sound_player.h"

namespace vgp::testing {
namespace {

// Plays sound buttons through the real creation command and the button tick, with a recording
// device in place of the audio output. MakeSoundButton selects functions and runs the command; the
// button is then performed or clicked, and the buffers written, the device pool and the running
// list show the effect. A device is taken when a sound starts and returns to the pool when it
// stops, whichever way that happens.
class SoundButtonTest : public SonificationTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the interaction services live
    // entirely inside its lifetime.
    SonificationTest::SetUp();
    InstallInteractionServices();
    InstallButtonSoundPlayer(nullptr);
  }
  void TearDown() override {
    // The sketch goes while the services are still installed. A new one then takes its place, so
    // sketch_ does not dangle when the base class tears down.
    Sketch_Destroy(sketch_);
    sketch_ = Sketch_Create(nullptr);
    SetCurrentSketch(sketch_);
    RemoveInteractionServices();
    SonificationTest::TearDown();
  }
  // The sound button the command makes from the selected functions.
  GObj* MakeSoundButton(std::initializer_list<GObj*> functions) {
    Selection_Clear();
    for (GObj* f : functions) Selection_Add(f);
    // The command returns nothing here, so a new button is recognised by a changed last object; a
    // declined question leaves it unchanged and gives null.
    GObj* last = CurrentSketch()->lastObject;
    Command_CreateActionButton(functions.size() == 1 ? kSoundButton : kTwoSoundButton);
    GObj* made = CurrentSketch()->lastObject;
    return made != last && ButtonOf(made) ? made : nullptr;
  }
  static ButtonObject* B(GObj* o) { return ButtonOf(o); }
};

TEST_F(SoundButtonTest, AClickPlaysTheTickRefillsAndASecondClickStops) {
  GObj* b = MakeSoundButton({Tone(440), Tone(220)});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(B(b)->type, kTwoSoundButton);
  EXPECT_EQ(Questions() + Messages(), 0) << "an audible pair asks nothing";

  EXPECT_EQ(Button_Perform(B(b), nullptr), 0);
  EXPECT_EQ(B(b)->runCount, 1);
  EXPECT_EQ(RunningButtons(), B(b));
  RecordingAudioDevice* device = audio_.last;
  ASSERT_NE(device, nullptr);
  // Starting fills two buffers at once, before any tick.
  ASSERT_EQ(device->written.size(), 2u);
  // Left and right differ: a stereo sound, interleaved.
  const std::vector<int16_t>& frames = device->written[0].frames;
  // Frame 30 has its left sample at index 60 and its right one at 61.
  EXPECT_NE(frames[2 * 30], frames[2 * 30 + 1]);

  Buttons_Tick();
  EXPECT_EQ(device->written.size(), 2u) << "both buffers still queued";
  // Frees one buffer, so the next tick writes exactly one more: 2 becomes 3.
  device->TakeOne();
  Buttons_Tick();
  EXPECT_EQ(device->written.size(), 3u);

  EXPECT_EQ(Button_Perform(B(b), nullptr), 0);
  EXPECT_EQ(B(b)->runCount, 0);
  EXPECT_EQ(RunningButtons(), nullptr);
  EXPECT_EQ(PooledAudioDeviceCount(), 1);
  EXPECT_TRUE(device->queued.empty()) << "the device was reset";
}

TEST_F(SoundButtonTest, DeletingAPlayingButtonOrClosingItsSketchStopsTheSound) {
  GObj* tone = Tone(440);
  GObj* b = MakeSoundButton({tone});
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(Button_Perform(B(b), nullptr), 0);
  DestroyObject(b, true, true);
  EXPECT_EQ(RunningButtons(), nullptr);
  EXPECT_EQ(PooledAudioDeviceCount(), 1);

  // A second sketch plays; it is closed while the first one is current.
  Sketch* other = Sketch_Create(nullptr);
  ASSERT_NE(other, nullptr);
  SetCurrentSketch(other);
  ActivateCurrentSketch();
  GObj* otherTone = Tone(440);
  GObj* c = MakeSoundButton({otherTone});
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(Button_Perform(B(c), nullptr), 0);
  // The second sound took the pooled device instead of leaving it there, so the count goes from 1
  // to 0.
  EXPECT_EQ(PooledAudioDeviceCount(), 0);
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
  Sketch_Destroy(other);
  EXPECT_EQ(PooledAudioDeviceCount(), 1) << "the closed sketch's sound went back to the pool";
  EXPECT_EQ(CurrentSketch(), sketch_);
}

TEST_F(SoundButtonTest, WithoutADeviceNothingPlaysAndTheErrorIsTheDevices) {
  audio_.openResult = kSoundDeviceProblem;
  GObj* b = MakeSoundButton({Tone(440)});
  ASSERT_NE(b, nullptr);
  // Cleared after the button is made, so that the counts below cover the click alone.
  host_.calls.clear();
  Button_Click(b);
  EXPECT_EQ(B(b)->runCount, 0);
  EXPECT_EQ(RunningButtons(), nullptr);
  EXPECT_EQ(Messages(), 1) << "one message";
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(audio_.alive, 0);
}

TEST_F(SoundButtonTest, AnInaudibleFunctionIsQuestionedBeforeItsButtonIsMade) {
  // The tokens spell 0.01. Answering no to the question leaves no button, answering yes makes it.
  GObj* quiet = Tone(440, {0, token::kPoint, 0, 1});
  host_.messageAnswers = {false};
  EXPECT_EQ(MakeSoundButton({quiet}), nullptr);
  host_.messageAnswers = {true};
  EXPECT_NE(MakeSoundButton({quiet}), nullptr);
  // Clipping is only told: the button is made.
  host_.calls.clear();
  EXPECT_NE(MakeSoundButton({Tone(440, {}, {3})}), nullptr);
  EXPECT_EQ(Messages(), 1);
  EXPECT_EQ(Questions(), 0);
}

}  // namespace
}  // namespace vgp::testing
