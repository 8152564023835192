#pragma once
// The Preferences command: the preferences sheet over a working copy of the
// preferences, and where its edits go when it closes with OK (the front
// document's sketch, the program's defaults, or both).

#include <cstdint>

namespace vgp {

struct CoreDocument;
struct Sketch;

// Runs the simple sheet (dialog kind 5, the units, colour, text and tools
// pages) or the advanced one (kind 22, all seven pages) and stores its edits.
void RunPreferencesDialog(bool advanced);
// Execute handler 36: argument 1 (the item read Advanced Preferences because
// Shift was held) opens the advanced sheet.
void Command_Preferences(int32_t argument);

// Every label of the current sketch laid out anew (after the italics option
// changed).
void RelabelAllObjects();
// Every page of a document redrawn; the page that is shown is redrawn at once.
void RedrawDocumentPages(CoreDocument* document, Sketch* sketch);

}  // namespace vgp
