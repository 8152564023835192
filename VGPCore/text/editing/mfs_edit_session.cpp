// The editing session of one styled-text tree: range, keys, insertion, deletion, styles and undo.

#include "VGPCore/text/editing/mfs_edit_session.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "VGPCore/text/editing/click_tracker.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_range_edit.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_port.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Edits one styled-text tree in place around a selection held as two positions, anchor and caret.
// Inserted trees go through ReplaceSelection and removals through DeleteEditorRange. An edit takes
// its snapshot and hides the caret before it touches the tree; afterwards it brings the layout up
// to date, sets the range, runs the callbacks and shows the caret. SetEditorCaretRange opens a new
// undo step, while edits write anchor and caret directly and so stay within the current one. The
// single snapshot serves both undo and redo by trading places with the live tree.
constexpr int64_t kBlinkMs = 500;
constexpr int kVerticalStep = 2;
constexpr unsigned kRefusalBeep = 0;
constexpr int32_t kUtf8Encoding = 9;

void Beep() { Platform().MessageBeep(kRefusalBeep); }

void Changed(MfsEditSession* s) {
  if (s->callbacks.changed) s->callbacks.changed(s, s->callbacks.user);
}

void ReportStyle(MfsEditSession* s) {
  s->caretStyle = ComputeCaretStyle(s);
  if (s->callbacks.style) s->callbacks.style(s, s->caretStyle, s->callbacks.user);
}

void RequestRefresh(MfsEditSession* s) {
  if (s->callbacks.undoStateChanged) s->callbacks.undoStateChanged(s, s->callbacks.user);
}

void Invalidate(MfsEditSession* s, const Rect16& area) {
  if (s->callbacks.invalidate && !RectIsEmpty(area)) s->callbacks.invalidate(s, area, s->callbacks.user);
}

int32_t Clamp(const MfsEditSession* s, int32_t position) { return std::clamp(position, 0, EditorTextLength(s)); }

// The wrap width the root column had before an edit, kept through it.
struct KeptWrap {
  bool had = false;
  int32_t width = 0;
  int32_t grow = 1;
};

KeptWrap ReadWrap(MfsNode* root) {
  KeptWrap kept;
  if (MfsColumnNode* column = FindColumnNode(root); column && column->wrapWidth != 0) {
    kept.had = true;
    kept.width = column->wrapWidth;
    kept.grow = column->grow;
  }
  return kept;
}

// Runs after the edit because the edit may have replaced the root column or changed its width. A
// column still at the kept width is left alone; otherwise width and grow are set again through the
// address of the root, so the root itself may change.
void RestoreWrap(MfsEditSession* s, const KeptWrap& kept) {
  if (!kept.had) return;
  MfsColumnNode* column = FindColumnNode(s->root);
  if (column && column->wrapWidth == kept.width) return;
  SetTextWrapWidth(&s->root, kept.grow, kept.width);
}

// Normalising may return another root, or null when nothing is left, so the result is stored back
// and a null is replaced by an empty node. Edits call this before they set the range, since Clamp
// reads the length of the new tree.
void Normalise(MfsEditSession* s) {
  s->root = NormalizeMfsTree(s->root, nullptr);
  if (!s->root) s->root = CreateMfsNode(kMfsEmpty, nullptr, 0);
  RefreshEditorLayout(s);
}

void TakeSnapshot(MfsEditSession* s) {
  MfsNode* copy = CloneMfsTree(s->root);
  if (!copy) return;  // no memory: the edit goes on without an undo step
  LayoutMfsTree(copy, s->state);
  FreeMfsNode(s->snapshot);
  s->snapshot = copy;
  s->snapshotAnchor = s->anchor;
  s->snapshotCaret = s->caret;
  s->snapshotState = kSnapshotBeforeChange;
  RequestRefresh(s);
}

// Every edit begins here, so that what is typed between two range changes is one step.
void SnapshotBeforeEdit(MfsEditSession* s) {
  // Typing a, b, c at a moved caret takes one snapshot, at the a, because ReplaceSelection moves
  // the caret without SetEditorCaretRange and so leaves newUndoStep false; one undo then removes
  // all three. After an undo the state is no longer kSnapshotBeforeChange, which forces a fresh
  // snapshot as well.
  if (s->newUndoStep || s->snapshotState != kSnapshotBeforeChange) TakeSnapshot(s);
  s->newUndoStep = false;
}

bool StyleHasFields(const MfsStyle& style) { return !style.IsEmpty(); }

// Takes over the tree: on a failed allocation it is freed here, and the caller, left with null,
// must not use it again.
MfsNode* WrapInStyle(MfsNode* tree, const MfsStyle& style) {
  MfsNode* node = CreateMfsNode(kMfsStyleNode, nullptr, 0);
  if (!node) {
    FreeMfsNode(tree);
    return nullptr;
  }
  static_cast<MfsStyleNode*>(node)->style = style;
  AttachMfsChild(node, tree);
  return node;
}

