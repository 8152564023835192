#pragma once
// The dialog templates compiled into the program, read without any window system:
// the dialog framework builds its dialogs and property pages from them. Geometry is
// in dialog units where the template gives it; otherwise the framework lays the
// controls out at run time from their order and hints.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vgp {

enum class DialogControlKind : uint8_t {
  kButton,
  kCheckBox,
  kRadio,
  kGroupBox,
  kStatic,
  kEdit,
  kComboBox,
  kListBox,
  kTrackbar,
  kOwnerDraw,  // an owner-drawn button
  kProgress,
};

enum DialogControlStyle : uint32_t {
  kControlDefault = 1u << 0,  // the default push button
  kControlHidden = 1u << 1,
  kControlDisabled = 1u << 2,
  kControlThreeState = 1u << 3,
  kControlAuto = 1u << 4,  // an automatic check box or radio button
  kControlMultiline = 1u << 5,
  kControlReadOnly = 1u << 6,
  kControlSorted = 1u << 7,
  kControlDropDown = 1u << 8,      // a combo box with an edit field
  kControlDropDownList = 1u << 9,  // a combo box without one
  kControlOwnerDrawFixed = 1u << 10,
  kControlOwnerDrawVariable = 1u << 11,
  kControlHasStrings = 1u << 12,
  kControlMultiSelect = 1u << 13,
  kControlNotify = 1u << 14,
  kControlWantReturn = 1u << 15,
  kControlAutoVScroll = 1u << 16,
  kControlCenter = 1u << 17,
  kControlIcon = 1u << 18,
  kControlBitmap = 1u << 19,
  kControlNoIntegralHeight = 1u << 20,
  kControlMenuButton = 1u << 21,  // the dialog attaches a drop-down menu button
  kControlStyledText = 1u << 22,  // the dialog attaches a styled-text button
};

enum DialogStyle : uint32_t {
  kDialogChild = 1u << 0,
  kDialogClipChildren = 1u << 1,
  kDialogResizable = 1u << 2,
  kDialogSizeGrip = 1u << 3,
  kDialogPage = 1u << 4,  // a property page
  kDialogBar = 1u << 5,   // a dialog bar
  kDialogPopup = 1u << 6,
  kDialogSysMenu = 1u << 7,
};

struct DialogRect {
  int16_t x = 0, y = 0, w = 0, h = 0;
};

struct DialogControlTemplate {
  int32_t id = -1;
  DialogControlKind kind = DialogControlKind::kStatic;
  uint32_t style = 0;
  std::optional<std::u16string_view> text;
  bool written = false;                // the text was written for us rather than quoted
  std::optional<DialogRect> geometry;  // dialog units
  std::optional<int32_t> in_group;     // layout hint: lies inside this group box
  bool beside = false;                 // layout hint: on the row of the control before it
  // Layout hint: in the same place as the earlier control with this id (the
  // two are shown one at a time).
  std::optional<int32_t> over;
};

struct DialogTemplate {
  uint16_t id = 0;
  std::optional<std::u16string_view> title;
  bool title_written = false;
  uint16_t font_size = 0;  // 0: the framework's font
  std::u16string_view font_face;
  std::optional<DialogRect> geometry;  // dialog units
  bool has_position = false;           // geometry gives a position besides the size
  uint32_t style = 0;
  std::vector<DialogControlTemplate> controls;  // in tab order

  // The first control with that id, or null.
  const DialogControlTemplate* Find(int32_t id) const;
};

std::optional<DialogTemplate> LoadDialogTemplate(uint16_t id);
std::vector<uint16_t> DialogTemplateIds();

}  // namespace vgp
