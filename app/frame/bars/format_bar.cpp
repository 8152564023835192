// The format bar: its boxes, colour buttons and style buttons.

#include "app/frame/bars/format_bar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <array>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/text/captions/recent_fonts.h"
#include "app/frame/bars/size_text.h"
#include "app/frame/commands/colour_menu.h"
#include "app/frame/commands/frame_command_router.h"
#include "app/frame/main_frame.h"
#include "app/frame/menu_builder.h"
#include "app/frame/resource_text.h"
#include "dialogs/widgets/menu_button.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/system_font_list.h"

// Builds a toolbar that shows the text style of the front sketch and changes it.
// UpdateFromTextFormat brings the style into the controls; in the other direction a list pick,
// typed text on leaving a box, or a colour becomes an MfsStyle with just the changed fields set,
// passed to ApplyTextFont under a FrontSketchScope. The style buttons send their command to the
// callback instead. lastFont_ and lastSize_ hold what was last shown, so that unusable input can
// be replaced. InitBarResources has to run before the icons are loaded, and stands outside the
// namespace because Q_INIT_RESOURCE cannot be used inside one.
static void InitBarResources() { Q_INIT_RESOURCE(bars); }

namespace vgp {

namespace {

constexpr uint16_t kFormatBarTitle = 1204;
constexpr QSize kImageSize(24, 24);
constexpr QSize kButtonSize(31, 30);
constexpr int kFontBoxWidth = 186;
constexpr int kFontTextLimit = 32;
constexpr int kSizeTextLimit = 4;
constexpr int kColourButtonWidth = 15;
// In points, while ShowSize and the size checks count twentieths of a point: 12 here is 240 there.
constexpr std::array<int, 11> kStandardSizes = {9, 10, 12, 14, 16, 18, 24, 36, 48, 64, 72};
constexpr uint32_t kBoldCommand = 32882;
constexpr uint32_t kItalicCommand = 32884;
constexpr uint32_t kUnderlineCommand = 32883;
constexpr uint32_t kMathBarCommand = 33910;
constexpr int kOtherColourItem = 104;
constexpr int kCommandDescriptionList = 4;

// Red sits in the low byte: 0x336699 gives red 0x99, green 0x66 and blue 0x33.
QColor QColorOf(ColorRef colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// The index is not checked, so callers must keep it below SystemFonts().Count().
QString FaceOf(int32_t index) {
  const std::u16string& name = SystemFonts()[index].name;
  return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

// Recent fonts and the font list: the TrueType mark before a TrueType face,
// the empty item as a line between the recent fonts and the rest.
class FontItemDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
      painter->save();
      painter->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
      const int y = option.rect.center().y();
      painter->drawLine(option.rect.left() + 2, y, option.rect.right() - 4, y);
      painter->restore();
      return;
    }
    QStyleOptionViewItem shifted = option;
    // Keeps a column of 22 pixels for the mark, so that faces line up whether or not they have
    // one.
    shifted.rect.setLeft(option.rect.left() + 22);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const int32_t font = index.data(Qt::UserRole).toInt();
    // The item's index is checked against the list as it is now, because the box is refilled
    // through a queued call and may be painted before that.
    if (font > 0 && font < SystemFonts().Count() && (SystemFonts()[font].fontType & kTrueTypeFont)) {
      // Our own mark for a scalable outline face: two overlapping T's.
      painter->save();
      QFont mark = painter->font();
      mark.setPixelSize(11);
      mark.setBold(true);
      painter->setFont(mark);
      painter->setPen(QColor(0x1b, 0x4f, 0x72));
      const QRect box(option.rect.left() + 2, option.rect.top(), 16, option.rect.height());
      painter->drawText(box.translated(-2, -1), Qt::AlignCenter, QStringLiteral("T"));
      painter->setPen(QColor(0x7f, 0x8c, 0x8d));
      painter->drawText(box.translated(3, 2), Qt::AlignCenter, QStringLiteral("T"));
      painter->restore();
    }
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(shifted.rect, Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), 15));
    return size;
  }
};

