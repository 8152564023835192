// The toolbox bar over the core's toolbox description and current tool.

#include "app/frame/toolbox_bar.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <array>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/toolbox.h"
#include "app/frame/resource_text.h"
#include "app/frame/toolbox/tool_commands.h"
#include "app/frame/toolbox/tool_drop_down.h"
#include "app/startup/idle_driver.h"

// The compiled-in images live in a static library, whose registration the
// linker would drop unless something names it.
static void InitToolboxResources() { Q_INIT_RESOURCE(toolbox); }

namespace vgp {

namespace {

constexpr QSize kButtonSize(47, 47);
constexpr QSize kImageSize(40, 40);
// Tools 1 to 17, two images each: the plain button, and the button with a drop-down mark.
constexpr int kToolCount = 17;
// The toolbox bar's command update group, which the "toolbox" menu item's check mark follows.
constexpr int32_t kToolboxCommandGroup = 9;

// The image of each tool, by ToolId from 1; tool 15 does not exist.
constexpr std::array<const char*, kToolCount> kToolImages = {
    "move_arrow",    "rotate_arrow",
    "dilate_arrow",  "point",
    "compass",       "segment",
    "ray",           "line",
    "polygon_edges", "polygon_with_edges",
    "polygon",       "information",
    "text",          "custom_tools",
    nullptr,         "applied_custom_tool",
    "marker",
};

// The tips and names of the tools, one string per tool from the move arrow on:
// the status-bar prompt, a line break, the name shown as the tooltip.
QString ToolStringPart(int32_t tool, int part) {
  if (tool < 1 || tool > kToolCount) return {};
  // Part 0 is the prompt and part 1 the name; a text without a line break has no part 1 and gives
  // an empty tip.
  const QStringList parts = ResourceQString(static_cast<uint16_t>(kToolCommandBase + tool)).split(u'\n');
  return part < parts.size() ? parts[part] : QString();
}

// Tool 1 has images 0 and 1, tool 17 has 32 and 33. The constructor has to list its image sources
// in this same order.
int PlainImage(int32_t tool) { return 2 * tool - 2; }
int DropDownImage(int32_t tool) { return 2 * tool - 1; }

// Draws a filled triangle in the bottom-right corner, with sides of 8: for 40 x 40 its corners are
// (32, 40), (40, 40) and (40, 32). Painting on a copy leaves the caller's image unmarked.
QPixmap WithDropDownMark(const QPixmap& image, QSize size, const QColor& colour) {
  QPixmap marked = image;
  QPainter painter(&marked);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width();
  const qreal h = size.height();
  QPainterPath mark;
  mark.moveTo(w - 8, h);
  mark.lineTo(w, h);
  mark.lineTo(w, h - 8);
  mark.closeSubpath();
  painter.fillPath(mark, colour);
  return marked;
}

// Makes the front sketch current for the length of the call and then puts the previous one back.
// The work is a plain function pointer, so a lambda given here cannot capture and gets its two
// values as arguments.
void RunWithFrontSketch(void (*work)(uint16_t, uint16_t), uint16_t a, uint16_t b) {
  Sketch* previous = nullptr;
  SetCurrentSketch(FrontSketch(), &previous);
  work(a, b);
  SetCurrentSketch(previous);
}

}  // namespace

QString ToolButtonTip(int32_t tool) { return ToolStringPart(tool, 1); }
QString ToolPrompt(int32_t tool) { return ToolStringPart(tool, 0); }

QString ToolImageSource(int32_t tool, bool highContrast) {
  // The range is tested before the table is indexed. An empty answer means the tool has no image,
  // and callers skip such tools.
  if (tool < 1 || tool > kToolCount || kToolImages[static_cast<size_t>(tool - 1)] == nullptr) return {};
  const QLatin1String name(kToolImages[static_cast<size_t>(tool - 1)]);
  return highContrast ? QStringLiteral(":/toolbox/high_contrast/%1.svg").arg(name)
                      : QStringLiteral(":/toolbox/%1.svg").arg(name);
}

bool FindToolButton(int32_t tool, int& buttonIndex, uint16_t& group, uint16_t& entry) {
  if (!FindToolboxTool(tool, 0, group, entry)) return false;
  // A tool in group 0 stands on the bar itself and its entry is its position; otherwise the
  // group's position counts. Entry 3 of group 2 is on button 1, and a top-level tool at position 4
  // is button 3. On failure buttonIndex is left untouched.
  buttonIndex = (group == 0 ? entry : group) - 1;
  return true;
}

// Takes the entry before the group, the reverse of GetCurrentToolboxEntry and SelectToolboxEntry;
// swapped arguments would compile without complaint.
void SelectToolboxEntryIfChanged(uint16_t entry, uint16_t group) {
  uint16_t currentGroup = 0;
  uint16_t currentEntry = 0;
  GetCurrentToolboxEntry(currentGroup, currentEntry);
  if (currentGroup == group && currentEntry == entry) return;
  RunWithFrontSketch([](uint16_t g, uint16_t e) { SelectToolboxEntry(g, e, false); }, group, entry);
}

void SelectToolByType(int32_t tool) {
  if (tool == kAppliedCustomTool) return;
  uint16_t group = 0;
  uint16_t entry = 0;
  if (!FindToolboxTool(tool, 0, group, entry)) return;
  if (tool == kCustomToolsTool) {
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    // When a remembered custom tool is taken up again, the toolbox entry is not selected here;
    // otherwise the custom-tools entry is selected like any other.
    const bool remembered = ReselectCurrentCustomTool();
    SetCurrentSketch(previous);
    if (remembered) return;
  }
  SelectToolboxEntryIfChanged(entry, group);
}

VGPToolBar::VGPToolBar(QWidget* parent) : CImageListToolBar(parent) {
  InitToolboxResources();
  // Has to exist before BuildToolboxButtons, which hands it the drop-down buttons to watch.
  dropDown_ = new ToolDropDown(this);
  setObjectName(QStringLiteral("toolbox"));
  setOrientation(Qt::Vertical);
  setAllowedAreas(Qt::AllToolBarAreas);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  std::vector<QString> sources;
  std::vector<QString> highContrastSources;
  for (int32_t tool = 1; tool <= kToolCount; ++tool) {
    for (int image = 0; image < 2; ++image) {
      // The tool without an image still adds its two empty names, which keeps the later tools at
      // the indexes PlainImage and DropDownImage compute.
      sources.push_back(ToolImageSource(tool, false));
      highContrastSources.push_back(ToolImageSource(tool, true));
    }
  }
  created_ = CreateImageLists(kImageSize, sources, kButtonSize, highContrastSources);
  // With created_ false, BuildToolboxButtons leaves the bar empty.
  if (!created_) return;
  // The normal list's marks once; the high-contrast list's whenever it is
  // mapped to the palette again (ImageListsApplied).
  for (int32_t tool = 1; tool <= kToolCount; ++tool) {
    if (ToolImageSource(tool, false).isEmpty()) continue;
    // Rendered at the pixel ratio of the images already in the list, so the marked image is as
    // sharp as the plain one.
    const QPixmap plain = RenderSvgImage(ToolImageSource(tool, false), kImageSize, Image(0).devicePixelRatio());
    ReplaceImage(DropDownImage(tool), WithDropDownMark(plain, kImageSize, QColor(0x1b, 0x26, 0x31)));
  }
}

void VGPToolBar::ImageListsApplied() {
  if (HighContrast()) {
    for (int32_t tool = 1; tool <= kToolCount; ++tool) {
      if (ToolImageSource(tool, true).isEmpty()) continue;
      ReplaceHighContrastImage(DropDownImage(tool),
                               WithDropDownMark(Image(PlainImage(tool)), kImageSize, MarkColour()));
    }
  }
  // The actions hold icons made from the earlier images, so each button is given its icon again
  // from the current list.
  for (ToolButton& button : buttons_) ShowToolOnButton(button, button.tool);
}

QAction* VGPToolBar::ButtonAction(int index) const {
  return index >= 0 && index < ButtonCount() ? buttons_[static_cast<size_t>(index)].action : nullptr;
}

QToolButton* VGPToolBar::Button(int index) const {
  QAction* action = ButtonAction(index);
  // Null for an index out of range, and also while the bar has made no tool button for the action.
  return action ? qobject_cast<QToolButton*>(widgetForAction(action)) : nullptr;
}

// Answers 0 for an index without a button; tools count from 1, so 0 cannot be mistaken for one.
int32_t VGPToolBar::ButtonTool(int index) const {
  return index >= 0 && index < ButtonCount() ? buttons_[static_cast<size_t>(index)].tool : 0;
}

bool VGPToolBar::ButtonHasDropDown(int index) const {
  return index >= 0 && index < ButtonCount() && buttons_[static_cast<size_t>(index)].dropDown;
}

// Changes the button's tool together with its action's command, icon and texts, so that what is
// shown and what a click sends stay in step.
void VGPToolBar::ShowToolOnButton(ToolButton& button, int32_t tool) {
  button.tool = tool;
  QAction* action = button.action;
  action->setData(static_cast<uint32_t>(kToolCommandBase + tool));
  action->setIcon(QIcon(Image(button.dropDown ? DropDownImage(tool) : PlainImage(tool))));
  action->setToolTip(ToolButtonTip(tool));
  action->setStatusTip(ToolPrompt(tool));
  action->setText(ToolButtonTip(tool));
}

void VGPToolBar::BuildToolboxButtons() {
  // Deleting an action also takes it off the bar and drops its triggered connection, so rebuilding
  // does not leave old handlers behind.
  for (ToolButton& button : buttons_) delete button.action;
  buttons_.clear();
  if (!created_) return;
  // Positions are taken from 1 up to the first one that has no entries, which ends the bar.
  for (int32_t top = 1; CountToolboxGroupEntries(top) > 0; ++top) {
    int32_t tool = 0;
    bool isGroup = false;
    GetToolboxEntry(tool, top, 0, isGroup);
    if (isGroup) {
      // A group's button starts with the group's first tool.
      bool nested = false;
      GetToolboxEntry(tool, top, 1, nested);
    }
    ToolButton button;
    button.action = new QAction(this);
    button.action->setCheckable(true);
    // Set before ShowToolOnButton, which picks the plain or the marked image by it.
    button.dropDown = isGroup || tool == kCustomToolsTool;
    ShowToolOnButton(button, tool);
    addAction(button.action);
    const int index = static_cast<int>(buttons_.size());
    buttons_.push_back(button);
    // Button looks the index up in buttons_ and needs the widget made by addAction, so both steps
    // have to come first.
    if (QToolButton* widget = Button(index)) {
      widget->setFixedSize(kButtonSize);
      widget->setFocusPolicy(Qt::NoFocus);
      // Held down, a group's button offers the group's tools and the
      // custom-tools button its menu.
      if (button.dropDown) dropDown_->Watch(widget, index);
    }
    connect(button.action, &QAction::triggered, this, [this, index] {
      // The tool is read at the click, through the captured index, because a group's button
      // changes its tool as entries are chosen.
      const uint32_t command = kToolCommandBase + static_cast<uint32_t>(ButtonTool(index));
      if (command_) {
        command_(command);
      } else {
        OnSelectTool(this, command);
      }
      ServiceCoreIdle(false);
      // A checkable action flips its own check mark when triggered; this sets the marks back to
      // the toolbox's real current entry.
      RefreshToolButton(CurrentTool());
    });
  }
  CheckCurrentEntry();
}

void VGPToolBar::RequestToolboxRefresh() {
  // Several requests before the event loop runs again share one refresh.
  if (refreshPending_) return;
  refreshPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the work, so a request made during the refresh queues another one instead
        // of being lost.
        refreshPending_ = false;
        RefreshToolButton(CurrentTool());
        update();
      },
      Qt::QueuedConnection);
}

