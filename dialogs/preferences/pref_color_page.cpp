// The colour page: the colours of new objects on drawn buttons, fading, and
// random interiors (which take the interior colour out of the user's hands).

#include <QEvent>
#include <QPainter>
#include <QPushButton>

#include "dialogs/preferences/pref_pages.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Shows the page's colours by painting its buttons straight from the value slots. An event filter
// replaces the buttons' own painting, a click changes the slot and asks for a repaint, and each
// load refreshes them all. Button ids 1008 to 1015 run parallel to slots 4 to 11, and painting and
// clicking both depend on that match.
QColor FromColorRef(int32_t colorRef) {
  const auto c = static_cast<uint32_t>(colorRef);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// This slot belongs to control 1262, the random-interior box, in the page table.
constexpr int kRandomInteriorSlot = 3;
const QColor kGreyOutline(192, 192, 192);

}  // namespace

PrefColorPage::PrefColorPage(DialogValue* values, PreferencesRunState* run) : PrefPage(kPrefPageColor, values, run) {
  for (int id = kFirstColorButton; id <= kLastColorButton; ++id) {
    if (QWidget* button = Control(id)) button->installEventFilter(this);
  }
}

void PrefColorPage::AfterLoad() {
  const bool random = Values() && Values()[kRandomInteriorSlot].value.integer == 1;
  if (QWidget* interior = Control(kInteriorButton)) interior->setEnabled(!random);
  if (QWidget* label = Control(kInteriorLabel)) label->setEnabled(!random);
  for (int id = kFirstColorButton; id <= kLastColorButton; ++id) {
    if (QWidget* button = Control(id)) button->update();
  }
}

void PrefColorPage::OnCommand(int id) {
  // The saving pass brings the box's new state into its slot; the loading pass after it ends in
  // AfterLoad, which enables or disables the interior button. If saving fails, nothing is
  // reloaded.
  if (id == kRandomInteriorBox) {
    // The interior button follows the box at once.
    if (UpdateData(true)) UpdateData(false);
    return;
  }
  if (id < kFirstColorButton || id > kLastColorButton || !Values()) return;
  // Button 1011, the interior, gives 4 + 1011 - 1008 = slot 7.
  DialogValue& slot = Values()[kFirstColorSlot + id - kFirstColorButton];
  uint32_t color = static_cast<uint32_t>(slot.value.integer);
  // When the chooser reports false the slot keeps its colour and no repaint is asked for.
  if (!Host().ChooseCustomColor(color)) return;
  // Only the three colour bytes are stored; the top byte is cleared.
  slot.value.integer = static_cast<int32_t>(color & 0xFFFFFF);
  if (QWidget* button = Control(id)) button->update();
}

bool PrefColorPage::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QPushButton*>(watched);
  if (!button || event->type() != QEvent::Paint || !Values()) return PrefPage::eventFilter(watched, event);
  // The button is found by comparing pointers with the page's controls; 0 means it is none of the
  // colour buttons and paints as usual.
  const int id = [&] {
    for (int i = kFirstColorButton; i <= kLastColorButton; ++i)
      if (Control(i) == button) return i;
    return 0;
  }();
  if (id == 0) return PrefPage::eventFilter(watched, event);
  const DialogValue& slot = Values()[kFirstColorSlot + id - kFirstColorButton];
  const bool grey = id == kInteriorButton && Values()[kRandomInteriorSlot].value.integer == 1;
  QPainter painter(button);
  painter.setPen(grey ? kGreyOutline : QColor(Qt::black));
  painter.setBrush(FromColorRef(slot.value.integer));
  // An outline one pixel wide extends one pixel past the rectangle's width and height. Shrinking a
  // 20 by 20 button to 19 by 19 keeps the right and bottom edges visible.
  painter.drawRect(button->rect().adjusted(0, 0, -1, -1));
  // Returning true stops the event here, otherwise the button would paint its normal face over the
  // colour.
  return true;
}

}  // namespace vgp
