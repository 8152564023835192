#pragma once
// CoreDocument is the core's record of one open document: its pages (one
// sketch each), its custom-tool table, the menu descriptions it carries, the
// current page and the modified state. The shell holds one per open document
// and brackets every call with making the document's sketch current.

#include <cstdint>

namespace vgp {

struct Sketch;
struct ToolTable;

// The parts of a document, as CoreDocument_ClearPart, CoreDocument_GrowPart
// and RemovePart number them.
enum CoreDocumentPart : int32_t {
  kDocumentPages = 1,
  kDocumentTools = 2,
  kDocumentMenus = 3,
  kDocumentFourthPart = 4,
};

// Kinds of AddNewPage and InsertPageOrTool.
inline constexpr int32_t kAddPage = 1;
inline constexpr int32_t kAddTool = 2;
inline constexpr int32_t kAddMenu = 3;

// Windows read from a file are never smaller than this.
inline constexpr uint16_t kMinDocumentWindowSize = 50;

struct MenuDescription {
  uint8_t* data = nullptr;  // owned (CoreAlloc); the description as stored
  int32_t size = 0;
};

struct CoreDocument {
  Sketch** pages = nullptr;  // owned
  int32_t pageCount = 0;
  int32_t pageCapacity = 0;
  ToolTable* toolTable = nullptr;  // owned; made on first use
  MenuDescription* menus = nullptr;
  int32_t menuCount = 0;
  int32_t menuCapacity = 0;
  // Kept through files, never filled by this program.
  uint32_t* fourthPart = nullptr;
  int32_t fourthPartCount = 0;
  int32_t fourthPartCapacity = 0;
  Sketch* currentPage = nullptr;
  void* owner = nullptr;  // the shell's document object
  int32_t modified = 0;
  // Kept and stored unchanged; the second travels in the file header.
  int32_t documentWords[2] = {1, 1};
  uint16_t windowWidth = 0;
  uint16_t windowHeight = 0;
  int32_t reserved = 0;
  // Read from a file of an older generation: it opens as a copy, so that a
  // save never writes the current format over the old file.
  bool fromOlderGeneration = false;
};

// --- the record ---------------------------------------------------------------------
// 0 with a new empty document (no page) in *out, or 100 with *out null.
int32_t CreateCoreDocument(void* owner, CoreDocument** out);
// A document with one empty page, current: what File New makes.
int32_t CreateNewCoreDocument(void* owner, void* view, CoreDocument** out);
// Destroys the pages and tools and frees the record; when the document was the
// front or the current one, no sketch is current afterwards.
void CoreDocument_Destroy(CoreDocument* document);
void CoreDocument_ClearPart(CoreDocument* document, int32_t part);
// Makes room for one more entry of the part; 0 or 100.
int32_t CoreDocument_GrowPart(CoreDocument* document, int32_t part);

// --- pages, tools and menus -----------------------------------------------------------
// Kind 1: a new empty page linked to the view, with a fresh id, current when it
// is the first; *out (may be null) receives it. Kind 3 counts one more menu
// entry, still empty. 0, or 100 when memory is short.
int32_t AddNewPage(CoreDocument* document, int32_t kind, void* view, bool markModified, Sketch** out);
// Kind 1 appends an existing sketch as a page (a fresh id when its id is 0 or
// taken by another page); kind 2 appends it to the tool table, made when
// missing. The document takes the sketch over only on 0.
int32_t InsertPageOrTool(CoreDocument* document, int32_t kind, Sketch* sketch, void* view);
// Appends a copy of a menu description; 0 or 100.
int32_t StoreMenuBlob(CoreDocument* document, const void* data, int32_t size);
// Takes entry index out of the part and closes up. A page that is the front
// sketch stops being current; a page with objects or unsaved changes marks the
// document modified; with destroy the page is destroyed as well (otherwise the
// caller owns it). Tools go through the tool table.
void RemovePart(CoreDocument* document, int32_t part, int32_t index, bool destroy);

Sketch* GetPage(const CoreDocument* document, int32_t index);
// -1 when the document has no current page.
int32_t CurrentPageIndex(const CoreDocument* document);
// The page of that id, with its index in *index (-1 when none; may be null).
Sketch* FindPageById(const CoreDocument* document, int16_t id, int32_t* index);

// A page id that no page of the document has, drawn from the core's random
// generator, with bit 15 set.
int16_t NewPageId(const CoreDocument* document);
// True when another page of the document has the sketch's id.
bool IsPageIdTaken(const CoreDocument* document, const Sketch* sketch);

// Makes the page at the index current; 0 (an index out of range changes
// nothing).
int32_t GoToPage(CoreDocument* document, int32_t index);

// --- modified state --------------------------------------------------------------------
void SetDocumentModified(CoreDocument* document, bool modified);
// The flag, or a page whose undo position differs from its saved one, or a
// tool added or changed since the last save.
bool IsDocumentModified(const CoreDocument* document);
// Every page's current undo position becomes its saved one.
void MarkPagesSaved(CoreDocument* document);

}  // namespace vgp
