// The missing-givens dialog of custom tools.

#include "dialogs/messages/missing_givens_dialog.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "VGPCore/interaction/custom_tools/tool_apply.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "dialogs/framework/control_factory.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/widgets/mfs_button.h"

namespace vgp {

namespace {

constexpr int kTemplate = 313;
constexpr int kExplanation = 1731;
// The explanation area before fitting, in dialog units.
constexpr int kExplanationWidthDlu = 200;
constexpr int kExplanationHeightDlu = 24;
constexpr int kMarginDlu = 7;
constexpr int kGapDlu = 6;

// Shared by all missing-givens dialogs, and kept apart from the stores of the other dialogs.
PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

// The plain text of the styled explanation, for the stand-in label.
QString PlainExplanation(const std::u16string& styled) {
  MfsNode* tree = nullptr;
  // A parse that ends in no more than a warning is good enough to print. Anything worse, or no
  // tree at all, falls back to the raw styled text, so that the user still sees the message.
  if (ParseMfs(nullptr, &tree, styled) > kMfsParseWarning || tree == nullptr) return QString::fromStdU16String(styled);
  const std::string plain = PrintMfsPlainText(tree, 0);
  // The tree is ours to free; the printed text is a string of its own and outlives it.
  FreeMfsNode(tree);
  return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()));
}

}  // namespace

CMissingGivens::CMissingGivens(DialogCompletion callback, void* context, QWidget* parent)
    : CVGPDialog(std::move(callback), kTemplate, context, false, parent) {}

bool CMissingGivens::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

QWidget* CMissingGivens::Explanation() const { return control(kExplanation); }

// Data goes one way only, from the record to the widget, as there is nothing here for the user to
// edit. A label gets plain text, and another widget gets the styled source through its mfsText
// property.
bool CMissingGivens::DoDataExchange(bool save) {
  const auto* record = static_cast<const MissingGivensRecord*>(Context());
  if (save || record == nullptr) return true;
  QWidget* explanation = Explanation();
  if (auto* label = qobject_cast<QLabel*>(explanation)) {
    label->setText(PlainExplanation(record->message));
  } else if (explanation != nullptr) {
    explanation->setProperty("mfsText", QString::fromStdU16String(record->message));
  }
  if (explanation) explanation->update();
  return true;
}

// The height the explanation needs at its present width. A wrapping label answers through
// heightForWidth, other widgets through their size hint; a missing widget needs 0, which makes Fit
// leave the size alone.
int CMissingGivens::NeededHeight() const {
  const QWidget* explanation = Explanation();
  if (explanation == nullptr) return 0;
  if (explanation->hasHeightForWidth()) return explanation->heightForWidth(explanation->width());
  return explanation->sizeHint().height();
}

bool CMissingGivens::OnInitDialog() {
  // The styled-text button shows the explanation with its styles, wrapped at
  // the area's width; without it (a run with no styled-text class registered)
  // a wrapping label shows its plain text.
  if (auto* styled = qobject_cast<CMfsButton*>(Explanation())) {
    styled->SetWrap(true);
  } else {
    auto* label = new QLabel(this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    ReplaceControl(kExplanation, label);
  }
  const DialogBaseUnits units = DialogFontUnits();
  const int margin = DluToPixelsX(kMarginDlu, units);
  // Looked up again, since ReplaceControl may have put the label in the place of the template's
  // widget.
  QWidget* explanation = Explanation();
  QWidget* ok = control(kIdOk);
  QWidget* help = control(kIdHelp);
  const int areaWidth = DluToPixelsX(kExplanationWidthDlu, units);
  explanation->setGeometry(margin, margin, areaWidth, DluToPixelsY(kExplanationHeightDlu, units));
  // QRect::bottom is the last row inside the rectangle, hence the 1: an area from 10 with a height
  // of 40 has its bottom at 49, and the gap starts at 50.
  const int y = explanation->geometry().bottom() + 1 + DluToPixelsY(kGapDlu, units);
  const int width = areaWidth + 2 * margin;
  if (help) help->move(margin, y);
  if (ok) ok->move(width - margin - ok->width(), y);
  const int height = y + (ok ? ok->height() : 0) + margin;
  resize(width, height);
  // The sizes before fitting are the base from which Fit works out the growth, and lastSize_ is
  // the base from which resizeEvent works out how far to move the controls.
  windowAtInit_ = QRect(pos(), size());
  explanationAtInit_ = explanation->geometry();
  okAtInit_ = ok ? ok->geometry() : QRect();
  lastSize_ = size();
  // A resizable layout of no rows: the window is not fixed, so that it can grow.
  static const ControlLayoutEntry kNoRows[] = {{0, 0, 0}};
  SetResizeLayout(false, kNoRows);
  CVGPDialog::OnInitDialog();
  // Set before Fit, because resizeEvent ignores resizes until then and it is Fit's resize that
  // must stretch the explanation and move the buttons.
  initialised_ = true;
  Fit();
  return true;
}

// Grows the window by what the explanation lacks, counted from the recorded sizes and not the
// current ones, so a second call does not add the growth again. An area of 40 that needs 100 turns
// a window 150 high into one of 210. A shorter text shrinks nothing, and the size is fixed either
// way.
void CMissingGivens::Fit() {
  const int extra = NeededHeight() - explanationAtInit_.height();
  if (extra > 0 && height() != windowAtInit_.height() + extra) {
    setMinimumSize(windowAtInit_.width(), windowAtInit_.height() + extra);
    resize(windowAtInit_.width(), windowAtInit_.height() + extra);
  }
  setFixedSize(size());
}

void CMissingGivens::resizeEvent(QResizeEvent* event) {
  CVGPDialog::resizeEvent(event);
  if (!initialised_) return;
  const int dw = event->size().width() - lastSize_.width();
  const int dh = event->size().height() - lastSize_.height();
  // Updated with each event, so that the next one moves the controls only by the new difference.
  lastSize_ = event->size();
  // The explanation takes up the extra height but keeps its width, which its wrapping and needed
  // height depend on.
  if (QWidget* explanation = Explanation()) explanation->resize(explanation->width(), explanation->height() + dh);
  MoveControlBy(control(kIdHelp), 0, dh);
  MoveControlBy(control(kIdOk), dw, dh);
}

}  // namespace vgp
