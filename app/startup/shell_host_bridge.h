#pragma once
// The host bridge with the shell's documents and views behind it: what the
// core asks about the views of a sketch's document, its drawing port, the
// open documents, the pointer in sketch coordinates, and the frame's bars.

#include "platform/bridge/qt_host_bridge.h"

namespace vgp {

class ShellHostBridge final : public QtHostBridge {
 public:
  void InvalidateDocumentViews(HostDocument* document) override;
  void ScrollSketchView(SketchPoint origin) override;
  bool GetCurrentViewPort(GraphicsPort*& port) override;
  void FlushDirtyRegion(bool reset) override;
  void ForEachOpenDocument(const std::function<void(CoreDocument*, Sketch*, intptr_t)>& callback,
                           intptr_t value) override;
  int CheckDocumentNotOpen(std::u16string_view titleOrPath) override;
  // Resolves against the document's folder (the current document's for none).
  int OpenLink(HostDocument* document, std::u16string_view link) override;
  SketchPoint GetMouseInSketch() override;
  bool PollUserInterrupt(int mask) override;
  void SetStatusText(std::u16string_view text) override;
  void RefreshToolbox() override;
  void ShowToolbox(bool hide) override;
  int TrackStyledTextPopup(int current, int count, SketchPoint at, const void* source) override;
  int TrackCorePopupMenu(const std::vector<CorePopupRow>& rows, SketchPoint at) override;
  // The program's floating bars that lie over the active view: other
  // programs' windows cannot be listed on every desktop, so they do not count.
  std::vector<Rect16> CoveringWindowRects() override;
  void ApplyMenuItemState(int binding, int value, int textId, int type, int secondType, bool refreshText) override;
  void RebuildTransformationMenu(int count) override;
  bool ChooseCustomColor(uint32_t& color) override;
  bool ShowTextFormatBar(bool show) override;
  void ShowMotionBar(bool hide) override;
  bool IsMotionBarVisible() override;
  void SetMotionBarControl(int index) override;

 protected:
  // Data whose PNG is compressed when a receiver first asks for it.
  QMimeData* NewSketchCopyData() override;
  // The copied area of the current sketch as PNG and SVG.
  void AddSketchPictures(QMimeData& data, const ClipboardCopy& copy) override;
  // The last of the pictures the data offers, as a drop would read them
  // (image files first, then the program's own PNG, then image data).
  PictureImage* ReadClipboardPicture(const QMimeData& data, bool keepPixelSize) override;
  bool HoldsClipboardPicture(const QMimeData& data) override;
};

}  // namespace vgp
