// Information captions: description templates cut at their directives, each
// directive a styled node whose object names are hot-text links.

#include "VGPCore/text/captions/info/info_captions.h"

#include <string>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/text/styled/frame_control_glyph.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns description templates from string lists into caption trees whose object names are hot-text
// links, telling how an object is constructed, what its children are, or both. The three info
// builders fill an InfoContext; caret directives are cut by BuildDirectiveRow and answered by
// DirectiveNode, while the surrounding templates go through ParseMfs and the placeholder
// callbacks. Links gather in the context's own list and reach the caller's list in Finish, which
// frees them when no tree was built. A null node means failure and unwinds the caption being
// built, so a directive with nothing to show yields an empty node instead.
constexpr int32_t kArrowSymbol = 174;
constexpr int32_t kSpaceSymbol = 32;
// Plain values are kept to this many characters.
constexpr size_t kPlainValueLimit = 512;
// Directive letters that name the object and its first seven parents.
constexpr int32_t kNamedParents = 7;
// At most this many pre-images or images, and maps, in an iteration's lists.
constexpr int32_t kIterationPartLimit = 4;
constexpr int32_t kIterationMapLimit = 3;

// The state of one caption being built. Links go to a list of the caption's
// own until it is whole, so that a failure leaves the caller's list as it was.
struct InfoContext {
  GObj* object = nullptr;
  // When set, the directive that names the object itself gives the bold subject caption instead of
  // an ordinary linked name.
  bool subject = false;
  bool linkSubject = false;
  bool hiddenMarker = false;
  HotLink* links = nullptr;
  HotLink* const* outer = nullptr;  // the caller's list, read for markers already made
};

// Moves the built links to the front of the caller's list, keeping their order.
void HandOver(InfoContext& context, HotLink** links) {
  // Returning early on an empty list matters: the walk below reads last->next without testing
  // last.
  if (!context.links) return;
  HotLink* last = context.links;
  while (last->next) last = last->next;
  last->next = *links;
  *links = context.links;
  // Clearing the source leaves the receiving list as the sole owner, so a later FreeHotLinks on
  // the context cannot free the moved links.
  context.links = nullptr;
}

bool HasMarkerFor(const HotLink* list, const GObj* object) {
  for (; list; list = list->next) {
    if (list->kind == kHotLinkHiddenMarker && list->object == object) return true;
  }
  return false;
}

// An index past the parent list gives null, which the name builders pass on as null, so a list
// item with a missing parent fails rather than reading out of range.
GObj* ParentAt(const GObj* object, size_t i) {
  return i < PointerList_Count(object->parents) ? static_cast<GObj*>(PointerList_At(object->parents, i)) : nullptr;
}

// Takes over the caption: on failure it is freed here, and on success the caller must go on with
// the returned node, since AddHotLink gets the address of the slot and may put another node there.
MfsNode* Linked(MfsNode* caption, InfoContext& context, int32_t kind, GObj* object) {
  if (!caption) return nullptr;
  MfsNode* slot = caption;
  if (!AddHotLink(&context.links, &slot, false, kind, object)) {
    FreeMfsNode(caption);
    return nullptr;
  }
  return slot;
}

// The marker's arguments: the subject's caption (taken over) and the object
// whose check box it gets.
struct MarkerArguments {
  MfsNode* subject = nullptr;
  InfoContext* context = nullptr;
  GObj* object = nullptr;
  MfsParseOptions* options = nullptr;
};

