// Opening the Text menu and refilling the format bar's font combo with 1,000
// installed fonts, ten of them used lately (the recent list keeps the last
// six). The menu's opening is the refresh that runs as it is about to show:
// recent section, style items, font items and the current font's check,
// then the pop-up laid out and shown.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QMenu>
#include <string>

#include "VGPCore/text/captions/recent_fonts.h"
#include "app/frame/bars/format_bar.h"
#include "app/frame/commands/font_menu.h"
#include "app/frame/commands/text_style_commands.h"
#include "platform/drawing/system_font_list.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int kInstalledFonts = 1000;
constexpr int kRecentUses = 10;

// The installed fonts for the length of one benchmark, the previous list and
// recent fonts put back afterwards.
class ThousandFonts {
 public:
  ThousandFonts() : saved_(SystemFonts()) {
    SystemFonts().Reset(0);
    for (int i = 0; i < kInstalledFonts; ++i) {
      FontRecord record;
      const std::string name = "Family " + std::to_string(1000 + i);
      record.name.assign(name.begin(), name.end());
      record.fontType = (i % 3 == 0) ? 4 : 0;
      SystemFonts().AddEnumerated(record);
    }
    RecentFontList_Clear();
    for (int i = 0; i < kRecentUses; ++i) {
      const int32_t font = 1 + i * 97;
      RecentFontList_Touch(SystemFonts()[font].name, font, font);
    }
  }
  ~ThousandFonts() {
    RecentFontList_Clear();
    SystemFonts() = saved_;
  }
  ThousandFonts(const ThousandFonts&) = delete;
  ThousandFonts& operator=(const ThousandFonts&) = delete;

 private:
  SystemFontList saved_;
};

void BM_OpenTextMenu1000Fonts(benchmark::State& state) {
  EnsureQtApplication();
  ThousandFonts fonts;
  QMenu menu;
  const auto handler = [](uint32_t) {};
  for (uint32_t command = kPlainTextCommand; command <= kSmallerCommand; ++command)
    menu.addAction(QString::number(command))->setData(command);
  menu.addSeparator();
  BuildFontMenu(&menu, handler);
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &handler] { RefreshTextMenu(&menu, handler); });
  for (auto _ : state) {
    menu.popup(QPoint(0, 0));
    menu.hide();
  }
  state.counters["items"] = static_cast<double>(menu.actions().size());
}
BENCHMARK(BM_OpenTextMenu1000Fonts)->Unit(benchmark::kMillisecond);

void BM_RefillFontCombo1000Fonts(benchmark::State& state) {
  EnsureQtApplication();
  ThousandFonts fonts;
  CFormatBar bar(nullptr, [](uint32_t) {});
  for (auto _ : state) {
    bar.RefillFontList();
    benchmark::DoNotOptimize(bar.FontBox()->count());
  }
  state.counters["items"] = static_cast<double>(bar.FontBox()->count());
}
BENCHMARK(BM_RefillFontCombo1000Fonts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
