// The label-several-objects dialog.

#include "dialogs/labels/label_multiple_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "VGPCore/interaction/commands/label_multiple_command.h"
#include "VGPCore/text/captions/label_sequence_caption.h"
#include "dialogs/sheets/edit_text_helpers.h"
#include "dialogs/widgets/character_cut.h"
#include "dialogs/widgets/mfs_button.h"

namespace vgp {

namespace {

// Shared by all instances, so the place survives from one opening to the next.
PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

// Into the record's slot: what fits, never part of a character.
void CopyIntoStartLabel(const QString& text, char16_t (&slot)[kStartLabelCapacity]) {
  // One unit is kept back for the terminator. The cut may fall shorter still, when the limit would
  // split a character.
  const QString kept = CutAtCharacter(text, static_cast<int>(kStartLabelCapacity) - 1);
  std::memcpy(slot, kept.utf16(), static_cast<size_t>(kept.size()) * sizeof(char16_t));
  slot[kept.size()] = u'\0';
}

}  // namespace

CLabelMultiple::CLabelMultiple(DialogCompletion callback, void* context, QWidget* parent)
    : CVGPDialog(std::move(callback), kTemplate, context, false, parent) {}

CLabelMultiple::~CLabelMultiple() = default;

bool CLabelMultiple::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

// The cast is unchecked: whoever opens the dialog must pass a LabelDialogRecord, or null, as its
// context.
LabelDialogRecord* CLabelMultiple::Record() const { return static_cast<LabelDialogRecord*>(Context()); }

QLineEdit* CLabelMultiple::StartLabelEdit() const { return qobject_cast<QLineEdit*>(control(kStartLabel)); }

CMfsButton* CLabelMultiple::Sample() const { return qobject_cast<CMfsButton*>(control(kSample)); }

bool CLabelMultiple::OnInitDialog() {
  if (Record() == nullptr) return false;
  // Swapped before the base initialises, so that later lookups by id find the real sample. A
  // control that already has the right class is kept.
  if (QWidget* old = control(kSample); old != nullptr && qobject_cast<CMfsButton*>(old) == nullptr) {
    ReplaceControl(kSample, new CMfsButton(0, this));
  }
  // The sample only shows; the keyboard passes it by. It stays on one line,
  // made smaller when the run is long.
  if (CMfsButton* sample = Sample()) {
    sample->setFocusPolicy(Qt::NoFocus);
    sample->SetWrap(false);
    sample->SetAlignment(0);
    // The template gives the sample only the room of its placeholder; the
    // run takes the dialog's width, out to the right edge of its buttons.
    if (QWidget* help = control(kIdHelp)) {
      QRect place = sample->geometry();
      // Only ever widens: a sample ending at 200 with Help ending at 340 is stretched to 340, one
      // ending at 360 stays.
      place.setRight(std::max(place.right(), help->geometry().right()));
      sample->setGeometry(place);
    }
  }
  if (QLineEdit* edit = StartLabelEdit()) {
    // textEdited fires for the user's typing and not for setText, so a reload that rewrites the
    // field does not start another exchange.
    connect(edit, &QLineEdit::textEdited, this, [this] { StartLabelEdited(); });
  }
  CVGPDialog::OnInitDialog();
  if (QLineEdit* edit = StartLabelEdit()) {
    RefreshControlTextForFont(edit);
    edit->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first key typed replaces the old label.
    edit->selectAll();
  }
  return true;
}

// Keywords are converted first, so the record receives the converted text. The saving exchange
// then runs the callback, which can ask for a reload of the sample and OK.
void CLabelMultiple::StartLabelEdited() {
  if (QLineEdit* edit = StartLabelEdit()) ConvertTypedKeywordsInEdit(edit);
  ExchangeAndNotify(true);
}

bool CLabelMultiple::DoDataExchange(bool save) {
  LabelDialogRecord* record = Record();
  if (record == nullptr) return true;
  QLineEdit* edit = StartLabelEdit();
  auto* box = qobject_cast<QCheckBox*>(control(kShowLabels));
  const bool boxVisible = (record->showLabelsFlags & kLabelSlotVisible) != 0;
  if (save) {
    if (edit) CopyIntoStartLabel(edit->text(), record->startLabel);
    // A hidden or disabled box leaves the record's value untouched.
    if (box && boxVisible && (record->showLabelsFlags & kLabelSlotEnabled) != 0) {
      record->showLabels = box->isChecked() ? 1 : 0;
    }
    return true;
  }
  // fromUtf16 reads up to a terminator, so one is forced into the last slot to keep it within the
  // array.
  record->startLabel[kStartLabelCapacity - 1] = u'\0';
  const QString stored = QString::fromUtf16(record->startLabel);
  // Rewritten only when different, because setText moves the caret to the end. The old caret is
  // put back within the new length: caret 5 in a text cut to 3 becomes 3.
  if (edit && edit->text() != stored) {
    const int caret = edit->cursorPosition();
    edit->setText(stored);
    edit->setCursorPosition(std::min(caret, static_cast<int>(stored.size())));
  }
  if (box) {
    box->setVisible(boxVisible);
    if (boxVisible) {
      box->setChecked(record->showLabels != 0);
      box->setEnabled((record->showLabelsFlags & kLabelSlotEnabled) != 0);
    }
  }
  // Built from the record rather than the field, so the sample shows the label as stored, after
  // any cut.
  if (CMfsButton* sample = Sample()) sample->SetTree(BuildLabelSequenceCaption(record->startLabel));
  if (QWidget* ok = control(kIdOk)) ok->setEnabled((record->okFlags & kLabelSlotEnabled) != 0);
  return true;
}

}  // namespace vgp
