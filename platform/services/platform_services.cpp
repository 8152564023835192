// The installed platform services, and the clock and text-encoding helpers built on them.

#include "platform/services/platform_services.h"

#include <atomic>
#include <chrono>

#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Used until the program or a test installs its own: correct, quiet, and free of
// any window system.
class BuiltInServices final : public PlatformServices {
 public:
  // Counts nanoseconds, which holds only together with the frequency of 1'000'000'000 below;
  // change the two as a pair. The steady clock never runs backwards, so a deadline once passed
  // stays passed.
  int64_t ReadClockCounter() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  int64_t ClockCounterFrequency() override { return 1'000'000'000; }
  // The cast keeps the low 32 bits, so the value wraps to 0 after 2^32 ms, about 49.7 days.
  uint32_t GetTickCount() override {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  }
  void MessageBeep(unsigned) override {}
  uint32_t SystemCodePage() override { return 936; }
  unsigned ProcessorCount() override {
    // The runtime may answer 0 when it cannot tell.
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
  }
  std::thread StartThread(std::function<void()> body) override { return std::thread(std::move(body)); }
};

BuiltInServices gBuiltIn;
// The release store pairs with the acquire load in Platform(), so a thread that sees the pointer
// also sees the object's set-up.
std::atomic<PlatformServices*> gInstalled{nullptr};

}  // namespace

PlatformServices& Platform() {
  PlatformServices* s = gInstalled.load(std::memory_order_acquire);
  return s != nullptr ? *s : gBuiltIn;
}

void InstallPlatformServices(PlatformServices* services) { gInstalled.store(services, std::memory_order_release); }

int64_t GetClockTicks() { return Platform().ReadClockCounter(); }

int64_t MillisecondsToTicks(int64_t ms) {
  int64_t frequency = Platform().ClockCounterFrequency();
  if (frequency == 0) return ms;
  // The 500 rounds to the nearest tick: at 32,768 counts per second, 1 ms gives 33,268 / 1000 =
  // 33. The product ms * frequency must fit in 64 bits.
  return (ms * frequency + 500) / 1000;
}

void MillisecondsToTicks(int64_t& value, int64_t ms) { value += MillisecondsToTicks(ms); }

int64_t DeadlineAfter(int64_t ms) { return GetClockTicks() + MillisecondsToTicks(ms); }

void SleepMilliseconds(int64_t ms) { Platform().Sleep(ms); }

bool DeadlinePassed(int64_t deadline) { return GetClockTicks() >= deadline; }

int32_t FirstInstalledFace(std::u16string_view faces) {
  PlatformServices& platform = Platform();
  while (true) {
    const size_t bar = faces.find(u'|');
    const std::u16string_view face = faces.substr(0, bar);
    // An empty name, as between the bars of "A||B", is skipped and not looked up.
    if (!face.empty()) {
      const int32_t index = platform.FindFontIndexByName(face);
      if (index != 0) return index;
    }
    // Must come before the remove_prefix: npos + 1 wraps to 0, which would drop nothing and loop
    // forever.
    if (bar == std::u16string_view::npos) return 0;
    faces.remove_prefix(bar + 1);
  }
}

int GetDefaultTextEncoding() { return EncodingOfSystemCodePage(Platform().SystemCodePage()); }

}  // namespace vgp
