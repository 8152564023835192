// A drop in the document options' page list of 200 pages: the page moved in
// the document, the window's 200 page tabs built again (a tab bar as the
// document window has), and the list filled again with the moved page
// selected. The goal is under 50 ms.

#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QTabBar>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/interaction/document_options/document_options_command.h"
#include "dialogs/documents/document_options_dialog.h"
#include "platform/bridge/qt_program_window.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int kPages = 200;

// The document window's tabs, rebuilt on every page operation.
class TabServices final : public DocumentServices {
 public:
  explicit TabServices(QTabBar& tabs) : tabs_(tabs) {}
  // As the document window does: the tabs there are take the new texts.
  void RebuildPageTabs(CoreDocument* document) override {
    while (tabs_.count() > document->pageCount) tabs_.removeTab(tabs_.count() - 1);
    for (int i = 0; i < document->pageCount; ++i) {
      const Sketch* page = GetPage(document, i);
      const QString text = page->title ? QString::fromUtf16(page->title) : QString::number(i + 1);
      if (i < tabs_.count())
        tabs_.setTabText(i, text);
      else
        tabs_.addTab(text);
    }
  }

 private:
  QTabBar& tabs_;
};

class OpenOptions : public CDocOptions {
 public:
  using CDocOptions::CDocOptions;
  bool Init() { return BuildFromTemplate() && OnInitDialog(); }
};

void BM_DropInA200PageList(benchmark::State& state) {
  EnsureQtApplication();
  QMainWindow main;
  main.show();
  SetProgramMainWindow(&main);
  QTabBar tabs;
  TabServices services(tabs);
  InstallDocumentServices(&services);
  CoreDocument* document = nullptr;
  CreateCoreDocument(nullptr, &document);
  for (int i = 0; i < kPages; ++i) AddNewPage(document, kAddPage, nullptr, false, nullptr);
  GoToPage(document, 0);
  SetCurrentSketch(GetPage(document, 0));
  ActivateCurrentSketch();
  {
    DocumentOptionsRecord record;
    OpenOptions dialog(&record, false);
    if (!dialog.Init()) {
      state.SkipWithError("the dialog did not build");
    } else {
      CDocOptListBox* list = dialog.List();
      list->resize(200, 400);
      for (auto _ : state) {
        // The first page goes to the end, as a drop below the last item puts it.
        dialog.MoveEntry(0, kPages - 1);
        benchmark::DoNotOptimize(list->count());
      }
    }
  }
  SetCurrentSketch(nullptr);
  ActivateCurrentSketch();
  CoreDocument_Destroy(document);
  InstallDocumentServices(nullptr);
  SetProgramMainWindow(nullptr);
}
BENCHMARK(BM_DropInA200PageList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
