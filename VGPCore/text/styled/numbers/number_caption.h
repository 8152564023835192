#pragma once
// Numbers shown in styled captions and updated in place as their values change:
// the main text node of a number, and behind it, built the first time a large,
// infinite or pi value needs it, a choice of four forms (a power of ten,
// infinity, a multiple of pi, a fraction of pi).

#include <cstdint>
#include <string_view>
#include <vector>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// The node slots of one caption. A number takes three from its part index p:
// its main text node (p), the choice of forms (p + 1) and the exponent's text
// node (p + 2); the last two stay empty until the forms are first needed.
struct CaptionPartList {
  std::vector<MfsNode*> slots;
  explicit CaptionPartList(size_t count = 3) : slots(count, nullptr) {}
  MfsNode* At(size_t i) const { return i < slots.size() ? slots[i] : nullptr; }
};

// How a number's sign and the values 0 and ±1 are shown.
enum NumberSignStyle : int {
  kSignPlain = 0,            // "-" attached, nothing for positive
  kSignTerm = 1,             // " - " or " + "; zero shows nothing
  kSignCoefficient = 2,      // ±1 shows only its sign
  kSignTermCoefficient = 3,  // both
};

// Which form the choice shows.
enum NumberForm : int {
  kFormPlain = 0,
  kFormPowerOfTen = 1,
  kFormInfinity = 2,
  kFormPiMultiple = 3,
  kFormPiFraction = 4,
};

// A text node under the parent, kept in the slot.
MfsNode* CreateCaptionPartNode(MfsNode* parent, CaptionPartList& list, size_t slot);
// Builds the forms behind slot p: the main node goes into a new row in its
// place, followed by the choice. False when memory runs out or the main node has
// no parent to take the row.
bool BuildNumberTemplate(CaptionPartList& list, size_t p);
// Writes the value: precision -1 for the shortest general form, else 0 to 9
// decimals. Values above a million and infinities use the forms; a value that is
// not a number shows "?".
void FormatNumberNodes(size_t p, double value, CaptionPartList& list, int precision, int signStyle);
// Writes numerator / denominator times pi (denominator 1: a multiple of pi).
void FormatPiFractionNodes(size_t p, CaptionPartList& list, int numerator, int denominator, bool negative);
// Shows a fixed text (such as the word for an undefined value) in the main node
// and hides the forms.
void SetNumberNodeText(CaptionPartList& list, size_t p, std::u16string_view text);
// A new number caption row under the parent (null when memory runs out); with
// `piFlag`, values near a multiple of pi / 12 are shown as fractions of pi.
MfsNode* BuildNumberCaption(MfsNode* parent, double value, int precision, bool piFlag);

// How the pi of the pi forms is styled: captions install the label style of
// the current sketch (italic labels); without it pi stays as it is.
using NumberPiStyleFn = MfsNode* (*)(MfsNode* pi);
void SetNumberPiStyle(NumberPiStyleFn style);

}  // namespace vgp
