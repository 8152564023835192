// The in-place edit of a text's content or a parameter's value: start, the box and overlay, keys, pointer, references,
// bars and end.

#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

#include "VGPCore/text/editing/finished_placeholders.h"

#include <algorithm>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/commands/color_commands.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "VGPCore/interaction/commands/text_edit_keys.h"
#include "VGPCore/interaction/commands/text_style_command.h"
#include "VGPCore/interaction/keyboard/sketch_key_codes.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/overlays/animated_rectangle.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/interaction/textedit/parameter_field_order.h"
#include "VGPCore/interaction/textedit/text_content_undo.h"
#include "VGPCore/interaction/textedit/text_merge.h"
#include "VGPCore/interaction/textedit/text_value_edit.h"
#include "VGPCore/interaction/textedit/text_wrap_handle.h"
#include "VGPCore/interaction/tools/marker_gesture.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/text_reference_nodes.h"
#include "VGPCore/text/captions/text_references.h"
#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/editing/click_tracker.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_port.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/marquee.h"
#include "platform/drawing/objects/highlight_frame.h"
#include "platform/drawing/objects/sketch_overlays.h"
#include "platform/services/code_page_table.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Runs the single in-place edit of a text's styled content or a parameter's value. StartTextEdit
// hands an editor session a tree to work on and AdoptEditor records it in g_edit, through which
// keys, pointer trackers, clipboard, style commands and the overlay reach it. The session holds no
// port between calls; EditorPort lends it one where layout may be measured. EndTextEdit takes the
// tree back and passes it to FinishContentEdit or FinishValueEdit. InstallTextEditing connects the
// edit to the rest of the program and RemoveTextEditing ends it and disconnects those routines.
constexpr int kBoxSlackX = 5;
// What an unset font and size of typed text draw with: the first font entry
// (the default font) at 12.
constexpr int16_t kDefaultFontField = 1;
constexpr int16_t kUnsetSizeDrawn = 12;
constexpr int kBoxSlackY = 3;
constexpr int kCaretScrollMargin = 10;
constexpr int kMinimumWrap = 20;
constexpr int kSingleLineWrapGrowth = 220;
constexpr int kAutoWrapExtra = 5;
constexpr uint16_t kCreationUndoName = 1;
constexpr int16_t kTextCreationDisplay = 36;
constexpr int32_t kLinkCursor = 34;
constexpr int32_t kEditTextCursor = 12;
// The prompt over an object the text may refer to; outside the box with
// nothing to refer to a click only ends the edit, which needs no prompt
// (the prompts 35 and 36 speak of the axes' unit handles).
constexpr int32_t kLinkStatus = 34;
constexpr int32_t kWrapHandleStatus = 32;
// The modifier bits that stand for Shift.
constexpr uint32_t kShiftModifiers = 0x123;
// Command update groups the edit touches.
constexpr uint32_t kGroupsAtStart = (1u << 6) | (1u << 5) | (1u << 7) | (1u << 1);
constexpr uint32_t kFormatBarGroup = 1u << 15;
constexpr uint32_t kGroupsAtEnd = (1u << 5) | (1u << 6) | (1u << 14);
constexpr uint32_t kStyleGroup = 1u << 14;
constexpr uint32_t kUndoGroups = (1u << 4) | (1u << 6);

// The state of the one edit in progress. Starting another edit first ends this one, so the fields
// never describe two objects at once.
struct TextEditState {
  int32_t kind = kNoTextEdit;
  bool styleEdit = false;
  // Floor for the box height. UpdateBox drops it to 0 once the content is as tall, and from then
  // on the box also shrinks with the text.
  int32_t minimumHeight = 0;
  MfsEditSession* editor = nullptr;
  GObj* object = nullptr;
  bool newText = false;
  // The wrap width the text keeps when the edit ends unless the user drags
  // another in the editor (0: none of its own, it fits its content).
  int32_t ownWidth = 0;
  bool wrapDragged = false;
  // Reference nodes in the tree carry a one-based index into this list, with 0 for no object, so
  // entries must not be reordered while the edit is open.
  std::vector<GObj*> references;
  Sketch* sketch = nullptr;
  SketchOverlay overlay;
  int16_t savedVisibility = kObjectShown;
  // The link tracker's object and where it was pressed.
  GObj* linkObject = nullptr;
  SketchPoint linkPress{};
  // The marker's angle gesture the link tracker runs from a straight or a
  // point, and the objects gestures made during the edit (one undo step
  // when the edit ends).
  MarkerStroke* linkStroke = nullptr;
  ListHandle gestureList = 0;
  // Set while EndTextEdit runs, so that a call back into it from one of its own steps returns at
  // once.
  bool ending = false;
  std::u16string composition;
};

TextEditState g_edit;

// The objects named by references that were cut or copied, by the index the
// copied nodes carry, and the sketch they belong to.
struct ReferenceWatch {
  Sketch* sketch = nullptr;
  std::vector<GObj*> objects;
};
ReferenceWatch g_watch;
// Set at the first paste from another sketch, so the message appears once and later pastes of that
// sort drop their links silently.
bool g_foreignPasteReported = false;
constexpr int32_t kErrForeignLinks = 127;

// Compares addresses along the sketch's object list and never reads the object itself, so it can
// be asked about a pointer whose object may have been deleted.
bool LiveIn(const Sketch* sketch, const GObj* object) {
  if (!sketch || !object) return false;
  for (const GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (o == object) return true;
  }
  return false;
}

struct WatchWalk {
  const std::vector<GObj*>* from;
  std::vector<GObj*>* into;
  const Sketch* sketch;
};

// Each reference of the tree is taken from one list into the other: its
// object looked up by its index in the first, found or appended in the
// second, and the node renumbered; without an object it names none.
void RebindReferences(MfsNode* tree, const std::vector<GObj*>& from, std::vector<GObj*>* into, const Sketch* sketch) {
  WatchWalk walk{&from, into, sketch};
  ForEachReferenceNode(
      tree,
      [](MfsNode* node, void* data) {
        auto* w = static_cast<WatchWalk*>(data);
        const int32_t index = ReferenceIndexOf(node);
        if (index == 0) return;
        // The index is one-based: index 2 reads entry 1, and an index past the end of the list
        // gives null, which unlinks the node below.
        GObj* object =
            static_cast<size_t>(index) <= w->from->size() ? (*w->from)[static_cast<size_t>(index) - 1] : nullptr;
        if (!object || (w->sketch && !LiveIn(w->sketch, object))) {
          node->userValue = 0;
          return;
        }
        // Several references to one object share one entry, so the list holds each object once
        // however often the text names it.
        auto found = std::find(w->into->begin(), w->into->end(), object);
        const size_t at = static_cast<size_t>(found - w->into->begin());
        if (found == w->into->end()) w->into->push_back(object);
        // The part goes in the upper 16 bits and the one-based index in the lower 16: part 11 of
        // the second object becomes 11 * 65536 + 2 = 720898.
        node->userValue = static_cast<int32_t>((static_cast<uint32_t>(ReferencePartOf(node)) << 16) | (at + 1));
      },
      &walk);
}

