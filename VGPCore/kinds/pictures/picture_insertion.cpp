// New picture objects, pictures put into existing ones, recolouring, and the
// undo sections of replacements and resizes.

#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "VGPCore/construction/commands/look_undo.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_pixels.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/picture_limits.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Turns loaded images into picture objects, swaps or recolours the pixels of existing ones, and
// supplies the undo routines for those changes. Insertion and replacement both load through
// LoadPicture and enter the result in the picture table, which yields a counted handle; from then
// on that reference has to end up with an object or an undo section, or be released. Undo works by
// exchange: applying a section puts its state into the object and the object's previous state into
// the section. Pixel changes are made on the primary picture and carried to the pictures derived
// from it.
constexpr int32_t kPictureColorClass = 14;
constexpr int32_t kFirstPlainGenus = 77;
constexpr int32_t kOwnGenusCodeLimit = 100;
// Added to both coordinates of the kind's default position when a picture is placed on the
// selection: a default of (20, 30) gives the corner (24, 34).
constexpr int16_t kDefaultPlaceShift = 4;
// Goes into the undo description. It equals kUndoPictureReplace in number, but that constant picks
// the section handler, so the two are not interchangeable.
constexpr uint16_t kReplaceUndoName = 19;
constexpr uint16_t kResizeUndoName = 18;
constexpr unsigned kSimpleBeep = 0;

// Copied byte for byte into the undo record, so it must stay plain data. The section owns one
// reference to its handle: the new picture's before it is applied, the replaced picture's
// afterwards.
struct ReplaceSection {
  GObj* object;
  int32_t handle;
  int32_t pixelWidth;
  int32_t pixelHeight;
  int32_t genus;
};

// Copied as raw bytes too. It holds no table reference, which is why its handler is registered
// without a free routine.
struct ResizeSection {
  GObj* object;
  PictureResizeGeometry saved;
};

// Means something only while g_hasColorKey is set; the separate flag is needed because 0 is itself
// a possible key.
uint32_t g_colorKey = 0;
bool g_hasColorKey = false;

// A picture as it was loaded: its block and what the loader said of it.
struct LoadedPicture {
  PictureData* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t originCode = kPictureOriginCode;
};

// The source's picture (taken over) or the clipboard's, in a block of its
// own. False when there is none, it has a size no object can show, or
// memory is short; nothing is left held then.
bool LoadPicture(bool pasteOptions, PictureSource* source, LoadedPicture& out) {
  PictureLayer* layer = PictureLayerInUse();
  const uint32_t* key = pasteOptions ? PastePictureColorKey() : nullptr;
  PictureImage* image = nullptr;
  if (source && source->image) {
    image = source->image;
    // The slot is emptied before the first check, so the caller no longer holds the image even
    // when loading fails further down.
    source->image = nullptr;
    if (!layer) return false;
    out.width = layer->Width(image);
    out.height = layer->Height(image);
    out.originCode = source->originCode;
    if (key) layer->ApplyColorKey(image, *key);
  } else if (!layer || !Host().PasteFromClipboard(image, out.width, out.height, key, out.originCode) || !image) {
    return false;
  }
  // Display and pixel sizes are 16-bit sketch lengths.
  if (!PictureSizeAllowed(out.width, out.height) || out.width > 30000 || out.height > 30000) {
    // The image is not yet wrapped in a PictureData block, so it goes back through the layer and
    // not through PictureData_Free.
    layer->Free(image);
    return false;
  }
  out.data = PictureData_Create(image);
  return out.data != nullptr;
}

// Carries Picture_Insert's choices through the batch's untyped context pointer. The number of
// parents decides the constraint row, and creation is handed on by address to Picture_Init, so the
// batch must outlive the run.
struct InsertBatch {
  std::vector<GObj*> parents;
  int32_t genus = kPictureGenus;
  PictureCreation creation;
};

