// The pen-point record: pressure mapping, the bounded buffer, taking strokes
// in the three modes, and tablet events fed into a stroke.

#include "app/pen/ink_record.h"

#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QTabletEvent>
#include <memory>
#include <vector>

#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// Checks that pen input becomes a bounded run of points in which a pressure of exactly zero marks
// the end of a stroke. Raw pressure is first scaled to at most 0.5, so 612 in 100..1124 is
// 512/1024 of the range and gives 0.25. Points and separators then collect in the record, and a
// take copies one stroke out, returns whether a separator ended it, and leaves at most that
// separator behind. The last test runs the whole path from tablet events to stored points.
TEST(MapPenPressure, MapsTheRangeToHalfAndKeepsRealPointsAboveZero) {
  struct Case {
    double value, minimum, maximum;
    float expected;
  };
  const Case cases[] = {
      {255, 0, 255, 0.5f},
      {127.5, 0, 255, 0.25f},
      {612, 100, 1124, 0.25f},
      {0, 0, 255, kLeastPenPressure},   // lowest pressure is no separator
      {-5, 0, 255, kLeastPenPressure},  // below the range
      {300, 0, 255, 0.5f},              // above the range
      {7, 7, 7, 0.5f},                  // empty range: no division by zero
      {7, 9, 3, 0.5f},                  // reversed range
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MapPenPressure(c.value, c.minimum, c.maximum), c.expected)
        << c.value << " in " << c.minimum << ".." << c.maximum;
  }
}

struct Fixture {
  std::unique_ptr<InkRecord> record = std::make_unique<InkRecord>();
  // Has room for a full record, the most that one take can copy out.
  std::vector<InkSample> out = std::vector<InkSample>(kInkRecordCapacity);
  // Starts at a value no take can give, so a count of 0 must have been written by the take itself.
  int32_t count = -1;
  bool pressure = true;
  bool Take(InkTakeMode mode) { return record->TakeInkPoints(out.data(), &count, &pressure, mode); }
  void Points(int n, float fromX) {
    // The x runs up by one from fromX and so names each point, and the pressure is above zero so
    // that none reads as a separator.
    for (int i = 0; i < n; ++i) record->AppendPoint(fromX + i, 1, 0.3f);
  }
};

TEST(InkRecord, AFullBufferKeepsTheNewestPointsInOrder) {
  Fixture f;
  // One point too many: x runs from 0 to the capacity, and the point at x = 0 is the one pushed
  // out.
  f.Points(kInkRecordCapacity + 1, 0);
  ASSERT_EQ(f.record->Count(), kInkRecordCapacity);
  EXPECT_EQ(f.record->At(0).x, 1);
  EXPECT_EQ(f.record->At(kInkRecordCapacity - 1).x, kInkRecordCapacity);
  // False because no separator was recorded, yet all the points are still handed over and the
  // record is emptied.
  EXPECT_FALSE(f.Take(InkTakeMode::kDuring));
  ASSERT_EQ(f.count, kInkRecordCapacity);
  for (int i = 0; i < kInkRecordCapacity; ++i) ASSERT_EQ(f.out[i].x, i + 1) << i;
  EXPECT_EQ(f.record->Count(), 0);
}