// Whether the node is still part of the tree. Searched from the root, so that
// a node an edit has freed is only compared, never read.
bool InTree(const MfsNode* root, const MfsNode* node) {
  if (!root || !node) return false;
  if (root == node) return true;
  for (const MfsNode* child = root->firstChild; child; child = child->next) {
    if (InTree(child, node)) return true;
  }
  return false;
}

// Puts the tree in place of the selection. `takesSelection` (inside the tree)
// receives the removed part; `target` (inside the tree) is selected afterwards.
bool ReplaceSelection(MfsEditSession* s, MfsNode* tree, MfsNode* takesSelection, MfsNode* target) {
  if (!tree) {
    Beep();
    return false;
  }
  const bool bare = !HasSelection(s);
  if (bare && StyleHasFields(s->pendingStyle)) {
    tree = WrapInStyle(tree, s->pendingStyle);
    if (!tree) {
      Beep();
      return false;
    }
    s->pendingStyle = MfsStyle{};
  }
  SnapshotBeforeEdit(s);
  HideEditorCaret(s);
  s->verticalMotion = false;
  const KeptWrap kept = ReadWrap(s->root);
  UpdateMfsPositions(tree);
  const int32_t inserted = tree->positions;
  // A structure is placed whole; the caret may go after it.
  MfsNode* structure = takesSelection ? tree : nullptr;
  int32_t start = SelectionStart(s);
  int32_t end = SelectionEnd(s);
  bool done = false;
  if (bare) {
    done = InsertMfsTreeAt(&s->root, start, s->state, tree, true);
    end = start + inserted;
  } else {
    MfsNode* removed = nullptr;
    done = ReplaceMfsRange(&s->root, s->state, &start, &end, tree, takesSelection ? &removed : nullptr);
    // The structure is in the tree by now with its first part as created; the removed text,
    // normalised, takes that part's place. InTree is asked first because the node may not have
    // survived the replacement.
    if (done && takesSelection && removed && InTree(s->root, takesSelection)) {
      removed = NormalizeMfsTree(removed, nullptr);
      MfsNode* parent = takesSelection->parent;
      ReplaceMfsChild(takesSelection, removed, parent);
      // When the first part is also the one to select, it is about to be freed. Clearing target
      // here sends the caret after the whole structure instead.
      if (takesSelection == target) target = nullptr;
      FreeMfsNode(takesSelection);
      MarkMfsNodeDirty(parent ? parent : s->root);
    } else {
      FreeMfsNode(removed);
    }
  }
  if (!done) {
    Beep();
    ShowEditorCaret(s);
    return false;
  }
  RestoreWrap(s, kept);
  Normalise(s);
  // The target is looked for only after normalising, which may have moved or freed it. A "?" of
  // one position at 4 becomes the selection 4 to 5; the minimum of 1 asks for a selection even
  // when the part has no positions.
  if (target && InTree(s->root, target)) {
    const int32_t at = MfsStartPosition(target);
    s->anchor = Clamp(s, at);
    s->caret = Clamp(s, at + std::max(1, target->positions));
  } else if (structure && InTree(s->root, structure)) {
    s->anchor = s->caret = Clamp(s, MfsStartPosition(structure) + structure->positions);
  } else {
    s->anchor = s->caret = Clamp(s, end);
  }
  Changed(s);
  if (HasSelection(s)) ReportStyle(s);
  ShowEditorCaret(s);
  return true;
}

void CaretLineOf(MfsEditSession* s, int32_t position, SketchPoint* top, SketchPoint* bottom) {
  GetMfsCaretRect(s->root, s->state, position, top, bottom);
}

void WordRange(MfsEditSession* s, int32_t position, bool previous, int32_t* start, int32_t* end) {
  int a = 0;
  int b = 0;
  GetMfsRangeAt(s->root, s->state, position, previous, false, &a, &b);
  *start = a;
  *end = b;
}

void WordMotion(MfsEditSession* s, bool right, bool extend) {
  const int32_t length = EditorTextLength(s);
  int32_t start = SelectionStart(s);
  int32_t end = SelectionEnd(s);
  if (right) {
    if (end >= length) {
      if (!extend) SetEditorCaretRange(s, length, length);
      return;
    }
    int32_t a = 0;
    int32_t b = 0;
    WordRange(s, end, false, &a, &b);
    // When the word found ends at the starting point, the search is repeated one position on, and
    // the max then forces at least one step. From 3, a word ending at 7 gives 7; if neither search
    // gets past 3 the result is 4, cut to the text length.
    if (b <= end) WordRange(s, end + 1, false, &a, &b);
    end = std::max(b, end + 1);
    end = std::min(end, length);
    if (extend) {
      SetEditorCaretRange(s, start, end);
    } else {
      SetEditorCaretRange(s, end, end);
    }
  } else {
    if (start <= 0) {
      if (!extend) SetEditorCaretRange(s, 0, 0);
      return;
    }
    int32_t a = 0;
    int32_t b = 0;
    WordRange(s, start, true, &a, &b);
    if (a >= start) WordRange(s, start - 1, true, &a, &b);
    start = std::max(0, std::min(a, start - 1));
    if (extend) {
      SetEditorCaretRange(s, end, start);
    } else {
      SetEditorCaretRange(s, start, start);
    }
  }
}

