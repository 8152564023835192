// Running the object-properties sheet over the property groups.

#include "VGPCore/interaction/properties/property_sheet.h"

#include <memory>
#include <new>
#include <string>

#include "VGPCore/base/field_text.h"
#include "VGPCore/construction/commands/look_undo.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Runs one dialog over an array of field states per property group. ShowObjectProperties gathers
// the groups from the object, the dialog edits them while Properties_LiveUpdate carries some edits
// to the sketch at once, and at the end the groups are applied or cancelled and then freed. A pick
// during the dialog goes through TakePick to Properties_SwitchObject, which applies the old
// object's groups and gathers the picked one's into the same arrays. All of this shares g_sheet,
// so the order matters: record the looks, gather, apply or cancel, free.
constexpr int32_t kHoverPrompt = '=';
constexpr int32_t kDocumentCommandGroup = 4;
// One bit per command group number. Group 4 is not in this mask: it is marked separately, and only
// after an OK.
constexpr uint32_t kSheetCommandGroups = (1u << 1) | (1u << 5) | (1u << 7) | (1u << 8) | (1u << 14);
// These indices count within one group's own field array, which is why 0 stands for the object,
// the label text and the opacity alike. They must match the layout the group handlers fill.
constexpr size_t kObjectItself = 0;
constexpr size_t kObjectPicked = 1;
constexpr size_t kLabelText = 0;
constexpr size_t kLabelShown = 1;
constexpr size_t kLayerOpacity = 0;
constexpr size_t kLayerFlag = 1;
constexpr size_t kTickFlag = 3;
constexpr size_t kTickSecondFlag = 4;
constexpr int32_t kTickMarkGenus = 75;
constexpr double kPercent = 100.0;

// There is a single instance, so a second sheet opened while one is running would overwrite the
// first one's states.
struct SheetGlobals {
  PropertySheetState state;
  int32_t remembered = 0;
  const GObj* justCreated = nullptr;
  bool onFirstObject = true;
  ShiftKeyQuery shiftQuery = nullptr;
  // The label page's text as last seen by the live update, and its shown box
  // when the sheet opened on the object.
  std::u16string lastLabelText;
  int32_t shownAtOpen = 0;
  // The looks of the objects as the sheet found its current object: names
  // typed live, and the names the sheet's title and description make for
  // objects that had none yet, are taken back when the sheet is cancelled.
  std::unique_ptr<LookChange> looks;
} g_sheet;

// The sheet's object is whatever the object group's first field holds, so this answers null before
// a gather and after Properties_FreeGroups. Callers take null as having nothing to do.
GObj* SheetObject() {
  PropertyField* object = g_sheet.state.groups[kPropObject];
  return object ? static_cast<GObj*>(object[kObjectItself].value.data) : nullptr;
}

bool AcceptAnyObject(GObj*, int32_t, uintptr_t) { return true; }

void TakePick(GObj* object, GObj*, int32_t, uintptr_t, PickHandler* result) {
  // Only notes the pick. The switch itself is left to the action handed back in result, which
  // reads the object from this field.
  if (PropertyField* fields = g_sheet.state.groups[kPropObject]) fields[kObjectPicked].value.data = object;
  if (result) *result = &Properties_SwitchObject;
}

int32_t PromptWhileHovering(GObj*, GObj* hovered, int32_t, uintptr_t) {
  if (hovered) {
    RequestStatusText(kHoverPrompt);
  } else {
    ClearStatusProvider(false);
  }
  return 0;
}

std::u16string_view Trimmed(std::u16string_view text) {
  // Drops leading spaces only: "  AB " becomes "AB " and a text of nothing but spaces becomes
  // empty, which the label page then treats as no text.
  const size_t first = text.find_first_not_of(u' ');
  return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
}

