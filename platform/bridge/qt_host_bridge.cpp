// The host bridge on Qt widgets: dialogs, message boxes, the status line and the views.

#include "platform/bridge/qt_host_bridge.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <algorithm>
#include <utility>

#include "VGPCore/base/wide_strings.h"
#include "platform/bridge/clipboard_mime_types.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/idle_suspension.h"
#include "platform/bridge/qt_clipboard_block.h"
#include "platform/bridge/qt_key_state.h"
#include "platform/bridge/qt_program_window.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/qt_picture_layer.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Answers the core's requests for user interface with Qt widgets: it runs the registered dialogs,
// shows message boxes and the status line, moves text, scripts and pictures over the clipboard,
// and draws a check box. Dialogs are looked up at each call, so one registered later is found
// without further setup. The main window is the parent of the boxes and may be null, which the
// methods that use it allow for. Requests about views, documents, toolbars and core menus get
// fixed, inert answers here. Copying a sketch runs through two hooks, NewSketchCopyData and
// AddSketchPictures, which here supply an empty container and no pictures.
QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::StandardButtons ButtonsOf(MessageButtonSet set) {
  switch (set) {
    case MessageButtonSet::kOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtonSet::kYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtonSet::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtonSet::kOk:
      break;
  }
  // Reached for kOk and also for a value outside the enumeration, so a box has at least one
  // button.
  return QMessageBox::Ok;
}

}  // namespace

void QtHostBridge::SetMainWindow(QMainWindow* window) {
  mainWindow_ = window;
  SetProgramMainWindow(window);
  // The held arrows are read from the key events, so the table watches from now on.
  QtKeyStateTable::Instance();
}
QMainWindow* QtHostBridge::MainWindow() const { return mainWindow_.data(); }

// What the transformation-name dialog hands back, in UTF-16 units.
constexpr size_t kTransformationNameBack = 254;

// The dialogs of the shell register by kind as they are built; a kind without
// one answers false, as kinds 3 and 10 always do.
bool QtHostBridge::RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) {
  // The callback is moved on only when a runner exists; the test of the pointer stops the
  // expression before the call otherwise.
  const DialogKindRunner* runner = FindDialogKind(kind);
  return runner && (*runner)(picking, std::move(callback), record, helpTopic);
}
bool QtHostBridge::RunCalculatorDialog(int helpTopic, int captionItem) {
  const CalculatorDialogRunner* runner = FindCalculatorDialog();
  return runner && (*runner)(helpTopic, captionItem);
}
bool QtHostBridge::RunTransformationNameDialog(std::u16string& name) {
  const TransformationNameRunner* runner = FindTransformationNameDialog();
  if (!runner) return false;
  const bool ok = (*runner)(name);
  // At most 254 units come back, and never half a surrogate pair.
  name.resize(WideCutAtCharacter(name, kTransformationNameBack).size());
  return ok;
}
// The name and network dialogs register as they are built; without one the
// answer is false, as for a cancelled dialog.
bool QtHostBridge::RunToolNameDialog(std::u16string& name) {
  const ToolNameDialogRunner* runner = FindToolNameDialog();
  return runner != nullptr && (*runner)(name);
}
bool QtHostBridge::RunOpenFromNetworkDialog(int mode, std::u16string& text, int helpTopic, size_t capacity) {
  const NetworkDialogRunner* runner = FindOpenFromNetworkDialog();
  return runner != nullptr && (*runner)(mode, text, helpTopic, capacity);
}

// Once the main window shows, the program's own message dialog shows the
// error; before that a plain box does, and the main window is left enabled.
// (The dialogs answer at once without showing anything while the main window
// is hidden, which would lose an error met while opening the files named at
// start-up.)
int32_t QtHostBridge::ShowErrorMessage(bool answerOnly, std::u16string_view text, std::u16string_view caption,
                                       int helpValue, bool keepIdle) {
  {
    // The inner block ends this suspension before the return statement asks whether idle tasks are
    // suspended; without the block the answer would include our own.
    IdleSuspension suspend(keepIdle);
    const ErrorMessageRunner* dialog = FindErrorMessageDialog();
    if (dialog != nullptr && mainWindow_ != nullptr && mainWindow_->isVisible()) {
      (*dialog)(caption, text, answerOnly ? 1 : 2, helpValue);
    } else {
      // The plain box offers a single button: OK when the message only wants an acknowledgement,
      // otherwise Cancel.
      QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text),
                      answerOnly ? QMessageBox::Ok : QMessageBox::Cancel, mainWindow_);
      box.exec();
      if (mainWindow_ != nullptr && !mainWindow_->isEnabled()) mainWindow_->setEnabled(true);
    }
  }
  // With keepIdle the answer is a fixed 1; otherwise it is the idle state that remains once this
  // message's own suspension is over.
  return keepIdle ? 1 : IdleTasksSuspended();
}

