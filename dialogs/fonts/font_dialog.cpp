// The font dialog.

#include "dialogs/fonts/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cstring>
#include <optional>

#include "VGPCore/text/captions/recent_fonts.h"
#include "dialogs/fonts/colour_popup.h"
#include "dialogs/fonts/font_style_rules.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/sheets/control_text.h"
#include "dialogs/sheets/edit_text_helpers.h"
#include "dialogs/widgets/exchange_context.h"
#include "dialogs/widgets/menu_button.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/system_font_list.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Loads one text style into the controls, lets the user change it there, and writes it back when
// the data exchange saves. Font, size and box states wait in the controls and in states_ until
// SaveStyleControls runs, while a colour is merged into the style at once. The sample is painted
// from a copy of the style with the controls laid over it, so a handler that changes something
// only has to ask for a repaint. A field of 0 is unspecified: it loads as an empty or
// indeterminate control, and saving such a control leaves the field as it was.
constexpr int kBoxes[3] = {CVgpFontDialog::kBoldBox, CVgpFontDialog::kItalicBox, CVgpFontDialog::kUnderlineBox};
// Runs parallel to kBoxes, and definite_ and states_ use the same index, so the order of all four
// must agree.
constexpr int kBoxFields[3] = {kStyleWeight, kStyleSlant, kStyleUnderline};
constexpr uint16_t kUnreadableSize = 36888;
constexpr int kSampleList = 3;
constexpr int kSampleItem = 28;
// The swatch of an unspecified colour: almost black, so that it reads as none.
constexpr uint32_t kNoColourSwatch = 0x010000;
// An unset size draws at 12, as captions do.
constexpr int kSampleDefaultSize = 12;

// The answer -1 is how OnButtonClicked tells the three style boxes from other controls.
int BoxIndex(int id) {
  for (int i = 0; i < 3; ++i)
    if (kBoxes[i] == id) return i;
  return -1;
}

QColor FromColorRef(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// A channel is stored plus one, so that 0 can mean unspecified: fields 256, 1, 1 give 0x0000FF,
// pure red. Only three zeros together mean no colour; a single zero beside set channels is clamped
// to 0.
std::optional<uint32_t> StyleColour(const MfsStyle& style) {
  if (style[kStyleRed] == 0 && style[kStyleGreen] == 0 && style[kStyleBlue] == 0) return std::nullopt;
  auto channel = [&](int field) { return static_cast<uint32_t>(std::clamp<int>(style[field] - 1, 0, 255)); };
  return channel(kStyleRed) | (channel(kStyleGreen) << 8) | (channel(kStyleBlue) << 16);
}

PlacementStore& FontDialogPlacement() {
  // Built on first use and kept for the run of the program, so it outlives the dialogs that use
  // it.
  static PlacementStore store;
  return store;
}

}  // namespace

CVgpFontDialog::CVgpFontDialog(QWidget* parent, TextStyleDialogRecord* context, int templateId)
    : CVGPDialog(nullptr, templateId, context, false, parent), record_(context) {}

// The pointer leads into the caller's record, so edits land there directly. With null, loading,
// saving and the colour handlers do nothing, and the sample starts from a blank style.
MfsStyle* CVgpFontDialog::GetStyle() { return record_ ? &record_->style : nullptr; }

QString CVgpFontDialog::GetCaption() const { return record_ ? QString::fromStdU16String(record_->caption) : QString(); }

bool CVgpFontDialog::SavedPlacement(bool store, QPoint& point) {
  return UsePlacementStore(FontDialogPlacement(), store, point);
}

// The cast gives null when the template lacks the control or has another kind of widget there, so
// callers test the result.
QComboBox* CVgpFontDialog::FontList() const { return qobject_cast<QComboBox*>(control(kFontList)); }
QComboBox* CVgpFontDialog::SizeList() const { return qobject_cast<QComboBox*>(control(kSizeList)); }

bool CVgpFontDialog::OnInitDialog() {
  SetCaption(GetCaption());
  if (QComboBox* fonts = FontList()) {
    // Qt sends activated only for a choice by the user, so selecting a row in code does not count
    // a font as recently used.
    connect(fonts, &QComboBox::activated, this, [this](int index) { FontChosen(index); });
  }
  if (QComboBox* sizes = SizeList()) {
    connect(sizes, &QComboBox::editTextChanged, this, [this](const QString& text) { SizeEdited(text); });
    connect(sizes, &QComboBox::activated, this, [this](int) { RepaintSample(); });
  }
  for (int id : {kColourSwatch, kSample}) {
    // The dialog draws these two controls itself; eventFilter takes over their paint events.
    if (QWidget* button = control(id)) button->installEventFilter(this);
  }
  const bool done = CVGPDialog::OnInitDialog();
  // The colour menu is a menu button: a press pops the colours up at once,
  // asked for as command 3248.
  if (CMenuButton* menu = AttachMenuButton(*this, kColourMenuButton)) {
    connect(menu, &CMenuButton::MenuRequested, this, [this](int) { ShowColourMenu(); });
  }
  return done;
}

