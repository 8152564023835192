// The step list's context menu.

#include "app/script/step_context_menu.h"

#include <QAction>
#include <QMenu>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_view_model.h"
#include "app/frame/commands/colour_menu.h"
#include "dialogs/colour/colour_chooser.h"
#include "dialogs/widgets/character_cut.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Builds the context menu of one script object and carries out the item chosen from it.
// BuildStepContextMenu turns style bits into submenus, reads the object's current look to set the
// check marks and stores an id in each action it adds through AddItem. ApplyStepMenuChoice takes
// such an id, finds its range and turns the offset within it back into a style or colour. The two
// therefore depend on the same id ranges, and on kDashOfItem for the dash styles.
constexpr int kCommandNames = 1;
constexpr int kMenuTitles = 2;
constexpr int kPointTitle = 17;
constexpr int kLineTitle = 13;
constexpr int kColourTitle = 19;
// First of four consecutive strings, to which the menu loop adds 0 to 3; the weights below work
// alike.
constexpr int kPointItems = 187;   // 187..190
constexpr int kWeightItems = 183;  // 183..186
constexpr int kSolidItem = 182;
constexpr int kDashedItem = 181;
constexpr int kDottedItem = 180;
constexpr int kOtherColourItem = 206;
constexpr int kTraceItem = 81;
constexpr int kPropertiesItem = 176;
constexpr int kPageSetupItem = 214;
constexpr int kPrintItem = 216;
constexpr uint32_t kBitPoint = 0x10;
constexpr uint32_t kBitWeight = 0x08;
constexpr uint32_t kBitDash = 0x04;
constexpr uint32_t kBitColour = 0x02;
constexpr uint32_t kBitTrace = 0x01;
// Dash style by item, from "solid": the value each item shows.
constexpr int32_t kDashOfItem[] = {2, 1, 0};

QString ListText(int list, int item) { return QString::fromStdU16String(GetListString(list, item)); }

// The id travels in the action's data, which is what connects a triggered action with
// ApplyStepMenuChoice.
QAction* AddItem(QMenu* menu, const QString& text, int id, bool checkable = false, bool checked = false) {
  QAction* action = menu->addAction(text);
  action->setData(id);
  action->setCheckable(checkable);
  action->setChecked(checked);
  return action;
}

}  // namespace

QString StepMenuTitle(const std::u16string& kindAndLabel) {
  return CutAtCharacter(QString::fromStdU16String(kindAndLabel), kStepMenuTitleLimit);
}