bool CutFilter(MfsEditSession*, MfsNode* removed, void*) {
  // A fresh watch replaces the last one, and the removed nodes are renumbered against its list.
  // Their indices therefore stay meaningful after the edit's own reference list has been cleared.
  // No sketch is given below, so the objects are not checked for being alive until they are
  // pasted.
  g_watch = ReferenceWatch{g_edit.sketch, {}};
  RebindReferences(removed, g_edit.references, &g_watch.objects, nullptr);
  return true;
}

bool PasteFilter(MfsEditSession*, MfsNode* pasted, void*) {
  static const std::vector<GObj*> kNone;
  const std::vector<GObj*>* from = &g_watch.objects;
  if (g_watch.sketch && g_watch.sketch != CurrentSketch()) {
    if (!g_foreignPasteReported) {
      g_foreignPasteReported = true;
      Error_Show(kErrForeignLinks, false);
    }
    // With an empty source list each index lookup fails, so the pasted references lose their
    // object but stay in the text as nodes.
    from = &kNone;
  } else if (!g_watch.sketch) {
    from = &kNone;
  }
  // Live objects are found in or added to the edit's own list, and the pasted nodes take their
  // numbers from it; objects deleted since the copy are unlinked.
  RebindReferences(pasted, *from, &g_edit.references, CurrentSketch());
  // A reference that names an object again shows its caption as it is now.
  ForEachReferenceNode(
      pasted,
      [](MfsNode* node, void*) {
        const int32_t index = ReferenceIndexOf(node);
        // A node without an object has index 0 and is skipped, so it keeps the content it was
        // pasted with.
        if (index < 1 || static_cast<size_t>(index) > g_edit.references.size()) return;
        BuildReferenceCaption(g_edit.references[static_cast<size_t>(index) - 1], node, ReferencePartOf(node));
      },
      nullptr);
  return true;
}

// EndTextEdit clears the editor well before the kind, so this already answers false while the
// finished tree is being applied.
bool Open() { return g_edit.editor != nullptr && g_edit.kind != kNoTextEdit; }

// The editor measures on a measuring port for the length of one call.
class EditorPort {
 public:
  // Swaps a measuring port into the session for the lifetime of this object. Without an open
  // editor it does nothing, and without a measuring port the session keeps the one it had.
  EditorPort() : session_(g_edit.editor) {
    if (session_) {
      saved_ = session_->state.port;
      if (measuring_.Port()) session_->state.port = measuring_.Port();
    }
  }
  // The session may have ended meanwhile; only a live one gets its port back.
  ~EditorPort() {
    if (session_ && g_edit.editor == session_) session_->state.port = saved_;
  }
  EditorPort(const EditorPort&) = delete;
  EditorPort& operator=(const EditorPort&) = delete;

 private:
  // Members are destroyed after the destructor's body, so a live session has its former port back
  // before the measuring port is released.
  ScopedMeasuringPort measuring_;
  MfsEditSession* session_ = nullptr;
  GraphicsPort* saved_ = nullptr;
};

void InvalidateRect(const Rect16& rect) {
  Sketch* sketch = g_edit.sketch ? g_edit.sketch : CurrentSketch();
  UniteDirtyArea(sketch, rect);
}

Rect16 WidenedBox() {
  Rect16 box = g_edit.editor ? g_edit.editor->box : kEmptyRect16;
  // An empty box is left alone, except one of zero width, which is widened all the same so that an
  // edit without content has an area: left and right both at 100 become 95 and 105.
  if (RectIsEmpty(box) && !(g_edit.editor && box.left == box.right)) return box;
  box.left = static_cast<int16_t>(box.left - kBoxSlackX);
  box.right = static_cast<int16_t>(box.right + kBoxSlackX);
  box.top = static_cast<int16_t>(box.top - kBoxSlackY);
  box.bottom = static_cast<int16_t>(box.bottom + kBoxSlackY);
  return box;
}

// After every change of the editor: the box follows the tree.
void UpdateBox() {
  MfsEditSession* e = g_edit.editor;
  if (!e) return;
  // The old area is marked before the layout runs and the new one after it, so a box that shrinks
  // leaves no remains on the sketch.
  InvalidateRect(WidenedBox());
  RefreshEditorLayout(e);
  const int32_t height = e->root->ascent + e->root->descent;
  if (height >= g_edit.minimumHeight) g_edit.minimumHeight = 0;
  // The height is the content's or the floor, whichever is larger: content of 18 with a floor of
  // 40 gives 40, and content of 45 has already cleared the floor and gives 45.
  e->box.bottom = static_cast<int16_t>(e->box.top + std::max(height, g_edit.minimumHeight));
  e->box.right = static_cast<int16_t>(e->box.left + e->root->width + e->root->overhang + 1);
  if (g_edit.kind == kValueEdit) FitValueEditField(g_edit.object, e->root);
  InvalidateRect(WidenedBox());
}

void OnChanged(MfsEditSession*, void*) { UpdateBox(); }
void OnInvalidate(MfsEditSession*, const Rect16& area, void*) { InvalidateRect(area); }
void OnStyle(MfsEditSession*, const MfsStyle&, void*) { MarkCommandGroupsDirty(kStyleGroup); }
void OnUndoState(MfsEditSession*, void*) { MarkCommandGroupsDirty(kUndoGroups); }

// The composition at the caret, in the caret's style and underlined.
Rect16 CompositionRect() {
  MfsEditSession* e = g_edit.editor;
  if (!e || g_edit.composition.empty()) return kEmptyRect16;
  const int32_t height = e->caretBottom.y - e->caretTop.y;
  // An estimate, not a measurement: each UTF-16 unit counts as wide as the caret is high, and at
  // least 8. Three units at a caret height of 16 give 48. The result serves only to mark the area
  // for redrawing.
  const int32_t width = static_cast<int32_t>(g_edit.composition.size()) * std::max(8, height);
  return Rect16{e->caretTop.x, e->caretTop.y, static_cast<int16_t>(e->caretTop.x + width), e->caretBottom.y};
}

void DrawComposition(GraphicsPort& port) {
  MfsEditSession* e = g_edit.editor;
  if (!e || g_edit.composition.empty()) return;
  // The composition is drawn from a temporary node and never enters the edited tree, so neither
  // the text nor the editor's undo knows of it until it is inserted as typed text.
  MfsNode* node = CreateTextNode(nullptr, g_edit.composition);
  if (!node) return;
  TextDrawState state = e->state;
  state.port = &port;
  state.style = e->state.style;
  MergeTextStyle(e->caretStyle, state.style);
  // Set after the caret style is merged in, which could otherwise switch the underline off again.
  state.style[kStyleUnderline] = 2;
  LayoutMfsTree(node, state);
  state.penX = e->caretTop.x;
  // The pen stands above the caret's bottom by the node's descent, so both end on the same line: a
  // caret bottom of 80 and a descent of 4 give 76.
  state.penY = static_cast<int16_t>(e->caretBottom.y - node->descent);
  DrawMfsTree(node, state, nullptr);
  FreeMfsNode(node);
}