// The colour button: the flat face and the current text colour's swatch.
class ColourSwatchButton final : public QAbstractButton {
 public:
  explicit ColourSwatchButton(QWidget* parent) : QAbstractButton(parent) {}

 protected:
  // The style is asked for at each paint and no colour is stored, so calling update() is enough to
  // refresh the swatch.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    FrontSketchScope scope;
    MfsStyle style;
    const bool hasStyle = CurrentSketch() != nullptr && GetCurrentTextStyle(style);
    DrawMenuButtonFace(painter, rect(), false, hasStyle && isEnabled(), QString(), 0, palette());
    if (!hasStyle) return;
    const QRect swatch(0, 3, width() - 3, height() - 6);
    // Channels are stored one higher than their value, leaving 0 for no colour: a stored 256
    // paints as 255. Testing red is enough because ApplyColour sets the three together.
    if (style[kStyleRed] > 0) {
      painter.fillRect(swatch, QColor(style[kStyleRed] - 1, style[kStyleGreen] - 1, style[kStyleBlue] - 1));
    } else {
      // No colour of its own: a band of the custom colours.
      const auto& colours = CustomColorTable();
      const int bands = 4;
      for (int i = 0; i < bands; ++i) {
        // Both edges come from the full height, so rounding leaves no gap between bands: a height
        // of 25 gives edges at 0, 6, 12, 18 and 25.
        const int top = swatch.top() + swatch.height() * i / bands;
        const int bottom = swatch.top() + swatch.height() * (i + 1) / bands;
        painter.fillRect(QRect(swatch.left(), top, swatch.width(), bottom - top),
                         QColorOf(colours[static_cast<size_t>(i + 1)]));
      }
    }
  }
  QSize sizeHint() const override { return {kColourButtonWidth, kButtonSize.height()}; }
};

// Looks for the submenu whose first item is the first colour command and takes the text of its
// last item, so the popup reads like the menu. Without a menu builder or such a submenu, the text
// comes from the resource list.
QString OtherColourText() {
  if (MenuBuilder* builder = ActiveMenuBuilder()) {
    for (QAction* top : builder->TopLevelActions()) {
      if (top->menu() == nullptr) continue;
      for (QAction* item : top->menu()->actions()) {
        QMenu* sub = item->menu();
        if (sub == nullptr || sub->actions().isEmpty()) continue;
        if (sub->actions().first()->data().toUInt() == kFirstColorCommand) return sub->actions().last()->text();
      }
    }
  }
  return ListQString(kCommandDescriptionList, kOtherColourItem);
}

}  // namespace

// NoInsert keeps typed text from being added to the list when Return is pressed.
CLocalComboBox::CLocalComboBox(QWidget* parent) : QComboBox(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setInsertPolicy(QComboBox::NoInsert);
}

void CLocalComboBox::GiveFocusBack() {
  if (giveBack_) giveBack_();
}

// Returns true when the key is used up. Return and Tab do not apply the text themselves: giving
// the focus back makes the box lose it, and CFormatBar::eventFilter applies the text then.
bool CLocalComboBox::HandleKey(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    hidePopup();
    // Sent before the focus moves. The size box answers by showing lastSize_ again, so the apply
    // that follows the loss of focus reads the old size and not the typed one.
    emit EscapePressed();
    GiveFocusBack();
    return true;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
    hidePopup();
    GiveFocusBack();
    return true;
  }
  // A plain arrow opens the list instead of stepping through the items. Once the list is open, the
  // key passes on to the usual handling.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) &&
      !view()->isVisible()) {
    showPopup();
    return true;
  }
  return false;
}

// In an editable box the keys go to the line edit, so they are caught there; keyPressEvent covers
// those that reach the box itself.
bool CLocalComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
    return true;
  return QComboBox::eventFilter(watched, event);
}

void CLocalComboBox::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(event)) return;
  QComboBox::keyPressEvent(event);
}

// Tab leads back to the view and not to the next control. Returning true tells Qt that the focus
// has been dealt with.
bool CLocalComboBox::focusNextPrevChild(bool) {
  hidePopup();
  GiveFocusBack();
  return true;
}

