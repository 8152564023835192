// Action buttons: the record, its creation and release, face and keys.

#include "VGPCore/kinds/buttons/button_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/buttons/button_record.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {
namespace {

constexpr int32_t kToolOrScriptContext = 5;
constexpr int32_t kButtonAppearanceClass = 3;
// A button's label is its caption from the first level a new object gets
// (1) on, and the face is drawn around it: measured from level 3 only, a new
// button's face stayed empty with its caption drawn beside it, since raising
// the level later leaves the same text and so no new layout.
constexpr int32_t kMinimumMeasuredLevel = 1;
// The button face metrics' slots.
enum FaceMetric { kInsetAcross = 0, kInsetDown, kShadowAcross, kShadowDown, kFrameWidth, kBevelFirst, kBevelSecond };

// Genera a target must have.
constexpr int32_t kAnyObjectGenus = 1;
constexpr int32_t kMeasuredValueGenus = 18;
constexpr int32_t kButtonGenus = 20;

constexpr uint32_t kLegacyModeBits = 0xF0000000u;
constexpr uint32_t kLegacySpeedMask = 0x3;
// Medium speed, forward.
constexpr uint32_t kDefaultLegacyWord = 1;
constexpr double kSpeedClasses[3] = {1.0, 3.0, 5.0};
constexpr double kDefaultHigh = 100.0;
enum SettingWord { kFlagsWord = 0, kSpeedWord = 1, kPeriodWord = 2, kLowWord = 3, kHighWord = 4 };
// One setting is 8 words of 4 bytes, 32 bytes in all, counted here in list items because the block
// is a pointer list: with 8-byte items that makes 4 items per target.
constexpr size_t kBlockItemsPerSetting = kAnimationSettingWords * sizeof(uint32_t) / kArenaWordBytes;

ButtonCaptionRoutine g_captionRoutine = nullptr;

int32_t CreationContext() {
  const Sketch* sketch = CurrentSketch();
  return sketch ? sketch->creationContext : 0;
}

size_t TargetCount(const GObj* object) { return PointerList_Count(object->parents); }

}  // namespace

char16_t* Button_CopyText(std::u16string_view text) {
  auto* copy = static_cast<char16_t*>(CoreAlloc((text.size() + 1) * sizeof(char16_t)));
  if (!copy) return nullptr;
  std::copy(text.begin(), text.end(), copy);
  copy[text.size()] = 0;
  return copy;
}

void Button_FreeText(char16_t* text) { CoreFree(text); }

// The copy is made before the old text is released, so a failed allocation changes nothing and the
// given view may even point into the button's present link text.
bool Button_SetLinkText(ButtonObject* button, std::u16string_view text) {
  char16_t* copy = Button_CopyText(text);
  if (!copy) return false;
  Button_FreeText(button->linkText);
  button->linkText = copy;
  return true;
}

void AnimationSettingFromLegacy(uint32_t word, uint32_t* setting) {
  std::fill(setting, setting + kAnimationSettingWords, 0u);
  setting[kFlagsWord] = word & kLegacyModeBits;
  setting[kSpeedWord] = PackFloat32(kSpeedClasses[std::min<uint32_t>(word & kLegacySpeedMask, 2)]);
  setting[kHighWord] = PackFloat32(kDefaultHigh);
}

// Picks the speed class nearest to the stored speed; the strict comparison leaves a tie with the
// slower class, so 2.0 gives index 0 and 4.0 gives index 1. Period, low and high have no place in
// the old word, so converting there and back resets them to the defaults.
uint32_t AnimationSettingToLegacy(const uint32_t* setting) {
  const double speed = UnpackFloat32(setting[kSpeedWord]);
  uint32_t nearest = 0;
  for (uint32_t i = 1; i < 3; ++i) {
    if (std::fabs(kSpeedClasses[i] - speed) < std::fabs(kSpeedClasses[nearest] - speed)) nearest = i;
  }
  return (setting[kFlagsWord] & kLegacyModeBits) | nearest;
}

// Counts whole settings only and returns a pointer straight into the parameter block, so writes
// through it change the button itself. Button_EnsureAnimationSettings may replace that block,
// after which an earlier pointer must not be used.
uint32_t* Button_AnimationSettings(GObj* object, size_t* count) {
  *count = 0;
  const ButtonObject* button = ButtonOf(object);
  if (!button || button->type != kAnimateButton || object->parameterBlock == 0) return nullptr;
  *count = PointerList_Count(object->parameterBlock) / kBlockItemsPerSetting;
  return *count ? static_cast<uint32_t*>(PointerList_Data(object->parameterBlock)) : nullptr;
}

