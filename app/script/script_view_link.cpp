// The script model's requests on the live script view.

#include "app/script/script_view_link.h"

#include <QMainWindow>
#include <QPointer>

#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "app/script/script_view.h"

namespace vgp {

namespace {

class ShellScriptViewServices final : public ScriptViewServices {
 public:
  QPointer<CScriptView> view;

  bool Exists() override { return view != nullptr; }
  bool IsVisible() override { return view && view->isVisible(); }
  void Show(bool show) override {
    if (!view || show == view->isVisible()) return;
    if (show) {
      // Shown beside the sketch without taking the keyboard from it.
      view->setAttribute(Qt::WA_ShowWithoutActivating);
      view->show();
      view->raise();
    } else {
      view->hide();
    }
  }
  void SetTitle(const std::u16string& title) override {
    if (view) view->setWindowTitle(QString::fromStdU16String(title));
  }
  std::u16string CommentText() override { return view ? view->CommentText() : std::u16string(); }
  void ShowScript(int32_t lineCount, const std::u16string& comment) override {
    if (view) view->ShowScript(lineCount, comment);
  }
  void FillStepList(int32_t lineCount) override {
    if (view) view->FillStepList(lineCount);
  }
  void UpdateStepControls() override {
    if (view) view->UpdateStepControls();
  }
  void ScrollStepIntoView(int32_t line) override {
    if (view) view->ScrollStepIntoView(line);
  }
};

ShellScriptViewServices g_link;

}  // namespace

void InstallScriptViewLink(CScriptView* view) {
  g_link.view = view;
  InstallScriptViewServices(&g_link);
}

void RemoveScriptViewLink() {
  g_link.view = nullptr;
  InstallScriptViewServices(nullptr);
}

}  // namespace vgp
