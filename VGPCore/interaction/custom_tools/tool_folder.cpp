// The tool folder, its documents and the scan that finds them.

#include "VGPCore/interaction/custom_tools/tool_folder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "VGPCore/base/wide_strings.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/file_replace.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/document/streams/text_conversion.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/custom_tools/tool_table_operations.h"
#include "VGPCore/interaction/toolbox.h"
#include "VGPCore/text/captions/deferred_error_message.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/bridge/custom_tools_host.h"
#include "platform/services/directory_walk.h"
#include "platform/services/string_list_table.h"
#include "platform/services/support_files.h"

namespace vgp {

namespace {

// Keeps the list of tool tables found below the tool folder and runs the idle scan that fills it.
// ScheduleToolFolderScan queues ScanStep, which walks the folder and hands each ".vgp" file to
// AddToolFolderDocument; that moves the tool table out of the opened document into the list.
// Choosing or ignoring a folder stores the path, frees the list and only then starts a new scan,
// because a scan adds to the list and never empties it. The list, the scan state and the check box
// setting live in function-local statics.
constexpr int32_t kUtf8Encoding = 9;
// String list 28: the support files by pairs of names, the example tool
// document the second pair (its name in the support folder, then in the
// tool folder).
constexpr int kSupportFileList = 28;
constexpr int kExampleToolsSource = 2;
constexpr int kExampleToolsTarget = 3;
constexpr int kFolderList = 17;
constexpr int kSummaryTitle = 133;
constexpr int kSummaryNone = 134;
constexpr int kSummaryOne = 135;
constexpr int kSummarySeveral = 136;
constexpr int kDialogTitle = 129;
constexpr int kDialogPrompt = 130;
constexpr int kDialogCheck = 131;
constexpr int kDialogButton = 132;
constexpr int32_t kCreateFailedAsShown = 456;
constexpr int32_t kToolDocumentNotCreated = 207;
constexpr int32_t kScanPriority = 3;
constexpr size_t kSummaryCapacity = 512;
constexpr uint16_t kConstructionActivity = 1;

std::vector<ToolFolderDocument>& List() {
  static std::vector<ToolFolderDocument> list;
  return list;
}

// The task being queued and the walk being begun are separate states: started turns true only at
// the first step, so a newly queued scan reads the folder setting when it first runs.
struct ScanState {
  IdleTask task;
  DirectoryWalk walk;
  bool started = false;
  int32_t report = 0;
};
ScanState& Scan() {
  static ScanState state;
  return state;
}

bool& CreateToolDocumentsFlag() {
  static bool flag = false;
  return flag;
}

// Folds only the letters A to Z, which is enough for comparing with the extension.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EndsWithVgp(std::u16string_view text) {
  constexpr std::u16string_view kExtension = u".vgp";
  if (text.size() < kExtension.size()) return false;
  for (size_t i = 0; i < kExtension.size(); ++i) {
    if (Lower(text[text.size() - kExtension.size() + i]) != kExtension[i]) return false;
  }
  return true;
}

// Resets the walk but leaves the documents found so far in the list.
void EndScan() {
  ScanState& scan = Scan();
  IdleTask_Remove(&scan.task);
  EndDirectoryWalk(scan.walk);
  scan.started = false;
}

bool StartScan() {
  ScanState& scan = Scan();
  scan.started = true;
  const auto onFile = [](std::u16string_view path, std::u16string_view name, uint32_t) {
    // The walk goes on whatever became of the file, so a document that does not read is merely
    // skipped.
    if (IsToolDocumentPath(path)) AddToolFolderDocument(path, ToolDocumentDisplayName(name));
    return true;
  };
  if (!BeginDirectoryWalk(kToolFolderDepthLimit, onFile, scan.walk)) return false;
  const std::u16string root = ToolFolderPath();
  // With no folder chosen nothing is pushed, and the scan ends without having found a document.
  if (!root.empty()) PushWalkFolder(scan.walk, root);
  return true;
}

// With mode 0 one call takes a single step of the walk, and any other mode runs it to the end. The
// result is 1 while entries remain and 0 when the scan is over or could not begin.
int32_t ScanStep(IdleTask*, int32_t mode) {
  ScanState& scan = Scan();
  if (!scan.started && !StartScan()) {
    scan.started = false;
    return 0;
  }
  bool more = StepDirectoryWalk(scan.walk);
  while (more && mode != 0) more = StepDirectoryWalk(scan.walk);
  if (more) return 1;
  scan.started = false;
  if (scan.report) ShowToolFolderSummary();
  return 0;
}

// Copies the example tool document of the program's support files into the
// folder; a file of that name that exists already is the user's and is kept
// as it is. 0, or the copy's failure (455 the support file is missing).
int32_t CreateToolDocument(const std::u16string& folder) {
  std::u16string path = folder;
  if (!path.empty() && path.back() != u'/') path += u'/';
  path += kExampleToolsFileName;
  StreamHandle probe = 0;
  // Opening the file serves as the test for its existence; when it opens, it is closed again and
  // nothing is copied.
  if (Stream_OpenFile(path, probe) == kResultOk) {
    Stream_Close(probe, nullptr);
    return kResultOk;
  }
  const std::u16string source = GetListString(kSupportFileList, kExampleToolsSource);
  const std::u16string target = GetListString(kSupportFileList, kExampleToolsTarget);
  const std::optional<std::u16string> file = GetSupportFilePath(source);
  if (source.empty() || target.empty() || !file) return kSupportSourceMissing;
  return CopyFileIntoFolder(folder, *file, target);
}

}  // namespace

