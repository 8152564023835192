#pragma once
// The kinds' slot tables, each built in the file of its kind, and the range
// arithmetic that the path and parameter kinds share.

#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {

MotionKind AlongPathKind();
MotionKind RandomWalkKind();
MotionKind RandomJumpsKind();
MotionKind UnitPointKind();
MotionKind DestinationKind();
MotionKind ParameterKind();
MotionKind TouchDragKind();

// A parameter's motion follows the sketch when the unit of its kind of
// number changed under it: the range, the step and the stop are converted,
// so that they stay the same amounts.
void ParameterMotion_FollowUnits(ParameterMotionState& state, const SketchUnits& units);

// x past t1 (t0) wraps back into [t0, t1]: whole widths first, the remainder
// after four of them.
double WrapForward(double x, double t0, double t1);
double WrapBackward(double x, double t0, double t1);
// Up to four reflections at the ends, each turning the direction and step.
double Bounce(double x, double t0, double t1, bool& forward, double& step);
// Once around from `from` to `stop`: true, with x at the stop, when reached.
bool OnceAround(double& x, double from, double stop, double t0, double t1, bool forward);

}  // namespace vgp
