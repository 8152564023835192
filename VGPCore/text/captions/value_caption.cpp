// Value captions: built from templates through their placeholder callback,
// refreshed in place after each recompute, laid out and drawn.

#include "VGPCore/text/captions/value_caption.h"

#include <algorithm>
#include <new>
#include <string>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/text/captions/function_notation_caption.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/step_caption.h"
#include "VGPCore/text/styled/boxed_caption.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "VGPCore/values/records/value_caption_seam.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/drawing/graphics_port.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns a measurement or value object into a styled caption tree and keeps that tree current.
// BuildValueCaption parses a template whose placeholders come back to
// ExpandValueCaptionPlaceholder, which creates the name, number and unit nodes and records the
// ones to be changed later in a part list. RefreshValueCaption rebuilds only when it has to,
// otherwise rewrites the recorded number and unit choice, then asks for a layout. The draw path
// runs a pending refresh first and lays the tree out again for its own port. The tree, its part
// list, the cached style and the units last shown all live in the object's ValuePart and must
// change together.
constexpr int32_t kApplicationTextList = 3;
constexpr int32_t kTokenlessCaptionItem = 60;
constexpr int32_t kMeasurementNameList = 6;
constexpr int32_t kUnitList = 7;
constexpr int32_t kNameSpaceItem = 1;
constexpr int32_t kThinNameSpaceItem = 2;
constexpr int32_t kUndefinedItem = 3;
constexpr std::u16string_view kCaptionTemplate = u"<H<%N><%1xC>>";
// Parsed while the C placeholder is being expanded, with the same options, so their =, V and u
// come back to the same callback. The u in turn parses the unit choice, whose U builds the unit
// itself.
constexpr std::u16string_view kChoiceWithoutUnit = u"<?1<H<%=><%V>>>";
constexpr std::u16string_view kChoiceWithUnit = u"<?1<H<%=><%V><%u>>>";
constexpr std::u16string_view kUnitChoice = u"<?1<%U>>";

// What a parse of a value caption fills: the object and, when the caption
// keeps its nodes, the slots they are recorded in.
struct ValueCaptionParse {
  GObj* object = nullptr;
  // Null when only a name or label is wanted: nothing is recorded then, and V gives an empty text
  // instead of a number node.
  CaptionPartList* parts = nullptr;
};

// Without a part list this does nothing. A null node is stored as it comes, so the slot of a
// failed part reads as absent.
void Record(ValueCaptionParse* parse, size_t slot, MfsNode* node) {
  if (parse->parts && slot < parse->parts->slots.size()) parse->parts->slots[slot] = node;
}

// Mixed units and plain numbers show no unit. Powers of angle 0 and distance 2 do show one; 0 and
// 0 do not.
bool UnitsShown(const ExpressionUnits& units) {
  return !units.mixed && (units.anglePower != 0 || units.distancePower != 0);
}

// Warnings still count as a usable tree; only results above kMfsParseWarning give null.
MfsNode* ParseWith(std::u16string_view text, MfsParseOptions* options) {
  MfsNode* tree = nullptr;
  if (ParseMfs(options, &tree, text) > kMfsParseWarning) return nullptr;
  return tree;
}

// Digits count parents from 1, so '0' is refused. With two parents, '2' gives parents[1] and '3'
// fails n <= count and gives null.
GObj* ParentByDigit(GObj* object, char16_t digit) {
  if (digit < u'1' || digit > u'9') return nullptr;
  const auto n = static_cast<size_t>(digit - u'0');
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  return n <= count ? parents[n - 1] : nullptr;
}

