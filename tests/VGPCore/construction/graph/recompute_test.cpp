// Recomputing dependents once in construction order, undefined parents, nested passes and walks, wrapped pass numbers.

#include "VGPCore/construction/graph/recompute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VGPCore/construction/construction_fixture.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"

namespace vgp {
namespace {

using testing::ConstructionTest;
using testing::MovePoint;
using testing::ScopedRecordingSketchServices;
using testing::TestPointKind;

// Logs every invalidation with the object's name.
class LoggingServices : public ScopedRecordingSketchServices {
 public:
  std::map<const GObj*, std::string>* names = nullptr;
  void InvalidateObject(GObj* object) override {
    calls.push_back("inv " + (*names)[object]);
    SketchServices::InvalidateObject(object);
  }
  void ClearUndoHistory(Sketch* sketch) override { SketchServices::ClearUndoHistory(sketch); }
};

// a, b, c are free; m = mid(a, b), p = mid(b, c), n = mid(m, c), q = mid(n, p),
// in that construction order. The midpoint solver logs each object it solves
// and runs a hook first (the hook may start traversals of its own).
class RecomputeTest : public ConstructionTest {
 protected:
  void SetUp() override {
    ConstructionTest::SetUp();
    a = FreePoint(0, 0);
    b = FreePoint(8, 0);
    c = FreePoint(0, 8);
    m = Midpoint(a, b);
    p = Midpoint(b, c);
    n = Midpoint(m, c);
    q = Midpoint(n, p);
    names = {{a, "a"}, {b, "b"}, {c, "c"}, {m, "m"}, {p, "p"}, {n, "n"}, {q, "q"}};
    s_test = this;
    RegisterSolver(SolverId::Point_SolveMidpoint, &LoggingAverage);
    services_.names = &names;
    services_.calls.clear();
  }
  void TearDown() override {
    s_test = nullptr;
    ConstructionTest::TearDown();
  }

  static void LoggingAverage(GObj* object, GObj* const* parents, size_t count) {
    s_test->services_.calls.push_back("solve " + s_test->names[object]);
    if (auto it = s_test->hooks.find(object); it != s_test->hooks.end()) {
      // Once only: a nested pass solves the object again.
      auto hook = it->second;
      s_test->hooks.erase(it);
      hook();
    }
    TestPointKind::Average(object, parents, count);
  }

  std::vector<std::string> Chain(GObj* head) {
    std::vector<std::string> chain;
    for (GObj* o = head; o && chain.size() < 20; o = o->workLink) chain.push_back(names[o]);
    return chain;
  }
  std::vector<std::string> Solved() {
    std::vector<std::string> solved;
    for (const std::string& call : services_.calls) {
      if (call.rfind("solve ", 0) == 0) solved.push_back(call.substr(6));
    }
    return solved;
  }
  std::vector<std::string> Stamped() {
    std::vector<std::string> stamped;
    for (GObj* o : Order()) {
      if (o->visitStamp == sketch_->visitStamp) stamped.push_back(names[o]);
    }
    return stamped;
  }