const std::vector<ToolFolderDocument>& ToolFolderDocuments() { return List(); }

// A path that is nothing but ".vgp" has 4 units and is refused, while "a.vgp" with 5 passes.
bool IsToolDocumentPath(std::u16string_view path) { return path.size() > 4 && EndsWithVgp(path); }

// Only the last extension goes: "Tools.v2.vgp" becomes "Tools.v2", and a name without a dot stays
// whole.
std::u16string ToolDocumentDisplayName(std::u16string_view fileName) {
  const size_t dot = fileName.rfind(u'.');
  return std::u16string(dot == std::u16string_view::npos ? fileName : fileName.substr(0, dot));
}

// The document is opened only to get at its tool table and is destroyed again in every case, with
// or without the table.
bool AddToolFolderDocument(std::u16string_view path, std::u16string_view name) {
  StreamHandle handle = 0;
  if (Stream_OpenFile(path, handle) != kResultOk) return false;
  CoreDocument* document = nullptr;
  DocumentReadOutcome outcome;
  const int32_t result = OpenDocumentFile(handle, nullptr, true, &document, outcome);
  Stream_Close(handle, nullptr);
  if (IsFailure(result) || !document) return false;
  ToolTable* table = document->toolTable;
  bool added = false;
  if (table && table->count > 0) {
    try {
      // The entry joins the list before the document lets go of the table. Should memory run out
      // here, the table still belongs to the document and goes with it; otherwise the null pointer
      // keeps CoreDocument_Destroy from freeing a table the list now owns.
      List().push_back(ToolFolderDocument{table, std::u16string(WideCutAtCharacter(name, kToolFolderNameLimit))});
      ClearToolTableOwner(table);
      document->toolTable = nullptr;
      added = true;
    } catch (const std::bad_alloc&) {
      added = false;
    }
  }
  CoreDocument_Destroy(document);
  return added;
}

bool CountToolFolderTools(int32_t* documents, int32_t* tools) {
  int32_t d = 0;
  int32_t t = 0;
  for (const ToolFolderDocument& entry : List()) {
    if (!entry.table || entry.table->count == 0) continue;
    ++d;
    t += entry.table->count;
  }
  if (documents) *documents = d;
  if (tools) *tools = t;
  return t > 0;
}

void ShowToolFolderSummary() {
  int32_t documents = 0;
  int32_t tools = 0;
  CountToolFolderTools(&documents, &tools);
  // The number of tools decides first: 0 tools take text 134, 5 tools in one document take 135,
  // and 5 tools in two documents take 136. The template gets the tools as its first argument and
  // the documents as its second.
  const int item = tools == 0 ? kSummaryNone : documents == 1 ? kSummaryOne : kSummarySeveral;
  TemplateArgument arguments[2];
  arguments[0].number = tools;
  arguments[1].number = documents;
  std::vector<char16_t> text(kSummaryCapacity, 0);
  ExpandTemplateText(text.data(), arguments, GetListString(kFolderList, item), 2, text.size());
  QueueDeferredError(GetListString(kFolderList, kSummaryTitle), text.data());
}

void FreeCustomToolsMenus() {
  std::vector<ToolFolderDocument>& list = List();
  ToolTable* applied = nullptr;
  GetCurrentTool(&applied, nullptr);
  bool forgotten = false;
  for (ToolFolderDocument& entry : list) {
    // The current tool must let go of its table before that is freed. The release stands left of
    // the "||" so that it runs even when forgotten is already true.
    if (entry.table && entry.table == applied) forgotten = ReleaseCurrentTool(entry.table) || forgotten;
    FreeToolTable(entry.table);
    entry.table = nullptr;
  }
  list.clear();
  if (forgotten && (CurrentTool() == kAppliedCustomTool || CurrentTool() == kCustomToolsTool)) LeaveCustomToolsEntry();
}

