#pragma once
// A styled-text button bound to an object picked for a dialog field: it shows
// the object's caption on a light red focus tint, and is never smaller than
// the place it was put in.

#include <QRect>

#include "VGPCore/construction/sketch/gobj.h"
#include "dialogs/widgets/mfs_button.h"

namespace vgp {

inline constexpr ColorRef kObjectFocusColour = 0xD0D0FF;
inline constexpr int32_t kObjectCaptionSize = 13;
// Values and measurements show their value label (the unions of types never
// count as values).
inline constexpr int32_t kMeasuredValueGenus = 28;

// Caption modes.
enum ObjectCaptionMode : int32_t {
  kCaptionNameOrValue = 0,
  kCaptionConstruction = 1,
  kCaptionFunction = 2,
};

class CMFSGObjWnd final : public CMfsButton {
  Q_OBJECT
 public:
  // Takes the control's place (the control is hidden); objectSlot is the
  // owner's slot of the picked object, null when none.
  CMFSGObjWnd(QWidget* control, GObj** objectSlot, int32_t captionMode, int32_t themed);

  // The caption of the slot's object; nothing without an object, so the old
  // caption stays.
  void RefreshCaption();
  void ClearObject();
  QSize GetContentSize() override;
  QRect AttachedRect() const { return attachedRect_; }

 private:
  QRect attachedRect_;
  GObj** objectSlot_;
  int32_t captionMode_;
};

// Whether an object shows its value label rather than its name.
bool ShowsValueLabel(const GObj* object);

}  // namespace vgp
