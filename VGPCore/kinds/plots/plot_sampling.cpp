// Sampling a plot's domain in blocks through the vector programs, the blocks shared among the worker pool.

#include "VGPCore/kinds/plots/plot_sampling.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/plots/growing_bounds.h"

namespace vgp {

namespace {

// Cuts a plot's domain into blocks, hands runs of whole blocks to worker shares and fills one
// caller-owned sample array. Plot_SampleCurve reserves the shares, runs SampleShare on them and
// unites their bounds; SampleShare picks the function or the parametric block sampler, and both
// write through Store. Shares cover separate index ranges, so they fill the array without locking
// and keep bounds of their own. The share count stays per thread for diagnostics.
thread_local int32_t t_lastShares = 0;

struct PlotShare {
  const PlotCurve* curve;
  PointLocusSample* samples;
  double start;
  double end;
  double step;
  int32_t count;
  int32_t blockSize;  // samples of every block but the last, which takes the rest
  int32_t blockCount;
  int32_t firstBlock;  // this share's blocks
  int32_t lastBlock;   // one past
  GrowingBounds bounds;
};

bool OnScreen(PointD p) {
  return p.x >= kPlotScreenLow && p.x < kPlotScreenHigh && p.y >= kPlotScreenLow && p.y < kPlotScreenHigh;
}

// An undefined sample still keeps its parameter t, with zeros for x and y, and adds nothing to the
// share's bounds.
void Store(PlotShare& share, int32_t i, double t, bool valid, PointD p) {
  PointLocusSample& s = share.samples[i];
  if (valid && std::isfinite(p.x) && std::isfinite(p.y) && OnScreen(p)) {
    s = {p.x, p.y, t, kSampleDefined};
    share.bounds.TakeIn(RoundToPixel(p.x), RoundToPixel(p.y));
  } else {
    s = {0.0, 0.0, t, kSampleUndefined};
  }
}

// The last sample takes the end itself, since start + i x step can round to just beside it. From 0
// to 10 with 11 samples, i = 3 gives 3 and i = 10 gives end.
double ParameterOf(const PlotShare& share, int32_t i) {
  return i == share.count - 1 ? share.end : share.start + static_cast<double>(i) * share.step;
}

// One block of a function plot, evaluated kPlotBlock values at a time.
void SampleFunctionBlock(PlotShare& share, int32_t first, int32_t n) {
  const PlotCurve& curve = *share.curve;
  double arguments[kPlotBlock];
  double values[kPlotBlock];
  int valid[kPlotBlock];
  // Polar plots of the angle turn their angles by the step: the cosine and
  // sine of each block's first angle are exact, the rest follow by rotation.
  const bool rotate = curve.form == kPlotRadiusOfAngle;
  const double stepCos = std::cos(share.step);
  const double stepSin = std::sin(share.step);
  double c = 0;
  double s = 0;
  if (rotate) {
    c = std::cos(ParameterOf(share, first));
    s = std::sin(ParameterOf(share, first));
  }
  // The last block can be longer than the buffers, so the work goes in runs of at most kPlotBlock:
  // 4095 samples make 4 blocks of 1023 and the last takes 1026, done as 1024 and 2. c and s carry
  // on from one run to the next.
  for (int32_t done = 0; done < n;) {
    const int32_t m = std::min(kPlotBlock, n - done);
    for (int32_t k = 0; k < m; ++k) {
      const double t = ParameterOf(share, first + done + k);
      // The function gets the angle in the sketch's units, while c and s use radians: at t = pi/2
      // in a sketch of degrees the argument is 90.
      arguments[k] = rotate ? t * curve.angleUnitsPerRadian : t;
    }
    EvaluateOverArray(*curve.first, static_cast<std::size_t>(m), arguments, false, values, valid);
    for (int32_t k = 0; k < m; ++k) {
      const int32_t i = first + done + k;
      const double t = ParameterOf(share, i);
      const double v = values[k];
      const bool ok = valid[k] != 0 && std::isfinite(v);
      PointD p{};
      if (rotate) {
        if (ok)
          p = {curve.mapping.originX + curve.mapping.scaleX * v * c,
               curve.mapping.originY - curve.mapping.scaleY * v * s};
        // The rotation advances for undefined values too; skipping it there would leave the later
        // points of the block at lagging angles.
        const double nc = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nc;
      } else if (ok) {
        p = PlotCurve_MapFunction(curve, t, v);
      }
      Store(share, i, t, ok, p);
    }
    done += m;
  }
}

// One block of a parametric curve: both functions over half a block at a time.
void SampleParametricBlock(PlotShare& share, int32_t first, int32_t n) {
  constexpr int32_t kHalf = kPlotBlock / 2;
  const PlotCurve& curve = *share.curve;
  double arguments[kHalf];
  double a[kHalf];
  double b[kHalf];
  int validA[kHalf];
  int validB[kHalf];
  for (int32_t done = 0; done < n;) {
    const int32_t m = std::min(kHalf, n - done);
    for (int32_t k = 0; k < m; ++k) arguments[k] = ParameterOf(share, first + done + k);
    EvaluateOverArray(*curve.first, static_cast<std::size_t>(m), arguments, false, a, validA);
    EvaluateOverArray(*curve.second, static_cast<std::size_t>(m), arguments, false, b, validB);
    for (int32_t k = 0; k < m; ++k) {
      const bool ok = validA[k] != 0 && validB[k] != 0 && std::isfinite(a[k]) && std::isfinite(b[k]);
      Store(share, first + done + k, arguments[k], ok, ok ? PlotCurve_MapParametric(curve, a[k], b[k]) : PointD{});
    }
    done += m;
  }
}

void SampleShare(void* item) {
  PlotShare& share = *static_cast<PlotShare*>(item);
  for (int32_t block = share.firstBlock; block < share.lastBlock; ++block) {
    const int32_t first = block * share.blockSize;
    const int32_t n = block == share.blockCount - 1 ? share.count - first : share.blockSize;
    if (share.curve->second) {
      SampleParametricBlock(share, first, n);
    } else {
      SampleFunctionBlock(share, first, n);
    }
  }
}

}  // namespace

double PlotDomain_Step(const PlotDomain& domain) {
  return domain.count > 1 ? (domain.end - domain.start) / (domain.count - 1) : 0.0;
}

bool Plot_SampleCurve(const PlotCurve& curve, const PlotDomain& domain, PointLocusSample* samples, Rect16& bounds) {
  bounds = kEmptyRect16;
  t_lastShares = 0;
  if (!curve.first || !samples || domain.count < 1) return false;
  PlotDomain d = domain;
  // Only the copy is turned round; the caller's domain keeps its order, and the step comes out
  // non-negative.
  if (d.start > d.end) std::swap(d.start, d.end);

  // The blocks depend on the count alone; the pool's shares take whole blocks.
  const int32_t blockCount = d.count / kPlotBlock + 1;
  // 2500 samples give 3 blocks of 833, and the last one takes 834.
  const int32_t blockSize = d.count / blockCount;
  WorkerJob job;
  const int32_t shares = WorkerPool_Reserve(blockCount, static_cast<int32_t>(sizeof(PlotShare)), job);
  t_lastShares = shares;
  if (shares == 0) return false;
  for (int32_t k = 0; k < shares; ++k) {
    auto* share = new (job.Share(k)) PlotShare{};
    share->curve = &curve;
    share->samples = samples;
    share->start = d.start;
    share->end = d.end;
    share->step = PlotDomain_Step(d);
    share->count = d.count;
    share->blockSize = blockSize;
    share->blockCount = blockCount;
    // The end of share k is the start of share k + 1, so the blocks are covered without gap or
    // overlap: 5 blocks over 2 shares split as 0-1 and 2-4. The product is taken in 64 bits so
    // that it cannot overflow.
    share->firstBlock = static_cast<int32_t>(int64_t{k} * blockCount / shares);
    share->lastBlock = static_cast<int32_t>(int64_t{k + 1} * blockCount / shares);
  }
  WorkerPool_Run(&SampleShare, job);
  GrowingBounds united;
  // The shares live in the job's storage, so their bounds are read before the release.
  for (int32_t k = 0; k < shares; ++k) united.Unite(static_cast<PlotShare*>(job.Share(k))->bounds);
  WorkerPool_Release(job);
  bounds = united.ToRect();
  return true;
}

int32_t Plot_LastShareCount() { return t_lastShares; }

}  // namespace vgp
