// The property groups' table, which groups an object has, and the handlers of
// the groups that the object records on hand can serve.

#include "VGPCore/interaction/properties/property_group_table.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "VGPCore/base/field_text.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/grid_form_change.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// --- which groups an object has ----------------------------------------------------------

constexpr int32_t kTableGenus = 68;
constexpr int32_t kCoordinateSystemGenus = 34;
constexpr int32_t kIterationConstraint = 106;
constexpr int32_t kDataFunctionConstraint = 101;
constexpr uint32_t kCalculationClass = 4;
// Upper bound on the depth that IterationDepthLimit finds for two or more maps, however large the
// image limit is. With 2 maps, depth 20 already means 2 + 4 + ... + 2^20 = 2097150 images.
constexpr int32_t kIterationDepthCeiling = 20;

// Null until SetButtonTypeReader is called. Once set, ButtonTypeOf takes the type of a button from
// it and no longer looks at the button record.
ButtonTypeReader g_buttonTypeReader = nullptr;

// The word that says what a point array traces: 1 for the locus of a point.
bool TracesAPoint(const GObj* object) {
  // The kind is tested first because the cast only makes sense for an object of that kind; &&
  // keeps sampledKind from being read on others.
  return object->kind == kPointArrayKind &&
         reinterpret_cast<const PointArrayObject*>(object)->sampledKind == kTracedPointKind;
}

bool IsCalculationValue(const GObj* object) {
  return object->kind == kValueKind &&
         reinterpret_cast<const ValueObject*>(object)->expressionClass == kCalculationClass;
}

// Gives -1 both for an object that is not a button and for a button without a record.
// ButtonPageForType accepts that value and answers with kPropLabel, so callers need no test of
// their own.
int32_t ButtonTypeOf(const GObj* object) {
  if (object->kind != kButtonKind) return -1;
  if (g_buttonTypeReader) return g_buttonTypeReader(object);
  const ButtonObject* button = ButtonOf(object);
  return button ? button->type : -1;
}

// --- text and list fields -------------------------------------------------------------

char16_t* NewText(PropertyField& field, int32_t capacity) {
  // The trailing () zeroes the buffer, so it reads as empty text until something is copied in. The
  // capacity counts char16_t units, not bytes, and is kept in upper because TextOf needs it later.
  // The old buffer is not released here: callers run FreeText first.
  auto* text = new (std::nothrow) char16_t[static_cast<size_t>(capacity)]();
  field.value.data = text;
  field.upper = capacity;
  return text;
}

// Leaves the pointer null, so freeing the same field twice does nothing the second time, and
// TextOf then returns an empty view.
void FreeText(PropertyField& field) {
  delete[] static_cast<char16_t*>(field.value.data);
  field.value.data = nullptr;
}

// The view points into the buffer of the field and dies with it: finish using it before FreeText
// or NewText runs on the same field.
std::u16string_view TextOf(const PropertyField& field) {
  const auto* text = static_cast<const char16_t*>(field.value.data);
  if (!text) return {};
  return FieldText(std::span<const char16_t>(text, static_cast<size_t>(field.upper)));
}

using ObjectList = PropertyObjectList;

// Takes a snapshot, so the page's list stays as it was at gather even if the object's own list
// changes. Only the vector belongs to the field; the objects in it are borrowed and are not
// deleted by FreeList.
ObjectList* CopyList(ListHandle list) {
  auto* copy = new (std::nothrow) ObjectList;
  if (!copy) return nullptr;
  size_t count = 0;
  ListItem* items = PointerList_Items(list, &count);
  for (size_t i = 0; i < count; ++i) copy->push_back(static_cast<GObj*>(items[i]));
  return copy;
}

void FreeList(PropertyField& field) {
  delete static_cast<ObjectList*>(field.value.data);
  field.value.data = nullptr;
}

template <uint32_t kCount>
void ZeroFields(PropertyField* state) {
  // Overwrites the fields without releasing what they point to. Text, lists and styles held by a
  // group must be freed through its handler before the fields are zeroed, and kCount must match
  // the field count in the group's row of PropertyGroupTable.
  std::fill(state, state + kCount, PropertyField{});
}

// Relies on the modes being consecutive from kPropGather to kPropCancel. The handlers answer a
// mode outside that range with mode - 1.
bool KnownMode(int32_t mode) { return mode >= kPropGather && mode <= kPropCancel; }

// --- group 0: the object ---------------------------------------------------------------