struct ReferenceFrames {
  GraphicsPort* port;
  SketchPoint origin;
};

void DrawOverlay(const SketchOverlay&, GraphicsPort& port) {
  MfsEditSession* e = g_edit.editor;
  if (!e) return;
  // Layout is measured on the borrowed port, while the drawing below goes to the port passed in.
  EditorPort measuring;
  RefreshEditorLayout(e);
  if (g_edit.kind == kContentEdit) {
    DrawMarqueeWithSizeBox(WidenedBox(), port, true);
    // Node rectangles are relative to the tree's pen position, so the pen is added to each before
    // its frame is drawn.
    ReferenceFrames frames{&port, SketchPoint{e->state.penX, e->state.penY}};
    ForEachReferenceNode(
        e->root,
        [](MfsNode* node, void* data) {
          auto* f = static_cast<ReferenceFrames*>(data);
          Rect16 rect;
          if (!GetMfsNodeRect(&rect, node)) return;
          rect.left = static_cast<int16_t>(rect.left + f->origin.x);
          rect.right = static_cast<int16_t>(rect.right + f->origin.x);
          rect.top = static_cast<int16_t>(rect.top + f->origin.y);
          rect.bottom = static_cast<int16_t>(rect.bottom + f->origin.y);
          DrawHighlightFrame(rect, *f->port, kHighlightFrameOutline);
        },
        &frames);
  }
  DrawEditSession(e, &port, nullptr);
  DrawComposition(port);
}

void Flush() { Host().FlushDirtyRegion(true); }

// Walks up from the candidate through its parents, depth first, and answers true when it meets the
// text, the candidate itself included. A reference makes the object a parent of the text, so
// allowing such a candidate would close a dependency circle. The walk gives up on a branch beyond
// depth 4096.
bool HasRepeatedParent(const GObj* candidate, const GObj* text, int depth) {
  if (candidate == text) return true;
  if (depth > 4096) return false;
  size_t count = 0;
  GObj* const* parents = ParentsOf(candidate, &count);
  for (size_t i = 0; i < count; ++i) {
    if (HasRepeatedParent(parents[i], text, depth + 1)) return true;
  }
  return false;
}

// A text may not refer to an object that depends on it.
bool CanReferenceFromText(const GObj* text, const GObj* candidate) {
  return candidate && text && !HasRepeatedParent(candidate, text, 0);
}

// Hovering and pressing both come here through EditLinkFilter, so the link cursor appears just
// where a press would start a link.
GObj* LinkCandidate(SketchPoint at, bool shift) {
  uint8_t flags = 0;
  GObj* hit = HitTest_AtPoint(at, nullptr, false, &flags, nullptr);
  if (!hit || hit == g_edit.object) return nullptr;
  // Texts are referred to only with Shift; everything else with a plain click.
  if (hit->kind == kTextKind && !shift) return nullptr;
  if (!CanReferenceFromText(g_edit.object, hit)) return nullptr;
  return hit;
}

void ClearLinkHighlight() {
  if (g_edit.linkObject) SketchServicesInUse().InvalidateObject(g_edit.linkObject);
  g_edit.linkObject = nullptr;
}

// The link tracker: armed by a press on an object the text may refer to; the
// release inserts the reference. From a straight or a point a drag runs the
// marker's angle gesture, and the release refers to the new angle mark.
constexpr int32_t kAngleMarkPart = 11;

void FreeLinkStroke() {
  FreeMarkerStroke(g_edit.linkStroke);
  g_edit.linkStroke = nullptr;
}

// The angle mark of a finished gesture, made into the gesture list; null
// (with a beep) when the edited text may not refer to it.
GObj* FinishLinkGesture() {
  // The list may hold marks from earlier gestures of the same edit. Rolling back to this count
  // removes only what the current gesture added.
  const size_t kept = PointerList_Count(g_edit.gestureList);
  GObj* mark = CreateAngleMark(&g_edit.gestureList, g_edit.linkStroke);
  if (mark && !CanReferenceFromText(g_edit.object, mark)) {
    EditList_RollBack(kept, &g_edit.gestureList);
    Platform().MessageBeep(0);
    mark = nullptr;
  }
  return mark;
}

// Follows a press on a linkable object, answering 1 while the tracking goes on and 0 when it is
// over. Nothing is inserted before the release.
int32_t LinkTracker(void* item, uint32_t* point, uint32_t, int32_t phase, int64_t*, int32_t* cursor) {
  GObj* object = static_cast<GObj*>(item);
  if (cursor) *cursor = kLinkCursor;
  switch (phase) {
    case kTrackPress:
    case kTrackHover:
      return 1;
    case kTrackDrag:
      if (g_edit.linkStroke && point) UpdateAngleGesture(UnpackPoint(*point), g_edit.linkStroke);
      return 1;
    case kTrackRelease: {
      const SketchPoint at = UnpackPoint(*point);
      int32_t part = 0;
      // A plain click leaves no valid preview, so the pressed object itself is referred to with
      // part 0. The same happens when the mark cannot be made or is refused, since object and part
      // then keep their first values.
      if (g_edit.linkStroke && g_edit.linkStroke->preview.valid) {
        if (GObj* mark = FinishLinkGesture()) {
          object = mark;
          part = kAngleMarkPart;
        }
      }
      FreeLinkStroke();
      ClearLinkHighlight();
      // A mark whose kind offers no caption for the angle part shows its name.
      if (!InsertReferenceAtCaret(part, &at, object) && part != 0) InsertReferenceAtCaret(0, &at, object);
      return 0;
    }
    // An abandoned tracking drops the stroke and the highlight without inserting a reference.
    default:
      FreeLinkStroke();
      ClearLinkHighlight();
      return 0;
  }
}

// The editor's own pointer handling while the button is down.
int32_t EditorTracker(void*, uint32_t* point, uint32_t, int32_t phase, int64_t*, int32_t* cursor) {
  if (cursor) *cursor = kEditTextCursor;
  MfsEditSession* e = g_edit.editor;
  if (!e) return 0;
  EditorPort measuring;
  const SketchPoint at = UnpackPoint(*point);
  switch (phase) {
    case kTrackPress:
    case kTrackHover:
      return 1;
    case kTrackDrag:
      ClickTrackerMove(e, at);
      return 1;
    case kTrackRelease:
      ClickTrackerRelease(e, at);
      return 0;
    default:
      CancelClickTracker(e);
      ShowEditorCaret(e);
      return 0;
  }
}

