#pragma once
// The program's sixteen-colour pop-up for the font dialogs: one swatch per
// custom colour, the current colour ticked.

#include <QMenu>
#include <cstdint>
#include <optional>

namespace vgp {

// The menu (not yet shown): item i carries custom colour i (red in the low
// byte) as its data; an item whose colour equals `current` is checked.
QMenu* MakeColourPopup(QWidget* parent, std::optional<uint32_t> current);
// Shows the pop-up below the widget's bottom-left corner; the chosen colour.
std::optional<uint32_t> TrackColourPopup(QWidget* below, std::optional<uint32_t> current);

}  // namespace vgp
