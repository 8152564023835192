#pragma once
// What starts motions: the Animate and Move buttons (and the animation of
// objects), the motion commands of the menus, and the wiring of the engine
// into the program.

#include <cstdint>
#include <utility>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/values/records/animation_setting_record.h"

namespace vgp {

// Unstarted motions for the objects: points along their paths (bouncing on
// paths with ends), free points walking at random, unit points swinging and
// parameters changing by their own settings. Other objects get none.
std::vector<Motion*> BuildAnimateMotions(const std::vector<GObj*>& objects);
// The targets an animate button over the objects drives (each motion's
// object, in order) and one setting per target: medium speed over 0..100, a
// point on a path with ends bouncing, a parameter with its own settings.
// False when memory is short (both lists empty).
bool BuildAnimationSettings(const std::vector<GObj*>& objects, std::vector<GObj*>* targets,
                            std::vector<AnimationSetting>* settings);
// A target's eight-word setting applied to its motion.
void ApplyAnimationSetting(Motion* motion, const uint32_t* setting);
// Starts an animate button's motions; 100 when none could be made.
int32_t StartAnimateButtonMotions(GObj* button);
// Moves each object of the pairs to its destination so that all arrive
// together: speed index 0..2 slow, medium, fast; 3 at once.
int32_t StartMoveButtonMotions(const std::vector<std::pair<GObj*, GObj*>>& pairs, int32_t speedIndex, bool once,
                               GObj* button);

// A drag of the objects by a touch contact at the position: the motion, or
// null when it could not start (nothing to move, memory). Its first start
// on objects no other motion drove is an undo step. A lone axis touched on one
// of its numbers drags its unit point instead, as the mouse does; an axis
// whose unit length is fixed (no unit point) starts nothing, with 141 in error.
Motion* StartTouchMotion(PointD at, const std::vector<GObj*>& objects, int32_t* error = nullptr);
// The contact's new position; the next tick moves the objects by the change.
void TouchMotionMoveTo(Motion* motion, PointD at);
// Whether the motion is still one of the current sketch's (it may have
// stopped and gone when an object it moved changed).
bool TouchMotionRunning(const Motion* motion);

// Execute 18, Animate: the motions of the selected objects, started as one
// undo step of what they move.
void Command_AnimateExecute(int32_t argument);
// Execute 20, Faster and Slower: bit 0 only the motions of the selection,
// bit 1 faster (by the cube root of 2), else slower.
void Command_MotionSpeedExecute(int32_t argument);

// The execute slots of Stop (33), Pause (34) and Stop All Sketches (45).
void Command_StopMotionsExecute(int32_t flags);
void Command_PauseMotionsExecute(int32_t);
void Command_StopAllSketchesExecute(int32_t);

void InstallMotionEngine();
void RemoveMotionEngine();

}  // namespace vgp