// Builds the one object of the batch, so the index is ignored. It sets neither handle nor
// transform: Picture_Insert adds them once the object exists. A null result makes Picture_Insert
// release the table handle.
GObj* ConstructInserted(size_t, void* context, uint16_t* flags) {
  auto* batch = static_cast<InsertBatch*>(context);
  GObj prototype{};
  prototype.kind = kPictureKind;
  prototype.genus = batch->genus;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  prototype.style[0] = 1, prototype.style[1] = 2, prototype.style[2] = 1;
  ListHandle parents = 0;
  for (GObj* point : batch->parents) {
    // An append can fail after earlier ones succeeded, so the partly filled list is freed before
    // giving up.
    if (!PointerList_Append(&parents, point)) {
      PointerList_Free(&parents);
      return nullptr;
    }
  }
  ListHandle block = 0;
  switch (batch->parents.size()) {
    case 3:
      prototype.constraint = kPictureThreePointsRow;
      break;
    case 2:
      prototype.constraint = kPictureTwoPointsRow;
      break;
    case 1:
      // With one point the picture gets a parameter block of scale 1, scale 1 and angle 0. If the
      // block cannot be had, it falls back to the row that needs none and works from the display
      // size.
      block = Picture_ScaledBlock(nullptr);
      prototype.constraint = block ? kPictureScaledRow : kPictureOnPointRow;
      break;
    default:
      prototype.constraint = kPictureFreeRow;
      break;
  }
  return CreateObject(prototype, &batch->creation, parents, block, nullptr, true, false, flags, false);
}

// The one to three points selected, oldest first, when the selection is
// nothing else.
std::vector<GObj*> SelectedPoints(const Sketch* sketch) {
  std::vector<GObj*> points;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    // A fourth object or one that is not a point empties the result, so a selection of four points
    // yields a free picture and not one hung on the first three.
    if (o->kind != kPointKind || points.size() == 3) return {};
    points.push_back(o);
  }
  // The walk from selectionHead meets the newest selection first; the parents are wanted in the
  // order they were picked.
  std::reverse(points.begin(), points.end());
  return points;
}

// The derived pictures that show the source's picture, in construction order.
template <typename Visit>
void ForEachDerivedPicture(GObj* source, Visit visit) {
  // Starting after the source is enough because an object follows its parents in construction
  // order. The walk up from each candidate also finds pictures derived through several steps. The
  // source must not be null.
  for (GObj* o = source->nextInOrder; o; o = o->nextInOrder) {
    if (o->kind == kPictureKind && Picture_IsDerivedRow(o->constraint) && Picture_FindSource(o) == source) visit(o);
  }
}

void SelectIfShown(GObj* object) {
  if (IsDefinedAndShown(object)) Selection_Add(object);
}

}  // namespace

// The value is copied, so the caller's variable need not outlive the call. Null switches the key
// off.
void SetPastePictureColorKey(const uint32_t* key) {
  g_hasColorKey = key != nullptr;
  g_colorKey = key ? *key : 0;
}
const uint32_t* PastePictureColorKey() { return g_hasColorKey ? &g_colorKey : nullptr; }

// Codes outside 0 to 99, codes without a genus, genus rows from 77 up and rows that do not descend
// from the picture genus all give the plain picture genus, so the result can be used for a picture
// without another check.
int32_t Picture_GenusFromCode(int32_t code) {
  if (code >= kOwnGenusCodeLimit || code < 0) return kPictureGenus;
  const GenusRow genus = GenusFromCode(GenusCode{code});
  if (genus == kNoGenus || RawValue(genus) >= kFirstPlainGenus) return kPictureGenus;
  if (!GenusIsA(genus, GenusRow{kPictureGenus})) return kPictureGenus;
  return RawValue(genus);
}

