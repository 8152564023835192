#pragma once
// What the command states read of parts that are not the command table's:
// the motion engine (motion roles, what can be animated), the text editor
// (its selection and its one-step undo), value objects and iterations, tables,
// the clipboard and the document. Each part installs the answers it owns;
// until then the plain answers stand for a program without that part: no
// motion, no text edit, nothing to paste, an unmodified document.

#include <cstdint>

namespace vgp {

struct GObj;
struct Sketch;

struct CommandStateSources {
  // The motion engine.
  void (*refreshMotionRoles)() = nullptr;        // when the sketch's roles are stale
  int32_t (*motionRole)(const GObj*) = nullptr;  // 0 none
  bool (*canAnimate)(const GObj*) = nullptr;
  int32_t (*sketchesWithMotions)() = nullptr;  // the program-wide count
  // The text editor of the sketch.
  bool (*textEditHasStyledRange)(Sketch*) = nullptr;
  bool (*textEditHasSelection)(Sketch*) = nullptr;
  bool (*textEditCanUndo)(Sketch*, bool undo) = nullptr;
  // Objects.
  int32_t (*valueForm)(const GObj*) = nullptr;          // -1 when the object has none
  int32_t (*iterationRuleForm)(const GObj*) = nullptr;  // -1 when it has none
  bool (*iterationsCanChangeDepth)(bool increase) = nullptr;
  int32_t (*tableRowCount)(const GObj*) = nullptr;
  // The number of points where two paths meet now; -1 when it cannot be told.
  int32_t (*pathIntersectionCount)(const GObj*, const GObj*) = nullptr;
  // Documents and the clipboard.
  bool (*documentModified)(Sketch*) = nullptr;
  bool (*documentBoundToFile)(Sketch*) = nullptr;
  int32_t (*customTransformationCount)(Sketch*) = nullptr;
  // The paste command's state (display item, argument); false when disabled.
  bool (*pasteState)(int16_t& display, int32_t& argument) = nullptr;
  bool (*textToolbarVisible)() = nullptr;
  bool (*toolboxVisible)() = nullptr;
};

// The sources in force (the installed entries over the plain ones).
const CommandStateSources& StateSources();
// Installs the non-null entries; a null entry keeps what was there.
void InstallCommandStateSources(const CommandStateSources& sources);
// Back to the plain answers (tests).
void ResetCommandStateSources();

}  // namespace vgp
