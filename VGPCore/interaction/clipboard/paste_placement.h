#pragma once
// Pasting copied objects: the clipboard's stream read as a temporary sketch,
// its objects copied into the current sketch, moved so that they land in
// view and clear of the previous paste, recorded as one undo step and
// selected.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/base/rect16.h"

namespace vgp {

struct Sketch;

inline constexpr int16_t kNoPasteCoordinate = 0x7fff;
inline constexpr int32_t kPasteUndoName = 27;
// How far a paste lands right and down of the previous one.
inline constexpr int16_t kPasteStep = 20;

// The sketch stream of a clipboard block and the bounds the copy had; older
// when the block came from the older program. 0, a stream or reading error
// (20 or above), or an error of Paste_Place.
int32_t PasteFromBuffer(std::span<const uint8_t> stream, const Rect16& bounds, bool older);

// Copies the temporary sketch's objects into the current sketch at their
// place (see PastePlacementTarget). 0, 100 when memory is short (nothing
// pasted), or the first copy error (what was copied before it stays, as one
// undo step, selected).
int32_t Paste_Place(Sketch* source, const Rect16& bounds);

// Where the top-left corner of the pasted bounds goes: 20 right and down of
// the sketch's previous paste, else the remembered drop offset from the
// view's top-left, as long as the bounds moved there still meet the view;
// otherwise centred in the view. The target becomes the sketch's last paste
// position.
SketchPoint PastePlacementTarget(Sketch* sketch, const Rect16& bounds);

// The drop offset the view remembers for a paste that follows a drop or a
// click, kept relative to the view's top-left and given back in sketch
// coordinates of the current sketch's view; x = 0x7fff forgets it.
void SetPasteOffset(SketchPoint point);
bool GetPasteOffset(SketchPoint& out);

}  // namespace vgp
