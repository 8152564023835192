// The caption of a picked object on a styled-text button.

#include "dialogs/widgets/mfs_object_button.h"

#include <algorithm>

#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/text/captions/info/info_captions.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/value_caption.h"

namespace vgp {

// Turns the object in the owner's slot into a button caption: a value label or a name, a
// construction text, or a function text, depending on the caption mode. The constructor takes over
// a control's place but builds no caption; RefreshCaption does that, reading the slot afresh at
// each call, so the slot must outlive the button. ClearObject empties the owner's slot as well as
// the caption.
bool ShowsValueLabel(const GObj* object) {
  if (!object || object->genus >= RawValue(kFirstUnionGenus)) return false;
  return GenusIsA(GenusRow{object->genus}, GenusRow{kMeasuredValueGenus});
}

CMFSGObjWnd::CMFSGObjWnd(QWidget* control, GObj** objectSlot, int32_t captionMode, int32_t themed)
    : CMfsButton(themed, control ? control->parentWidget() : nullptr),
      objectSlot_(objectSlot),
      captionMode_(captionMode) {
  if (control) {
    attachedRect_ = control->parentWidget() ? control->geometry() : control->rect();
    setGeometry(control->geometry());
    setObjectName(control->objectName());
    control->hide();
  }
  SetFocusColour(kObjectFocusColour);
  SetFontOverride(1);
  SetSizeOverride(kObjectCaptionSize);
}

void CMFSGObjWnd::RefreshCaption() {
  GObj* object = objectSlot_ ? *objectSlot_ : nullptr;
  if (!object) return;
  if (captionMode_ == kCaptionNameOrValue) {
    MfsNode* caption = ShowsValueLabel(object) ? BuildValueLabelCaption(object, nullptr)
                                               : BuildObjectNameCaption(object, nullptr, 0, false);
    SetTree(caption);
  }
  if (captionMode_ == kCaptionConstruction) {
    HotLink* links = nullptr;
    // A null caption leaves the old one standing in this mode, while the other two modes pass on
    // whatever was built.
    if (MfsNode* caption = BuildConstructionInfoCaption(object, &links, false, false)) SetLinkedText(links, caption);
  }
  if (captionMode_ == kCaptionFunction) SetTree(BuildParametricFunctionCaption(object));
}

void CMFSGObjWnd::ClearObject() {
  if (objectSlot_) *objectSlot_ = nullptr;
  SetTree(nullptr);
}

QSize CMFSGObjWnd::GetContentSize() {
  const QSize own = CMfsButton::GetContentSize();
  // Width and height are chosen separately: a caption of 80 by 12 in a place of 60 by 20 gives 80
  // by 20.
  return {std::max(own.width(), attachedRect_.width()), std::max(own.height(), attachedRect_.height())};
}

}  // namespace vgp