// Rebuilds the list as recent fonts, an empty separator row, then the system fonts. With two
// recent fonts they take rows 0 and 1, the separator row 2, and the system fonts start at row 3.
// Without recent fonts there is no separator.
void CVgpFontDialog::FillFontList() {
  QComboBox* combo = FontList();
  if (!combo) return;
  const QSignalBlocker quiet(combo);
  // Clearing loses the selection, and row numbers shift as recent fonts come and go, so the
  // selection is kept by name.
  const QString remembered = combo->currentText();
  combo->clear();
  const SystemFontList& fonts = SystemFonts();
  // Index 0 is left out, since FontChosen takes that index as no font.
  for (int32_t i = 1; i < fonts.Count(); ++i) combo->addItem(QString::fromStdU16String(fonts[i].name));
  const size_t recent = RecentFontList_Count();
  if (recent > 0) {
    int row = 0;
    for (size_t i = 0; i < recent; ++i) {
      if (const RecentFontEntry* entry = RecentFontList_At(i)) {
        // The row advances only for an entry that exists, so a null one leaves no gap. A recent
        // font also stays in its place among the system fonts, and a search by name finds the
        // upper copy first.
        combo->insertItem(row++, QString::fromUtf16(entry->faceName));
      }
    }
    combo->insertItem(row, QString());
  }
  // A list that is filled selects its first entry of its own accord; an
  // unspecified font must stay unspecified.
  combo->setCurrentIndex(remembered.isEmpty() ? -1 : combo->findText(remembered, Qt::MatchExactly));
}

void CVgpFontDialog::LoadStyleControls(const MfsStyle& style) {
  QComboBox* fonts = FontList();
  if (fonts && fonts->count() == 0) FillFontList();
  if (fonts) {
    const QSignalBlocker quiet(fonts);
    if (style[kStyleFont] > 0) {
      const QString name = QString::fromStdU16String(FontRecordAt(style[kStyleFont]).name);
      const int at = fonts->findText(name, Qt::MatchExactly);
      // A font missing from the list gives -1, which shows no selection. SaveStyleControls then
      // skips the font, so the style keeps it.
      fonts->setCurrentIndex(at);
      if (at >= 0) face_ = name;
    } else {
      fonts->setCurrentIndex(-1);
    }
  }
  if (QComboBox* sizes = SizeList()) {
    const QSignalBlocker quiet(sizes);
    // The list is built anew on each load, because a size outside the standard ones gets a row of
    // its own.
    const SizeListEntries list = SizeListFor(style[kStyleSize]);
    sizes->clear();
    sizes->addItems(list.entries);
    sizes->setCurrentIndex(list.selected);
    // The field must be empty for an unspecified size, since SaveStyleControls reads empty text as
    // leaving the size alone.
    if (list.selected < 0) sizes->setEditText(QString());
  }
  for (int i = 0; i < 3; ++i) {
    const int16_t field = style[kBoxFields[i]];
    // Stays fixed until the next load; later clicks change states_ only, so a box keeps its
    // two-step or three-step cycle.
    definite_[i] = field >= 1;
    states_[i] = CheckStateOfField(field);
    if (auto* box = qobject_cast<QCheckBox*>(control(kBoxes[i]))) {
      const QSignalBlocker quiet(box);
      box->setCheckState(states_[i]);
    }
  }
  RepaintSample();
}

