#pragma once
// The File menu's printing for the active sketch: print setup (57606), print
// (57607) and print preview (57609).

#include <cstdint>

class QWidget;

namespace vgp {

class CMainFrame;
class CVGPView;
class CVgpPreview;

inline constexpr uint32_t kPrintSetupCommand = 57606;
inline constexpr uint32_t kPrintCommand = 57607;
inline constexpr uint32_t kPrintPreviewCommand = 57609;

// Error 454 when the view has nothing to print, else the print dialog and job.
void OnFilePrint(CVGPView* view, QWidget* parent);
// Error 454 when the view has nothing to print, else the preview opens over
// the parent; null when it did not open (message 61705 when it failed).
CVgpPreview* OnFilePrintPreview(CVGPView* view, QWidget* parent);

}  // namespace vgp