// The object page's control table binds fields 2, 4, 5, 6 and 7; field 1 is
// the object to show next, written by picks and by the page's own menus.
enum ObjectField : size_t {
  kObjectItself = 0,
  kObjectPicked = 1,
  kObjectHiddenBox = 2,
  kObjectVisibilityAtOpen = 3,
  kObjectParents = 4,
  kObjectChildren = 5,
  kObjectSelectable = 6,
  kObjectDescription = 7,
};

constexpr int32_t kToolGivenText = 171;
constexpr int32_t kStepList = 13;

// Only these three fields own memory. The object pointer in field 0 is borrowed, and the rest are
// plain numbers.
void FreeObjectFields(PropertyField* f) {
  FreeList(f[kObjectParents]);
  FreeList(f[kObjectChildren]);
  FreeText(f[kObjectDescription]);
}

// Gather may show a hidden object for as long as the sheet is open, so apply and cancel both start
// from the visibility saved at gather, not from the current one. The return value is 0 on success
// and 100 when memory runs out.
int32_t ObjectGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  const bool script = InToolScriptMode();
  if (mode == kPropGather) {
    // A gather may follow another on the same fields, so the earlier copies are dropped first.
    // This needs fields that were either zeroed or filled by this handler, since whatever pointer
    // they hold is deleted.
    FreeObjectFields(f);
    const bool given = IsToolScriptGiven(object);
    f[kObjectItself].value.data = object;
    f[kObjectItself].state = kPropFieldEnabled;
    // Must be saved before the end of gather, where a hidden object is made visible; afterwards
    // the object no longer tells what it was.
    f[kObjectVisibilityAtOpen].value.integer = object->visibility;
    f[kObjectHiddenBox].value.integer = object->visibility != kObjectShown ? 1 : 0;
    // An object just created, a tool's given and an iteration rule show their hidden state but do
    // not let it be changed.
    const bool fixed = object == PropertiesJustCreatedObject() || given || object->kind == kIterationRuleKind;
    f[kObjectHiddenBox].state = fixed ? kPropFieldDisabled : kPropFieldEnabled;
    auto* parents = CopyList(object->parents);
    auto* children = CopyList(object->children);
    f[kObjectParents].value.data = parents;
    f[kObjectChildren].value.data = children;
    // If one copy failed, the other stays in its field and is freed by the next gather, apply or
    // cancel. Each failure return of gather comes before the object is made visible, so a failed
    // gather leaves its visibility alone.
    if (!parents || !children) return 100;
    f[kObjectParents].state = parents->empty() ? kPropFieldDisabled : kPropFieldEnabled;
    f[kObjectChildren].state = children->empty() ? kPropFieldDisabled : kPropFieldEnabled;
    // The selectable box is the header's handles flag; a tool's given keeps it
    // as the tool found it.
    f[kObjectSelectable].value.integer = object->handlesFlag != 0 ? 1 : 0;
    f[kObjectSelectable].state = given ? kPropFieldDisabled : kPropFieldEnabled;
    // A given is described by a fixed text of the step list, other objects by the template that
    // fits their construction. If no description comes back, the zeroed buffer stands as empty
    // text.
    const auto described =
        given ? ExpandDirectiveResource(kStepList, kToolGivenText, object)
              : ExpandDirectiveResource(kDescriptionList, ConstructionTemplateIndex(object, 0), object);
    if (char16_t* text = NewText(f[kObjectDescription], kLabelTextCapacity)) {
      if (described) CopyTextIntoField(std::span(text, kLabelTextCapacity), described.get());
      f[kObjectDescription].state = kPropFieldEnabled;
    } else {
      return 100;
    }
    // The sheet shows the object it describes, even a hidden one.
    if (!script && object->visibility != kObjectShown) SetObjectHidden(object, kObjectShown, false);
    return 0;
  }
  if (mode == kPropApply) {
    // Example outside a script: the object was hidden at open and gather showed it. Apply first
    // hides it again with its old code. If the box is still ticked, hide equals wasHidden and
    // nothing more happens; if it was cleared, the second call shows the object.
    const auto atOpen = static_cast<int32_t>(f[kObjectVisibilityAtOpen].value.integer);
    const bool hide = f[kObjectHiddenBox].value.integer != 0;
    if (script) {
      NoteObjectAreaChanged(object);
      // An object that was already hidden keeps the exact code it had at open; kObjectHiddenByUser
      // is only written when a shown object becomes hidden. The other branch keeps this rule too,
      // by making no second call when the box did not change.
      object->visibility = hide ? (atOpen != kObjectShown ? atOpen : kObjectHiddenByUser) : kObjectShown;
    } else {
      if (object->visibility != atOpen) SetObjectHidden(object, atOpen, false);
      const bool wasHidden = atOpen != kObjectShown;
      if (hide != wasHidden) SetObjectHidden(object, hide ? kObjectHiddenByUser : kObjectShown, true);
    }
    // For a tool's given the field is disabled, so its handles flag is not written, not even to
    // turn another nonzero value into 1.
    if (f[kObjectSelectable].state == kPropFieldEnabled) {
      const int32_t selectable = f[kObjectSelectable].value.integer != 0 ? 1 : 0;
      if (selectable != object->handlesFlag) {
        object->handlesFlag = selectable;
        // A picture's handles come and go with the flag.
        SketchServicesInUse().InvalidateObject(object);
      }
    }
    // Comes after the visibility is settled: an object that ends up hidden must not stay in the
    // selection. A nextSelected other than kNoLink is what marks it as selected.
    if (object->visibility != kObjectShown && object->nextSelected != kNoLink) Selection_RemoveObject(object);
    FreeObjectFields(f);
    return 0;
  }
  if (mode == kPropCancel) {
    const auto atOpen = static_cast<int32_t>(f[kObjectVisibilityAtOpen].value.integer);
    // Only the temporary showing has to be undone. What was edited on the page lives in the fields
    // and has not reached the object, so freeing them is enough.
    if (object->visibility != atOpen) SetObjectHidden(object, atOpen, false);
    FreeObjectFields(f);
    return 0;
  }
  // A mode inside the known range that has no branch above gets the same answer as an unknown one.
  return mode - 1;
}

