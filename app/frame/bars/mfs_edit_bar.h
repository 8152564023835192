#pragma once
// The math-notation bar ("符号表示法"): accents, templates, brackets and
// symbols for the styled text being edited in place. It only sends its
// commands; the main window carries them out and shows, hides and places
// the bar. The symbols button opens its pop-up as soon as it is pressed.

#include <cstdint>
#include <functional>

#include "app/frame/image_list_toolbar.h"

class QToolButton;

namespace vgp {

inline constexpr int kMathBarId = 59397;

class CMfsEditBar : public CImageListToolBar {
  Q_OBJECT
 public:
  CMfsEditBar(QWidget* parent, std::function<void(uint32_t)> command);
  bool IsCreated() const { return created_; }

  // Set by every move of the bar the user makes; the frame's own placement
  // leaves it as it was.
  bool Moved() const { return moved_; }
  void SetMoved(bool moved) { moved_ = moved; }
  // The buttons follow the text edit: enabled while one is open, the
  // accents checked when they match its style.
  void RefreshStates();
  QToolButton* ButtonOf(uint32_t command) const;

 protected:
  void moveEvent(QMoveEvent* event) override;

 private:
  void Run(uint32_t command);

  std::function<void(uint32_t)> command_;
  bool moved_ = false;
  bool created_ = false;
};

CMfsEditBar* MathBarOf(QWidget* window);

}  // namespace vgp
