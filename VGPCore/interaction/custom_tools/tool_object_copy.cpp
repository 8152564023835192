// Copying one object of a tool (or of the sketch a tool is built from) into
// the current sketch. Everything of the source is read while its own sketch
// is current, because its lists live in that sketch's arena; the copy is
// then made with the target current.

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_scope.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/records/value_caption_seam.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {

namespace {

// Copies one object of context.tool into the current sketch and records the outcome in the mapping
// slot given by the source's givenIndex. Parents are found through the same mapping, so whatever
// an object depends on must be mapped before it is copied. CopyObject reads the source inside a
// ToolSketchScope, leaves the scope, turns round what reversed parents require, creates the object
// and then finishes it if it is new. Creation may instead answer with an object that exists
// already, which is mapped but otherwise left as it is.
constexpr int32_t kTickMarkRow = 120;
constexpr int32_t kLastAppearanceClassWithCaption = 5;
// A value that shows the caption the user wrote.
constexpr int32_t kWrittenCaptionDisplayMode = 2;

// The kind's class data moved into a memory image through its stored form,
// the same way a file hands it to creation. The kind's Init with a null
// object releases what the image owns, used or not.
struct ClassDataCopy {
  // Elements of std::max_align_t give the image an alignment that suits any ordinary structure the
  // kind keeps in it.
  std::vector<std::max_align_t> storage;
  const ClassDescriptor* kind = nullptr;
  ClassDataCopy() = default;
  // Two copies of an image would both release what it owns, so copying is ruled out.
  ClassDataCopy(const ClassDataCopy&) = delete;
  ClassDataCopy& operator=(const ClassDataCopy&) = delete;
  ~ClassDataCopy() {
    if (kind && kind->init && !storage.empty()) kind->init(nullptr, storage.data());
  }
  void* data() { return storage.empty() ? nullptr : storage.data(); }

  // Works in two stages: the source's class data is stored as a record, then the record is read
  // back into fresh memory. Each stage measures first and moves afterwards, because the sizes
  // depend on the kind and its data.
  int32_t Take(GObj* source, const ClassDescriptor& sourceKind) {
    FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
    format.streamKind = 2;
    format.recordVersion = 4;
    RecordTransfer transfer;
    transfer.mode = kTransferMeasure;
    transfer.a.form = kFormObject;
    transfer.a.location = kLocationOwn;
    transfer.b.form = kFormFile;
    transfer.b.format = format;
    int32_t result = sourceKind.transferClassData(source, &transfer);
    // A negative length must be caught here, since the cast to size_t would make it enormous.
    if (IsFailure(result) || transfer.b.length < 0) return IsFailure(result) ? result : kResultInternal;
    std::vector<uint8_t> record;
    try {
      record.assign(static_cast<size_t>(transfer.b.length), 0);
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
    transfer.mode = kTransferMove;
    // The source side is built anew, so nothing the measuring pass left in it reaches the move;
    // the other side keeps its format and gets a real buffer.
    transfer.a = TransferSide{};
    transfer.a.form = kFormObject;
    transfer.a.location = kLocationOwn;
    transfer.b.data = record.data();
    transfer.b.length = static_cast<int64_t>(record.size());
    result = sourceKind.transferClassData(source, &transfer);
    if (IsFailure(result)) return result;
    const auto length = static_cast<uint32_t>(transfer.b.length);

    // The image's size, asked of the stored form as a reader asks it.
    RecordTransfer measure;
    measure.mode = kTransferMeasure;
    measure.a.form = kFormFile;
    measure.a.length = length;
    measure.a.format = format;
    measure.b.form = kFormObject;
    measure.b.location = kLocationAddress;
    // The transfer function expects an object, but the data goes to an address, so an empty object
    // takes the place of one.
    GObj placeholder{};
    result = sourceKind.transferClassData(&placeholder, &measure);
    if (IsFailure(result) || measure.b.length <= 0) return IsFailure(result) ? result : kResultInternal;
    const auto bytes = static_cast<size_t>(measure.b.length);
    try {
      // Rounds up to whole elements: if an element has 16 bytes, 40 bytes give (40 + 15) / 16 = 3
      // elements, or 48 bytes.
      storage.assign((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), std::max_align_t{});
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
    std::memset(storage.data(), 0, storage.size() * sizeof(std::max_align_t));
    // From here on the destructor releases the image. It is set only once the storage is zeroed
    // and before the record is read, so a read that fails halfway still has its part released.
    kind = &sourceKind;
    TransferSide image;
    image.form = kFormObject;
    image.location = kLocationAddress;
    image.data = reinterpret_cast<uint8_t*>(storage.data());
    result = ReadTransferRecord(
        format, [&](RecordTransfer& t) { return sourceKind.transferClassData(&placeholder, &t); }, record.data(),
        length, image);
    return IsFailure(result) ? result : kResultOk;
  }
};

// What is read of the source while its sketch is current.
struct SourceImage {
  std::vector<ListItem> block;
  // The number of items in use, kept apart from the size of block, which is the list's whole
  // capacity.
  size_t blockCount = 0;
  ObjectLabel label{};
  bool hasLabel = false;
  std::vector<uint8_t> geometry;
  bool hasGeometry = false;
  ~SourceImage() {
    // The label text is freed here only while hasLabel is set; clearing the flag hands the text
    // over to someone else.
    if (hasLabel) FreeLabelText(label);
  }
};

bool CopyLabel(const ObjectLabel& from, ObjectLabel& to) {
  to = ObjectLabel{};
  to.shown = from.shown;
  to.level = from.level;
  to.optionWord = from.optionWord;
  to.parameter = from.parameter;
  to.anchorOffset = from.anchorOffset;
  // The text is stored anew instead of being assigned, so each label has its own to free.
  return StoreLabelText(to, LabelTextOf(from)) == kResultOk;
}

int32_t StoreGeometry(GObj* source, const ClassDescriptor& kind, std::vector<uint8_t>& out) {
  GeometryTransfer measure;
  measure.mode = GeometryTransferMode::kMeasure;
  int32_t result = kind.transferGeometry(source, measure);
  if (IsFailure(result)) return result;
  try {
    // At least one byte is allocated, so the buffer pointer is not null even when the kind
    // measures no geometry.
    out.assign(measure.length ? measure.length : 1, 0);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  GeometryTransfer store;
  store.mode = GeometryTransferMode::kStore;
  store.buffer = out.data();
  store.capacity = out.size();
  result = kind.transferGeometry(source, store);
  if (!IsFailure(result)) out.resize(store.length);
  return result;
}

// Copies the full capacity and sets the count separately. A result of 0 means either no items or
// no memory, and the caller tells them apart by whether items is empty.
ListHandle ListFromItems(const std::vector<ListItem>& items, size_t count) {
  if (items.empty()) return 0;
  ListHandle list = 0;
  if (!PointerList_AllocCounted(items.size(), &list, count)) return 0;
  std::memcpy(PointerList_Data(list), items.data(), items.size() * sizeof(ListItem));
  return list;
}

bool IsFreeCopyMode(int32_t mode) { return mode == kCopyFreeCopies || mode == kCopyPasting; }

bool ShouldShowLabel(const GObj* made, bool sourceLabelShown, bool isNew) {
  // A new point is labelled when the target sketch labels all new points, even if the source's
  // label was hidden. Otherwise the copy follows the source, provided its kind has labels at all.
  const Sketch* sketch = CurrentSketch();
  if (isNew && made->kind == kPointKind && sketch && sketch->preferences.textOptions[kLabelAllNewPointsOption])
    return true;
  return sourceLabelShown && KindHasLabel(made);
}

// A point on a path applied into a sketch, or into a tool that keeps
// constructions, starts from a fresh block of its new path's size: the
// source's block was made for the path it stood on, whose class may differ.
bool TakesFreshPathBlock(int32_t mode, int32_t row, bool asFree) {
  return !asFree && row == kPointOnPathRow && (mode == kCopyKeepConstructions || mode == kCopyApplying);
}

void FreshPathBlock(const GObj* path, SourceImage& image) {
  const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
  // Three parameter words, for example, are 12 bytes, which are then converted to list items, with
  // one as the minimum. Without a path or parameter words the source block's size is kept, but its
  // contents are zeroed all the same.
  const size_t items =
      methods && methods->parameterWords > 0
          ? std::max<size_t>(ListWordsForBytes(static_cast<size_t>(methods->parameterWords) * sizeof(uint32_t)), 1)
          : image.block.size();
  image.block.assign(items, ListItem{});
  image.blockCount = items;
}

// Expands the given references in every run of text of a styled caption,
// so that its styles stay where they were.
void ExpandTextRuns(ToolApplication& context, MfsNode* node) {
  // Siblings are taken by the loop and children by the recursion; a node without children ends its
  // call at once.
  for (; node; node = node->next) {
    if (node->type == kMfsText) {
      const std::u16string_view text = MfsNodeText(node);
      const std::u16string expanded = ExpandGivenReferences(context, text);
      // Only text that really changed is written back.
      if (expanded != text) SetTextNodeChars(node, expanded.data(), expanded.size());
    }
    ExpandTextRuns(context, node->firstChild);
  }
}

// A value whose caption the user wrote as an equation ("=" and more) quotes
// the givens by number; applied, it quotes the objects they were matched to.
void ExpandEquationCaption(ToolApplication& context, GObj* made) {
  ValuePart* part = ValuePartOf(made);
  if (!part || !part->alternateCaption) return;
  const std::string plain = PrintMfsPlainText(part->alternateCaption, kMfsPrintPlain);
  // A lone "=" is no equation; at least one more character must follow.
  if (plain.size() <= 1 || plain[0] != '=') return;
  ExpandTextRuns(context, part->alternateCaption);
  SetValueDisplayModeOf(made, kWrittenCaptionDisplayMode);
}

}  // namespace

int32_t CurrentCopyMode() {
  const Sketch* sketch = CurrentSketch();
  return sketch ? sketch->creationContext : kCopyNormal;
}

namespace {

int32_t CopyObject(ToolApplication& context, GObj* source, GObj** out, bool place, bool asFree) {
  if (out) *out = nullptr;
  if (!source) return kResultInternal;
  // The mode belongs to the target sketch, so it is read before the scope below makes the tool's
  // sketch current.
  const int32_t mode = CurrentCopyMode();
  const bool freeCopy = IsFreeCopyMode(mode);
  const ClassDescriptor* kind = KindDescriptorOf(source);
  if (!kind) return kResultInternal;
  // An object counts as constructed only if it has both a construction row and parents, and is not
  // wanted as a free copy. Everything else goes into the target on the free row, with its own
  // geometry.
  const bool constructed = !asFree && source->constraint != kFreeRow && source->parents != 0;
  const ConstraintRecord* row = constructed ? ConstraintRecordAt(ConstraintRow{source->constraint}) : nullptr;

  GObj prototype{};
  prototype.constraint = constructed ? source->constraint : kFreeRow;
  prototype.traced = source->traced;
  prototype.visibility = source->visibility;
  prototype.kind = source->kind;
  prototype.genus = source->genus;
  prototype.layerOrder = source->layerOrder;
  prototype.opacity = source->opacity;
  std::memcpy(prototype.style, source->style, sizeof(prototype.style));
  prototype.flags = source->flags;
  prototype.color = source->color;

  std::vector<GObj*> parents;
  SourceImage image;
  ClassDataCopy classData;
  const bool sourceLabelShown = source->label.shown != 0;
  bool reversedParents = false;
  {
    // The scope covers every read of the source's lists and ends before anything is allocated for
    // the target, whose lists belong in its own arena.
    ToolSketchScope scope(context.tool);
    if (constructed) {
      size_t count = 0;
      ListItem* items = PointerList_Items(source->parents, &count);
      parents.reserve(count);
      for (size_t i = 0; i < count; ++i) {
        const auto* parent = static_cast<const GObj*>(items[i]);
        // A parent's givenIndex is its slot in the mapping: parents with indices 1 and 4 become
        // the objects of slots 1 and 4, in that order. A parent without a filled slot stops the
        // copy.
        const int32_t index = parent ? parent->givenIndex : -1;
        if (index < 0 || index >= context.slotCount || !context.mapping[index].object) return kToolAmbiguousStep;
        parents.push_back(context.mapping[index].object);
        // Only the first parent's reversal is noted, since the adjustments below depend on that
        // one alone.
        if (i == 0) reversedParents = (context.mapping[index].flags & kMappedReversed) != 0;
      }
    }
    // A constructed object copied as a free one leaves its construction's block behind.
    if (source->parameterBlock != 0 && !(asFree && source->constraint != kFreeRow)) {
      size_t count = 0;
      const size_t capacity = PointerList_Info(source->parameterBlock, &count);
      const auto* words = static_cast<const ListItem*>(PointerList_Data(source->parameterBlock));
      image.block.assign(words, words + capacity);
      image.blockCount = count;
    }
    if (kind->transferClassData) {
      if (const int32_t taken = classData.Take(source, *kind); IsFailure(taken)) return taken;
    }
    // A constructed object that is merely applied gets no label from the source, so creation is
    // passed none.
    if (freeCopy || !constructed) {
      if (!CopyLabel(source->label, image.label)) return kResultOutOfMemory;
      image.hasLabel = true;
      // Only objects without a construction need their geometry stored, as they have no parents to
      // derive it from.
      if (!constructed && kind->transferGeometry) {
        if (const int32_t stored = StoreGeometry(source, *kind, image.geometry); IsFailure(stored)) return stored;
        image.hasGeometry = true;
      }
    }
  }

  if (TakesFreshPathBlock(mode, prototype.constraint, asFree)) {
    FreshPathBlock(parents.empty() ? nullptr : parents[0], image);
  }

  // An existing object built on the same parents in reverse order stands for
  // the first parent: what depends on its orientation is turned round.
  if (reversedParents) {
    // The two line and circle rows change places, so that the copy keeps the intersection meant by
    // the tool although the line runs the other way.
    if (prototype.constraint == kLineCircleFirstRow)
      prototype.constraint = kLineCircleSecondRow;
    else if (prototype.constraint == kLineCircleSecondRow)
      prototype.constraint = kLineCircleFirstRow;
    else if (prototype.constraint == kTickMarkRow && classData.data()) {
      auto* tick = static_cast<TickMarkParameters*>(classData.data());
      // A mark a quarter of the way along sits at three quarters when seen from the other end:
      // 0.25 becomes 0.75. The direction is flipped too, except for the style kTickMarkStrokes.
      tick->t = 1.0 - tick->t;
      if (tick->style != kTickMarkStrokes) tick->direction = tick->direction ? 0 : 1;
    }
  }
  // Different givens can be matched to one and the same object, which some rows do not allow. The
  // check comes after the swap above so that it tests the row really used.
  if (constructed && !CheckDistinctParents(ConstraintRow{prototype.constraint}, std::span<GObj* const>(parents))) {
    return kToolAmbiguousStep;
  }

  ListHandle parentList = 0;
  for (GObj* parent : parents) {
    if (!PointerList_Append(&parentList, parent)) {
      PointerList_Free(&parentList);
      return kResultOutOfMemory;
    }
  }
  ListHandle block = ListFromItems(image.block, image.blockCount);
  // Items without a list mean that memory ran out, whereas an empty block rightly gives 0.
  if (!image.block.empty() && block == 0) {
    PointerList_Free(&parentList);
    return kResultOutOfMemory;
  }
  uint16_t creation = kCreatedNew;
  // The flag is cleared before the call because creation takes over the label's text; otherwise
  // the image's destructor would free it a second time.
  const bool labelMoves = image.hasLabel;
  image.hasLabel = false;
  GObj* made = CreateObject(prototype, classData.data(), parentList, block, labelMoves ? &image.label : nullptr, true,
                            false, &creation, true);
  // Creation copies what it keeps of the class data; what the image owns is
  // released when it goes, made or not, as a file's image is.
  if (!made) return kResultOutOfMemory;
  const bool isNew = creation == kCreatedNew;

  // An object that existed already keeps its own look, label and geometry; only a new one is
  // finished here.
  if (isNew) {
    made->genus = source->genus;
    made->handlesFlag = source->handlesFlag;
    if (image.hasGeometry && kind->transferGeometry) {
      GeometryTransfer load;
      load.mode = GeometryTransferMode::kLoad;
      load.buffer = image.geometry.data();
      load.capacity = image.geometry.size();
      load.length = image.geometry.size();
      kind->transferGeometry(made, load);
      // Loaded geometry makes the object defined, but a free copy takes over the source's own
      // state further down, so an undefined source gives an undefined copy.
      made->defined = 1;
    }
    // A picture's pixels are not part of its records: a copy that owns its
    // picture shows the source's, shared, as the images of a picture do.
    if (made->kind == kPictureKind && Picture_IsPrimaryRow(made->constraint)) {
      Picture_ShareImage(PictureOf(source), PictureOf(made));
    }
    // The references are expanded before the label and layout steps, so that those work on the
    // final caption.
    if (mode == kCopyApplying) ExpandEquationCaption(context, made);
    if (freeCopy) {
      std::memcpy(made->style, source->style, sizeof(made->style));
      made->appearance = source->appearance;
      made->defined = source->defined;
    }
    const bool showLabel = ShouldShowLabel(made, sourceLabelShown, isNew);
    if (showLabel) {
      ShowObjectLabel(made, true, nullptr, false);
    } else if ((made->kind == kMeasurementKind || made->kind == kValueKind) && made->label.level == 0) {
      // A measurement or value whose label stays hidden still gets a level if it has none yet.
      EnsureLabelLevel(kLabelLevelAutomatic, made);
    }
    // Layout is refreshed for appearance classes 0 to 5 only, and not for the two text rows.
    const int32_t appearance = ObjectAppearanceClass(made);
    if (appearance >= 0 && appearance <= kLastAppearanceClassWithCaption && made->constraint != kTextRow &&
        made->constraint != kTiedTextRow) {
      GObj_RefreshLayout(made);
    }
  }

  const int32_t index = source->givenIndex;
  // A source without a slot in the mapping leaves it unchanged.
  if (index >= 0 && index < context.slotCount) {
    uint16_t flags = 0;
    if (creation & 0x1) flags |= kMappedSupplied;
    // The reshown and reversed flags use the same bits in the creation word and in the mapping, so
    // they are carried over by masking.
    flags |= creation & (kMappedReshown | kMappedReversed);
    // Some rows name the parent whose orientation they share. If that parent was mapped reversed,
    // the copy is marked reversed too, and so the turn is passed on to later steps.
    if (row && row->reparentPosition != kNoReparentPosition && row->reparentPosition < parents.size()) {
      const GObj* carrier = nullptr;
      {
        // The source's parent list lies in the tool sketch's arena, so the scope is needed again
        // for this one read.
        ToolSketchScope scope(context.tool);
        carrier = static_cast<const GObj*>(PointerList_At(source->parents, row->reparentPosition));
      }
      const int32_t carrierIndex = carrier ? carrier->givenIndex : -1;
      if (carrierIndex >= 0 && carrierIndex < context.slotCount &&
          (context.mapping[carrierIndex].flags & kMappedReversed)) {
        flags |= kMappedReversed;
      }
    }
    // Found and new objects are both recorded, because later steps look up their parents here.
    context.mapping[index] = ToolMapping{made, flags};
  }
  // Only new objects are listed as created; one that was in the sketch before does not belong to
  // this application.
  if (isNew && context.keepsCreated) {
    try {
      context.created.push_back(made);
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
  }
  // Moves a new point to a random place on its path, chosen with regard to the visible part of the
  // sketch. A point that existed before is not moved.
  if (place && isNew && made->constraint == kPointOnPathRow) {
    const GObj* path = parents.empty() ? nullptr : parents[0];
    const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
    if (methods && methods->randomPoint && methods->placePoint && made->parameterBlock != 0) {
      const RandomPathPoint picked = methods->randomPoint(path, true, &CurrentSketch()->visibleRect, true);
      size_t count = 0;
      const size_t capacity = PointerList_Info(made->parameterBlock, &count);
      // The smaller of the two sizes is copied, which stays within both the point's block and the
      // picked words.
      const size_t bytes = std::min(capacity * sizeof(ListItem), sizeof(picked.block.words));
      std::memcpy(PointerList_Data(made->parameterBlock), picked.block.words, bytes);
      // The point is placed only after its block holds the new parameters.
      methods->placePoint(path, made);
    }
  }
  if (out) *out = made;
  return kResultOk;
}

}  // namespace

int32_t Tool_CopyObject(ToolApplication& context, GObj* source, GObj** out, bool place) {
  return CopyObject(context, source, out, place, false);
}

// Dropping the construction means that no parents are looked up, so this works even when they have
// no mapping; label and geometry come from the source instead.
int32_t Tool_CopyObjectAsFree(ToolApplication& context, GObj* source, GObj** out) {
  return CopyObject(context, source, out, false, true);
}

}  // namespace vgp