// Order matters here: the selection is read first, the picture is loaded and interned next, and
// the object is built last. Each failure on the way gives back what was obtained up to that point.
int Picture_Insert(bool pasteOptions, const SketchPoint* position, PictureSource* source, int32_t placement) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) {
    if (source && source->image && PictureLayerInUse()) PictureLayerInUse()->Free(source->image);
    if (source) source->image = nullptr;
    return 0;
  }
  // The ink layer's placement puts the top-left corner at the position.
  if (placement == kPlaceInkLayer) placement = kPlaceTopLeft;
  // Without a position the other placements would have nothing to read, so they fall back to the
  // selection, which ends in the default position.
  if (!position && placement != kPlaceOnSelection) placement = kPlaceOnSelection;
  InsertBatch batch;
  if (placement == kPlaceOnSelection) batch.parents = SelectedPoints(sketch);
  LoadedPicture loaded;
  if (!LoadPicture(pasteOptions, source, loaded)) return 0;
  batch.genus = Picture_GenusFromCode(loaded.originCode);
  if (GenusIsA(GenusRow{batch.genus}, GenusRow{kDrawingGenus})) {
    bool opaque = false, transparent = false;
    Picture_ScanAlpha(loaded.data, opaque, transparent);
    // A drawing without an opaque pixel would show nothing. It is dropped while its data still
    // belongs to this function, before the table takes it over.
    if (!opaque) {
      PictureData_Free(loaded.data);
      return 0;
    }
  }
  // The picture enters the table before the object is built, so that a table
  // that cannot take it leaves no object and no undo step behind.
  const int32_t handle = PictureTable_Intern(loaded.data, false);
  if (handle == 0) return 0;
  // LoadPicture has limited both sizes to 30000, so the narrowing keeps their values.
  const auto w = static_cast<int16_t>(loaded.width), h = static_cast<int16_t>(loaded.height);
  batch.creation = PictureCreation{w, h, w, h};
  GObj* object = RunObjectBatch(true, false, 1, &ConstructInserted, &RollBackBatchEntry, &batch, 2 * batch.genus - 2);
  PictureObject* picture = PictureOf(object);
  if (!picture) {
    // No object took over the reference that interning gave, so it is returned here.
    PictureTable_Release(handle);
    return 0;
  }
  SketchPoint corner{};
  if (placement == kPlaceOnSelection) {
    corner = DefaultPositionForKind(kPictureKind);
    corner.x = static_cast<int16_t>(corner.x + kDefaultPlaceShift);
    corner.y = static_cast<int16_t>(corner.y + kDefaultPlaceShift);
  } else if (placement == kPlaceCentred) {
    // A 40 by 20 picture centred on (100, 80) gets its corner at (80, 70).
    corner = {RoundToSketch(position->x - loaded.width / 2.0), RoundToSketch(position->y - loaded.height / 2.0)};
  } else {
    corner = *position;
  }
  // Picture_Init left the handle at 0, so nothing is released and the reference from
  // PictureTable_Intern passes to the object.
  Picture_TakeHandle(picture, handle);
  // The pixel sizes must be set before Picture_SetTransformFromRect, which divides by them: a
  // picture 200 wide at x = 10 has the rectangle 10 to 210 and so the scale 200 / 200 = 1.
  picture->displayWidth = picture->pixelWidth = w;
  picture->displayHeight = picture->pixelHeight = h;
  const Rect16 rect{corner.x, corner.y, RoundToSketch(double(corner.x) + w), RoundToSketch(double(corner.y) + h)};
  Picture_SetTransformFromRect(rect, picture);
  // A drawing takes the colour it is drawn in, so that the colour menu shows
  // its ink and recolouring it to that colour changes nothing.
  uint32_t drawn = 0;
  if (GenusIsA(GenusRow{batch.genus}, GenusRow{kDrawingGenus}) &&
      Picture_DominantColor(PictureTable_Get(handle), drawn)) {
    object->color = drawn;
  } else if (const SketchDefaults* prefs = GetCurrentPreferences()) {
    object->color = prefs->colorScheme[kPictureColorClass];
  }
  SketchServicesInUse().InvalidateObject(object);
  RecomputeDependents(object);
  Selection_Clear();
  SelectIfShown(object);
  return 1;
}