// Tells the block's form by its item count against the number of targets: the full count is kept
// as it is, one item per target is converted, and any other count is replaced by defaults. False
// means that there was no memory for the new block; the object then still has its old one.
bool Button_EnsureAnimationSettings(GObj* object) {
  const size_t targets = TargetCount(object);
  const size_t items = PointerList_Count(object->parameterBlock);
  if (object->parameterBlock != 0 && items == targets * kBlockItemsPerSetting) return true;
  // Old documents keep one word per target.
  const bool legacy = object->parameterBlock != 0 && items == targets;
  std::vector<uint32_t> old;
  for (size_t i = 0; legacy && i < targets; ++i) {
    old.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(PointerList_At(object->parameterBlock, i))));
  }
  ListHandle block = 0;
  const size_t wanted = targets * kBlockItemsPerSetting;
  if (targets > 0 && !PointerList_AllocCounted(wanted, &block, wanted)) return false;
  auto* words = targets ? static_cast<uint32_t*>(PointerList_Data(block)) : nullptr;
  for (size_t i = 0; i < targets; ++i) {
    AnimationSettingFromLegacy(legacy ? old[i] : kDefaultLegacyWord, words + i * kAnimationSettingWords);
  }
  // The old block goes only after the new one is filled. A detached copy's block is left alone
  // instead of freed; the new block is this object's own, so the flag is cleared with it.
  if (!object->detachedCopy) PointerList_Free(&object->parameterBlock);
  object->parameterBlock = block;
  object->detachedCopy = 0;
  return true;
}

// Fills a record from its creation data and takes over the link text. Without an object there is
// no record to own that text, so it is released here and the call still counts as done. A return
// of 0 means that the object is no button or that its animation settings could not be allocated.
int Button_Init(GObj* object, void* creationData) {
  auto* init = static_cast<ButtonInit*>(creationData);
  if (!object) {
    if (init) {
      Button_FreeText(init->linkText);
      init->linkText = nullptr;
    }
    return 1;
  }
  ButtonObject* button = ButtonOf(object);
  if (!button) return 0;
  const ButtonInit empty;
  const ButtonInit& from = init ? *init : empty;
  button->type = from.type;
  button->reserved = from.reserved;
  button->options = from.options;
  button->optionValue = from.optionValue;
  Button_FreeText(button->linkText);
  button->linkText = from.linkText;
  // Ownership has moved to the record; clearing the pointer keeps whoever disposes of the creation
  // data from freeing the text a second time.
  if (init) init->linkText = nullptr;
  button->runCount = 0;
  button->shortcutKey = 0;
  button->chainLink = nullptr;
  button->runningLink = kNotRunning;
  button->home = CurrentSketch();
  button->deadline = 0;
  button->player = nullptr;
  button->pageOrStep = 0;
  if (button->type == kAnimateButton && !Button_EnsureAnimationSettings(object)) return 0;
  // Comes after options and pageOrStep are set, because the mapping reads the first as a page
  // index and overwrites the second.
  if (button->type == kPageLinkButton) Button_MapPastedPage(button);
  if (!init || !init->hasPosition || CreationContext() == kToolOrScriptContext) {
    const SketchPoint at = DefaultPositionForKind(kButtonKind);
    button->x = at.x;
    button->y = at.y;
  } else {
    button->x = from.x;
    button->y = from.y;
  }
  // Bounds have 16-bit edges, so a corner at x = 40000 is held at 30000, while the record's own x
  // keeps 40000. The box starts empty, with both corners at that point; Button_Layout later moves
  // only the right and bottom edges.
  const int16_t x = static_cast<int16_t>(std::clamp(button->x, -30000, 30000));
  const int16_t y = static_cast<int16_t>(std::clamp(button->y, -30000, 30000));
  object->bounds = Rect16{x, y, x, y};
  object->defined = 1;
  return 1;
}

void Button_Destroy(GObj* object) {
  ButtonObject* button = ButtonOf(object);
  if (!button) return;
  Button_FreeText(button->linkText);
  button->linkText = nullptr;
}

// Works from the bounds' top-left, which it does not move: the face offsets come from the metrics
// and the caption's size, then the bounds reach past the face by the shadow. A label below the
// measured level counts as 0 by 0, leaving a face of frame and bevels alone.
void Button_Layout(GObj* object) {
  ButtonObject* button = ButtonOf(object);
  if (!button) return;
  int32_t w = 0, h = 0;
  if (object->label.level >= kMinimumMeasuredLevel) {
    ObjectKindServicesInUse().DrawObjectLabel(object, nullptr, 0, 0, true, 1.0f);
    w = std::max<int32_t>(object->labelWidth, 0);
    h = std::max<int32_t>(object->labelHeight, 0);
  }
  const int32_t* m = CurrentViewMetrics().buttonFace;
  button->face[0] = static_cast<int16_t>(m[kInsetAcross]);
  button->face[1] = static_cast<int16_t>(m[kInsetDown]);
  // With an inset of 2, a frame width of 1, a second bevel of 3 and a caption 40 wide, the right
  // edge lies at 2 + 2 + 3 + 40 = 47 from the bounds' left.
  button->face[2] = static_cast<int16_t>(m[kInsetAcross] + 2 * m[kFrameWidth] + m[kBevelSecond] + w);
  button->face[3] = static_cast<int16_t>(m[kInsetDown] + m[kBevelSecond] + 2 * m[kBevelFirst] + h);
  object->bounds.right =
      static_cast<int16_t>(std::min(object->bounds.left + button->face[2] + m[kShadowAcross], 30000));
  object->bounds.bottom = static_cast<int16_t>(std::min(object->bounds.top + button->face[3] + m[kShadowDown], 30000));
}

