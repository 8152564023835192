// The live object references of texts: made, renumbered after an edit, and rebuilt by the solver.

#include "VGPCore/text/captions/text_reference_nodes.h"

#include <algorithm>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/texts/text_host_ops.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/text_references.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_reparse.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "platform/bridge/host_bridge.h"
#include "platform/bridge/styled_popup_source.h"

namespace vgp {

namespace {

int32_t UserValueOf(size_t index, int32_t partKind) {
  return static_cast<int32_t>((static_cast<uint32_t>(partKind) << 16) | static_cast<uint32_t>(index + 1));
}

// The caption of one part of an object as a text quotes it, always the
// caller's: run into one line and stripped of its own font and size when
// the host asks (a quoted text takes the quoting text's look), and inside
// the host's style when it hands one.
MfsNode* QuotedPartCaption(GObj* object, int32_t partKind) {
  TextCaptionForm form;
  MfsStyle style;
  MfsNode* caption = BuildOwnedHostCaption(object, partKind, &form, &style);
  if (caption && (form.flattenColumns || form.stripFonts)) {
    MfsNode* copy = ReparseMfsTree(form.flattenColumns != 0, form.stripFonts != 0, caption);
    FreeMfsNode(caption);
    caption = copy;
  }
  if (!caption) return nullptr;
  if (!form.wrapInStyle) return caption;
  return NestInNewMfsNode(CreateStyleNode(nullptr, style, 0), caption);
}

constexpr int32_t kCaptionPrefixList = 27;

// A row of the menu of parts: the part's name, then what it shows; the name
// alone when the part shows nothing now.
MfsNode* HostPartMenuItem(GObj* object, int32_t partKind) {
  const TextHostOps* ops = TextHostOpsOf(object);
  const int32_t item = ops && ops->typeName ? ops->typeName(object, partKind) : -1;
  MfsNode* caption = QuotedPartCaption(object, partKind);
  if (item < 0) return caption;
  MfsNode* name = CreateStringListTextNode(kCaptionPrefixList, item);
  MfsNode* row = name ? CreateMfsNode(kMfsRow, nullptr, 0) : nullptr;
  if (!row) {
    FreeMfsNode(name);
    return caption;
  }
  AttachMfsChild(row, name);
  if (caption) AttachMfsChild(row, caption);
  return row;
}

void ClearAlternatives(MfsNode* reference) {
  auto* choice = static_cast<MfsChoiceNode*>(reference);
  while (choice->count > 0) RemoveChoiceItem(1, reference);
  SetChoiceIndex(reference, 0);
  MarkMfsNodeDirty(reference);
}

// Each reference of the text shows its parent's caption again.
void RefreshTextReferences(GObj* object, GObj* const* parents, size_t count) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->caption) return;
  text->refreshPending = 0;
  struct Walk {
    GObj* const* parents;
    size_t count;
  } walk{parents, count};
  ForEachReferenceNode(
      text->caption,
      [](MfsNode* node, void* data) {
        auto* w = static_cast<Walk*>(data);
        const int32_t index = ReferenceIndexOf(node);
        if (index < 1 || static_cast<size_t>(index) > w->count) return;
        if (!BuildReferenceCaption(w->parents[index - 1], node, ReferencePartOf(node))) ClearAlternatives(node);
      },
      &walk);
}

}  // namespace

bool BuildReferenceCaption(GObj* object, MfsNode* reference, int32_t partKind) {
  if (!object || !reference || reference->type != kMfsChoice) return false;
  MfsNode* caption = QuotedPartCaption(object, partKind);
  // A kind without a caption of its own shows its name.
  if (!caption && !TextHostOpsOf(object) && partKind == 0) caption = NameCaptionOf(object);
  if (!caption) return false;
  ClearAlternatives(reference);
  if (AddChoiceItem(reference, caption) == 0) {
    FreeMfsNode(caption);
    return false;
  }
  SetChoiceIndex(reference, 1);
  MarkMfsNodeDirty(reference);
  return true;
}

