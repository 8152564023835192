#pragma once
// Editing one styled-text tree in place: the caret and selection as caret
// positions, key codes turned into caret motion, deletion, line breaks and
// the insertion of structures and symbols, typed and pasted text, cut and
// copy as three clipboard texts, styles, a one-step undo snapshot, and the
// pointer followed step by step (ClickTracker) rather than in a loop of its
// own. The caret is drawn by the owner's repaint: showing, hiding and
// blinking it only mark its rectangle for repainting.
//
// Every text editor of the program sits on one of these; the owner supplies
// the drawing state (with a measuring port), the box and the callbacks.

#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/base/rect16.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/text/styled/text_draw_state.h"

namespace vgp {

// The key codes the session understands: the sketch's navigation keys (2 to
// 20) plus the insert commands of the notation bar.
namespace mfs_key {
inline constexpr int32_t kLeft = 2;
inline constexpr int32_t kRight = 3;
inline constexpr int32_t kUp = 4;
inline constexpr int32_t kDown = 5;
inline constexpr int32_t kBackspace = 6;
inline constexpr int32_t kDelete = 7;
inline constexpr int32_t kEnter = 8;
inline constexpr int32_t kTab = 9;
inline constexpr int32_t kSelectAll = 10;
inline constexpr int32_t kHome = 11;
inline constexpr int32_t kEnd = 12;
inline constexpr int32_t kAlignLeft = 13;
inline constexpr int32_t kAlignRight = 14;
inline constexpr int32_t kAlignCentre = 15;
inline constexpr int32_t kAlignCentreToo = 16;
inline constexpr int32_t kWordRight = 17;
inline constexpr int32_t kWordLeft = 18;
inline constexpr int32_t kPageUp = 19;
inline constexpr int32_t kPageDown = 20;
inline constexpr int32_t kFraction = 21;
inline constexpr int32_t kSquareBrackets = 22;
inline constexpr int32_t kRoundBrackets = 23;
inline constexpr int32_t kCurlyBrackets = 24;
inline constexpr int32_t kSuperscript = 25;
inline constexpr int32_t kRadical = 26;
inline constexpr int32_t kAbsoluteBars = 27;
inline constexpr int32_t kSubscript = 28;
// 0x800 + a symbol code inserts that symbol.
inline constexpr int32_t kSymbolBit = 0x800;
}  // namespace mfs_key

// The selection as the clipboard takes it: MFS text with quoted texts, plain
// text, and plain text with symbols spelled out as words, all UTF-8.
struct MfsClipboardTexts {
  std::string styled;
  std::string plain;
  std::string spelled;
};

struct MfsEditSession;
struct ClickTracker;

struct MfsEditCallbacks {
  // The tree or the range changed: the owner refits its box and repaints.
  void (*changed)(MfsEditSession* session, void* user) = nullptr;
  // An area of the sketch (the caret's line) must be repainted.
  void (*invalidate)(MfsEditSession* session, const Rect16& area, void* user) = nullptr;
  // The style at the caret or of the selection changed.
  void (*style)(MfsEditSession* session, const MfsStyle& style, void* user) = nullptr;
  // May refuse a pasted tree (false: nothing is pasted); may change it.
  bool (*pasteFilter)(MfsEditSession* session, MfsNode* pasted, void* user) = nullptr;
  // May refuse a part that leaves the tree for the clipboard.
  bool (*cutFilter)(MfsEditSession* session, MfsNode* removed, void* user) = nullptr;
  // The session ends (EndMfsEditSession): commit or not.
  void (*end)(MfsEditSession* session, bool commit, void* user) = nullptr;
  // Whether undo or redo is offered may have changed: the owner refreshes its commands.
  void (*undoStateChanged)(MfsEditSession* session, void* user) = nullptr;
  void* user = nullptr;
};

enum MfsSnapshotState : int32_t {
  kNoSnapshot = 0,
  kSnapshotBeforeChange = 1,  // undo is available
  kSnapshotAfterChange = 2,   // redo is available
};

struct MfsEditSession {
  TextDrawState state;  // the pen at the box's left edge on the root's baseline
  Rect16 box{};         // left edge is the origin; right - left the default wrap width
  MfsNode* root = nullptr;
  bool newUndoStep = true;
  bool wrapDragged = false;  // the user gave the box a width with its wrap handle
  int32_t anchor = 0;        // the end that stays when the selection is extended
  int32_t caret = 0;         // the end that moves
  MfsStyle caretStyle;
  MfsStyle pendingStyle;
  // Double click memory: the deadline of the last single click and where it was.
  int64_t clickDeadline = 0;
  SketchPoint clickPoint{};
  // Vertical motion memory.
  bool verticalMotion = false;
  SketchPoint rememberedPoint{};
  int32_t rememberedPosition = 0;
  int32_t hitSide = 0;
  // The caret line, shown or hidden by repainting it.
  bool caretShown = false;
  SketchPoint caretTop{};
  SketchPoint caretBottom{};
  int64_t blinkDeadline = 0;
  // The one-step undo.
  MfsNode* snapshot = nullptr;
  int32_t snapshotState = kNoSnapshot;
  int32_t snapshotAnchor = 0;
  int32_t snapshotCaret = 0;
  ClickTracker* tracker = nullptr;
  MfsEditCallbacks callbacks;
};

// The session over the tree (taken over), its pen placed in the box: the
// origin's y goes below the tree's ascent. Null when memory runs out (the
// tree stays the caller's).
MfsEditSession* BeginMfsEditSession(const TextDrawState& state, MfsNode* tree, SketchPoint origin,
                                    const MfsEditCallbacks& callbacks);
// Cancels a pointer tracker, calls the end callback, frees the session and
// its snapshot and hands the edited tree back.
MfsNode* EndMfsEditSession(MfsEditSession* session, bool commit);

int32_t EditorTextLength(const MfsEditSession* session);
inline int32_t SelectionStart(const MfsEditSession* s) { return s->anchor < s->caret ? s->anchor : s->caret; }
inline int32_t SelectionEnd(const MfsEditSession* s) { return s->anchor < s->caret ? s->caret : s->anchor; }
inline bool HasSelection(const MfsEditSession* s) { return s->anchor != s->caret; }

// The key table; answers whether the key was one the session knows.
bool HandleMfsEditKey(MfsEditSession* session, int32_t code, bool extend);
// The one place that moves the range.
void SetEditorCaretRange(MfsEditSession* session, int32_t anchor, int32_t caret);
// Typed or pasted plain text in place of the selection (split at CR, LF, CR
// LF and LF CR; a NUL ends it). False when nothing could be inserted.
bool InsertEditorText(MfsEditSession* session, std::u16string_view text);
// A tree in place of the selection (taken over); beeps when refused.
bool InsertTreeAtCaret(MfsEditSession* session, MfsNode* tree);
// A structure of the node class (21..28's classes) or a symbol in place of the selection.
bool InsertEditorStructure(MfsEditSession* session, int32_t nodeClass);
bool InsertEditorSymbol(MfsEditSession* session, int32_t symbol);
// The style applied to the selection, or kept for the next typed text at a bare caret.
void ApplyEditorStyle(MfsEditSession* session, const MfsStyle& style);
// Removes [anchor, caret) and leaves the caret at its start.
void DeleteEditorRange(MfsEditSession* session, int32_t anchor, int32_t caret);
// The selection as three texts; false for a bare caret or a refusal (beeps).
bool CopyEditorSelection(MfsEditSession* session, MfsClipboardTexts* out);
bool CutEditorSelection(MfsEditSession* session, MfsClipboardTexts* out);
// MFS text (UTF-8, after a syntax error read once more in the fallback
// encoding) or plain text; beeps when nothing was inserted.
bool PasteStyledIntoEditor(MfsEditSession* session, std::string_view mfs, int32_t fallbackEncoding);
bool PastePlainIntoEditor(MfsEditSession* session, std::u16string_view text);
// Swaps tree and range with the snapshot: undo (true) or redo. Without a
// snapshot in the state that offers it, nothing happens (false).
bool UndoEditorChange(MfsEditSession* session, bool undo);
bool EditorCanUndo(const MfsEditSession* session, bool undo);
// The next (or previous) single "?" text, wrapping around; false when none.
bool FindPlaceholder(MfsEditSession* session, bool backwards, int32_t* start, int32_t* end);

// The caret: hidden, shown (bare caret only), and blinking on the sketch tick.
void HideEditorCaret(MfsEditSession* session);
void ShowEditorCaret(MfsEditSession* session);
void BlinkEditorCaret(MfsEditSession* session);
// The caret's rectangle (one pixel wide around its line).
Rect16 EditorCaretRect(const MfsEditSession* session);
// The selection highlight, the tree and a shown caret, into the port (null:
// the state's own).
void DrawEditSession(MfsEditSession* session, GraphicsPort* port, const Rect16* clip);
// The caret position under a sketch point.
int32_t EditorPositionAt(MfsEditSession* session, SketchPoint point);
// Lays the tree out when it is dirty and places the pen below its ascent.
void RefreshEditorLayout(MfsEditSession* session);

// The style shown for the caret or the selection (the format bar's).
MfsStyle ComputeCaretStyle(MfsEditSession* session);

// One text node for one line; otherwise a left-aligned column of a text
// node per line (an empty node per empty line). Text in an 8-bit encoding is
// decoded before it comes here. Null for an empty text or when memory runs out.
MfsNode* PlainTextToMfs(std::u16string_view text);

}  // namespace vgp