std::u16string ToolFolderPath() {
  const char* stored = GlobalPreferences().toolFolder;
  // The length is bounded by the field, so a setting that fills it without a closing zero is not
  // read past its end.
  const size_t length = strnlen(stored, sizeof GlobalPreferences().toolFolder);
  return ConvertTextToUtf16(reinterpret_cast<const uint8_t*>(stored), length, kUtf8Encoding, nullptr);
}

void SetToolFolderPath(std::u16string_view path) {
  const std::string bytes = ConvertTextFromUtf16(path, kUtf8Encoding, nullptr);
  char* stored = GlobalPreferences().toolFolder;
  const size_t capacity = sizeof GlobalPreferences().toolFolder;
  // A path that does not fit whole is no path at all.
  if (bytes.size() >= capacity) {
    std::memset(stored, 0, capacity);
    return;
  }
  // A path that gets here leaves at least one byte free, so clearing the whole field both ends the
  // text with a zero and removes the tail of a longer former path.
  std::memset(stored, 0, capacity);
  std::memcpy(stored, bytes.data(), bytes.size());
}

void ChooseToolFolder() {
  std::u16string folder = ToolFolderPath();
  bool create = CreateToolDocumentsFlag();
  ToolFolderDialogTexts texts;
  texts.title = GetListString(kFolderList, kDialogTitle);
  texts.prompt = GetListString(kFolderList, kDialogPrompt);
  texts.checkBox = GetListString(kFolderList, kDialogCheck);
  texts.button = GetListString(kFolderList, kDialogButton);
  // Cancelling leaves the setting, the check box state and the listed tools as they were.
  if (!ToolsHost().RunToolFolderDialog(texts, folder, create)) return;
  SetToolFolderPath(folder);
  CreateToolDocumentsFlag() = create;
  if (create && !folder.empty()) {
    // The example document is made before the scan is queued, so that the scan can find it.
    const int32_t made = CreateToolDocument(folder);
    // Failure 456 is shown to the user as 207; other failures are shown under their own code.
    if (IsFailure(made)) Error_Show(made == kCreateFailedAsShown ? kToolDocumentNotCreated : made, false);
  }
  StopActivity(kConstructionActivity);
  // The old tables go before the new scan is queued, or the former folder's tools would stay
  // listed beside the new ones.
  FreeCustomToolsMenus();
  ScheduleToolFolderScan(1);
}

void IgnoreToolFolder() {
  SetToolFolderPath(u"");
  StopActivity(kConstructionActivity);
  FreeCustomToolsMenus();
  // This scan has no folder to walk and shows no summary.
  ScheduleToolFolderScan(0);
}

// A scan under way is dropped and begun afresh. The list is not cleared here, so a caller that
// wants no duplicates frees it first.
void ScheduleToolFolderScan(int32_t report) {
  ScanState& scan = Scan();
  EndScan();
  scan.report = report;
  IdleTask_Add(&scan.task, &ScanStep, kScanPriority);
}

bool IsToolFolderScanScheduled() { return Scan().task.active != 0; }

void StopToolFolderScan() { EndScan(); }

void FinishToolFolderScan() {
  if (IsToolFolderScanScheduled()) IdleTask_RunNow(&Scan().task);
}

// Saves the tool to a memory stream and loads it back, so the copy is built from stored records
// and not from the original's pointers. A failure at any stage gives null.
Sketch* DuplicateToolSketch(Sketch* tool) {
  if (!tool) return nullptr;
  StreamHandle handle = 0;
  if (Stream_OpenMemory(0, true, handle) != kResultOk) return nullptr;
  if (IsFailure(SketchFile_SaveTool(handle, tool, kSaveCurrent))) {
    Stream_CloseMemory(handle);
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (Stream_TakeContents(handle, bytes) != kResultOk) {
    Stream_CloseMemory(handle);
    return nullptr;
  }
  StreamHandle reader = 0;
  if (Stream_OpenReadBuffer(std::move(bytes), reader) != kResultOk) return nullptr;
  // The load must be told the format the save used, hence the same kSaveCurrent in both.
  FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
  format.streamKind = 2;
  format.recordVersion = 4;
  Sketch* copy = nullptr;
  const int32_t result = SketchFile_Load(reader, format, nullptr, false, nullptr, &copy);
  Stream_CloseMemory(reader);
  return IsFailure(result) ? nullptr : copy;
}

}  // namespace vgp
