#pragma once
// Which neighbouring samples of a sampled curve are joined into one line,
// where the curve stops being defined, and in which direction its free ends
// go on. Shared by function plots and loci of points.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

// How a sampled curve ends (the point array's end type).
enum CurveEndType : int32_t {
  kCurveClosed = 0,       // the last sample joins the first
  kCurveFixedEnds = 1,    // both ends drawn as they are
  kCurveOneFreeEnd = 2,   // the end end continues, and the start end unless the range starts at 0
  kCurveTwoFreeEnds = 3,  // both ends continue
};

// The state of an end: drawn as it is, without an end mark, or continuing
// in its direction.
enum CurveEndState : int32_t {
  kEndFixed = 0,
  kEndPlain = 1,
  kEndContinues = 2,
};

// The exact point of the curve at a parameter; false where the curve is
// undefined. It may move objects of the sketch (a locus recomputes its
// chain), so the analysis calls it from one thread at a time.
using CurveEvaluator = bool (*)(void* context, double t, PointD& point);

struct CurveInput {
  PointLocusSample* samples = nullptr;
  int32_t count = 0;
  double start = 0;  // the range the samples were taken over
  double end = 0;
  int32_t endType = kCurveTwoFreeEnds;
  CurveEvaluator evaluate = nullptr;
  void* context = nullptr;
};

struct CurveEnds {
  int32_t startState = kEndPlain;
  int32_t endState = kEndPlain;
  double startDirection = 0;  // the angle of the line from the inner to the outer point
  double endDirection = 0;
};

// Joins the samples (states 2 and 3), moves the samples next to a gap to the
// boundary of the defined part, and decides the end states. `bounds` takes in
// every moved sample and the end marks. The samples are analysed in blocks
// that depend on the count alone, shared among the worker pool, so the
// result does not depend on the number of workers. False when no share
// could be reserved: the samples keep states 0 and 1 and `ends` is left as
// it was.
bool Curve_Analyse(const CurveInput& curve, Rect16& bounds, CurveEnds& ends);

// The sharp-turn test on integer steps: previous step (c, a), new step (d, b).
bool Curve_IsSharpTurn(int32_t a, int32_t b, int32_t c, int32_t d);

// Moves `defined` toward `undefined` (its neighbour) to where the curve stops
// being defined, or until a step of the search leaves 100 pixels; `tShift` is
// added to the defined sample's parameter during the search (the first
// sample of a closed curve, searched beyond the last). The caller serialises
// the evaluations.
void Curve_BisectBoundary(const CurveInput& curve, const PointLocusSample& undefined, PointLocusSample& defined,
                          double tShift);

// Two defined points of the curve on either side of parameter t, at t - h and
// t + h, h halved up to nine times until both are defined and less than 10
// pixels apart on each axis. `h` holds the last value tried.
bool Curve_NearbyPair(const CurveInput& curve, double t, double& h, PointD& before, PointD& after);

// The end state and direction of one end, widening `bounds` by the end
// mark around an end that continues.
void Curve_EndDirection(const CurveInput& curve, bool atStart, double half, Rect16& bounds, CurveEnds& ends);

// Diagnostics of the last Curve_Analyse on this thread: the shares granted.
int32_t Curve_LastShareCount();

}  // namespace vgp
