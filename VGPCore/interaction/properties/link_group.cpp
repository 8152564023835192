// The property group of link buttons: a page of the document and a button on
// it, or an address. A page link names its target button by a link number
// that the target keeps, so that the link survives the buttons' reordering.

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "VGPCore/base/field_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kButtonCaptionList = 18;
constexpr int kDefaultAddressItem = 10;

bool KnownMode(int32_t mode) { return mode >= kPropGather && mode <= kPropCancel; }

// A button's own link number (0 until a link names it) is kept in the word
// its record stores beside the options.
int32_t LinkNumberOf(const ButtonObject& button) { return button.reserved; }

std::vector<ButtonObject*> LinkableButtons(const Sketch* page) {
  std::vector<ButtonObject*> buttons;
  for (GObj* o = page ? page->firstObject : nullptr; o; o = o->nextInOrder) {
    if (IsLinkableButton(o)) buttons.push_back(ButtonOf(o));
  }
  return buttons;
}

std::u16string DefaultAddress() { return GetListString(kButtonCaptionList, kDefaultAddressItem); }

std::u16string_view TextOf(const PropertyField& field) {
  const auto* text = static_cast<const char16_t*>(field.value.data);
  if (!text) return {};
  return FieldText(std::span<const char16_t>(text, static_cast<size_t>(field.upper)));
}

void FreeText(PropertyField& field) {
  delete[] static_cast<char16_t*>(field.value.data);
  field.value.data = nullptr;
}

CoreDocument* DocumentOf() {
  Sketch* sketch = CurrentSketch();
  return sketch ? sketch->document : nullptr;
}

int32_t Gather(GObj* object, ButtonObject& button, PropertyField* f) {
  FreeText(f[kLinkText]);
  auto* text = new (std::nothrow) char16_t[kLinkTextCapacity]();
  if (!text) return 100;
  f[kLinkText] = {0, kPropFieldEnabled, 0, {.data = text}, kLinkTextCapacity, 0};
  const std::u16string address =
      button.linkText && button.linkText[0] ? std::u16string(button.linkText) : DefaultAddress();
  CopyTextIntoField(std::span(text, static_cast<size_t>(kLinkTextCapacity)), address);

  const CoreDocument* document = DocumentOf();
  const int32_t pages = document ? document->pageCount : 0;
  const uint16_t pageState = pages >= 2 ? kPropFieldEnabled : kPropFieldHidden;
  f[kLinkMode] = {0, kPropFieldEnabled, 0, {.integer = button.type == kHyperlinkButton ? 1 : 0}, 1, 0};
  int32_t index = -1;
  const Sketch* page = document && button.type == kPageLinkButton
                           ? FindPageById(document, static_cast<int16_t>(button.pageOrStep), &index)
                           : nullptr;
  f[kLinkPage] = {0, pageState, 0, {.integer = page ? index + 1 : 0}, pages, 0};
  int64_t position = 0;
  if (page && button.optionValue > 0) {
    const std::vector<ButtonObject*> buttons = LinkableButtons(page);
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (LinkNumberOf(*buttons[i]) == button.optionValue) position = static_cast<int64_t>(i) + 1;
    }
  }
  f[kLinkButton] = {0, pageState, 0, {.integer = position}, 0, 0};
  (void)object;
  return 0;
}

// Gives the chosen button a link number when it has none: one above the
// largest on its page.
int32_t NumberTarget(const Sketch* page, int64_t position) {
  const std::vector<ButtonObject*> buttons = LinkableButtons(page);
  if (position < 1 || position > static_cast<int64_t>(buttons.size())) return 0;
  ButtonObject* target = buttons[static_cast<size_t>(position - 1)];
  if (LinkNumberOf(*target) > 0) return LinkNumberOf(*target);
  int32_t largest = 0;
  for (const ButtonObject* b : buttons) largest = std::max(largest, LinkNumberOf(*b));
  if (largest >= INT16_MAX) return 0;
  target->reserved = largest + 1;
  return target->reserved;
}

void Apply(GObj* object, ButtonObject& button, const PropertyField* f) {
  const std::u16string_view text = TextOf(f[kLinkText]);
  const bool hyperlink = f[kLinkMode].value.integer != 0;
  InvalidateObject(object);
  if (hyperlink) {
    Button_SetLinkText(&button, text);
    button.type = kHyperlinkButton;
    // A caption the program made says where the link goes; one the user
    // typed stays as it is.
    RemakeObjectLabel(object);
    InvalidateObject(object);
    return;
  }
  const CoreDocument* document = DocumentOf();
  const Sketch* page = document ? GetPage(document, static_cast<int32_t>(f[kLinkPage].value.integer) - 1) : nullptr;
  // Without a page to go to (a lost one not chosen again) the link stays as it was.
  if (!page) return;
  // A page link keeps an address only when the user wrote one of his own.
  if (text.empty() || text == DefaultAddress()) {
    Button_FreeText(button.linkText);
    button.linkText = nullptr;
  } else {
    Button_SetLinkText(&button, text);
  }
  button.type = kPageLinkButton;
  button.pageOrStep = page->pageId;
  button.optionValue = static_cast<int16_t>(NumberTarget(page, f[kLinkButton].value.integer));
  RemakeObjectLabel(object);
  InvalidateObject(object);
}

}  // namespace

bool IsLinkableButton(const GObj* object) {
  const ButtonObject* button = ButtonOf(object);
  return button && button->type != kPageLinkButton && button->type != kHyperlinkButton;
}

int32_t LinkGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  ButtonObject* button = ButtonOf(object);
  if (!button) return 0;
  if (mode == kPropGather) return Gather(object, *button, f);
  if (mode == kPropApply) Apply(object, *button, f);
  FreeText(f[kLinkText]);
  return 0;
}

}  // namespace vgp
