// Opening the preferences sheet with every page built from its template and
// the first one loaded, and opening the font dialog over 500 installed fonts
// (its font list filled, its size list and boxes loaded).

#include <benchmark/benchmark.h>

#include <string>

#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/preferences/preferences_run.h"
#include "VGPCore/text/captions/recent_fonts.h"
#include "dialogs/fonts/font_dialog.h"
#include "dialogs/preferences/pref_dlg.h"
#include "platform/drawing/system_font_list.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int kInstalledFonts = 500;

void BM_OpenPreferencesSheetAllPages(benchmark::State& state) {
  EnsureQtApplication();
  PreferencesRunState& run = PreferencesRun();
  const PreferencesRecord saved = run.working;
  Prefs_SetDefaults(run.working, true);
  run.systemUnit = run.working.sketch.distanceUnit;
  // Every group gathered: the sheet builds all seven pages.
  PrepareGroupsForSheet(true);
  run.openingPage = 0;
  for (auto _ : state) {
    CPrefDlg sheet(nullptr, &run, false);
    sheet.show();
    benchmark::DoNotOptimize(sheet.PageCount());
    sheet.reject();
  }
  FinishGroups(false);
  run.working = saved;
}
BENCHMARK(BM_OpenPreferencesSheetAllPages)->Unit(benchmark::kMillisecond);

class OpenedFontDialog : public CVgpFontDialog {
 public:
  using CVgpFontDialog::CVgpFontDialog;
  bool Open() { return BuildFromTemplate() && OnInitDialog(); }
};

void BM_OpenFontDialog500Fonts(benchmark::State& state) {
  EnsureQtApplication();
  const SystemFontList saved = SystemFonts();
  SystemFonts().Reset(0);
  for (int i = 0; i < kInstalledFonts; ++i) {
    FontRecord record;
    const std::string name = "Family " + std::to_string(1000 + i);
    record.name.assign(name.begin(), name.end());
    SystemFonts().AddEnumerated(record);
  }
  RecentFontList_Clear();
  for (int32_t font : {17, 230, 401}) RecentFontList_Touch(SystemFonts()[font].name, font, font);
  MfsStyle style;
  style[kStyleFont] = 231;
  style[kStyleSize] = 11;
  for (auto _ : state) {
    TextStyleDialogRecord record{style, u""};
    OpenedFontDialog dialog(nullptr, &record);
    benchmark::DoNotOptimize(dialog.Open());
  }
  RecentFontList_Clear();
  SystemFonts() = saved;
}
BENCHMARK(BM_OpenFontDialog500Fonts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
