#pragma once
// The captions of coordinate and equation texts. A caption holds every
// alternative of its form's group (a line's three forms, a circle's five) in
// one choice node, so that a change of form only switches the alternative
// shown and rewrites the numbers.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/values/records/equation_values.h"

namespace vgp {

struct CaptionPartList;

// How a value is written: as a plain number, a signed term (" + 2", " - 2",
// nothing for 0), a coefficient (±1 shows only its sign), an angle, or not
// at all.
enum EquationNumberStyle : uint8_t {
  kEquationPlain = 0,
  kEquationTerm = 1,
  kEquationCoefficient = 2,
  kEquationAngle = 4,
  kEquationNoValue = 5,
};

struct EquationFormEntry {
  int32_t templateItem;  // item of the measurement name list
  uint8_t styles[4];     // of each value
  int32_t alternative;   // 1-based within the form's group
  int32_t groupSize;
  uint8_t items[4];  // caption item receiving each value, 0 none
};

inline constexpr int32_t kEquationFormCount = 10;
// The caption item of a template letter a .. l: 3 x (letter - a) + 1.
inline constexpr size_t EquationLetterItem(char16_t letter) { return 3 * static_cast<size_t>(letter - u'a') + 1; }
// Slots a caption of the form's group needs.
size_t EquationCaptionSlots(int32_t form);

// What an equation caption is built for.
struct EquationCaptionSource {
  GObj* text = nullptr;      // the text object that shows it
  GObj* measured = nullptr;  // the point, straight object or circle
  GObj* system = nullptr;    // the coordinate system
};

// The placeholder callback of equation templates; the options' user data is
// the parse's EquationCaptionSource (and its slots).
int ExpandEquationPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                              MfsParseOptions* options);
// The template of list item `item` parsed with that callback, its letters
// recorded in `slots`; null when it does not parse.
MfsNode* ParseEquationTemplate(int32_t item, const EquationCaptionSource& source, CaptionPartList& slots);
// Builds the caption of the values' form group into the text; false (the old
// caption kept) when a template does not parse or memory is short.
bool BuildEquationTextCaption(const EquationValues& values, const EquationCaptionSource& source);
// Shows the values' form and writes its numbers into the caption built.
void FillEquationNumbers(const EquationValues& values, GObj* text);

}  // namespace vgp
