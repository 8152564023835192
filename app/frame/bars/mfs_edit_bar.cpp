// The math-notation bar's buttons.

#include "app/frame/bars/mfs_edit_bar.h"

#include <QAction>
#include <QMoveEvent>
#include <QToolButton>
#include <array>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/commands/text_edit_keys.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/interaction/commands/text_style_command.h"
#include "app/frame/commands/frame_command_table.h"
#include "app/frame/main_frame.h"
#include "app/frame/resource_text.h"

// Builds the row of notation buttons from one table, passes a press on as a command number through
// the callback given at construction, and matches the buttons to the open text edit. An action
// carries its command as data, which is how RefreshStates and ButtonOf find it again. Nothing here
// changes the text: the owner acts on the command and has to call RefreshStates for the buttons to
// follow.
static void InitMathBarResources() { Q_INIT_RESOURCE(bars); }

namespace vgp {

namespace {

constexpr uint16_t kMathBarTitle = 1205;
constexpr QSize kImageSize(24, 24);
constexpr QSize kButtonSize(31, 30);

struct MathButton {
  uint32_t command;  // 0: a separator
  const char* image;
};

constexpr std::array<MathButton, 20> kButtons = {{
    {32800, "accent_segment"},
    {32801, "accent_ray"},
    {32802, "accent_line"},
    {32803, "accent_arc"},
    {0, nullptr},
    {32804, "fraction"},
    {32805, "root"},
    {32806, "superscript"},
    {32807, "subscript"},
    {0, nullptr},
    {32808, "parentheses"},
    {32809, "brackets"},
    {32810, "braces"},
    {32811, "absolute_value"},
    {0, nullptr},
    {32812, "angle"},
    {32815, "degree"},
    {32813, "pi"},
    {32814, "congruent"},
    {32819, "symbols"},
}};

}  // namespace

CMfsEditBar::CMfsEditBar(QWidget* parent, std::function<void(uint32_t)> command)
    : CImageListToolBar(parent), command_(std::move(command)) {
  InitMathBarResources();
  setObjectName(QStringLiteral("mathBar"));
  setWindowTitle(ResourceQString(kMathBarTitle));
  std::vector<QString> images;
  // Separators put in an empty name so that image and table indices stay equal: the fraction entry
  // is number 5 in both, after four accents and a separator.
  for (const MathButton& button : kButtons)
    images.push_back(button.image ? QStringLiteral(":/bars/%1.svg").arg(QLatin1String(button.image)) : QString());
  // On failure the bar stays without buttons and created_ stays false.
  if (!CreateImageLists(kImageSize, images, kButtonSize)) return;
  for (size_t i = 0; i < kButtons.size(); ++i) {
    const uint32_t id = kButtons[i].command;
    if (id == 0) {
      addSeparator();
      continue;
    }
    const QString text = ResourceQString(static_cast<uint16_t>(id));
    QAction* action = addAction(QIcon(Image(static_cast<int>(i))), text);
    action->setData(id);
    action->setToolTip(text);
    action->setCheckable(AccentOfCommand(id) != 0);
    if (id == kSymbolPopupCommand) {
      // The pop-up opens on the press, not on the release.
      if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
        connect(button, &QToolButton::pressed, this, [this, button, id] {
          // The button is let up first, as the pop-up may take the mouse release and leave it
          // looking pressed.
          button->setDown(false);
          Run(id);
        });
      }
      // Skips the triggered connection, so one click cannot run the command both at the press and
      // at the release.
      continue;
    }
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
  }
  resize(200, 40);
  RefreshStates();
  created_ = true;
}

void CMfsEditBar::Run(uint32_t command) {
  if (command_) command_(command);
  // Torn out, the bar lies in a window of its own that the click made the
  // active one; the keys typed next belong to the text being edited.
  QWidget* frame = window();
  // Climbs from the bar's window through the parents' windows to the main frame. A docked bar
  // finds it at once and needs no more; without a frame the climb ends at null.
  while (frame != nullptr && qobject_cast<CMainFrame*>(frame) == nullptr)
    frame = frame->parentWidget() != nullptr ? frame->parentWidget()->window() : nullptr;
  if (frame == nullptr || frame == window()) return;
  frame->activateWindow();
  FocusActiveView(frame);
}

QToolButton* CMfsEditBar::ButtonOf(uint32_t command) const {
  for (QAction* action : actions())
    if (!action->isSeparator() && action->data().toUInt() == command)
      return qobject_cast<QToolButton*>(widgetForAction(action));
  return nullptr;
}

void CMfsEditBar::RefreshStates() {
  FrontSketchScope scope;
  const bool editing = CurrentSketch() != nullptr && TextEditTakesKeys();
  MfsStyle style;
  // The last call of this chain fills style in, so it may be read only when hasStyle is true.
  const bool hasStyle = editing && TextStyleEditOpen() && GetCurrentTextStyle(style);
  for (QAction* action : actions()) {
    if (action->isSeparator()) continue;
    const uint32_t id = action->data().toUInt();
    action->setEnabled(editing);
    if (const int16_t accent = AccentOfCommand(id); accent != 0)
      action->setChecked(hasStyle && style[kStyleDecoration] == accent);
  }
}

void CMfsEditBar::moveEvent(QMoveEvent* event) {
  CImageListToolBar::moveEvent(event);
  // A move while the bar is hidden does not count. One made by code while it shows does, so that
  // code has to put the old value back with SetMoved.
  if (isVisible()) moved_ = true;
}

CMfsEditBar* MathBarOf(QWidget* window) {
  return window ? window->findChild<CMfsEditBar*>(QStringLiteral("mathBar")) : nullptr;
}

}  // namespace vgp