// Alignment 0 is left, 1 centre and 2 right, as the key handler passes them. Only a tree with a
// column can be aligned, and the refusal comes before the snapshot, so a beep costs no undo step.
void Align(MfsEditSession* s, int alignment) {
  if (!FindColumnNode(s->root)) {
    Beep();
    return;
  }
  SnapshotBeforeEdit(s);
  HideEditorCaret(s);
  SetColumnAlignmentInRange(s->root, s->state, SelectionStart(s), SelectionEnd(s), alignment);
  RefreshEditorLayout(s);
  Changed(s);
  ShowEditorCaret(s);
}

void LineBreak(MfsEditSession* s) {
  // DeleteEditorRange and ShowEditorCaret both clear the pending style, so it is copied first and
  // put back last; a style chosen before Enter then applies to what is typed on the new line.
  const MfsStyle pending = s->pendingStyle;
  if (HasSelection(s)) DeleteEditorRange(s, s->anchor, s->caret);
  SnapshotBeforeEdit(s);
  HideEditorCaret(s);
  const int32_t at = s->caret;
  if (!SplitMfsLine(&s->root, at, s->state, false)) {
    Beep();
    ShowEditorCaret(s);
    return;
  }
  Normalise(s);
  s->anchor = s->caret = Clamp(s, at + 1);
  Changed(s);
  ShowEditorCaret(s);
  s->pendingStyle = pending;
}

struct QueryTexts {
  std::vector<std::pair<int32_t, const MfsNode*>> found;
};

// Gathers lone "?" texts in tree order, which FindPlaceholder relies on for the first and the
// last. A part limit of 2 visits only the first two children; a negative limit does not count down
// to 0, so every child is visited.
void CollectQueries(const MfsNode* node, QueryTexts* out) {
  if (!node) return;
  if (node->type == kMfsText && MfsNodeText(node) == u"?") {
    out->found.emplace_back(MfsStartPosition(node), node);
    return;
  }
  const int limit = MfsPartLimit(node);
  int parts = limit;
  for (const MfsNode* child = node->firstChild; child && parts-- != 0; child = child->next) CollectQueries(child, out);
}

// The "?" placeholder that begins or ends at the position, the one that
// begins there first.
bool PlaceholderAt(MfsEditSession* s, int32_t position, int32_t* start) {
  QueryTexts queries;
  CollectQueries(s->root, &queries);
  // Starts are tried before ends: with placeholders at 4 and 5, position 5 picks the one at 5,
  // though the one at 4 ends there too.
  for (const auto& [at, node] : queries.found) {
    if (at == position) {
      *start = at;
      return true;
    }
  }
  for (const auto& [at, node] : queries.found) {
    if (at + 1 == position) {
      *start = at;
      return true;
    }
  }
  return false;
}

// Vertical motion: a step of 2 pixels at a time from the caret line's middle
// until the hit position changes or the point leaves the box.
void MoveVertically(MfsEditSession* s, bool down, bool extend) {
  int32_t fromPosition = s->caret;
  SketchPoint point;
  // A run of vertical moves goes on from the remembered point and not from the caret, so the x of
  // the first move is kept through shorter lines. The remembered position is the raw hit, because
  // a selected placeholder may leave the caret one position further on.
  if (s->verticalMotion) {
    point = s->rememberedPoint;
    fromPosition = s->rememberedPosition;
  } else {
    SketchPoint top;
    SketchPoint bottom;
    CaretLineOf(s, s->caret, &top, &bottom);
    // With a caret line from 100 to 119 the search starts at y 109, and a move down tests 111, 113
    // and so on.
    point = SketchPoint{top.x, static_cast<int16_t>((top.y + bottom.y) / 2)};
    fromPosition = EditorPositionAt(s, point);
  }
  const int boxTop = s->state.penY - s->root->ascent;
  const int boxBottom = s->state.penY + s->root->descent;
  int y = point.y;
  if (down) y = std::max(y, boxTop);
  if (!down) y = std::min(y, boxBottom - 1);
  int32_t found = -1;
  for (;;) {
    y += down ? kVerticalStep : -kVerticalStep;
    if (y < boxTop || y >= boxBottom) break;
    const int32_t at = EditorPositionAt(s, SketchPoint{point.x, static_cast<int16_t>(y)});
    if (at != fromPosition) {
      found = at;
      point.y = static_cast<int16_t>(y);
      break;
    }
  }
  const bool hit = found >= 0;
  if (!hit) found = down ? EditorTextLength(s) : 0;
  int32_t slotStart = 0;
  if (extend) {
    SetEditorCaretRange(s, s->anchor, found);
  } else if (hit && PlaceholderAt(s, found, &slotStart)) {
    // An empty slot is entered with its "?" selected, as a new structure and
    // Tab leave it, so that what is typed next fills the slot.
    SetEditorCaretRange(s, slotStart, slotStart + 1);
  } else {
    SetEditorCaretRange(s, found, found);
  }
  s->rememberedPoint = point;
  s->rememberedPosition = found;
  s->verticalMotion = true;
}

