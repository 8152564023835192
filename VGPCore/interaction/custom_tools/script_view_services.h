#pragma once
// What the script model asks of the script view: showing a script's lines and
// comment, refilling and redrawing the step list, keeping a line in sight,
// the view's title and visibility, and the comment the user typed. The plain
// set stands for a program without the view: it only remembers whether the
// view would be shown. The shell installs its view's.

#include <cstdint>
#include <string>

namespace vgp {

class ScriptViewServices {
 public:
  virtual ~ScriptViewServices() = default;

  // Whether a view window exists at all.
  virtual bool Exists() { return false; }
  virtual bool IsVisible() { return visible_; }
  virtual void Show(bool show) { visible_ = show; }
  virtual void SetTitle(const std::u16string& title) { (void)title; }
  // The comment field's text.
  virtual std::u16string CommentText() { return {}; }
  // A script of lineCount lines (0: none) with its comment.
  virtual void ShowScript(int32_t lineCount, const std::u16string& comment) {
    (void)lineCount;
    (void)comment;
  }
  // The lines changed in number or order.
  virtual void FillStepList(int32_t lineCount) { (void)lineCount; }
  // The prompt, the step buttons or the lines' marks changed.
  virtual void UpdateStepControls() {}
  // Scrolls so that line n (from 1) shows.
  virtual void ScrollStepIntoView(int32_t line) { (void)line; }

 private:
  bool visible_ = false;
};

ScriptViewServices& ScriptView();
// Installs a set (not owned); nullptr puts the plain one back.
void InstallScriptViewServices(ScriptViewServices* services);

}  // namespace vgp