int Picture_ReplaceFromSource(bool pasteOptions, GObj* target, PictureSource* source) {
  // Used on the early exits, where LoadPicture has not yet emptied the slot, to keep the promise
  // that the image passes to this call whatever the result.
  auto drop = [&] {
    if (source && source->image && PictureLayerInUse()) PictureLayerInUse()->Free(source->image);
    if (source) source->image = nullptr;
    return 0;
  };
  if (!target || !CurrentSketch()) return drop();
  if (target->kind == kPointKind) {
    // Picture_Insert takes its parents from the selection, so the target point has to be the whole
    // selection for the picture to hang on it alone.
    Selection_Clear();
    Selection_Add(target);
    return Picture_Insert(pasteOptions, nullptr, source, kPlaceOnSelection);
  }
  // An image of a picture changes with the picture it shows.
  target = Picture_FindSource(target);
  PictureObject* picture = PictureOf(target);
  if (!picture) return drop();
  LoadedPicture loaded;
  if (!LoadPicture(pasteOptions, source, loaded)) return 0;
  const int32_t handle = PictureTable_Intern(loaded.data, false);
  if (handle == 0) return 0;
  // Interning pixels the table already holds gives the same handle with one more reference, which
  // is returned since nothing will use it.
  if (handle == picture->pictureHandle) {
    Platform().MessageBeep(kSimpleBeep);
    PictureTable_Release(handle);
    return 0;
  }
  // From here the section carries the new handle's reference; the function itself has not touched
  // the target yet.
  const ReplaceSection section{target, handle, loaded.width, loaded.height, Picture_GenusFromCode(loaded.originCode)};
  UndoCursor cursor;
  UndoRecord* record =
      BeginUndoRecord(UndoDescription{kReplaceUndoName, kNoDisplayCode, false, nullptr}, 1, sizeof section, cursor);
  if (!record) {
    PictureTable_Release(handle);
    return 0;
  }
  WriteSectionHeader(sizeof section, cursor, kUndoPictureReplace);
  std::memcpy(cursor.at, &section, sizeof section);
  cursor.at += UndoPadded(sizeof section);
  // Committing with true applies the section, and this is where the picture really changes,
  // through Picture_ApplyReplaceUndo. First use and undo thus share one routine.
  CommitUndoRecord(record, true);
  return 1;
}

void Picture_ReplaceInDerived(GObj* derived, int32_t oldHandle, int32_t newHandle, uint32_t color) {
  PictureObject* picture = PictureOf(derived);
  if (!picture || picture->pictureHandle != oldHandle) return;
  // Picture_TakeHandle takes over a reference, so the derived picture needs one of its own. It is
  // added before the old one is released, which keeps the entry alive when both handles are the
  // same.
  if (newHandle != 0) PictureTable_AddRef(newHandle);
  Picture_TakeHandle(picture, newHandle);
  derived->color = color;
}

// Writes no undo record itself; the look hooks registered below keep the old pixels for that.
int Picture_Recolour(GObj* object, uint32_t color) {
  GObj* primary = Picture_FindSource(object);
  PictureObject* source = PictureOf(primary);
  PictureData* from = source ? PictureTable_Get(source->pictureHandle) : nullptr;
  PictureLayer* layer = PictureLayerInUse();
  if (!from || !layer) return 0;
  // Other objects and undo data may refer to the same table entry, so the colour goes into a copy
  // that is interned under its own handle.
  PictureImage* image = layer->Clone(from->image);
  if (!image) return 0;
  PixelLock lock;
  if (!layer->Lock(image, lock)) {
    layer->Free(image);
    return 0;
  }
  // The pixel function takes 0x00RRGGBB; object colours hold red in the low byte.
  const uint32_t rgb = (color & 0xff) << 16 | (color & 0xff00) | (color >> 16 & 0xff);
  Pixels_Recolour(lock.stride, lock.height, lock.width, lock.scan0, rgb);
  layer->Unlock(lock);
  PictureData* data = PictureData_Create(image);
  const int32_t handle = data ? PictureTable_Intern(data, false) : 0;
  if (handle == 0) return 0;
  const int32_t old = source->pictureHandle;
  const uint32_t newColor = color & 0xffffff;
  // Every derived picture takes the colour; those showing the old pixels also
  // take the new ones.
  ForEachDerivedPicture(primary, [&](GObj* derived) {
    Picture_ReplaceInDerived(derived, old, handle, newColor);
    // Derived pictures that showed the old handle got the colour in the call above, so this branch
    // serves those with other pixels.
    if (derived->color != newColor) {
      derived->color = newColor;
      SketchServicesInUse().InvalidateObject(derived);
    }
  });
  Picture_TakeHandle(source, handle);
  primary->color = newColor;
  RecomputeDependents(primary);
  return 1;
}

