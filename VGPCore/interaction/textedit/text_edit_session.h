#pragma once
// The one in-place text edit of the program: a text object's content, or a
// parameter's value in its field, edited right in the sketch. The object hides while a styled-text editor (an
// MfsEditSession) holds a copy of its caption and draws it in a box with a
// caret over the sketch; keys, typed and composed text, the clipboard and the
// format and notation bars act on the editor; a press in the box goes to the
// editor, a press on an object the text may refer to inserts a live
// reference to it, any other press ends the edit. Ending applies the content
// as one undo step (a new text: its creation), and an emptied text goes away.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

struct Sketch;

enum TextEditKind : int32_t {
  kContentEdit = 0,
  kValueEdit = 1,
  kNoTextEdit = 2,
};

// StartTextEdit's results.
inline constexpr int32_t kTextEditStarted = 0;
inline constexpr int32_t kTextEditNotPrepared = 100;
inline constexpr int32_t kTextEditRefused = 101;

// Starts editing the object's content (0 also when it is being edited
// already). A new text was made for this edit: emptied, it leaves no trace.
// `minimumHeight` is the height the box keeps until the text grows taller.
int32_t StartTextEdit(bool newText, int32_t kind, int32_t minimumHeight, GObj* object);
// Ends the front sketch's edit. A content edit has no cancel: its text is
// applied with or without `commit`; a value edit without it keeps the value.
void EndTextEdit(bool commit);
// The wrap width the edited text keeps when its edit ends, unless the user
// gives another in the editor; 0: none, it fits its content. A started edit
// takes the width the text has.
void SetEditedTextOwnWidth(int32_t width);
// Enter on a lone selected parameter that shows its field: its value is
// edited in place, all of it selected. False when no edit began.
bool StartSelectedValueEdit();

bool IsContentEditOpen();
MfsEditSession* CurrentTextEditor();
GObj* EditedTextObject();
// The objects the edited text refers to (by the references' indexes).
const std::vector<GObj*>& EditedTextReferences();

// Whether the point lies in the edit box (widened 5 by 3), and whether on its wrap handle.
bool EditBoxHitTest(SketchPoint point, bool* onWrapHandle);
// The keys of the sketch while an edit is open; Escape ends it.
bool HandleEditKey(uint16_t code, bool shift);
// Typed or composed text at the caret.
bool InsertTypedText(std::u16string_view text);
// The input method's text being composed: drawn underlined at the caret,
// never part of the tree until it is committed (InsertTypedText). Empty
// clears it.
void SetTextEditComposition(std::u16string_view text);
const std::u16string& TextEditComposition();
// Where the caret is (a sketch rectangle), for the input method's window.
bool TextEditCaretRect(Rect16* out);
// Scrolls the view so that a bare caret is in sight (10 pixels to spare).
void ScrollCaretIntoView();

// The pointer while an edit is open (the pointer dispatch calls these):
// a press; the hover's cursor code.
void TextEdit_Press(uint32_t modifiers, uint32_t point);
int32_t TextEdit_HoverCursor(uint32_t modifiers, uint32_t point);
// An object under the point that the edited text may refer to, or null.
GObj* EditLinkFilter(uint32_t point, uint32_t modifiers);
// Inserts a reference to the object's part at the caret; with a point, a
// rectangle travels from the object to the caret. False when nothing went in.
bool InsertReferenceAtCaret(int32_t partKind, const SketchPoint* point, GObj* object);

// What the edit offers the format bar (the shell reaches it through the
// text-style seam it installs): the style at the caret (false without a
// content edit); a style applied to the selection (or kept for the next typed
// text); a colour. The notation bar's structures and symbols reach it as keys.
bool TextEdit_CurrentStyle(MfsStyle* out);
bool TextEdit_ApplyFont(const MfsStyle& style, bool keepDefault);
bool TextEdit_ApplyColor(uint8_t red, uint8_t green, uint8_t blue);

// The caret's blink on the sketch tick; the editor's undo and redo.
void BlinkTextEditCaret();
bool UndoTextEdit(bool undo);
bool TextEditCanUndo(bool undo);

// A sketch goes away: its edit is applied first, and a watch over
// references copied from it is dropped.
void ForgetTextEditOf(Sketch* sketch);

// The installed routines of the keys, the clipboard, the commands, the command
// states, Escape and the undo section (the program's start-up); removing them
// ends an open edit.
void InstallTextEditing();
void RemoveTextEditing();

}  // namespace vgp
