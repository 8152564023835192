#pragma once
// The machine's services on Qt and the C++ runtime.

#include <QElapsedTimer>

#include "platform/services/platform_services.h"

namespace vgp {

class QtPlatformServices final : public PlatformServices {
 public:
  QtPlatformServices();
  int64_t ReadClockCounter() override;
  int64_t ClockCounterFrequency() override;
  uint32_t GetTickCount() override;
  void MessageBeep(unsigned kind) override;
  uint32_t SystemCodePage() override;
  unsigned ProcessorCount() override;
  std::thread StartThread(std::function<void()> body) override;
  uint32_t WindowColor() override;
  int32_t ScreenDotsPerInch() override;
  // The system font list filled at start-up.
  int32_t FindFontIndexByName(std::u16string_view face) override;

 private:
  QElapsedTimer clock_;
};

}  // namespace vgp
