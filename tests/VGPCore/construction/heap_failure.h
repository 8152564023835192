#pragma once
// Drives the core allocator's out-of-memory paths: the heap refuses every
// request from a chosen one on, and a sweep repeats an operation with the
// failure moved one request further each time until it runs through.

#include <cstdint>
#include <functional>

#include "VGPCore/base/core_allocator.h"

namespace vgp::testing {

class ScopedHeapFailure {
 public:
  // Refuses request number failFrom (0-based) and every later one; a negative
  // value refuses none.
  explicit ScopedHeapFailure(int64_t failFrom) : failFrom_(failFrom) {
    SetHeapRefusalHook([this](size_t) { return failFrom_ >= 0 && requests_++ >= failFrom_; });
  }
  ~ScopedHeapFailure() { SetHeapRefusalHook(nullptr); }
  ScopedHeapFailure(const ScopedHeapFailure&) = delete;
  ScopedHeapFailure& operator=(const ScopedHeapFailure&) = delete;

  int64_t requests() const { return requests_; }

 private:
  int64_t failFrom_;
  int64_t requests_ = 0;
};

// Calls attempt(failFrom) for failFrom = 0, 1, 2 ... with the heap failing
// from that request on, until an attempt makes no more requests than that
// (it ran through without a failure). Answers the number of attempts that
// met a failure. The reserves are given up first so that a refusal is final.
inline int SweepHeapFailures(const std::function<void(int64_t failFrom)>& attempt) {
  FreeMemoryReserves();
  for (int64_t failFrom = 0;; ++failFrom) {
    ScopedHeapFailure failure(failFrom);
    attempt(failFrom);
    if (failure.requests() <= failFrom) return static_cast<int>(failFrom);
  }
}

}  // namespace vgp::testing