void ArmTracker(ToolTrackCallback callback, void* item, int32_t cursor) {
  PointerInteraction& p = Pointer();
  p.tracker = callback;
  p.trackedItem = item;
  p.trackerData = 0;
  p.cursorCode = cursor;
  p.state = kPointerTrackerActive;
}

// Relies on the position counts being current, which is why EndTextEdit updates them before it
// hands the tree on.
bool IsEmptyTree(const MfsNode* tree) { return !tree || tree->positions == 0; }

bool HasSoftBreak(const MfsColumnNode* column) {
  int index = 0;
  // Marker number i belongs to the break after row i, and the last row has none. A column with a
  // single row thus has no soft break.
  for (const MfsNode* row = column->firstChild; row && row->next; row = row->next, ++index) {
    if (ColumnMarker(column, index) != kHardBreak) return true;
  }
  return false;
}

// The wrap width a finished text keeps: the one the user dragged in the
// editor (or that a row too wide to break made of it), else the
// text's own, else none when nothing was wrapped and the content's widest
// line when something was. A width the text keeps is its own from then on:
// a live value in it that grows by a digit does not wrap it onto a new line.
// Answers the shift that keeps the box's alignment edge in place.
int SettleFinishedWidth(MfsNode** tree, const TextDrawState& state) {
  MfsColumnNode* column = FindColumnNode(*tree);
  if (!column) return 0;
  // A dragged width stays as it is, so nothing is laid out again and the box needs no shift.
  if (column->wrapWidth > 0 && g_edit.wrapDragged) return 0;
  // Alignment and width are read first: SetTextWrapWidth gets the address of the tree and could
  // replace the nodes they come from.
  const int alignment = column->alignment;
  const int before = (*tree)->width;
  if (g_edit.ownWidth > 0) {
    // Also takes back the extra room StartTextEdit gave a one-line text, returning it to the width
    // it had before the edit.
    SetTextWrapWidth(tree, 1, g_edit.ownWidth);
  } else if (!HasSoftBreak(column)) {
    SetTextWrapWidth(tree, 0, 0);
  } else {
    SetTextWrapWidth(tree, 1, -1);
  }
  LayoutMfsTree(*tree, state);
  const int after = (*tree)->width;
  // When the width falls from 300 to 120, alignment 2 shifts by 180 to hold the right edge,
  // alignment 1 shifts by 90 to hold the middle, and other alignments hold the left edge.
  if (alignment == 2) return before - after;
  if (alignment == 1) return (before - after) / 2;
  return 0;
}

// Takes the tree over: on each path it is freed, passed on to the undo step or made the object's
// caption. An existing text is changed or deleted; a new one gets its creation recorded or is
// destroyed.
void FinishContentEdit(MfsNode* tree) {
  GObj* object = g_edit.object;
  TextObject* text = TextObjectOf(object);
  if (!text) {
    FreeMfsNode(tree);
    return;
  }
  // A structure's part left at its "?" shows blank in the finished text.
  ClearUnfilledPlaceholders(tree);
  // Stays 0 when no measuring port can be had; the tree then keeps the wrap width it had in the
  // editor.
  int16_t shift = 0;
  {
    ScopedMeasuringPort measuring;
    if (measuring.Port()) {
      TextDrawState state;
      state.port = measuring.Port();
      state.style = ObjectLabelStyle(object);
      LayoutMfsTree(tree, state);
      shift = static_cast<int16_t>(SettleFinishedWidth(&tree, state));
    }
  }
  // What gestures made comes first, so that the text may depend on it.
  if (g_edit.gestureList) EditList_Commit(&g_edit.gestureList);
  // A later edit builds its reference list straight from the text's parents, so the indices stored
  // in the tree have to match the order of this list.
  const std::vector<GObj*> parents = RenumberTextReferences(g_edit.references, tree);
  NoteObjectAreaChanged(object);
  // The visibility comes back before anything is deleted or recorded, so that undo does not
  // restore an object still hidden by the edit.
  object->visibility = g_edit.savedVisibility;
  SketchServicesInUse().InvalidateObject(object);
  if (!g_edit.newText) {
    if (IsEmptyTree(tree)) {
      FreeMfsNode(tree);
      Selection_Clear();
      object->workLink = nullptr;
      DeleteObjects(object);
      return;
    }
    SetTextContentWithUndo(object, tree, parents, shift);
    Selection_Add(object);
    return;
  }
  // The creation of a new text has not been recorded yet, so one that ends empty is destroyed
  // instead of being deleted like an existing text.
  if (IsEmptyTree(tree)) {
    FreeMfsNode(tree);
    DestroyObject(object, true, true);
    MarkCommandGroupsDirty((1u << 7) | (1u << 1));
    return;
  }
  // A text without references skips this step. On failure the tree is not yet part of the object
  // and has to be freed separately.
  if (!parents.empty() && !SetTextParents(object, parents)) {
    FreeMfsNode(tree);
    DestroyObject(object, true, true);
    return;
  }
  // From here on the tree belongs to the object, so the failure path below destroys the object and
  // does not free the tree itself.
  FreeMfsNode(text->caption);
  text->caption = tree;
  object->bounds.left = static_cast<int16_t>(object->bounds.left + shift);
  object->bounds.right = static_cast<int16_t>(object->bounds.right + shift);
  // A nonzero result means the creation could not be recorded, and the text is then given up
  // rather than kept without an undo step.
  if (RecordSingleObjectUndo(UndoDescription{kCreationUndoName, kTextCreationDisplay, false, nullptr}, kUndoCreated,
                             object, false) != 0) {
    DestroyObject(object, true, true);
    return;
  }
  MarkMfsTreeDirty(text->caption);
  RecomputeAndRedrawObject(object);
  if (const ClassDescriptor* kind = KindDescriptorOf(object); kind && kind->refreshLayout) kind->refreshLayout(object);
  SketchServicesInUse().InvalidateObject(object);
  Selection_Add(object);
}

void EndRoutine(Sketch*, bool commit) { EndTextEdit(commit); }

bool EditCharacter(char16_t character) {
  const char16_t text[1] = {character};
  return InsertTypedText(std::u16string_view(text, 1));
}
bool EditKey(bool shift, uint16_t code) { return HandleEditKey(code, shift); }
// The math bar's templates and symbols come as key codes too.
bool KeyFromBars(int32_t code, bool extend) {
  // The range is checked before the cast, which would otherwise fold a larger code onto another
  // key: 0x10008 would arrive as 8.
  return code >= 0 && code <= 0xFFFF && HandleEditKey(static_cast<uint16_t>(code), extend);
}