bool QtHostBridge::ShowMessageBox(uint8_t flags, std::u16string_view text, bool keepIdle, std::u16string_view caption) {
  IdleSuspension suspend(keepIdle);
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), ButtonsOf(MessageButtonsFromFlags(flags)),
                  mainWindow_);
  int answer = box.exec();
  // No and Cancel both come out as false, so a caller that offers all three buttons learns only
  // whether the user agreed.
  return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}

bool QtHostBridge::ShowMessageBoxTitled(int titleItem, std::u16string_view text, uint8_t flags) {
  // The title is an item of text list 9 and is held to 256 UTF-16 units; the flags choose the
  // buttons just as in ShowMessageBox.
  std::u16string title = GetListString(9, titleItem);
  if (title.size() > 256) title.resize(256);
  QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text), ButtonsOf(MessageButtonsFromFlags(flags)),
                  mainWindow_);
  int answer = box.exec();
  return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}

void QtHostBridge::SetStatusText(std::u16string_view text) {
  if (mainWindow_ == nullptr) return;
  mainWindow_->statusBar()->showMessage(ToQString(text));
  // Repaints at once instead of at the next turn of the event loop, so that a text set in the
  // middle of long work on this thread does not wait for the work to end.
  mainWindow_->repaint();
}

void QtHostBridge::InvalidateDocumentViews(HostDocument*) {}
void QtHostBridge::ScrollSketchView(SketchPoint) {}
bool QtHostBridge::GetCurrentViewPort(GraphicsPort*& port) {
  // Cleared before the refusal, so the caller is not left with a port from an earlier call.
  port = nullptr;
  return false;
}
void QtHostBridge::FlushDirtyRegion(bool) {}
void QtHostBridge::ForEachOpenDocument(const std::function<void(CoreDocument*, Sketch*, intptr_t)>&, intptr_t) {}
int QtHostBridge::CheckDocumentNotOpen(std::u16string_view) { return 1; }
int QtHostBridge::OpenLink(HostDocument*, std::u16string_view) { return 403; }

bool QtHostBridge::PollUserInterrupt(int) { return false; }
// Qt updates this state as it takes mouse events from the queue, not from the device at the moment
// of the call. A loop that waits for the button to come up must therefore let events through, or
// it sees the button held for good. The same goes for IsPrimaryButtonPressed, which gives the same
// answer.
bool QtHostBridge::IsPrimaryButtonDown() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }
bool QtHostBridge::IsPrimaryButtonPressed() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }
SketchPoint QtHostBridge::GetMouseInSketch() { return {}; }
bool QtHostBridge::ReadArrowKeyNudge(int16_t& dx, int16_t& dy) {
  // The table learns of held arrows from key events, so it must exist before the keys go down;
  // SetMainWindow sees to that.
  return QtKeyStateTable::Instance().ArrowsHeld(dx, dy);
}

void QtHostBridge::RefreshToolbox() {}
void QtHostBridge::ShowToolbox(bool) {}
void QtHostBridge::ShowMotionBar(bool) {}
bool QtHostBridge::IsMotionBarVisible() { return false; }
void QtHostBridge::SetMotionBarControl(int) {}
bool QtHostBridge::ShowTextFormatBar(bool) { return false; }

bool QtHostBridge::SetClipboardText(const ClipboardTextRecord& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // An empty text is refused before anything is set, so the clipboard keeps what it held, even if
  // a styled form was given.
  if (clipboard == nullptr || text.utf8.empty()) return false;
  if (text.styled.empty()) {
    clipboard->setText(QString::fromUtf8(text.utf8.data(), static_cast<qsizetype>(text.utf8.size())));
    return true;
  }
  // Both forms must travel in one object, because setting the clipboard replaces its whole
  // contents; two separate calls would leave only the second form.
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8(text.utf8.data(), static_cast<qsizetype>(text.utf8.size())));
  // The block gains a closing zero here: a styled text of 3 bytes is stored as 4. Kind 3 of
  // ReadClipboardByKind takes that zero off again.
  SetClipboardBlock(*data, kStyledTextMimeType,
                    {reinterpret_cast<const uint8_t*>(text.styled.data()), text.styled.size()});
  // The clipboard owns the data from here on.
  clipboard->setMimeData(data);
  return true;
}

