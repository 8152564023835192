#pragma once
// The CommandConditions: counts and flags of the front sketch's selection
// that the state-rule programs test, gathered in one pass over the selection
// and one over the genus rows whenever an update group that shows the
// selection is evaluated. The geometric tests some programs need are cached
// here until the next gathering.

#include <array>
#include <cstdint>

namespace vgp {

struct Sketch;

inline constexpr int32_t kConditionGenusCount = 77;
inline constexpr int32_t kConditionFlagCount = 33;

// The flags f0..f32.
enum ConditionFlag : int32_t {
  kCondShift = 0,
  kCondAllTraced = 1,
  kCondSomeColoured = 2,
  kCondSomeTraced = 3,
  kCondAllLabelsShown = 4,
  kCondSomeLabel = 5,
  kCondAllLabelable = 6,
  kCondTwoDistinctPoints = 7,
  kCondMotionsRunning = 8,
  kCondMotionsPaused = 9,
  kCondValuesDefined = 10,
  kCondSomeParents = 11,
  kCondSomeChildren = 12,
  kCondOneValueObject = 13,
  kCondAllStyled = 14,
  kCondSomeStyled = 15,
  kCondTransformable = 16,
  kCondOnlyPointsPathsPictures = 17,
  kCondSomeColourByValue = 18,
  kCondSomePointOrPath = 19,
  kCondSomeMotionRole2 = 20,
  kCondAllMotionRole3 = 21,
  kCondSomeAnimatable = 22,
  kCondMotionsAnywhere = 23,
  kCondMotionBarVisible = 24,
  kCondIndependentWithCommonGenus = 25,
  kCondSomeTraceable = 26,
  kCondSomeUntraceable = 27,
  kCondSomePointArray = 28,
  kCondGridNotPolar = 29,
  kCondNoSketch = 30,
  kCondSelectionCount = 31,
  kCondCollinearComputed = 32,
};

struct SelectionSignature {
  const Sketch* sketch = nullptr;
  int32_t selectionCounter = 0;
  int32_t commonGenus = 0;
  int32_t count = 0;
  friend bool operator==(const SelectionSignature&, const SelectionSignature&) = default;
};

inline constexpr int32_t kNotComputed = -2;

struct CommandConditions {
  std::array<uint16_t, kConditionGenusCount> counts = {};
  std::array<int32_t, kConditionFlagCount> flags = {};
  int32_t commonGenus = 0;    // 0 none
  int32_t animatedGenus = 0;  // of the objects that can be animated
  int32_t animatedCount = 0;
  // Which entries of each style family the selection uses.
  std::array<bool, 3> dashPresent = {};       // dotted, dashed, solid
  std::array<bool, 4> widthPresent = {};      // extra thin, thin, medium, thick
  std::array<bool, 4> pointSizePresent = {};  // smallest, small, medium, largest
  // The style words the styled objects share; a word in which they differ is 0.
  std::array<int16_t, 10> commonStyle = {};
  // Caches of the geometric tests, reset by every gathering.
  int32_t pathIntersections = kNotComputed;
  int32_t collinear = kNotComputed;
  // The layers of the shown objects of the layered category, selected and
  // not, for Bring To Front and Send To Back.
  struct LayerSummary {
    bool computed = false;
    bool anySelected = false;
    bool anyOther = false;
    int32_t lowSelected = 0;
    int32_t highSelected = 0;
    int32_t lowOther = 0;
    int32_t highOther = 0;
  } layers;
  int32_t arrowShape = 4;      // 4 not computed, 5 the marks differ
  int32_t arrowDirection = 3;  // 3 not computed, 4 the marks differ
  SelectionSignature signature;
};

CommandConditions& Conditions();
// Gathers the conditions of the current sketch's selection.
void UpdateCommandConditions();

// The Shift state as the commands see it (f0).
bool CommandShiftHeld();
void StoreCommandShiftState(bool held);

}  // namespace vgp
