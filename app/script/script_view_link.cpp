// The script model's requests on the live script view.

#include "app/script/script_view_link.h"

#include <QMainWindow>
#include <QPointer>

#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "app/frame/bars/first_floating_places.h"
#include "app/script/script_view.h"
#include "dialogs/names/script_view_access.h"

namespace vgp {

namespace {

class ShellScriptViewServices final : public ScriptViewServices {
 public:
  QPointer<CScriptView> view;

  bool Exists() override { return view != nullptr; }
  // The first time it shows floating, the view opens near the main window's
  // upper-right corner, where it covers neither the toolbox nor the sketch's
  // top-left; later it opens where the user left it. Placed once shown, when
  // it has the size it shows at.
  void PlaceBesideFrame() {
    if (placed_ || !view->isFloating()) return;
    placed_ = true;
    QWidget* frame = view->parentWidget() ? view->parentWidget()->window() : nullptr;
    if (!frame) return;
    view->move(ScriptViewFirstPlace(frame->frameGeometry(), view->frameGeometry().size()));
  }
  bool placed_ = false;
  bool IsVisible() override { return view && view->isVisible(); }
  void Show(bool show) override {
    if (!view || show == view->isVisible()) return;
    if (show) {
      // Shown beside the sketch without taking the keyboard from it.
      view->setAttribute(Qt::WA_ShowWithoutActivating);
      view->show();
      PlaceBesideFrame();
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
  g_link.placed_ = false;
  InstallScriptViewServices(&g_link);
  // The tool-name dialog's box shows and hides the view at once.
  SetScriptViewAccess(ScriptViewAccess{[] { return g_link.IsVisible(); }, [](bool show) { g_link.Show(show); }});
}

void RemoveScriptViewLink() {
  g_link.view = nullptr;
  InstallScriptViewServices(nullptr);
  SetScriptViewAccess({});
}

}  // namespace vgp
