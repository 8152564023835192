#pragma once
// The toolbox: one button per tool of the core, the current tool checked.
// Choosing a button makes its tool the core's current tool.

#include <QToolBar>
#include <cstdint>

class QActionGroup;

namespace vgp {

class ToolboxBar final : public QToolBar {
  Q_OBJECT
 public:
  explicit ToolboxBar(QWidget* parent = nullptr);

  // Checks the button of the core's current tool.
  void RefreshFromCurrentTool();

 private:
  QActionGroup* group_ = nullptr;
};

// The tool's name and its status-bar tip, from the resources.
QString ToolName(int32_t tool);
QString ToolTip(int32_t tool);

}  // namespace vgp