CSizeComboBox::CSizeComboBox(QWidget* parent) : CLocalComboBox(parent) {}

// The callback refills the list and may change the text, so it has to finish before the list
// opens.
void CSizeComboBox::showPopup() {
  if (beforeDropDown) beforeDropDown();
  QComboBox::showPopup();
}

// A typed point or space is dropped, so "10.5" arrives as "105". Pasted text does not come through
// here as typed characters and is left to ReadSizeText. Other keys go on to the base filter, which
// handles Escape, Return and the arrows.
bool CSizeComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Typed characters other than digits are dropped; control keys pass.
    if (!text.isEmpty() && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier) &&
        !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'))
      return true;
  }
  return CLocalComboBox::eventFilter(watched, event);
}

CFormatBar::CFormatBar(QWidget* parent, std::function<void(uint32_t)> command)
    : CImageListToolBar(parent), command_(std::move(command)) {
  InitBarResources();
  setObjectName(QStringLiteral("formatBar"));
  setWindowTitle(ResourceQString(kFormatBarTitle));
  // The seven empty entries stand for the items added before the first style button: font box,
  // separator, size box, separator, colour button, menu button, separator. Bold is therefore image
  // 7, and adding a control in front means adding an entry here.
  const std::vector<QString> images = {QString(),
                                       QString(),
                                       QString(),
                                       QString(),
                                       QString(),
                                       QString(),
                                       QString(),
                                       QStringLiteral(":/bars/bold.svg"),
                                       QStringLiteral(":/bars/italic.svg"),
                                       QStringLiteral(":/bars/underline.svg"),
                                       QStringLiteral(":/bars/math_bar.svg")};
  // Stopping here leaves the controls unset, which is why later methods test them before use.
  if (!CreateImageLists(kImageSize, images, kButtonSize)) return;

  auto giveBack = [this] { GiveFocusBack(); };
  fontBox_ = new CLocalComboBox(this);
  fontBox_->setObjectName(QStringLiteral("fontBox"));
  fontBox_->setEditable(true);
  fontBox_->lineEdit()->setMaxLength(kFontTextLimit);
  fontBox_->lineEdit()->installEventFilter(fontBox_);
  fontBox_->setFixedWidth(kFontBoxWidth);
  fontBox_->setItemDelegate(new FontItemDelegate(fontBox_));
  fontBox_->SetFocusReturn(giveBack);
  addWidget(fontBox_);
  addSeparator();

  sizeBox_ = new CSizeComboBox(this);
  sizeBox_->setObjectName(QStringLiteral("sizeBox"));
  sizeBox_->setEditable(true);
  sizeBox_->lineEdit()->setMaxLength(kSizeTextLimit);
  sizeBox_->lineEdit()->installEventFilter(sizeBox_);
  sizeBox_->setFixedWidth(10 * fontMetrics().averageCharWidth() + 24);
  sizeBox_->SetFocusReturn(giveBack);
  addWidget(sizeBox_);
  addSeparator();

  colourButton_ = new ColourSwatchButton(this);
  colourButton_->setObjectName(QStringLiteral("colourButton"));
  colourButton_->setFixedSize(kColourButtonWidth + 8, kButtonSize.height());
  addWidget(colourButton_);
  colourMenu_ = new CMenuButton(this);
  colourMenu_->setObjectName(QStringLiteral("colourMenuButton"));
  colourMenu_->SetControlId(kColourMenuButtonId);
  colourMenu_->setFixedSize(kColourButtonWidth, kButtonSize.height());
  addWidget(colourMenu_);
  addSeparator();

  // The order must match the last four images, since button i takes image 7 + i.
  const std::array<uint32_t, 4> commands = {kBoldCommand, kItalicCommand, kUnderlineCommand, kMathBarCommand};
  for (size_t i = 0; i < commands.size(); ++i) {
    const uint32_t id = commands[i];
    // The resource string holds two parts split by a line break: the first becomes the status tip,
    // the second the button's text.
    QAction* action = addAction(QIcon(Image(static_cast<int>(7 + i))),
                                ResourceQString(static_cast<uint16_t>(id)).section(u'\n', 1, 1));
    action->setData(id);
    action->setCheckable(true);
    action->setStatusTip(ResourceQString(static_cast<uint16_t>(id)).section(u'\n', 0, 0));
    // triggered comes from a user's click and not from setChecked, so UpdateFromTextFormat can set
    // the buttons without sending commands.
    connect(action, &QAction::triggered, this, [this, id] {
      if (command_) command_(id);
    });
  }

  // A pick in a list applies at once; typed text applies when the box is left.
  connect(fontBox_, qOverload<int>(&QComboBox::activated), this, [this] {
    ApplyFontFromBox();
    GiveFocusBack();
  });
  connect(sizeBox_, qOverload<int>(&QComboBox::activated), this, [this] {
    ApplySizeFromBox();
    GiveFocusBack();
  });
  connect(sizeBox_, &CLocalComboBox::EscapePressed, this, [this] { ShowSize(lastSize_); });
  // An editable box keeps the focus itself and hands its focus events to its
  // field directly, past the field's filters: both are watched.
  for (QWidget* watched : {static_cast<QWidget*>(fontBox_), static_cast<QWidget*>(fontBox_->lineEdit()),
                           static_cast<QWidget*>(sizeBox_), static_cast<QWidget*>(sizeBox_->lineEdit())})
    watched->installEventFilter(this);
  // The typed size is read before clear() wipes it and is put back by ShowSize. A size with a
  // message, or no size at all, gives way to lastSize_; a valid one missing from the list, such as
  // 11, stays as typed text.
  sizeBox_->beforeDropDown = [this] {
    const int64_t size = ReadSizeText(sizeBox_->currentText());
    int64_t shown = size;
    if (const uint16_t message = SizeMessage(size); message != 0 || size == kNoSizeText) {
      if (message != 0) Host().ShowMessageBox(1, ResourceQString(message).toStdU16String(), false, u"");
      shown = lastSize_;
    }
    sizeBox_->blockSignals(true);
    sizeBox_->clear();
    for (int points : kStandardSizes) sizeBox_->addItem(QString::number(points));
    sizeBox_->blockSignals(false);
    ShowSize(shown);
  };
  connect(colourButton_, &QAbstractButton::clicked, this, [this] { ChooseColour(); });
  connect(colourMenu_, &CMenuButton::MenuRequested, this, [this] { ShowColourPopup(); });

  // The observer holds a plain pointer to this bar, so the destructor must remove it.
  fontObserver_ = AddFontListObserver(this, &CFormatBar::RecentFontsChanged);
  RefillFontList();
  // Starts blank and disabled until a caller reports a text format.
  UpdateFromTextFormat(false);
  created_ = true;
}