// Answers the marker template's placeholders: 1 places the subject, 2 creates the unchecked box,
// and longer content is parsed again as the text that becomes the link.
int MarkerPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions* options) {
  auto* arguments = static_cast<MarkerArguments*>(options->userData);
  if (content.size() == 1 && content.at(0) == u'1') {
    // The subject can be placed once. A second placeholder 1 finds null here and is a syntax
    // error, which keeps one node from hanging in two places of the tree.
    if (!arguments->subject) return kMfsParseSyntax;
    *out = arguments->subject;
    // Clearing the field tells WithHiddenMarker that the tree now owns the subject, so it neither
    // returns nor frees it again.
    arguments->subject = nullptr;
    return kMfsParseOk;
  }
  if (content.size() == 1 && content.at(0) == u'2') {
    *out = CreateFrameControlNode(parent, 0);
    if (!*out) return kMfsParseNoMemory;
    SetFrameControlState(*out, kHotLinkNormal, kMarkerUnchecked);
    return kMfsParseOk;
  }
  if (content.size() > 1) {
    // The bracketed part is itself styled text; it becomes the link.
    std::u16string inner = u"<";
    // The content arrives without its outer brackets, so they are put back before parsing: content
    // ab becomes <ab>. Parsing uses the same options, so placeholders inside it come back to this
    // function.
    for (size_t i = 0; i < content.size(); ++i) inner.push_back(content.at(i));
    inner.push_back(u'>');
    MfsNode* part = nullptr;
    const int result = ParseMfs(options, &part, std::u16string_view(inner));
    // Results up to kMfsParseWarning still carry a usable tree; only those above it count as
    // failure, here and at the other ParseMfs calls.
    if (result > kMfsParseWarning) return result;
    MfsNode* slot = part;
    // The link is recorded under the hidden-marker kind with the object, which is exactly what
    // HasMarkerFor looks for when a later subject asks for a marker.
    if (!AddHotLink(&arguments->context->links, &slot, true, kHotLinkHiddenMarker, arguments->object)) {
      FreeMfsNode(part);
      return kMfsParseNoMemory;
    }
    *out = slot;
    return kMfsParseOk;
  }
  return kMfsParseSyntax;
}

// The subject's caption followed by the marker, or the caption alone.
MfsNode* WithHiddenMarker(MfsNode* subject, InfoContext& context) {
  // An object gets one marker per link list. Both lists must be searched, because links of the
  // caption in progress have not yet reached the caller's list.
  if (!context.hiddenMarker || HasMarkerFor(context.links, context.object) ||
      (context.outer && HasMarkerFor(*context.outer, context.object))) {
    return subject;
  }
  const std::u16string text = GetListString(kInfoCaptionList, kHiddenMarkerItem);
  MarkerArguments arguments{subject, &context, context.object, nullptr};
  MfsParseOptions options;
  options.placeholder = MarkerPlaceholder;
  options.userData = &arguments;
  arguments.options = &options;
  MfsNode* tree = nullptr;
  if (text.empty() || ParseMfs(&options, &tree, std::u16string_view(text)) > kMfsParseWarning) {
    // The subject was not taken: it stands without a marker.
    if (arguments.subject) return arguments.subject;
    return nullptr;
  }
  // A template that parses without placeholder 1 leaves the subject unplaced, and it is still
  // owned here, so it has to be released.
  FreeMfsNode(arguments.subject);
  return tree;
}

// The described object's name as the subject: bold, linked as kind 2 when
// asked, followed by the marker.
MfsNode* SubjectCaption(MfsNode* name, InfoContext& context) {
  // Accepts null so that callers can pass a name builder's result straight in; from here on the
  // name belongs to this function, which frees it if no style node can be made.
  if (!name) return nullptr;
  MfsStyle bold;
  bold[kStyleWeight] = 2;
  MfsNode* styled = CreateStyleNode(nullptr, bold, 0);
  if (!styled) {
    FreeMfsNode(name);
    return nullptr;
  }
  AppendMfsSibling(styled, name);
  // The link goes around the bold name alone and the marker is added afterwards, so the marker
  // stays outside the subject's link and carries its own.
  MfsNode* caption = context.linkSubject ? Linked(styled, context, kHotLinkSubject, context.object) : styled;
  if (!caption) return nullptr;
  return WithHiddenMarker(caption, context);
}

MfsNode* PlainValueNode(char16_t letter, int32_t index, GObj* object) {
  char16_t buffer[kPlainValueLimit];
  const size_t n = ExpandCaptionDirective(letter, index, object, kPlainValueLimit, buffer);
  // The returned length is clamped before the view is made, so the view never reaches past the
  // buffer: a result of 600 would be cut to 512.
  return CreateTextNode(nullptr, std::u16string_view(buffer, n < kPlainValueLimit ? n : kPlainValueLimit));
}

MfsNode* BuildDirectiveRow(std::u16string_view text, InfoContext& context);

// Handed through BuildListCaption's untyped data pointer to the item callbacks. It lives on the
// stack of the function that builds the list, and the last three fields matter only for
// iterations.
struct ListContext {
  InfoContext* context;
  GObj* object;
  int32_t partKind;
  int32_t typeNameMode;
  size_t first = 0;      // an iteration's first pre-image
  size_t preImages = 0;  // m
  size_t map = 0;        // the map whose images are listed
};

