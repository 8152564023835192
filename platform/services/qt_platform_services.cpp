// The machine's services on Qt and the C++ runtime: clock, beep, code page, processors, threads.

#include "platform/services/qt_platform_services.h"

#include <langinfo.h>

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QThread>
#include <cstring>

#include "platform/drawing/system_font_list.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Linux has no narrow "system code page"; the locale's character set stands in.
// A UTF-8 or plain-ASCII locale says nothing about which narrow encoding the
// user's documents use, so we take the Chinese one that this program's users
// exchange documents in.
uint32_t CodePageOfLocale() {
  struct Known {
    const char* codeset;
    uint32_t codePage;
  };
  static constexpr Known kKnown[] = {
      {"GB2312", 936},        {"GBK", 936},          {"GB18030", 54936},    {"BIG5", 950},
      {"BIG5-HKSCS", 950},    {"EUC-KR", 949},       {"EUC-JP", 932},       {"SHIFT_JIS", 932},
      {"ISO-8859-1", 28591},  {"ISO-8859-2", 28592}, {"ISO-8859-5", 28595}, {"ISO-8859-7", 28597},
      {"ISO-8859-15", 28605}, {"KOI8-R", 20866},     {"KOI8-U", 21866},     {"CP1251", 1251},
      {"CP1252", 1252},
  };
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr) {
    for (const auto& k : kKnown)
      if (strcasecmp(codeset, k.codeset) == 0) return k.codePage;
  }
  return 936;
}

}  // namespace

QtPlatformServices::QtPlatformServices() { clock_.start(); }

int64_t QtPlatformServices::ReadClockCounter() { return clock_.nsecsElapsed(); }

int64_t QtPlatformServices::ClockCounterFrequency() { return 1'000'000'000; }

uint32_t QtPlatformServices::GetTickCount() { return static_cast<uint32_t>(clock_.elapsed()); }

void QtPlatformServices::MessageBeep(unsigned) { QApplication::beep(); }

uint32_t QtPlatformServices::SystemCodePage() {
  static const uint32_t codePage = CodePageOfLocale();
  return codePage;
}

unsigned QtPlatformServices::ProcessorCount() {
  int n = QThread::idealThreadCount();
  return n < 1 ? 1u : static_cast<unsigned>(n);
}

std::thread QtPlatformServices::StartThread(std::function<void()> body) { return std::thread(std::move(body)); }

uint32_t QtPlatformServices::WindowColor() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return PlatformServices::WindowColor();
  const QColor colour = QApplication::palette().color(QPalette::Active, QPalette::Base);
  return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
         static_cast<uint32_t>(colour.blue()) << 16;
}

int32_t QtPlatformServices::ScreenDotsPerInch() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return PlatformServices::ScreenDotsPerInch();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return PlatformServices::ScreenDotsPerInch();
  return static_cast<int32_t>(screen->logicalDotsPerInchX() + 0.5);
}

int32_t QtPlatformServices::FindFontIndexByName(std::u16string_view face) { return SystemFonts().FindByName(face); }

}  // namespace vgp
