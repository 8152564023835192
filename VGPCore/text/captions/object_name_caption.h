#pragma once
// Captions that name objects inside texts: the label in a template chosen by
// kind and type (a segment with its bar, a circle after its symbol), an
// optional type name in front, lists of names, and units.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"

namespace vgp {

inline constexpr int kObjectNameTemplateCount = 14;
// The object-name templates; <%> stands for the label tree.
extern const char* const kObjectNameTemplates[kObjectNameTemplateCount];

// The template an object is named by, and whether it shows the object's kind.
int ObjectNameTemplateIndex(GObj* object, bool* showsKind);

// The name caption: type-name mode 0 puts field 0 of the type name and a space
// in front unless the template shows the kind, a positive mode field `mode`
// always, a negative mode never. Appended to `parent` when one is given;
// null when memory is short or a template does not parse.
MfsNode* BuildObjectNameCaption(GObj* object, MfsNode* parent, int32_t typeNameMode, bool valueMode);

// The placeholder callback of object templates; the options' user data is the
// object. Results as for every placeholder callback (3: not recognised).
int ExpandObjectPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                            MfsParseOptions* options);

// The item callbacks of lists: the name alone, a value named by its value
// caption inside templates (NameCaptionOf) or always (NameCaptionAtDepth).
MfsNode* NameCaptionOf(GObj* object);
MfsNode* NameCaptionAtDepth(GObj* object);
// A value object's expression as mathematics, its parents named; the text
// "Err" when it has no program.
MfsNode* ObjectExpressionCaption(GObj* object);
// The same with each parent named by the callback (a null callback names
// them as above).
using ParentNamer = MfsNode* (*)(void* context, GObj* parent);
MfsNode* ObjectExpressionCaptionNamed(GObj* object, ParentNamer namer, void* namerContext);
// A function's name and variable ("f(x)", a prime per derivative); the plain
// label of a value without a variable.
MfsNode* FunctionNotationOf(GObj* object);
// A function as one coordinate of a parametric curve: its name applied to the
// curve's parameter ("f(t)"), whatever its own variable.
MfsNode* BuildParametricFunctionCaption(GObj* function);

// Item i of a list caption; null when it cannot be built.
using ListItemCaption = MfsNode* (*)(void* context, int32_t i);
// A row of `count` item captions joined by "， " (" 和 " before the last when
// `finalSeparator`); after `limit` items, when more remain, "， …" ends it.
// Null when an item or separator cannot be built.
MfsNode* BuildListCaption(void* context, ListItemCaption item, int32_t count, int32_t limit, bool finalSeparator);
// A list caption in curly brackets, as one map's images are shown when an
// iteration has several pre-images; the list is freed when the brackets
// cannot be made (then null).
MfsNode* InCurlyBrackets(MfsNode* list);

// Part kinds of list captions: every parent, the parents in pairs (0 with 1,
// 2 with 3 ...), and for an iteration (m pre-images, the depth value of row
// 17 skipped) the pairs pre-image i to its first image, the pre-images, the
// images, one list per map; the children.
inline constexpr int32_t kAllParents = 1;
inline constexpr int32_t kParentPairs = 2;
inline constexpr int32_t kPreImagePairs = 3;
inline constexpr int32_t kPreImages = 4;
inline constexpr int32_t kImages = 5;
inline constexpr int32_t kImagesByMap = 6;
inline constexpr int32_t kChildren = 7;
// The list caption of the object's parts, each named at depth; null for a
// part kind outside 1 to 7.
MfsNode* BuildPartsListCaption(GObj* object, int32_t partKind);

// The caption of a unit with the given powers of the angle and distance units
// of the current sketch; appended to `parent` when one is given.
MfsNode* BuildUnitCaption(int32_t anglePower, int32_t distancePower, MfsNode* parent);

// The tree in a slanted style node when the sketch asks for italic labels.
MfsNode* ApplyItalicLabelStyle(MfsNode* tree);
// Item `item` of string list `list` parsed as styled text; null unless it
// parses cleanly.
MfsNode* ParseStringListMfs(int32_t list, int32_t item);
// A text node holding item `item` of string list `list`.
MfsNode* CreateStringListTextNode(int32_t list, int32_t item);

}  // namespace vgp
