// The program's message box, fitted to its text.

#include "dialogs/messages/error_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <climits>

#include "dialogs/framework/dialog_units.h"
#include "platform/bridge/qt_program_window.h"

namespace vgp {

namespace {

constexpr int kMessageControl = 1077;
constexpr int kTemplate = 171;
// The message area before fitting, in dialog units: wide enough for a sentence
// of a line, so that long messages wrap rather than run off the screen.
constexpr int kMessageWidthDlu = 220;
constexpr int kMarginDlu = 7;
constexpr int kGapDlu = 6;

// One placement store serves every ErrorDialog, whatever its text; the function-local static is
// built on first use and lasts until the program ends.
PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

}  // namespace

ErrorDialog::ErrorDialog(const QString& title, QWidget* parent, const QString& text, int buttons, int helpTopic)
    : CVGPDialog(kTemplate, parent), text_(text), title_(title), buttons_(buttons) {
  SetHelpTopic(helpTopic);
}

bool ErrorDialog::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

// The dialog lives on the stack for the whole modal run. The answers are flags rather than control
// ids: OnOK and OnCancel end the dialog with 1 and 2, OnButtonClicked with 4 for Yes and 8 for No.
int ErrorDialog::Run(const QString& title, const QString& text, int buttons, int helpTopic) {
  ErrorDialog dialog(title, ProgramMainWindow(), text, buttons, helpTopic);
  return dialog.DoModal();
}

bool ErrorDialog::DoDataExchange(bool save) {
  auto* message = qobject_cast<QLabel*>(control(kMessageControl));
  if (message == nullptr) return true;
  if (save) {
    text_ = message->text();
  } else {
    message->setText(text_);
    setWindowTitle(title_);
  }
  return true;
}

// The places of the buttons before fitting: Help at the left, the middle place
// centred, the right-hand place at the right, all below a one-line message area.
void ErrorDialog::PlaceButtons() {
  const DialogBaseUnits units = DialogFontUnits();
  const int margin = DluToPixelsX(kMarginDlu, units);
  const int gap = DluToPixelsY(kGapDlu, units);
  QSize button(0, 0);
  // The largest size among all five buttons, shown later or not, becomes the size of each, so two
  // buttons that share a place cover exactly the same area.
  for (int id : {kIdOk, kIdCancel, kIdYes, kIdNo, kIdHelp})
    if (QWidget* w = control(id)) button = button.expandedTo(w->size());
  // Three buttons side by side set the lower bound, so the left, middle and right places cannot
  // overlap. With a margin of 10 and buttons 80 wide the area is at least 260 and the window 280:
  // Help starts at 10, the middle place at 100, the right-hand one at 190.
  const int messageWidth = std::max(DluToPixelsX(kMessageWidthDlu, units), 3 * button.width() + 2 * margin);
  auto* message = control(kMessageControl);
  const int lineHeight = QFontMetrics(message->font()).height();
  message->setGeometry(margin, margin, messageWidth, lineHeight);
  const int width = messageWidth + 2 * margin;
  const int y = margin + lineHeight + gap;
  const int right = width - margin - button.width();
  const int middle = (width - button.width()) / 2;
  for (int id : {kIdOk, kIdYes})
    if (QWidget* w = control(id)) w->setGeometry(right, y, button.width(), button.height());
  for (int id : {kIdCancel, kIdNo})
    if (QWidget* w = control(id)) w->setGeometry(middle, y, button.width(), button.height());
  if (QWidget* w = control(kIdHelp)) w->setGeometry(margin, y, button.width(), button.height());
  setFixedSize(width, y + button.height() + margin);
}

// The dialog grows with a long text and narrows to a short one; it never
// narrows below the buttons it shows, which would stack on one another.
void ErrorDialog::FitText() {
  auto* message = qobject_cast<QLabel*>(control(kMessageControl));
  const QRect client = message->geometry();
  // The huge height leaves the width as the only limit, so the result is as tall as all the
  // wrapped lines together. The text comes from text_, not from the label, which need not be
  // filled yet.
  const QRect needed =
      QFontMetrics(message->font()).boundingRect(QRect(0, 0, client.width(), INT_MAX / 2), Qt::TextWordWrap, text_);
  int dy = needed.height() - client.height();
  int dx = needed.width() - client.width();
  // Nothing to do when the text fits the height and uses the full width. A text narrower than the
  // area gives a negative dx and goes on, to shrink the window.
  if (dy <= 0 && dx >= 0) return;
  dy = std::max(dy, 0);
  int places = 0;
  // Places are counted, not flags: OK with Yes, or Cancel with No, needs room for one button only.
  if (buttons_ & (kErrorButtonOk | kErrorButtonYes)) ++places;
  if (buttons_ & (kErrorButtonCancel | kErrorButtonNo)) ++places;
  if (GetHelpTopic() != 0) ++places;
  const DialogBaseUnits units = DialogFontUnits();
  const int buttonWidth = control(kIdOk) ? control(kIdOk)->width() : 0;
  const int least = places * buttonWidth + (places + 1) * DluToPixelsX(kMarginDlu, units);
  // Limits the narrowing to what the shown buttons need. In a window 280 wide with OK alone, an 80
  // wide button and margins of 10, least is 100, so dx stops at -180 even if the text would allow
  // -210.
  dx = std::max(dx, least - width());
  message->resize(client.width() + dx, client.height() + dy);
  setFixedSize(width() + dx, height() + dy);
  // The right-hand buttons follow the right edge by the full dx, the middle ones take half of it
  // to stay centred, and Help keeps its left margin.
  for (int id : {kIdOk, kIdYes}) MoveControlBy(control(id), dx, dy);
  for (int id : {kIdNo, kIdCancel}) MoveControlBy(control(id), dx / 2, dy);
  MoveControlBy(control(kIdHelp), 0, dy);
}

bool ErrorDialog::OnInitDialog() {
  if (auto* message = qobject_cast<QLabel*>(control(kMessageControl))) {
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // PlaceButtons must come before FitText, which takes the label's geometry and the button width
  // set there as its starting point.
  PlaceButtons();
  if (control(kMessageControl) != nullptr) FitText();
  CVGPDialog::OnInitDialog();
  setWindowTitle(title_);
  const std::pair<int, int> shown[] = {
      {kIdOk, kErrorButtonOk}, {kIdCancel, kErrorButtonCancel}, {kIdYes, kErrorButtonYes}, {kIdNo, kErrorButtonNo}};
  for (const auto& [id, flag] : shown)
    if (QWidget* w = control(id)) w->setVisible(buttons_ & flag);
  QWidget* ok = control(kIdOk);
  QWidget* cancel = control(kIdCancel);
  // With Cancel but no OK, Cancel moves to the right-hand place and becomes the default button.
  // This has to follow FitText, so that it copies OK's final geometry.
  if (ok && cancel && (buttons_ & kErrorButtonCancel) && !(buttons_ & kErrorButtonOk)) {
    cancel->setGeometry(ok->geometry());
    if (auto* button = qobject_cast<QPushButton*>(cancel)) button->setDefault(true);
  }
  if (QWidget* help = control(kIdHelp)) help->setVisible(GetHelpTopic() != 0);
  return true;
}

// Yes and No have no handler of their own, so they end the dialog here with their flags; other ids
// go to the base class.
void ErrorDialog::OnButtonClicked(int id) {
  if (id == kIdYes) {
    EndDialog(kErrorButtonYes);
  } else if (id == kIdNo) {
    EndDialog(kErrorButtonNo);
  } else {
    CVGPDialog::OnButtonClicked(id);
  }
}

}  // namespace vgp