MfsNode* CreateTextReferenceNode(std::vector<GObj*>* objects, GObj* object, int32_t partKind) {
  if (!objects || !object) return nullptr;
  auto found = std::find(objects->begin(), objects->end(), object);
  size_t index = static_cast<size_t>(found - objects->begin());
  if (found == objects->end()) objects->push_back(object);
  MfsNode* node = CreateMfsNode(kMfsChoice, nullptr, UserValueOf(index, partKind));
  if (!node) return nullptr;
  if (!BuildReferenceCaption(object, node, partKind)) {
    FreeMfsNode(node);
    return nullptr;
  }
  return node;
}

std::vector<GObj*> RenumberTextReferences(const std::vector<GObj*>& objects, MfsNode* tree) {
  struct Walk {
    const std::vector<GObj*>* old;
    std::vector<GObj*> fresh;
  } walk{&objects, {}};
  ForEachReferenceNode(
      tree,
      [](MfsNode* node, void* data) {
        auto* w = static_cast<Walk*>(data);
        const int32_t index = ReferenceIndexOf(node);
        GObj* object = index >= 1 && static_cast<size_t>(index) <= w->old->size() ? (*w->old)[index - 1] : nullptr;
        if (!object) {
          // A plain choice of the caption, or a reference whose object is gone.
          if (index != 0) node->userValue = 0;
          return;
        }
        auto found = std::find(w->fresh.begin(), w->fresh.end(), object);
        const size_t at = static_cast<size_t>(found - w->fresh.begin());
        if (found == w->fresh.end()) w->fresh.push_back(object);
        node->userValue = UserValueOf(at, ReferencePartOf(node));
      },
      &walk);
  return walk.fresh;
}

bool RefreshTextLinks(GObj* object, GObj* const* parents, size_t count) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->caption) return false;
  const int32_t depth = SamplingDepth();
  if (object->visibility != kObjectShown || depth != 0) {
    // Nobody sees a hidden text or one inside a sampling pass: its captions
    // wait, unless a shown object quotes it. Nested passes leave it alone.
    if (depth > 1) return false;
    if (object->detachedCopy || !HasBindingDependent(object)) {
      text->refreshPending = 1;
      return false;
    }
  }
  RefreshTextReferences(object, parents, count);
  return true;
}

void TextRow_SolveReferences(GObj* object, GObj* const* parents, size_t count) {
  if (!TextObjectOf(object)) return;
  // A quoted value that grows (a wider number, a line more) re-lays the
  // caption now, so that the box drawn and invalidated is the new one; a
  // given of a tool definition keeps its place.
  if (RefreshTextLinks(object, parents, count) && object->givenIndex == -1) Text_Layout(object);
  object->defined = 1;
}

bool ChooseHostPart(int32_t* partKind, GObj* object, SketchPoint at) {
  *partKind = -1;
  const TextHostOps* ops = object ? TextHostOpsOf(object) : nullptr;
  const int32_t* list = nullptr;
  const int32_t count = ops && ops->types ? ops->types(object, &list) : 0;
  if (count < 2 || !list) return false;
  struct Parts {
    GObj* object;
    const int32_t* list;
  } parts{object, list};
  StyledPopupSource source;
  source.context = &parts;
  source.buildItem = [](const void* context, int32_t item) -> MfsNode* {
    const auto* p = static_cast<const Parts*>(context);
    return HostPartMenuItem(p->object, p->list[item - 1]);
  };
  int32_t current = 1;
  for (int32_t i = 0; i < count; ++i) {
    if (list[i] == 0) {
      current = i + 1;
      break;
    }
  }
  const int chosen = Host().TrackStyledTextPopup(current, count, at, &source);
  if (chosen >= 1 && chosen <= count) *partKind = list[chosen - 1];
  return true;
}

}  // namespace vgp