// --- group 1: the label ------------------------------------------------------------------

enum LabelField : size_t {
  kLabelText = 0,
  kLabelShown = 1,
  kLabelStyle = 2,
  kLabelUse = 3,
  kLabelUseCaption = 4,
};

constexpr int32_t kNamedLevel = 3;
constexpr int32_t kUserLevel = 7;
constexpr int32_t kUseLabelCaption = 95;
constexpr int32_t kUseLabelInProgram = 96;
constexpr int32_t kMatchInProgram = 97;
constexpr int32_t kMatchMarkedSystem = 98;
constexpr int32_t kLabelCommandGroup = 1;

// Wider than KindHasLabel: measurements, buttons and values are offered a style even if their kind
// has no label.
bool OffersStyle(const GObj* object) {
  return KindHasLabel(object) || object->kind == kMeasurementKind || object->kind == kButtonKind ||
         object->kind == kValueKind;
}

// The style field holds an ObjectAppearance of its own, so it is deleted as that type and not
// through FreeText.
void FreeLabelFields(PropertyField* f) {
  FreeText(f[kLabelText]);
  delete static_cast<ObjectAppearance*>(f[kLabelStyle].value.data);
  f[kLabelStyle].value.data = nullptr;
}

int32_t LabelGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  const bool script = InToolScriptMode();
  if (mode == kPropGather) {
    FreeLabelFields(f);
    char16_t* text = NewText(f[kLabelText], kLabelTextCapacity);
    // The page edits this copy. The appearance of the object stays untouched until apply finds a
    // difference and calls GObj_SetStyle.
    auto* style = new (std::nothrow) ObjectAppearance(object->appearance);
    f[kLabelStyle].value.data = style;
    if (!text || !style) return 100;
    // Below level 3 the text is left empty instead of showing the label text. Applying it
    // unchanged is harmless, because apply renames nothing when the text is empty.
    if (object->label.level >= kNamedLevel) {
      CopyTextIntoField(std::span(text, kLabelTextCapacity), LabelTextOf(object));
    }
    f[kLabelText].state = kPropFieldEnabled;
    f[kLabelShown].value.integer = object->label.shown ? 1 : 0;
    // Hidden and disabled differ at apply: a hidden box is skipped altogether, while a disabled
    // one is still compared, so clearing the text in a script can turn the label off.
    f[kLabelShown].state = !KindHasLabel(object) ? kPropFieldHidden : script ? kPropFieldDisabled : kPropFieldEnabled;
    f[kLabelStyle].state = OffersStyle(object) && !IsToolScriptGiven(object) ? kPropFieldEnabled : kPropFieldHidden;
    // The use-label box keeps the mark a tool's given is found by.
    f[kLabelUse].value.integer = object->label.optionWord != 0 ? 1 : 0;
    // A free object has no construction for a tool to follow, but a tool's
    // givens are all free in its script, and there the box says whether the
    // given is found by its label in the sketch the tool is used in.
    f[kLabelUse].state = object->constraint == 0 && !IsToolScriptGiven(object) ? kPropFieldDisabled : kPropFieldEnabled;
    int32_t caption = kUseLabelCaption;
    if (script) {
      caption = !IsToolScriptGiven(object)                     ? kUseLabelInProgram
                : DescendsFrom(object, kCoordinateSystemGenus) ? kMatchMarkedSystem
                                                               : kMatchInProgram;
    }
    // The field carries the number of the caption text, not the text itself.
    f[kLabelUseCaption].value.integer = caption;
    // Must follow the lines that fill the text and the shown box, since it reads both back from
    // the fields.
    NoteLabelAtGather(object, TextOf(f[kLabelText]), static_cast<int32_t>(f[kLabelShown].value.integer));
    return 0;
  }
  if (mode == kPropApply) {
    std::u16string_view text = TextOf(f[kLabelText]);
    // Leading spaces are dropped and trailing ones kept: two spaces and "AB" give "AB". Text that
    // is empty or all spaces gives npos and counts as no name.
    const size_t first = text.find_first_not_of(u' ');
    const uint16_t useBefore = object->label.optionWord;
    bool renamed = false;
    if (first == std::u16string_view::npos) {
      // Clearing a label the user had given hides it and does not erase its text. This changes the
      // field, so it has to run before shown is read from it below.
      if (object->label.level == kUserLevel) f[kLabelShown].value.integer = 0;
    } else if (text.substr(first) != LabelTextOf(object)) {
      // Kept for RefreshScriptSteps at the end, which has to know whether the name changed; by
      // then the object already carries the new text.
      renamed = true;
      SetUserLabel(object, text.substr(first), true);
      // A value that shows its name alone shows the new one.
      if (const ValuePart* value = ValuePartOf(object); value && value->displayMode == kValueShowsLabel)
        SetValueDisplayMode(object, kValueShowsLabel);
    }
    // The option word is reduced to 0 or 1 here, but only if the box was open to change; otherwise
    // the object keeps whatever word it had.
    if (f[kLabelUse].state == kPropFieldEnabled) object->label.optionWord = f[kLabelUse].value.integer != 0 ? 1 : 0;
    const bool shown = f[kLabelShown].value.integer != 0;
    if (f[kLabelShown].state != kPropFieldHidden && shown != (object->label.shown != 0)) {
      ShowObjectLabel(object, shown, nullptr, true);
      MarkCommandGroupDirty(kLabelCommandGroup);
      FlushCommandStates();
    }
    const auto* style = static_cast<const ObjectAppearance*>(f[kLabelStyle].value.data);
    // The comparison keeps an unchanged style from being set again and from marking the label
    // commands as dirty.
    if (!script && style && f[kLabelStyle].state != kPropFieldHidden && !(*style == object->appearance)) {
      GObj_SetStyle(0, object, *style);
      MarkCommandGroupDirty(kLabelCommandGroup);
    }
    // The script view names the object by its label and says how a given is
    // matched: its lines are written anew, and the tool counts as changed
    // when the name or the matching did.
    if (script) RefreshScriptSteps(object, renamed || object->label.optionWord != useBefore);
  }
  // Cancel comes straight here, as nothing was written to the object at gather. The text view used
  // by apply points into these buffers, so they are freed last.
  FreeLabelFields(f);
  return 0;
}

