// Default captions of action buttons and the toggling of hide and show buttons.

#include "VGPCore/text/captions/button_caption.h"

#include <algorithm>
#include <vector>

#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Items of string list 18.
enum CaptionItem : int {
  kHideItem = 0,
  kShowItem = 1,
  kAnimateItem = 2,
  kMoveItem = 4,
  kMovePairItem = 5,
  kScrollItem = 6,
  kLinkItem = 7,
  kLinkToPageItem = 8,
  kHyperlinkItem = 9,
  kSimultaneousItem = 11,
  kSimultaneousOneItem = 12,
  kSequenceItem = 13,
  kSoundItem = 15,
  kTwoSoundItem = 16,
  kFirstModeWordItem = 17,
};
// The link text is cut to this many characters before it goes into the caption.
constexpr size_t kShownLinkLimit = 255;
// Serves both as the level from which a target counts as named and as the level at which its label
// text is asked for.
constexpr int32_t kNamedLevel = 3;

// Null until a reader is set, and page link captions then fall back to the plain link item.
PageTitleReader g_pageTitles = nullptr;

// A button's targets are its parents in their order, so targets[0] in the captions below is the
// first parent.
std::vector<GObj*> Targets(const GObj* button) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(button, &count);
  return std::vector<GObj*>(parents, parents + count);
}

std::u16string TypeName(int32_t genus, bool plural) { return GetTypeNameField(genus, plural ? 1 : 0, 0); }

// How the targets are named: one by its label (above level 2) or type name,
// several by the name of their common type in the plural.
std::u16string TargetsName(const std::vector<GObj*>& targets, bool* namesOne) {
  *namesOne = false;
  if (targets.empty()) return {};
  if (targets.size() == 1) {
    *namesOne = true;
    GObj* only = targets[0];
    if (only->label.level > 2) return std::u16string(GetLabelText(only, only->label.level));
    return TypeName(GetEffectiveGenus(only), false);
  }
  // CommonGenus is folded over all targets, so the plural type name fits every one of them and not
  // just the first.
  GenusRow common{GetEffectiveGenus(targets[0])};
  for (size_t i = 1; i < targets.size(); ++i) common = CommonGenus(common, GenusRow{GetEffectiveGenus(targets[i])});
  return TypeName(RawValue(common), true);
}

// Fills list item `item` with the values as wide text arguments, in order, and gives the expanded
// text up to its terminator. An empty list expands the item without arguments.
std::u16string Expand(int item, std::initializer_list<std::u16string> values, size_t capacity) {
  std::vector<TemplateArgument> arguments;
  // The arguments hold bare pointers into these strings, so the copies must stay in place and
  // unchanged until ExpandTemplateText has run.
  std::vector<std::u16string> kept(values);
  for (const std::u16string& value : kept) {
    TemplateArgument argument;
    argument.kind = TemplateArgument::kWideText;
    argument.wide = value.c_str();
    arguments.push_back(argument);
  }
  // A capacity of 0 still gets one zeroed character, so that reading the buffer back as a
  // terminated string stays within it.
  std::vector<char16_t> out(std::max<size_t>(capacity, 1), 0);
  ExpandTemplateText(out.data(), arguments.data(), GetListString(kButtonCaptionList, item),
                     static_cast<int32_t>(arguments.size()), out.size());
  return std::u16string(out.data());
}

// Passes on the caption alone: the level is dropped, and an empty caption is reported as false.
// The capacity is one above the text limit because it counts the terminator.
bool CaptionRoutine(const GObj* button, std::u16string& text) {
  int32_t level = 0;
  text = Button_CaptionText(&level, const_cast<GObj*>(button), kLabelTextLimit + 1);
  return !text.empty();
}

