#pragma once
// The host bridge on Qt widgets. The shell hands it the main window once that
// exists; until then messages are plain boxes without an owner.

#include <QPointer>

#include "platform/bridge/host_bridge.h"

class QMainWindow;
class QMimeData;

namespace vgp {

class QtHostBridge : public HostBridge {
 public:
  void SetMainWindow(QMainWindow* window);

  bool RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) override;
  bool RunCalculatorDialog(int helpTopic, int captionItem) override;
  bool RunTransformationNameDialog(std::u16string& name) override;
  bool RunToolNameDialog(std::u16string& name) override;
  bool RunOpenFromNetworkDialog(int mode, std::u16string& text, int helpTopic, size_t capacity) override;

  int32_t ShowErrorMessage(bool answerOnly, std::u16string_view text, std::u16string_view caption, int helpValue,
                           bool keepIdle) override;
  bool ShowMessageBox(uint8_t flags, std::u16string_view text, bool keepIdle, std::u16string_view caption) override;
  bool ShowMessageBoxTitled(int titleItem, std::u16string_view text, uint8_t flags) override;
  void SetStatusText(std::u16string_view text) override;

  void InvalidateDocumentViews(HostDocument* document) override;
  void ScrollSketchView(SketchPoint origin) override;
  bool GetCurrentViewPort(GraphicsPort*& port) override;
  void FlushDirtyRegion(bool reset) override;
  void ForEachOpenDocument(const std::function<void(CoreDocument*, Sketch*, intptr_t)>& callback,
                           intptr_t value) override;
  int CheckDocumentNotOpen(std::u16string_view titleOrPath) override;
  int OpenLink(HostDocument* document, std::u16string_view link) override;

  bool PollUserInterrupt(int mask) override;
  bool IsPrimaryButtonDown() override;
  bool IsPrimaryButtonPressed() override;
  SketchPoint GetMouseInSketch() override;
  bool ReadArrowKeyNudge(int16_t& dx, int16_t& dy) override;

  void RefreshToolbox() override;
  void ShowToolbox(bool hide) override;
  void ShowMotionBar(bool hide) override;
  bool IsMotionBarVisible() override;
  void SetMotionBarControl(int index) override;
  bool ShowTextFormatBar(bool show) override;

  bool SetClipboardText(const ClipboardTextRecord& text) override;
  bool CopySketchToClipboard(const ClipboardCopy& copy) override;
  bool ReadPrivateClipboardData(std::vector<uint8_t>& block, bool& older) override;
  bool ReadClipboardByKind(int kind, std::u16string& unicode, std::string& bytes) override;
  bool PasteFromClipboard(PictureImage*& out, int32_t& width, int32_t& height, const uint32_t* colorKey,
                          int32_t& originCode) override;
  bool ChooseCustomColor(uint32_t& color) override;

  int TrackStyledTextPopup(int current, int count, SketchPoint at, const void* source) override;
  bool AppendCoreMenuItem(int* outId, int* counter, CoreMenu* menu, int kind, std::u16string_view text, bool checked,
                          bool ownerDrawn) override;
  void ApplyMenuItemState(int binding, int value, int textId, int type, int secondType, bool refreshText) override;
  void RebuildTransformationMenu(int count) override;
  void DrawCoreFrameControl(Rect16 rect, GraphicsPort* port, int checkedKind, int hotOrPushed) override;
  // Whether clipboard data holds a picture a paste would find: PNG bytes or
  // an image here; the shell also counts the image files it names. The
  // clipboard watch asks it to enable Paste.
  virtual bool HoldsClipboardPicture(const QMimeData& data) { return HoldsPictureData(data); }
  static bool HoldsPictureData(const QMimeData& data);

 protected:
  QMainWindow* MainWindow() const;
  // The data a copy puts on the clipboard, before anything is added to it;
  // the shell's may make some of its formats only when they are asked for.
  virtual QMimeData* NewSketchCopyData();
  // The pictures of a copied area beside the copied objects; the shell draws
  // them, so the bridge alone adds none.
  virtual void AddSketchPictures(QMimeData& data, const ClipboardCopy& copy);
  // The picture of clipboard data a paste takes: the PNG bytes (the
  // program's own, else any), else the image; null when there is none. The
  // shell also reads the files the data names.
  virtual PictureImage* ReadClipboardPicture(const QMimeData& data, bool keepPixelSize);

 private:
  QPointer<QMainWindow> mainWindow_;
};

}  // namespace vgp
