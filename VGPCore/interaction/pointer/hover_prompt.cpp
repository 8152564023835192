// The arrow's prompt over an object.

#include "VGPCore/interaction/pointer/hover_prompt.h"

#include "VGPCore/construction/labels/label_plain_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Objects whose name is only a provisional serial number are named by type alone.
constexpr int32_t kNamedLevel = 2;

struct SelectionSummary {
  int32_t count = 0;
  int32_t genus = 0;  // the selected objects' common type
};

SelectionSummary SummariseSelection() {
  SelectionSummary summary;
  Sketch* sketch = CurrentSketch();
  GObj* head = sketch ? sketch->selectionHead : nullptr;
  if (!head) return summary;
  GenusRow genus{head->genus};
  for (GObj* o = head; o; o = o->nextSelected) {
    genus = CommonGenus(genus, GenusRow{o->genus});
    ++summary.count;
  }
  summary.genus = RawValue(genus);
  return summary;
}

bool IsSelectedObject(const GObj* object) { return object->nextSelected != kNoLink; }

// Another selected object lies under the pointer besides the one hit.
bool HasOtherSelected(const HoverPromptInputs& in) { return in.selectedUnder && in.selectedUnder != in.object; }

int32_t ChooseItem(const HoverPromptInputs& in, int32_t selectionCount) {
  if (in.implicitIntersection) return hover_prompt::kIntersection;
  const bool unnamed = in.object->label.level < kNamedLevel;
  const bool selected = IsSelectedObject(in.object);
  int32_t item = 0;
  if (!HasOtherSelected(in) && (!selected || selectionCount == 1)) {
    item = selected ? hover_prompt::kDeselectOnly : hover_prompt::kSelect;
  } else {
    item = HasOtherSelected(in) ? hover_prompt::kReselect : hover_prompt::kDeselectOne;
  }
  return unnamed ? item + 1 : item;
}

// What the prompt depends on; a change of any of them composes it again.
intptr_t HashOf(const HoverPromptInputs& in, int32_t selectionCount) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint64_t value) {
    h ^= value;
    h *= 1099511628211ull;
  };
  mix(reinterpret_cast<uintptr_t>(in.object));
  mix(static_cast<uint64_t>(in.object->label.shown));
  mix(in.object->label.level < kNamedLevel ? 1 : 0);
  mix(static_cast<uint64_t>(selectionCount));
  mix(HasOtherSelected(in) ? 1 : 0);
  mix(in.implicitIntersection ? 1 : 0);
  return static_cast<intptr_t>(h);
}

// The text is composed when it is requested, not on the idle pass: by then
// the object may be gone.
std::u16string& ComposedText() {
  static std::u16string text;
  return text;
}

void ComposedPrompt(intptr_t, std::u16string& text) { text = ComposedText(); }

}  // namespace

std::u16string ComposeHoverPrompt(const HoverPromptInputs& inputs) {
  if (!inputs.object) return {};
  const SelectionSummary selection = SummariseSelection();
  const int32_t item = ChooseItem(inputs, selection.count);
  // The status line draws no subscript lowered: the name goes in subscript characters.
  const std::u16string name = LabelAsPlainText(GetLabelText(inputs.object, inputs.object->label.level));
  TemplateArgument arguments[3];
  arguments[0].kind = TemplateArgument::kWideText;
  arguments[0].wide = name.c_str();
  arguments[1].kind = TemplateArgument::kTypeName;
  arguments[1].number = GetEffectiveGenus(inputs.object);
  arguments[2].kind = TemplateArgument::kTypeName;
  arguments[2].number = selection.genus;
  arguments[2].second = selection.count > 1 ? 1 : 0;
  char16_t out[kStatusPromptLimit + 1] = {};
  ExpandTemplateText(out, arguments, GetListString(kStatusPromptList, item), 3, kStatusPromptLimit + 1);
  return std::u16string(out);
}

void RequestHoverPrompt(const HoverPromptInputs& inputs) {
  if (!inputs.object) return;
  const StatusProvider provider{&ComposedPrompt, HashOf(inputs, SummariseSelection().count)};
  if (!IsStatusProviderCurrent(provider)) ComposedText() = ComposeHoverPrompt(inputs);
  SetStatusProvider(provider, false);
}

}  // namespace vgp