  static inline RecomputeTest* s_test = nullptr;
  LoggingServices services_;
  std::map<const GObj*, std::string> names;
  std::map<GObj*, std::function<void()>> hooks;
  GObj *a, *b, *c, *m, *p, *n, *q;
};

using Strings = std::vector<std::string>;

TEST_F(RecomputeTest, DependentsAreRecomputedOnceInConstructionOrderBetweenTwoInvalidations) {
  MovePoint(a, 16, 0);
  EXPECT_EQ(RecomputeDependents(a), 4u);
  EXPECT_EQ(services_.calls, (Strings{"inv a", "inv a", "inv m", "solve m", "inv m", "inv n", "solve n", "inv n",
                                      "inv q", "solve q", "inv q"}));
  EXPECT_EQ(X(m), 12.0);
  EXPECT_EQ(X(n), 6.0);
  EXPECT_EQ(X(q), 5.0);
  // Left as a collection leaves them: chained from the start, and the only
  // objects that carry the newest stamp.
  EXPECT_EQ(Chain(a), (Strings{"a", "m", "n", "q"}));
  EXPECT_EQ(Stamped(), (Strings{"a", "m", "n", "q"}));
  // From the middle of the order: only what follows is read.
  services_.calls.clear();
  EXPECT_EQ(RecomputeDependents(p), 2u);
  EXPECT_EQ(Solved(), (Strings{"p", "q"}));
  EXPECT_EQ(Chain(p), (Strings{"p", "q"}));
}

TEST_F(RecomputeTest, AChainIsRecomputedInConstructionOrderWhateverItsOwnOrder) {
  c->workLink = a;
  a->workLink = nullptr;
  EXPECT_EQ(RecomputeObjects(c), 6u);
  EXPECT_EQ(Solved(), (Strings{"m", "p", "n", "q"}));
  EXPECT_EQ(Chain(a), (Strings{"a", "c", "m", "p", "n", "q"}));
  EXPECT_EQ(Stamped(), (Strings{"a", "c", "m", "p", "n", "q"}));
  // A chain of one is a single start.
  services_.calls.clear();
  m->workLink = nullptr;
  EXPECT_EQ(RecomputeObjects(m), 3u);
  EXPECT_EQ(Solved(), (Strings{"m", "n", "q"}));
  EXPECT_EQ(RecomputeObjects(nullptr), 0u);
}

TEST_F(RecomputeTest, AnUndefinedObjectMakesItsDependentsUndefinedWithoutTheirSolvers) {
  RegisterSolver(SolverId::Point_SolveMidpoint, nullptr);  // m's solver is gone: m stays undefined
  EXPECT_EQ(RecomputeDependents(m), 3u);
  EXPECT_EQ(m->defined, 0);
  EXPECT_EQ(n->defined, 0);
  EXPECT_EQ(q->defined, 0);
  EXPECT_EQ(p->defined, 1);
  EXPECT_TRUE(Solved().empty());
  EXPECT_EQ(m->recomputeCount, 2);  // once at creation, once now
  EXPECT_EQ(q->recomputeCount, 2);
  EXPECT_EQ(p->recomputeCount, 1);
}

// Solvers may start traversals of their own (a walk with VisitOnce, a
// collection, another recompute): the running pass still reaches exactly
// its dependents, in order, and leaves its own chain.
TEST_F(RecomputeTest, TraversalsStartedBySolversDoNotChangeWhatThePassReaches) {
  size_t nested = 0;
  Strings nestedChain;
  hooks[m] = [&] {
    VisitDescendants(&VisitOnce, NewVisitStamp(sketch_), true, b);  // stamps m, p, n, q
    GObj* head = b;
    CollectDependents(&head, true);  // chains b, m, p, n, q: m's work link now leads to p
    nested = RecomputeDependents(p);
    nestedChain = Chain(p);
  };
  MovePoint(a, 16, 0);
  EXPECT_EQ(RecomputeDependents(a), 4u);
  EXPECT_EQ(nested, 2u);
  EXPECT_EQ(nestedChain, (Strings{"p", "q"}));
  EXPECT_EQ(Solved(), (Strings{"m", "p", "q", "n", "q"}));
  EXPECT_EQ(Chain(a), (Strings{"a", "m", "n", "q"}));
  EXPECT_EQ(X(q), 5.0);
}

// A pass inside a pass inside a pass: each reaches its own dependents.
TEST_F(RecomputeTest, RecomputesNestTwoDeep) {
  size_t middle = 0;
  size_t inner = 0;
  hooks[m] = [&] {
    c->workLink = b;
    b->workLink = nullptr;
    middle = RecomputeObjects(c);  // b, c, m, p, n, q
  };
  hooks[p] = [&] { inner = RecomputeDependents(n); };  // n, q
  EXPECT_EQ(RecomputeDependents(a), 4u);
  EXPECT_EQ(middle, 6u);
  EXPECT_EQ(inner, 2u);
  // Outer m; middle m, p (inner n, q), n, q; outer n, q.
  EXPECT_EQ(Solved(), (Strings{"m", "m", "p", "n", "q", "n", "q", "n", "q"}));
  EXPECT_EQ(Chain(a), (Strings{"a", "m", "n", "q"}));
}

TEST_F(RecomputeTest, MarksFromBeforeThePassNumbersWrapMakeNoMembers) {
  // Left by the last pass before the numbers wrap: a mark that the first pass
  // after the wrap would use again.
  sketch_->recomputePass = UINT32_MAX;
  b->passMark = 1;
  c->passMark = 1;
  EXPECT_EQ(RecomputeDependents(a), 4u);
  EXPECT_EQ(Solved(), (Strings{"m", "n", "q"}));
  EXPECT_EQ(sketch_->recomputePass, 1u);
}

TEST_F(RecomputeTest, WithoutACurrentSketchNothingIsRecomputed) {
  m->workLink = p;  // left over from an earlier chain
  SetCurrentSketch(nullptr);
  EXPECT_EQ(RecomputeDependents(m), 0u);
  EXPECT_EQ(RecomputeObjects(m), 0u);
  SetCurrentSketch(sketch_);
  EXPECT_TRUE(Solved().empty());
  EXPECT_EQ(m->recomputeCount, 1);
}

// What a walk's callback sees: each call in turn, answered as VisitOnce
// answers, and a walk of its own the first time it meets a chosen object.
struct WalkLog {
  WalkLog(std::map<const GObj*, std::string>& objectNames, int32_t visitStamp)
      : names(&objectNames), stamp(visitStamp) {}
  std::map<const GObj*, std::string>* names;
  intptr_t stamp;
  Strings calls;
  const GObj* nestAt = nullptr;
  std::function<void()> nested;
};

int LogVisit(GObj* object, intptr_t data) {
  auto* log = reinterpret_cast<WalkLog*>(data);
  log->calls.push_back((*log->names)[object]);
  const int descend = VisitOnce(object, log->stamp);
  if (object == log->nestAt && log->nested) {
    auto nested = std::move(log->nested);
    log->nested = nullptr;
    nested();
  }
  return descend;
}

TEST_F(RecomputeTest, WalksVisitDepthFirstTheLastListedFirstAndStopWhereTheCallbackSays) {
  struct Case {
    const char* name;
    bool ancestors;
    bool includeStart;
    GObj* start;
    Strings calls;
  };
  const Case cases[] = {
      // q twice: through p and again through n, where VisitOnce turns it back.
      {"descendants of b", false, true, b, {"b", "p", "q", "m", "n", "q"}},
      {"descendants below b", false, false, b, {"m", "n", "q", "p", "q"}},
      {"ancestors of q", true, true, q, {"q", "p", "c", "b", "n", "c", "m", "b", "a"}},
      {"ancestors above q", true, false, q, {"n", "c", "m", "b", "a", "p", "c", "b"}},
      {"ancestors of a free point", true, true, a, {"a"}},
      {"descendants below a leaf", false, false, q, {}},
  };
  for (const Case& k : cases) {
    WalkLog log(names, NewVisitStamp(sketch_));
    if (k.ancestors) {
      VisitAncestors(&LogVisit, reinterpret_cast<intptr_t>(&log), k.includeStart, k.start);
    } else {
      VisitDescendants(&LogVisit, reinterpret_cast<intptr_t>(&log), k.includeStart, k.start);
    }
    EXPECT_EQ(log.calls, k.calls) << k.name;
  }
}

// A callback that starts a walk of its own, in either direction, with a
// callback and data of its own: the outer walk goes on with its own pair.
TEST_F(RecomputeTest, AWalkStartedInsideAWalkLeavesTheOuterCallbackAndDataAlone) {
  WalkLog outer(names, NewVisitStamp(sketch_));
  WalkLog inner(names, 0);
  WalkLog innerUp(names, 0);
  outer.nestAt = p;
  outer.nested = [&] {
    inner.stamp = NewVisitStamp(sketch_);
    VisitDescendants(&LogVisit, reinterpret_cast<intptr_t>(&inner), true, m);
    innerUp.stamp = NewVisitStamp(sketch_);
    VisitAncestors(&LogVisit, reinterpret_cast<intptr_t>(&innerUp), false, m);
  };
  VisitDescendants(&LogVisit, reinterpret_cast<intptr_t>(&outer), true, b);
  // The inner walks took m, n and q over with their stamps, so the outer walk
  // meets them as new; it still reaches each through its own callback.
  EXPECT_EQ(outer.calls, (Strings{"b", "p", "q", "m", "n", "q"}));
  EXPECT_EQ(inner.calls, (Strings{"m", "n", "q"}));
  EXPECT_EQ(innerUp.calls, (Strings{"a", "b"}));
}

}  // namespace
}  // namespace vgp
