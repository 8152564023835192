// Switching the main window between its own menus and a document's, and the
// commands that come from them.

#include "app/frame/frame_menus.h"

#include <algorithm>

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/document/sketch_document.h"
#include "app/frame/core_commands.h"
#include "app/frame/help_link_items.h"
#include "app/frame/menu_builder.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/menu_resources.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr uint32_t kEditUndoCommand = 57643;
constexpr uint32_t kEditRedoCommand = 57644;
constexpr uint32_t kExitCommand = 57665;
constexpr uint32_t kCascadeCommand = 57650;
constexpr uint32_t kTileCommand = 57651;
constexpr uint16_t kConstructionActivity = 1;
constexpr unsigned kRefusalBeep = 0xFFFFFFFFu;

bool DocumentModified(Sketch* sketch) {
  const CVGPAppDoc* document = DocumentOfSketch(sketch);
  return document != nullptr && document->IsModified();
}

bool DocumentBoundToFile(Sketch* sketch) {
  const CVGPAppDoc* document = DocumentOfSketch(sketch);
  return document != nullptr && !document->PathName().isEmpty();
}

}  // namespace

std::span<const uint8_t> DocumentMenuDescription(const CVGPAppDoc* document) {
  const CoreDocument* core = document ? document->Core() : nullptr;
  if (core && core->menuCount > 0 && core->menus[0].data && core->menus[0].size > 0)
    return {core->menus[0].data, static_cast<size_t>(core->menus[0].size)};
  return BuiltInMenuDescription();
}

FrameMenus::FrameMenus(QMainWindow* frame, QMdiArea* workspace, std::function<void(uint32_t)> command)
    : frame_(frame), workspace_(workspace), command_(std::move(command)), frameMenus_(frame->menuBar()->actions()) {
  for (QAction* top : frameMenus_) {
    if (QMenu* menu = top->menu()) QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { OnInitMenu(); });
  }
  // Save and Close read the shell's documents.
  CommandStateSources documents;
  documents.documentModified = &DocumentModified;
  documents.documentBoundToFile = &DocumentBoundToFile;
  InstallCommandStateSources(documents);
  QPointer<QMainWindow> target(frame);
  const std::function<void(uint32_t)> run = command_;
  AddHelpLinks(frameMenus_);
  InstallShellCommandHandlers([target, run](uint32_t command) {
    if (!target) return;
    // Carried out once the core has returned from the command.
    QMetaObject::invokeMethod(
        target.data(),
        [target, run, command] {
          if (target && run) run(command);
        },
        Qt::QueuedConnection);
  });
}

void FrameMenus::AddHelpLinks(const QList<QAction*>& topLevel) { FillHelpLinks(FindHelpSubmenu(topLevel), command_); }

FrameMenus::~FrameMenus() {
  RemoveShellCommandHandlers();
  builder_.reset();
}

void FrameMenus::Show(const QList<QAction*>& actions) {
  QMenuBar* bar = frame_->menuBar();
  for (QAction* action : bar->actions()) bar->removeAction(action);
  bar->addActions(actions);
}

void FrameMenus::ShowDocumentMenus(CVGPAppDoc* document) {
  if (!builder_) {
    builder_ = std::make_unique<MenuBuilder>(frame_, command_);
    builder_->SetAboutToShowRoutine([this] { OnInitMenu(); });
  }
  const std::span<const uint8_t> wanted = DocumentMenuDescription(document);
  const std::vector<uint8_t>& installed = builder_->InstalledDescription();
  const bool same = installed.size() == wanted.size() && std::equal(wanted.begin(), wanted.end(), installed.begin());
  if (!same) {
    const int32_t result = builder_->InstallMenuDescription(wanted);
    // A description the builder refuses gives way to the built-in one.
    if ((result == kMenuBindingsRefused || result == kMenuMalformed) &&
        wanted.data() != BuiltInMenuDescription().data())
      builder_->InstallMenuDescription(BuiltInMenuDescription());
  }
  AddHelpLinks(builder_->TopLevelActions());
  Show(builder_->TopLevelActions());
  documentShown_ = true;
}

void FrameMenus::ShowFrameMenus() {
  Show(frameMenus_);
  documentShown_ = false;
}

bool FrameMenus::RunQuitCommand() {
  uint16_t slot = 0;
  if (!LookupBoundMenuItem(kQuitCommandRow, slot)) return false;
  ExecuteCoreCommand(slot);
  return true;
}

void FrameMenus::OnInitMenu() {
  const bool constructing = ActivityRunning(kConstructionActivity);
  StopActivitiesExcept(kKeepWhileRunningCommandRow);
  Sketch* front = FrontSketch();
  if (front == nullptr) return;
  if (constructing) {
    if (CVGPAppDoc* doc = DocumentOfSketch(front)) doc->InvalidateViews(false);
  }
  Sketch* previous = nullptr;
  SetCurrentSketch(front, &previous);
  SetShiftState(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
  FlushCommandStates();
  SetCurrentSketch(previous);
}

bool FrameMenus::OnCommand(uint32_t command) {
  if (command >= kFirstCoreItemCommand && command <= kLastCoreItemCommand) {
    ExecuteCoreCommand(static_cast<uint16_t>(command - kFirstCoreItemCommand));
    return true;
  }
  if (command >= kFirstTransformationCommand &&
      command < kFirstTransformationCommand + static_cast<uint32_t>(kMaxTransformationItems)) {
    // A numbered Transform item, or its Ctrl+digit, whatever the menus show.
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    const auto n = static_cast<int32_t>(command - kFirstTransformationCommand);
    if (n < CountCustomTransformations(CurrentSketch())) {
      ApplyCustomTransformation(n);
      Host().FlushDirtyRegion(false);
    }
    SetCurrentSketch(previous);
    return true;
  }
  switch (command) {
    case kEditUndoCommand:
    case kEditRedoCommand: {
      Sketch* previous = nullptr;
      SetCurrentSketch(FrontSketch(), &previous);
      const bool ran = ExecuteCommandRow(command == kEditUndoCommand ? kUndoCommandRow : kRedoCommandRow);
      SetCurrentSketch(previous);
      if (!ran) Platform().MessageBeep(kRefusalBeep);
      return true;
    }
    case kExitCommand:
      // Quitting through the core writes the preferences; without its item
      // the window closes as it would without the core.
      if (!RunQuitCommand()) frame_->close();
      return true;
    case kCascadeCommand:
      workspace_->cascadeSubWindows();
      return true;
    case kTileCommand:
      workspace_->tileSubWindows();
      return true;
    default:
      return false;
  }
}

}  // namespace vgp