bool InsertTextRun(MfsEditSession* s, std::u16string_view run) {
  if (run.empty()) return true;
  MfsNode* node = CreateTextNode(nullptr, run);
  if (!node) {
    Beep();
    return false;
  }
  if (HasSelection(s)) {
    MfsStyle common;
    GetSelectionStyle(s->root, s->state, SelectionStart(s), SelectionEnd(s), &common);
    // The new text takes the style the selection had, except its script level; a field of 0 counts
    // as unset.
    common[kStyleScriptLevel] = 0;
    if (StyleHasFields(common)) node = WrapInStyle(node, common);
  }
  return ReplaceSelection(s, node, nullptr, nullptr);
}

// A line break in inserted text: the line is split, or, where it cannot be, a space goes in.
bool InsertBreak(MfsEditSession* s) {
  if (HasSelection(s)) DeleteEditorRange(s, s->anchor, s->caret);
  SnapshotBeforeEdit(s);
  HideEditorCaret(s);
  const int32_t at = s->caret;
  if (SplitMfsLine(&s->root, at, s->state, false)) {
    Normalise(s);
    s->anchor = s->caret = Clamp(s, at + 1);
    Changed(s);
    ShowEditorCaret(s);
    return true;
  }
  ShowEditorCaret(s);
  return InsertTextRun(s, u" ");
}

}  // namespace

int32_t EditorTextLength(const MfsEditSession* session) {
  return session && session->root ? session->root->positions : 0;
}

// Sets the pen on every call but lays out only a root that is not clean. The pen's y is the box
// top plus the ascent, so the layout must come first: top 20 and ascent 12 give penY 32.
void RefreshEditorLayout(MfsEditSession* session) {
  if (!session->root) return;
  if (session->root->dirty != kMfsClean) LayoutMfsTree(session->root, session->state);
  session->state.penY = static_cast<int16_t>(session->box.top + session->root->ascent);
  session->state.penX = session->box.left;
}

// On success the session takes over the tree; on a null answer a tree passed in stays with the
// caller. The box starts as the bare origin, since its right and bottom come from the layout,
// which is placed by its left and top.
MfsEditSession* BeginMfsEditSession(const TextDrawState& state, MfsNode* tree, SketchPoint origin,
                                    const MfsEditCallbacks& callbacks) {
  auto* s = new (std::nothrow) MfsEditSession;
  if (!s) return nullptr;
  if (!tree) tree = CreateMfsNode(kMfsEmpty, nullptr, 0);
  if (!tree) {
    delete s;
    return nullptr;
  }
  s->state = state;
  s->state.alpha = 1.0f;
  s->root = tree;
  s->callbacks = callbacks;
  s->box = Rect16{origin.x, origin.y, origin.x, origin.y};
  RefreshEditorLayout(s);
  s->box.right = static_cast<int16_t>(origin.x + s->root->width);
  s->box.bottom = static_cast<int16_t>(origin.y + s->root->ascent + s->root->descent);
  s->newUndoStep = true;
  ReportStyle(s);
  ShowEditorCaret(s);
  return s;
}

// The tracker is cancelled and the end callback runs while session and tree are still whole. The
// commit flag is only passed to the callback: the tree returned is the session's current one for
// either value, and it belongs to the caller.
MfsNode* EndMfsEditSession(MfsEditSession* session, bool commit) {
  if (!session) return nullptr;
  CancelClickTracker(session);
  HideEditorCaret(session);
  if (session->callbacks.end) session->callbacks.end(session, commit, session->callbacks.user);
  MfsNode* tree = session->root;
  FreeMfsNode(session->snapshot);
  delete session;
  return tree;
}

MfsStyle ComputeCaretStyle(MfsEditSession* s) {
  MfsStyle style;
  const int32_t length = EditorTextLength(s);
  if (HasSelection(s)) {
    GetSelectionStyle(s->root, s->state, SelectionStart(s), SelectionEnd(s), &style);
  } else if (length > 0) {
    // A bare caret reports the style of the position before it, so at 5 the range is 4 to 5; at 0
    // nothing comes before, and 0 to 1 is read.
    const int32_t at = s->caret > 0 ? s->caret - 1 : 0;
    GetSelectionStyle(s->root, s->state, at, at + 1, &style);
  }
  for (int i = 0; i < kStyleFieldCount; ++i) {
    if (s->pendingStyle[i] != 0) style[i] = s->pendingStyle[i];
  }
  return style;
}

