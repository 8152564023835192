// Script-step captions and their placeholders.

#include "VGPCore/text/captions/step_caption.h"

#include <string>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "VGPCore/text/captions/expression_caption.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns a script-step template into a caption tree for one object. BuildStepCaption fetches the
// template and hands it to ParseObjectTemplate, which parses it with StepPlaceholder as the
// callback. That callback answers the step marks itself, chosen by the first character, and passes
// other placeholders on to ExpandObjectPlaceholder. The input's prepared tree is used up by a
// call, whether or not the template asks for it.
constexpr int32_t kEqualsItem = 151;
constexpr int32_t kHiddenItem = 157;
constexpr int32_t kBoldNameItem = 172;
constexpr int32_t kQuotedNameItem = 173;
constexpr size_t kDirectiveCapacity = 256;

// Lives on ParseObjectTemplate's stack for the length of one parse; `input` is never null, because
// an empty one stands in when the caller gives none.
struct StepContext {
  GObj* object;
  StepCaptionInput* input;
};

// The name (or given text) in bold, quoted and coloured when the user named
// the object and its name shows.
MfsNode* NameInStep(GObj* object, std::u16string_view given, MfsParseOptions* options) {
  MfsNode* name = nullptr;
  if (given.empty()) {
    // Mode -1 keeps the type name out of the caption.
    name = BuildObjectNameCaption(object, nullptr, -1, false);
  } else {
    MfsParseOptions inner = *options;
    // ExpandObjectPlaceholder expects the object itself as user data, not the StepContext held by
    // the outer options.
    inner.userData = object;
    inner.placeholder = ExpandObjectPlaceholder;
    if (ParseMfs(&inner, &name, given) > kMfsParseWarning) name = nullptr;
  }
  if (!name) return nullptr;
  const bool quoted = object->label.level > kLabelLevelComposed && object->label.shown;
  const std::u16string frame = GetListString(kScriptStepList, quoted ? kQuotedNameItem : kBoldNameItem);
  return ParseMfsWithArgument(std::u16string_view(frame), &name);
}

int StepPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions* options) {
  auto* context = static_cast<StepContext*>(options->userData);
  GObj* object = context->object;
  // Empty content gives 0, which matches no mark and so reaches the default case.
  const char16_t first = content.size() > 0 ? content.at(0) : 0;
  std::u16string rest;
  for (size_t i = 1; i < content.size(); ++i) rest.push_back(content.at(i));
  switch (first) {
    case u'#': {
      // A negative step number means no number. It still yields an empty node, because a null
      // result is reported as lack of memory; step 3 gives "3. ".
      if (context->input->stepNumber < 0) {
        *out = CreateMfsNode(kMfsEmpty, nullptr, 0);
      } else {
        const std::string number = std::to_string(context->input->stepNumber) + ". ";
        *out = CreateTextNode(nullptr, std::u16string(number.begin(), number.end()));
      }
      return *out ? kMfsParseOk : kMfsParseNoMemory;
    }
    case u'$':
      *out = context->input->prepared;
      // The tree now belongs to the caption. Clearing the pointer keeps the clean-up in
      // ParseObjectTemplate from freeing it, and a second "$" gets an empty node.
      context->input->prepared = nullptr;
      if (!*out) *out = CreateMfsNode(kMfsEmpty, nullptr, 0);
      return *out ? kMfsParseOk : kMfsParseNoMemory;
    case u'&':
      *out = NameInStep(object, rest, options);
      return *out ? kMfsParseOk : kMfsParseNoMemory;
    case u'*':
      *out = object->visibility == kObjectShown ? CreateMfsNode(kMfsEmpty, nullptr, 0)
                                                : CreateStringListTextNode(kScriptStepList, kHiddenItem);
      return *out ? kMfsParseOk : kMfsParseNoMemory;
    case u'=':
      *out = ParseStringListMfs(kScriptStepList, kEqualsItem);
      return *out ? kMfsParseOk : kMfsParseNoMemory;
    case u'^': {
      if (rest.empty()) return kMfsParseSyntax;
      int32_t index = 0;
      // The index is an optional letter after the directive character and a separator: 'a' gives
      // 0, 'c' gives 2, and a missing letter or a character below 'a' gives 0.
      if (rest.size() >= 3 && rest[1] == DirectiveFieldSeparator()) index = rest[2] >= u'a' ? rest[2] - u'a' : 0;
      char16_t value[kDirectiveCapacity];
      size_t n = ExpandCaptionDirective(rest[0], index, object, kDirectiveCapacity, value);
      // Caps the returned length at the buffer size, so the text view never reaches past `value`.
      if (n > kDirectiveCapacity) n = kDirectiveCapacity;
      *out = CreateTextNode(nullptr, std::u16string_view(value, n));
      return *out ? kMfsParseOk : kMfsParseNoMemory;
    }
    default: {
      // Works on a copy of the options, so the outer parse keeps its StepContext for the
      // placeholders that follow.
      MfsParseOptions inner = *options;
      inner.userData = object;
      return ExpandObjectPlaceholder(out, content, parent, &inner);
    }
  }
}

}  // namespace

MfsNode* ParseObjectTemplate(GObj* object, std::u16string_view templateText, MfsNode* parent, StepCaptionInput* input) {
  StepCaptionInput none;
  StepContext context{object, input ? input : &none};
  MfsParseOptions options;
  options.placeholder = StepPlaceholder;
  options.userData = &context;
  MfsNode* tree = nullptr;
  // Inside a template quotients and deep powers are written inline.
  const int32_t depth = CaptionDepth();
  SetCaptionDepth(1);
  const int result = ParseMfs(&options, &tree, templateText);
  // Restored before the first return, so a failed parse also leaves the caller's depth in place.
  SetCaptionDepth(depth);
  // What "$" did not take is freed with the caption's failure or left over.
  FreeMfsNode(context.input->prepared);
  context.input->prepared = nullptr;
  if (result > kMfsParseWarning || !tree) return nullptr;
  // Normalising may answer a different root or null, so only its result is used from here on.
  tree = NormalizeMfsTree(tree, nullptr);
  // Attached last, so a failed parse leaves the parent unchanged.
  if (parent && tree) AttachMfsChild(parent, tree);
  return tree;
}

MfsNode* BuildStepCaption(GObj* object, MfsNode* parent, StepCaptionInput* input) {
  const std::u16string text = GetListString(kScriptStepList, ConstructionTemplateIndex(object, 1));
  return ParseObjectTemplate(object, text, parent, input);
}

}  // namespace vgp