void Button_DrawScaled(GObj* object, GraphicsPort* port) {
  ButtonObject* button = ButtonOf(object);
  if (!button || !port) return;
  const Rect16 bounds = object->bounds;
  int16_t face[4];
  std::copy(std::begin(button->face), std::end(button->face), face);
  // The corner goes where the output puts it; the size comes from laying the
  // face out again with the metrics the output has rescaled.
  const SketchPoint corner = OutputTransform_Apply16(CurrentOutputTransform(port), {bounds.left, bounds.top});
  object->bounds = Rect16{corner.x, corner.y, corner.x, corner.y};
  const int16_t labelWidth = object->labelWidth, labelHeight = object->labelHeight;
  // The caption keeps the screen's layout until told otherwise, and a face
  // measured on it would be the screen's size amid the output's larger type.
  if (object->label.tree) MarkMfsTreeDirty(object->label.tree);
  Button_Layout(object);
  DrawWithKindRoutine(object, port);
  // The screen's hit test and drawing go on with the screen's face and caption.
  object->bounds = bounds;
  std::copy(std::begin(face), std::end(face), button->face);
  object->labelWidth = labelWidth;
  object->labelHeight = labelHeight;
  // The tree now holds the output's layout, so it is marked again to be laid out afresh for the
  // screen.
  if (object->label.tree) MarkMfsTreeDirty(object->label.tree);
}

// The face is stored relative to the bounds, so it follows when they move; the shadow, which only
// the bounds include, does not count.
bool Button_HitTestFace(const GObj* object, SketchPoint point) {
  const ButtonObject* button = ButtonOf(object);
  if (!button) return false;
  const int32_t left = object->bounds.left + button->face[0], top = object->bounds.top + button->face[1];
  const int32_t right = object->bounds.left + button->face[2], bottom = object->bounds.top + button->face[3];
  return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

bool IsValidShortcutKey(char16_t character) {
  return character != 0 && character != u' ' && character != u'!' && character != u'+' && character != u'-';
}

bool Button_SetShortcutKey(char16_t character, GObj* object) {
  ButtonObject* button = ButtonOf(object);
  if (!button || object->label.level != kLabelLevelUser || !IsValidShortcutKey(character)) return false;
  button->shortcutKey = character;
  return true;
}

void Button_ClearShortcutKey(GObj* object) {
  if (ButtonObject* button = ButtonOf(object)) button->shortcutKey = 0;
}

void Button_SetPressed(GObj* object, bool pressed) { SetObjectDrawFlag(object, kDrawFlagPressedInverted, pressed); }

// For a move button, targets at odd places that are not points must be measured values, while
// those at even places may keep their own genus; a point is accepted at either. Returning a
// target's own genus makes the requirement one it already meets.
int32_t Button_ParentGenus(const GObj* object, int32_t n) {
  const ButtonObject* button = ButtonOf(object);
  if (!button) return kAnyObjectGenus;
  const GObj* target = static_cast<const GObj*>(PointerList_At(object->parents, static_cast<size_t>(n)));
  const bool isPoint = target && target->kind == kPointKind;
  switch (button->type) {
    case kHideButton:
    case kShowButton:
      return kAnyObjectGenus;
    case kAnimateButton:
      return isPoint ? kPointGenus : (target ? target->genus : kAnyObjectGenus);
    case kMoveButton:
      if (isPoint) return kPointGenus;
      return (n % 2 == 0) ? (target ? target->genus : kAnyObjectGenus) : kMeasuredValueGenus;
    case kScrollButton:
      return kPointGenus;
    case kPresentationButton:
      return kButtonGenus;
    case kSoundButton:
    case kTwoSoundButton:
      return kFunctionGenus;
    default:
      return kAnyObjectGenus;
  }
}

void SetButtonCaptionRoutine(ButtonCaptionRoutine routine) { g_captionRoutine = routine; }

bool Button_Caption(const GObj* button, std::u16string& text) {
  return ButtonOf(button) && g_captionRoutine && g_captionRoutine(button, text);
}

void RegisterButtonKind() {
  KindOperations button;
  button.instanceSize = sizeof(ButtonObject);
  button.init = &Button_Init;
  button.destroy = &Button_Destroy;
  button.refreshLayout = &Button_Layout;
  button.drawScaled = &Button_DrawScaled;
  // The whole box is hit, as for other boxes: the coloured handle at its left
  // selects and drags it, only a press on the face (hit flag 0x4) runs it.
  button.hitTest = &GObj_HitTestBounds;
  button.transferClassData = &Button_TransferClassData;
  button.writeHook = &Button_WriteHook;
  RegisterKindOperations(KindId{kButtonKind}, button);
  // Laying a button's caption out sizes its face.
  SetCaptionLayoutRoutine(kButtonAppearanceClass, &Button_Layout);
}

}  // namespace vgp