MfsNode* LinkedName(InfoContext& context, GObj* object, int32_t typeNameMode) {
  return LinkedNameCaption(object, &context.links, typeNameMode, false);
}

// Builds item i of a list. Single-name kinds return at once; pair kinds only settle the two parent
// indices a and b and share the code after the switch.
MfsNode* PartItem(void* data, int32_t i) {
  auto* list = static_cast<ListContext*>(data);
  const auto n = static_cast<size_t>(i);
  // The default pairing takes neighbouring parents: item 2 joins parents 4 and 5.
  size_t a = 2 * n;
  size_t b = 2 * n + 1;
  switch (list->partKind) {
    case kAllParents:
      return LinkedName(*list->context, ParentAt(list->object, n), -1);
    case kPreImages:
      return LinkedName(*list->context, ParentAt(list->object, list->first + n), -1);
    // Images follow the pre-images in blocks of preImages, one block per map, hence map + 1. With
    // first = 1, three pre-images and map 1, item 2 is parent 1 + 3 * 2 + 2 = 9.
    case kImagesByMap:
      return LinkedName(*list->context, ParentAt(list->object, list->first + list->preImages * (list->map + 1) + n),
                        -1);
    case kPreImagePairs:
      a = list->first + n;
      // The image under the first map lies one block further on: with first = 1 and three
      // pre-images, item 0 pairs parents 1 and 4.
      b = a + list->preImages;
      break;
    default:
      break;
  }
  // A pair: the first, an arrow between spaces, the second.
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  MfsNode* first = LinkedName(*list->context, ParentAt(list->object, a), -1);
  if (!first) {
    // Links already added for a part of the row stay in the context's list; the null result
    // travels up to where that list is freed.
    FreeMfsNode(row);
    return nullptr;
  }
  AppendMfsSibling(row, first);
  for (int32_t code : {kSpaceSymbol, kArrowSymbol, kSpaceSymbol}) {
    if (!CreateSymbolNode(row, 0, code)) {
      FreeMfsNode(row);
      return nullptr;
    }
  }
  MfsNode* second = LinkedName(*list->context, ParentAt(list->object, b), -1);
  if (!second) {
    FreeMfsNode(row);
    return nullptr;
  }
  AppendMfsSibling(row, second);
  return row;
}

// One map's images, in curly brackets when the rule has several pre-images.
MfsNode* MapItem(void* data, int32_t k) {
  // Works on a copy, so setting the part kind and map number for one map leaves the shared list
  // context as it was for the next.
  ListContext one = *static_cast<ListContext*>(data);
  one.partKind = kImagesByMap;
  one.map = static_cast<size_t>(k);
  MfsNode* list = BuildListCaption(&one, &PartItem, static_cast<int32_t>(one.preImages), kIterationPartLimit, false);
  // One bracket pair groups the images of a map; with a single pre-image there is nothing to
  // group. A null list also leaves here, before it could reach InCurlyBrackets.
  if (!list || one.preImages <= 1) return list;
  return InCurlyBrackets(list);
}

// The pre-images, their pairs with the first map's images, or each map's
// images of an iteration (parts 4, 3 and 6), each a linked name.
// Other objects read the plain value.
MfsNode* IterationPartsNode(int32_t partKind, char16_t letter, int32_t index, InfoContext& context) {
  GObj* object = context.object;
  const IterationRuleObject* rule = IterationRuleOf(object);
  ListContext list{&context, object, partKind, -1};
  if (!rule) return PlainValueNode(letter, index, object);
  list.first = IterationRule_FirstPreImage(object);
  list.preImages = rule->preImageCount;
  // The lists never reach past the images.
  const size_t parents = PointerList_Count(object->parents);
  // One block of pre-images plus one block per map: first = 1, three pre-images and two maps need
  // 1 + 3 * 3 = 10 parents, indices 0 to 9.
  const size_t needed = list.first + list.preImages * (size_t{rule->mapCount} + 1);
  // An empty row, not null, because null would make BuildDirectiveRow give up the entire caption
  // over one short parent list.
  if (needed > parents) return CreateMfsNode(kMfsRow, nullptr, 0);
  const auto m = static_cast<int32_t>(list.preImages);
  if (partKind == kImagesByMap)
    return BuildListCaption(&list, &MapItem, static_cast<int32_t>(rule->mapCount), kIterationMapLimit, false);
  return BuildListCaption(&list, &PartItem, m, kIterationPartLimit, false);
}

