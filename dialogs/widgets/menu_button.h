#pragma once
// The push button with a drop-down arrow that bars and dialogs use to offer a
// menu: pressed, it either opens its own list of items as a pop-up menu or
// asks its owner to show one. Its face (a raised double edge, the text from
// 20 pixels in, room kept for the arrow) is shared with the colour buttons
// that draw the same look without being menu buttons.
//
// The press acts at once, on the mouse button going down or on the access
// key, and is not also reported as a click. While a pop-up is open the idle
// driver keeps the construction's animations going: it serves every event
// loop as it waits, menus' included.

#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>

class QMenu;
class QPainter;

namespace vgp {

class DialogControls;

// Pixels on the right of a menu button kept for its arrow.
inline constexpr int kMenuButtonArrowWidth = 22;
// A button without items asks its owner for the command of its control id plus this.
inline constexpr int kMenuButtonCommandOffset = 2000;
// The title of a button's own pop-up shows at most this many characters of its text.
inline constexpr int kMenuButtonTitleLength = 80;
// The list entry that stands for a separator.
inline constexpr char16_t kMenuButtonSeparator[] = u"-";

// Set while a menu button's press is handled: its own pop-up is open or its
// owner is showing one. Main thread only.
bool& MenuButtonPressed();

// The face of a menu or colour button on the rectangle: the button-face
// colour, a raised outer edge one pixel in (highlight top and left, black
// bottom and right) and an inner edge one pixel further in (face, shadow);
// with the focus both edges end one pixel further in at the right and bottom,
// a black frame goes round the whole face and a focus rectangle 4 pixels
// inside it. The text (access keys underlined) fills the rectangle from
// (left + 20, top + 4) to the inner edge, less `arrowWidth` at the right when
// there is room for it: with an end ellipsis on the face colour when enabled,
// embossed (white one pixel down and right, then grey) when not. Colours come
// from the palette, the text's font from the painter.
void DrawMenuButtonFace(QPainter& painter, const QRect& rect, bool focused, bool enabled, const QString& text,
                        int arrowWidth, const QPalette& palette);

// The width a menu or colour button needs to show the text (access keys
// marked with "&") whole on its face beside the arrow, with the focus frame,
// in the font.
int MenuButtonWidthFor(const QFont& font, const QString& text);

// The drop-down arrow: a triangle 8 pixels wide and 4 high whose top edge runs
// from 15 to 7 pixels left of the right edge, 8 pixels below the top; moved
// right by half of what a rectangle narrower than the arrow's room lacks.
// Black when `active`, otherwise embossed (grey, white one pixel down and right).
void DrawMenuButtonArrow(QPainter& painter, const QRect& rect, bool active, const QPalette& palette);

class CMenuButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CMenuButton(QWidget* parent = nullptr);
  ~CMenuButton() override;

  // The items of the button's own pop-up, entry i with command first + i
  // (separators, "-", take their number too). Without items a press asks the
  // owner instead (MenuRequested).
  void SetItems(const QStringList& items, int firstCommand);
  void AddItem(const QString& item) { items_.append(item); }
  void ClearItems() { items_.clear(); }
  const QStringList& Items() const { return items_; }
  int FirstCommand() const { return firstCommand_; }

  // An inactive arrow is drawn embossed (nothing to choose).
  void SetArrowActive(bool active);
  bool ArrowActive() const { return arrowActive_; }

  // The control id whose command (plus kMenuButtonCommandOffset) the button
  // asks its owner for.
  void SetControlId(int id);
  int ControlId() const;
  // The access key of the text: the letter after its first "&", upper-cased;
  // a null character when there is none.
  QChar Mnemonic() const { return mnemonic_; }
  // Sets the text and takes its access key.
  void SetCaption(const QString& text);

  // What a press does: with items the own pop-up opens and a chosen item is
  // reported (CommandChosen); without, the owner is asked (MenuRequested).
  // The program-wide pressed flag is set meanwhile.
  void Press();

 signals:
  // Without items: the owner shows its menu for this command (control id + 2000).
  void MenuRequested(int command);
  // An item of the own pop-up was chosen.
  void CommandChosen(int command);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The own pop-up, built for the items; the caller runs and deletes it.
  QMenu* BuildPopup();

 private:
  void ShowOwnPopup();

  QStringList items_;
  int firstCommand_ = 0;
  bool arrowActive_ = true;
  QChar mnemonic_;
};

// Puts a menu button over the dialog's button of that id: its text (and access
// key), place, tab order, font, state and id carry over, and the old button is
// hidden and disposed of. A menu button already there is answered as it is;
// null when the id names no push button.
CMenuButton* AttachMenuButton(DialogControls& controls, int controlId);

}  // namespace vgp
