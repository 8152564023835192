#pragma once
// Function programs for plot tests, written as infix words, and a pool of a
// chosen number of processors.

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/plots/plot_computation.h"
#include "VGPCore/values/expressions/expression_fixtures.h"

#include "support/recording_platform.h"

namespace vgp::testing {

// The vector program of a function of x written as words ("1 / x").
inline std::shared_ptr<const VectorProgram> FunctionProgram(const std::string& words) {
  InfixExpression infix = Infix(words, kFormFunctionOfX);
  CompiledExpression compiled;
  CompiledParents parents;
  CompileExpression(infix, CompileRequest{}, compiled, parents);
  FakeParents none;
  return BuildVectorProgram(kFormFunctionOfX, compiled, none, SketchUnits{}).program;
}

// A machine of `processors` processors with a fresh pool, torn down after.
class ScopedPool {
 public:
  explicit ScopedPool(unsigned processors) {
    WorkerPool_Teardown();
    platform_.processors = processors;
  }
  ~ScopedPool() { WorkerPool_Teardown(); }
  ScopedPool(const ScopedPool&) = delete;
  ScopedPool& operator=(const ScopedPool&) = delete;

 private:
  ScopedRecordingPlatform platform_;
};

// A plot of one function in a coordinate system with its origin at (300,
// 200) and 10 pixels to the unit.
struct FunctionPlot {
  std::shared_ptr<const VectorProgram> program;
  PlotCurve curve;

  explicit FunctionPlot(const std::string& words, int32_t form = kPlotYOfX) : program(FunctionProgram(words)) {
    curve.first = program.get();
    curve.form = form;
    curve.mapping = {300, 200, 10, 10};
  }
};

struct ComputedPlot {
  std::vector<PointLocusSample> samples;
  PlotResult result;
};

inline ComputedPlot ComputePlot(const PlotCurve& curve, double start, double end, int32_t count,
                                int32_t endType = kCurveTwoFreeEnds) {
  ComputedPlot out;
  out.samples.resize(static_cast<std::size_t>(count));
  out.result = Plot_Compute(curve, PlotDomain{start, end, count}, endType, out.samples.data());
  return out;
}

// Bit for bit: x, y, t and state of every sample.
inline ::testing::AssertionResult SameSamples(const std::vector<PointLocusSample>& a,
                                              const std::vector<PointLocusSample>& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "counts " << a.size() << " and " << b.size();
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (bits(a[i].x) != bits(b[i].x) || bits(a[i].y) != bits(b[i].y) || bits(a[i].t) != bits(b[i].t) ||
        a[i].state != b[i].state) {
      return ::testing::AssertionFailure()
             << "sample " << i << ": (" << a[i].x << ", " << a[i].y << ", " << a[i].t << ", " << a[i].state << ") and ("
             << b[i].x << ", " << b[i].y << ", " << b[i].t << ", " << b[i].state << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vgp::testing
