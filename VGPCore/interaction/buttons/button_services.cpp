// The routines and the player that buttons reach through.

#include "VGPCore/interaction/buttons/button_services.h"

#include "VGPCore/values/sonification/sound_player.h"

namespace vgp {
namespace {

// Sound buttons play through the sonification player unless another is
// installed.
class SonificationPlayer final : public ButtonSoundPlayer {
 public:
  int32_t Create(GObj* first, GObj* second, void** player) override {
    SoundPlayer* made = nullptr;
    const int32_t result = CreateSoundPlayer(first, second, &made);
    *player = made;
    return result;
  }
  void Refill(void* player) override { RefillSoundBuffers(static_cast<SoundPlayer*>(player)); }
  void Close(void* player) override { StopSoundPlayer(static_cast<SoundPlayer*>(player)); }
};

ButtonMotionRoutines g_motions;
SonificationPlayer g_sonification;
ButtonSoundPlayer* g_player = nullptr;

}  // namespace

void SetButtonMotionRoutines(const ButtonMotionRoutines& routines) { g_motions = routines; }
const ButtonMotionRoutines& ButtonMotionRoutinesInUse() { return g_motions; }

void InstallButtonSoundPlayer(ButtonSoundPlayer* player) { g_player = player; }
ButtonSoundPlayer* ButtonSoundPlayerInUse() { return g_player ? g_player : &g_sonification; }

}  // namespace vgp