// --- group 3: the layer ---------------------------------------------------------------

enum LayerField : size_t { kLayerOpacity = 0, kLayerFlag = 1 };
constexpr double kPercent = 100.0;

// One record shared by all objects: it holds the values of the last gather. A cancel therefore has
// to belong to the object gathered last, or it would write another object's opacity and flag.
struct LayerAtGather {
  float opacity = 1.0f;
  int32_t flags = 0;
} g_layerAtGather;

int32_t LayerGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  const uint32_t traits = ObjectStyleTraits(object);
  if (mode == kPropGather) {
    g_layerAtGather = {object->opacity, object->flags};
    // The page works in percent and the object in fractions: 0.25 is shown as 25, and apply
    // divides 25 by 100 again.
    f[kLayerOpacity].value.real = static_cast<double>(object->opacity) * kPercent;
    f[kLayerOpacity].state = (traits & style_trait::kOpacity) ? kPropFieldChoiceAll : kPropFieldDisabled;
    f[kLayerFlag].value.integer = object->flags & 1;
    f[kLayerFlag].state = (traits & style_trait::kPolygonInterior) ? kPropFieldEnabled : kPropFieldHidden;
    return 0;
  }
  if (mode == kPropApply) {
    if (traits & style_trait::kOpacity) SetObjectOpacity(object, f[kLayerOpacity].value.real / kPercent);
    if (traits & style_trait::kPolygonInterior) {
      // Only bit 0 belongs to this page; the other bits are carried over. Flags 6 with the box
      // ticked become 7, and 7 with it cleared become 6.
      object->flags = (object->flags & ~1) | (f[kLayerFlag].value.integer != 0 ? 1 : 0);
    }
    return 0;
  }
  if (mode == kPropCancel) {
    object->opacity = g_layerAtGather.opacity;
    // Takes back bit 0 alone. Other flag bits keep their present values, even if they changed
    // since gather.
    object->flags = (object->flags & ~1) | (g_layerAtGather.flags & 1);
    InvalidateObject(object);
    return 0;
  }
  return mode - 1;
}