void CopyFromEdit(bool cut) {
  MfsEditSession* e = g_edit.editor;
  if (!e) return;
  EditorPort measuring;
  MfsClipboardTexts texts;
  const bool ok = cut ? CutEditorSelection(e, &texts) : CopyEditorSelection(e, &texts);
  // When the editor has nothing to give, the clipboard keeps its former content.
  if (!ok) return;
  ClipboardTextRecord record;
  record.utf8 = texts.plain;
  record.fallback = texts.spelled;
  record.styled = texts.styled;
  Host().SetClipboardText(record);
  Flush();
}

void PasteIntoEdit(const std::u16string& text, bool styled) {
  MfsEditSession* e = g_edit.editor;
  if (!e) return;
  EditorPort measuring;
  if (styled) {
    std::string bytes;
    bytes.reserve(text.size());
    // Styled content arrives with one byte in each UTF-16 unit, so the low byte is kept: U+00E9
    // becomes the byte E9. The editor then reads the bytes in the encoding of the system code
    // page.
    for (const char16_t c : text) bytes.push_back(static_cast<char>(c & 0xFF));
    PasteStyledIntoEditor(e, bytes, EncodingOfSystemCodePage(Platform().SystemCodePage()));
  } else {
    PastePlainIntoEditor(e, text);
  }
  ScrollCaretIntoView();
  Flush();
}

bool StyleOfEdit(MfsStyle& out) { return TextEdit_CurrentStyle(&out); }
void ApplyStyleOfCommand(const MfsStyle& style, bool asDefault) { TextEdit_ApplyFont(style, !asDefault); }

ColorRef ColorOfEdit() {
  MfsStyle style;
  if (!TextEdit_CurrentStyle(&style)) return kNoStyleColor;
  return TextColorOfStyle(style);
}
void ApplyColorOfCommand(ColorRef color, bool) {
  // Red sits in the lowest byte, then green, then blue: 0x0000FF is taken apart into 255, 0, 0.
  TextEdit_ApplyColor(static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
                      static_cast<uint8_t>((color >> 16) & 0xFF));
}

void DeleteSelectionOfEdit() {
  MfsEditSession* e = g_edit.editor;
  if (!e || !HasSelection(e)) return;
  EditorPort measuring;
  DeleteEditorRange(e, e->anchor, e->caret);
  Flush();
}
void SelectAllOfEdit() { HandleEditKey(mfs_key::kSelectAll, false); }

// A value edit answers false here because it has no styles of its own to change.
bool HasStyledRange(Sketch* sketch) { return sketch && sketch->textEditing && g_edit.kind == kContentEdit; }
bool HasSelectionInEdit(Sketch* sketch) {
  return sketch && sketch->textEditing && g_edit.editor && HasSelection(g_edit.editor);
}
bool CanUndoInEdit(Sketch* sketch, bool undo) { return sketch && sketch->textEditing && TextEditCanUndo(undo); }

// The started editor becomes the program's edit: the selection gives way,
// the activity and the sketch know of it and the document counts as changed.
void AdoptEditor(Sketch* sketch, MfsEditSession* editor, int32_t kind, GObj* object, int32_t minimumHeight,
                 bool newText, std::vector<GObj*> references) {
  editor->state.port = nullptr;  // measured on a borrowed port, call by call
  g_edit.editor = editor;
  g_edit.kind = kind;
  g_edit.styleEdit = kind == kContentEdit;
  g_edit.minimumHeight = minimumHeight;
  g_edit.object = object;
  g_edit.newText = newText;
  g_edit.references = std::move(references);
  Selection_Clear();
  SetActivity(activity::kTextEdit);
  // HasStyledRange, HasSelectionInEdit and CanUndoInEdit take this pointer as the sign that the
  // sketch is being edited; EndTextEdit sets it back to null.
  sketch->textEditing = editor;
  if (sketch->document) SetDocumentModified(sketch->document, true);
}

// Must follow AdoptEditor: the overlay draws from g_edit, and the first UpdateBox needs the
// recorded editor and a borrowed port.
void ShowEditOverlay(Sketch* sketch) {
  AddSketchOverlay(g_edit.overlay, &DrawOverlay);
  {
    EditorPort port;
    UpdateBox();
  }
  StartSketchTicker(sketch);
  MarkCommandGroupsDirty(kGroupsAtStart);
}

// A parameter's value edited in its field: the field's number gives way to
// the editor, which types in the parameter's caption style; no format bar,
// no references.
int32_t StartValueEdit(Sketch* sketch, GObj* object) {
  Rect16 box{};
  MfsNode* tree = nullptr;
  if (!PrepareValueEdit(object, &box, &tree)) return kTextEditNotPrepared;
  ScopedMeasuringPort measuring;
  if (!measuring.Port()) {
    // Once PrepareValueEdit has succeeded, a failed start goes through FinishValueEdit without
    // commit, so the parameter is taken out of its edit as well as the tree being given up.
    FinishValueEdit(object, tree, false);
    return kTextEditNotPrepared;
  }
  TextDrawState state;
  state.port = measuring.Port();
  state.style = ObjectLabelStyle(object);
  LayoutMfsTree(tree, state);
  MfsEditCallbacks callbacks;
  callbacks.changed = &OnChanged;
  callbacks.invalidate = &OnInvalidate;
  callbacks.undoStateChanged = &OnUndoState;
  // Set before the session begins, so that an invalidation reported during its start goes to the
  // edited sketch.
  g_edit.sketch = sketch;
  MfsEditSession* editor = BeginMfsEditSession(state, tree, SketchPoint{box.left, box.top}, callbacks);
  if (!editor) {
    FinishValueEdit(object, tree, false);
    g_edit.sketch = nullptr;
    return kTextEditRefused;
  }
  AdoptEditor(sketch, editor, kValueEdit, object, 0, false, {});
  ShowEditOverlay(sketch);
  return kTextEditStarted;
}

// The parameter just edited hands the edit on to the next field.
void EditNextField() {
  Sketch* sketch = CurrentSketch();
  // Depends on EndTextEdit having selected the parameter it finished. With no selection, or more
  // than one object selected, the edit is not handed on.
  GObj* only = sketch ? sketch->selectionHead : nullptr;
  if (!only || only == kNoLink || only->nextSelected || !ParameterShowsEditField(only)) return;
  GObj* next = NextParameterField(only);
  if (!next) return;
  Selection_Clear();
  Selection_Add(next);
  // Selecting the whole value lets the first typed character replace it.
  if (StartTextEdit(false, kValueEdit, 0, next) == kTextEditStarted) HandleEditKey(mfs_key::kSelectAll, false);
}

bool StartValueEditKey(GObj*) { return StartSelectedValueEdit(); }

}  // namespace

// An edit in a sketch that is not the current one counts as closed here, which keeps style changes
// and new references from reaching it.
bool IsContentEditOpen() { return Open() && g_edit.kind == kContentEdit && g_edit.sketch == CurrentSketch(); }
MfsEditSession* CurrentTextEditor() { return Open() ? g_edit.editor : nullptr; }
GObj* EditedTextObject() { return Open() ? g_edit.object : nullptr; }
const std::vector<GObj*>& EditedTextReferences() { return g_edit.references; }