bool QtHostBridge::CopySketchToClipboard(const ClipboardCopy& copy) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  QMimeData* data = NewSketchCopyData();
  // The script goes in as it is, without the closing zero that SetClipboardBlock would add, and
  // ReadPrivateClipboardData hands the bytes back unchanged. An empty script or text is left out
  // altogether, so that hasFormat and hasText do not report something that is not there.
  if (!copy.scriptBlock.empty()) {
    data->setData(kScriptMimeType, QByteArray(reinterpret_cast<const char*>(copy.scriptBlock.data()),
                                              static_cast<qsizetype>(copy.scriptBlock.size())));
  }
  if (copy.text != nullptr && !copy.text->utf8.empty()) {
    data->setText(QString::fromUtf8(copy.text->utf8.data(), static_cast<qsizetype>(copy.text->utf8.size())));
  }
  // Pictures have to be added before the hand-over below, since the object is no longer ours after
  // it.
  AddSketchPictures(*data, copy);
  // The clipboard owns the data from here on.
  clipboard->setMimeData(data);
  return true;
}

// The caller fills the object and passes it to the clipboard, which then owns it; an override must
// return a new one for each copy.
QMimeData* QtHostBridge::NewSketchCopyData() { return new QMimeData; }

void QtHostBridge::AddSketchPictures(QMimeData&, const ClipboardCopy&) {}

bool QtHostBridge::ReadPrivateClipboardData(std::vector<uint8_t>& block, bool& older) {
  // Reset before any failure, so the flag is true only when the older type was really read. The
  // block, by contrast, keeps its contents when the answer is false.
  older = false;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (data == nullptr) return false;
  QByteArray bytes;
  // When both types are present the current one wins, and the older one is not looked at.
  if (data->hasFormat(kScriptMimeType)) {
    bytes = data->data(kScriptMimeType);
  } else if (data->hasFormat(kOlderScriptMimeType)) {
    bytes = data->data(kOlderScriptMimeType);
    older = true;
  } else {
    return false;
  }
  block.assign(bytes.begin(), bytes.end());
  return true;
}

PictureImage* QtHostBridge::ReadClipboardPicture(const QMimeData& data, bool keepPixelSize) {
  DecodeOptions options;
  options.keepPixelSize = keepPixelSize;
  options.screenDpi = Platform().ScreenDotsPerInch();
  // The encoded bytes stay with the picture, so that saving writes them again.
  options.keepSourceBytes = true;
  // The program's own PNG type is tried first, then the common one. A type that is present but
  // does not decode is no failure yet: the loop goes on, and after it the image that Qt itself can
  // supply is tried.
  for (const char* type : {kPicturePngMimeType, "image/png"}) {
    if (!data.hasFormat(QString::fromLatin1(type))) continue;
    const QByteArray bytes = data.data(QString::fromLatin1(type));
    const auto* first = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (PictureImage* image = QtPictures().DecodeImageBytes({first, static_cast<size_t>(bytes.size())}, options)) {
      return image;
    }
  }
  if (!data.hasImage()) return nullptr;
  const QImage image = qvariant_cast<QImage>(data.imageData());
  // This path starts from decoded pixels, so there are no encoded bytes to keep. The last argument
  // tells whether the image states a resolution of its own.
  return PictureFromImage(image, keepPixelSize, options.screenDpi, image.dotsPerMeterX() > 0);
}

bool QtHostBridge::HoldsPictureData(const QMimeData& data) {
  // Looks only at which formats are offered and decodes nothing, which keeps it cheap enough to
  // run at each clipboard change. A true answer is thus no promise that the paste will get a
  // picture.
  return data.hasImage() || data.hasFormat(kPicturePngMimeType) || data.hasFormat(QStringLiteral("image/png"));
}

