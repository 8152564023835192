#pragma once
// What performing buttons asks of parts that live elsewhere: the motions that
// animate and move buttons start (installed by the motion engine) and the
// sound player of sound buttons. Without motions an animate button makes none
// (100) and a move button moves nothing.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct ButtonMotionRoutines {
  // Starts the motions of an animate or move button with it as their owner;
  // an error code.
  int32_t (*animate)(GObj* button) = nullptr;
  int32_t (*move)(GObj* button) = nullptr;
  // Stops every motion the button started.
  void (*stopOfButton)(GObj* button) = nullptr;
  // Stops every motion of the current sketch.
  void (*stopAll)() = nullptr;
  // Whether the current sketch has motions.
  bool (*anyRunning)() = nullptr;
};
void SetButtonMotionRoutines(const ButtonMotionRoutines& routines);
const ButtonMotionRoutines& ButtonMotionRoutinesInUse();

// The player that sounds a function (or two) for a sound button.
class ButtonSoundPlayer {
 public:
  virtual ~ButtonSoundPlayer() = default;
  // A player for the functions (second null for one): 0 with the player, or
  // the player's error.
  virtual int32_t Create(GObj* first, GObj* second, void** player) = 0;
  // Fills the player's free buffers and queues them.
  virtual void Refill(void* player) = 0;
  // Closes the audio output and frees the player with its sample blocks.
  virtual void Close(void* player) = 0;
};
// Installs the player (not owned); nullptr goes back to the sonification
// player, which plays through the installed audio output.
void InstallButtonSoundPlayer(ButtonSoundPlayer* player);
ButtonSoundPlayer* ButtonSoundPlayerInUse();

// The error a sound button reports when it has no function to play.
inline constexpr int32_t kNoSoundPlayerError = 101;

}  // namespace vgp
