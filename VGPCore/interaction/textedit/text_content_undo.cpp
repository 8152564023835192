// The undo section of a text's content: its tree, its parents and the shift of its box.

#include "VGPCore/interaction/textedit/text_content_undo.h"

#include <cstring>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_layout.h"

namespace vgp {

namespace {

// Exchanges a text's styled tree, its parent list and its horizontal box position with the copy
// kept in an undo section. SetTextContentWithUndo writes the new state into the section and
// applies it at once, which leaves the old state behind; undo and redo then run the same exchange
// again. The section owns whichever tree and list it holds at the moment, and ReleaseSection frees
// just those. SetTextParents shares the parent exchange but keeps no record.
struct TextContentSection {
  GObj* object;
  MfsNode* tree;
  ListHandle parents;  // 0: a free text
  int32_t savedWord;
  int16_t shift;
};

// An empty vector gives handle 0 with ok true, the same handle a failure answers, so callers must
// test ok and not the list.
ListHandle MakeList(const std::vector<GObj*>& parents, bool* ok) {
  *ok = true;
  ListHandle list = 0;
  for (GObj* parent : parents) {
    if (!PointerList_Append(&list, parent)) {
      PointerList_Free(&list);
      *ok = false;
      return 0;
    }
  }
  return list;
}

// Puts the list (taken over; 0 for none) in as the text's parents and answers the old one.
ListHandle ExchangeParents(GObj* object, ListHandle parents) {
  DetachFromParents(object);
  // Taking the handle and clearing the field leaves the caller as the list's one owner before new
  // parents go in.
  const ListHandle old = object->parents;
  object->parents = 0;
  if (parents && AttachToParents(object, parents)) {
    object->constraint = kTextRow;
    object->genus = kReferringTextGenus;
    MoveAfterParents(object);
  } else {
    object->constraint = kFreeRow;
    object->genus = kFreeTextGenus;
  }
  Text_AllocReferences(object);
  return old;
}

// Invalidating before and after the recompute redraws both the area the text leaves and the area
// it then covers.
void Refresh(GObj* object) {
  TextObject* text = TextObjectOf(object);
  if (text && text->caption) MarkMfsTreeDirty(text->caption);
  SketchServicesInUse().InvalidateObject(object);
  RecomputeAndRedrawObject(object);
  if (const ClassDescriptor* kind = KindDescriptorOf(object); kind && kind->refreshLayout) kind->refreshLayout(object);
  RecomputeDependents(object);
  SketchServicesInUse().InvalidateObject(object);
}

int32_t ApplySection(uint8_t* data, size_t length, bool) {
  if (length < sizeof(TextContentSection)) return 0;
  TextContentSection section;
  std::memcpy(&section, data, sizeof section);
  TextObject* text = TextObjectOf(section.object);
  if (!text) return 0;
  SketchServicesInUse().InvalidateObject(section.object);
  std::swap(text->caption, section.tree);
  section.object->bounds.left = static_cast<int16_t>(section.object->bounds.left + section.shift);
  section.object->bounds.right = static_cast<int16_t>(section.object->bounds.right + section.shift);
  // Negating makes the next run the reverse move: a shift of 12 moves the box right by 12 and
  // stores -12.
  section.shift = static_cast<int16_t>(-section.shift);
  section.parents = ExchangeParents(section.object, section.parents);
  // Comes after the parent exchange, so the section's value replaces whatever that step left in
  // the word.
  std::swap(section.object->reservedWord0, section.savedWord);
  Refresh(section.object);
  std::memcpy(data, &section, sizeof section);
  return 0;
}

void ReleaseSection(uint8_t* data, size_t length, int32_t) {
  if (length < sizeof(TextContentSection)) return;
  TextContentSection section;
  std::memcpy(&section, data, sizeof section);
  FreeMfsNode(section.tree);
  PointerList_Free(&section.parents);
}

}  // namespace

bool SetTextParents(GObj* text, const std::vector<GObj*>& parents) {
  bool ok = false;
  // Built before the text is touched, so a failure here leaves the text's parents as they were.
  ListHandle list = MakeList(parents, &ok);
  if (!ok) return false;
  ListHandle old = ExchangeParents(text, list);
  PointerList_Free(&old);
  return true;
}

int32_t SetTextContentWithUndo(GObj* text, MfsNode* tree, const std::vector<GObj*>& parents, int16_t shift) {
  bool ok = false;
  ListHandle list = MakeList(parents, &ok);
  UndoCursor cursor;
  UndoRecord* record = ok ? BeginUndoRecord(UndoDescription{kTextContentUndoName, kNoDisplayCode, false, nullptr}, 1,
                                            sizeof(TextContentSection), cursor)
                          : nullptr;
  if (!record) {
    PointerList_Free(&list);
    FreeMfsNode(tree);
    return 100;
  }
  TextContentSection section{text, tree, list, text->reservedWord0, shift};
  WriteSectionHeader(sizeof section, cursor, kUndoTextSwap);
  std::memcpy(cursor.at, &section, sizeof section);
  // Remembered before the cursor moves on, because the exchange writes the old state back into the
  // record at this place.
  uint8_t* data = cursor.at;
  cursor.at += UndoPadded(sizeof section);
  // Swapped in at once: the section then holds the old state.
  ApplySection(data, sizeof section, false);
  return CommitUndoRecord(record, false);
}

void RegisterTextContentUndo() { RegisterUndoSectionHandler(kUndoTextSwap, &ApplySection, &ReleaseSection); }

}  // namespace vgp