// Each submenu appears only if its bit is set. Bits 0x0E, for example, give a line menu with
// weights and dashes and a colour menu, but no point styles and no tracing.
void BuildStepContextMenu(QMenu& menu, GObj* object, uint32_t bits, bool printAvailable) {
  menu.clear();
  QAction* title = menu.addAction(StepMenuTitle(ScriptObjectTitle(object)));
  // Disabled, so it reads as a heading and cannot be chosen.
  title->setEnabled(false);
  menu.addSeparator();
  if (bits & kBitPoint) {
    QMenu* points = menu.addMenu(ListText(kMenuTitles, kPointTitle));
    const int32_t current = ScriptObjectLook(object, kLookPointStyle);
    for (int i = 0; i < 4; ++i)
      AddItem(points, ListText(kCommandNames, kPointItems + i), kStepMenuPointFirst + i, true, current == i);
  }
  // Weight and dash share one submenu, so either bit opens it; the separator is added only when
  // both groups are present.
  if (bits & (kBitWeight | kBitDash)) {
    QMenu* lines = menu.addMenu(ListText(kMenuTitles, kLineTitle));
    if (bits & kBitWeight) {
      const int32_t current = ScriptObjectLook(object, kLookLineWeight);
      for (int i = 0; i < 4; ++i)
        AddItem(lines, ListText(kCommandNames, kWeightItems + i), kStepMenuWeightFirst + i, true, current == i);
    }
    if ((bits & kBitWeight) && (bits & kBitDash)) lines->addSeparator();
    if (bits & kBitDash) {
      const int32_t current = ScriptObjectLook(object, kLookDashStyle);
      // These string numbers run downwards from solid, so they are listed instead of added to a
      // first number. A stored dash value of 2 checks the first item, 0 the last.
      const int items[] = {kSolidItem, kDashedItem, kDottedItem};
      for (int i = 0; i < 3; ++i)
        AddItem(lines, ListText(kCommandNames, items[i]), kStepMenuSolid + i, true, current == kDashOfItem[i]);
    }
  }
  if (bits & kBitColour) {
    QMenu* colours = menu.addMenu(ListText(kMenuTitles, kColourTitle));
    ShowSwatchesFullSize(colours);
    const QColor face = colours->palette().color(QPalette::Window);
    for (int i = 0; i < kCustomColorCount; ++i) {
      const ColorRef colour = CustomColorTable()[static_cast<size_t>(i)];
      // Compares only the low 24 bits, so a difference in the top byte does not keep a colour from
      // being marked as current.
      const bool current = object && (object->color & 0xFFFFFF) == (colour & 0xFFFFFF);
      QAction* item = AddItem(colours, QString(), kStepMenuColourFirst + i);
      item->setIcon(QIcon(ColourSwatch(colour, current, false, face)));
    }
    colours->addSeparator();
    AddItem(colours, ListText(kCommandNames, kOtherColourItem), kStepMenuOtherColour);
  }
  if (bits & kBitTrace)
    AddItem(&menu, ListText(kCommandNames, kTraceItem), kStepMenuTrace, true, object && object->traced);
  AddItem(&menu, ListText(kCommandNames, kPropertiesItem), kStepMenuProperties);
  menu.addSeparator();
  AddItem(&menu, ListText(kCommandNames, kPageSetupItem), kStepMenuPageSetup)->setEnabled(printAvailable);
  AddItem(&menu, ListText(kCommandNames, kPrintItem), kStepMenuPrint)->setEnabled(printAvailable);
}

// Ids outside the tested ranges, such as page setup and print, change nothing here.
void ApplyStepMenuChoice(int id, GObj* object, QWidget* owner) {
  if (!object) return;
  FrontSketchScope scope;
  bool changed = false;
  // Sixteen colours end at 32874, right below the other-colour id. This range is tested first, so
  // a longer table would swallow that item.
  if (id >= kStepMenuColourFirst && id < kStepMenuColourFirst + kCustomColorCount) {
    changed = SetScriptObjectColour(object, CustomColorTable()[static_cast<size_t>(id - kStepMenuColourFirst)]);
  } else if (id >= kStepMenuPointFirst && id < kStepMenuPointFirst + 4) {
    changed = SetScriptObjectLook(object, kLookPointStyle, id - kStepMenuPointFirst);
  } else if (id >= kStepMenuWeightFirst && id < kStepMenuWeightFirst + 4) {
    changed = SetScriptObjectLook(object, kLookLineWeight, id - kStepMenuWeightFirst);
  } else if (id >= kStepMenuSolid && id <= kStepMenuDotted) {
    // Id 1009 gives index 1 and so dash value 1; 1008 gives index 0 and value 2.
    changed = SetScriptObjectLook(object, kLookDashStyle, kDashOfItem[id - kStepMenuSolid]);
  } else if (id == kStepMenuOtherColour) {
    // The chooser works on a copy, so a cancelled choice leaves the object and the changed flag
    // untouched.
    uint32_t colour = object->color;
    if (ChooseCustomColor(colour, owner)) changed = SetScriptObjectColour(object, colour);
  } else if (id == kStepMenuTrace) {
    ToggleScriptObjectTrace(object);
    changed = true;
  } else if (id == kStepMenuProperties) {
    OpenScriptObjectProperties(object);
  }
  // The tool is part of its document: a changed look must be saved with it.
  if (changed) MarkScriptModified();
}

}  // namespace vgp
