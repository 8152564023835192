// The object-properties sheet: opening it on a parameter (object, label,
// value and parameter pages built from their templates and loaded) and on
// an animation button of four targets (its page listing each target's
// description, with the first highlighted), and a
// keystroke in the label of a point that 1,000 segments hang on, from the
// key to the point renamed in the sketch and its dependents' names composed
// again.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/construction/test_point_kind.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/value_records.h"
#include "dialogs/properties/core_group_page.h"
#include "dialogs/properties/prop_dlg.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/qt_program_window.h"
#include "qt_bench_application.h"
#include "qt_dialog_sketch.h"
#include "support/recording_port.h"

namespace vgp::bench {
namespace {

constexpr int kDependents = 1000;
constexpr int kLabelEdit = 1064;

// The sheet's groups go before the sketch they were gathered from.
class SheetBench : public DialogBenchSketch {
 public:
  ~SheetBench() { Properties_FreeGroups(); }
};

int LiveUpdate(void* record, int reason) { return Properties_LiveUpdate(record, reason); }

void OpenPropertySheetOfParameter(benchmark::State& state) {
  SheetBench bench;
  ValueObjectParams params;
  params.tokens = {3};
  uint16_t flags = 0;
  GObj* parameter = CreateFreeValueObject(&params, &flags);
  if (parameter) RecomputeObject(parameter, nullptr, false);
  if (!parameter || !Properties_GatherGroups(parameter, kPropParameter)) {
    state.SkipWithError("no parameter");
    return;
  }
  for (auto _ : state) {
    CPropDlg sheet(false, &PropertySheet(), &LiveUpdate);
    sheet.InitSheet();
    benchmark::DoNotOptimize(sheet.PageCount());
  }
}
BENCHMARK(OpenPropertySheetOfParameter)->Unit(benchmark::kMillisecond);

void OpenPropertySheetOfAnimationButton(benchmark::State& state) {
  SheetBench bench;
  std::vector<GObj*> targets;
  for (int i = 0; i < 3; ++i) targets.push_back(FreePointAt(20 * i, 10));
  ValueObjectParams params;
  params.tokens = {3};
  uint16_t flags = 0;
  GObj* parameter = CreateFreeValueObject(&params, &flags);
  if (parameter) {
    RecomputeObject(parameter, nullptr, false);
    targets.push_back(parameter);
  }
  ButtonInit init;
  init.type = kAnimateButton;
  GObj* button = Make(kButtonRow, targets, &init);
  if (!button || !Properties_GatherGroups(button, kPropAnimateButton)) {
    state.SkipWithError("no animation button");
    return;
  }
  for (auto _ : state) {
    // The page is loaded as it is shown: the sheet opens on it.
    CPropDlg sheet(false, &PropertySheet(), &LiveUpdate);
    sheet.InitSheet();
    benchmark::DoNotOptimize(sheet.ActiveAspect());
  }
  HighlightReferencedObject(nullptr);
}
BENCHMARK(OpenPropertySheetOfAnimationButton)->Unit(benchmark::kMillisecond);

void LabelKeystrokeOfBusyPoint(benchmark::State& state) {
  SheetBench bench;
  GObj* hub = FreePointAt(0, 0);
  SetUserLabel(hub, u"A", false);
  ShowObjectLabel(hub, true, nullptr, false);
  for (int i = 0; i < kDependents; ++i) Make(kSegmentRow, {hub, FreePointAt(10 + i, 20)}, nullptr);
  Properties_GatherGroups(hub, kPropLabel);
  CPropDlg sheet(false, &PropertySheet(), &LiveUpdate);
  sheet.show();
  auto* edit = sheet.PageOfAspect(kPropLabel)
                   ? qobject_cast<QLineEdit*>(sheet.PageOfAspect(kPropLabel)->Control(kLabelEdit))
                   : nullptr;
  if (!edit) {
    state.SkipWithError("no label edit");
    return;
  }
  edit->setFocus();
  edit->end(false);
  int typed = 0;
  for (auto _ : state) {
    // Typing and taking back a letter keeps the name short.
    const bool letter = typed++ % 2 == 0;
    QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_B : Qt::Key_Backspace, Qt::NoModifier,
                    letter ? QStringLiteral("b") : QString());
    QApplication::sendEvent(edit, &press);
    benchmark::DoNotOptimize(hub->label.level);
  }
  sheet.reject();
}
BENCHMARK(LabelKeystrokeOfBusyPoint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
