#pragma once
// What starts motions: the Animate and Move buttons (and the animation of
// objects), the motion commands of the menus, and the wiring of the engine
// into the program.

#include <cstdint>
#include <utility>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/motion/motion.h"

namespace vgp {

// Unstarted motions for the objects: points along their paths (bouncing on
// paths with ends), free points walking at random, unit points swinging and
// parameters changing by their own settings. Other objects get none.
std::vector<Motion*> BuildAnimateMotions(const std::vector<GObj*>& objects);
// A target's eight-word setting applied to its motion.
void ApplyAnimationSetting(Motion* motion, const uint32_t* setting);
// Starts an animate button's motions; 100 when none could be made.
int32_t StartAnimateButtonMotions(GObj* button);
// Moves each object of the pairs to its destination so that all arrive
// together: speed index 0..2 slow, medium, fast; 3 at once.
int32_t StartMoveButtonMotions(const std::vector<std::pair<GObj*, GObj*>>& pairs, int32_t speedIndex, bool once,
                               GObj* button);

// The execute slots of Stop (33), Pause (34) and Stop All Sketches (45).
void Command_StopMotionsExecute(int32_t flags);
void Command_PauseMotionsExecute(int32_t);
void Command_StopAllSketchesExecute(int32_t);

void InstallMotionEngine();
void RemoveMotionEngine();

}  // namespace vgp