void SetEditorCaretRange(MfsEditSession* s, int32_t anchor, int32_t caret) {
  anchor = Clamp(s, anchor);
  caret = Clamp(s, caret);
  // An unchanged range returns early and so neither ends the undo step nor clears the pending
  // style.
  if (anchor == s->anchor && caret == s->caret) return;
  const bool wasSelection = HasSelection(s);
  HideEditorCaret(s);
  s->anchor = anchor;
  s->caret = caret;
  ShowEditorCaret(s);
  if (wasSelection || HasSelection(s)) Changed(s);
  ReportStyle(s);
  // After an undo, the first caret move takes a snapshot of the present text and thereby drops the
  // redo. Setting newUndoStep makes the next edit start a step of its own.
  if (s->snapshotState != kSnapshotBeforeChange) TakeSnapshot(s);
  s->newUndoStep = true;
}

// Answers whether the key was taken, which includes keys with nothing to do, such as Backspace at
// 0 or Tab without a placeholder; the insertion keys answer whether the insertion worked.
bool HandleMfsEditKey(MfsEditSession* s, int32_t code, bool extend) {
  namespace k = mfs_key;
  if (code != k::kUp && code != k::kDown) s->verticalMotion = false;
  if (code & k::kSymbolBit) return InsertEditorSymbol(s, code & 0x7FF);
  const int32_t length = EditorTextLength(s);
  switch (code) {
    case k::kLeft:
    case k::kRight: {
      const int32_t step = code == k::kLeft ? -1 : 1;
      if (extend) {
        SetEditorCaretRange(s, s->anchor, s->caret + step);
      } else if (HasSelection(s)) {
        // With a selection, a plain arrow only collapses it to the arrow's side: 2 to 6 gives 2
        // for left and 6 for right.
        const int32_t to = code == k::kLeft ? SelectionStart(s) : SelectionEnd(s);
        SetEditorCaretRange(s, to, to);
      } else {
        SetEditorCaretRange(s, s->caret + step, s->caret + step);
      }
      return true;
    }
    case k::kUp:
    case k::kDown:
      MoveVertically(s, code == k::kDown, extend);
      return true;
    case k::kBackspace:
      if (HasSelection(s)) {
        DeleteEditorRange(s, s->anchor, s->caret);
      } else if (s->caret > 0) {
        DeleteEditorRange(s, s->caret - 1, s->caret);
      }
      return true;
    case k::kDelete:
      if (HasSelection(s)) {
        DeleteEditorRange(s, s->anchor, s->caret);
      } else if (s->caret < length) {
        DeleteEditorRange(s, s->caret, s->caret + 1);
      }
      return true;
    case k::kEnter:
      LineBreak(s);
      return true;
    case k::kTab: {
      int32_t start = 0;
      int32_t end = 0;
      if (FindPlaceholder(s, extend, &start, &end)) SetEditorCaretRange(s, start, end);
      return true;
    }
    case k::kSelectAll:
      SetEditorCaretRange(s, 0, length);
      return true;
    case k::kHome:
    case k::kEnd: {
      const int32_t to = code == k::kHome ? 0 : length;
      SetEditorCaretRange(s, extend ? s->anchor : to, to);
      return true;
    }
    case k::kAlignLeft:
      Align(s, 0);
      return true;
    case k::kAlignRight:
      Align(s, 2);
      return true;
    case k::kAlignCentre:
    case k::kAlignCentreToo:
      Align(s, 1);
      return true;
    case k::kWordRight:
    case k::kWordLeft:
      WordMotion(s, code == k::kWordRight, extend);
      return true;
    case k::kPageUp:
    case k::kPageDown:
      return true;
    case k::kFraction:
      return InsertEditorStructure(s, kMfsFraction);
    case k::kSquareBrackets:
      return InsertEditorStructure(s, kMfsSquareBracket);
    case k::kRoundBrackets:
      return InsertEditorStructure(s, kMfsRoundBracket);
    case k::kCurlyBrackets:
      return InsertEditorStructure(s, kMfsCurlyBracket);
    case k::kSuperscript:
      return InsertEditorStructure(s, kMfsSuperscript);
    case k::kRadical:
      return InsertEditorStructure(s, kMfsRadical);
    case k::kAbsoluteBars:
      return InsertEditorStructure(s, kMfsBars);
    case k::kSubscript:
      return InsertEditorStructure(s, kMfsSubscript);
    default:
      return false;
  }
}

bool InsertEditorStructure(MfsEditSession* s, int32_t nodeClass) {
  // The class is an index into kMfsNodeClasses, so it is bounded first; a class without a
  // createEmpty function is refused without a beep.
  if (nodeClass < 0 || nodeClass >= kMfsClassCount) return false;
  const MfsCreateEmptyFn make = kMfsNodeClasses[nodeClass].createEmpty;
  if (!make) return false;
  MfsNode* first = nullptr;
  MfsNode* last = nullptr;
  MfsNode* caret = nullptr;
  MfsNode* tree = make(&first, &last, &caret, 0);
  if (!tree) {
    Beep();
    return false;
  }
  // A selection goes into the first part, and the last one is selected after;
  // with a bare caret the caret's part is selected.
  if (HasSelection(s)) return ReplaceSelection(s, tree, first, last);
  return ReplaceSelection(s, tree, nullptr, caret);
}

