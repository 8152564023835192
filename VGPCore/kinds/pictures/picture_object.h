#pragma once
// Picture objects (kind 16): a picture of the picture table placed in the
// sketch by a 2x3 affine transform from its pixels (u to the right, v down)
// to sketch positions. Free pictures (row 0) and pictures hung on points
// (rows 96 to 99) own the picture they were given; a cropped picture (row
// 100) redraws part of its first parent's into a picture of its own; the
// images of a picture under a transformation share their parent's.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"

namespace vgp {

inline constexpr int32_t kPictureFreeRow = 0;
inline constexpr int32_t kPictureOnPointRow = 96;
inline constexpr int32_t kPictureScaledRow = 97;
inline constexpr int32_t kPictureTwoPointsRow = 98;
inline constexpr int32_t kPictureThreePointsRow = 99;
inline constexpr int32_t kPictureCropRow = 100;
inline constexpr int32_t kNoActiveHandle = 4;
inline constexpr int32_t kPictureGenus = 62;
inline constexpr int32_t kDrawingGenus = 63;

struct PictureObject {
  GObj header;
  double transform[6];  // a, b, c, d, e, f
  PointD corners[4];    // (0,0), (w,0), (w,h), (0,h) under the transform
  double inverse[6];
  int32_t inverseValid;
  int32_t inverseStamp;
  int16_t displayWidth, displayHeight;
  int16_t pixelWidth, pixelHeight;
  int32_t pictureHandle;  // 1-based picture-table handle; 0 none
  int32_t changeCount;
  int32_t activeHandle;
  int32_t imageRecordTag;
  int32_t anchored;
};

// The object's record, or null for an object of another kind.
PictureObject* PictureOf(GObj* object);
const PictureObject* PictureOf(const GObj* object);

// Construction data handed to Picture_Init: display size, pixel size.
struct PictureCreation {
  int16_t displayWidth = 0, displayHeight = 0;
  int16_t pixelWidth = 0, pixelHeight = 0;
};

bool Picture_IsPrimaryRow(int32_t row);
inline bool Picture_IsDerivedRow(int32_t row) { return !Picture_IsPrimaryRow(row); }

// Maps the pixel rectangle's corners, sets the screen bounds and answers the
// defined flag: a corner beyond 30000 or empty bounds leave it undefined.
int Picture_RefreshGeometry(PictureObject* picture);
// Maps the pixel rectangle onto the screen rectangle.
void Picture_SetTransformFromRect(const Rect16& rect, PictureObject* picture);
// Brings the inverse transform up to date with the object's recompute count.
void Picture_UpdateInverse(PictureObject* picture);
// The corners (0, 0), (w, 0), (w, h), (0, h) of a pixel rectangle.
void Picture_PixelCorners(int32_t width, int32_t height, PointD corners[4]);
// The object takes another handle: its own reference is released, the new one
// (already counted for it) kept, and its change count raised.
void Picture_TakeHandle(PictureObject* picture, int32_t handle);
// The target shows the source's picture (custom tools copying objects).
void Picture_ShareImage(const PictureObject* from, PictureObject* to);
void Picture_MoveTo(double x, double y, PictureObject* picture);
void Picture_ParamsFromTransform(PictureObject* picture);
// A parameter block of a scaled picture (row 97) holding the size and turn the
// picture has, or those of its pixels unscaled for null; 0 without memory.
ListHandle Picture_ScaledBlock(const PictureObject* picture);
// The three parameters {width scale, height scale, angle} of a scaled picture
// (row 97), kept in its parameter block; null when the block cannot hold them.
double* Picture_ScaledParameters(GObj* object);
// The primary picture whose picture the object shows, or null.
GObj* Picture_FindSource(GObj* object);
void Picture_UpdateAnchored(GObj* object, bool recursive);

// The kind's slots.
int Picture_Init(GObj* object, void* creationData);
void Picture_Destroy(GObj* object);
void Picture_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                       PointTransform transform);
int Picture_HitTest(SketchPoint point, const GObj* object);
// The resize handles a selected picture offers, first to last: all four
// corners of a free or anchored picture, the bottom-right corner of one hung
// on a point by its size; false when it offers none.
bool Picture_HandleRange(const GObj* object, int32_t* first, int32_t* last);
// The offered handle under the point (the pick radius around it meeting a
// square of 4 about the corner), or -1.
int32_t Picture_HitHandle(SketchPoint point, const GObj* object);
int Picture_IntersectsRect(const Rect16& rect, const GObj* object);
uint32_t Picture_StyleTraits(const GObj* object);
int32_t Picture_ColorClass(const GObj* object);
// Printing and export: drawn through the kind's draw slot at the output's
// offset and scale, then put back.
void Picture_DrawScaled(GObj* object, GraphicsPort* port);

// The solvers of rows 96 to 100.
void Picture_SolvePoint(GObj* object, GObj* const* parents, size_t count);
void Picture_SolvePointScaled(GObj* object, GObj* const* parents, size_t count);
void Picture_SolveTwoPoints(GObj* object, GObj* const* parents, size_t count);
void Picture_SolveThreePoints(GObj* object, GObj* const* parents, size_t count);
void Picture_SolveCrop(GObj* object, GObj* const* parents, size_t count);

}  // namespace vgp