// Exchanges state with the section, so the same routine serves undo and redo. With handle 5 in the
// object and 8 in the section, applying leaves 8 in the object and 5 in the section.
int32_t Picture_ApplyReplaceUndo(uint8_t* data, size_t length, bool) {
  if (length < sizeof(ReplaceSection)) return 0;
  ReplaceSection section;
  std::memcpy(&section, data, sizeof section);
  GObj* object = section.object;
  PictureObject* picture = PictureOf(object);
  if (!picture) return 0;
  SketchServicesInUse().InvalidateObject(object);
  ++picture->changeCount;
  const ReplaceSection now{object, picture->pictureHandle, picture->pixelWidth, picture->pixelHeight, object->genus};
  // Assigned directly because the old handle's reference moves into the section;
  // Picture_TakeHandle would release it. That is also why changeCount is raised by hand above.
  picture->pictureHandle = section.handle;
  object->genus = section.genus;
  picture->displayWidth = static_cast<int16_t>(section.pixelWidth);
  picture->displayHeight = static_cast<int16_t>(section.pixelHeight);
  if (const PictureData* shown = PictureTable_Get(section.handle)) {
    picture->pixelWidth = static_cast<int16_t>(shown->pixelWidth);
    picture->pixelHeight = static_cast<int16_t>(shown->pixelHeight);
  }
  std::memcpy(data, &now, sizeof now);
  Picture_RefreshGeometry(picture);
  ForEachDerivedPicture(object, [&](GObj* derived) {
    // The old handle is still held by the section here, and Picture_ReplaceInDerived counts a
    // separate reference for each derived picture.
    Picture_ReplaceInDerived(derived, now.handle, section.handle, object->color);
    PictureObject* d = PictureOf(derived);
    d->displayWidth = picture->displayWidth, d->displayHeight = picture->displayHeight;
    d->pixelWidth = picture->pixelWidth, d->pixelHeight = picture->pixelHeight;
  });
  RecomputeDependents(object);
  SelectIfShown(object);
  return 0;
}

// Releases whichever handle the section holds when the record is discarded: the replaced picture's
// if the change stands, the new picture's if it was undone.
void Picture_FreeReplaceUndo(uint8_t* data, size_t length, int32_t) {
  if (length < sizeof(ReplaceSection)) return;
  ReplaceSection section;
  std::memcpy(&section, data, sizeof section);
  if (section.handle != 0) PictureTable_Release(section.handle);
}

// Saves what defines the size for the object's row: three parameters, the display size, or the six
// transform numbers. Members the row does not use stay zero, as they do without a picture or
// parameter block.
void Picture_SaveResizeGeometry(GObj* object, PictureResizeGeometry& out) {
  PictureObject* picture = PictureOf(object);
  out = PictureResizeGeometry{};
  if (!picture) return;
  if (object->constraint == kPictureScaledRow) {
    if (const double* params = Picture_ScaledParameters(object)) std::copy(params, params + 3, out.values);
  } else if (object->constraint == kPictureOnPointRow) {
    out.displayWidth = picture->displayWidth;
    out.displayHeight = picture->displayHeight;
  } else {
    std::copy(std::begin(picture->transform), std::end(picture->transform), out.values);
  }
}

