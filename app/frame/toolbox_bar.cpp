// The toolbox bar over the core's tools.

#include "app/frame/toolbox_bar.h"

#include <QAction>
#include <QActionGroup>
#include <array>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/current_tool.h"
#include "app/frame/resource_text.h"
#include "app/startup/idle_driver.h"

namespace vgp {

namespace {

// The tools of the bar in the toolbox's order.
constexpr std::array<int32_t, 13> kBarTools = {
    kMoveArrowTool, kRotateArrowTool,  kDilateArrowTool,      kPointTool,   kCompassTool,     kSegmentTool, kRayTool,
    kLineTool,      kPolygonEdgesTool, kPolygonWithEdgesTool, kPolygonTool, kInformationTool, kTextTool,
};
// The tips and names of the tools, one string per tool from the move arrow on:
// the status-bar tip, a line break, the name.
constexpr uint16_t kFirstToolString = 34008;

QString ToolStringPart(int32_t tool, int part) {
  const QStringList parts = ResourceQString(static_cast<uint16_t>(kFirstToolString + tool - 1)).split(u'\n');
  return part < parts.size() ? parts[part] : QString();
}

}  // namespace

QString ToolName(int32_t tool) { return ToolStringPart(tool, 1); }
QString ToolTip(int32_t tool) { return ToolStringPart(tool, 0); }

ToolboxBar::ToolboxBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("toolbox"));
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  group_ = new QActionGroup(this);
  group_->setExclusive(true);
  for (int32_t tool : kBarTools) {
    QAction* action = addAction(ToolName(tool));
    action->setStatusTip(ToolTip(tool));
    action->setCheckable(true);
    action->setData(tool);
    group_->addAction(action);
    connect(action, &QAction::triggered, this, [this, tool] {
      Sketch* previous = nullptr;
      SetCurrentSketch(FrontSketch(), &previous);
      SelectTool(tool);
      SetCurrentSketch(previous);
      ServiceCoreIdle(false);
      RefreshFromCurrentTool();
    });
  }
  RefreshFromCurrentTool();
}

void ToolboxBar::RefreshFromCurrentTool() {
  const int32_t current = CurrentTool();
  for (QAction* action : group_->actions()) action->setChecked(action->data().toInt() == current);
}

}  // namespace vgp
