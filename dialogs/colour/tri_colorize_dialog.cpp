// The dialog of colouring by three values.

#include "dialogs/colour/tri_colorize_dialog.h"

namespace vgp {

namespace {

// With four objects selected, the three values colour the fourth.
constexpr int kUsingCount = 4;

}  // namespace

CTriColorizeDlg::CTriColorizeDlg(DialogCompletion callback, void* context, QWidget* parent)
    : CColorizeDialog(std::move(callback), kTriColorizeTemplate, context, kUsingCount, parent) {}

}  // namespace vgp
