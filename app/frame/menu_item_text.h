#pragma once
// The texts of the core's menu items: the item of the command-name list that
// the command table chose, completed by its display mode with the type names
// of the selection or the undo step it stands for.

#include <QString>
#include <cstdint>

namespace vgp {

// Display modes as the command table delivers them.
enum MenuDisplayMode : int32_t {
  kMenuTextPlain = 0,
  kMenuTextSelectionGenus = 1,
  kMenuTextAnimatedGenus = 2,
  kMenuTextCheckedGenus = 3,
  kMenuTextMixedGenus = 4,
  kMenuTextUndoRedo = 5,
  kMenuTextSplit = 6,
  kMenuTextMergePoint = 7,
  kMenuTextMergePicture = 8,
  kMenuTextPolygonByCount = 9,
  kMenuTextChecked = 10,
  kMenuTextUnchecked = 11,
  kMenuTextStyleItem = 12,
  kMenuTextArcInterior = 13,
  kMenuTextNonValueGenus = 14,
  kMenuTextCustomTransforms = 15,
  kMenuTextAxisGenus = 16,
};

// Whether an item of that mode shows a check mark.
bool MenuModeShowsCheck(int32_t mode);

// Replaces ^A, ^B and ^C of a command name by the given texts.
QString FillMenuPlaceholders(const QString& text, const QString& a, const QString& b = QString(),
                             const QString& c = QString());

// The text of display item `item` of the command-name list in that mode,
// for the current sketch and its gathered command conditions.
QString ComposeMenuItemText(int32_t item, int32_t mode);

}  // namespace vgp
