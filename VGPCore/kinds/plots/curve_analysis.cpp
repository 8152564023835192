// Joining the samples of a sampled curve, the search for the edges of its gaps, and its free ends.

#include "VGPCore/kinds/plots/curve_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/plots/growing_bounds.h"

namespace vgp {

namespace {

thread_local int32_t t_lastShares = 0;

// Samples per analysis block, before the blocks are evened out.
constexpr int32_t kAnalysisBlock = 512;
// The end mark of the widest line style at output scale 1.
constexpr double kEndMarkSize = 12.0;

bool IsDefined(const PointLocusSample& s) { return s.state != kSampleUndefined; }

struct Step {
  int32_t dx = 0;
  int32_t dy = 0;
  friend bool operator==(const Step&, const Step&) = default;
};

Step StepBetween(const PointLocusSample& from, const PointLocusSample& to) {
  return {RoundToPixel(to.x) - RoundToPixel(from.x), RoundToPixel(to.y) - RoundToPixel(from.y)};
}

// A jump of more than 25 pixels on an axis that reverses the previous step,
// or outgrows it more than eightfold, is not smooth.
bool AxisJumps(int32_t d, int32_t previous) {
  if (std::abs(d) <= 25) return false;
  return (d > 0 && previous <= 0) || (d < 0 && previous >= 0) ||
         (previous != 0 && 8 * std::abs(previous) < std::abs(d));
}

bool Joins(Step previous, Step step) {
  const bool smooth = !AxisJumps(step.dx, previous.dx) && !AxisJumps(step.dy, previous.dy);
  return smooth || !Curve_IsSharpTurn(previous.dy, step.dy, previous.dx, step.dx);
}

void WidenRect(Rect16& r, const GrowingBounds& b) {
  if (!b.Empty()) RectUnion(r, b.ToRect());
}

struct AnalysisShared {
  const CurveInput* curve;
  std::mutex lock;  // every evaluation of the curve
  int32_t blockSize;
  int32_t blockCount;
};

struct AnalysisBlock {
  AnalysisShared* shared;
  int32_t first;
  int32_t last;  // inclusive
  // Read before the run, so that no block reads a neighbour's sample while
  // that neighbour's block may write it.
  bool previousDefined;
  bool nextDefined;
  Step entryStep;  // from the sample before the first to the first
  // Results for the joining of the blocks.
  Step finalStep;
  bool lastDefined;
  GrowingBounds bounds;
};

struct AnalysisShare {
  AnalysisBlock* blocks;
  int32_t firstBlock;
  int32_t lastBlock;  // one past
};

double Span(const CurveInput& c) { return c.end - c.start; }

// Bisects the pair of a block's sample and its neighbour outside the block;
// for a closed curve the neighbour across the wrap lies one span away.
void BisectAcross(AnalysisBlock& block, int32_t inside, int32_t outside, double tShift) {
  const CurveInput& curve = *block.shared->curve;
  PointLocusSample& s = curve.samples[inside];
  std::lock_guard guard(block.shared->lock);
  Curve_BisectBoundary(curve, curve.samples[outside], s, tShift);
  block.bounds.TakeIn(RoundToPixel(s.x), RoundToPixel(s.y));
}

void AnalyseBlock(AnalysisBlock& block) {
  const CurveInput& curve = *block.shared->curve;
  PointLocusSample* samples = curve.samples;
  const bool closed = curve.endType == kCurveClosed;
  const int32_t last = curve.count - 1;

  // The gap before the block belongs to the block whose sample is defined.
  if (IsDefined(samples[block.first]) && !block.previousDefined && (block.first > 0 || closed)) {
    const int32_t before = block.first > 0 ? block.first - 1 : last;
    BisectAcross(block, block.first, before, block.first > 0 ? 0.0 : Span(curve));
  }

  Step previous = block.previousDefined ? block.entryStep : Step{};
  bool haveP = false;
  for (int32_t i = block.first; i <= block.last; ++i) {
    PointLocusSample& s = samples[i];
    if (i > block.first && IsDefined(s) != IsDefined(samples[i - 1])) {
      std::lock_guard guard(block.shared->lock);
      PointLocusSample& moved = IsDefined(s) ? s : samples[i - 1];
      Curve_BisectBoundary(curve, IsDefined(s) ? samples[i - 1] : s, moved, 0.0);
      block.bounds.TakeIn(RoundToPixel(moved.x), RoundToPixel(moved.y));
    }
    if (!IsDefined(s)) {
      previous = {};
      haveP = false;
      continue;
    }
    if (!haveP) {
      haveP = true;
      continue;
    }
    PointLocusSample& p = samples[i - 1];
    const Step step = StepBetween(p, s);
    if (Joins(previous, step)) {
      s.state = kSampleJoined;
      const bool beforePDefined = i - 1 > block.first ? IsDefined(samples[i - 2]) : block.previousDefined;
      if (p.state == kSampleDefined && !Curve_IsSharpTurn(step.dy, previous.dy, step.dx, previous.dx) &&
          beforePDefined) {
        p.state = kSampleJoined;
      }
      if (step == previous && p.state == kSampleJoined) p.state = kSampleStraight;
    }
    previous = step;
  }

  // The gap after the block, when its last sample is the defined one.
  if (IsDefined(samples[block.last]) && !block.nextDefined && (block.last < last || closed)) {
    const int32_t after = block.last < last ? block.last + 1 : 0;
    // Across the wrap the first sample lies one span beyond the last; the
    // search runs on the last sample's side, so it is the last that shifts
    // down by the span.
    BisectAcross(block, block.last, after, block.last < last ? 0.0 : -Span(curve));
  }
  block.finalStep = haveP ? previous : Step{};
  block.lastDefined = IsDefined(samples[block.last]);
}

void AnalyseShare(void* item) {
  auto& share = *static_cast<AnalysisShare*>(item);
  for (int32_t b = share.firstBlock; b < share.lastBlock; ++b) AnalyseBlock(share.blocks[b]);
}

}  // namespace

bool Curve_IsSharpTurn(int32_t a, int32_t b, int32_t c, int32_t d) {
  const int64_t la = a, lb = b, lc = c, ld = d;
  if ((lc != 0 && 10 * std::llabs(lc) < std::llabs(ld)) || (la != 0 && 10 * std::llabs(la) < std::llabs(lb)) ||
      (lc == 0 && la == 0)) {
    return true;
  }
  const int64_t dot = lc * ld + la * lb;
  if (dot < 0) return true;
  return 5 * dot < 3 * std::llabs(lb * lc - la * ld);
}

void Curve_BisectBoundary(const CurveInput& curve, const PointLocusSample& undefined, PointLocusSample& defined,
                          double tShift) {
  double f = undefined.t;
  double g = defined.t + tShift;
  PointD l{defined.x, defined.y};
  if (curve.evaluate) {
    for (int k = 0; k < 40; ++k) {
      const double m = (f + g) / 2;
      if (m == f || m == g) break;
      PointD q;
      if (!curve.evaluate(curve.context, m, q) || !(std::fabs(q.x) <= kSketchCoordinateLimit) ||
          !(std::fabs(q.y) <= kSketchCoordinateLimit)) {
        f = m;
        continue;
      }
      g = m;
      const double d2 = (q.x - l.x) * (q.x - l.x) + (q.y - l.y) * (q.y - l.y);
      l = q;
      if (!(1e-8 < d2 && d2 < 10000)) break;
    }
  }
  defined.x = l.x;
  defined.y = l.y;
  defined.t = g - tShift;
}

bool Curve_NearbyPair(const CurveInput& curve, double t, double& h, PointD& before, PointD& after) {
  if (!curve.evaluate) return false;
  for (int k = 0; k < 10; ++k, h /= 2) {
    if (k > 0 && h == 0) break;
    if (curve.evaluate(curve.context, t - h, before) && curve.evaluate(curve.context, t + h, after) &&
        std::fabs(after.x - before.x) < 10 && std::fabs(after.y - before.y) < 10) {
      return true;
    }
  }
  return false;
}

void Curve_EndDirection(const CurveInput& curve, bool atStart, double half, Rect16& bounds, CurveEnds& ends) {
  int32_t& state = atStart ? ends.startState : ends.endState;
  const PointLocusSample& s = curve.samples[atStart ? 0 : curve.count - 1];
  state = kEndPlain;
  if (!IsDefined(s)) return;
  double h = half;
  PointD before;
  PointD after;
  if (!Curve_NearbyPair(curve, s.t, h, before, after)) return;
  const PointD inner = atStart ? after : before;
  const PointD outer = atStart ? before : after;
  double angle = 0;
  ProjectPointOnLine(outer, inner, PointD{inner.x + 1, inner.y}, nullptr, nullptr, nullptr, &angle);
  state = kEndContinues;
  (atStart ? ends.startDirection : ends.endDirection) = angle;
  // The end mark may point any way from the end, so its square is taken in.
  const auto size = static_cast<int32_t>(std::ceil(kEndMarkSize * StyleMetricsScale()));
  GrowingBounds mark;
  mark.TakeIn(RoundToPixel(s.x) - size, RoundToPixel(s.y) - size);
  mark.TakeIn(RoundToPixel(s.x) + size, RoundToPixel(s.y) + size);
  WidenRect(bounds, mark);
}

bool Curve_Analyse(const CurveInput& curve, Rect16& bounds, CurveEnds& ends) {
  t_lastShares = 0;
  if (!curve.samples || curve.count < 1) return false;
  PointLocusSample* samples = curve.samples;
  const int32_t count = curve.count;
  const bool closed = curve.endType == kCurveClosed;

  AnalysisShared shared{&curve, {}, 0, 0};
  shared.blockCount = count / kAnalysisBlock + 1;
  shared.blockSize = count / shared.blockCount;
  std::unique_ptr<AnalysisBlock[]> blocks(new (std::nothrow) AnalysisBlock[shared.blockCount]);
  if (!blocks) return false;
  for (int32_t b = 0; b < shared.blockCount; ++b) {
    AnalysisBlock& block = blocks[b];
    block = AnalysisBlock{};
    block.shared = &shared;
    block.first = b * shared.blockSize;
    block.last = b == shared.blockCount - 1 ? count - 1 : block.first + shared.blockSize - 1;
    const bool hasBefore = block.first > 0 || closed;
    const int32_t before = block.first > 0 ? block.first - 1 : count - 1;
    block.previousDefined = hasBefore && IsDefined(samples[before]);
    if (block.previousDefined && IsDefined(samples[block.first])) {
      block.entryStep = StepBetween(samples[before], samples[block.first]);
    }
    const bool hasAfter = block.last < count - 1 || closed;
    block.nextDefined = hasAfter && IsDefined(samples[block.last < count - 1 ? block.last + 1 : 0]);
  }

  WorkerJob job;
  const int32_t shares = WorkerPool_Reserve(shared.blockCount, static_cast<int32_t>(sizeof(AnalysisShare)), job);
  t_lastShares = shares;
  if (shares == 0) return false;
  for (int32_t k = 0; k < shares; ++k) {
    new (job.Share(k)) AnalysisShare{blocks.get(), static_cast<int32_t>(int64_t{k} * shared.blockCount / shares),
                                     static_cast<int32_t>(int64_t{k + 1} * shared.blockCount / shares)};
  }
  WorkerPool_Run(&AnalyseShare, job);
  WorkerPool_Release(job);

  // Joining the blocks: a block's first sample continues the line of the
  // block before when both sides are defined and the step joins.
  GrowingBounds moved;
  for (int32_t b = closed ? 0 : 1; b < shared.blockCount; ++b) {
    const AnalysisBlock& block = blocks[b];
    const AnalysisBlock& before = blocks[b > 0 ? b - 1 : shared.blockCount - 1];
    const int32_t p = block.first > 0 ? block.first - 1 : count - 1;
    if (p == block.first) continue;  // a closed curve of one sample
    PointLocusSample& s = samples[block.first];
    if (IsDefined(s) && before.lastDefined && Joins(before.finalStep, StepBetween(samples[p], s))) {
      if (s.state == kSampleDefined) s.state = kSampleJoined;
    }
  }
  for (int32_t b = 0; b < shared.blockCount; ++b) moved.Unite(blocks[b].bounds);
  WidenRect(bounds, moved);

  switch (curve.endType) {
    case kCurveClosed:
      ends.startState = kEndPlain;
      ends.endState = kEndPlain;
      break;
    case kCurveFixedEnds:
      ends.startState = IsDefined(samples[0]) ? kEndFixed : kEndPlain;
      ends.endState = IsDefined(samples[count - 1]) ? kEndFixed : kEndPlain;
      break;
    default: {
      const double half = Span(curve) / (2.0 * count);
      if (curve.endType == kCurveTwoFreeEnds || curve.start != 0) {
        Curve_EndDirection(curve, true, half, bounds, ends);
      } else {
        ends.startState = IsDefined(samples[0]) ? kEndFixed : kEndPlain;
      }
      Curve_EndDirection(curve, false, half, bounds, ends);
      break;
    }
  }
  return true;
}

int32_t Curve_LastShareCount() { return t_lastShares; }

}  // namespace vgp
