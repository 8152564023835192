#pragma once
// A Sketch is the core's record of one sketch page: its objects in
// construction order, its own list arena, selection, marks, dirty area, undo
// history, its copy of the preferences and the state of its animations. A
// document owns one per page; custom-tool definitions and scripts are sketches
// too.
//
// The core works on one sketch at a time, the current sketch, read from a
// global rather than passed along. Every call into the core on behalf of a
// document is bracketed by its caller: make the document's sketch current
// (remembering the previous one), call, make the previous one current again.
// A second global names the front sketch, the sketch of the active view; a
// flag tells whether the current sketch is in front, which decides whether
// command states and the status bar are touched.

#include <cstdint>

#include "VGPCore/base/observer_list.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/idle_task.h"
#include "VGPCore/construction/sketch/preferences_record.h"

namespace vgp {

struct CoreDocument;
struct Sketch;
struct UndoRecord;

inline constexpr int kCategoryCount = 12;
inline constexpr int kMarkEntryCount = 31;
inline constexpr int kAutoLabelSequenceCount = 21;
// How many areas the dirty rectangle keeps apart (Sketch::dirtyPieces): an
// edit of a few objects fits; a larger one is repainted as its rectangle.
inline constexpr int32_t kDirtyPieceRoom = 32;
inline constexpr int32_t kSketchTickPeriodMs = 33;
inline constexpr int32_t kIdleDelayStepUpMs = 30;
inline constexpr int32_t kIdleDelayStepDownMs = 15;
inline constexpr int32_t kIdleDelayCeilingMs = 250;

// Mark slots 0..24 hold {object, state}; entries 25..30 count, in their first
// word, the objects that carry flag marks 0..5.
struct MarkEntry {
  GObj* object = nullptr;
  int32_t state = 0;
};

struct AutoLabelSequence {
  int32_t letterIndex = 0;
  int32_t subscript = 0;
  int32_t serialCounter = 0;
};

// The defaults offered for new parameters and by the transformation dialogs;
// the marks keep their words up to date.
struct ParameterDefaults {
  double distances[2] = {};  // one unit of the distance unit, in pixels
  double angles[2] = {};     // pi/2
  double scalars[2] = {};    // 1.0 and 2.0
  int32_t translationMode = 0;
  int32_t translationCompanion = 0;
  int32_t markedAngle[2] = {};
  int32_t markedRatio = 0;
  int32_t markedDistance[2] = {};
};

// The sketch's tick task with the state that it drives.
struct SketchTicker {
  IdleTask task;
  void* motionList = nullptr;  // the sketch's motions
  int32_t motionFlags = 0;
  int32_t traceFadeCountdown = 0;
  Sketch* owner = nullptr;
  int64_t deadline = 0;  // 100 ms after the last tick
  int32_t tickCount = 0;
};

// The moving-object set, kept by the drag and motion code: the objects that
// move and everything that depends on them, in construction order. Stale
// until built, and again whenever what shapes it changes; a change of the
// structure counter also makes it stale.
struct MovingSet {
  int32_t stale = 1;
  int32_t structureCounter = 0;
  GObj** objects = nullptr;  // owned (CoreAlloc)
  int32_t count = 0;
  int32_t capacity = 0;
  int32_t functionDefinitions = 0;  // members recomputed in their own way (kMovingFunctionDefinition)
  // 1 when every moving state of the sketch is on an object of the set, so
  // that what reads the states may read the set instead of the sketch.
  int32_t coversStates = 0;
};

struct SketchPrintSetup {
  double scalePercent = 0.0;
  int32_t fitToPage = 0;
  int32_t noMargin = 0;
  int32_t extentOption = 0;
};

// When the sketch defines a custom tool or script.
struct GenusPair {
  GObj* object = nullptr;
  int32_t genus = 0;
};
struct ToolDefinitionData {
  GObj** givens = nullptr;          // owned
  GenusPair* genusPairs = nullptr;  // owned
  int32_t pairCount = 0;
  char16_t* comment = nullptr;  // owned
  int32_t givenCount = 0;       // above 0 only for a tool or script definition
};

struct Sketch {
  int32_t objectCount = 0;  // objects as last numbered
  // Objects in the construction order now, kept as they join and leave it:
  // the spatial index tells by it whether it holds every object.
  int32_t linkedObjects = 0;
  Rect16 visibleRect;
  SketchDefaults preferences;  // the sketch's own copy
  int32_t snapToGrid = 0;
  GObj* firstObject = nullptr;
  GObj* lastObject = nullptr;
  GObj* selectionHead = nullptr;  // the most recently selected object
  GObj* categoryLists[kCategoryCount] = {};
  GObj* lastSelected[kCategoryCount] = {};
  Rect16 dirtyRect;
  // The dirty rectangle as at most two rectangles apart, where what was made
  // dirty lies in two places far from each other (a selection cleared at one
  // end of the view and made at the other): a view repaints each alone
  // rather than everything between them. Kept by UniteDirtyArea, through
  // which every change of the dirty rectangle goes; it describes the dirty
  // rectangle only while their union is the dirty rectangle.
  Rect16 dirtyParts[2] = {kEmptyRect16, kEmptyRect16};
  // The dirty rectangle as the areas united into it, each kept as it came
  // (a sloped line as a few boxes along it): a view repaints each alone, so
  // that what lies in the corners of their union is not drawn again. Kept by
  // UniteDirtyArea and UniteObjectDirtyArea; -1 once more came than there is
  // room for. They describe the dirty rectangle only while their union is it.
  Rect16 dirtyPieces[kDirtyPieceRoom] = {};
  int32_t dirtyPieceCount = 0;
  Rect16 contentRect;
  // The sketch's arena while it is not current; null while it is (the global
  // holds it then, and the block may move as it grows).
  PointerListArena* parkedArena = nullptr;
  MarkEntry marks[kMarkEntryCount] = {};
  int32_t selectionCounter = 0;
  int32_t structureCounter = 0;
  // Changes of the construction order that the construction indexes do not
  // follow, and their number when the objects were last numbered: while the
  // two agree, the indexes rise along the order (with gaps where objects
  // left), so sorting objects by index puts them in construction order.
  int32_t orderChanges = 0;
  int32_t numberedAtOrderChanges = 0;
  int32_t visitStamp = 0;
  // The recompute passes' own marks (recompute.cpp): the number of the latest
  // outermost pass, and how many passes are under way.
  uint32_t recomputePass = 0;
  int32_t recomputeDepth = 0;
  UndoRecord* undoHead = nullptr;
  UndoRecord* redoHead = nullptr;
  UndoRecord* savedPosition = nullptr;
  AutoLabelSequence labelSequences[kAutoLabelSequenceCount] = {};
  int32_t hiddenCount = 0;
  void* view = nullptr;  // the view record of the sketch's window
  Rect16 traceArea;
  ParameterDefaults parameterDefaults;
  SketchTicker ticker;
  int32_t creationContext = 0;
  void* runningButtons = nullptr;
  CoreDocument* document = nullptr;
  // A page's id, unique within its document (bit 15 set once drawn; 0 for
  // none), and its flags as the page header keeps them (bit 0 the page flag).
  int16_t pageId = 0;
  uint16_t pageFlags = 0;
  char16_t* title = nullptr;  // owned; null for a page
  void* textEditing = nullptr;
  SketchPrintSetup printSetup;
  SketchPoint lastPastePosition;
  ToolDefinitionData toolDefinition;
  ObserverList observers = nullptr;
  void* popupControls = nullptr;
  void* activePopupControl = nullptr;
  void* customTransformations = nullptr;
  Rect16 drawingRegion;
  MovingSet movingSet;
};

// --- life cycle ------------------------------------------------------------------
// A new sketch, or null when memory is short (the record and its arena never
// come from the memory reserves).
Sketch* Sketch_Create(CoreDocument* document);
// Frees a sketch and everything it owns, and leaves the current and front
// sketches as they were, less this one.
void Sketch_Destroy(Sketch* sketch);
// 0, or 100 when the copy cannot be made (the title is then null).
int32_t Sketch_SetTitle(const char16_t* text, Sketch* sketch);

// --- the current and front sketch ----------------------------------------------------
// Makes the sketch (may be null) current; the previous one goes to the place
// when one is given.
void SetCurrentSketch(Sketch* sketch, Sketch** previous = nullptr);
// Makes the current sketch the front sketch.
void ActivateCurrentSketch();
// The current sketch's preferences, the global ones when it defines a custom
// tool or script, null without a current sketch.
SketchDefaults* GetCurrentPreferences();
// One idle pass: runs the due idle tasks and adapts the idle delay. Answers the
// scheduler's result (non-zero while tasks remain).
int32_t RunIdleTasksAdaptive();

// Held here so that CurrentSketch inlines: passes over many objects ask for
// it for each of them. Written only by SetCurrentSketch and Sketch_Destroy.
namespace sketch_detail {
inline Sketch* g_currentSketch = nullptr;
}  // namespace sketch_detail
inline Sketch* CurrentSketch() { return sketch_detail::g_currentSketch; }
CoreDocument* CurrentDocument();
Sketch* FrontSketch();
CoreDocument* FrontDocument();
bool CurrentIsFront();

// The front sketch current for the length of a handler, the one before put
// back afterwards.
class FrontSketchScope {
 public:
  FrontSketchScope() { SetCurrentSketch(FrontSketch(), &previous_); }
  ~FrontSketchScope() { SetCurrentSketch(previous_); }
  FrontSketchScope(const FrontSketchScope&) = delete;
  FrontSketchScope& operator=(const FrontSketchScope&) = delete;

 private:
  Sketch* previous_ = nullptr;
};
// A sketch current for the length of a scope, the one before put back.
class CurrentSketchScope {
 public:
  explicit CurrentSketchScope(Sketch* sketch) { SetCurrentSketch(sketch, &previous_); }
  ~CurrentSketchScope() { SetCurrentSketch(previous_); }
  CurrentSketchScope(const CurrentSketchScope&) = delete;
  CurrentSketchScope& operator=(const CurrentSketchScope&) = delete;

 private:
  Sketch* previous_ = nullptr;
};

// The extra tick delay of background sketches, in milliseconds.
int32_t IdleDelay();
// Set by a sketch tick that found its 100-ms deadline passed.
void SetLateTickFlag();
bool LateTickFlag();

}  // namespace vgp