// Reads the children list without a range check, so the item count given to BuildListCaption must
// not exceed the number of children.
MfsNode* ChildItem(void* data, int32_t i) {
  auto* list = static_cast<ListContext*>(data);
  auto* child = static_cast<GObj*>(PointerList_At(list->object->children, static_cast<size_t>(i)));
  return LinkedName(*list->context, child, list->typeNameMode);
}

MfsNode* LinkedParentName(void* data, GObj* parent) { return LinkedName(*static_cast<InfoContext*>(data), parent, -1); }

bool InToolDefinition() {
  const Sketch* sketch = CurrentSketch();
  return sketch && sketch->toolDefinition.givenCount > 0;
}

// Expands the reason template as a directive row of its own. While a tool is being defined, or
// when there is no template, the plain value is used instead.
MfsNode* UndefinedReasonNode(int32_t index, InfoContext& context) {
  GObj* object = context.object;
  const std::u16string reason = InToolDefinition() ? std::u16string() : UndefinedReasonTemplate(object);
  if (reason.empty()) return PlainValueNode(u'#', index, object);
  // The nested context keeps its defaults, so a directive naming the object inside the reason
  // gives an ordinary linked name, without bold type or a marker.
  InfoContext nested;
  nested.object = object;
  MfsNode* tree = BuildDirectiveRow(reason, nested);
  if (!tree) {
    // Links made before the failure point into the freed row, so they are dropped before falling
    // back to plain text.
    FreeHotLinks(&nested.links);
    return PlainValueNode(u'#', index, object);
  }
  // The nested links join this caption's.
  HandOver(nested, &context.links);
  return tree;
}

// The node of one directive, or null when memory runs out.
MfsNode* DirectiveNode(char16_t letter, int32_t index, InfoContext& context) {
  GObj* object = context.object;
  // A call with no buffer and a limit of 0 serves as a length query. When the plain expansion is
  // empty, the directive shows nothing, even for letters that would build a structured node below.
  if (ExpandCaptionDirective(letter, index, object, 0, nullptr) == 0) return CreateMfsNode(kMfsEmpty, nullptr, 0);
  // The range covers seven letters, A to G: A is the object itself and B to G are parents 0 to 5.
  // The letters handled in the switch lie outside it in both cases, so they don't collide.
  const bool upper = letter >= u'A' && letter < u'A' + kNamedParents;
  const bool lower = letter >= u'a' && letter < u'a' + kNamedParents;
  if (upper || lower) {
    const size_t n = static_cast<size_t>(letter - (upper ? u'A' : u'a'));
    GObj* named = n == 0 ? object : ParentAt(object, n - 1);
    if (!named) return CreateMfsNode(kMfsEmpty, nullptr, 0);
    // Upper case puts the type name before the object's name, with the directive's index as its
    // mode; lower case passes -1 for the name alone. Thus C names parent 1 with its type and c
    // without.
    MfsNode* name = InfoNameCaption(named, upper ? index : -1, false);
    if (n == 0 && context.subject) return SubjectCaption(name, context);
    return Linked(name, context, kHotLinkObjectName, named);
  }
  switch (letter) {
    case u'y':
    case u'v': {
      ListContext list{&context, object, letter == u'y' ? kAllParents : kParentPairs, -1};
      const auto parents = static_cast<int32_t>(PointerList_Count(object->parents));
      // Integer division drops an unpaired last parent: five parents give two pairs.
      const int32_t count = letter == u'y' ? parents : parents / 2;
      return BuildListCaption(&list, &PartItem, count, kInfoChildLimit, false);
    }
    case u'I':
      return IterationPartsNode(kPreImages, letter, index, context);
    case u'V':
      return IterationPartsNode(kPreImagePairs, letter, index, context);
    case u'T':
      return IterationPartsNode(kImagesByMap, letter, index, context);
    case u'Z':
      // The callback receives this context, so parents named inside the expression add their links
      // to the same list as the rest of the caption.
      return ObjectExpressionCaptionNamed(object, &LinkedParentName, &context);
    case u'r':
      return CreateSymbolNode(nullptr, 0, kArrowSymbol);
    case u'#':
      return UndefinedReasonNode(index, context);
    case u'*':
      // "This value", "this button": always the subject.
      return SubjectCaption(PlainValueNode(letter, index, object), context);
    default:
      return PlainValueNode(letter, index, object);
  }
}