// --- group 15: the axis -----------------------------------------------------------------

constexpr int32_t kTrigonometricQuestion = 143;
constexpr int32_t kRadianUnit = 0;

// Counting in multiples of pi only reads well in radians: a sketch that
// measures angles in degrees is asked whether to switch.
int32_t AxisGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  const auto* axis = reinterpret_cast<const AxisObject*>(object);
  if (mode == kPropGather) {
    f[0].value.integer = axis->trigonometric != 0 ? 1 : 0;
    f[0].state = kPropFieldEnabled;
    return 0;
  }
  if (mode != kPropApply) return 0;
  const int32_t flag = f[0].value.integer != 0 ? 1 : 0;
  // Leaves before anything is changed when the setting is the same, so pressing OK on an unchanged
  // page does not bring up the question about radians.
  if (flag == (axis->trigonometric != 0 ? 1 : 0)) return 0;
  Axis_ChangeTrigUnits(object, flag);
  Sketch* sketch = CurrentSketch();
  // The confirmation stands last, so it appears only when counting in pi was just turned on and
  // the sketch is not in radians yet. Answering no keeps the new axis setting and leaves the angle
  // unit alone.
  if (flag && sketch && sketch->preferences.angleUnit != kRadianUnit &&
      Error_Confirm(0, kTrigonometricQuestion, false)) {
    sketch->preferences.angleUnit = kRadianUnit;
    // The angle unit belongs to the whole sketch, so each object in its order list is invalidated,
    // not only the axis.
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) InvalidateObject(o);
  }
  return 0;
}

// --- group 5: the value -------------------------------------------------------------------

enum ValueField : size_t { kValuePrecision = 0, kValueDisplay = 1, kValueParameter = 2, kValueEditBox = 4 };
constexpr int32_t kMostDecimals = 5;
constexpr int32_t kLastDisplayMode = 3;

// Expects an object with a value part, whose precision and display mode are read in both gather
// and apply. The edits are collected in one changed flag, so that dependents are recomputed at
// most once per apply.
int32_t ValueGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  ValuePart* value = ValuePartOf(object);
  if (mode == kPropGather) {
    f[kValuePrecision] = {0, kPropFieldEnabled, 0, {.integer = value->precision}, kMostDecimals, 0};
    f[kValueDisplay] = {0, kPropFieldEnabled, 0, {.integer = value->displayMode}, kLastDisplayMode, 0};
    if (IsParameter(object)) {
      f[kValueParameter] = {0, kPropFieldEnabled, 0, {.real = value->value}, 0, 0};
      const ValueObject* record = ValueObjectOf(object);
      f[kValueEditBox] = {0, kPropFieldEnabled, 0, {.integer = record && record->showsControls ? 1 : 0}, 0, 0};
    } else {
      f[kValueEditBox] = {};
    }
    return 0;
  }
  if (mode != kPropApply) return 0;
  bool changed = false;
  // Out of range precision is pulled to the nearest bound: 9 becomes 5 and -2 becomes 0.
  const auto precision = static_cast<int32_t>(std::clamp<int64_t>(f[kValuePrecision].value.integer, 0, kMostDecimals));
  if (precision != value->precision) {
    value->precision = precision;
    RefreshValueCaption(object);
    changed = true;
  }
  const int64_t display = f[kValueDisplay].value.integer;
  // Unlike the precision, a bad display mode is ignored, not clamped. kValueShowsOwnText lies
  // within the range but cannot be chosen from here.
  if (display != value->displayMode && display >= 0 && display <= kLastDisplayMode && display != kValueShowsOwnText) {
    SetValueDisplayMode(object, static_cast<int32_t>(display));
    changed = true;
  }
  // The edit box is part of the parameter's caption, so the caption is made
  // anew with or without it.
  if (ValueObject* record = ValueObjectOf(object); record && f[kValueEditBox].state != kPropFieldHidden) {
    const int32_t shows = f[kValueEditBox].value.integer != 0 ? 1 : 0;
    if (shows != (record->showsControls != 0 ? 1 : 0)) {
      // Invalidated before the caption is rebuilt, while the object still has its old extent; the
      // call at the end of apply covers the new one.
      InvalidateObject(object);
      record->showsControls = shows;
      BuildValueCaption(object);
      RefreshValueCaption(object);
      changed = true;
    }
  }
  if (f[kValueParameter].state != kPropFieldHidden && f[kValueParameter].value.real != value->value) {
    // The call stands to the left of || so that it runs even if changed is already true. Swapping
    // the operands would drop the new value whenever the precision or display had changed too.
    changed = SetParameterValue(object, f[kValueParameter].value.real) || changed;
  }
  if (changed) {
    InvalidateObject(object);
    // In a tool's script nothing is recomputed; the object is only invalidated.
    if (!InToolScriptMode()) RecomputeDependents(object);
  }
  return 0;
}

