// Equation captions: the form table, the templates' placeholders, building
// the group's choice and writing the numbers into it.

#include "VGPCore/text/captions/equation_caption.h"

#include <algorithm>
#include <new>
#include <string>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Turns the numbers of a coordinate pair or an equation into a styled caption.
// BuildEquationTextCaption parses every template of the form's group into one choice node, and the
// placeholder callback records a numbered part node for each value letter. FillEquationNumbers
// then selects the alternative and writes the numbers through those slots. The form table joins
// both halves, so its item columns must name the letters that the templates use. The text object
// keeps the choice node as its caption and also in slot 0.
constexpr int32_t kMeasurementNameList = 6;
constexpr size_t kChoiceItem = 0;
// Each value letter takes three slots in a row, so a starts at 1, b at 4 and l at 34. Slot 0
// belongs to the choice node, which lets 0 mean "no item" in the form table.
constexpr size_t kNumberSlots = 3;  // a number's text, its forms, its exponent

constexpr uint8_t P = kEquationPlain, T = kEquationTerm, C = kEquationCoefficient, A = kEquationAngle,
                  N = kEquationNoValue;
constexpr uint8_t L(char16_t letter) { return static_cast<uint8_t>(EquationLetterItem(letter)); }

// clang-format off
constexpr EquationFormEntry kForms[kEquationFormCount] = {
    // template  value styles    alt. group  items of the values
    {18,        {P, P, N, N},   1,   1,     {L(u'a'), L(u'b'), 0, 0}},              // (x, y)
    {19,        {P, A, N, N},   1,   1,     {L(u'a'), L(u'b'), 0, 0}},              // (r, θ)
    {20,        {C, T, N, N},   1,   3,     {L(u'a'), L(u'b'), 0, 0}},              // y = m x + b
    {21,        {P, N, N, N},   2,   3,     {L(u'c'), 0, 0, 0}},                    // x = c
    {22,        {N, P, N, N},   3,   3,     {0, L(u'd'), 0, 0}},                    // y = b
    {23,        {T, T, P, N},   1,   5,     {L(u'a'), L(u'b'), L(u'c'), 0}},        // (x - h)² + (y - k)² = r²
    {24,        {N, T, P, N},   2,   5,     {0, L(u'd'), L(u'e'), 0}},              // x² + (y - k)² = r²
    {25,        {T, N, P, N},   3,   5,     {L(u'f'), 0, L(u'g'), 0}},              // (x - h)² + y² = r²
    {26,        {N, N, P, N},   4,   5,     {0, 0, L(u'h'), 0}},                    // x² + y² = r²
    {27,        {T, T, P, P},   5,   5,     {L(u'i'), L(u'j'), L(u'k'), L(u'l')}},  // the ellipse
};
// clang-format on

bool ValidForm(int32_t form) { return form >= 0 && form < kEquationFormCount; }

// The row of the group's first alternative. This works only while a group's rows are adjacent and
// in order: form 7 is alternative 3, so its group starts at 7 - 2 = 5.
int32_t GroupStart(int32_t form) { return form - (kForms[form].alternative - 1); }

struct EquationParse {
  const EquationCaptionSource* source = nullptr;
  CaptionPartList* slots = nullptr;
};

// The axis that counts x (horizontal) or y: the system's first parent when
// its orientation matches, else the second.
GObj* SystemAxis(GObj* system, bool horizontal) {
  // A first parent that is no axis object counts as not horizontal, so it answers for y and the
  // second parent for x.
  size_t count = 0;
  GObj* const* axes = system ? ParentsOf(system, &count) : nullptr;
  if (count < 2) return nullptr;
  const AxisObject* first = AxisOf(axes[0]);
  const bool firstHorizontal = first && first->horizontal != 0;
  return firstHorizontal == horizontal ? axes[0] : axes[1];
}

int Done(MfsNode** out, MfsNode* node) {
  *out = node;
  return node ? kMfsParseOk : kMfsParseNoMemory;
}

}  // namespace

// The highest item of the whole group decides the size, not that of the current form, because all
// alternatives share one list. The line group ends at letter d, item 10, and needs 10 + 3 = 13
// slots; the circle group ends at l, item 34, and needs 37.
size_t EquationCaptionSlots(int32_t form) {
  if (!ValidForm(form)) return 0;
  size_t slots = 0;
  const int32_t first = GroupStart(form);
  for (int32_t f = first; f < first + kForms[form].groupSize; ++f) {
    for (const uint8_t item : kForms[f].items) {
      if (item != 0) slots = std::max(slots, item + kNumberSlots);
    }
  }
  return slots;
}