// Writes *result only for a template that was parsed or an unknown mode. The caller starts it at
// kMfsParseOk, so a null return with that value left in place means that a node could not be made.
MfsNode* NamePart(GObj* object, const ValuePart& part, MfsParseOptions* options, int* result) {
  switch (part.displayMode) {
    case kValueShowsName: {
      const std::u16string text = GetListString(kMeasurementNameList, part.measureCode);
      MfsNode* tree = nullptr;
      *result = ParseMfs(options, &tree, std::u16string_view(text));
      return *result > kMfsParseWarning ? nullptr : tree;
    }
    case kValueShowsValue:
      // An empty node, because null would tell the caller that the expansion failed.
      return CreateMfsNode(kMfsEmpty, nullptr, 0);
    case kValueShowsOwnText:
      // A copy is needed: the caption tree is freed at each rebuild, while the user's text stays
      // with the object until the display mode changes.
      return part.alternateCaption ? CloneMfsTree(part.alternateCaption) : CreateMfsNode(kMfsEmpty, nullptr, 0);
    case kValueShowsLabel:
      return BuildObjectNameCaption(object, nullptr, -1, false);
    default:
      *result = kMfsParseSyntax;
      return nullptr;
  }
}

// The space before a name that is a composite of its parents' labels (or an
// angle mark's sign), in the label style.
MfsNode* NameSpace(bool thin) {
  return ApplyItalicLabelStyle(CreateStringListTextNode(kUnitList, thin ? kThinNameSpaceItem : kNameSpaceItem));
}

// True while a refresh lays out a caption whose number alone changed.
bool g_numberRefresh = false;

// The object's caption style, looked up (resources and installed faces) only
// when it may have changed.
MfsStyle CaptionStyle(GObj* object, ValuePart& part) {
  MfsStyle style;
  // The flag is cleared by a rebuild and by any layout that is not a number refresh. Between
  // those, the fields come from the copy in the part and no lookup is made.
  if (!part.captionStyleKnown) {
    style = ObjectLabelStyle(object);
    for (int i = 0; i < kStyleFieldCount; ++i) part.captionStyle[i] = style[i];
    part.captionStyleKnown = 1;
  }
  for (int i = 0; i < kStyleFieldCount; ++i) style[i] = part.captionStyle[i];
  return style;
}

// A parameter that shows its controls carries its number inside a box, the
// spot its stepper is hit on.
bool ShowsStepper(const GObj* object) {
  const ValueObject* value = ValueObjectOf(object);
  return value && value->showsControls && ObjectKindServicesInUse().IsParameter(object);
}

// The number node is made as a child of the box, so the caller inserts only the box. The number is
// still recorded in its own slot and is rewritten there like one without a box. The stepper slot,
// 7, is written without a bounds check and relies on a list made with kValueCaptionSlots, which is
// 8.
MfsNode* StepperWithNumber(CaptionPartList& parts) {
  MfsNode* box = CreateInlineObjectNode(nullptr, 0, nullptr);
  if (!box) return nullptr;
  if (!CreateCaptionPartNode(box, parts, kValueNumberPart)) {
    FreeMfsNode(box);
    return nullptr;
  }
  parts.slots[kValueStepperPart] = box;
  return box;
}

bool IsFunction(const GObj* object) { return GenusIsA(GenusRow{object->genus}, GenusRow{kFunctionGenus}); }

// A function read off a drawing has no expression to show, nor a number.
bool HasNoExpression(const GObj* object) {
  const ValueObject* value = ValueObjectOf(object);
  return value && value->tokenCount == 0 && IsFunction(object);
}

// Any null node is reported as kMfsParseNoMemory. The name part has results of its own to pass on,
// so it does not end here.
int Done(MfsNode** out, MfsNode* node) {
  *out = node;
  return node ? kMfsParseOk : kMfsParseNoMemory;
}

}  // namespace