// Has to be called after StartTextEdit, which sets the width itself from the caption's wrap.
// Negative widths count as 0, meaning none.
void SetEditedTextOwnWidth(int32_t width) { g_edit.ownWidth = std::max(width, 0); }

int32_t StartTextEdit(bool newText, int32_t kind, int32_t minimumHeight, GObj* object) {
  Sketch* sketch = CurrentSketch();
  TextObject* text = TextObjectOf(object);
  if (!sketch) return kTextEditNotPrepared;
  // Asking again for the object already being edited succeeds and leaves the edit, its caret and
  // its undo steps untouched.
  if (Open() && g_edit.object == object) return kTextEditStarted;
  if (Open()) EndTextEdit(true);
  if (kind == kValueEdit) return StartValueEdit(sketch, object);
  if (kind != kContentEdit || !text || !text->caption) return kTextEditNotPrepared;
  // The edit works on a copy, so the object keeps its old caption until the end and a failed start
  // has only the copy to free.
  MfsNode* tree = CloneMfsTree(text->caption);
  if (!tree) return kTextEditNotPrepared;
  std::vector<GObj*> references;
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  // The caption's reference indices count the parents from 1, so copying them in order makes each
  // index valid in the edit's list.
  references.assign(parents, parents + count);

  ScopedMeasuringPort measuring;
  if (!measuring.Port()) {
    FreeMfsNode(tree);
    return kTextEditNotPrepared;
  }
  TextDrawState state;
  state.port = measuring.Port();
  state.style = ObjectLabelStyle(object);
  LayoutMfsTree(tree, state);
  MfsColumnNode* column = FindColumnNode(tree);
  // Remembered before the width is enlarged below, since SettleFinishedWidth returns the text to
  // it.
  const int32_t ownWidth = column && column->wrapWidth > 0 ? column->wrapWidth : 0;
  if (column && column->wrapWidth != 0) {
    int lines = 0;
    for (const MfsNode* row = column->firstChild; row; row = row->next) ++lines;
    // A one-line text with a wrap width of its own gets room to grow: 120 becomes 340 for the
    // length of the edit. New texts and texts of several lines keep their width, so their lines
    // break as before.
    if (!newText && lines < 2 && column->wrapWidth > 0) {
      SetTextWrapWidth(&tree, 1, column->wrapWidth + kSingleLineWrapGrowth);
    }
  } else {
    // A text without a wrap gets one slightly wider than its content: width 60 and overhang 2 give
    // 67. Empty content would give 5 and is raised to 20.
    const int width = std::max(kMinimumWrap, tree->width + tree->overhang + kAutoWrapExtra);
    SetTextWrapWidth(&tree, 1, width);
  }
  LayoutMfsTree(tree, state);

  MfsEditCallbacks callbacks;
  callbacks.changed = &OnChanged;
  callbacks.invalidate = &OnInvalidate;
  callbacks.style = &OnStyle;
  callbacks.undoStateChanged = &OnUndoState;
  callbacks.cutFilter = &CutFilter;
  callbacks.pasteFilter = &PasteFilter;
  const SketchPoint origin{static_cast<int16_t>(object->bounds.left + kTextMarginX),
                           static_cast<int16_t>(object->bounds.top + kTextMarginY)};
  g_edit.sketch = sketch;
  MfsEditSession* editor = BeginMfsEditSession(state, tree, origin, callbacks);
  if (!editor) {
    FreeMfsNode(tree);
    g_edit.sketch = nullptr;
    return kTextEditRefused;
  }
  AdoptEditor(sketch, editor, kind, object, minimumHeight, newText, std::move(references));
  g_edit.ownWidth = ownWidth;
  // Read before the object is hidden below; FinishContentEdit puts it back.
  g_edit.savedVisibility = static_cast<int16_t>(object->visibility);
  SketchServicesInUse().InvalidateObject(object);
  NoteObjectAreaChanged(object);
  // The overlay draws the text during the edit, so the object itself must not be drawn beneath it.
  object->visibility = kObjectHiddenBySystem;
  Host().ShowTextFormatBar(true);
  MarkCommandGroupsDirty(kFormatBarGroup);
  ShowEditOverlay(sketch);
  return kTextEditStarted;
}

bool StartSelectedValueEdit() {
  Sketch* sketch = CurrentSketch();
  if (!sketch || Open()) return false;
  GObj* only = sketch->selectionHead;
  // Needs exactly one selected object, and that object must be a parameter showing its controls.
  if (!only || only == kNoLink || only->nextSelected || !ParameterShowsEditField(only)) return false;
  if (StartTextEdit(false, kValueEdit, 0, only) != kTextEditStarted) return false;
  HandleEditKey(mfs_key::kSelectAll, false);
  return true;
}

void EndTextEdit(bool commit) {
  // A content edit has no cancel: its text is applied either way.
  if (!Open() || g_edit.ending) return;
  g_edit.ending = true;
  // Everything below works on the edited sketch: its selection, objects and history.
  CurrentSketchScope scope(g_edit.sketch);
  PointerInteraction& p = Pointer();
  // Only the edit's own trackers are taken down, since they would go on using the editor or the
  // stroke; a tracker of another tool stays armed.
  if ((p.state == kPointerTrackerActive || p.state == kPointerTrackerArmed) &&
      (p.tracker == &EditorTracker || p.tracker == &LinkTracker)) {
    p.tracker = nullptr;
    p.trackedItem = nullptr;
    p.state = kPointerIdle;
  }
  ClearLinkHighlight();
  FreeLinkStroke();
  RemoveSketchOverlay(g_edit.overlay);
  ClearActivity(activity::kTextEdit);
  // Has to come before the editor is cleared, because the box to be redrawn is read from it.
  InvalidateRect(WidenedBox());
  MfsNode* tree = nullptr;
  {
    EditorPort port;
    MfsEditSession* editor = g_edit.editor;
    // Cleared before the session ends, so callbacks fired on the way find no editor and the port
    // guard does not write into a session that is gone.
    g_edit.editor = nullptr;
    // Copied out while the session still exists; SettleFinishedWidth needs it afterwards.
    g_edit.wrapDragged = editor->wrapDragged;
    tree = EndMfsEditSession(editor, true);
  }
  if (g_edit.sketch) g_edit.sketch->textEditing = nullptr;
  tree = NormalizeMfsTree(tree, nullptr);
  // Normalizing can leave no tree at all, which a content edit treats as empty text.
  if (tree) UpdateMfsPositions(tree);
  if (g_edit.kind == kValueEdit) {
    GObj* parameter = g_edit.object;
    if (!FinishValueEdit(parameter, tree, commit)) Platform().MessageBeep(0);
    // EditNextField finds the parameter just edited through this selection.
    Selection_Add(parameter);
  } else {
    FinishContentEdit(tree);
    Host().ShowTextFormatBar(false);
  }
  // Cleared only after the finish, which still needs the references to work out the text's
  // parents.
  g_edit.references.clear();
  g_edit.object = nullptr;
  g_edit.kind = kNoTextEdit;
  g_edit.sketch = nullptr;
  g_edit.ending = false;
  g_edit.composition.clear();
  MarkCommandGroupsDirty(kGroupsAtEnd | kUndoGroups);
}