// --- group 13: the parameter ----------------------------------------------------------

// Fields: low, high, step, speed, period, then the mode with the continuous
// flag in bit 2 (0x4 set: discrete steps).
enum ParameterField : size_t {
  kParamLow = 0,
  kParamHigh = 1,
  kParamStep = 2,
  kParamRate = 3,
  kParamPeriod = 4,
  kParamMode = 5,
};
// Shares one integer with the mode. Mode 2 with discrete steps is stored as 2 | 4 = 6; at apply, 6
// & 3 gives mode 2 again and the set bit 4 makes the continuous argument false.
constexpr int64_t kParamDiscreteBit = 0x4;
constexpr int64_t kParamModeMask = 0x3;

int32_t ParameterGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  if (mode == kPropGather) {
    const ParameterSettingsView view = GetParameterSettings(object, false);
    // The order must follow ParameterField, because the loop stores value i in field i.
    const double values[] = {view.low, view.high, view.step, view.rate, view.period};
    for (size_t i = 0; i < std::size(values); ++i) f[i] = {0, kPropFieldEnabled, 0, {.real = values[i]}, 0, 0};
    f[kParamMode] = {0, kPropFieldChoice, 0, {.integer = view.mode | (view.continuous ? 0 : kParamDiscreteBit)}, 0, 0};
    return 0;
  }
  if (mode == kPropApply) {
    const int64_t flags = f[kParamMode].value.integer;
    // Mind the argument order: the step is passed last, after rate and period, although it is
    // field 2. The values are all doubles, so the compiler would not notice a swap.
    ClampParameterSettings(static_cast<int32_t>(flags & kParamModeMask), object, (flags & kParamDiscreteBit) == 0,
                           f[kParamLow].value.real, f[kParamHigh].value.real, f[kParamRate].value.real,
                           f[kParamPeriod].value.real, f[kParamStep].value.real);
  }
  return 0;
}

// --- groups 7, 8 and 9: hide/show, move and scroll buttons ----------------------------------

// Hide/show fields: the action (0 always show, 1 always hide, 2 toggle), then
// whether the shown objects are selected and whether they fade.
enum HideShowField : size_t { kHideShowAction = 0, kHideShowSelect = 1, kHideShowFade = 2 };
constexpr int64_t kActionShow = 0;
constexpr int64_t kActionHide = 1;
constexpr int64_t kActionToggle = 2;

// The cast is needed because ~bit works on an int. Options 5 with bit 4 turned off give 1, and
// turning it on again gives 5.
uint16_t WithBit(uint16_t options, uint16_t bit, bool on) {
  return static_cast<uint16_t>(on ? (options | bit) : (options & ~bit));
}

int32_t HideShowButtonGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  ButtonObject* button = ButtonOf(object);
  if (!button) return 0;
  if (mode == kPropGather) {
    // The toggle bit wins over the button's type: a show button with the bit set reads as action
    // 2. The type decides only when the bit is clear.
    const int64_t action = (button->options & button_option::kToggle) ? kActionToggle
                           : button->type == kShowButton              ? kActionShow
                                                                      : kActionHide;
    f[kHideShowAction] = {0, kPropFieldEnabled, 0, {.integer = action}, 2, 0};
    f[kHideShowSelect] = {
        0, kPropFieldEnabled, 0, {.integer = (button->options & button_option::kSelectShown) ? 1 : 0}, 0, 0};
    f[kHideShowFade] = {0, kPropFieldEnabled, 0, {.integer = (button->options & button_option::kFade) ? 1 : 0}, 0, 0};
    return 0;
  }
  if (mode != kPropApply) return 0;
  const int64_t action = f[kHideShowAction].value.integer;
  uint16_t options = WithBit(button->options, button_option::kSelectShown, f[kHideShowSelect].value.integer != 0);
  options = WithBit(options, button_option::kFade, f[kHideShowFade].value.integer != 0);
  button->options = WithBit(options, button_option::kToggle, action == kActionToggle);
  // The next hide/show buttons start with the options last chosen here.
  SetRememberedHideShowOptions(options);
  if (action == kActionToggle) {
    HideShowButton_SyncMode(object);
  } else {
    // Writes the type that gather reads back while the toggle bit is clear, so action 0 returns as
    // 0 and action 1 as 1.
    HideShowButton_SetMode(action == kActionShow ? kShowButton : kHideButton, object);
  }
  InvalidateObject(object);
  return 0;
}

