// Name captions of objects, their placeholders, list captions and unit captions.

#include "VGPCore/text/captions/object_name_caption.h"

#include <algorithm>
#include <string>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/text/captions/expression_caption.h"
#include "VGPCore/text/captions/function_notation_caption.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/expressions/token_text.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/string_list_table.h"

namespace vgp {

// The first eight entries are indexed by NameTemplate, so their order must match that enum. "<%>"
// is replaced by the object's label through LabelPlaceholder.
const char* const kObjectNameTemplates[kObjectNameTemplateCount] = {
    "<%>",
    "<SO5<%>>",
    "<SO4<%>>",
    "<SO2<%>>",
    "<SO3<%>>",
    "<H<!D0><%>>",
    "<H<!100><%>>",
    "<H<!102><%>>",
    "<H<%'X2'><T' = '><%'1'><(<%'Y2'>>>",
    "<H<%[I<T'x'>]><T' = '><%'1'><(<%[I<T'y'>]>>>",
    "<H<%'Y2'><T' = '><%'1'><(<%'X2'>>>",
    "<H<%[I<T'y'>]><T' = '><%'1'><(<%[I<T'x'>]>>>",
    "<H<%[I<T'r'>]><T' = '><%'1'><(<%[I<!71>]>>>",
    "<H<%[I<!71>]><T' = '><%'1'><(<%[I<T'r'>]>>>",
};

namespace {

constexpr int32_t kApplicationTextList = 3;
constexpr int32_t kListSeparatorItem = 20;
constexpr int32_t kFinalSeparatorItem = 29;
constexpr int32_t kEllipsisItem = 31;
constexpr int32_t kUnitList = 7;
constexpr int32_t kLineGenus = 12;
constexpr int32_t kMinimumRecipeLength = 4;
constexpr int32_t kFunctionNameList = 14;
constexpr int32_t kVariableNameItem = 32;
constexpr int32_t kCaptionList = 17;
// The parameter of parametric curves, "t".
constexpr int32_t kParameterNameItem = 51;
// Row 55 names a function by its label even while it shows its name template.
constexpr int32_t kFunctionNameRow = 55;
// Bounds the walk up a chain of derivatives, so that it ends whatever the parents are.
constexpr int32_t kDerivativeLevelLimit = 64;

enum NameTemplate : int {
  kPlainName = 0,
  kArcName = 1,
  kLineName = 2,
  kSegmentName = 3,
  kRayName = 4,
  kAngleMarkName = 5,
  kCircleName = 6,
  kTriangleName = 7,
};

// Copies each char into one UTF-16 unit, which is right only for ASCII such as the name templates
// and printed numbers.
std::u16string Widen(std::string_view text) { return std::u16string(text.begin(), text.end()); }

bool GenusFrom(const GObj* object, int32_t root) { return GenusIsA(GenusRow{object->genus}, GenusRow{root}); }

// An angle mark named by a letter of its own (x, alpha, or the angle sign
// already) needs no angle sign in front.
bool NamesItselfAsAngle(std::u16string_view label) {
  // Capitals do not count: "ABC" keeps the angle sign in front, while "x" goes without it. An
  // empty label also keeps the sign.
  if (label.empty()) return false;
  const char16_t c = label.front();
  return (c >= u'a' && c <= u'z') || (c >= 0x380 && c <= 0x3FF) || c == 0x2220;
}

// What userData points to while a name template is parsed. It differs from the bare GObj pointer
// that ExpandObjectPlaceholder expects.
struct NameContext {
  GObj* object;
};

// '0' is the object itself and the other digits count its parents from one, so '2' reads index 1.
// A number beyond the parent list gives null.
GObj* PlaceholderObject(GObj* object, char16_t digit) {
  if (digit == u'0') return object;
  const size_t n = static_cast<size_t>(digit - u'0');
  if (n > PointerList_Count(object->parents)) return nullptr;
  return static_cast<GObj*>(PointerList_At(object->parents, n - 1));
}

int LabelPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions* options) {
  auto* context = static_cast<NameContext*>(options->userData);
  if (content.size() == 0) {
    *out = CloneObjectLabel(context->object);
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  // ExpandObjectPlaceholder reads userData as the object itself, so it gets a copy of the options
  // with that pointer swapped. The original must stay as it is for the rest of the template.
  MfsParseOptions inner = *options;
  inner.userData = context->object;
  return ExpandObjectPlaceholder(out, content, parent, &inner);
}

MfsNode* ParseWide(std::u16string_view text, MfsParseOptions* options) {
  MfsNode* tree = nullptr;
  if (ParseMfs(options, &tree, text) > kMfsParseWarning) return nullptr;
  return tree;
}

MfsNode* TextNode(std::u16string_view text) { return CreateTextNode(nullptr, text); }

// Describes how an iteration rule's parents are laid out: the pre-images from `first`, then one
// block of images for each map. With first 1, two pre-images and two maps, the pre-images are at 1
// and 2, the images at 3 to 4 and 5 to 6, and imageEnd is 7.
struct PartsContext {
  GObj* object;
  int32_t partKind;
  size_t first = 0;      // the first pre-image (row 17 skips its depth value)
  size_t preImages = 0;  // m
  size_t maps = 0;
  size_t imageEnd = 0;  // where the images end and the chain begins
  size_t map = 0;       // for the images of one map
};

GObj* ParentOf(GObj* object, size_t i) { return static_cast<GObj*>(PointerList_At(object->parents, i)); }

// A pair: the first name, space, arrow, space and the second name.
MfsNode* PairCaption(GObj* first, GObj* second) {
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  MfsNode* a = NameCaptionAtDepth(first);
  // Attached at once, so that freeing the row on a later failure also frees the first name.
  if (a) AttachMfsChild(row, a);
  const bool ok = a && CreateSymbolNode(row, 0, 32) && CreateSymbolNode(row, 0, 174) && CreateSymbolNode(row, 0, 32);
  // A failure in any earlier step leaves b null too, so one cleanup path serves them all.
  MfsNode* b = ok ? NameCaptionAtDepth(second) : nullptr;
  if (!b) {
    FreeMfsNode(row);
    return nullptr;
  }
  AttachMfsChild(row, b);
  return row;
}

// The item callback that BuildPartsListCaption hands to BuildListCaption. It does not check i
// against the parent list; the counts passed with it have to keep every index inside.
MfsNode* PartItem(void* data, int32_t i) {
  const auto* parts = static_cast<const PartsContext*>(data);
  GObj* object = parts->object;
  const auto n = static_cast<size_t>(i);
  switch (parts->partKind) {
    case kAllParents:
      return NameCaptionAtDepth(ParentOf(object, n));
    case kParentPairs:
      // Parents are taken two by two: item 1 pairs parents 2 and 3.
      return PairCaption(ParentOf(object, 2 * n), ParentOf(object, 2 * n + 1));
    case kPreImagePairs:
      // The image under the first map lies exactly preImages places after its pre-image.
      return PairCaption(ParentOf(object, parts->first + n), ParentOf(object, parts->first + parts->preImages + n));
    case kPreImages:
      return NameCaptionAtDepth(ParentOf(object, parts->first + n));
    case kImages:
      return NameCaptionAtDepth(ParentOf(object, parts->first + parts->preImages + n));
    case kImagesByMap:
      // The added 1 steps over the block of pre-images. With first 0, three pre-images and map 1,
      // item 2 is parent 0 + 3 * 2 + 2 = 8.
      return NameCaptionAtDepth(ParentOf(object, parts->first + parts->preImages * (parts->map + 1) + n));
    case kChildren:
      return NameCaptionAtDepth(static_cast<GObj*>(PointerList_At(object->children, n)));
    default:
      return nullptr;
  }
}

// How many derivatives lie between a function and the one it derives from.
int32_t DerivativeLevel(const GObj* object) {
  // Follows the first parent for as long as the object is itself a derivative: a function gives 0,
  // its derivative 1, the derivative of that 2.
  int32_t level = 0;
  while (object && object->constraint == kDerivativeRow && level < kDerivativeLevelLimit) {
    ++level;
    object = PointerList_Count(object->parents) > 0 ? ParentOf(const_cast<GObj*>(object), 0) : nullptr;
  }
  return level;
}

// x, y, theta and r as the variable templates write them.
constexpr std::u16string_view kVariableTemplates[] = {u"<T1xx>", u"<T1xy>", u"<!71>", u"<T1xr>"};
// Indexes kVariableTemplates, so both must keep the same order.
enum Variable : size_t { kVariableX, kVariableY, kVariableTheta, kVariableR };
// The domain and range variables of the four function forms.
constexpr Variable kDomainOfForm[] = {kVariableX, kVariableY, kVariableTheta, kVariableR};
// Read with kDomainOfForm under the same form index: form 0 gives y over x, form 1 x over y, form
// 2 r over theta and form 3 theta over r.
constexpr Variable kRangeOfForm[] = {kVariableY, kVariableX, kVariableR, kVariableTheta};

MfsNode* VariableTemplate(Variable variable) {
  MfsNode* tree = nullptr;
  // Stricter than ParseWide: here even a warning counts as failure.
  if (ParseMfs(nullptr, &tree, kVariableTemplates[variable]) != kMfsParseOk) return nullptr;
  return ApplyItalicLabelStyle(tree);
}

// The variable of a coordinate system's axis: the axis's name, or x / y for a
// system that stands for a given of a tool definition.
MfsNode* AxisVariable(GObj* system, bool horizontal) {
  if (system->givenIndex != -1) return VariableTemplate(horizontal ? kVariableX : kVariableY);
  if (PointerList_Count(system->parents) < 2) return nullptr;
  GObj* axis = ParentOf(system, 0);
  const AxisObject* record = AxisOf(axis);
  // The first parent is taken if it is an axis of the wanted direction; otherwise the second one
  // is used.
  if (!record || (record->horizontal != 0) != horizontal) axis = ParentOf(system, 1);
  return BuildObjectNameCaption(axis, nullptr, -1, false);
}

MfsNode* VariableCaption(GObj* named, char16_t letter) {
  const ValueObject* value = ValueObjectOf(named);
  // For a function, 'd' and 'r' mean its domain and range variables, chosen by its form. For
  // anything else 'd' falls through as the horizontal axis and 'r' as the vertical one.
  if ((letter == u'd' || letter == u'r') && value && GenusFrom(named, kFunctionGenus) &&
      FormHasVariable(value->expressionClass)) {
    const size_t form = value->expressionClass;
    return VariableTemplate(letter == u'd' ? kDomainOfForm[form] : kRangeOfForm[form]);
  }
  return AxisVariable(named, letter == u'X' || letter == u'd');
}

}  // namespace

// Turns value mode on only when already inside another caption, whereas NameCaptionAtDepth always
// does. The mode matters only for measurements shown by their name template;
// BuildObjectNameCaption ignores it for other objects.
MfsNode* NameCaptionOf(GObj* object) { return BuildObjectNameCaption(object, nullptr, -1, CaptionDepth() > 0); }
MfsNode* NameCaptionAtDepth(GObj* object) { return BuildObjectNameCaption(object, nullptr, -1, true); }

MfsNode* ObjectExpressionCaption(GObj* object) { return ObjectExpressionCaptionNamed(object, nullptr, nullptr); }

namespace {

// Carries the parents and the optional naming callback through the expression builder's userData.
// Without a namer, NameCaptionOf names each parent.
struct NamedParents {
  std::vector<GObj*> parents;
  ParentNamer namer = nullptr;
  void* context = nullptr;
};

MfsNode* NamedParentCaption(void* data, size_t index) {
  auto* named = static_cast<NamedParents*>(data);
  if (index >= named->parents.size()) return nullptr;
  GObj* parent = named->parents[index];
  return named->namer ? named->namer(named->context, parent) : NameCaptionOf(parent);
}

}  // namespace

MfsNode* ObjectExpressionCaptionNamed(GObj* object, ParentNamer namer, void* namerContext) {
  const ValueObject* value = ValueObjectOf(object);
  // A value with no compiled expression shows the text "Err" instead of returning null, so a
  // caption around it can still be built.
  if (!value || !value->compiled || value->compiled->tokens.empty()) return CreateTextNode(nullptr, u"Err");
  size_t count = 0;
  GObj* const* items = ParentsOf(object, &count);
  NamedParents named{std::vector<GObj*>(items, items + count), namer, namerContext};
  // The list item follows the form: form 2 reads item 32 + 2 = 34. Expressions without a variable
  // leave the string empty.
  const std::u16string variable =
      FormHasVariable(value->expressionClass)
          ? GetListString(kFunctionNameList, kVariableNameItem + static_cast<int32_t>(value->expressionClass))
          : std::u16string();
  ExpressionCaptionContext context;
  context.expression = value->compiled;
  // The context only borrows this array, so `named` must stay alive and its vector unchanged until
  // the caption is built.
  context.parents = named.parents.data();
  context.parentCount = named.parents.size();
  context.parentCaption = &NamedParentCaption;
  context.userData = &named;
  context.variable = variable;
  return BuildWholeExpressionCaption(context, nullptr);
}

namespace {

// The function's name at the label level asked for, with "name(argument)".
MfsNode* NotationWithArgument(GObj* function, int32_t level, std::u16string_view argument) {
  // A copy, since primes may be added to it. A second derivative labelled g, with a name not
  // composed from its parent, becomes g''.
  std::u16string name(GetLabelText(function, level));
  // A name composed from the parent already carries a prime per derivative.
  if (!IsLabelFromParents(function)) name.append(static_cast<size_t>(DerivativeLevel(function)), u'\'');
  MfsNode* notation = nullptr;
  if (!BuildFunctionNotationCaption(name, argument, LabelsInItalic(function), nullptr, false, &notation))
    return nullptr;
  return notation;
}

}  // namespace

MfsNode* FunctionNotationOf(GObj* object) {
  const ValueObject* value = ValueObjectOf(object);
  // Objects that are not functions of a variable have no argument to show, so their plain label
  // stands in.
  if (!value || !FormHasVariable(value->expressionClass)) return CloneObjectLabel(object);
  // A name shown in a caption is a name the object needs: a provisional
  // serial one ("#1") becomes its default name, which for a function is the
  // next of its letters and for a derivative its parent's name with a prime;
  // others stay as they are.
  const int32_t needed = object->label.level == kLabelLevelSerial ? kLabelLevelDefault : 0;
  std::u16string variable;
  GetFormVariableNames(&variable, value->expressionClass, nullptr);
  return NotationWithArgument(object, needed, variable);
}

MfsNode* BuildParametricFunctionCaption(GObj* function) {
  if (!function) return nullptr;
  return NotationWithArgument(function, kLabelLevelComposed, GetListString(kCaptionList, kParameterNameItem));
}

namespace {

// One map's images, in curly brackets when the rule has several pre-images.
MfsNode* MapImagesItem(void* data, int32_t k) {
  // Works on a copy, so that choosing a map for this item leaves the context shared by the whole
  // list unchanged.
  PartsContext one = *static_cast<const PartsContext*>(data);
  one.partKind = kImagesByMap;
  one.map = static_cast<size_t>(k);
  MfsNode* list = BuildListCaption(&one, &PartItem, static_cast<int32_t>(one.preImages), 4, false);
  // A single image needs no brackets to keep it apart from the next map's. A failed list passes
  // through here as null.
  if (!list || one.preImages <= 1) return list;
  return InCurlyBrackets(list);
}

}  // namespace

MfsNode* BuildPartsListCaption(GObj* object, int32_t partKind) {
  PartsContext parts{object, partKind};
  const size_t count = PointerList_Count(object->parents);
  const auto parents = static_cast<int32_t>(count);
  // For objects that are not iteration rules, the offsets and counts stay 0, so their lists of
  // pre-images and images come out empty.
  if (const IterationRuleObject* rule = IterationRuleOf(object)) {
    parts.first = IterationRule_FirstPreImage(object);
    parts.preImages = rule->preImageCount;
    parts.maps = rule->mapCount;
  }
  // Every index below stays inside the parent list.
  parts.imageEnd = std::min(count, parts.first + parts.preImages * (parts.maps + 1));
  // Cut to the parents really present: with 3 parents, first 1 and 4 pre-images expected, only 2
  // are listed.
  const size_t preImages = std::min(parts.preImages, count > parts.first ? count - parts.first : 0);
  // The comparison comes before the subtraction because the sizes are unsigned. With 8 parents,
  // first 1, two pre-images and two maps, imageEnd is 7 and 7 - 1 - 2 leaves 4 images.
  const size_t images =
      parts.imageEnd > parts.first + parts.preImages ? parts.imageEnd - parts.first - parts.preImages : 0;
  switch (partKind) {
    case kAllParents:
      return BuildListCaption(&parts, &PartItem, parents, 6, false);
    case kParentPairs:
      // The division drops an odd last parent: 5 parents make 2 pairs.
      return BuildListCaption(&parts, &PartItem, parents / 2, 6, false);
    case kPreImagePairs:
      // A pair needs both ends, so the shorter of the two runs sets the count.
      return BuildListCaption(&parts, &PartItem, static_cast<int32_t>(std::min(preImages, images)), 4, false);
    case kPreImages:
      return BuildListCaption(&parts, &PartItem, static_cast<int32_t>(preImages), 4, false);
    case kImages:
      return BuildListCaption(&parts, &PartItem, static_cast<int32_t>(images), 4, false);
    case kImagesByMap:
      // When the images do not fill every map's block the answer is an empty row, not null, so the
      // sentence around it is still built.
      if (parts.preImages == 0 || images < parts.preImages * parts.maps) return CreateMfsNode(kMfsRow, nullptr, 0);
      return BuildListCaption(&parts, &MapImagesItem, static_cast<int32_t>(parts.maps), 3, false);
    case kChildren:
      return BuildListCaption(&parts, &PartItem, static_cast<int32_t>(PointerList_Count(object->children)), 6, false);
    default:
      return nullptr;
  }
}

// Picks the entry of kObjectNameTemplates and tells whether its symbol already shows what kind of
// object it is, in which case type-name mode 0 adds no word for it. Apart from angle marks, only
// composed names get a symbol; any other name uses the plain template.
int ObjectNameTemplateIndex(GObj* object, bool* showsKind) {
  bool shows = false;
  int index = kPlainName;
  const int32_t level = object->label.level;
  if (level == kLabelLevelComposed) {
    shows = true;
    switch (object->kind) {
      case kStraightKind:
        if (GenusFrom(object, kSegmentGenus))
          index = kSegmentName;
        else if (GenusFrom(object, kLineGenus))
          index = kLineName;
        else if (GenusFrom(object, kRayGenus))
          index = kRayName;
        else
          shows = false;
        break;
      case kCircleKind:
      case kCircleInteriorKind:
        index = kCircleName;
        break;
      case kPolygonKind:
        // Other polygons have no symbol here, so they stay with the plain template and may take
        // their type name.
        if (GenusFrom(object, kTriangleGenus))
          index = kTriangleName;
        else
          shows = false;
        break;
      case kArcKind:
      case kArcInteriorKind:
        index = kArcName;
        break;
      default:
        shows = false;
        break;
    }
  }
  // Checked whatever the label level, unlike the cases above. Below the default level the sign is
  // always shown; from there on it is left out when the label names itself as an angle.
  if (object->kind == kAngleMarkKind && (level < kLabelLevelDefault || !NamesItselfAsAngle(LabelTextOf(object)))) {
    index = kAngleMarkName;
    shows = true;
  }
  if (showsKind) *showsKind = shows;
  return index;
}

// Measurements shown by name go to BuildValueLabelCaption. Everything else expands its label
// inside a symbol template, may get its type name in front, and is normalized before it is
// attached to the parent.
MfsNode* BuildObjectNameCaption(GObj* object, MfsNode* parent, int32_t typeNameMode, bool valueMode) {
  if (!object) return nullptr;
  // A value shown by its name template is named by what it measures.
  const ValuePart* value = ValuePartOf(object);
  if (value && value->displayMode == kValueShowsName && GenusFrom(object, kMeasurementGenus) &&
      object->constraint != kFunctionNameRow) {
    MfsNode* caption = nullptr;
    if (valueMode) {
      // The deeper level lasts only for this block, so captions built afterwards see the former
      // depth.
      CaptionDepthScope deeper;
      caption = BuildValueLabelCaption(object, nullptr);
    } else {
      caption = BuildValueLabelCaption(object, nullptr);
    }
    if (caption && parent) AttachMfsChild(parent, caption);
    return caption;
  }
  // An object without a name of its own takes its composed or default one
  // (a segment the names of its ends) before it is named in a text.
  if (object->label.level < kLabelLevelComposed)
    GenerateObjectLabel(object, kLabelLevelComposed, nullptr, false, false);
  // Makes sure that the label tree exists before the template asks for a copy of it.
  if (!ObjectLabelMfs(object)) return nullptr;
  bool showsKind = false;
  const int index = ObjectNameTemplateIndex(object, &showsKind);
  NameContext context{object};
  MfsParseOptions options;
  options.placeholder = LabelPlaceholder;
  options.userData = &context;
  MfsNode* caption = ParseWide(Widen(kObjectNameTemplates[index]), &options);
  if (!caption) return nullptr;
  int32_t field = -1;
  // Mode -1 adds no type name, 0 adds field 0 unless the symbol shows the kind, and a positive
  // mode adds that field in either case. A composed segment name gets no word in mode 0 but does
  // in mode 2.
  if (typeNameMode == 0 && !showsKind) field = 0;
  if (typeNameMode > 0) field = typeNameMode;
  if (field >= 0) {
    MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
    std::u16string prefix = GetTypeNameField(GetEffectiveGenus(object), 0, field);
    prefix += u' ';
    if (!row || !CreateTextNode(row, prefix)) {
      // The caption is not yet part of the row, so each has to be freed on its own.
      FreeMfsNode(row);
      FreeMfsNode(caption);
      return nullptr;
    }
    AttachMfsChild(row, caption);
    caption = row;
  }
  // Normalizing returns the tree to go on with, so it has to come before the caption is attached
  // to its parent.
  caption = NormalizeMfsTree(caption, nullptr);
  if (parent && caption) AttachMfsChild(parent, caption);
  return caption;
}

// The first character of the content chooses the expansion and the rest is its operand. userData
// must be the described object itself, and content that fits no form is a syntax error.
int ExpandObjectPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                            MfsParseOptions* options) {
  auto* object = static_cast<GObj*>(options->userData);
  if (!object || content.size() == 0) return kMfsParseSyntax;
  const char16_t first = content.at(0);
  std::u16string rest;
  for (size_t i = 1; i < content.size(); ++i) rest.push_back(content.at(i));
  (void)parent;
  // Too short a rest is not taken as a nested template, and since no later branch handles 'R' or
  // 'I', it ends as a syntax error.
  if ((first == u'R' || first == u'I') && rest.size() >= kMinimumRecipeLength) {
    // The nested text keeps the callback and the object of the outer one, so it can hold
    // placeholders of its own; only the encoding is set anew.
    MfsParseOptions inner = *options;
    inner.encoding = kMfsWideEncoding;
    MfsNode* tree = ParseWide(rest, &inner);
    if (!tree) return kMfsParseNoMemory;
    tree = NormalizeMfsTree(tree, nullptr);
    *out = first == u'I' ? ApplyItalicLabelStyle(tree) : tree;
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  // "0" names the object itself and "1" its first parent, without a type name. Value mode is on
  // only inside another caption.
  if (first >= u'0' && first <= u'9' && content.size() == 1) {
    GObj* named = PlaceholderObject(object, first);
    if (!named) return kMfsParseSyntax;
    *out = BuildObjectNameCaption(named, nullptr, -1, CaptionDepth() >= 1);
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  if (first == u'@' && content.size() == 2) {
    // The digit is the part kind itself, so the kind constants from kAllParents to kChildren must
    // keep their values for the templates to work.
    const int32_t partKind = content.at(1) - u'0';
    if (partKind < kAllParents || partKind > kChildren) return kMfsParseSyntax;
    *out = BuildPartsListCaption(object, partKind);
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  if ((first == u'X' || first == u'Y' || first == u'd' || first == u'r') && rest.size() == 1) {
    GObj* named = PlaceholderObject(object, rest[0]);
    // Functions are accepted for 'd' and 'r' only; with 'X' or 'Y' the object has to be a
    // coordinate system.
    const bool function = (first == u'd' || first == u'r') && named && GenusFrom(named, kFunctionGenus);
    if (!named || (!function && named->kind != kCoordinateSystemKind)) return kMfsParseSyntax;
    *out = VariableCaption(named, first);
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  if ((first == u'+' || first == u'N') && rest.size() == 1) {
    GObj* named = PlaceholderObject(object, rest[0]);
    if (!named) return kMfsParseSyntax;
    *out = first == u'+' ? ObjectExpressionCaption(named) : FunctionNotationOf(named);
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  if (first == u'L') {
    // A lone digit after 'L' means mode 0. With the separator, the letter sets the mode and the
    // digit follows it: separator, 'c', '1' gives mode 2 for the first parent.
    int32_t mode = 0;
    size_t at = 0;
    if (rest.size() == 3 && rest[0] == TypeNameSeparator()) {
      mode = rest[1] - u'a';
      at = 2;
    }
    if (rest.size() != at + 1 || rest[at] < u'0' || rest[at] > u'9') return kMfsParseSyntax;
    GObj* named = PlaceholderObject(object, rest[at]);
    if (!named) return kMfsParseSyntax;
    *out = BuildObjectNameCaption(named, nullptr, mode, CaptionDepth() >= 1);
    return *out ? kMfsParseOk : kMfsParseNoMemory;
  }
  return kMfsParseSyntax;
}

MfsNode* InCurlyBrackets(MfsNode* list) { return NestInNewMfsNode(CreateMfsNode(kMfsCurlyBracket, nullptr, 0), list); }

// A count of zero gives an empty row, while null means failure. The items must be new trees, as
// each is attached to the row.
MfsNode* BuildListCaption(void* context, ListItemCaption item, int32_t count, int32_t limit, bool finalSeparator) {
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  const std::u16string separator = GetListString(kApplicationTextList, kListSeparatorItem);
  for (int32_t i = 0; i < count; ++i) {
    // Tested before the item is built: with limit 6, a list of 7 shows six names and the ellipsis,
    // while a list of 6 shows them all without one.
    if (i == limit) {
      if (CreateTextNode(row, separator + GetListString(kApplicationTextList, kEllipsisItem))) return row;
      FreeMfsNode(row);
      return nullptr;
    }
    if (i > 0) {
      // Only a list shown in full gets here with its last item, so a shortened list ends in the
      // ellipsis and never uses the final separator.
      const bool last = finalSeparator && i == count - 1;
      if (!CreateTextNode(row, last ? GetListString(kApplicationTextList, kFinalSeparatorItem) : separator)) {
        FreeMfsNode(row);
        return nullptr;
      }
    }
    MfsNode* caption = item(context, i);
    // One item that cannot be built drops the whole list, so no caption silently misses a name.
    if (!caption) {
      FreeMfsNode(row);
      return nullptr;
    }
    AttachMfsChild(row, caption);
  }
  return row;
}

namespace {

// The exponents for UnitPlaceholder. BuildUnitCaption may have flipped the sign of one that stands
// below a fraction bar.
struct UnitPowers {
  int32_t angle;
  int32_t distance;
};

MfsNode* UnitName(int32_t item, int32_t power) {
  MfsNode* name = TextNode(GetListString(kUnitList, item));
  // Power 1 is the bare name. This also passes on a null name before a superscript is made for it.
  if (!name || power == 1) return name;
  MfsNode* script = CreateMfsNode(kMfsSuperscript, nullptr, 0);
  if (!script) {
    FreeMfsNode(name);
    return nullptr;
  }
  // The base first, then the exponent.
  AttachMfsChild(script, name);
  if (!CreateTextNode(script, Widen(std::to_string(power)))) {
    FreeMfsNode(script);
    return nullptr;
  }
  return script;
}

int UnitPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode*, MfsParseOptions* options) {
  const auto* powers = static_cast<const UnitPowers*>(options->userData);
  const SketchDefaults* preferences = GetCurrentPreferences();
  const int32_t angleUnit = preferences ? preferences->angleUnit : 0;
  const int32_t distanceUnit = preferences ? preferences->distanceUnit : 0;
  if (content.size() != 1) return kMfsParseSyntax;
  switch (content.at(0)) {
    // Capitals are used where the unit stands alone and small letters inside the longer forms;
    // each reads its own run of list items, offset by the unit chosen in the preferences.
    case u'A':
      *out = UnitName(angleUnit + 13, powers->angle);
      break;
    case u'a':
      *out = UnitName(angleUnit + 19, powers->angle);
      break;
    case u'L':
      *out = UnitName(distanceUnit + 10, powers->distance);
      break;
    case u'l':
      *out = UnitName(distanceUnit + 16, powers->distance);
      break;
    default:
      return kMfsParseSyntax;
  }
  return *out ? kMfsParseOk : kMfsParseNoMemory;
}

}  // namespace

// The signs of the powers choose the form. Angle 1 with distance -2 puts the angle unit over the
// squared distance unit, and angle 0 with distance 2 gives a space and the squared distance unit.
MfsNode* BuildUnitCaption(int32_t anglePower, int32_t distancePower, MfsNode* parent) {
  UnitPowers powers{anglePower, distancePower};
  std::u16string_view form;
  if (anglePower == 0 && distancePower == 0) {
    MfsNode* empty = CreateMfsNode(kMfsEmpty, parent, 0);
    return empty;
  }
  const SketchDefaults* preferences = GetCurrentPreferences();
  if (distancePower == 0) {
    if (anglePower == 1) {
      form = preferences && preferences->angleUnit != 0 ? u"<!b0>" : u"<%A>";
    } else {
      form = u"<H<T' '><%a>>";
    }
  } else if (anglePower == 0) {
    form = distancePower == 1 ? u"<%L>" : u"<H<T' '><%l>>";
  } else if (distancePower <= 0 && anglePower >= 0) {
    // The fraction bar already expresses the negative power, so the exponent below it is shown
    // positive: -2 becomes 2.
    powers.distance = -distancePower;
    form = u"<H<T' '><S+2</<%a><%l>>>>";
  } else if (distancePower > 0 && anglePower <= 0) {
    powers.angle = -anglePower;
    form = u"<H<T' '><S+2</<%l><%a>>>>";
  } else {
    // Left for two powers of the same sign. They keep their signs, so -1 and -1 show as a product
    // with negative exponents.
    form = u"<H<T' '><%l><!d7><%a>>";
  }
  MfsParseOptions options;
  options.placeholder = UnitPlaceholder;
  options.userData = &powers;
  MfsNode* tree = ParseWide(form, &options);
  if (!tree) return nullptr;
  if (parent) AttachMfsChild(parent, tree);
  return tree;
}

// Wraps the tree in a slanted style node when italic labels are on and otherwise returns it
// unchanged; null passes through. Callers must go on with the returned pointer, since the root may
// be new.
MfsNode* ApplyItalicLabelStyle(MfsNode* tree) {
  const SketchDefaults* preferences = GetCurrentPreferences();
  if (!tree || !preferences || !preferences->textOptions[kItalicLabelsOption]) return tree;
  MfsStyle slant;
  slant[kStyleSlant] = 2;
  return NestInNewMfsNode(CreateStyleNode(nullptr, slant, 0), tree);
}

MfsNode* ParseStringListMfs(int32_t list, int32_t item) {
  const std::u16string text = GetListString(list, item);
  MfsNode* tree = nullptr;
  // Accepts no warnings, and frees whatever was parsed before the failure.
  if (ParseMfs(nullptr, &tree, std::u16string_view(text)) != kMfsParseOk) {
    FreeMfsNode(tree);
    return nullptr;
  }
  return tree;
}

// Takes the list text literally as one text node, where ParseStringListMfs reads it as markup.
MfsNode* CreateStringListTextNode(int32_t list, int32_t item) { return TextNode(GetListString(list, item)); }

}  // namespace vgp
