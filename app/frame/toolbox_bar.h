#pragma once
// The toolbox: a vertical bar of 47 x 47-pixel buttons, one per top-level
// entry of the toolbox description installed in the core. A group's button
// shows the group's current tool with a drop-down mark and offers the
// group's other tools when held; the button of the core's current entry is
// checked, also when the core changes it (Escape, the keyboard).

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/frame/image_list_toolbar.h"

class QAction;
class QToolButton;

namespace vgp {

class ToolDropDown;

// The command of a tool's button is this plus the tool.
inline constexpr uint32_t kToolCommandBase = 34007;

class VGPToolBar final : public CImageListToolBar {
  Q_OBJECT
 public:
  explicit VGPToolBar(QWidget* parent = nullptr);

  // False when the button images could not be made; the frame does not start then.
  bool IsCreated() const { return created_; }

  // Rebuilds the buttons from the core's installed toolbox.
  void BuildToolboxButtons();
  // The core's refresh request: handled once on the next pass of the event
  // loop, however many requests arrive before it.
  void RequestToolboxRefresh();
  // Makes the button of the tool's entry show the tool and checks the
  // button of the core's current entry.
  void RefreshToolButton(int32_t tool);

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  QAction* ButtonAction(int index) const;
  QToolButton* Button(int index) const;
  // The tool a button shows now; 0 for an index outside the bar.
  int32_t ButtonTool(int index) const;
  // Whether the button offers more than its own tool when held.
  bool ButtonHasDropDown(int index) const;

  // How a chosen button's command (34007 + tool) reaches the frame; without
  // one the bar carries it out itself.
  void SetCommandHandler(std::function<void(uint32_t)> handler) { command_ = std::move(handler); }
  ToolDropDown* DropDown() const { return dropDown_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The high-contrast list gets its drop-down marks in the palette's colour,
  // and every button shows its tool from the list shown now.
  void ImageListsApplied() override;

 private:
  struct ToolButton {
    QAction* action = nullptr;
    int32_t tool = 0;
    bool dropDown = false;
  };

  void ShowToolOnButton(ToolButton& button, int32_t tool);
  void CheckCurrentEntry();

  std::vector<ToolButton> buttons_;
  std::function<void(uint32_t)> command_;
  ToolDropDown* dropDown_ = nullptr;
  bool created_ = false;
  bool refreshPending_ = false;
};

// Where a tool's button is: its index on the bar and the tool's toolbox
// position. False when the tool is not in the toolbox.
bool FindToolButton(int32_t tool, int& buttonIndex, uint16_t& group, uint16_t& entry);
// Makes the toolbox entry that holds the tool current; nothing for a tool the
// toolbox lacks. The custom-tools button brings back the custom tool that was
// current last (the default tool when it cannot be armed again).
void SelectToolByType(int32_t tool);
// Selects a toolbox position with the front sketch current, unless it already is the current one.
void SelectToolboxEntryIfChanged(uint16_t entry, uint16_t group);

// The tool's tooltip (its name) and its status-bar prompt, from the resources.
QString ToolButtonTip(int32_t tool);
QString ToolPrompt(int32_t tool);
// The resource path of the tool's image; empty for a number that is no tool.
QString ToolImageSource(int32_t tool, bool highContrast = false);

}  // namespace vgp