// Move fields: the speed (the whole option word: slow, medium, fast, at
// once) and bit 0 of the option value.
constexpr int64_t kFastestMove = 3;

int32_t MoveButtonGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  ButtonObject* button = ButtonOf(object);
  if (!button) return 0;
  if (mode == kPropGather) {
    // An option word above 3 is shown as 3, the fastest choice. The object itself keeps its word
    // until apply, which writes the clamped one.
    f[0] = {0, kPropFieldEnabled, 0, {.integer = std::clamp<int64_t>(button->options, 0, kFastestMove)}, 0, 0};
    f[1] = {0, kPropFieldEnabled, 0, {.integer = button->optionValue & 1}, 1, 0};
    return 0;
  }
  if (mode != kPropApply) return 0;
  button->options = static_cast<uint16_t>(std::clamp<int64_t>(f[0].value.integer, 0, kFastestMove));
  // Only bit 0 of the option value is replaced: 6 with the box ticked becomes 7, and the higher
  // bits survive.
  button->optionValue = static_cast<int16_t>((button->optionValue & ~1) | (f[1].value.integer != 0 ? 1 : 0));
  return 0;
}

// Scroll: where the sketch's origin goes, 0 the window's top left, 1 its centre.
int32_t ScrollButtonGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  ButtonObject* button = ButtonOf(object);
  if (!button) return 0;
  if (mode == kPropGather) {
    f[0] = {0, kPropFieldEnabled, 0, {.integer = button->options != 0 ? 1 : 0}, 1, 0};
    return 0;
  }
  // Here the whole option word is the setting, so it is overwritten with 0 or 1 and not merged bit
  // by bit.
  if (mode == kPropApply) button->options = f[0].value.integer != 0 ? 1 : 0;
  return 0;
}

// --- group 14: the table ---------------------------------------------------------------

// The one field: whether the last row follows the current values.
int32_t TableGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  TableObject* table = TableObjectOf(object);
  if (!table) return 0;
  if (mode == kPropGather) {
    f[0] = {0, kPropFieldEnabled, 0, {.integer = table->live != 0 ? 1 : 0}, 0, 0};
    return 0;
  }
  // Both sides are compared as booleans, so the table is touched only if the setting really flips.
  // It is invalidated before and after, since the change can alter what it covers.
  if (mode == kPropApply && (f[0].value.integer != 0) != (table->live != 0)) {
    InvalidateObject(object);
    Table_SetLive(table, f[0].value.integer != 0 ? 1 : 0);
    InvalidateObject(object);
  }
  return 0;
}

}  // namespace

// The row number is the group number, so rows may not be reordered. In each row the count and the
// ZeroFields argument must agree and must exceed the highest field index the handler uses:
// ObjectGroup goes up to 7 and needs 8.
const PropertyGroupRecord PropertyGroupTable[kPropertyGroupCount] = {
    {8, &ObjectGroup, &ZeroFields<8>},      {5, &LabelGroup, &ZeroFields<5>},
    {5, &MarkerGroup, &ZeroFields<5>},      {2, &LayerGroup, &ZeroFields<2>},
    {8, &PlotGroup, &ZeroFields<8>},        {5, &ValueGroup, &ZeroFields<5>},
    {14, &AnimationGroup, &ZeroFields<14>}, {3, &HideShowButtonGroup, &ZeroFields<3>},
    {2, &MoveButtonGroup, &ZeroFields<2>},  {1, &ScrollButtonGroup, &ZeroFields<1>},
    {4, &LinkGroup, &ZeroFields<4>},        {7, &PresentationGroup, &ZeroFields<7>},
    {4, &IterationGroup, &ZeroFields<4>},   {6, &ParameterGroup, &ZeroFields<6>},
    {1, &TableGroup, &ZeroFields<1>},       {1, &AxisGroup, &ZeroFields<1>},
    {2, &FunctionGroup, &ZeroFields<2>},
};

