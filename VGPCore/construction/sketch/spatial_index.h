#pragma once
// The objects of a sketch filed by the area they cover, so that a repaint of
// a small area and a hit test visit only the objects near it.
//
// Each sketch's index is made at its first query, or ahead of it in the idle
// passes after the sketch is first shown, and kept beside the sketch
// (nothing of it lives in the object headers). Whatever may change an
// object's bounds, label, visibility or defined state announces it with
// NoteObjectAreaChanged; the announcement only appends the object to a list,
// and the index files the listed objects again, by what they cover then,
// before it answers the next query. Joining and leaving a category list are
// announced by the list routines themselves. The list grows when many
// objects change at once; only past twice what the indexes hold (objects
// announced again and again with no query between) is every index made
// again from the category lists instead.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"

namespace vgp {

struct GObj;
struct Sketch;

namespace spatial_index_detail {
struct ChangedList {
  const GObj** items = nullptr;
  uint32_t size = 0;
  uint32_t room = 0;  // 0 while no sketch has an index, or while one files objects
};
// Per thread: the sampling workers recompute private copies of a locus's
// chain, which no index holds, and must not race the main thread's list.
inline thread_local ChangedList g_changed;
void NoteChangedBeyondRoom(const GObj* object);
}  // namespace spatial_index_detail

// The object's bounds, extent, label, visibility or defined state may have
// changed. Called for every object a recompute pass computes: a few stores.
inline void NoteObjectAreaChanged(const GObj* object) {
  using spatial_index_detail::g_changed;
  if (g_changed.size < g_changed.room) {
    g_changed.items[g_changed.size++] = object;
  } else if (g_changed.room != 0) {
    spatial_index_detail::NoteChangedBeyondRoom(object);
  }
}

// Anything of any object may have changed (the whole sketch was invalidated):
// every index is made again before its next answer.
void NoteEveryObjectChanged();

// The category list routines: the object joined or left its category list
// in the sketch.
void NoteObjectLinkedToCategory(Sketch* sketch, GObj* object);
void NoteObjectUnlinkedFromCategory(Sketch* sketch, GObj* object);
// The record is about to be freed: no index may keep it.
void NoteObjectReleased(const GObj* object);
// The sketch is going away.
void DropSpatialIndex(const Sketch* sketch);

// An object the index found, with its category and its place in the
// category's list (rising along the list from its head).
struct SpatialCandidate {
  GObj* object;
  int64_t place;
  int32_t category;
};

// The objects of categories 1 to 11 whose drawn area (bounds and label
// rectangles) may meet the area, in drawing order: by category, then along
// the category's list from its head. Every object whose area meets it is
// among them; some others may be. False when the sketch keeps no index (the
// index is switched off) or when the area takes in most of what it holds:
// the caller walks the lists.
bool SpatialIndex_Collect(Sketch* sketch, const Rect16& area, std::vector<SpatialCandidate>& out);

// Makes the sketch's index in the idle passes from now on, a few thousand
// objects a pass, unless it has one: the first query that needs it then
// finds it made, or files only what is left. Until then the extent and the
// order of objects are not answered from it. Main thread only.
void SpatialIndex_MakeInIdlePasses(Sketch* sketch);
// Files up to that many more objects into the indexes being made in the
// idle passes, as one pass does; true while any is not complete.
bool SpatialIndex_FileSlice(size_t members);

// The union of what the shown objects of categories 1 to 11 add to the
// content rectangle (the extent of an unbounded kind, else the bounds, with
// the label), as a drawing pass over all of them measures it. False when the
// sketch keeps no index.
bool SpatialIndex_Content(Sketch* sketch, Rect16& content);

// The extent of every shown object of the sketch, with the extents of
// unbounded kinds and the labels, as a walk over the construction order
// measures it (ComputeObjectsExtent), from the union the index keeps: an
// object moved at the content's edge costs no walk over the others. False
// when the sketch has no index yet (none is made for it), or when the union
// kept may differ from the walk's: an object the index does not hold (one
// outside the drawn categories), or a point array (which the walk clips to
// the view when large).
bool SpatialIndex_ObjectsExtent(Sketch* sketch, Rect16& extent);

// The place of an object in its category list, as SpatialCandidate::place;
// false when the index does not hold it. Only valid right after a Collect.
bool SpatialIndex_PlaceOf(const Sketch* sketch, const GObj* object, int64_t& place);
// The category and place of an object, as a candidate of Collect would
// carry them; the same conditions as PlaceOf.
bool SpatialIndex_OrderOf(const Sketch* sketch, const GObj* object, int32_t& category, int64_t& place);

// Whether the drawing passes and hit tests use the index (on by default);
// off, they walk every category list, while an index already made still
// follows the announcements. For measuring and comparing the two.
void SetSpatialIndexInUse(bool inUse);
bool SpatialIndexInUse();

// How many times an index has been made from the category lists, every
// sketch together: a made index should follow the announcements instead.
uint64_t SpatialIndexMakings();
// How many times a made index has numbered a whole category list again, every
// sketch together: an object joining a list should take a place between its
// neighbours instead.
uint64_t SpatialIndexListsNumbered();

}  // namespace vgp
