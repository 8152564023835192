#pragma once
// The step list's context menu for the object behind a line: its kind and
// label as a grey title, the point style, line weight, dash style and colour
// the object offers (a given of the tool offers none), tracing, properties,
// page setup and printing; and the choice carried out on the tool's object.

#include <QString>
#include <cstdint>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"

class QMenu;
class QWidget;

namespace vgp {

enum StepMenuItem : int {
  kStepMenuPointFirst = 1000,   // 1000..1003: point styles
  kStepMenuWeightFirst = 1004,  // 1004..1007: line weights
  kStepMenuSolid = 1008,
  kStepMenuDashed = 1009,
  kStepMenuDotted = 1010,
  kStepMenuTrace = 1011,
  kStepMenuProperties = 1012,
  kStepMenuPageSetup = 1013,
  kStepMenuPrint = 1014,
  kStepMenuColourFirst = 32859,  // 32859..32874: the custom colours
  kStepMenuOtherColour = 32875,
};

inline constexpr int kStepMenuTitleLimit = 40;

// The title: the kind and label cut to 40 units without splitting a character.
QString StepMenuTitle(const std::u16string& kindAndLabel);

// Fills the menu for the tool's object; bits are its style bits (0x10 point
// style, 0x08 line weight, 0x04 dash style, 0x02 colour, 0x01 trace). Printing
// the script needs a print path; without one its items are shown unavailable.
void BuildStepContextMenu(QMenu& menu, GObj* object, uint32_t bits, bool printAvailable);

// Carries out the chosen item on the tool's object; the other-colour item
// opens the colour chooser owned by the widget. Every change of the tool
// marks the script modified.
void ApplyStepMenuChoice(int id, GObj* object, QWidget* owner);

}  // namespace vgp
