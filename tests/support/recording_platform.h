#pragma once
// A deterministic machine for the core's tests: a clock that moves only when
// told, counted beeps, a fixed code page and processor count, counted threads.

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/platform_services.h"

namespace vgp::testing {

class RecordingPlatform : public PlatformServices {
 public:
  // The clock counts in units of `frequency` per second (0: milliseconds).
  int64_t now = 0;
  int64_t frequency = 0;
  uint32_t tickCount = 0;
  uint32_t codePage = 936;
  unsigned processors = 4;
  uint32_t windowColor = 0xFFFFFF;
  int32_t dotsPerInch = 96;
  // The installed faces; entry i has the font-list index i + 1.
  std::vector<std::u16string> fonts;

  std::vector<unsigned> beeps;
  // The durations asked of Sleep; sleeping advances the clock instead.
  std::vector<int64_t> sleeps;
  std::atomic<int> threadsStarted{0};

  void AdvanceMilliseconds(int64_t ms) { now += frequency == 0 ? ms : ms * frequency / 1000; }

  int64_t ReadClockCounter() override { return now; }
  int64_t ClockCounterFrequency() override { return frequency; }
  uint32_t GetTickCount() override { return tickCount; }
  void MessageBeep(unsigned kind) override { beeps.push_back(kind); }
  void Sleep(int64_t ms) override {
    sleeps.push_back(ms);
    if (ms > 0) AdvanceMilliseconds(ms);
  }
  uint32_t SystemCodePage() override { return codePage; }
  unsigned ProcessorCount() override { return processors; }
  std::thread StartThread(std::function<void()> body) override;
  uint32_t WindowColor() override { return windowColor; }
  int32_t ScreenDotsPerInch() override { return dotsPerInch; }
  int32_t FindFontIndexByName(std::u16string_view face) override;
};

// Installs a RecordingPlatform for the life of the object.
class ScopedRecordingPlatform : public RecordingPlatform {
 public:
  ScopedRecordingPlatform() { InstallPlatformServices(this); }
  ~ScopedRecordingPlatform() override { InstallPlatformServices(nullptr); }
  ScopedRecordingPlatform(const ScopedRecordingPlatform&) = delete;
  ScopedRecordingPlatform& operator=(const ScopedRecordingPlatform&) = delete;
};

}  // namespace vgp::testing
