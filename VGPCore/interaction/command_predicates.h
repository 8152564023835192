#pragma once
// The predicates that state-rule programs call by number: geometric tests of
// the selected objects (collinear, concyclic, meeting), and questions about
// the text edit, the marked coordinate system, tables and iterations. Each
// answers 0 or 1; "first" and "second" follow the selection list. Programs
// reach a predicate only after testing the counts it relies on.

#include <cstdint>

namespace vgp {

inline constexpr int32_t kCommandPredicateCount = 24;

// Predicate p for the binding that asks, on the row being evaluated.
int32_t RunCommandPredicate(int32_t p, uint16_t bindingSlot, int32_t row);
// The number of points where the two first selected objects meet now
// (cached until the conditions are gathered again); -1 when it cannot be told.
int32_t SelectedPairIntersections();

// The deferred locus test: which binding slots asked, and the selection it
// last ran for. The classification of a locus belongs to the construction
// services; it is installed here and runs as an idle task.
struct LocusTestResult {
  int16_t display = 0;
  bool enabled = false;
  int16_t executeIndex = 0;
  int32_t argument = 0;
};
using LocusClassifier = bool (*)(int32_t row, LocusTestResult& result);
void SetLocusClassifier(LocusClassifier classifier);
// Forgets the noted slots and the last selection (tests, unbinding all).
void ResetLocusTest();

}  // namespace vgp
