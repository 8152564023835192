#pragma once
// A custom-tools host for tests: the menus it is asked to show are kept, and
// the answers (the chosen item, the folder dialog, the keys held) come from
// what the test sets beforehand.

#include <deque>
#include <string>
#include <vector>

#include "platform/bridge/custom_tools_host.h"

namespace vgp::testing {

class RecordingToolsHost : public CustomToolsHost {
 public:
  std::deque<int32_t> menuAnswers;  // identifiers; an empty script answers 0
  std::vector<PopupMenuModel> menus;
  // The folder dialog: answered OK with the folder and flag while set.
  bool folderDialogAnswer = false;
  std::u16string folderAnswer;
  bool createAnswer = false;
  int folderDialogs = 0;
  uint32_t modifiers = 0;
  std::vector<std::pair<const CoreDocument*, std::u16string>> titles;

  int32_t TrackPopupMenu(const PopupMenuModel& menu) override;
  bool RunToolFolderDialog(const ToolFolderDialogTexts& texts, std::u16string& folder, bool& create) override;
  std::u16string DocumentTitle(const CoreDocument* document) override;
  uint32_t ModifierKeysDown() override { return modifiers; }
};

class ScopedRecordingToolsHost : public RecordingToolsHost {
 public:
  ScopedRecordingToolsHost() { InstallCustomToolsHost(this); }
  ~ScopedRecordingToolsHost() override { InstallCustomToolsHost(nullptr); }
  ScopedRecordingToolsHost(const ScopedRecordingToolsHost&) = delete;
  ScopedRecordingToolsHost& operator=(const ScopedRecordingToolsHost&) = delete;
};

}  // namespace vgp::testing