// Literal runs become text nodes of a new row, directives the nodes above.
MfsNode* BuildDirectiveRow(std::u16string_view text, InfoContext& context) {
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  size_t at = 0;
  while (at < text.size()) {
    const size_t caret = text.find(u'^', at);
    const size_t end = caret == std::u16string_view::npos ? text.size() : caret;
    if (end > at && !CreateTextNode(row, text.substr(at, end - at))) {
      FreeMfsNode(row);
      return nullptr;
    }
    // Stops when the last literal run reached the end of the text; without it, ReadCaretDirective
    // would be called with npos as its position.
    if (end == text.size()) break;
    const CaretDirective d = ReadCaretDirective(text, caret);
    at = caret + d.length;
    // A caret without a directive letter is skipped with its measured length and puts nothing into
    // the row.
    if (!d.letter) continue;
    MfsNode* node = DirectiveNode(d.letter, d.index, context);
    if (!node) {
      FreeMfsNode(row);
      return nullptr;
    }
    AppendMfsSibling(row, node);
  }
  return row;
}

// --- children and both ---------------------------------------------------------------

struct ChildrenArguments {
  InfoContext* context;
  bool usePronoun;
};

// Answers the children template: A is the subject or its pronoun, B the list of children, C their
// number. Other letters are syntax errors, which make BuildChildren return null.
int ChildrenPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                        MfsParseOptions* options) {
  (void)parent;
  auto* arguments = static_cast<ChildrenArguments*>(options->userData);
  InfoContext& context = *arguments->context;
  if (content.size() == 0) return kMfsParseSyntax;
  const char16_t letter = content.at(0);
  GObj* object = context.object;
  if (letter == u'A') {
    if (arguments->usePronoun) {
      const std::u16string pronoun = GetListString(kInfoCaptionList, kPronounItem);
      // Without a pronoun string the code falls through and writes the subject's name, so the
      // sentence still has a subject.
      if (!pronoun.empty()) {
        *out = CreateTextNode(nullptr, pronoun);
        return *out ? kMfsParseOk : kMfsParseNoMemory;
      }
    }
    int32_t mode = 0;
    // The optional suffix picks the type name's mode by letter: A|c gives 2. Without a suffix the
    // mode is 0, so the type name is still shown.
    if (content.size() >= 3 && content.at(1) == u'|' && content.at(2) >= u'a') mode = content.at(2) - u'a';
    *out = SubjectCaption(InfoNameCaption(object, mode, false), context);
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  const auto count = static_cast<int32_t>(PointerList_Count(object->children));
  if (letter == u'B') {
    // Short lists show each child with its type name, mode 0; from kInfoBareNamesFrom children on,
    // -1 leaves the names bare.
    ListContext list{&context, object, 0, count < kInfoBareNamesFrom ? 0 : -1};
    *out = BuildListCaption(&list, &ChildItem, count, kInfoChildLimit, true);
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  if (letter == u'C') {
    const std::string digits = std::to_string(count);
    *out = CreateTextNode(nullptr, std::u16string(digits.begin(), digits.end()));
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  return kMfsParseSyntax;
}

MfsNode* BuildChildren(InfoContext& context, bool usePronoun) {
  const size_t count = PointerList_Count(context.object->children);
  // The wording depends on the count alone: separate strings for none, one and several children.
  const int32_t item = count == 0 ? kNoChildItem : count == 1 ? kOneChildItem : kSeveralChildrenItem;
  ChildrenArguments arguments{&context, usePronoun};
  MfsParseOptions options;
  options.placeholder = ChildrenPlaceholder;
  options.userData = &arguments;
  MfsNode* tree = nullptr;
  const std::u16string text = GetListString(kInfoCaptionList, item);
  if (text.empty() || ParseMfs(&options, &tree, std::u16string_view(text)) > kMfsParseWarning) return nullptr;
  return tree;
}

MfsNode* BuildConstruction(InfoContext& context) {
  const std::u16string text = GetListString(kDescriptionList, ConstructionTemplateIndex(context.object, 0));
  return BuildDirectiveRow(text, context);
}

struct BothArguments {
  InfoContext* context;
};

// Fills the combined template: 0 is the construction sentence and 1 the children sentence. Both
// use the same context, so their links end up in one list.
int BothPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions* options) {
  (void)parent;
  InfoContext& context = *static_cast<BothArguments*>(options->userData)->context;
  if (content.size() != 1) return kMfsParseSyntax;
  if (content.at(0) == u'0') {
    *out = BuildConstruction(context);
  } else if (content.at(0) == u'1') {
    const bool marker = context.hiddenMarker;
    // The marker is switched off for the children sentence, which names its subject by name when
    // no pronoun string exists and could then ask for a marker. The flag is restored so that the
    // order of the two placeholders doesn't matter.
    context.hiddenMarker = false;
    *out = BuildChildren(context, true);
    context.hiddenMarker = marker;
  } else {
    return kMfsParseSyntax;
  }
  return *out ? kMfsParseOk : kMfsParseNoMemory;
}

InfoContext SubjectContext(GObj* object, HotLink** links, bool linkSubject, bool hiddenMarker) {
  InfoContext context;
  context.object = object;
  context.subject = true;
  context.linkSubject = linkSubject;
  context.hiddenMarker = hiddenMarker;
  // Keeps the address of the caller's list head, not a copy of it. It is used only to look for
  // existing markers, and the list is not changed through it.
  context.outer = links;
  return context;
}

// The single exit of the info builders, where links either all join the caller's list or are all
// freed. Skipping it would leave links without an owner.
MfsNode* Finish(MfsNode* tree, InfoContext& context, HotLink** links) {
  if (!tree) {
    FreeHotLinks(&context.links);
    return nullptr;
  }
  HandOver(context, links);
  return tree;
}

}  // namespace

// Null for a null object. A typeNameMode of 0 or more puts the type name and a space before the
// label; a negative one gives the label alone. valueMode has an effect only for names passed on to
// BuildObjectNameCaption.
MfsNode* InfoNameCaption(GObj* object, int32_t typeNameMode, bool valueMode) {
  if (!object) return nullptr;
  // A name made of its parents' names (a triangle named by its vertices once
  // they show theirs) is written as the parents' names; a provisional name
  // stays as it is, so that naming it here takes no letter.
  if (object->label.level >= kLabelLevelComposed || IsLabelFromParents(object)) {
    return BuildObjectNameCaption(object, nullptr, typeNameMode, valueMode);
  }
  std::u16string text;
  if (typeNameMode >= 0) {
    text = GetTypeNameField(GetEffectiveGenus(object), 0, typeNameMode);
    text += u' ';
  }
  text += GetLabelText(object, 0);
  return CreateTextNode(nullptr, text);
}

// Adds its link directly to the given list. Inside this code that is the context's own list; an
// outside caller gets the link at once in its own.
MfsNode* LinkedNameCaption(GObj* object, HotLink** links, int32_t typeNameMode, bool valueMode) {
  if (!object || !links) return nullptr;
  MfsNode* caption = InfoNameCaption(object, typeNameMode, valueMode);
  if (!caption) return nullptr;
  MfsNode* slot = caption;
  if (!AddHotLink(links, &slot, false, kHotLinkObjectName, object)) {
    FreeMfsNode(caption);
    return nullptr;
  }
  return slot;
}

// Here the caller decides whether the subject is a link; the other two info builders always link
// it.
MfsNode* BuildConstructionInfoCaption(GObj* object, HotLink** links, bool linkSubject, bool hiddenMarker) {
  if (!object || !links) return nullptr;
  InfoContext context = SubjectContext(object, links, linkSubject, hiddenMarker);
  return Finish(BuildConstruction(context), context, links);
}

MfsNode* BuildChildrenInfoCaption(GObj* object, HotLink** links, bool hiddenMarker, bool usePronoun) {
  if (!object || !links) return nullptr;
  InfoContext context = SubjectContext(object, links, true, hiddenMarker);
  return Finish(BuildChildren(context, usePronoun), context, links);
}

MfsNode* BuildObjectInfoCaption(GObj* object, HotLink** links, bool hiddenMarker) {
  if (!object || !links) return nullptr;
  InfoContext context = SubjectContext(object, links, true, hiddenMarker);
  BothArguments arguments{&context};
  MfsParseOptions options;
  options.placeholder = BothPlaceholder;
  options.userData = &arguments;
  MfsNode* tree = nullptr;
  const std::u16string text = GetListString(kInfoCaptionList, kBothCaptionsItem);
  // Resetting the tree sends a failed parse through Finish as null, so links made by a sentence
  // that did succeed are freed as well.
  if (text.empty() || ParseMfs(&options, &tree, std::u16string_view(text)) > kMfsParseWarning) tree = nullptr;
  return Finish(tree, context, links);
}

}  // namespace vgp