TEST(InkRecord, TakingInEachModeAnswersTheFirstStrokeAndKeepsWhatTheModeKeeps) {
  struct Case {
    const char* name;
    int before;  // points of a first stroke
    bool ended;  // followed by its separator
    int after;   // points of a second stroke
    InkTakeMode mode;
    bool result;
    int taken;
    float firstX;  // of the taken points
    int left;      // points left behind (a separator)
  };
  // A stroke start skips what lies before the last separator, so its first point is x = 100. The
  // other modes take the first stroke, from x = 0, and the points after its separator do not stay
  // in the record. Only the during mode leaves the separator.
  const Case cases[] = {
      {"start: a finished stroke, then three new points", 4, true, 3, InkTakeMode::kStrokeStart, false, 3, 100, 0},
      {"start: the buffer ends with a separator", 4, true, 0, InkTakeMode::kStrokeStart, false, 0, 0, 0},
      {"during: a stroke end and the next start", 4, true, 2, InkTakeMode::kDuring, true, 4, 0, 1},
      {"during: no separator", 5, false, 0, InkTakeMode::kDuring, false, 5, 0, 0},
      {"end: a separator is not kept", 4, true, 2, InkTakeMode::kStrokeEnd, true, 4, 0, 0},
      {"empty", 0, false, 0, InkTakeMode::kDuring, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Points(c.before, 0);
    if (c.ended) f.record->EndStroke();
    f.Points(c.after, 100);
    EXPECT_EQ(f.Take(c.mode), c.result) << c.name;
    EXPECT_EQ(f.count, c.taken) << c.name;
    // With nothing taken, out[0] was never filled by the take.
    if (c.taken > 0) {
      EXPECT_EQ(f.out[0].x, c.firstX) << c.name;
    }
    // The separator ends the taken points but is not counted among them.
    for (int i = 0; i < f.count; ++i) EXPECT_GT(f.out[i].pressure, 0) << c.name;
    ASSERT_EQ(f.record->Count(), c.left) << c.name;
    if (c.left == 1) {
      EXPECT_EQ(f.record->At(0).pressure, 0) << c.name;
    }
  }
}

TEST(InkRecord, PressureSeenIsReportedOnceAndOnlyForPressurePackets) {
  Fixture f;
  // The packet has no pressure of its own, so 0.9 is ignored and the middle value 0.5 stored.
  f.record->AddPacket({1, 2}, false, 0.9);
  EXPECT_FALSE(f.record->PressureSeen());
  EXPECT_FLOAT_EQ(f.record->At(0).pressure, 0.5f);
  f.record->AddPacket({3, 4}, true, 0.0);
  EXPECT_TRUE(f.record->PressureSeen());
  EXPECT_FLOAT_EQ(f.record->At(1).pressure, kLeastPenPressure);
  f.Take(InkTakeMode::kDuring);
  EXPECT_TRUE(f.pressure);
  EXPECT_EQ(f.count, 2);
  // The first take handed the flag over and cleared it, so a second one with no new packet answers
  // false.
  f.Take(InkTakeMode::kDuring);
  EXPECT_FALSE(f.pressure);
}

TEST(FeedTabletEvent, AStrokeOfTabletEventsBecomesPointsAndASeparator) {
  testing::EnsureWidgetApplication();
  QPointingDevice pen(QStringLiteral("pen"), 1, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 1);
  // As in Qt, a move names no button as its cause; the held ones are in buttons, which tells
  // drawing from hovering.
  auto event = [&pen](QEvent::Type type, QPointF at, qreal pressure, Qt::MouseButtons buttons) {
    return QTabletEvent(type, &pen, at, at, pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                        type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, buttons);
  };
  InkRecord record;
  EXPECT_FALSE(FeedTabletEvent(record, event(QEvent::TabletMove, {5, 5}, 0, Qt::NoButton)));  // hovering
  EXPECT_TRUE(FeedTabletEvent(record, event(QEvent::TabletPress, {10, 20}, 0.0, Qt::LeftButton)));
  EXPECT_TRUE(FeedTabletEvent(record, event(QEvent::TabletMove, {11, 22}, 0.5, Qt::LeftButton)));
  EXPECT_TRUE(FeedTabletEvent(record, event(QEvent::TabletMove, {12, 24}, 1.0, Qt::LeftButton)));
  EXPECT_TRUE(FeedTabletEvent(record, event(QEvent::TabletRelease, {12, 24}, 0, Qt::NoButton)));
  // Press, two moves and the release's separator; the hovering move left nothing.
  ASSERT_EQ(record.Count(), 4);
  EXPECT_EQ(record.At(0).x, 10);
  EXPECT_EQ(record.At(0).y, 20);
  EXPECT_FLOAT_EQ(record.At(0).pressure, kLeastPenPressure);
  EXPECT_FLOAT_EQ(record.At(1).pressure, 0.25f);
  EXPECT_FLOAT_EQ(record.At(2).pressure, 0.5f);
  EXPECT_EQ(record.At(3).pressure, 0);
  EXPECT_EQ(record.StrokeEnds(), 1);
  EXPECT_TRUE(record.PressureSeen());
}

}  // namespace
}  // namespace vgp
