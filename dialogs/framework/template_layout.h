#pragma once
// Placing the controls of a template that gives no geometry: from their order
// and the hints alone. Each control starts a row unless it sits beside the one
// before it; controls inside a group box form rows of their own within it, and
// the box grows to hold them. A control over another (shown in turn with it)
// shares its place, which is as large as the larger of the two; over a group
// box, the controls beside it make a row with it along the top of that place.
// Group boxes over each other all take that whole place and hold their own
// contents. Rows that follow each other with as many places each form
// columns; a group box alone on its row spans its container.
// Sizes come from the controls' natural sizes.

#include <QRect>
#include <QSize>
#include <vector>

#include "dialogs/framework/dialog_units.h"
#include "platform/services/dialog_templates.h"

namespace vgp {

// The page margin and a group box's title band the layout keeps, in dialog
// units, for pages that place controls beside the layout's own.
inline constexpr int kLayoutMarginDlu = 7;
inline constexpr int kLayoutGroupTopDlu = 11;

struct TemplateLayout {
  std::vector<QRect> rects;  // one per control of the template, client pixels
  QSize client;              // the client area that holds them with its margins
};

// natural: one size per control (a group box's is the size of its title). Controls
// with geometry of their own keep it.
TemplateLayout LayoutTemplateControls(const DialogTemplate& dialog, const std::vector<QSize>& natural,
                                      DialogBaseUnits units);

}  // namespace vgp
