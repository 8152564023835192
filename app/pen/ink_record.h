#pragma once
// A view's record of pen points as the tablet reports them: a bounded buffer
// of points in view pixels with their pressure, in which a point of pressure
// exactly 0 separates strokes, and the taking of one stroke's points from it.
// Filled from tablet events on the GUI thread; taken on the same thread.

#include <QPointF>
#include <cstdint>
#include <span>

#include "VGPCore/interaction/ink/ink_samples.h"

class QTabletEvent;

namespace vgp {

inline constexpr int32_t kInkRecordCapacity = 10000;
// The least pressure a real point keeps, so that it never reads as a separator.
inline constexpr float kLeastPenPressure = 1.0f / 1024.0f;

// A raw pressure value in its device range, mapped to 0..0.5: an empty range
// gives 0.5, and a point at the lowest pressure keeps kLeastPenPressure.
float MapPenPressure(double value, double minimum, double maximum);

enum class InkTakeMode : int32_t { kStrokeStart = -1, kDuring = 0, kStrokeEnd = 1 };

class InkRecord {
 public:
  // Adds a point; a full buffer drops its oldest point first.
  void AppendPoint(float x, float y, float pressure);
  // The end of a stroke: a separator.
  void EndStroke();
  // A pen packet at view pixels with a normalised pressure (0..1), or none.
  void AddPacket(QPointF at, bool hasPressure, double normalisedPressure);

  // Copies the points of the first stroke in the buffer (up to its
  // separator, or all) to `out` (room for kInkRecordCapacity) and answers
  // whether a separator ended them. kStrokeStart first drops what lies
  // before the last separator; after taking, the buffer is emptied, keeping
  // one separator when one was found unless the mode is kStrokeEnd.
  bool TakeInkPoints(InkSample* out, int32_t* outCount, bool* pressureSeen, InkTakeMode mode);

  int32_t Count() const { return count_; }
  const InkSample& At(int32_t i) const { return points_[(first_ + i) % kInkRecordCapacity]; }
  bool PressureSeen() const { return pressureSeen_; }
  int32_t StrokeEnds() const { return strokeEnds_; }

 private:
  void DropFront(int32_t n);

  // A ring: the oldest point at first_; the order of points is kept.
  InkSample points_[kInkRecordCapacity];
  int32_t first_ = 0;
  int32_t count_ = 0;
  bool pressureSeen_ = false;
  int32_t strokeEnds_ = 0;
};

// Feeds a tablet event to the record: press and move add a packet, release
// ends the stroke. True when the event was one of those.
bool FeedTabletEvent(InkRecord& record, const QTabletEvent& event);

}  // namespace vgp