// The user label's leading word of the other mode, replaced by the new mode's.
bool SwapModeWord(std::u16string& label, int32_t mode) {
  // Words lie in pairs, the hide word first: items 17 and 18, then 19 and 20, and so on. The loop
  // ends at a match or at the first pair with an empty word, so the list needs such an end.
  for (int item = kFirstModeWordItem;; item += 2) {
    const std::u16string hideWord = GetListString(kButtonCaptionList, item);
    const std::u16string showWord = GetListString(kButtonCaptionList, item + 1);
    if (hideWord.empty() || showWord.empty()) return false;
    const std::u16string& from = mode == kHideButton ? showWord : hideWord;
    const std::u16string& to = mode == kHideButton ? hideWord : showWord;
    if (label.starts_with(from)) {
      label.replace(0, from.size(), to);
      return true;
    }
  }
}

}  // namespace

// The level starts as automatic, which also stands for an object that is no button, and changes
// only in the branches whose text speaks of particular targets.
std::u16string Button_CaptionText(int32_t* level, GObj* object, size_t capacity) {
  *level = kLabelLevelAutomatic;
  ButtonObject* button = ButtonOf(object);
  if (!button) return {};
  const std::vector<GObj*> targets = Targets(object);
  bool namesOne = false;
  switch (button->type) {
    case kHideButton:
    case kShowButton:
    case kSoundButton: {
      const std::u16string name = TargetsName(targets, &namesOne);
      if (namesOne) *level = kLabelLevelDefault;
      const int item = button->type == kHideButton ? kHideItem : button->type == kShowButton ? kShowItem : kSoundItem;
      return Expand(item, {name}, capacity);
    }
    case kAnimateButton:
      return Expand(kAnimateItem, {}, capacity);
    case kMoveButton:
    case kTwoSoundButton: {
      // A move button needs exactly two targets, both at kNamedLevel or above, to be captioned as
      // a pair. A two-sound button takes the pair form whatever its targets are, with empty text
      // for a missing one.
      const bool two = targets.size() == 2;
      const bool bothNamed = two && targets[0]->label.level >= kNamedLevel && targets[1]->label.level >= kNamedLevel;
      if (button->type == kTwoSoundButton || bothNamed) {
        *level = kLabelLevelDefault;
        const std::u16string a = targets.size() > 0 ? std::u16string(GetLabelText(targets[0], kNamedLevel)) : u"";
        const std::u16string b = targets.size() > 1 ? std::u16string(GetLabelText(targets[1], kNamedLevel)) : u"";
        return Expand(button->type == kMoveButton ? kMovePairItem : kTwoSoundItem, {a, b}, capacity);
      }
      if (two) {
        *level = kLabelLevelDefault;
        // With two targets that are not both named, only the type of the first is mentioned, in
        // the singular.
        return Expand(kMoveItem, {TypeName(GetEffectiveGenus(targets[0]), false)}, capacity);
      }
      // What is left is a move button with no target, one target or more than two: one goes by its
      // label or type, several by their common type in the plural.
      const std::u16string name = TargetsName(targets, &namesOne);
      if (namesOne) *level = kLabelLevelDefault;
      return Expand(kMoveItem, {name}, capacity);
    }
    case kScrollButton:
      return Expand(kScrollItem, {}, capacity);
    case kPageLinkButton: {
      std::u16string title;
      if (g_pageTitles && g_pageTitles(button->pageOrStep, title)) return Expand(kLinkToPageItem, {title}, capacity);
      return Expand(kLinkItem, {}, capacity);
    }
    case kHyperlinkButton: {
      const std::u16string link = button->linkText ? std::u16string(button->linkText) : std::u16string();
      // The link must leave room for the terminator: with a capacity of 256, a link of 255
      // characters is shown, and one of 256 gets the plain link caption instead.
      if (!link.empty() && link.size() < capacity) {
        return Expand(kHyperlinkItem, {link.substr(0, kShownLinkLimit)}, capacity);
      }
      return Expand(kLinkItem, {}, capacity);
    }
    case kPresentationButton: {
      const int32_t n = static_cast<int32_t>(targets.size());
      const std::u16string count = [n] {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
      }();
      if (button->options & button_option::kSequence) return Expand(kSequenceItem, {count}, capacity);
      // Only a count of exactly 1 takes the singular item, so a button without targets reads as
      // the plural with 0. The sequence item above makes no such difference.
      return Expand(n == 1 ? kSimultaneousOneItem : kSimultaneousItem, {count}, capacity);
    }
    default:
      return {};
  }
}

