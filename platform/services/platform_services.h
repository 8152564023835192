#pragma once
// What the core needs of the machine outside the windows: the clock, beeps,
// the system's narrow code page, the processor count, new threads, and the
// desktop's window colour, resolution and installed faces. The program
// installs the Qt implementation at start-up; tests install a recording fake,
// so the core runs headless and deterministic.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

namespace vgp {

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  // The raw clock: a counter and its frequency in counts per second, or a
  // frequency of 0 when the counter already counts milliseconds.
  virtual int64_t ReadClockCounter() = 0;
  virtual int64_t ClockCounterFrequency() = 0;
  // Milliseconds since the system started, 32 bits (seeds the shared random
  // generator).
  virtual uint32_t GetTickCount() = 0;

  // A warning beep of the given kind (0 the default sound).
  virtual void MessageBeep(unsigned kind) = 0;

  // The code page that stands for the system's narrow text.
  virtual uint32_t SystemCodePage() = 0;

  // Suspends the calling thread; a fake clock advances instead.
  virtual void Sleep(int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  virtual unsigned ProcessorCount() = 0;
  // Every thread that the program starts itself starts here.
  virtual std::thread StartThread(std::function<void()> body) = 0;

  // What the preference defaults ask of the desktop. The answers here serve
  // a machine without one: a white window background, 96 dots per inch and
  // no font list.
  // The system's window background colour (red in the low byte).
  virtual uint32_t WindowColor() { return 0xFFFFFF; }
  // The screen's horizontal resolution in dots per inch.
  virtual int32_t ScreenDotsPerInch() { return 96; }
  // The font list's index of an installed face (compared without regard to
  // case), or 0 when the face is not installed.
  virtual int32_t FindFontIndexByName(std::u16string_view face) {
    (void)face;
    return 0;
  }
};

// The services in force: the installed ones, else a plain built-in set that
// uses the steady clock, stays silent and starts ordinary threads.
PlatformServices& Platform();
// Installs services (not owned); nullptr goes back to the built-in set.
void InstallPlatformServices(PlatformServices* services);

// The clock in ticks of the counter.
int64_t GetClockTicks();
// A duration in ticks: (ms x frequency + 500) / 1000, or ms for a millisecond counter.
int64_t MillisecondsToTicks(int64_t ms);
// Adds a duration in milliseconds to a clock value.
void MillisecondsToTicks(int64_t& value, int64_t ms);
// The clock value ms milliseconds from now.
int64_t DeadlineAfter(int64_t ms);
// Suspends the calling thread for ms milliseconds (none for 0 or less).
void SleepMilliseconds(int64_t ms);
// True once the clock has reached the deadline (compared as signed 64-bit
// numbers); a deadline of 0 has always passed.
bool DeadlinePassed(int64_t deadline);

// The font list's index of the first face of a "|"-separated list that is
// installed, or 0 when none is.
int32_t FirstInstalledFace(std::u16string_view faces);

// The encoding number of the system's narrow code page (3 when the table has
// no row for it).
int GetDefaultTextEncoding();

}  // namespace vgp
