#pragma once
// Pictures entering a sketch and changing afterwards: a new picture object
// from the clipboard, a dropped file or a pen drawing (free, or hung on up to
// three selected points); another picture put into an existing picture
// object; a drawing recoloured. Each is one undo step or leaves no trace.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/picture_layer.h"

namespace vgp {

// The undo sections of a resize and of a replacement.
inline constexpr uint8_t kUndoPictureResize = 18;
inline constexpr uint8_t kUndoPictureReplace = 19;

// The origin codes of pictures: an ordinary picture, a pen drawing.
inline constexpr int32_t kPictureOriginCode = 78;
inline constexpr int32_t kDrawingOriginCode = 98;

// Placement modes of Picture_Insert. A pen drawing's ink layer asks for 3,
// which places as 1.
enum PicturePlacement : int32_t {
  kPlaceCentred = 0,
  kPlaceTopLeft = 1,
  kPlaceOnSelection = 2,
  kPlaceInkLayer = 3,
};

// A picture the caller already holds; its image passes to the operation that
// takes it (the slot is emptied), whatever the result.
struct PictureSource {
  PictureImage* image = nullptr;
  int32_t originCode = kPictureOriginCode;
};

// The colour key (COLORREF, 0x00BBGGRR) that pictures read with the paste
// options flag lose; none by default.
void SetPastePictureColorKey(const uint32_t* key);
const uint32_t* PastePictureColorKey();

// The genus of a picture by its origin code: 62 (picture) unless the code
// names a genus at or below 62 within the picture rows (63 drawing).
int32_t Picture_GenusFromCode(int32_t code);

// Makes a picture object of the source, or of the clipboard's picture when
// there is none. 1 when one was made (then selected), 0 otherwise with the
// sketch unchanged.
int Picture_Insert(bool pasteOptions, const SketchPoint* position, PictureSource* source, int32_t placement);

// Puts the source's picture (or the clipboard's) into the target picture; a
// target that is a point gets a new picture hung on it. 1 when something
// changed; the same pixels again beep and change nothing.
int Picture_ReplaceFromSource(bool pasteOptions, GObj* target, PictureSource* source);

// The new colour (red in the low byte) for the pixels of the picture the
// object shows, for its derived pictures and theirs. 1 when recoloured.
int Picture_Recolour(GObj* object, uint32_t color);
// A derived picture showing the old handle takes the new one and the colour.
void Picture_ReplaceInDerived(GObj* derived, int32_t oldHandle, int32_t newHandle, uint32_t color);

// The undo sections' routines (registered with the kind).
int32_t Picture_ApplyReplaceUndo(uint8_t* data, size_t length, bool undo);
void Picture_FreeReplaceUndo(uint8_t* data, size_t length, int32_t mode);
int32_t Picture_ApplyResizeUndo(uint8_t* data, size_t length, bool undo);
void RegisterPictureUndo();

// The geometry a resize changes, by the picture's row: row 0 the transform,
// row 97 the scale and angle parameters, row 96 the display size.
struct PictureResizeGeometry {
  double values[6] = {};
  int16_t displayWidth = 0, displayHeight = 0;
};
void Picture_SaveResizeGeometry(GObj* object, PictureResizeGeometry& out);
// One undo record of one resize section from the saved geometry, not applied.
// False when it cannot be had.
bool Picture_RecordResizeUndo(GObj* object, const PictureResizeGeometry& saved);

}  // namespace vgp