// The options' userData must point to a ValueCaptionParse, not to the object itself. One-letter
// contents are matched first, then the separator and the spaced parent names; whatever is left
// goes to the object placeholder callback.
int ExpandValueCaptionPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                                  MfsParseOptions* options) {
  auto* parse = static_cast<ValueCaptionParse*>(options->userData);
  GObj* object = parse ? parse->object : nullptr;
  const ValuePart* part = object ? ValuePartOf(object) : nullptr;
  if (!part || content.size() == 0) return kMfsParseSyntax;
  const char16_t letter = content.at(0);
  if (content.size() == 1) {
    switch (letter) {
      case u'=':
        // In value-only mode the name part is empty, so the equals sign is dropped with it and the
        // caption begins at the number.
        return Done(out, part->displayMode == kValueShowsValue ? CreateMfsNode(kMfsEmpty, nullptr, 0)
                                                               : CreateTextNode(nullptr, u" = "));
      case u'C': {
        // Whether there is a unit part is settled here, once per build; a refresh afterwards only
        // switches the unit's choice on or off.
        MfsNode* choice = ParseWith(UnitsShown(ValueUnitsOf(object)) ? kChoiceWithUnit : kChoiceWithoutUnit, options);
        Record(parse, kValueChoiceItem, choice);
        return Done(out, choice);
      }
      case u'N': {
        int result = kMfsParseOk;
        MfsNode* name = NamePart(object, *part, options, &result);
        // A null name without an error result can only come from a node that could not be made.
        if (!name) return result > kMfsParseWarning ? result : kMfsParseNoMemory;
        Record(parse, kValueNameItem, name);
        *out = name;
        return kMfsParseOk;
      }
      case u'U': {
        const ExpressionUnits units = ValueUnitsOf(object);
        return Done(out, BuildUnitCaption(units.anglePower, units.distancePower, nullptr));
      }
      case u'V':
        if (!parse->parts) return Done(out, CreateTextNode(nullptr, u""));
        // The stepper form needs the part list as well, so the test for a missing list has to come
        // first.
        if (ShowsStepper(object)) return Done(out, StepperWithNumber(*parse->parts));
        return Done(out, CreateCaptionPartNode(nullptr, *parse->parts, kValueNumberPart));
      case u'u': {
        MfsNode* unit = ParseWith(kUnitChoice, options);
        Record(parse, kValueUnitItem, unit);
        return Done(out, unit);
      }
      case u'M':
      case u'm':
        return Done(out, NameSpace(letter == u'm'));
      default:
        break;
    }
  }
  // Takes the parents named by the digits in neighbouring pairs: "-123" compares 1 with 2, then 2
  // with 3. One pair whose labels are not both simple is enough for the bar; a missing parent
  // leaves its pair out.
  if (letter == u'-') {
    bool separate = false;
    for (size_t i = 1; i + 1 < content.size(); ++i) {
      GObj* left = ParentByDigit(object, content.at(i));
      GObj* right = ParentByDigit(object, content.at(i + 1));
      if (left && right && LabelsNotBothSimple(left, right)) separate = true;
    }
    return Done(out, separate ? CreateTextNode(nullptr, u"|") : CreateMfsNode(kMfsEmpty, nullptr, 0));
  }
  // The object callback is given the object itself as user data. The change is made on a copy
  // because the caller's options are still in use for the rest of the template.
  MfsParseOptions inner = *options;
  inner.userData = object;
  if ((letter == u'M' || letter == u'm') && content.size() == 2) {
    // The string view in `named` points into this array, which therefore has to live until the
    // call below has returned.
    const char16_t digit[1] = {content.at(1)};
    MfsPlaceholderContent named;
    named.units = std::u16string_view(digit, 1);
    MfsNode* name = nullptr;
    const int result = ExpandObjectPlaceholder(&name, named, nullptr, &inner);
    if (result > kMfsParseWarning) return result;
    GObj* shown = ParentByDigit(object, digit[0]);
    // "M2" shows the name of parent 2. It gets a space in front when that label is a composed one,
    // or when the parent is an angle mark whose name template index is 5.
    bool spaced = shown && shown->label.level == kLabelLevelComposed;
    bool ignored = false;
    if (shown && shown->kind == kAngleMarkKind) spaced = spaced || ObjectNameTemplateIndex(shown, &ignored) == 5;
    if (!spaced) return Done(out, name);
    MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
    MfsNode* space = row ? NameSpace(letter == u'm') : nullptr;
    // The name is not attached to the row yet, so it has to be freed separately.
    if (!space) {
      FreeMfsNode(row);
      FreeMfsNode(name);
      return kMfsParseNoMemory;
    }
    AttachMfsChild(row, space);
    AttachMfsChild(row, name);
    return Done(out, row);
  }
  return ExpandObjectPlaceholder(out, content, parent, &inner);
}