// Expects the geometry from before the resize, while the object already has the new one. Hence the
// commit with false: applying now would take the resize back.
bool Picture_RecordResizeUndo(GObj* object, const PictureResizeGeometry& saved) {
  const ResizeSection section{object, saved};
  UndoCursor cursor;
  UndoRecord* record =
      BeginUndoRecord(UndoDescription{kResizeUndoName, kNoDisplayCode, false, nullptr}, 1, sizeof section, cursor);
  if (!record) return false;
  WriteSectionHeader(sizeof section, cursor, kUndoPictureResize);
  std::memcpy(cursor.at, &section, sizeof section);
  cursor.at += UndoPadded(sizeof section);
  CommitUndoRecord(record, false);
  return true;
}

int32_t Picture_ApplyResizeUndo(uint8_t* data, size_t length, bool) {
  if (length < sizeof(ResizeSection)) return 0;
  ResizeSection section;
  std::memcpy(&section, data, sizeof section);
  GObj* object = section.object;
  PictureObject* picture = PictureOf(object);
  if (!picture) return 0;
  SketchServicesInUse().InvalidateObject(object);
  PictureResizeGeometry now;
  // Must run before the branches below overwrite the object, since this is the state a redo will
  // need.
  Picture_SaveResizeGeometry(object, now);
  if (object->constraint == kPictureScaledRow) {
    if (double* params = Picture_ScaledParameters(object))
      std::copy(section.saved.values, section.saved.values + 3, params);
  } else if (object->constraint == kPictureOnPointRow) {
    picture->displayWidth = section.saved.displayWidth;
    picture->displayHeight = section.saved.displayHeight;
    // A display size with a zero side leaves nothing to show, so 0 by 40 makes the object
    // undefined.
    object->defined = picture->displayWidth != 0 && picture->displayHeight != 0 ? 1 : 0;
  } else {
    std::copy(section.saved.values, section.saved.values + 6, picture->transform);
    // The corners and bounds follow from the transform and have to be derived anew after it is
    // copied in.
    Picture_RefreshGeometry(picture);
  }
  section.saved = now;
  std::memcpy(data, &section, sizeof section);
  RecomputeDependents(object);
  SelectIfShown(object);
  return 0;
}

namespace {

// A picture's look holds the pixels it shows: recolouring a drawing gives it
// new ones, and undoing the colour must give the old ones back.
int32_t CapturePixels(GObj* object) {
  if (object->kind != kPictureKind) return 0;
  PictureObject* source = PictureOf(Picture_FindSource(object));
  if (!source || source->pictureHandle == 0) return 0;
  PictureTable_AddRef(source->pictureHandle);
  return source->pictureHandle;
}

// Takes over the captured reference: it passes to the primary picture, or is released when there
// is no source or the source already shows that handle.
void RestorePixels(GObj* object, int32_t handle) {
  GObj* primary = Picture_FindSource(object);
  PictureObject* source = PictureOf(primary);
  if (!source || source->pictureHandle == handle) {
    PictureTable_Release(handle);
    return;
  }
  const int32_t old = source->pictureHandle;
  ForEachDerivedPicture(primary, [&](GObj* derived) {
    // Derived pictures receive the colour the primary has at this moment, so the primary's colour
    // should be back in place before this call.
    Picture_ReplaceInDerived(derived, old, handle, primary->color);
    SketchServicesInUse().InvalidateObject(derived);
  });
  Picture_TakeHandle(source, handle);
  RecomputeDependents(primary);
}

}  // namespace

void RegisterPictureUndo() {
  RegisterUndoSectionHandler(kUndoPictureReplace, &Picture_ApplyReplaceUndo, &Picture_FreeReplaceUndo);
  RegisterUndoSectionHandler(kUndoPictureResize, &Picture_ApplyResizeUndo, nullptr);
  SetLookKindHooks(LookKindHooks{&CapturePixels, &RestorePixels, &PictureTable_Release});
}

}  // namespace vgp