// Capital letters are expanded at once into names or a unit and stay fixed until the next build.
// The letters a to l become part nodes whose content FillEquationNumbers writes later. Content
// that is not exactly one letter is a syntax error.
int ExpandEquationPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode*, MfsParseOptions* options) {
  auto* parse = static_cast<EquationParse*>(options->userData);
  if (!parse || !parse->source || content.size() != 1) return kMfsParseSyntax;
  const EquationCaptionSource& source = *parse->source;
  const char16_t letter = content.at(0);
  switch (letter) {
    case u'A':
      return Done(out, BuildObjectNameCaption(source.measured, nullptr, -1, false));
    case u'U': {
      // Records the unit this caption is built with; EquationText_Solve compares it later to
      // decide on a rebuild.
      if (TextObject* text = TextObjectOf(source.text)) text->shownAngleUnit = CurrentSketchUnits().angleUnit;
      return Done(out, BuildUnitCaption(1, 0, nullptr));
    }
    case u'X':
    case u'Y': {
      GObj* axis = SystemAxis(source.system, letter == u'X');
      if (!axis) return kMfsParseSyntax;
      return Done(out, BuildObjectNameCaption(axis, nullptr, -1, false));
    }
    default:
      break;
  }
  if (letter < u'a' || letter > u'l') return kMfsParseSyntax;
  const size_t item = EquationLetterItem(letter);
  // The list must be sized before parsing: with 7 slots, letter c (item 7) is refused.
  if (!parse->slots || item >= parse->slots->slots.size()) return kMfsParseSyntax;
  return Done(out, CreateCaptionPartNode(nullptr, *parse->slots, item));
}

MfsNode* ParseEquationTemplate(int32_t item, const EquationCaptionSource& source, CaptionPartList& slots) {
  const std::u16string text = GetListString(kMeasurementNameList, item);
  EquationParse parse{&source, &slots};
  MfsParseOptions options;
  options.placeholder = ExpandEquationPlaceholder;
  options.userData = &parse;
  MfsNode* tree = nullptr;
  // Warnings still give a usable tree. The parse record lives on this stack frame, so the callback
  // can use it only while ParseMfs runs.
  if (ParseMfs(&options, &tree, std::u16string_view(text)) > kMfsParseWarning) return nullptr;
  return tree;
}

bool BuildEquationTextCaption(const EquationValues& values, const EquationCaptionSource& source) {
  TextObject* text = TextObjectOf(source.text);
  if (!text || !ValidForm(values.form)) return false;
  size_t size = EquationCaptionSlots(values.form);
  // The new list is at least as long as the old one, so item numbers that were in range before
  // stay in range.
  if (text->references) size = std::max(size, text->references->slots.size());
  auto* slots = new (std::nothrow) CaptionPartList(size);
  if (!slots) return false;
  // While this is set, EquationText_Solve returns at once, so the text cannot be solved again in
  // the middle of a build. It is cleared before the failure branch, so both outcomes release it.
  text->captionRebuildGuard = 1;
  MfsNode* choice = CreateMfsNode(kMfsChoice, nullptr, 0);
  Text_ClearReferences(source.text);
  bool built = choice != nullptr;
  const int32_t first = GroupStart(values.form);
  // Parses the whole group whichever form is current: form 3 (x = c) starts at row 2 and parses
  // templates 20, 21 and 22.
  for (int32_t f = first; built && f < first + kForms[values.form].groupSize; ++f) {
    MfsNode* alternative = ParseEquationTemplate(kForms[f].templateItem, source, *slots);
    if (!alternative || AddChoiceItem(choice, alternative) == 0) {
      FreeMfsNode(alternative);
      built = false;
    }
  }
  text->captionRebuildGuard = 0;
  if (!built) {
    FreeMfsNode(choice);
    delete slots;
    return false;
  }
  slots->slots[kChoiceItem] = choice;
  // The old caption is freed only here, after every alternative has parsed, so a failed build
  // never leaves the text pointing to a freed tree.
  FreeMfsNode(text->caption);
  text->caption = choice;
  delete text->references;
  text->references = slots;
  FillEquationNumbers(values, source.text);
  return true;
}

// Needs a caption built for the same group, since the alternative number and the items are looked
// up in the existing choice and slots. Without one it does nothing.
void FillEquationNumbers(const EquationValues& values, GObj* object) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->references || !ValidForm(values.form)) return;
  CaptionPartList& slots = *text->references;
  MfsNode* choice = slots.At(kChoiceItem);
  if (!choice) return;
  const EquationFormEntry& entry = kForms[values.form];
  if (static_cast<MfsChoiceNode*>(choice)->current != entry.alternative) SetChoiceIndex(choice, entry.alternative);
  const bool radians = CurrentSketchUnits().angleUnit == kAngleRadians;
  for (size_t i = 0; i < 4; ++i) {
    const size_t item = entry.items[i];
    // The items array is indexed like the values, not by letter: for form 4 (y = b) entry 0 is
    // skipped and values[1] goes to item 10.
    if (item == 0 || entry.styles[i] == kEquationNoValue || !slots.At(item)) continue;
    const double value = values.values[i];
    if (entry.styles[i] == kEquationAngle) {
      PiFraction pi;
      // In radians, an angle that is a fraction of π is written as that fraction. Other angles,
      // and all angles in degrees, are written as plain numbers.
      if (radians && AsPiFraction(value, &pi)) {
        FormatPiFractionNodes(item, slots, pi.numerator, pi.denominator, pi.negative);
      } else {
        FormatNumberNodes(item, value, slots, values.precisions[i], kSignPlain);
      }
      continue;
    }
    FormatNumberNodes(item, value, slots, values.precisions[i], entry.styles[i]);
  }
  // New numbers can leave the shown alternative dirty, so the choice node around it is marked as
  // well. Hidden alternatives do not matter here.
  const MfsNode* shown = CurrentChoiceItem(choice);
  if (shown && shown->dirty != kMfsClean) MarkMfsNodeDirty(choice);
}

}  // namespace vgp