bool EditBoxHitTest(SketchPoint point, bool* onWrapHandle) {
  if (onWrapHandle) *onWrapHandle = false;
  if (!Open()) return false;
  const Rect16 box = g_edit.editor->box;
  // The handle lies at the lower right corner and is tested first, because the widened box covers
  // it too. For a box ending at 200, 80 it spans x from 200 to 205 and y from 78 to 83.
  if (onWrapHandle && point.x >= box.right && point.x <= box.right + kBoxSlackX && point.y >= box.bottom - 2 &&
      point.y <= box.bottom + kBoxSlackY) {
    *onWrapHandle = true;
    return true;
  }
  return point.x >= box.left - kBoxSlackX && point.x <= box.right + kBoxSlackX && point.y >= box.top - kBoxSlackY &&
         point.y <= box.bottom + kBoxSlackY;
}

bool HandleEditKey(uint16_t code, bool shift) {
  if (!Open()) return false;
  if (code == kSketchKeyEscape) {
    EndTextEdit(false);
    Flush();
    return true;
  }
  // In a value edit Enter and Tab finish the value; in a content edit they go to the editor like
  // other keys.
  if (g_edit.kind == kValueEdit && (code == kSketchKeyEnter || code == kSketchKeyTab)) {
    // Comes before EditNextField, which starts from the selection this call leaves behind.
    EndTextEdit(true);
    if (code == kSketchKeyTab) EditNextField();
    Flush();
    return true;
  }
  {
    EditorPort port;
    HandleMfsEditKey(g_edit.editor, code, shift);
  }
  ScrollCaretIntoView();
  Flush();
  return true;
}

bool InsertTypedText(std::u16string_view text) {
  if (!Open() || text.empty()) return false;
  // A value is typed as a number: p stands for pi, t for theta.
  char16_t single = text.size() == 1 ? text[0] : u'\0';
  // The view is pointed at a local that lives to the end of the function, so it is still valid
  // when the editor inserts it.
  if (g_edit.kind == kValueEdit && SubstituteTypedCharacter(single)) text = std::u16string_view(&single, 1);
  bool inserted = false;
  {
    EditorPort port;
    inserted = InsertEditorText(g_edit.editor, text);
  }
  ScrollCaretIntoView();
  Flush();
  return inserted;
}

void SetTextEditComposition(std::u16string_view text) {
  // Marked once with the old composition and once with the new, so a shorter one does not leave
  // the end of the longer on screen.
  InvalidateRect(CompositionRect());
  g_edit.composition.assign(text.begin(), text.end());
  if (!Open()) g_edit.composition.clear();
  InvalidateRect(CompositionRect());
  Flush();
}

const std::u16string& TextEditComposition() { return g_edit.composition; }

bool TextEditCaretRect(Rect16* out) {
  if (!Open()) return false;
  *out = EditorCaretRect(g_edit.editor);
  return true;
}

void ScrollCaretIntoView() {
  MfsEditSession* e = g_edit.editor;
  Sketch* sketch = g_edit.sketch;
  // While a range is selected the view stays put, so selecting does not scroll the sketch.
  if (!e || !sketch || HasSelection(e)) return;
  Rect16 caret = EditorCaretRect(e);
  caret.left = static_cast<int16_t>(caret.left - kCaretScrollMargin);
  caret.right = static_cast<int16_t>(caret.right + kCaretScrollMargin);
  caret.top = static_cast<int16_t>(caret.top - kCaretScrollMargin);
  const Rect16& view = sketch->visibleRect;
  if (RectIsEmpty(view)) return;
  int dx = 0;
  int dy = 0;
  if (caret.left < view.left) {
    dx = caret.left - view.left;
  } else if (caret.right > view.right) {
    // Scrolls by just the amount that sticks out: a right edge of 415, margin included, in a view
    // from 0 to 400 gives 15. The left edge is tested first and wins when the caret reaches past
    // both.
    dx = caret.right - view.right;
  }
  if (caret.top < view.top) {
    dy = caret.top - view.top;
  } else if (caret.bottom > view.bottom) {
    dy = caret.bottom - view.bottom;
  }
  if (dx == 0 && dy == 0) return;
  Host().ScrollSketchView(SketchPoint{static_cast<int16_t>(view.left + dx), static_cast<int16_t>(view.top + dy)});
}

GObj* EditLinkFilter(uint32_t point, uint32_t modifiers) {
  if (!IsContentEditOpen()) return nullptr;
  return LinkCandidate(UnpackPoint(point), (modifiers & kShiftModifiers) != 0);
}

// A press in the box goes to the editor, one on a linkable object starts a link, and one anywhere
// else ends the edit and applies it.
void TextEdit_Press(uint32_t modifiers, uint32_t point) {
  if (!Open()) return;
  const SketchPoint at = UnpackPoint(point);
  bool onHandle = false;
  if (EditBoxHitTest(at, &onHandle)) {
    EditorPort port;
    if (onHandle) {
      StartWrapWidthDrag(g_edit.editor, at);
    } else {
      StartEditorClickTracking(g_edit.editor, at, (modifiers & 0x2) != 0);
    }
    ArmTracker(&EditorTracker, nullptr, onHandle ? 0 : kEditTextCursor);
    Flush();
    return;
  }
  if (GObj* object = EditLinkFilter(point, modifiers)) {
    // With Shift an object of several parts asks which one the reference shows.
    int32_t part = -1;
    if ((modifiers & kShiftModifiers) != 0 && ChooseHostPart(&part, object, at)) {
      // The choice completes the press and no tracker is armed, so the button is marked as
      // released here. A part still at -1 means nothing was picked and nothing is inserted.
      Pointer().buttonDown = 0;
      if (part >= 0) InsertReferenceAtCaret(part, &at, object);
      Flush();
      return;
    }
    g_edit.linkObject = object;
    g_edit.linkPress = at;
    SketchServicesInUse().InvalidateObject(object);
    ClearStatusProvider(false);
    ArmTracker(&LinkTracker, object, kLinkCursor);
    // The stroke pointer is about to be filled anew, so an earlier stroke has to be freed first.
    FreeLinkStroke();
    CreateMarkerStroke((AngleMarkDefaults().flags & kAngleMarkArrowFlag) != 0, object, &g_edit.linkStroke, at);
    return;
  }
  Pointer().buttonDown = 0;
  EndTextEdit(true);
  Flush();
}