// The size comes last because it alone can be refused. Font and box fields are already in the
// style by then, even when the answer is false.
bool CVgpFontDialog::SaveStyleControls(MfsStyle& style, ExchangeContext* context) {
  if (QComboBox* fonts = FontList(); fonts && fonts->currentIndex() >= 0) {
    // The field holds the font's index plus one, which keeps 0 free for unspecified: index 4 is
    // stored as 5.
    style[kStyleFont] = static_cast<int16_t>(FindFontIndexByName(fonts->currentText().toStdU16String()) + 1);
  }
  // An indeterminate box passes the old field through, so texts with differing styles keep their
  // differences.
  for (int i = 0; i < 3; ++i) style[kBoxFields[i]] = FieldOfCheckState(states_[i], style[kBoxFields[i]]);
  QComboBox* sizes = SizeList();
  const QString text = sizes ? sizes->currentText().left(static_cast<qsizetype>(kSizeTextCapacity) - 1) : QString();
  // An empty field is no error: the style keeps the size it had.
  if (text.isEmpty()) return true;
  if (!context) {
    // The sample takes what it can read and leaves the rest.
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text such as 0 or 40000 gives no size, and the copy then keeps the size of the style.
    if (const auto size = ok ? StyleSizeFromNumber(value) : std::nullopt) style[kStyleSize] = *size;
    return true;
  }
  float value = 0.0f;
  ExchangeFontSizeField(*this, *context, value);
  if (context->Failed()) return false;
  // The style keeps its size in 16 bits; a size beyond them would come back
  // as some other size, so it is refused as unreadable.
  const std::optional<int16_t> size = StyleSizeFromNumber(value);
  if (!size) {
    context->PrepareControl(sizes);
    Host().ShowMessageBox(kMessageOk, LoadString(kUnreadableSize), false, u"");
    // Marks the exchange as failed, which DoDataExchange reads to refuse the save.
    context->Fail();
    return false;
  }
  style[kStyleSize] = *size;
  return true;
}

MfsStyle CVgpFontDialog::SampleStyle() {
  MfsStyle style = GetStyle() ? *GetStyle() : MfsStyle{};
  // The null context keeps this silent: it runs during painting, where a half-typed size must not
  // raise a message.
  SaveStyleControls(style, nullptr);
  return style;
}

bool CVgpFontDialog::DoDataExchange(bool save) {
  MfsStyle* style = GetStyle();
  // Having no style counts as success, so it does not block the exchange.
  if (!style) return true;
  if (!save) {
    LoadStyleControls(*style);
    return true;
  }
  ExchangeContext context(this, true);
  SaveStyleControls(*style, &context);
  return !context.Failed();
}

void CVgpFontDialog::FontChosen(int index) {
  QComboBox* fonts = FontList();
  if (!fonts) return;
  const QString text = fonts->itemText(index);
  const int32_t font = text.isEmpty() ? 0 : FindFontIndexByName(text.toStdU16String());
  if (font == 0) {
    // The separator, or no font of this machine: the last font stays.
    const QSignalBlocker quiet(fonts);
    fonts->setCurrentIndex(face_.isEmpty() ? -1 : fonts->findText(face_, Qt::MatchExactly));
  } else {
    // Comes before the refill, so that the rebuilt list is made from the updated recent fonts.
    RecentFontList_Touch(text.toStdU16String(), font, font);
    FillFontList();
    face_ = text;
    const QSignalBlocker quiet(fonts);
    fonts->setCurrentIndex(fonts->findText(face_, Qt::MatchExactly));
  }
  RepaintSample();
}

void CVgpFontDialog::SizeEdited(const QString& text) {
  // Setting the trimmed text below sends the change signal again, and the flag makes that nested
  // call return at once.
  if (trimming_) return;
  // Typing or pasting 12pt leaves 12, and text that starts with another character leaves nothing.
  const QString digits = KeepLeadingDigits(text);
  if (digits != text) {
    trimming_ = true;
    if (QComboBox* sizes = SizeList(); sizes && sizes->lineEdit()) sizes->lineEdit()->setText(digits);
    trimming_ = false;
  }
  RepaintSample();
}

void CVgpFontDialog::CheckClicked(int id) {
  const int i = BoxIndex(id);
  auto* box = qobject_cast<QCheckBox*>(control(id));
  if (i < 0 || !box) return;
  // The dialog, not the box, decides the next state.
  states_[static_cast<size_t>(i)] = NextCheckState(definite_[static_cast<size_t>(i)], states_[static_cast<size_t>(i)]);
  const QSignalBlocker quiet(box);
  // Replaces whatever state the box gave itself on the click; the blocked signals keep this from
  // looking like another change.
  box->setCheckState(states_[static_cast<size_t>(i)]);
  RepaintSample();
}

// Adds one to each channel, the reverse of StyleColour. Black becomes 1, 1, 1 and so stays apart
// from the unspecified 0, 0, 0.
void CVgpFontDialog::SetStyleColour(uint32_t colorRef) {
  MfsStyle* style = GetStyle();
  if (!style) return;
  MfsStyle colour;
  colour[kStyleRed] = static_cast<int16_t>((colorRef & 0xFF) + 1);
  colour[kStyleGreen] = static_cast<int16_t>(((colorRef >> 8) & 0xFF) + 1);
  colour[kStyleBlue] = static_cast<int16_t>(((colorRef >> 16) & 0xFF) + 1);
  MergeTextStyle(colour, *style);
  RepaintSample();
  if (QWidget* swatch = control(kColourSwatch)) swatch->update();
}

