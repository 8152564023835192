// Making action buttons and the Action Buttons command.

#include "VGPCore/interaction/buttons/button_creation.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/interaction/properties/property_group_table.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/values/sonification/sonification_check.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Turns a command and the selected objects into new buttons. The command routine reads its
// argument as a button type or as one of two special values, checks or narrows the selection for
// that type, and hands over to Button_Create. That sets the type's starting options, makes the
// object, may let the user edit its properties, records the undo step and leaves the button
// selected. A Hide and Show pair calls it twice without recording and then records both as one
// step.
constexpr int32_t kLinkCommandRow = 54;
constexpr int32_t kHideShowPair = 11;
constexpr int16_t kPresentationPause = 600;
constexpr uint16_t kMediumSpeed = 1;
constexpr int32_t kButtonGenus = 20;
// The settings travel in a pointer list, so their size is counted in arena words. The division
// must come out even, or the copy in SettingsBlock would run past the block: 24 bytes in 4-byte
// words would make 6 items.
constexpr size_t kBlockItemsPerSetting = sizeof(AnimationSetting) / kArenaWordBytes;

// Just these two bits are carried from one button to the next; kToggle is added afresh in
// Button_Create.
constexpr uint16_t kRememberedOptions = button_option::kSelectShown | button_option::kFade;

// The page a new page link goes to: the first, or the second from the
// first; false when the document has one page only.
bool DefaultLinkPageId(int32_t* id) {
  const Sketch* sketch = CurrentSketch();
  const CoreDocument* document = sketch ? sketch->document : nullptr;
  if (!document || document->pageCount < 2) return false;
  // From the first page this takes index 1, from any other page index 0, so a new link does not
  // point at its own page.
  const Sketch* page = GetPage(document, GetPage(document, 0) == sketch ? 1 : 0);
  if (!page) return false;
  *id = page->pageId;
  return true;
}

// There must be one setting per target, so unequal counts give no block. The answer 0 also stands
// for no targets or no memory, and Button_Create then goes on without settings.
ListHandle SettingsBlock(const std::vector<AnimationSetting>& settings, size_t targets) {
  if (settings.size() != targets || targets == 0) return 0;
  ListHandle block = 0;
  const size_t items = targets * kBlockItemsPerSetting;
  if (!PointerList_AllocCounted(items, &block, items)) return 0;
  std::memcpy(PointerList_Data(block), settings.data(), targets * sizeof(AnimationSetting));
  return block;
}

std::vector<GObj*> SelectedObjects() {
  ListHandle list = 0;
  if (!Selection_CollectSelection(&list, 0)) return {};
  size_t count = 0;
  GObj** items = reinterpret_cast<GObj**>(PointerList_Items(list, &count));
  std::vector<GObj*> selected(items, items + count);
  PointerList_Free(&list);
  return selected;
}

// The function a sound button sounds for a selected object: the function
// itself, or the one a function graph draws.
GObj* SoundFunctionOf(GObj* object) {
  if (GenusIsA(GenusRow{object->genus}, GenusRow{kFunctionGenus})) return object;
  if (object->constraint == kFunctionPlotRow) {
    // The plot's first parent is taken as its function, once its genus confirms it.
    const std::vector<GObj*> parents = ParentsCopy(object);
    if (!parents.empty() && GenusIsA(GenusRow{parents[0]->genus}, GenusRow{kFunctionGenus})) return parents[0];
  }
  return nullptr;
}

// Both buttons are made without an undo step of their own, so that one undo covers the pair. If
// either is missing or the recording fails, what was made is destroyed and the error shown.
void CreateHideShowPair(const std::vector<GObj*>& targets) {
  GObj* hide = Button_Create(kHideButton, targets, nullptr, false, false);
  GObj* show = hide ? Button_Create(kShowButton, targets, nullptr, false, false) : nullptr;
  if (!hide || !show) {
    // Button_Create left the hide button selected, so the selection lets go of it before it is
    // destroyed.
    Selection_Clear();
    if (hide) DestroyObject(hide, true, true);
    Error_Show(kResultOutOfMemory, false);
    return;
  }
  // The show button is still selected from its creation; clearing keeps it out of the selection
  // while the step is recorded.
  Selection_Clear();
  GObj* const pair[] = {hide, show};
  GObj* chain = ChainByWorkLink(pair);
  const UndoDescription description{kUndoCreated, static_cast<int16_t>(kButtonGenus * 2 - 1), false, nullptr};
  if (RecordObjectChainUndo(description, kUndoCreated, chain, false) != 0) {
    DestroyObject(show, true, true);
    DestroyObject(hide, true, true);
    Error_Show(kResultOutOfMemory, false);
    return;
  }
  Selection_Add(hide);
  Selection_Add(show);
}

}  // namespace

// Kept in the preferences, so that the choice outlives the program's run.
uint16_t RememberedHideShowOptions() { return GlobalPreferences().buttonFlags & kRememberedOptions; }
void SetRememberedHideShowOptions(uint16_t options) {
  uint16_t& flags = GlobalPreferences().buttonFlags;
  // Other bits of buttonFlags stay as they were, and bits of options outside the mask are ignored.
  flags = static_cast<uint16_t>((flags & ~kRememberedOptions) | (options & kRememberedOptions));
}