// Goes by the measure code whatever the display mode, so a text can quote the name of a value that
// shows only its number.
MfsNode* BuildValueNameTemplate(GObj* object) {
  const ValuePart* part = object ? ValuePartOf(object) : nullptr;
  if (!part) return nullptr;
  ValueCaptionParse parse{object, nullptr};
  MfsParseOptions options;
  options.placeholder = ExpandValueCaptionPlaceholder;
  options.userData = &parse;
  const std::u16string text = GetListString(kMeasurementNameList, part->measureCode);
  return ParseWith(text, &options);
}

bool BuildValueCaption(GObj* object) {
  ValuePart* part = ValuePartOf(object);
  if (!part) return false;
  auto* parts = new (std::nothrow) CaptionPartList(kValueCaptionSlots);
  if (!parts) return false;
  // While this is set RefreshValueCaption returns at once, so a refresh set off by naming or
  // reading labels cannot start a second build inside this one. It has to be cleared on failure
  // too, which is why that comes before the test of the tree.
  part->captionRebuildGuard = 1;
  MfsNode* tree = nullptr;
  if (HasNoExpression(object)) {
    // The label part names an unnamed object as it goes; name it first so
    // that the name part, read before it, shows that name too.
    if (object->label.level < kLabelLevelComposed)
      GenerateObjectLabel(object, kLabelLevelComposed, nullptr, false, false);
    tree = ParseObjectTemplate(object, GetListString(kApplicationTextList, kTokenlessCaptionItem), nullptr, nullptr);
  } else if (IsFunction(object) && part->displayMode == kValueShowsName) {
    // A function has no number: it shows its definition.
    tree = BuildFunctionDefinitionCaption(object);
  } else {
    ValueCaptionParse parse{object, parts};
    MfsParseOptions options;
    options.placeholder = ExpandValueCaptionPlaceholder;
    options.userData = &parse;
    tree = ParseWith(kCaptionTemplate, &options);
  }
  part->captionRebuildGuard = 0;
  if (!tree) {
    delete parts;
    return false;
  }
  // The old caption is given up only now that the new tree exists. Its part list goes with it,
  // because the slots point at nodes of the freed tree.
  FreeMfsNode(part->caption);
  delete part->captionReferences;
  // The number and unit lie inside the value choice, which normalising leaves
  // alone; the name item only tells that the caption has been built.
  part->caption = NormalizeMfsTree(tree, nullptr);
  // The style is looked up again at the next layout, even when that layout belongs to a number
  // refresh.
  part->captionStyleKnown = 0;
  // Set after normalising and to the resulting root, replacing the name node recorded during the
  // parse. SetValueDisplayMode clears this slot to force a rebuild.
  parts->slots[kValueNameItem] = part->caption;
  part->captionReferences = parts;
  const SketchUnits units = CurrentSketchUnits();
  // RefreshValueCaption compares these with the sketch's units to see whether the caption is out
  // of date.
  part->shownDistanceUnit = units.distanceUnit;
  part->shownAngleUnit = units.angleUnit;
  const ExpressionUnits valueUnits = ValueUnitsOf(object);
  // Only a pure angle in radians may read as a fraction of pi: angle power 1 and distance power 0
  // qualify, an angle times a length does not.
  part->piAllowed = units.angleUnit == kAngleRadians && !valueUnits.mixed && valueUnits.anglePower == 1 &&
                    valueUnits.distancePower == 0;
  return true;
}