void CVgpFontDialog::ShowColourMenu() {
  QWidget* button = control(kColourMenuButton);
  MfsStyle* style = GetStyle();
  if (!button || !style) return;
  // A pop-up closed without a choice gives nothing, and the style stays as it was. The contrast
  // colour that may be ticked here is not written to the style unless it is picked.
  if (const std::optional<uint32_t> chosen = TrackColourPopup(button, ShownColour(*style))) SetStyleColour(*chosen);
}

std::optional<uint32_t> CVgpFontDialog::ShownColour(const MfsStyle& style) {
  if (std::optional<uint32_t> own = StyleColour(style)) return own;
  // A text without a colour of its own is drawn in the view's contrast
  // colour, so that is the colour it shows; with no view, none is current.
  GraphicsPort* port = nullptr;
  if (Host().GetCurrentViewPort(port) && port != nullptr) return PortContrastColor(*port) & 0xFFFFFFu;
  return std::nullopt;
}

void CVgpFontDialog::ChooseOtherColour() {
  MfsStyle* style = GetStyle();
  if (!style) return;
  // A style without a colour offers black as the starting value.
  uint32_t color = StyleColour(*style).value_or(0);
  if (Host().ChooseCustomColor(color)) SetStyleColour(color & 0xFFFFFF);
}

void CVgpFontDialog::OnButtonClicked(int id) {
  if (BoxIndex(id) >= 0) {
    CheckClicked(id);
  } else if (id == kColourMenuButton || id == kColourMenuCommand) {
    ShowColourMenu();
  } else if (id == kColourSwatch) {
    ChooseOtherColour();
  } else {
    // Ids not handled above must go on to the base class, or its own buttons would stop working.
    CVGPDialog::OnButtonClicked(id);
  }
}

void CVgpFontDialog::RepaintSample() {
  // The update is only queued, so several requests within one event end in a single paint.
  if (QWidget* sample = control(kSample)) sample->update();
}

void CVgpFontDialog::PaintSwatch(QWidget* button) {
  QStylePainter painter(button);
  QStyleOptionButton face;
  face.initFrom(button);
  face.features = QStyleOptionButton::Flat;
  painter.drawControl(QStyle::CE_PushButtonBevel, face);
  const MfsStyle* style = GetStyle();
  const uint32_t color = style ? StyleColour(*style).value_or(kNoColourSwatch) : kNoColourSwatch;
  const QRect r = button->rect();
  // Both corners are part of the rectangle, so three pixels of the button face stay free at the
  // top, right and bottom, and none at the left. A button 20 pixels high gets rows 3 to 16 filled.
  painter.fillRect(QRect(QPoint(r.left(), r.top() + 3), QPoint(r.right() - 3, r.bottom() - 3)), FromColorRef(color));
}

void CVgpFontDialog::PaintSample(QWidget* button) {
  const MfsStyle style = SampleStyle();
  QPainter painter(button);
  painter.fillRect(button->rect(), Qt::white);
  QFont font = DialogFont();
  // An unspecified font keeps the family of the dialog font.
  if (style[kStyleFont] > 0) font.setFamily(QString::fromStdU16String(FontRecordAt(style[kStyleFont]).name));
  // The sample shows the style as captions draw it: a size is the height in
  // pixels.
  font.setPixelSize(style[kStyleSize] > 0 ? style[kStyleSize] : kSampleDefaultSize);
  // Only 2 means on; off (1) and unspecified (0) both draw plain, here and in the two lines below.
  font.setBold(style[kStyleWeight] == 2);
  font.setItalic(style[kStyleSlant] == 2);
  font.setUnderline(style[kStyleUnderline] == 2);
  painter.setFont(font);
  painter.setPen(FromColorRef(StyleColour(style).value_or(0)));
  painter.drawText(button->rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromStdU16String(GetListString(kSampleList, kSampleItem)));
}

bool CVgpFontDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    if (watched == control(kColourSwatch)) {
      PaintSwatch(static_cast<QWidget*>(watched));
      // Stops the event here, or the button would paint its own face over the swatch.
      return true;
    }
    if (watched == control(kSample)) {
      PaintSample(static_cast<QWidget*>(watched));
      return true;
    }
  }
  return CVGPDialog::eventFilter(watched, event);
}

}  // namespace vgp
