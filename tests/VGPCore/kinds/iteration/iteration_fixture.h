#pragma once
// Iterations over real constructions: free points, midpoints and segments as
// pre-images, images and chain, rules made the way the Iterate command makes
// them, and readers of an iterated image's point samples.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/iteration/iteration_walk.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_fixture.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp::testing {

// A number that the depth-value tests read through the parent-value reader.
struct TestValue {
  GObj header;
  double number;
};

class IterationTest : public LocusTest {
 protected:
  void SetUp() override {
    LocusTest::SetUp();
    savedSeed_ = Random_GetSeed();
    Random_SetSeed(12345);
  }
  void TearDown() override {
    IterationWalk_FailAllocationsForTesting(false);
    Random_SetSeed(savedSeed_);
    LocusTest::TearDown();
  }

  // A rule over the mapping (n pre-images, then n images per map); fails the
  // test when none is made.
  IterationOutcome Iterate(std::vector<GObj*> mapping, uint32_t n, uint32_t m, uint32_t depth, bool preview = true,
                           bool finalOnly = false) {
    IterationRequest request;
    request.mapping = std::move(mapping);
    request.n = n;
    request.m = m;
    request.depth = depth;
    request.preview = preview;
    request.finalOnly = finalOnly;
    IterationOutcome out = Iteration_Create(request);
    EXPECT_NE(out.rule, nullptr);
    return out;
  }

  // The iterated image of an object among the rule's children.
  static GObj* ImageOf(const IterationOutcome& out, const GObj* object) {
    for (GObj* child : out.children) {
      if (child->kind == kIteratedImageKind && IteratedImage_Object(child) == object) return child;
    }
    return nullptr;
  }

  static std::vector<PointD> Samples(const GObj* image) {
    const IteratedImageObject* record = IteratedImageOf(image);
    std::vector<PointD> out;
    for (uint32_t i = 0; record && i < record->capacity; ++i) {
      PointIterationSample s;
      std::memcpy(&s, record->samples + size_t{i} * record->stride, sizeof s);
      out.push_back({s.x, s.y});
    }
    return out;
  }

  // The indices the visit hands out.
  static std::vector<size_t> Visited(GObj* image) {
    std::vector<size_t> seen;
    IteratedImage_VisitSamples(
        image,
        [](void* argument, const uint8_t*, size_t index) {
          static_cast<std::vector<size_t>*>(argument)->push_back(index);
          return 1;
        },
        &seen);
    return seen;
  }

  static std::vector<ObjectState> StatesOf(std::initializer_list<GObj*> objects) {
    std::vector<ObjectState> states;
    for (GObj* o : objects) states.push_back(ObjectState::Of(o));
    return states;
  }

  uint32_t savedSeed_ = 0;
};

}  // namespace vgp::testing