bool InsertEditorSymbol(MfsEditSession* s, int32_t symbol) {
  MfsNode* node = CreateSymbolNode(nullptr, 0, symbol);
  if (!node) {
    Beep();
    return false;
  }
  return ReplaceSelection(s, node, nullptr, nullptr);
}

bool InsertTreeAtCaret(MfsEditSession* s, MfsNode* tree) {
  if (!tree) {
    Beep();
    return false;
  }
  tree = NormalizeMfsTree(tree, nullptr);
  LayoutMfsTree(tree, s->state);
  return ReplaceSelection(s, tree, nullptr, nullptr);
}

// Feeds the text in line by line, up to the first NUL. Nothing between the pieces sets
// newUndoStep, so the later pieces join the undo step of the first. Answers true once one piece
// went in, even if a later one failed, and false for empty text, which makes PastePlainIntoEditor
// beep.
bool InsertEditorText(MfsEditSession* s, std::u16string_view text) {
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string_view::npos) text = text.substr(0, nul);
  bool any = false;
  size_t i = 0;
  while (i <= text.size()) {
    size_t j = i;
    while (j < text.size() && text[j] != u'\r' && text[j] != u'\n') ++j;
    if (j > i) {
      if (!InsertTextRun(s, text.substr(i, j - i))) return any;
      any = true;
    }
    if (j >= text.size()) break;
    // CR LF and LF CR are one break.
    size_t next = j + 1;
    // Only two different characters pair up: "a\r\nb" has one break, while "a\n\nb" has two and
    // keeps its empty line.
    if (next < text.size() && (text[next] == u'\r' || text[next] == u'\n') && text[next] != text[j]) ++next;
    if (!InsertBreak(s)) return any;
    any = true;
    i = next;
  }
  return any;
}

void ApplyEditorStyle(MfsEditSession* s, const MfsStyle& style) {
  if (!HasSelection(s)) {
    // With a bare caret no text changes: the fields are merged into the pending style, which the
    // next insertion wraps around its tree. Moving the caret clears it, through ShowEditorCaret.
    MergeTextStyle(style, s->pendingStyle);
    ReportStyle(s);
    return;
  }
  SnapshotBeforeEdit(s);
  HideEditorCaret(s);
  const KeptWrap kept = ReadWrap(s->root);
  if (!ApplyStyleToRange(&s->root, s->state, SelectionStart(s), SelectionEnd(s), style)) {
    Beep();
  }
  RestoreWrap(s, kept);
  Normalise(s);
  Changed(s);
  ReportStyle(s);
}

void DeleteEditorRange(MfsEditSession* s, int32_t anchor, int32_t caret) {
  int start = Clamp(s, std::min(anchor, caret));
  int end = Clamp(s, std::max(anchor, caret));
  if (start == end) return;
  SnapshotBeforeEdit(s);
  HideEditorCaret(s);
  s->pendingStyle = MfsStyle{};
  const KeptWrap kept = ReadWrap(s->root);
  // Start and end go in by address; the caret is later set from start as the call leaves it, not
  // from the position asked for.
  if (!ReplaceMfsRange(&s->root, s->state, &start, &end, nullptr, nullptr)) {
    Beep();
    ShowEditorCaret(s);
    return;
  }
  RestoreWrap(s, kept);
  Normalise(s);
  s->anchor = s->caret = Clamp(s, start);
  ReportStyle(s);
  Changed(s);
  ShowEditorCaret(s);
}

