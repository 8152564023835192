#pragma once
// Sampled copies of texts, as an iteration keeps one copy of a text per map
// application: each sample holds the text's box, its own caption and whether
// the text was defined at that moment. Texts are never the object of a locus.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

struct MfsNode;

struct TextSample {
  Rect16 bounds;
  MfsNode* caption;  // owned by the sample array
  int32_t defined;
};

SampleDescription TextShape_DescribeSample();
// Frees every sample's caption and leaves the samples undefined.
void TextShape_ClearSamples(TextSample* samples, size_t count);
// The text's state into the sample: a caption of its own (the text's whole
// caption through its text-host record, copied when the text keeps it), its
// defined flag and its box, the caption laid out as the text's own would be
// (its layout routine, its appearance). The sample's previous caption is freed. False
// when the caption could not be had (the sample is then undefined).
bool TextShape_PackSample(TextSample& sample, GObj* text);
// A defined sample whose box holds the point, edges included.
bool TextShape_HitTestSamples(SketchPoint point, const TextSample* samples, size_t count);
// A defined sample whose box meets the rectangle.
bool TextShape_SamplesIntersectRect(const Rect16& rect, const TextSample* samples, size_t count);
// Lends each defined sample's caption and box to the text in turn and calls
// `visit` with it (drawing does so); the text's own caption and box come back
// afterwards.
void TextShape_VisitSamples(GObj* text, const TextSample* samples, size_t count, void (*visit)(GObj* text, void* data),
                            void* data);

}  // namespace vgp
