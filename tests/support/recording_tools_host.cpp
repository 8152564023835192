// The recording custom-tools host.

#include "support/recording_tools_host.h"

namespace vgp::testing {

// Plays back answers the test queued and keeps what it was asked: each menu shown uses up one
// answer from the front.
int32_t RecordingToolsHost::TrackPopupMenu(const PopupMenuModel& menu) {
  menus.push_back(menu);
  if (menuAnswers.empty()) return 0;
  const int32_t answer = menuAnswers.front();
  menuAnswers.pop_front();
  return answer;
}

bool RecordingToolsHost::RunToolFolderDialog(const ToolFolderDialogTexts&, std::u16string& folder, bool& create) {
  ++folderDialogs;
  if (!folderDialogAnswer) return false;
  // Written only on an OK answer; a cancelled dialog leaves the caller's folder and flag
  // untouched.
  folder = folderAnswer;
  create = createAnswer;
  return true;
}

std::u16string RecordingToolsHost::DocumentTitle(const CoreDocument* document) {
  for (const auto& [known, title] : titles) {
    if (known == document) return title;
  }
  return {};
}

}  // namespace vgp::testing
