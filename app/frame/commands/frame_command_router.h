#pragma once
// The commands the main window carries out itself, beside the core's items
// and the window commands: preferences, the custom colours, the Text menu's
// styles and fonts, the math bar's insertions, accents and symbols, the
// motion controller's buttons, help, stopping every motion, the web-page
// export, print setup, printing and print preview. Each acts on the front
// sketch.

#include <QPointer>
#include <cstdint>
#include <functional>

class QWidget;

namespace vgp {

class CMainFrame;

class FrameCommandRouter {
 public:
  explicit FrameCommandRouter(CMainFrame* frame);

  // Runs the command when it is one of these; false for any other id.
  bool Run(uint32_t command);

  // Where the bars come in: the math bar toggled, a motion button, and the
  // widget under which the symbol pop-up opens (the math bar's button).
  void SetMathBarToggle(std::function<void()> toggle) { mathBarToggle_ = std::move(toggle); }
  void SetMotionHandler(std::function<void(uint32_t)> handler) { motionHandler_ = std::move(handler); }
  void SetSymbolAnchor(std::function<QWidget*()> anchor) { symbolAnchor_ = std::move(anchor); }

  // The other-symbols pop-up: 32 symbols in four columns of eight; the
  // chosen symbol goes to the open text edit. Answers the code, 0 when none.
  int32_t ShowSymbolPopup();

 private:
  CMainFrame* frame_;
  std::function<void()> mathBarToggle_;
  std::function<void(uint32_t)> motionHandler_;
  std::function<QWidget*()> symbolAnchor_;
};

// Whether Shift is held now: it keeps the classes' default styles, and asks
// for the advanced preferences.
bool ShiftHeld();

}  // namespace vgp