// A text typed where there was none turns the label on, and emptying the
// text turns it off again; true when the shown box changed.
bool LabelShownFollowsText(PropertyField* label, std::u16string_view text) {
  // Must be read before the next line overwrites the remembered text; only the change between
  // empty and not empty matters here.
  const bool hadText = !g_sheet.lastLabelText.empty();
  g_sheet.lastLabelText.assign(text);
  int64_t& shown = label[kLabelShown].value.integer;
  // A box the user has set to another nonzero value than at opening is left alone. With
  // shownAtOpen 0 and the box at 0, typing the first letter stores 1, and deleting it later stores
  // 0 again.
  if (!hadText && !text.empty() && (shown == 0 || shown == g_sheet.shownAtOpen)) {
    shown = 1;
    return true;
  }
  if (hadText && text.empty() && shown != 0) {
    shown = 0;
    return true;
  }
  return false;
}

// The sketch shows the label as it is typed: a new text becomes the object's
// name at once (and its label is shown while it has one); a cancelled sheet
// puts the name the object had back.
void ShowLabelLive(GObj* object, std::u16string_view text, bool shown) {
  if (!object || !KindHasLabel(object)) return;
  // An empty text is never set as a name; it reaches the sketch only through the shown state
  // below, which is compared after the name has been set.
  if (!text.empty() && text != LabelTextOf(object)) SetUserLabel(object, text, true);
  if (shown != (object->label.shown != 0)) ShowObjectLabel(object, shown, nullptr, true);
}

bool LiveLabel(GObj* object, PropertyField* label) {
  const auto* buffer = static_cast<const char16_t*>(label[kLabelText].value.data);
  if (!buffer) return false;
  const std::u16string_view text =
      Trimmed(FieldText(std::span<const char16_t>(buffer, static_cast<size_t>(label[kLabelText].upper))));
  // The callback runs for changes to other controls too, so an unchanged text ends here and the
  // object is not touched.
  if (text == g_sheet.lastLabelText) return false;
  const bool refresh = LabelShownFollowsText(label, text);
  // In tool script mode the box still follows the text, but nothing is written to the object until
  // the sheet is applied.
  if (!InToolScriptMode()) ShowLabelLive(object, text, label[kLabelShown].value.integer != 0);
  return refresh;
}

bool LiveLayer(GObj* object, PropertyField* layer) {
  bool changed = false;
  const uint32_t traits = ObjectStyleTraits(object);
  if (traits & style_trait::kPolygonInterior) {
    // Bit 0 of the flags carries the box and the other bits are kept: flags 6 with the box on give
    // 7, with it off 6. The object is redrawn only when the result differs.
    const int32_t flags = (object->flags & ~1) | (layer[kLayerFlag].value.integer != 0 ? 1 : 0);
    if (flags != object->flags) {
      object->flags = flags;
      InvalidateObject(object);
    }
  }
  if (traits & style_trait::kOpacity) {
    SetObjectOpacity(object, layer[kLayerOpacity].value.real / kPercent);
    // Reads back what the object really holds, since it may differ from what was typed. A typed 50
    // is passed as 0.5; if the object then holds another value, the field takes that value and the
    // pages reload.
    const double shown = static_cast<double>(object->opacity) * kPercent;
    changed = shown != layer[kLayerOpacity].value.real;
    layer[kLayerOpacity].value.real = shown;
  }
  return changed;
}

// Link and presentation buttons name their page, address or actions in an
// automatic caption: after an edit it is made anew.
void RenewAutomaticLinkCaption(GObj* object) {
  const ButtonObject* button = ButtonOf(object);
  // Only captions at the automatic level are remade, so one the user typed survives the edit.
  if (!button || object->label.level != kLabelLevelAutomatic) return;
  if (button->type != kPageLinkButton && button->type != kHyperlinkButton && button->type != kPresentationButton)
    return;
  GenerateObjectLabelAnew(object, kLabelLevelDefault, false, true);
  InvalidateObject(object);
}

}  // namespace