// Answers null for a bad type, no current sketch, a failed creation, a cancelled dialog or a
// failed undo record. The extra settings matter for Animate alone and may be null. With recordUndo
// false the step is left to the caller, as in CreateHideShowPair.
GObj* Button_Create(int32_t type, const std::vector<GObj*>& targets, const ButtonCreateExtra* extra, bool interactive,
                    bool recordUndo) {
  if (type < 0 || type >= kButtonTypeCount || !CurrentSketch()) return nullptr;
  ButtonInit init;
  int32_t pageId = 0;
  // Done before init.type is set, so that in a document of one page the rest of the routine treats
  // the button as a hyperlink.
  if (type == kPageLinkButton && !DefaultLinkPageId(&pageId)) type = kHyperlinkButton;
  init.type = type;
  switch (type) {
    case kHideButton:
    case kShowButton:
      init.options = static_cast<uint16_t>(RememberedHideShowOptions() | button_option::kToggle);
      break;
    case kMoveButton:
      init.options = kMediumSpeed;
      break;
    case kHyperlinkButton:
      // The copy belongs to this routine until the object is created, hence the free below when
      // the parent list fails.
      init.linkText = Button_CopyText(GetListString(kButtonCaptionList, kDefaultHyperlinkItem));
      if (!init.linkText) return nullptr;
      break;
    case kPresentationButton: {
      // A page link as the last target selects the sequence option and leaves optionValue alone;
      // any other ending, or no targets, sets the pause of 600.
      const ButtonObject* last = targets.empty() ? nullptr : ButtonOf(targets.back());
      if (last && last->type == kPageLinkButton) {
        init.options = button_option::kSequence;
      } else {
        init.optionValue = kPresentationPause;
      }
      break;
    }
    default:
      break;
  }
  ListHandle parents = 0;
  if (!PointerList_FromItems(targets, &parents)) {
    Button_FreeText(init.linkText);
    return nullptr;
  }
  const ListHandle settings =
      type == kAnimateButton && extra ? SettingsBlock(extra->settings, targets.size()) : ListHandle{0};
  uint16_t flags = 0;
  GObj* object =
      CreateConstrainedObject(kObjectShown, ConstraintRow{kButtonRow}, parents, &init, settings, true, false, &flags);
  if (!object) return nullptr;
  if (type == kPageLinkButton) {
    // Its caption names the page, which it knows only now.
    ButtonOf(object)->pageOrStep = pageId;
    RemakeObjectLabel(object);
  }
  if (type == kAnimateButton) NameAnimateButton(object, targets);
  RecomputeObject(object, nullptr, false);
  // Laid out last, once the page or animation name is in the label.
  Button_Layout(object);

  if (interactive && FindDialogKind(kDialogObjectProperties)) {
    bool cancelled = false;
    // A cancel destroys the new button; if the sheet answers false without a cancel, the button
    // stays with its starting options.
    if (!ShowObjectProperties(true, object, ButtonPropertyPageKind(object), &cancelled) && cancelled) {
      Selection_RemoveObject(object);
      DestroyObject(object, true, true);
      return nullptr;
    }
  }
  // The undo step keeps the selection as it was before the button came.
  if (recordUndo && !RecordCreationUndo(object, true, kCreatedNew)) return nullptr;
  Selection_Clear();
  Selection_Add(object);
  return object;
}

// Argument 54 makes a page link without looking at the selection, 11 makes the Hide and Show pair,
// and other values are taken as the button type itself.
void Command_CreateActionButton(int32_t argument) {
  if (!CurrentSketch()) return;
  if (argument == kLinkCommandRow) {
    Button_Create(kPageLinkButton, {}, nullptr, true, true);
    return;
  }
  std::vector<GObj*> targets = SelectedObjects();
  if (argument == kHideShowPair) {
    CreateHideShowPair(targets);
    return;
  }
  int32_t type = argument;
  ButtonCreateExtra extra;
  switch (type) {
    case kPresentationButton:
      // A link leaves the page: only the last child of a sequence may be one.
      for (size_t i = 0; i < targets.size(); ++i) {
        const ButtonObject* child = ButtonOf(targets[i]);
        if (!child) continue;
        if (child->type == kHyperlinkButton) {
          Error_Show(kErrLinkInPresentation, false);
          return;
        }
        // Of three targets, a page link at index 2 passes, while one at index 0 or 1 is refused.
        if (child->type == kPageLinkButton && i + 1 != targets.size()) {
          Error_Show(kErrLinkNotLast, false);
          return;
        }
      }
      break;
    case kSoundButton:
    case kTwoSoundButton: {
      std::vector<GObj*> functions;
      for (GObj* o : targets) {
        // Stops after one function or two, by type; later ones in the selection are ignored.
        if (functions.size() == static_cast<size_t>(type == kSoundButton ? 1 : 2)) break;
        if (GObj* f = SoundFunctionOf(o)) functions.push_back(f);
      }
      if (functions.empty()) return;
      // A function selected together with its own graph is found twice, so one entry is dropped
      // and the type becomes kSoundButton.
      if (functions.size() == 2 && functions[0] == functions[1]) functions.pop_back();
      type = functions.size() == 1 ? kSoundButton : kTwoSoundButton;
      // Asked before the selection is touched, so a refusal leaves it as it was.
      if (!ConfirmSonification(functions)) return;
      Selection_Clear();
      for (GObj* f : functions) Selection_Add(f);
      targets = functions;
      break;
    }
    case kAnimateButton:
      // The targets go in and come out, since the list may change here; its length must match the
      // settings, or SettingsBlock gives no block.
      if (!BuildAnimationSettings(targets, &targets, &extra.settings) || targets.empty()) return;
      break;
    default:
      break;
  }
  Button_Create(type, targets, &extra, true, true);
}

}  // namespace vgp
