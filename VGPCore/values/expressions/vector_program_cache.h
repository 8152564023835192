#pragma once
// A value object's vector program, kept until the object changes. Plots, loci and
// sound ask for it many times per update; building it once per update stamp keeps
// their cost to the evaluation itself.

#include <cstdint>
#include <memory>
#include <utility>

#include "VGPCore/values/expressions/vector_program.h"

namespace vgp {

class VectorProgramCache {
 public:
  // The program built at `updateStamp`, building it with `build` (a callable that
  // answers a VectorBuild) when the cache is empty or was built at another stamp. A
  // failed build is cached too, so that it is not retried until the object changes.
  // Main thread only; the program it answers may be handed to worker threads.
  template <typename BuildFunction>
  const VectorBuild& Get(std::uint32_t updateStamp, BuildFunction&& build) {
    if (!filled_ || stamp_ != updateStamp) {
      build_ = VectorBuild{};  // drop the old program before building the new one
      build_ = std::forward<BuildFunction>(build)();
      stamp_ = updateStamp;
      filled_ = true;
    }
    return build_;
  }

  void Clear() {
    build_ = VectorBuild{};
    filled_ = false;
  }

  bool Filled() const { return filled_; }

 private:
  bool filled_ = false;
  std::uint32_t stamp_ = 0;
  VectorBuild build_;
};

}  // namespace vgp