PropertySheetState& PropertySheet() { return g_sheet.state; }
int32_t RememberedPropertyGroup() { return g_sheet.remembered; }
void SetRememberedPropertyGroup(int32_t group) { g_sheet.remembered = group; }
const GObj* PropertiesJustCreatedObject() { return g_sheet.justCreated; }

void NoteLabelAtGather(const GObj*, std::u16string_view text, int32_t shown) {
  // Trimmed in the same way as in LiveLabel, so that the first live update does not mistake the
  // object's own text for an edit.
  g_sheet.lastLabelText.assign(Trimmed(text));
  g_sheet.shownAtOpen = shown;
}

void SetShiftKeyQuery(ShiftKeyQuery query) { g_sheet.shiftQuery = query; }
bool ShiftKeyHeld() { return g_sheet.shiftQuery ? g_sheet.shiftQuery() : CommandShiftHeld(); }

bool Properties_GatherGroups(GObj* object, int32_t groupToKeep) {
  PropertySheetState& s = g_sheet.state;
  for (int32_t group = 0; group < kPropertyGroupCount; ++group) {
    const PropertyGroupRecord& row = PropertyGroupTable[group];
    if (PropertyGroup_Applies(group, object)) {
      // An array left from the previous object is reused, so its edits must have been applied
      // before this call. If the allocation fails the group stays null and is treated like one
      // that does not apply.
      if (!s.groups[group]) s.groups[group] = new (std::nothrow) PropertyField[row.fieldCount];
      if (!s.groups[group]) continue;
      row.defaults(s.groups[group]);
      row.handler(kPropGather, object, s.groups[group]);
    } else {
      delete[] s.groups[group];
      s.groups[group] = nullptr;
    }
  }
  s.currentGroup = groupToKeep;
  Selection_Clear();
  Selection_Add(object);
  Host().FlushDirtyRegion(true);
  return true;
}

void Properties_ApplyGroups(bool ok) {
  // Taken once before the loop, because the handlers work on the very fields it is read from.
  GObj* object = SheetObject();
  if (!object) return;
  // Invalidated both before and after the handlers run, so that the area the object leaves and the
  // one it comes to occupy are both redrawn.
  if (ok) InvalidateObject(object);
  for (int32_t group = 0; group < kPropertyGroupCount; ++group) {
    if (PropertyField* state = g_sheet.state.groups[group]) {
      // A cancel also goes through every gathered group, since that is when the handlers release
      // the buffers and lists their states own.
      PropertyGroupTable[group].handler(ok ? kPropApply : kPropCancel, object, state);
    }
  }
  if (!ok) return;
  InvalidateObject(object);
  RenewAutomaticLinkCaption(object);
}

void Properties_FreeGroups() {
  for (PropertyField*& state : g_sheet.state.groups) {
    // Frees the field arrays only. What a value.data points to is not freed here, so
    // Properties_ApplyGroups has to run first.
    delete[] state;
    state = nullptr;
  }
}

int32_t Properties_SwitchObject(void*) {
  PropertyField* fields = g_sheet.state.groups[kPropObject];
  // Read before the groups are applied and gathered again, since both work on this field.
  GObj* picked = fields ? static_cast<GObj*>(fields[kObjectPicked].value.data) : nullptr;
  if (!picked) return 0;
  Selection_Clear();
  g_sheet.onFirstObject = false;
  Properties_ApplyGroups(true);
  // What the sheet applied to the object it leaves stays, cancelled or not.
  g_sheet.looks.reset();
  // Made before the gather, so that names given to the new object are covered by it, and after the
  // reset, so that two records never exist at once.
  g_sheet.looks = std::make_unique<LookChange>();
  const int32_t current = g_sheet.state.currentGroup;
  // With Shift held on the layer page (3), the sheet stays on 3 if the picked object has that
  // page; otherwise it goes to the object page (0).
  const int32_t keep = ShiftKeyHeld() && PropertyGroup_Applies(current, picked) ? current : kPropObject;
  Properties_GatherGroups(picked, keep);
  return 1;
}

