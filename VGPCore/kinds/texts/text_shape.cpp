// The sample arrays of texts.

#include "VGPCore/kinds/texts/text_shape.h"

#include <limits>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/texts/text_host_ops.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

namespace {

// A sample's caption is measured once, as it is taken: the template's own
// layout routine (the measuring port, the template's appearance) runs with
// the copy lent to it, so that drawing many samples measures nothing. The
// template keeps its caption and box.
void LayOutAsTemplate(GObj* text, MfsNode* caption) {
  TextObject* record = TextObjectOf(text);
  if (!record) return;
  MfsNode* const own = record->caption;
  const Rect16 bounds = text->bounds;
  // The copy is only lent: the layout routine works on record->caption, so the copy stands there
  // for the call and the template's caption returns right after.
  record->caption = caption;
  // Marks the copy as needing layout, so that measurements carried over from its source are not
  // taken as current.
  MarkMfsTreeDirty(caption);
  GObj_RefreshLayout(text);
  record->caption = own;
  text->bounds = bounds;
}

}  // namespace

SampleDescription TextShape_DescribeSample() {
  return {static_cast<uint16_t>(alignof(TextSample)), static_cast<uint16_t>(sizeof(TextSample))};
}

// The array itself stays with the caller. Nulled captions mean a second clear, or a later pack
// into the same sample, does not free them twice.
void TextShape_ClearSamples(TextSample* samples, size_t count) {
  if (!samples) return;
  for (size_t i = 0; i < count; ++i) {
    FreeMfsNode(samples[i].caption);
    samples[i].caption = nullptr;
    samples[i].defined = 0;
  }
}

bool TextShape_PackSample(TextSample& sample, GObj* text) {
  // Emptying the sample first leaves it undefined with a null caption on each early return below.
  FreeMfsNode(sample.caption);
  sample.caption = nullptr;
  sample.defined = 0;
  if (!text) return false;
  const TextHostOps* ops = TextHostOpsOf(text);
  if (!ops || !ops->build) return false;
  TextCaptionForm form;
  MfsStyle style;
  bool owned = false;
  // Type 0 asks for the whole caption. The form and style are required by the call but are not
  // kept in the sample.
  MfsNode* caption = ops->build(text, 0, form, style, owned);
  // A caption the text keeps is cloned, while an owned one is taken over directly; either way the
  // sample ends up with a caption it may free.
  if (caption && !owned) caption = CloneMfsTree(caption);
  if (!caption) return false;
  LayOutAsTemplate(text, caption);
  sample.caption = caption;
  // An undefined text still packs successfully: the caption is stored and true returned, but hit
  // tests and visits pass over the sample.
  sample.defined = text->defined ? 1 : 0;
  sample.bounds = text->bounds;
  return true;
}

bool TextShape_HitTestSamples(SketchPoint point, const TextSample* samples, size_t count) {
  // The null test sits in the loop condition, so a missing array simply gives no hit.
  for (size_t i = 0; samples && i < count; ++i) {
    const Rect16& r = samples[i].bounds;
    // All four edges count: a box from 10 to 20 across accepts x = 10 and x = 20.
    if (samples[i].defined && point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) {
      return true;
    }
  }
  return false;
}

bool TextShape_SamplesIntersectRect(const Rect16& rect, const TextSample* samples, size_t count) {
  for (size_t i = 0; samples && i < count; ++i) {
    if (samples[i].defined && RectsOverlap(samples[i].bounds, rect)) return true;
  }
  return false;
}

void TextShape_VisitSamples(GObj* text, const TextSample* samples, size_t count, void (*visit)(GObj* text, void* data),
                            void* data) {
  TextObject* record = TextObjectOf(text);
  if (!record || !samples || !visit) return;
  // Saved once before the loop, since each round overwrites the text's caption and box with those
  // of the next sample.
  MfsNode* const caption = record->caption;
  const Rect16 bounds = text->bounds;
  for (size_t i = 0; i < count; ++i) {
    if (!samples[i].defined || !samples[i].caption) continue;
    record->caption = samples[i].caption;
    text->bounds = samples[i].bounds;
    // The caption is on loan from the sample, so the visitor must not free it. Changes it makes to
    // the text's bounds are dropped when the next sample is lent or the text's own box returns.
    visit(text, data);
  }
  record->caption = caption;
  text->bounds = bounds;
}

}  // namespace vgp