namespace {

bool PrintThree(const MfsNode* part, MfsClipboardTexts* out) {
  MfsPrintOptions styled;
  styled.flags = kMfsPrintQuoted;
  styled.encoding = kUtf8Encoding;
  MfsPrintOptions plain;
  plain.flags = kMfsPrintPlain;
  plain.encoding = kUtf8Encoding;
  MfsPrintOptions spelled;
  spelled.flags = kMfsPrintPlain | kMfsPrintLongSymbols;
  spelled.encoding = kUtf8Encoding;
  out->styled = PrintMfsNarrow(part, &styled);
  out->plain = PrintMfsNarrow(part, &plain);
  out->spelled = PrintMfsNarrow(part, &spelled);
  return true;
}

bool TakeSelection(MfsEditSession* s, MfsClipboardTexts* out, bool cut) {
  if (!HasSelection(s)) return false;
  int start = SelectionStart(s);
  int end = SelectionEnd(s);
  MfsNode* removed = nullptr;
  // A copy takes the range out of a clone, since ReplaceMfsRange is what hands over the selected
  // part; the live tree and its undo state stay untouched. The cutFilter callback is asked for
  // copies too, but its refusal of a copy makes no beep.
  if (!cut) {
    MfsNode* copy = CloneMfsTree(s->root);
    if (!copy) {
      Beep();
      return false;
    }
    LayoutMfsTree(copy, s->state);
    const bool ok = ReplaceMfsRange(&copy, s->state, &start, &end, nullptr, &removed);
    FreeMfsNode(copy);
    if (!ok || !removed) {
      FreeMfsNode(removed);
      Beep();
      return false;
    }
    if (s->callbacks.cutFilter && !s->callbacks.cutFilter(s, removed, s->callbacks.user)) {
      FreeMfsNode(removed);
      return false;
    }
    PrintThree(removed, out);
    FreeMfsNode(removed);
    return true;
  }
  // A cut is tried on a copy first, so that a refusal leaves the tree as it was.
  MfsNode* trial = CloneMfsTree(s->root);
  if (!trial) {
    Beep();
    return false;
  }
  LayoutMfsTree(trial, s->state);
  const bool ok = ReplaceMfsRange(&trial, s->state, &start, &end, nullptr, &removed);
  if (!ok || !removed) {
    FreeMfsNode(trial);
    FreeMfsNode(removed);
    Beep();
    return false;
  }
  if (s->callbacks.cutFilter && !s->callbacks.cutFilter(s, removed, s->callbacks.user)) {
    FreeMfsNode(trial);
    FreeMfsNode(removed);
    Beep();
    return false;
  }
  PrintThree(removed, out);
  FreeMfsNode(removed);
  FreeMfsNode(trial);
  // The live tree is cut only now, through the ordinary deletion, which takes the snapshot and
  // reports the change. The range comes from anchor and caret because start and end were handed to
  // the trial and may have moved.
  DeleteEditorRange(s, s->anchor, s->caret);
  return true;
}

}  // namespace

bool CopyEditorSelection(MfsEditSession* s, MfsClipboardTexts* out) { return TakeSelection(s, out, false); }
bool CutEditorSelection(MfsEditSession* s, MfsClipboardTexts* out) { return TakeSelection(s, out, true); }

bool PasteStyledIntoEditor(MfsEditSession* s, std::string_view mfs, int32_t fallbackEncoding) {
  MfsParseOptions options;
  options.encoding = kUtf8Encoding;
  MfsNode* tree = nullptr;
  int result = ParseMfs(&options, &tree, mfs);
  // Only a syntax error leads to a second try, and only with a fallback encoding above 0.
  if (result == kMfsParseSyntax && fallbackEncoding > 0) {
    MfsParseOptions again;
    again.encoding = fallbackEncoding;
    result = ParseMfs(&again, &tree, mfs);
  }
  if (result > kMfsParseWarning || !tree) {
    Beep();
    return false;
  }
  if (s->callbacks.pasteFilter && !s->callbacks.pasteFilter(s, tree, s->callbacks.user)) {
    FreeMfsNode(tree);
    Beep();
    return false;
  }
  return InsertTreeAtCaret(s, tree);
}

bool PastePlainIntoEditor(MfsEditSession* s, std::u16string_view text) {
  if (!InsertEditorText(s, text)) {
    Beep();
    return false;
  }
  return true;
}

// The single snapshot stands either before or after the last change, and its state says which, so
// undo and redo are never offered together.
bool EditorCanUndo(const MfsEditSession* s, bool undo) {
  if (!s || !s->snapshot) return false;
  return s->snapshotState == (undo ? kSnapshotBeforeChange : kSnapshotAfterChange);
}

bool UndoEditorChange(MfsEditSession* s, bool undo) {
  // Without a snapshot in the state that offers the step there is nothing to swap.
  if (!EditorCanUndo(s, undo)) return false;
  HideEditorCaret(s);
  s->verticalMotion = false;
  // Swapping keeps the undone text for redo: live "abc" with snapshot "ab" becomes live "ab" with
  // snapshot "abc", and the same swap leads back. The range travels with its tree.
  std::swap(s->root, s->snapshot);
  std::swap(s->anchor, s->snapshotAnchor);
  std::swap(s->caret, s->snapshotCaret);
  s->snapshotState = undo ? kSnapshotAfterChange : kSnapshotBeforeChange;
  MarkMfsTreeDirty(s->root);
  RefreshEditorLayout(s);
  s->anchor = Clamp(s, s->anchor);
  s->caret = Clamp(s, s->caret);
  // The next edit takes a fresh snapshot, which drops the redo.
  s->newUndoStep = true;
  Changed(s);
  ShowEditorCaret(s);
  RequestRefresh(s);
  ReportStyle(s);
  return true;
}