int Properties_LiveUpdate(void* sheetState, int) {
  auto* s = static_cast<PropertySheetState*>(sheetState);
  GObj* object = SheetObject();
  if (!s || !object) return 0;
  bool refresh = false;
  if (PropertyField* label = s->groups[kPropLabel]) refresh = LiveLabel(object, label) || refresh;
  if (PropertyField* iteration = s->groups[kPropIteration]) {
    // The update stands left of the || so that it runs even when an earlier page has already asked
    // for a reload.
    refresh = IterationGroup_Update(object, iteration) || refresh;
  }
  if (PropertyField* animation = s->groups[kPropAnimateButton]) refresh = AnimationGroup_Update(animation) || refresh;
  if (PropertyField* marker = s->groups[kPropMarker]) {
    if (GenusIsA(GenusRow{object->genus}, GenusRow{kTickMarkGenus})) {
      const uint16_t state = marker[kTickFlag].value.integer != 0 ? kPropFieldEnabled : kPropFieldDisabled;
      // Compared before the new state is stored, so the pages reload only when the second control
      // switches between enabled and disabled.
      refresh = refresh || marker[kTickSecondFlag].state != state;
      marker[kTickSecondFlag].state = state;
    }
  }
  if (PropertyField* function = s->groups[kPropFunction]) FunctionGroup_Update(object, function);
  if (PropertyField* layer = s->groups[kPropLayer]) refresh = LiveLayer(object, layer) || refresh;
  return refresh ? 1 : 0;
}

bool ShowObjectProperties(bool justCreated, GObj* object, int32_t initialGroup, bool* cancelledOnFirst) {
  if (cancelledOnFirst) *cancelledOnFirst = false;
  if (!object) return false;
  // A remembered page may not exist for this object, in which case the object page is shown.
  const int32_t group = PropertyGroup_Applies(initialGroup, object) ? initialGroup : kPropObject;
  if (justCreated) g_sheet.justCreated = object;
  g_sheet.onFirstObject = true;
  g_sheet.looks = std::make_unique<LookChange>();
  Properties_GatherGroups(object, group);
  const bool picking = !InToolScriptMode();
  if (picking) BeginPickSession(&AcceptAnyObject, &TakePick, &PromptWhileHovering, nullptr, 0);

  const bool ok =
      Host().RunDialogOfKind(picking ? 1 : 0, &Properties_LiveUpdate, kDialogObjectProperties, &g_sheet.state, 0);

  if (picking) {
    EndPickSession();
    MarkCommandGroupsDirty(kSheetCommandGroups);
  }
  // Kept after a cancel as well, so the next sheet opens on the page last seen.
  g_sheet.remembered = g_sheet.state.currentGroup;
  Properties_ApplyGroups(ok);
  Properties_FreeGroups();
  // Takes back only the looks recorded since the last switch of objects; earlier objects keep what
  // was applied to them.
  if (!ok) g_sheet.looks->TakeBack();
  g_sheet.looks.reset();
  if (ok) {
    if (CoreDocument* document = FrontDocument()) SetDocumentModified(document, true);
    MarkCommandGroupDirty(kDocumentCommandGroup);
    FlushCommandStates();
  }
  // Cleared only now, because the group handlers may still ask for it while applying.
  g_sheet.justCreated = nullptr;
  // After a switch to another object this stays false even on cancel, since the first object's
  // edits were already applied.
  if (cancelledOnFirst) *cancelledOnFirst = !ok && g_sheet.onFirstObject;
  return ok;
}

void ShowSelectionProperties(int32_t) {
  Sketch* sketch = CurrentSketch();
  // An empty selection may show as null or as kNoLink, and neither may be passed on as an object.
  if (!sketch || !sketch->selectionHead || sketch->selectionHead == kNoLink) return;
  ShowObjectProperties(false, sketch->selectionHead, g_sheet.remembered, nullptr);
}

}  // namespace vgp
