#pragma once
// Making and renumbering the live object references of a text's caption: a
// reference is a choice node whose one alternative is the referenced
// object's caption, and whose user value names the object by its place in a
// list (the text's parents once the edit is applied) and the part it shows.
// The solver of referring texts rebuilds those alternatives from the text's
// parents, so that a caption follows renamed and changed objects.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// A reference to the object showing the part; the object is found in the
// list or appended to it. Null when the object has no such caption or
// memory runs out (the list may then hold the object all the same).
MfsNode* CreateTextReferenceNode(std::vector<GObj*>* objects, GObj* object, int32_t partKind);
// Lets the user choose which of the object's parts a new reference shows: a
// pop-up of the parts' captions at the point, the whole caption (part 0)
// offered first. False, with -1, when the object has fewer than two parts
// and nothing was shown; true with the chosen part, or -1 when none was.
bool ChooseHostPart(int32_t* partKind, GObj* object, SketchPoint at);
// Rebuilds the reference's alternative from the object; false when it has none.
bool BuildReferenceCaption(GObj* object, MfsNode* reference, int32_t partKind);
// After an edit: the objects the tree's references name (through `objects`,
// by their old index), in the order the references occur, without repeats;
// each reference gets its new index. A reference whose object is missing
// shows nothing and names none.
std::vector<GObj*> RenumberTextReferences(const std::vector<GObj*>& objects, MfsNode* tree);

// Keeps a text's references up to date: a hidden text, or any text while a
// sampling pass runs, is refreshed only when a shown object quotes it (and
// it is no detached copy), else marked to be refreshed when next quoted or
// shown; inside nested passes nothing happens. True when it was refreshed.
// The parents are the ones the solver was handed.
bool RefreshTextLinks(GObj* text, GObj* const* parents, size_t count);
// The solver of texts that refer to objects (row 87), through RefreshTextLinks.
void TextRow_SolveReferences(GObj* object, GObj* const* parents, size_t count);

}  // namespace vgp
