// Running the document options over the front document.

#include "VGPCore/interaction/document_options/document_options_command.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/document_options/page_list_snapshot.h"
#include "VGPCore/interaction/document_options/tool_list.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

bool RunDocumentOptionsDialog(int32_t fromCommand) {
  CoreDocument* document = FrontDocument();
  if (!document || !TakePageSnapshot(document)) return false;
  if (!BuildToolList(document)) {
    ForgetPageSnapshot();
    return false;
  }
  if (IsScriptPlaying()) StopScriptPlayback(true, false, false);
  DocumentOptionsRecord record;
  record.initialView = 0;
  record.fromCommand = -fromCommand;
  const bool ok = Host().RunDialogOfKind(0, nullptr, kDialogDocumentOptions, &record, kDocumentOptionsHelpTopic);
  // The tools follow the dialog's answer even when a question at OK took
  // the page changes back.
  bool kept = false;
  if (ok) {
    kept = CommitPageSnapshot();
    if (const int32_t result = CommitToolList(); result != 0) Error_Show(result, false);
  } else {
    RollBackPageSnapshot();
    RollBackToolList();
  }
  return kept;
}

void Command_DocumentOptions(int32_t) { RunDocumentOptionsDialog(1); }

}  // namespace vgp