// Groups:                                 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16
const uint8_t kPropertyKindTable[kObjectKindCount][kPropertyGroupCount] = {
    /* 0 text */ {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 1 point */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 2 straight object */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 3 circle */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 4 polygon */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 5 circle interior */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 6 point array */ {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 7 measurement */ {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 8 coordinate system */ {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 9 axis */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
    /* 10 action button */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 11 value */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 12 arc */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 13 arc interior */ {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 14 iteration rule */ {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 15 iterated image */ {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 16 picture */ {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 17 table */ {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 18 angle mark */ {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 19 tick mark */ {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Decides in three steps: invalid arguments and tool givens are refused, then the kind table may
// grant the group, and only where it holds 0 does the switch look at the object itself. A 0 in the
// table is thus not a final no.
bool PropertyGroup_Applies(int32_t group, const GObj* object) {
  if (!object || group < 0 || group >= kPropertyGroupCount) return false;
  // In a tool's script a given has the object and label pages at most. This must precede the table
  // lookup, which would otherwise grant an axis or a measurement its further pages.
  if (group > kPropLabel && IsToolScriptGiven(object)) return false;
  // The range test guards the index into the table; an object of an unlisted kind can still gain a
  // group through the switch.
  if (object->kind >= 0 && object->kind < kObjectKindCount && kPropertyKindTable[object->kind][group]) return true;
  switch (group) {
    case kPropValue:
      return IsCalculationValue(object);
    case kPropLabel:
      return TracesAPoint(object);
    case kPropAnimateButton:
    case kPropHideShowButton:
    case kPropMoveButton:
    case kPropScrollButton:
    case kPropLinkButton:
    case kPropPresentationButton:
      // A button gets just the one button page that its type maps to: type 4 has the scroll page,
      // and asking for the move page gives false.
      return object->kind == kButtonKind && ButtonPropertyPageKind(object) == group;
    case kPropParameter:
      return IsParameter(object);
    case kPropTable:
      return DescendsFrom(object, kTableGenus);
    case kPropLayer:
      // The layer column of the kind table is 0 throughout, so this page depends on the style
      // traits alone. Either trait is enough, and LayerGroup then disables or hides the field
      // whose trait is absent.
      return (ObjectStyleTraits(object) & (style_trait::kPolygonInterior | style_trait::kOpacity)) != 0;
    case kPropFunction:
      return object->constraint == kDataFunctionConstraint;
    case kPropIteration:
      return object->constraint == kIterationConstraint;
    default:
      return false;
  }
}

// The button type is the index: types 0 and 1 share the hide/show page, and 5 and 6 the link page.
// Other values, including the -1 of ButtonTypeOf, give kPropLabel, which matches none of the
// button groups in PropertyGroup_Applies.
int32_t ButtonPageForType(int32_t buttonType) {
  static constexpr int32_t kPages[] = {kPropHideShowButton, kPropHideShowButton,    kPropAnimateButton,
                                       kPropMoveButton,     kPropScrollButton,      kPropLinkButton,
                                       kPropLinkButton,     kPropPresentationButton};
  if (buttonType < 0 || buttonType >= static_cast<int32_t>(std::size(kPages))) return kPropLabel;
  return kPages[buttonType];
}

int32_t ButtonPropertyPageKind(const GObj* button) { return ButtonPageForType(ButtonTypeOf(button)); }

void SetButtonTypeReader(ButtonTypeReader reader) { g_buttonTypeReader = reader; }

bool InToolScriptMode() {
  const Sketch* sketch = CurrentSketch();
  // Without a current sketch the answer is false, so a true result also promises that
  // CurrentSketch is not null.
  return sketch && sketch == Script().script;
}

bool IsToolScriptGiven(const GObj* object) {
  // This test also covers the use of sketch below, which is not checked for null again. Valid
  // given indexes run from 0 to pairCount - 1, so a negative one marks an object that is not a
  // given.
  if (!InToolScriptMode()) return false;
  const Sketch* sketch = CurrentSketch();
  return object->givenIndex >= 0 && object->givenIndex < sketch->toolDefinition.pairCount;
}

// The sum is stopped as soon as it passes the limit, so that a rule with many
// maps never overflows it.
int32_t IterationDepthLimit(int32_t maps, int32_t imageLimit) {
  // With a single map each depth adds one image, so the image limit is itself the depth limit, and
  // the ceiling of 20 does not apply.
  if (maps < 2) return imageLimit;
  int64_t images = 0;
  int64_t power = 1;
  int32_t depth = 0;
  // Adds maps^1 + maps^2 + ... while the sum fits. With 3 maps and a limit of 100 the sums are 3,
  // 12, 39 and 120; the fourth is too large, so the depth is 3.
  while (depth < kIterationDepthCeiling) {
    power *= maps;
    images += power;
    if (images > imageLimit) break;
    ++depth;
  }
  // At least one level is allowed even if the first one is over the limit: 50 maps with a limit of
  // 10 stop at depth 0 and return 1.
  return std::max(depth, 1);
}

}  // namespace vgp