bool QtHostBridge::PasteFromClipboard(PictureImage*& out, int32_t& width, int32_t& height, const uint32_t* colorKey,
                                      int32_t& originCode) {
  // Set before the first way out, so the code is defined even when nothing is pasted; the picture
  // and its size are written only on success.
  originCode = 78;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (data == nullptr) return false;
  // Asks for the keys as they are now, not as of the last event: Alt held during the paste keeps
  // the picture's pixel size.
  const bool keepPixelSize = (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
  PictureImage* image = ReadClipboardPicture(*data, keepPixelSize);
  if (image == nullptr) return false;
  // The drawing marker is tested first, so data that carries both markers counts as a drawing.
  // Without a marker, as for a picture from another program, the code stays 78.
  if (data->hasFormat(kDrawingGenusMimeType)) {
    originCode = 98;
  } else if (data->hasFormat(kPictureGenusMimeType)) {
    originCode = 78;
  }
  image->originCode = originCode;
  // A null pointer means no colour key, so a key whose value is 0 is still applied.
  if (colorKey) ApplyColorKey(*colorKey, *image);
  out = image;
  width = image->width;
  height = image->height;
  return true;
}

bool QtHostBridge::ReadClipboardByKind(int kind, std::u16string& unicode, std::string& bytes) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (data == nullptr) return false;
  // Each kind fills just one of the two outputs, 1 the UTF-16 text and 2 and 3 the bytes; the
  // other is left as the caller had it.
  switch (kind) {
    case 1:
      if (!data->hasText()) return false;
      unicode = data->text().toStdU16String();
      return true;
    case 2: {
      // Linux has no separate narrow text: the locale's bytes of the text.
      if (!data->hasText()) return false;
      const QByteArray local = data->text().toLocal8Bit();
      bytes.assign(local.begin(), local.end());
      return true;
    }
    case 3: {
      if (!data->hasFormat(kStyledTextMimeType)) return false;
      QByteArray styled = data->data(kStyledTextMimeType);
      // The block ends in the zero it was written with; the text is before it.
      if (styled.endsWith('\0')) styled.chop(1);
      bytes.assign(styled.begin(), styled.end());
      return true;
    }
    default:
      return false;
  }
}

bool QtHostBridge::ChooseCustomColor(uint32_t& color) {
  // The colour has red in the lowest byte, then green, then blue: 0x00336699 opens the dialog at
  // red 153, green 102, blue 51. The top byte is ignored here and comes back as 0.
  const QColor start(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                     static_cast<int>((color >> 16) & 0xFF));
  const QColor chosen = QColorDialog::getColor(start, mainWindow_.data());
  // A cancelled dialog gives an invalid colour; the caller's value then stays unchanged.
  if (!chosen.isValid()) return false;
  color = static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8 |
          static_cast<uint32_t>(chosen.blue()) << 16;
  return true;
}

int QtHostBridge::TrackStyledTextPopup(int, int, SketchPoint, const void*) { return 0; }
bool QtHostBridge::AppendCoreMenuItem(int* outId, int*, CoreMenu*, int, std::u16string_view, bool, bool) {
  // The identifier is zeroed along with the refusal, so a caller that reads it regardless does not
  // find a stale one.
  if (outId) *outId = 0;
  return false;
}
void QtHostBridge::ApplyMenuItemState(int, int, int, int, int, bool) {}
void QtHostBridge::RebuildTransformationMenu(int) {}
// A check box of our own on the port: white with a dark frame, light blue
// while hovered, pink while pressed; checked (2) it carries a tick.
void QtHostBridge::DrawCoreFrameControl(Rect16 rect, GraphicsPort* port, int checkedKind, int hotOrPushed) {
  // Rectangles without area, or with swapped edges, draw nothing; from here on width and height
  // are positive.
  if (!port || rect.right <= rect.left || rect.bottom <= rect.top) return;
  const RectF box{static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                  static_cast<float>(rect.bottom)};
  ShapeBrush face;
  // Pressed is 2 and hovered 1; any other value gets the white face.
  face.argb = hotOrPushed == 2 ? 0xFFFFD0FF : hotOrPushed == 1 ? 0xFFD8E8FF : 0xFFFFFFFF;
  port->ShapeFillRect(face, box);
  ShapePen frame;
  frame.argb = 0xFF404040;
  port->ShapeDrawRect(frame, box);
  if (checkedKind != 2) return;
  const float w = box.right - box.left;
  const float h = box.bottom - box.top;
  // The tick's corners are fractions of the box, with y growing downwards: in a box 20 by 20 at
  // the origin they are (4, 10), (8.4, 15) and (16, 5).
  const PointF tick[3] = {{box.left + w * 0.2f, box.top + h * 0.5f},
                          {box.left + w * 0.42f, box.top + h * 0.75f},
                          {box.left + w * 0.8f, box.top + h * 0.25f}};
  ShapePen mark;
  // The stroke is an eighth of the width, 2.5 for a box of 20, but at least 1.5, which takes over
  // below a width of 12 so that the tick stays visible in small boxes.
  mark.width = std::max(1.5f, w / 8);
  port->ShapeDrawPolyline(mark, tick);
}

}  // namespace vgp