CFormatBar::~CFormatBar() {
  // Null when the constructor stopped early for want of images.
  if (fontObserver_ != nullptr) RemoveFontListObserver(fontObserver_);
}

void CFormatBar::RecentFontsChanged(void* data, int32_t) {
  auto* bar = static_cast<CFormatBar*>(data);
  // Refilled once the change is done, not from inside the list's notice.
  if (bar->refillPending_) return;
  // Several changes before the event loop runs again lead to one refill. The bar is the context
  // object, so the call is dropped if the bar is destroyed first.
  bar->refillPending_ = true;
  QMetaObject::invokeMethod(
      bar,
      [bar] {
        // Cleared before the refill, so a change reported during it queues another.
        bar->refillPending_ = false;
        bar->RefillFontList();
      },
      Qt::QueuedConnection);
}

// Controls added as widgets carry no data and read as 0, so they do not match a real command. The
// result is null if the buttons were not created.
QAction* CFormatBar::CommandAction(uint32_t command) const {
  for (QAction* action : actions())
    if (action->data().toUInt() == command && !action->isSeparator()) return action;
  return nullptr;
}

// Rebuilds the list without losing what stands in the field: the text is saved first, then
// selected again if a face matches or put back as typed. Signals are blocked meanwhile.
void CFormatBar::RefillFontList() {
  if (!fontBox_) return;
  const QString typed = fontBox_->currentText();
  fontBox_->blockSignals(true);
  fontBox_->clear();
  const size_t recent = RecentFontList_Count();
  for (size_t i = 0; i < recent; ++i) {
    const RecentFontEntry* entry = RecentFontList_At(i);
    fontBox_->addItem(QString::fromUtf16(entry->faceName), entry->fontIndex);
  }
  // The empty item is the dividing line, and its 0 marks it as no font for ApplyFontFromBox.
  if (recent > 0) fontBox_->addItem(QString(), 0);
  for (int32_t i = 1; i < SystemFonts().Count(); ++i) fontBox_->addItem(FaceOf(i), i);
  // An empty text is not searched for, as it would match the dividing line.
  const int again = typed.isEmpty() ? -1 : fontBox_->findText(typed, Qt::MatchExactly);
  fontBox_->setCurrentIndex(again);
  if (again < 0) fontBox_->setEditText(typed);
  fontBox_->blockSignals(false);
}