bool FindPlaceholder(MfsEditSession* s, bool backwards, int32_t* start, int32_t* end) {
  QueryTexts queries;
  CollectQueries(s->root, &queries);
  if (queries.found.empty()) return false;
  const int32_t from = SelectionStart(s);
  const bool oneSelected = SelectionEnd(s) - from == 1;
  int32_t chosen = -1;
  if (!backwards) {
    for (const auto& [at, node] : queries.found) {
      // With placeholders at 2 and 5, a selection of 2 to 3 moves on to 5, and 5 to 6 wraps round
      // to 2. A bare caret at 2 takes the one at 2, as it is not selected yet.
      if (at > from || (at == from && !oneSelected)) {
        chosen = at;
        break;
      }
    }
    if (chosen < 0) chosen = queries.found.front().first;
  } else {
    for (auto it = queries.found.rbegin(); it != queries.found.rend(); ++it) {
      if (it->first < from) {
        chosen = it->first;
        break;
      }
    }
    if (chosen < 0) chosen = queries.found.back().first;
  }
  *start = chosen;
  *end = chosen + 1;
  return true;
}

Rect16 EditorCaretRect(const MfsEditSession* s) {
  const int16_t left = static_cast<int16_t>(s->caretTop.x - 1);
  return Rect16{left, s->caretTop.y, static_cast<int16_t>(s->caretTop.x + 2),
                static_cast<int16_t>(s->caretBottom.y + 1)};
}

// Must run before anchor, caret or the stored caret line change: with a selection set it returns
// at once, and the rectangle it invalidates is built from the stored line. A deadline of 0 stops
// the blinking.
void HideEditorCaret(MfsEditSession* s) {
  if (HasSelection(s)) return;
  s->blinkDeadline = 0;
  if (s->caretShown) {
    s->caretShown = false;
    Invalidate(s, EditorCaretRect(s));
  }
}

// Runs after the new range is set, since it places the caret line from it. It also clears the
// pending style, so a caller that wants to keep one has to save it first, as LineBreak does.
void ShowEditorCaret(MfsEditSession* s) {
  if (HasSelection(s)) return;
  s->pendingStyle = MfsStyle{};
  s->caretShown = true;
  RefreshEditorLayout(s);
  CaretLineOf(s, s->caret, &s->caretTop, &s->caretBottom);
  Invalidate(s, EditorCaretRect(s));
  s->blinkDeadline = DeadlineAfter(kBlinkMs);
}

void BlinkEditorCaret(MfsEditSession* s) {
  if (!s || HasSelection(s) || s->blinkDeadline == 0 || !DeadlinePassed(s->blinkDeadline)) return;
  s->caretShown = !s->caretShown;
  Invalidate(s, EditorCaretRect(s));
  s->blinkDeadline = DeadlineAfter(kBlinkMs);
}

void DrawEditSession(MfsEditSession* s, GraphicsPort* port, const Rect16* clip) {
  // Works on a copy of the state, so a port given for one drawing does not stay in the session.
  TextDrawState state = s->state;
  if (port) state.port = port;
  if (!state.port) return;
  if (s->root->dirty != kMfsClean) LayoutMfsTree(s->root, state);
  state.penY = static_cast<int16_t>(s->box.top + s->root->ascent);
  state.penX = s->box.left;
  if (HasSelection(s)) DrawMfsHighlight(s->root, state, SelectionStart(s), SelectionEnd(s), false);
  DrawMfsTree(s->root, state, clip);
  // The caret inverts what lies under it, so it shows on any background and
  // over any colour of text.
  if (!HasSelection(s) && s->caretShown) DrawCaretLine(state, s->caretTop, s->caretBottom);
}

// The layout is brought up to date before the hit test, as an edit may have left the tree dirty.
// Each call also overwrites hitSide with the flag of this hit.
int32_t EditorPositionAt(MfsEditSession* s, SketchPoint point) {
  RefreshEditorLayout(s);
  int flag = 0;
  const int32_t at = HitTestMfsTree(s->root, s->state, point, &flag);
  s->hitSide = flag;
  return Clamp(s, at);
}

// Breaks pair up as in InsertEditorText, and an empty line gets a row of its own: "a\r\n\r\nb"
// gives three rows and "a\n" two. A text without a break becomes a single text node and empty text
// an empty node, with no column around them.
MfsNode* PlainTextToMfs(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t i = 0;
  for (;;) {
    size_t j = i;
    while (j < text.size() && text[j] != u'\r' && text[j] != u'\n') ++j;
    lines.push_back(text.substr(i, j - i));
    if (j >= text.size()) break;
    size_t next = j + 1;
    if (next < text.size() && (text[next] == u'\r' || text[next] == u'\n') && text[next] != text[j]) ++next;
    i = next;
  }
  if (lines.size() == 1) {
    if (lines[0].empty()) return CreateMfsNode(kMfsEmpty, nullptr, 0);
    return CreateTextNode(nullptr, lines[0]);
  }
  MfsNode* column = CreateMfsNode(kMfsColumn, nullptr, 0);
  if (!column) return nullptr;
  static_cast<MfsColumnNode*>(column)->alignment = 0;
  for (const std::u16string_view line : lines) {
    MfsNode* row = line.empty() ? CreateMfsNode(kMfsEmpty, column, 0) : CreateTextNode(column, line);
    if (!row) {
      FreeMfsNode(column);
      return nullptr;
    }
  }
  return column;
}

}  // namespace vgp
