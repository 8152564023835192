#pragma once
// The dialogs the shell has, by the kind number the core asks for. The dialogs
// live above the platform layer, so they register here at start-up and the Qt
// host bridge looks them up; a kind nobody registered has no dialog, and asking
// for it answers false.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/bridge/host_bridge.h"

namespace vgp {

// Runs the dialog of one kind over the core's record; true when it ended with OK.
using DialogKindRunner = std::function<bool(int picking, DialogCompletion callback, void* record, int helpTopic)>;
// Runs the calculator with the caption of a mode; true when it ended with OK.
using CalculatorDialogRunner = std::function<bool(int helpTopic, int captionItem)>;

// An empty runner removes the kind again.
void RegisterDialogKind(int kind, DialogKindRunner runner);
// The runner of a kind, or nullptr when the kind has none.
const DialogKindRunner* FindDialogKind(int kind);

// Runs the naming dialog of a new custom transformation over the name; true
// on OK. The name comes back whatever the answer.
using TransformationNameRunner = std::function<bool(std::u16string& name)>;
void RegisterTransformationNameDialog(TransformationNameRunner runner);
const TransformationNameRunner* FindTransformationNameDialog();

void RegisterCalculatorDialog(CalculatorDialogRunner runner);
const CalculatorDialogRunner* FindCalculatorDialog();

// Shows the program's own message dialog with the buttons of the flags (1 OK,
// 2 Cancel, 4 Yes, 8 No) and Help when the topic is not 0; answers the flag of
// the button that closed it.
using ErrorMessageRunner =
    std::function<int(std::u16string_view caption, std::u16string_view text, int buttonFlags, int helpTopic)>;
void RegisterErrorMessageDialog(ErrorMessageRunner runner);
const ErrorMessageRunner* FindErrorMessageDialog();

// The name of a new custom tool, edited in place; true on OK. The name that
// comes back fits the core's buffer.
using ToolNameDialogRunner = std::function<bool(std::u16string& name)>;
void RegisterToolNameDialog(ToolNameDialogRunner runner);
const ToolNameDialogRunner* FindToolNameDialog();

// The address (mode 0) or exchange key (other modes) to open documents from,
// edited in place within the capacity (terminator included); true on OK.
using NetworkDialogRunner = std::function<bool(int mode, std::u16string& text, int helpTopic, size_t capacity)>;
void RegisterOpenFromNetworkDialog(NetworkDialogRunner runner);
const NetworkDialogRunner* FindOpenFromNetworkDialog();

}  // namespace vgp
