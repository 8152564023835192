// Carrying out the main window's own commands.

#include "app/frame/commands/frame_command_router.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWhatsThis>
#include <QWidgetAction>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/links/help_links.h"
#include "VGPCore/interaction/commands/color_commands.h"
#include "VGPCore/interaction/commands/text_edit_keys.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/interaction/commands/text_style_command.h"
#include "VGPCore/interaction/keyboard/sketch_key_codes.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/interaction/properties/preferences_command.h"
#include "app/about/splash_window.h"
#include "app/document/sketch_document.h"
#include "app/frame/commands/frame_command_table.h"
#include "app/frame/commands/symbol_cell.h"
#include "app/frame/commands/text_style_commands.h"
#include "app/frame/frame_bars.h"
#include "app/frame/main_frame.h"
#include "app/frame/menu_builder.h"
#include "app/frame/toolbox/tool_commands.h"
#include "app/print/print_commands.h"
#include "app/print/print_dialogs.h"
#include "app/startup/idle_driver.h"
#include "app/view/sketch_frame.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Carries out the main window's commands: an id is turned into a kind by FrameCommandOf, and one
// switch either does the work or hands it to the code responsible. The answer says whether the id
// was recognised, not whether anything happened, so a known command with no sketch or document to
// act on still counts as handled. The math bar, the motion controller and the symbol button are
// reached through callbacks set from outside, each tested before use. The symbol pop-up can be run
// by command or called directly.
constexpr int kHelpLinkList = 21;
constexpr int kReferenceItem = 1;
constexpr int kHelpMenuList = 22;

// Delete and Backspace are shortcuts of the window, so that they reach the
// sketch whatever has the focus; a field being typed in still gets its key.
void RunDeleteKey(bool backspace) {
  // With no focus widget the casts all give null, and the key goes on to the sketch.
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus)) {
    const int key = backspace ? Qt::Key_Backspace : Qt::Key_Delete;
    // The shortcut has used up the real key, so a press and release pair is made for the field.
    // sendEvent delivers at once and does not take ownership, which is why the events can live on
    // the stack. Modifiers held by the user are not passed on.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QApplication::sendEvent(focus, &release);
    return;
  }
  // In a text edit the key edits; otherwise the selection is deleted.
  HandleSketchKey(false, backspace ? kSketchKeyBackspace : kSketchKeyDelete);
  ServiceCoreIdle(false);
}

}  // namespace

// Asks the window system for the keys down at this moment; keyboardModifiers() would give the
// state as of the last events received.
bool ShiftHeld() { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }

FrameCommandRouter::FrameCommandRouter(CMainFrame* frame) : frame_(frame) {}