// Other modes and objects that are not buttons are ignored. The type is written before the label
// is touched, because Button_CaptionText picks its item by the type.
void HideShowButton_SetMode(int32_t mode, GObj* object) {
  ButtonObject* button = ButtonOf(object);
  if (!button || (mode != kHideButton && mode != kShowButton)) return;
  button->type = mode;
  // Labels up to the automatic level are generated and can simply be made again. Anything above is
  // the user's own text, of which at most the leading word may change.
  if (object->label.level <= kLabelLevelAutomatic) {
    // Made again at the level it has, a caption is the same for the same
    // mode whichever way the button came to it: Undo, which turns the button
    // back through its targets' visibility, gives back the name it had.
    if (object->label.level >= kLabelLevelSerial) {
      RemakeObjectLabel(object);
    } else {
      GenerateObjectLabelAnew(object, kLabelLevelDefault, false, true);
    }
    InvalidateObject(object);
    return;
  }
  std::u16string label(GetLabelText(object, object->label.level));
  // A user label that starts with no known word of the other mode is left exactly as it is,
  // although the button's type has already changed.
  if (SwapModeWord(label, mode)) {
    InvalidateObject(object);
    SetUserLabel(object, label, true);
  }
}

void HideShowButton_SyncMode(GObj* object) {
  const ButtonObject* button = ButtonOf(object);
  if (!button || (button->type != kHideButton && button->type != kShowButton)) return;
  if (!(button->options & button_option::kToggle)) return;
  const std::vector<GObj*> targets = Targets(object);
  // Any visibility other than 0 counts as hidden. The test for emptiness is needed because all_of
  // holds for an empty list, which would turn a button without targets into a show button.
  const bool allHidden =
      !targets.empty() && std::all_of(targets.begin(), targets.end(), [](const GObj* t) { return t->visibility != 0; });
  const int32_t mode = allHidden ? kShowButton : kHideButton;
  // Setting the mode only when it differs spares the label from being made again on each call.
  if (mode != button->type) HideShowButton_SetMode(mode, object);
}

void HideShowButtons_SyncForTarget(GObj* object) {
  size_t count = 0;
  GObj* const* children = ChildrenOf(object, &count);
  // The children are copied first, so the loop does not depend on the object's own list while
  // buttons are being relabelled.
  const std::vector<GObj*> buttons(children, children + count);
  for (GObj* child : buttons) {
    if (child->constraint == kButtonRow) HideShowButton_SyncMode(child);
  }
}

void SetButtonPageTitleReader(PageTitleReader reader) { g_pageTitles = reader; }

void RegisterButtonCaptions() { SetButtonCaptionRoutine(&CaptionRoutine); }
void UnregisterButtonCaptions() { SetButtonCaptionRoutine(nullptr); }

void NameAnimateButton(GObj* button, const std::vector<GObj*>& targets) {
  constexpr int kNamedAnimateItem = 3;
  // Types from this row on have no name of their own to call the targets by.
  constexpr int32_t kLastNamedTypeRow = 77;
  constexpr size_t kCaptionCapacity = 256;
  if (targets.empty()) return;
  GenusRow common{GetEffectiveGenus(targets[0])};
  for (size_t i = 1; i < targets.size(); ++i) common = CommonGenus(common, GenusRow{GetEffectiveGenus(targets[i])});
  const int32_t genus = RawValue(common);
  // Leaves the button's label alone when the targets share no usable type. Row 76 is the last that
  // still gets a caption.
  if (genus <= 0 || genus >= kLastNamedTypeRow) return;
  TemplateArgument argument;
  argument.kind = TemplateArgument::kTypeName;
  argument.number = genus;
  // Asks for the plural type name, 1, as soon as there are two targets.
  argument.second = targets.size() > 1 ? 1 : 0;
  char16_t text[kCaptionCapacity] = {};
  ExpandTemplateText(text, &argument, GetListString(kButtonCaptionList, kNamedAnimateItem), 1, kCaptionCapacity);
  SetUserLabel(button, text, false);
}

}  // namespace vgp