int32_t TextEdit_HoverCursor(uint32_t modifiers, uint32_t point) {
  const SketchPoint at = UnpackPoint(point);
  bool onHandle = false;
  if (EditBoxHitTest(at, &onHandle)) {
    if (onHandle) {
      RequestStatusText(kWrapHandleStatus);
      return 0;
    }
    ClearStatusProvider(false);
    return kEditTextCursor;
  }
  if (EditLinkFilter(point, modifiers)) {
    RequestStatusText(kLinkStatus);
    return kLinkCursor;
  }
  ClearStatusProvider(false);
  return 0;
}

bool InsertReferenceAtCaret(int32_t partKind, const SketchPoint* point, GObj* object) {
  if (!IsContentEditOpen() || !object) return false;
  // The edit's list is passed by address so that the object can be entered in it and the node can
  // carry its index.
  MfsNode* node = CreateTextReferenceNode(&g_edit.references, object, partKind);
  if (!node) {
    Platform().MessageBeep(0);
    return false;
  }
  bool inserted = false;
  {
    EditorPort port;
    inserted = InsertTreeAtCaret(g_edit.editor, node);
  }
  if (inserted && point) {
    MfsEditSession* e = g_edit.editor;
    TextEditPlace place;
    // The place is read after the insertion, so the animation heads for where the caret and box
    // are now.
    place.caretStart = SelectionStart(e);
    place.caretEnd = SelectionEnd(e);
    place.caret = EditorCaretRect(e);
    place.box = e->box;
    AnimateRectangle(object, point, place);
  }
  Flush();
  return inserted;
}

bool TextEdit_CurrentStyle(MfsStyle* out) {
  if (!IsContentEditOpen()) return false;
  EditorPort port;
  *out = ComputeCaretStyle(g_edit.editor);
  // Typed text without a font or size of its own draws in its text's, and
  // an unset one in the default font at 12: the format bar shows what draws.
  MfsStyle& style = *out;
  // A field set at the caret wins, then the one from the text's own appearance, and only then the
  // default. A size of 0 in both is shown as 12.
  for (const int field : {kStyleFont, kStyleSize}) {
    if (style[field] == 0 && g_edit.object) style[field] = g_edit.object->appearance.fields[field];
  }
  if (style[kStyleFont] == 0) style[kStyleFont] = kDefaultFontField;
  if (style[kStyleSize] == 0) style[kStyleSize] = kUnsetSizeDrawn;
  return true;
}

bool TextEdit_ApplyFont(const MfsStyle& style, bool) {
  if (!IsContentEditOpen()) return false;
  {
    EditorPort port;
    ApplyEditorStyle(g_edit.editor, style);
  }
  if (g_edit.sketch && g_edit.sketch->document) SetDocumentModified(g_edit.sketch->document, true);
  MarkCommandGroupsDirty(1u << 4);
  Flush();
  return true;
}

bool TextEdit_ApplyColor(uint8_t red, uint8_t green, uint8_t blue) {
  MfsStyle change;
  // Stored one higher because 0 in a style field means unset: black becomes 1, 1, 1 and a full
  // channel 256, which still fits the 16-bit field.
  change[kStyleRed] = static_cast<int16_t>(red + 1);
  change[kStyleGreen] = static_cast<int16_t>(green + 1);
  change[kStyleBlue] = static_cast<int16_t>(blue + 1);
  return TextEdit_ApplyFont(change, true);
}

void BlinkTextEditCaret() {
  if (!Open() || g_edit.sketch != CurrentSketch()) return;
  BlinkEditorCaret(g_edit.editor);
}

bool UndoTextEdit(bool undo) {
  if (!Open()) return false;
  bool done = false;
  {
    EditorPort port;
    done = UndoEditorChange(g_edit.editor, undo);
  }
  Flush();
  // Inside an edit, undo belongs to the editor even when it has nothing to undo.
  (void)done;
  return true;
}

bool TextEditCanUndo(bool undo) { return Open() && EditorCanUndo(g_edit.editor, undo); }

void ForgetTextEditOf(Sketch* sketch) {
  if (Open() && g_edit.sketch == sketch) {
    // The edited sketch is made current while its edit is applied, even when another one is in
    // front.
    CurrentSketchScope scope(sketch);
    EndTextEdit(true);
  }
  // The watched objects belong to this sketch, so they are forgotten with it; a later paste of the
  // copied text then brings its references in unlinked.
  if (g_watch.sketch == sketch) g_watch = ReferenceWatch{};
}

void InstallTextEditing() {
  SetTextEditEndRoutine(&EndRoutine);
  // The routines in use are read, three are replaced and the set is written back, which keeps the
  // other key routines as they were.
  SketchKeyRoutines keys = SketchKeyRoutinesInUse();
  keys.editCharacter = &EditCharacter;
  keys.editKey = &EditKey;
  keys.startValueEdit = &StartValueEditKey;
  SetSketchKeyRoutines(keys);
  InstallTextEditClipboard(TextEditClipboard{&CopyFromEdit, &PasteIntoEdit});
  InstallTextEditStyle(TextEditStyle{&StyleOfEdit, &ApplyStyleOfCommand});
  InstallTextEditKeyHandler(&KeyFromBars);
  InstallTextEditColor(TextEditColor{&ColorOfEdit, &ApplyColorOfCommand});
  InstallTextEditCommands(TextEditCommands{&DeleteSelectionOfEdit, &SelectAllOfEdit});
  CommandStateSources sources;
  sources.textEditHasStyledRange = &HasStyledRange;
  sources.textEditHasSelection = &HasSelectionInEdit;
  sources.textEditCanUndo = &CanUndoInEdit;
  InstallCommandStateSources(sources);
  RegisterTextContentUndo();
  RegisterTextPositionUndo();
  RegisterSolver(SolverId::TextRow_SolveTiedToPoint, &TextRow_SolveTiedToPoint);
}

void RemoveTextEditing() {
  // An open edit is applied first, while the routines it may need are still installed.
  if (Open()) EndTextEdit(true);
  SetTextEditEndRoutine(nullptr);
  SketchKeyRoutines keys = SketchKeyRoutinesInUse();
  // Only the three entries set by InstallTextEditing are cleared; the rest of the key routines go
  // back unchanged.
  keys.editCharacter = nullptr;
  keys.editKey = nullptr;
  keys.startValueEdit = nullptr;
  SetSketchKeyRoutines(keys);
  InstallTextEditClipboard({});
  InstallTextEditStyle({});
  InstallTextEditKeyHandler(nullptr);
  InstallTextEditColor({});
  InstallTextEditCommands({});
  RegisterSolver(SolverId::TextRow_SolveTiedToPoint, nullptr);
}

}  // namespace vgp