bool FrameCommandRouter::Run(uint32_t command) {
  const FrameCommand kind = FrameCommandOf(command);
  switch (kind) {
    case FrameCommand::kNone:
      return false;
    case FrameCommand::kPreferences: {
      FrontSketchScope scope;
      RunPreferencesDialog(ShiftHeld());
      return true;
    }
    case FrameCommand::kColour: {
      FrontSketchScope scope;
      if (CurrentSketch() == nullptr) return true;
      // The command's distance from the first colour command is the table index. FrameCommandOf
      // has already limited the id to the sixteen colour commands, so no range check follows here.
      ApplyTextColour(CustomColorTable()[command - kFirstColorCommand], ShiftHeld());
      return true;
    }
    case FrameCommand::kAccent: {
      FrontSketchScope scope;
      // Accents apply only while a text edit is open; otherwise the command is accepted and does
      // nothing.
      if (TextStyleEditOpen()) ApplyTextStyleField(AccentOfCommand(command), kStyleDecoration, ShiftHeld());
      return true;
    }
    case FrameCommand::kMathInsert: {
      FrontSketchScope scope;
      SendTextEditKey(MathInsertCode(command), ShiftHeld());
      return true;
    }
    case FrameCommand::kSymbolPopup:
      ShowSymbolPopup();
      return true;
    case FrameCommand::kSelectTool: {
      FrameBars* bars = FrameBarsOf(frame_);
      OnSelectTool(bars ? bars->Toolbox() : nullptr, command);
      return true;
    }
    case FrameCommand::kMathBar:
      // Calling an empty std::function throws, so a toggle that was not set is skipped.
      if (mathBarToggle_) mathBarToggle_();
      return true;
    case FrameCommand::kMotion:
      if (motionHandler_) motionHandler_(command);
      return true;
    case FrameCommand::kHelpReference:
      OpenHelpTopicUrl(GetListString(kHelpLinkList, kReferenceItem));
      return true;
    case FrameCommand::kContextHelp:
      QWhatsThis::enterWhatsThisMode();
      return true;
    case FrameCommand::kHelpLink: {
      const int n = static_cast<int>(command - kFirstHelpLinkCommand);
      // Links are the odd items of the list: the first link command has n = 0 and reads item 1,
      // the third has n = 2 and reads item 5.
      OpenHelpTopicUrl(GetListString(kHelpMenuList, 2 * n + 1));
      return true;
    }
    case FrameCommand::kTextStyle:
      RunTextStyleCommand(command, ShiftHeld());
      return true;
    case FrameCommand::kTextStyleDialog: {
      FrontSketchScope scope;
      if (CurrentSketch() != nullptr) Command_TextStyle(0);
      return true;
    }
    case FrameCommand::kFont:
      // A command beyond the font list is ignored.
      RunFontMenuCommand(command, ShiftHeld());
      return true;
    case FrameCommand::kStopAllMotions:
      Command_StopAllSketchesExecute(0);
      return true;
    case FrameCommand::kExportWebPage:
      if (CVGPAppDoc* document = frame_->ActiveDocument()) {
        // The save kind travels on the document and is not an argument of DoSave, so it is set
        // before the call.
        document->saveKind = kSaveKindWebPage;
        frame_->DoSave(document, QString(), true);
      }
      return true;
    case FrameCommand::kPrintSetup:
      RunPrintSetup(frame_);
      return true;
    case FrameCommand::kPrint: {
      CChildFrame* child = frame_->ActiveChildFrame();
      // Without an active child window the print code is called with a null view.
      OnFilePrint(child ? child->View() : nullptr, frame_);
      return true;
    }
    case FrameCommand::kPrintPreview: {
      CChildFrame* child = frame_->ActiveChildFrame();
      OnFilePrintPreview(child ? child->View() : nullptr, frame_);
      return true;
    }
    case FrameCommand::kSendMail:
      // Sending a document by mail is left to the desktop's own tools.
      return true;
    case FrameCommand::kAbout:
      ShowSplash(frame_, kSplashAboutMode);
      return true;
    case FrameCommand::kDeleteKey:
      // Two ids share this kind; whichever is not the Backspace command counts as Delete.
      RunDeleteKey(command == kBackspaceKeyCommand);
      return true;
  }
  // Reached only by a kind that has no case above, since each case returns. Leaving out a default
  // lets compilers warn about an enumerator that was forgotten.
  return false;
}

int32_t FrameCommandRouter::ShowSymbolPopup() {
  QMenu menu(frame_);
  auto* grid = new QWidget(&menu);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  // Stays 0 when the menu is closed without a choice.
  int32_t chosen = 0;
  for (size_t i = 0; i < kOtherSymbols.size(); ++i) {
    const int16_t code = kOtherSymbols[i];
    auto* button = new SymbolCell(code, grid);
    // The menu and chosen are captured by reference, which holds because exec() below does not
    // return until the menu has closed. The code is captured by value, as it changes with each
    // turn of the loop.
    QObject::connect(button, &QToolButton::clicked, &menu, [&menu, &chosen, code] {
      chosen = code;
      // A click on a button inside a widget action does not close the menu by itself.
      menu.close();
    });
    // Eight to a column, the columns side by side.
    layout->addWidget(button, static_cast<int>(i) % kSymbolsPerColumn, static_cast<int>(i) / kSymbolsPerColumn);
  }
  auto* action = new QWidgetAction(&menu);
  // The action takes ownership of the grid, and the menu, as the action's parent, destroys the
  // action.
  action->setDefaultWidget(grid);
  menu.addAction(action);
  QWidget* anchor = symbolAnchor_ ? symbolAnchor_() : nullptr;
  // Opens at the anchor's lower left corner, or at the pointer when there is no anchor.
  const QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos();
  menu.exec(at);
  if (chosen != 0) {
    // Opened only after the pop-up has closed, so the scope is not held while the menu runs its
    // own event loop.
    FrontSketchScope scope;
    // The base is added only to what is sent; the caller gets the plain code. Shift is read after
    // the choice, not when the pop-up opened.
    SendTextEditKey(chosen | kInsertSymbolBase, ShiftHeld());
  }
  return chosen;
}

}  // namespace vgp
