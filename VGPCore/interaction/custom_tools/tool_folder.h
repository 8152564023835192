#pragma once
// The tool folder: documents whose custom tools every sketch is offered. A
// scan, run as an idle task one directory entry per pass, finds the ".vgp"
// files below the folder (five levels deep) and reads their tool tables.
// Tool-folder documents are untrusted: one that fails to read is skipped.
//
// On Linux there is no default tool folder: it is empty until the user
// chooses one or the command line names one (option "t").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vgp {

struct Sketch;
struct ToolTable;

struct ToolFolderDocument {
  ToolTable* table = nullptr;  // owned
  std::u16string name;         // at most 35 units, cut on a character boundary
};

inline constexpr size_t kToolFolderNameLimit = 35;
inline constexpr int32_t kToolFolderDepthLimit = 5;
// The file a new tool folder receives when the user asks for tool documents.
inline constexpr std::u16string_view kExampleToolsFileName = u"Example Tools.vgp";

const std::vector<ToolFolderDocument>& ToolFolderDocuments();

// Reads the document's tools; a document with at least one tool joins the
// list under the name. False when it does not read or holds no tool.
bool AddToolFolderDocument(std::u16string_view path, std::u16string_view name);
// Whether any tool is in the folder's documents; the counts when asked.
bool CountToolFolderTools(int32_t* documents, int32_t* tools);
// The deferred message that says what the folder holds.
void ShowToolFolderSummary();
// Frees the list; an applied custom tool from it is forgotten (the toolbox
// falls back to its default tool when the custom-tools entry is current).
void FreeCustomToolsMenus();

// The folder setting (UTF-8 in the preferences) as text.
std::u16string ToolFolderPath();
void SetToolFolderPath(std::u16string_view path);

// Asks for a folder; on OK stores it, creates the tool document when asked
// (an existing file of that name is kept), and scans the folder again.
void ChooseToolFolder();
// Forgets the folder and its tools.
void IgnoreToolFolder();

// Whether a walked file is a tool document: longer than 4 units and ending
// in ".vgp" in any case; its display name is the file name without its last
// extension.
bool IsToolDocumentPath(std::u16string_view path);
std::u16string ToolDocumentDisplayName(std::u16string_view fileName);

// (Re)starts the background scan; with report set the summary is shown at
// its end.
void ScheduleToolFolderScan(int32_t report);
bool IsToolFolderScanScheduled();
// Runs the scan under way to its end.
void FinishToolFolderScan();
// Drops the scan under way (the end of the program).
void StopToolFolderScan();

// A copy of a tool sketch through its stream; null when it cannot be made.
Sketch* DuplicateToolSketch(Sketch* tool);

}  // namespace vgp
