// Text objects: creation, references, copies and release.

#include "VGPCore/kinds/texts/text_object.h"

#include <algorithm>
#include <new>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/kinds/texts/text_caption_host.h"
#include "VGPCore/kinds/texts/text_class_transfer.h"
#include "VGPCore/kinds/texts/text_write_hook.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"

namespace vgp {
namespace {

// Sketch streams being read and tools being built make texts whose solver
// builds the caption later.
constexpr int32_t kReadingContext = 2;
constexpr int32_t kToolCopyContext = 3;
// In this context TextBlock_Init ignores a position given in the creation form and uses the kind's
// default.
constexpr int32_t kToolOrScriptContext = 5;
// A free caption keeps slots for the references a measured value's caption
// quotes, or the one of a function.
constexpr size_t kMeasuredValueSlots = 8;
constexpr size_t kFunctionSlots = 1;

// Takes the slot count from the construction row: 0 means no references, an ordinary size is used
// as it is, and kCaptionSizeByGenus leaves the choice to the genus, for free captions alone.
size_t ReferenceSlots(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  if (!row || row->captionSize == 0) return 0;
  if (row->captionSize != kCaptionSizeByGenus) return row->captionSize;
  // Texts that count the references of their caption are made by their own
  // construction; a free caption goes by its genus.
  if (object->constraint != kFreeRow) return 0;
  // The tests depend on their order: a genus within the first limit gets 8 slots, one past it but
  // within the second gets 1, and one past both gets none.
  if (object->genus <= kMeasurementGenus) return kMeasuredValueSlots;
  if (object->genus <= kFunctionGenus) return kFunctionSlots;
  return 0;
}

int32_t CreationContext() {
  const Sketch* sketch = CurrentSketch();
  return sketch ? sketch->creationContext : 0;
}

}  // namespace

// True with a null list is a normal outcome, for the contexts that build the caption later and for
// constructions without slots. False means that the object is no text or that memory ran out.
bool Text_AllocReferences(GObj* object) {
  TextObject* text = TextObjectOf(object);
  if (!text) return false;
  // The old list goes first, so a repeated call neither leaks it nor keeps a list of the wrong
  // size.
  delete text->references;
  text->references = nullptr;
  const int32_t context = CreationContext();
  if (context == kReadingContext || context == kToolCopyContext) return true;
  const size_t slots = ReferenceSlots(object);
  if (slots == 0) return true;
  text->references = new (std::nothrow) CaptionPartList(slots);
  return text->references != nullptr;
}

void Text_ClearReferences(GObj* object) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->references) return;
  // Empties the entries but keeps the list and its size; the nodes belong to the caption tree and
  // are not freed here.
  std::fill(text->references->slots.begin(), text->references->slots.end(), nullptr);
}

int TextBlock_Init(GObj* object, void* creationData) {
  auto* init = static_cast<TextBlockInit*>(creationData);
  if (!object) {
    if (init) {
      FreeMfsNode(init->caption);
      init->caption = nullptr;
    }
    return 1;
  }
  TextObject* text = TextObjectOf(object);
  if (!text) return 0;
  text->highlightedReference = 0;
  text->captionState = 0;
  text->refreshPending = 0;
  text->shownAngleUnit = -1;
  // The kind's default position also serves when there is no creation form or it carries no
  // position.
  const bool placedByKind = !init || !init->hasPosition || CreationContext() == kToolOrScriptContext;
  MfsNode* caption = init ? init->caption : nullptr;
  if (!caption) caption = CreateMfsNode(kMfsEmpty, nullptr, 0);
  if (!caption) return 0;
  // Ownership has passed to the text. Without this, a later release of the creation form would
  // free the same caption again; a failure before this point leaves the caption with the form.
  if (init) init->caption = nullptr;
  FreeMfsNode(text->caption);
  text->caption = caption;
  if (placedByKind) {
    const SketchPoint at = DefaultPositionForKind(kTextKind);
    // The box starts with no width or height, at the position alone; laying out the caption is not
    // done here.
    object->bounds = Rect16{at.x, at.y, at.x, at.y};
  } else {
    object->bounds = Rect16{init->x, init->y, init->x, init->y};
  }
  // When this fails the caption already belongs to the text, and Text_Destroy has to free it.
  return Text_AllocReferences(object) ? 1 : 0;
}

void Text_Destroy(GObj* object) {
  TextObject* text = TextObjectOf(object);
  if (!text) return;
  delete text->references;
  // Nulling both pointers after freeing lets a second call, or one on a record whose Init stopped
  // early, find nothing left to free.
  text->references = nullptr;
  FreeMfsNode(text->caption);
  text->caption = nullptr;
}

GObj* Text_Clone(GObj* object) {
  const TextObject* source = TextObjectOf(object);
  if (!source) return nullptr;
  GObj* copy = GObj_Clone(object);
  TextObject* text = TextObjectOf(copy);
  if (!text) return copy;
  // The whole-struct assignment below would overwrite the header GObj_Clone has just made for the
  // copy, so it is saved here and put back after.
  const GObj header = text->header;
  *text = *source;
  text->header = header;
  // The assignment also copied the source's owned pointers. Both are nulled, or the two texts
  // would free the same list and caption. The highlighted reference, pending refresh and shown
  // angle unit stay as copied.
  text->references = nullptr;
  text->captionState = 0;
  text->captionRebuildGuard = 0;
  text->caption = nullptr;
  return copy;
}

void RegisterTextKind() {
  KindOperations text;
  text.instanceSize = sizeof(TextObject);
  text.init = &TextBlock_Init;
  text.destroy = &Text_Destroy;
  text.clone = &Text_Clone;
  text.transferClassData = &Text_TransferClassData;
  text.writeHook = &Text_WriteHook;
  text.textHostOps = &Text_TextHostOps;
  RegisterKindOperations(KindId{kTextKind}, text);
}

}  // namespace vgp