// Puts back the face last shown or applied, or an empty field if there was none.
void CFormatBar::ReselectLastFont() {
  const int index = lastFont_.isEmpty() ? -1 : fontBox_->findText(lastFont_, Qt::MatchExactly);
  fontBox_->setCurrentIndex(index);
  if (index < 0) fontBox_->setEditText(lastFont_);
}

void CFormatBar::ApplyFontFromBox() {
  if (!fontBox_) return;
  const QString text = fontBox_->currentText();
  if (text.isEmpty()) {
    ReselectLastFont();
    return;
  }
  int found = fontBox_->findText(text, Qt::MatchExactly);
  // The prefix search ignores case and takes the first hit, so "cour" finds the first face
  // beginning with "Cour". The exact search goes first, so that a full name is not taken for a
  // longer one.
  if (found < 0) found = fontBox_->findText(text, Qt::MatchStartsWith);
  MfsStyle change;
  if (found < 0) {
    // A name no font has, nor begins with: the default font.
    change[kStyleFont] = 1;
  } else {
    const int32_t font = fontBox_->itemData(found).toInt();
    if (font < 1) {
      ReselectLastFont();
      return;
    }
    fontBox_->setCurrentIndex(found);
    // This may change the recent fonts, but the box is refilled later through a queued call, so
    // found still points at the same row on the next line.
    RecentFontList_Touch(SystemFonts()[font].name, font, font);
    lastFont_ = fontBox_->itemText(found);
    // A style stores the entry plus one, as 0 means no font set: entry 5 is stored as 6.
    change[kStyleFont] = static_cast<int16_t>(font + 1);
  }
  FrontSketchScope scope;
  if (CurrentSketch() == nullptr) return;
  ApplyTextFont(change, 0, ShiftHeld());
  Host().FlushDirtyRegion(true);
}

// An unacceptable size brings a message and the last size back. The value is in twentieths, and
// the style takes whole points: 240 becomes 12.
void CFormatBar::ApplySizeFromBox() {
  if (!sizeBox_) return;
  const int64_t size = ReadSizeText(sizeBox_->currentText());
  if (const uint16_t message = SizeMessage(size); message != 0) {
    Host().ShowMessageBox(1, ResourceQString(message).toStdU16String(), false, u"");
    ShowSize(lastSize_);
    return;
  }
  // Less than one point would divide down to 0, which stands for no size in a style, so nothing is
  // applied.
  if (size < 20) return;
  MfsStyle change;
  change[kStyleSize] = static_cast<int16_t>(size / 20);
  FrontSketchScope scope;
  if (CurrentSketch() == nullptr) return;
  ApplyTextFont(change, 0, ShiftHeld());
  Host().FlushDirtyRegion(true);
}

