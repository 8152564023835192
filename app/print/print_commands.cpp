// The print commands of the active view.

#include "app/print/print_commands.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "VGPCore/document/streams/error_messages.h"
#include "app/frame/resource_text.h"
#include "app/print/print_dialogs.h"
#include "app/print/print_preview.h"
#include "app/print/sketch_view_printing.h"
#include "app/view/sketch_view.h"

namespace vgp {

namespace {

// Runs the print and print preview commands for a view. Both report an error when there is nothing
// to print. The preview works on the view's own print layout and the shared printer, and its
// callbacks lead back here for the repaint and for printing after it closes.
constexpr uint16_t kPreviewFailedMessage = 61705;

}  // namespace

void OnFilePrint(CVGPView* view, QWidget* parent) {
  if (!view) {
    Error_Show(kResultNothingToPrint, false);
    return;
  }
  PrintSketchCommand(view->ViewSketch(), view->PrintLayout(), parent);
  view->InvalidateSketchRect(nullptr, false, true);
}

CVgpPreview* OnFilePrintPreview(CVGPView* view, QWidget* parent) {
  Sketch* sketch = view ? view->ViewSketch() : nullptr;
  if (!SketchHasSomethingToPrint(sketch)) {
    Error_Show(kResultNothingToPrint, false);
    return nullptr;
  }
  view->PrintLayout().layout.scale = 0;
  auto* preview = new CVgpPreview(sketch, view->PrintLayout(), SharedPrinter(), parent);
  if (!preview->IsCreated() || !preview->SetPrintView()) {
    // Deleting it also runs its end of preview, which gives the idle work its earlier state back.
    delete preview;
    QMessageBox::warning(parent, QString(), ResourceQString(kPreviewFailedMessage));
    return nullptr;
  }
  // The print request runs from the event loop after the preview has closed, when the view may be
  // gone; the guarded pointer then turns it into nothing.
  QPointer<CVGPView> guarded(view);
  preview->SetEndRequest([guarded] {
    if (guarded) guarded->InvalidateSketchRect(nullptr, false, true);
  });
  preview->SetPrintRequest([guarded, parent] {
    if (guarded) OnFilePrint(guarded, parent);
  });
  // The main window waits while the preview shows, as in a preview mode.
  preview->setWindowModality(Qt::WindowModal);
  // Takes the second line of the command's text, the part after the first line break.
  preview->setWindowTitle(ResourceQString(kPrintPreviewCommand).section(QLatin1Char('\n'), 1, 1));
  if (parent) preview->resize(parent->size());
  preview->show();
  return preview;
}

}  // namespace vgp
