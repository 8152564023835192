// The pen-point buffer of a view and its feeding from tablet events.

#include "app/pen/ink_record.h"

#include <QInputDevice>
#include <QPointingDevice>
#include <QTabletEvent>
#include <algorithm>

namespace vgp {

// Tablet events become points in a ring, and TakeInkPoints hands them out a stroke at a time.
// FeedTabletEvent sends presses and moves through AddPacket, which scales pressure here, and
// releases to EndStroke, which appends a point of pressure 0. That zero alone marks a stroke's
// end, so real points must stay above it.
float MapPenPressure(double value, double minimum, double maximum) {
  // A device that reports one pressure only has no range to map from.
  if (!(maximum > minimum)) return 0.5f;
  // Full pressure gives 0.5, the same value as a device without a range: 512 in 0..1024 becomes
  // 0.25.
  const double p = std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0) * 0.5;
  return std::max(static_cast<float>(p), kLeastPenPressure);
}

void InkRecord::AppendPoint(float x, float y, float pressure) {
  // Dropping the oldest point frees the very slot that the next line writes.
  if (count_ == kInkRecordCapacity) DropFront(1);
  points_[(first_ + count_) % kInkRecordCapacity] = InkSample{x, y, pressure};
  ++count_;
}

void InkRecord::EndStroke() {
  AppendPoint(0, 0, 0);
  ++strokeEnds_;
}

void InkRecord::AddPacket(QPointF at, bool hasPressure, double normalisedPressure) {
  float pressure = 0.5f;
  if (hasPressure) {
    pressure = MapPenPressure(normalisedPressure, 0.0, 1.0);
    pressureSeen_ = true;
  }
  AppendPoint(static_cast<float>(at.x()), static_cast<float>(at.y()), pressure);
}

void InkRecord::DropFront(int32_t n) {
  // Only the indices move, so n must not exceed count_.
  first_ = (first_ + n) % kInkRecordCapacity;
  count_ -= n;
}

bool InkRecord::TakeInkPoints(InkSample* out, int32_t* outCount, bool* pressureSeen, InkTakeMode mode) {
  if (pressureSeen) *pressureSeen = pressureSeen_;
  if (mode == InkTakeMode::kStrokeStart) {
    // Searching from the newest end finds the last separator: with a, b, separator, c, the hit at
    // i = 2 drops three entries and leaves c. A buffer ending in a separator is left empty.
    for (int32_t i = count_ - 1; i >= 0; --i) {
      if (At(i).pressure == 0) {
        DropFront(i + 1);
        break;
      }
    }
  }
  int32_t taken = 0;
  bool separator = false;
  for (; taken < count_; ++taken) {
    if (At(taken).pressure == 0) {
      separator = true;
      break;
    }
    out[taken] = At(taken);
  }
  *outCount = taken;
  // The reset has to come before the separator is put back, since AppendPoint writes relative to
  // first_ and count_.
  first_ = 0;
  count_ = 0;
  pressureSeen_ = false;
  // The kept separator lets a later kStrokeEnd take still answer true, even with no new points.
  if (separator && mode != InkTakeMode::kStrokeEnd) AppendPoint(0, 0, 0);
  return separator;
}

bool FeedTabletEvent(InkRecord& record, const QTabletEvent& event) {
  switch (event.type()) {
    case QEvent::TabletMove:
      // A pen in the air above the tablet draws nothing.
      if (event.buttons() == Qt::NoButton) return false;
      [[fallthrough]];
    case QEvent::TabletPress: {
      const QPointingDevice* device = event.pointingDevice();
      const bool hasPressure = device && device->hasCapability(QInputDevice::Capability::Pressure);
      record.AddPacket(event.position(), hasPressure, event.pressure());
      return true;
    }
    case QEvent::TabletRelease:
      record.EndStroke();
      return true;
    default:
      return false;
  }
}

}  // namespace vgp