// Also records the size as lastSize_, the value restored after Escape or a refused entry. Zero or
// less empties the field, and a size missing from the list is shown as plain text.
void CFormatBar::ShowSize(int64_t twentieths) {
  if (!sizeBox_) return;
  lastSize_ = twentieths;
  sizeBox_->blockSignals(true);
  if (twentieths <= 0) {
    sizeBox_->setCurrentIndex(-1);
    sizeBox_->setEditText(QString());
  } else {
    const QString text = ShownSizeText(twentieths);
    const int index = sizeBox_->findText(text, Qt::MatchExactly);
    sizeBox_->setCurrentIndex(index);
    if (index < 0) sizeBox_->setEditText(text);
  }
  sizeBox_->blockSignals(false);
}

// The caller blocks the box's signals. A face that is not in the list leaves both the field and
// lastFont_ empty, so an earlier font cannot come back later.
void CFormatBar::SelectFontOfStyle(int16_t field) {
  // Field 1 is entry 0, the default font, whose face the start-up scan found.
  const std::u16string& name = FontRecordAt(field).name;
  const QString face = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
  const int index = face.isEmpty() ? -1 : fontBox_->findText(face, Qt::MatchExactly);
  fontBox_->setCurrentIndex(index);
  if (index < 0) fontBox_->setEditText(QString());
  lastFont_ = index >= 0 ? fontBox_->itemText(index) : QString();
}

// The boxes and colour buttons follow enabled, while the style buttons also need a style to show.
// When enabled is false the sketch is not asked and the fields go blank.
void CFormatBar::UpdateFromTextFormat(bool enabled) {
  if (!fontBox_ || !sizeBox_) return;
  MfsStyle style;
  bool hasStyle = false;
  if (enabled) {
    FrontSketchScope scope;
    hasStyle = CurrentSketch() != nullptr && GetCurrentTextStyle(style);
  }
  fontBox_->blockSignals(true);
  if (hasStyle && style[kStyleFont] > 0) {
    SelectFontOfStyle(style[kStyleFont]);
  } else {
    fontBox_->setCurrentIndex(-1);
    fontBox_->setEditText(QString());
  }
  fontBox_->blockSignals(false);
  // The style holds points and ShowSize takes twentieths: 12 becomes 240. A missing size is passed
  // as 0 and shows as empty.
  ShowSize(hasStyle && style[kStyleSize] > 0 ? int64_t{style[kStyleSize]} * 20 : 0);
  for (QWidget* control : {static_cast<QWidget*>(fontBox_.data()), static_cast<QWidget*>(sizeBox_.data()),
                           static_cast<QWidget*>(colourButton_.data()), static_cast<QWidget*>(colourMenu_.data())})
    if (control) control->setEnabled(enabled);
  const struct {
    uint32_t command;
    int field;
  } switches[] = {{kBoldCommand, kStyleWeight}, {kItalicCommand, kStyleSlant}, {kUnderlineCommand, kStyleUnderline}};
  for (const auto& s : switches) {
    if (QAction* action = CommandAction(s.command)) {
      action->setEnabled(hasStyle);
      // A button is down for the value 2 alone; unset and other values leave it up.
      action->setChecked(hasStyle && style[s.field] == 2);
    }
  }
  if (colourButton_) colourButton_->update();
  // Read by eventFilter and ShowColourPopup, which do nothing to the text while this is false.
  enabled_ = enabled;
}

void CFormatBar::ApplyColour(uint32_t colour) {
  MfsStyle change;
  // One is added to each channel so that black, stored as 1, 1, 1, differs from no colour at all.
  change[kStyleRed] = static_cast<int16_t>((colour & 0xFF) + 1);
  change[kStyleGreen] = static_cast<int16_t>(((colour >> 8) & 0xFF) + 1);
  change[kStyleBlue] = static_cast<int16_t>(((colour >> 16) & 0xFF) + 1);
  FrontSketchScope scope;
  if (CurrentSketch() == nullptr) return;
  ApplyTextFont(change, 0, ShiftHeld());
  Host().FlushDirtyRegion(true);
  if (colourButton_) colourButton_->update();
}

// The scope closes before the chooser opens, and ApplyColour opens its own. Cancelling leaves the
// text as it is, but the focus goes back to the view either way.
void CFormatBar::ChooseColour() {
  ColorRef seed = 0;
  {
    FrontSketchScope scope;
    // A text without a colour of its own starts the chooser at black.
    if (!CurrentTextColour(seed)) seed = 0;
  }
  uint32_t chosen = seed;
  if (Host().ChooseCustomColor(chosen)) ApplyColour(chosen);
  GiveFocusBack();
}

