#pragma once
// The colour chooser: the toolkit's own colour dialog (never the desktop's,
// whose look and custom colours we cannot reach), fully open, seeded with a
// colour and with the program's 16 custom colours, which the user may change
// in it, and a Help button that opens the chooser's help topic.

#include <QColor>
#include <cstdint>
#include <functional>

class QColorDialog;
class QWidget;

namespace vgp {

inline constexpr uint16_t kColourChooserTemplate = 224;
inline constexpr int32_t kColourChooserHelpTopic = 57;

// Runs the chooser started at the colour (red in the low byte); true with the
// chosen colour written back on OK. The custom colours go back to the
// program's table whether the user confirms or not, as he edited them. The
// focus returns to the widget that had it. `whileOpen`, when given, runs once
// the dialog shows (tests drive it there).
bool ChooseCustomColor(uint32_t& color, QWidget* owner, const std::function<void(QColorDialog*)>& whileOpen = nullptr);

}  // namespace vgp