void RefreshValueCaption(GObj* object) {
  ValuePart* part = ValuePartOf(object);
  if (!part || part->captionRebuildGuard) return;
  CaptionPartList* parts = part->captionReferences;
  const SketchUnits units = CurrentSketchUnits();
  // A function's definition follows its notation and its parents' names, so
  // it is built again each time.
  const bool built = parts && parts->At(kValueNameItem) && !IsFunction(object);
  const bool sameUnits = part->shownDistanceUnit == units.distanceUnit && part->shownAngleUnit == units.angleUnit;
  // The part list is read on the right only when `built` holds, which implies that it exists. A
  // change of units needs a rebuild only if the caption has a unit part; for a plain number it is
  // enough to note the new units below.
  if (!built || (!sameUnits && parts->At(kValueUnitItem))) {
    if (!BuildValueCaption(object) || !part->captionReferences) {
      // Cleared on failure too, so a later draw does not try again because of this flag, only if
      // there is no caption at all.
      part->captionRefreshPending = 0;
      return;
    }
    // The rebuild deleted the old list, so the pointer has to be read again.
    parts = part->captionReferences;
  } else if (!sameUnits) {
    part->shownDistanceUnit = units.distanceUnit;
    part->shownAngleUnit = units.angleUnit;
  }
  const bool valid = part->valueValid && object->defined;
  if (!parts->At(kValueNumberPart)) {
    // Nothing to number: a definition, or a name alone.
  } else if (valid) {
    PiFraction pi;
    // The permission was fixed at build time; whether this particular value is such a fraction is
    // asked at every refresh.
    part->shownAsPi = part->piAllowed && AsPiFraction(part->value, &pi);
    if (part->shownAsPi) {
      FormatPiFractionNodes(kValueNumberPart, *parts, pi.numerator, pi.denominator, pi.negative);
    } else {
      FormatNumberNodes(kValueNumberPart, part->value, *parts, part->precision, kSignPlain);
    }
  } else {
    // The word goes into the same number slot, so a value that becomes valid again needs no
    // rebuild.
    SetNumberNodeText(*parts, kValueNumberPart, GetListString(kUnitList, kUndefinedItem));
  }
  // The unit shows only beside a valid number.
  if (MfsNode* unit = parts->At(kValueUnitItem)) {
    // Index 1 shows the unit and 0 hides it. The index is set only when it differs, which leaves
    // an unchanged unit untouched.
    const int shown = valid ? 1 : 0;
    if (static_cast<MfsChoiceNode*>(unit)->current != shown) SetChoiceIndex(unit, shown);
  }
  if (MfsNode* choice = parts->At(kValueChoiceItem)) {
    const MfsNode* alternative = CurrentChoiceItem(choice);
    // A rewritten number leaves its mark on the alternative it lies in. Marking the choice as well
    // carries the change outwards before the layout below.
    if (alternative && alternative->dirty != kMfsClean) MarkMfsNodeDirty(choice);
  }
  // Held around this one call, so that LayoutValueCaption keeps the cached style and the
  // measurements of unchanged nodes. It has to be cleared straight afterwards, or a later restyle
  // would be laid out in the old style.
  g_numberRefresh = true;
  GObj_RefreshLayout(object);
  g_numberRefresh = false;
  part->captionRefreshPending = 0;
}

void SetValueDisplayMode(GObj* object, int32_t mode) {
  ValuePart* part = ValuePartOf(object);
  // A mode outside 0 to 3 is ignored and leaves the object as it was.
  if (!part || mode < kValueShowsName || mode > kValueShowsLabel) return;
  if (part->displayMode == kValueShowsOwnText && mode != kValueShowsOwnText) {
    // The caption on screen holds a copy of this text, so it stays intact until the refresh below
    // replaces it.
    FreeMfsNode(part->alternateCaption);
    part->alternateCaption = nullptr;
  }
  if (part->displayMode == mode) return;
  part->displayMode = mode;
  // The name part changes: the caption is built anew on its next refresh.
  if (part->captionReferences) part->captionReferences->slots[kValueNameItem] = nullptr;
  RefreshValueCaption(object);
  MarkLabelDependents(object);
}

