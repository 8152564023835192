// The routines and the player that buttons reach through.

#include "VGPCore/interaction/buttons/button_services.h"

namespace vgp {
namespace {

ButtonMotionRoutines g_motions;
ButtonSoundPlayer* g_player = nullptr;

}  // namespace

void SetButtonMotionRoutines(const ButtonMotionRoutines& routines) { g_motions = routines; }
const ButtonMotionRoutines& ButtonMotionRoutinesInUse() { return g_motions; }

void InstallButtonSoundPlayer(ButtonSoundPlayer* player) { g_player = player; }
ButtonSoundPlayer* ButtonSoundPlayerInUse() { return g_player; }

}  // namespace vgp