void VGPToolBar::RefreshToolButton(int32_t tool) {
  int index = -1;
  uint16_t group = 0;
  uint16_t entry = 0;
  // A tool without a button changes no button, but the check marks below are still brought up to
  // date.
  if (FindToolButton(tool, index, group, entry) && index < ButtonCount()) {
    ShowToolOnButton(buttons_[static_cast<size_t>(index)], tool);
  }
  CheckCurrentEntry();
}

void VGPToolBar::CheckCurrentEntry() {
  for (int i = 0; i < ButtonCount(); ++i) {
    int32_t tool = 0;
    bool isGroup = false;
    // The returned value is the check mark, asked of entry 0 at the button's position (index + 1);
    // the tool and group flag written along with it are not used.
    const bool current = GetToolboxEntry(tool, i + 1, 0, isGroup);
    QAction* action = buttons_[static_cast<size_t>(i)].action;
    action->setChecked(current);
    // A button's command is available while the toolbox still has its tool.
    const uint32_t command = kToolCommandBase + static_cast<uint32_t>(ButtonTool(i));
    action->setEnabled(OnUpdateSelectTool(this, command).enabled);
  }
}

// Showing and hiding both alter the bar's visibility, so each handler marks the group, after the
// base class has dealt with the event.
void VGPToolBar::showEvent(QShowEvent* event) {
  CImageListToolBar::showEvent(event);
  MarkCommandGroupDirty(kToolboxCommandGroup);
}

void VGPToolBar::hideEvent(QHideEvent* event) {
  CImageListToolBar::hideEvent(event);
  MarkCommandGroupDirty(kToolboxCommandGroup);
}

}  // namespace vgp