MfsNode* BuildValueLabelCaption(GObj* object, MfsNode* parent) {
  ValuePart* part = ValuePartOf(object);
  if (!part) return nullptr;
  MfsNode* caption = nullptr;
  if (part->displayMode == kValueShowsValue) {
    // In this mode the name placeholder expands to nothing, so the label text is used directly.
    caption = CreateTextNode(nullptr, GetLabelText(object, kLabelLevelAutomatic));
  } else {
    ValueCaptionParse parse{object, nullptr};
    MfsParseOptions options;
    options.placeholder = ExpandValueCaptionPlaceholder;
    options.userData = &parse;
    caption = ParseWith(u"<%N>", &options);
  }
  if (caption && parent) AttachMfsChild(parent, caption);
  return caption;
}

void LayoutValueCaption(GObj* object) {
  ValuePart* part = ValuePartOf(object);
  if (!part || !part->caption) return;
  ScopedMeasuringPort measuring;
  // Without a port nothing can be measured, and the object's box keeps its former size.
  if (!measuring.Port()) return;
  // Only a refresh of the number keeps the style; everything else that lays
  // the caption out (a restyle, a rename) may have changed it.
  if (!g_numberRefresh) {
    part->captionStyleKnown = 0;
    MarkMfsTreeDirty(part->caption);
  }
  TextDrawState state;
  state.port = measuring.Port();
  state.style = CaptionStyle(object, *part);
  LayoutMfsTree(part->caption, state);
  // The left and top edges stay where they are and only the size follows the caption. A caption 50
  // wide at offset 0 gives 50 + 2 * 2 = 54.
  const int32_t width = part->caption->offsetX + part->caption->width + 2 * kValueCaptionMargin;
  const int32_t height = part->caption->ascent + part->caption->descent + 2 * kValueCaptionMargin;
  Rect16& box = object->bounds;
  // Added up in 32 bits and then capped: a left edge of 32760 plus 54 would be 32814, too large
  // for the box, and becomes 32767.
  box.right = static_cast<int16_t>(std::min<int32_t>(box.left + width, INT16_MAX));
  box.bottom = static_cast<int16_t>(std::min<int32_t>(box.top + height, INT16_MAX));
}

void ValueCaption_DrawCaption(GObj* object, GraphicsPort* port, const Rect16* clip, float opacity) {
  ValuePart* part = ValuePartOf(object);
  if (!part || !port) return;
  if (part->captionRefreshPending || !part->caption) RefreshValueCaption(object);
  // Still null when the refresh could not build a caption; there is nothing to draw then.
  if (!part->caption) return;
  TextDrawState state;
  state.port = port;
  state.style = CaptionStyle(object, *part);
  state.alpha = opacity;
  // The earlier layout used a measuring port. This one fits the nodes to the port being drawn on
  // and leaves the object's box alone.
  LayoutMfsTree(part->caption, state);
  state.penX = static_cast<int16_t>(object->bounds.left + kValueCaptionMargin);
  // The pen stands on the baseline, so the ascent is added: a top of 100 with an ascent of 10
  // gives 100 + 2 + 10 = 112.
  state.penY = static_cast<int16_t>(object->bounds.top + kValueCaptionMargin + part->caption->ascent);
  DrawMfsTree(part->caption, state, clip);
}

void ValueCaption_Draw(GObj* object, GraphicsPort* port) {
  if (object) ValueCaption_DrawCaption(object, port, nullptr, object->opacity);
}

}  // namespace vgp
