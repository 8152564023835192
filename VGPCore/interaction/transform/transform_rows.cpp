// Choosing the construction row of a transformation.

#include "VGPCore/interaction/transform/transform_rows.h"

#include "VGPCore/construction/graph/marks.h"

namespace vgp {

namespace {

// Rows 29-32 are rows 25-28 with the distance marked.
constexpr int32_t kMarkedDistanceOffset = 4;

// Reads words without a test; ChooseTransformRow has already ruled out null.
int32_t TranslationRow(const TransformSettings& s) {
  switch (s.words->translationMode) {
    case kTranslateMarkedVector:
      return 20;
    case kTranslateRectangular: {
      // Rows 21 to 24 cover the combinations: none marked 21, only the second 22, only the first
      // 23, both 24.
      const bool first = SourceIsMarked(s.words->markedDistance[0]);
      const bool second = SourceIsMarked(s.words->markedDistance[1]);
      if (!first) return second ? 22 : 21;
      return second ? 24 : 23;
    }
    // Polar mode, also used for any unknown mode. A marked angle measurement gives 27, and with a
    // marked distance as well 27 + 4 = 31. Row 26 remains when neither slot is held, so this path
    // does not answer 0.
    default: {
      int32_t row = 25;
      if (SourceIsMarked(s.words->markedAngle[0])) {
        if (MarkSlotHolds(kMarkAngleMeasurement)) {
          row = 27;
        } else if (MarkSlotHolds(kMarkAngleMark)) {
          row = 28;
        } else {
          row = 26;
        }
      }
      return SourceIsMarked(s.words->markedDistance[0]) ? row + kMarkedDistanceOffset : row;
    }
  }
}

// A measurement wins over three points, and these over an angle mark. If the angle is to be marked
// but no slot is held, 0 tells the callers to make nothing.
int32_t RotationRow(const TransformSettings& s) {
  if (!SourceIsMarked(s.words->markedAngle[1])) return 33;
  if (MarkSlotHolds(kMarkAngleMeasurement)) return 35;
  if (MarkSlotHolds(kMarkAngleByPoints)) return 34;
  if (MarkSlotHolds(kMarkAngleMark)) return 36;
  return 0;
}

// Works like RotationRow: a value goes before two lines, and these before three points.
int32_t DilationRow(const TransformSettings& s) {
  if (!SourceIsMarked(s.words->markedRatio)) return 37;
  if (MarkSlotHolds(kMarkRatioValue)) return 40;
  if (MarkSlotHolds(kMarkRatioOfLines)) return 38;
  if (MarkSlotHolds(kMarkRatioOfPoints)) return 39;
  return 0;
}

}  // namespace

// Takes any slot number and answers false outside the table. The state is checked as well as the
// pointer, so an entry that is not present does not count even if it still has an object.
bool MarkSlotHolds(int32_t slot) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch || slot < 0 || slot >= kMarkSlotCount) return false;
  const MarkEntry& entry = sketch->marks[slot];
  return entry.state == kMarkPresent && entry.object != nullptr;
}

int32_t ChooseTransformRow(const TransformSettings& settings) {
  // Reflection has no typed values or source flags, so it is the one type that has a row without
  // words.
  if (!settings.words) return settings.type == kTransformTypeReflect ? kReflectTransformRow : 0;
  switch (settings.type) {
    case kTransformTypeTranslate:
      return TranslationRow(settings);
    case kTransformTypeRotate:
      return RotationRow(settings);
    case kTransformTypeDilate:
      return DilationRow(settings);
    case kTransformTypeReflect:
      return kReflectTransformRow;
    default:
      return 0;
  }
}

}  // namespace vgp
