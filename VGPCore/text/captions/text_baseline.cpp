// The baselines of two texts' captions.

#include "VGPCore/text/captions/text_baseline.h"

#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {
namespace {

// Computes the heights at which two captions line up. Each object is reduced to its caption and
// margin, texts being tried before values, and the pair is refused before either output is written
// if a caption is absent or not laid out. The root's baseline routine then decides whether one
// side is shifted.
constexpr int32_t kDefaultCaptionMargin = 2;

struct Placed {
  const MfsNode* caption = nullptr;
  int32_t margin = kDefaultCaptionMargin;
};

Placed PlacedCaption(const GObj* object) {
  if (const TextObject* text = TextObjectOf(object)) return {text->caption, kTextMarginY};
  if (const ValuePart* value = ValuePartOf(object)) return {value->caption, kValueCaptionMargin};
  return {};
}

// Whether the caption's root leads with a line of running text, and that
// line's letter height.
int RootBaseline(const MfsNode* caption, bool firstLine, int32_t& textAscent) {
  int yOffset = 0;
  int ascent = caption->textAscent;
  const MfsBaselineFn baseline = MfsClassOf(caption).baseline;
  // A class without a baseline routine counts as 0, like a caption that does not lead with running
  // text.
  const int answer = baseline ? baseline(caption, firstLine ? 1 : 0, &yOffset, &ascent) : 0;
  textAscent = ascent;
  return answer;
}

}  // namespace

bool Text_BaselinePair(const GObj* a, const GObj* b, int32_t& yOfA, int32_t& yOfB) {
  if (!a || !b) return false;
  const Placed first = PlacedCaption(a), second = PlacedCaption(b);
  if (!first.caption || !second.caption) return false;
  if (first.caption->dirty != kMfsClean || second.caption->dirty != kMfsClean) return false;
  yOfA = a->bounds.top + first.caption->ascent + first.margin;
  yOfB = b->bounds.top + second.caption->ascent + second.margin;
  int32_t ascentA = 0, ascentB = 0;
  const int answerA = RootBaseline(first.caption, true, ascentA);
  const int answerB = RootBaseline(second.caption, false, ascentB);
  // y grows downward, so the shift is up: a text ascent of 12 moves the line by 6. Equal answers
  // leave both heights as they are.
  if (answerA == 1 && answerB == 0) yOfA -= ascentA / 2;
  if (answerA == 0 && answerB == 1) yOfB -= ascentB / 2;
  return true;
}

}  // namespace vgp
