#pragma once
// How objects look, kept for undo: their style, colour, caption style, trace,
// layer and label (shown, name, place), with the sketch's automatic-label
// sequences. A change notes each object before it changes it (and, while it
// is open, everything the code under it changes on the side, through the look
// watch); the objects whose look then differs become one undo section that
// swaps the two looks in on undo and redo.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/look_watch.h"

namespace vgp {

inline constexpr uint8_t kUndoLookSwap = 34;
// Names of the steps (items of the undo-name list).
inline constexpr uint16_t kColourUndoName = 30;
inline constexpr uint16_t kStyleUndoName = 31;
inline constexpr uint16_t kLabelUndoName = 32;

struct LookStep;

// What a kind keeps of its own with an object's look: a drawing's pixels
// follow its colour. capture answers a reference it holds (0 for none);
// restore puts a held reference back in (taking it over); release lets one go.
struct LookKindHooks {
  int32_t (*capture)(GObj* object) = nullptr;
  void (*restore)(GObj* object, int32_t held) = nullptr;
  void (*release)(int32_t held) = nullptr;
};
void SetLookKindHooks(const LookKindHooks& hooks);

class LookChange {
 public:
  // Notes the current sketch's label sequences and watches looks until it goes.
  LookChange();
  ~LookChange();
  LookChange(const LookChange&) = delete;
  LookChange& operator=(const LookChange&) = delete;

  // Keeps the object's look as it is now, once.
  void Note(GObj* object);
  // Lets go of an object whose look the step does not keep (one it creates).
  void Forget(GObj* object);

  // Whether some noted look, or the label sequences, differ now.
  bool Changed() const;
  // One undo step of the looks that changed, named by the name code and the
  // display code: 0 (also when nothing changed), or 100 when memory is short
  // (the change stays made).
  int32_t Commit(uint16_t nameCode, int16_t displayCode);
  // After a command: the looks it changed on the side, beyond what its own
  // steps keep, join the step it recorded (the undo head is no longer the
  // one given), or else become a step of their own named by the name code.
  int32_t CommitFollowing(const UndoRecord* headBefore, uint16_t nameCode);
  // For a record being built: the bytes of the section (0 when nothing
  // changed), then the section itself, which takes over what was kept.
  size_t SectionBytes() const;
  void AppendSection(UndoCursor& cursor);

 private:
  LookStep* step_;
  Sketch* sketch_;
  LookWatch previous_;
};

// Whether the record holds only the looks a command changed on the side,
// joined to the record of its step; such a record does not name the step.
bool IsLookFollowUp(UndoRecord* record);

// Registers the section's handlers with the undo records.
void RegisterLookUndo();

}  // namespace vgp
