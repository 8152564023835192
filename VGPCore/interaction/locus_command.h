#pragma once
// The Locus command: which of the selected objects drives and which is
// traced, how the Locus menu item reads for the selection, and making the
// locus.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/command_predicates.h"

namespace vgp {

inline constexpr int32_t kLocusExecute = 10;
// Menu texts of string list 1 that the item takes.
inline constexpr int16_t kLocusItemText = 54;
inline constexpr int16_t kCustomTransformItemText = 279;

// The driver, traced object and driver path that the selection defines; all
// null when it defines none.
struct LocusSelection {
  GObj* driver = nullptr;
  GObj* traced = nullptr;
  GObj* path = nullptr;
  bool pointDriver = false;      // some traced candidate depends on a point driver
  bool parameterDriver = false;  // the driver is a value object: no path
};

// The argument of the Locus item for a parameter driver: the new locus's
// range is asked for in its properties.
inline constexpr int32_t kParameterLocusArgument = 2;

// Tests the current sketch's selection: the selected points (and, of fewer
// than three selected objects, the values) are candidate drivers in
// selection order, every drawable object a candidate to trace; the first
// driver on which a traced candidate depends makes the pair, a point driver
// with a selected path (or, of two selected objects, the driver's own path)
// that does not depend on it.
LocusSelection FindLocusSelection();

// The deferred test's answer for the Locus item (row 21) and the custom
// transformation item: an unavailable item when the selection defines no
// locus; the family texts when the traced object is a point array;
// otherwise the item stays as its state rule set it.
bool ClassifyLocusSelection(int32_t row, LocusTestResult& result);

// Execute handler 10: makes the locus of the selection as one undo step and
// selects it; shows error 113 when the selection defines none. With a
// parameter driver (argument 2) the properties open on the new locus first:
// OK keeps it and remembers its range for the next one, Cancel removes it.
void Command_Locus(int32_t argument);

}  // namespace vgp