void CFormatBar::ShowColourPopup() {
  FlushCommandStates();
  if (!enabled_ || !colourMenu_) return;
  ColorRef current = 0;
  bool known = false;
  {
    FrontSketchScope scope;
    known = CurrentTextColour(current);
  }
  QMenu menu(this);
  ShowSwatchesFullSize(&menu);
  // The menu lives on the stack, so this pointer is valid just while exec runs and is cleared
  // right after it, before the early returns.
  colourPopup_ = &menu;
  const CustomColorList* list = GetCustomColors();
  const QColor menuColour = menu.palette().color(QPalette::Window);
  for (int i = 0; i < kColorItemCount; ++i) {
    // A custom list that is missing or too short is filled up from the built-in table, item by
    // item.
    const ColorRef colour = list && static_cast<size_t>(i) < list->colors.size()
                                ? list->colors[static_cast<size_t>(i)]
                                : CustomColorTable()[static_cast<size_t>(i)];
    QAction* item =
        menu.addAction(QIcon(ColourSwatch(colour, known && colour == current, false, menuColour)), QString());
    item->setData(static_cast<uint>(colour));
  }
  menu.addSeparator();
  QAction* other = menu.addAction(OtherColourText());
  other->setObjectName(QStringLiteral("otherColour"));
  const QAction* chosen = menu.exec(colourMenu_->mapToGlobal(QPoint(0, colourMenu_->height())));
  colourPopup_ = nullptr;
  if (chosen == nullptr) return;
  uint32_t colour = chosen->data().toUInt();
  // The last item carries no colour, so it is told apart by its pointer. The chooser then starts
  // at the current colour, or at black if there is none.
  if (chosen == other) {
    colour = known ? current : 0;
    if (!Host().ChooseCustomColor(colour)) return;
  }
  ApplyColour(colour);
}

// Taking the focus from a box also sends its FocusOut, and with it the apply in eventFilter.
void CFormatBar::GiveFocusBack() { FocusActiveView(window()); }

bool CFormatBar::eventFilter(QObject* watched, QEvent* event) {
  // Applying may open a message box that moves the focus again; applying_ keeps such a second
  // FocusOut from starting another apply.
  if (event->type() == QEvent::FocusOut && enabled_ && !applying_) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Opening the list or a message about the text is not leaving the box.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      applying_ = true;
      if (fontBox_ && (watched == fontBox_ || watched == fontBox_->lineEdit())) ApplyFontFromBox();
      if (sizeBox_ && (watched == sizeBox_ || watched == sizeBox_->lineEdit())) ApplySizeFromBox();
      applying_ = false;
    }
  }
  return CImageListToolBar::eventFilter(watched, event);
}

void CFormatBar::hideEvent(QHideEvent* event) {
  CImageListToolBar::hideEvent(event);
  // A spontaneous event comes from the window system, as when the window is minimised. The bar has
  // not been switched off then, so the command state stays.
  if (event->spontaneous()) return;
  MarkCommandGroupDirty(kFormatBarCommandGroup);
  // Telling the host may hide the bar again and lead back here; the flag stops that second round.
  if (!changingVisibility_) {
    changingVisibility_ = true;
    Host().ShowTextFormatBar(false);
    changingVisibility_ = false;
  }
}

void CFormatBar::showEvent(QShowEvent* event) {
  CImageListToolBar::showEvent(event);
  if (!event->spontaneous()) MarkCommandGroupDirty(kFormatBarCommandGroup);
}

// Finds the bar by the object name set in its constructor, so the two must match. The search
// covers nested children, so a bar in a floating window owned by this one is found too. A null
// window gives null.
CFormatBar* FormatBarOf(QWidget* window) {
  return window ? window->findChild<CFormatBar*>(QStringLiteral("formatBar")) : nullptr;
}

}  // namespace vgp
