#pragma once
// The format bar ("文本栏"): the font and point-size boxes, the colour button
// with its swatch and the colour menu button, bold, italic and underline and
// the math-notation bar's toggle. It shows the current text style of the
// front sketch (the text being edited or the selected texts) and applies
// what the user picks to it; Shift held keeps the classes' default styles.

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

#include "app/frame/image_list_toolbar.h"
#include "dialogs/widgets/menu_button.h"

class QAction;
class QMenu;

namespace vgp {

inline constexpr int kFormatBarId = 59396;
inline constexpr int kFontComboId = 1247;
inline constexpr int kSizeComboId = 1246;
inline constexpr int kColourMenuButtonId = 1248;
inline constexpr int kColourButtonId = 1249;
inline constexpr int kFormatBarCommandGroup = 15;

// The combo boxes hand the keyboard back to the sketch when done; Escape,
// Tab and Enter close the list first.
class CLocalComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit CLocalComboBox(QWidget* parent);
  // Where the keyboard goes back to (the main window's active view).
  void SetFocusReturn(std::function<void()> giveBack) { giveBack_ = std::move(giveBack); }
  void GiveFocusBack();

 signals:
  // Escape in the box: the bar shows its value again.
  void EscapePressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab, in the box or its edit field, would walk on to the bar's next
  // control before any key handler sees it: it leaves the bar instead.
  bool focusNextPrevChild(bool next) override;

 private:
  bool HandleKey(QKeyEvent* event);
  std::function<void()> giveBack_;
};

// The size box lets only digits be typed (pasting is not typing) and fills
// its list with the standard sizes as it drops down.
class CSizeComboBox : public CLocalComboBox {
  Q_OBJECT
 public:
  explicit CSizeComboBox(QWidget* parent);
  void showPopup() override;
  std::function<void()> beforeDropDown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class CFormatBar : public CImageListToolBar {
  Q_OBJECT
 public:
  // command: how the bar's buttons reach the main window (bold, italic,
  // underline, the math-notation bar).
  CFormatBar(QWidget* parent, std::function<void(uint32_t)> command);
  ~CFormatBar() override;
  bool IsCreated() const { return created_; }

  // The boxes and buttons after the current text style; all disabled when
  // `enabled` is clear or there is no style.
  void UpdateFromTextFormat(bool enabled);
  // Recent fonts first (each with its list index), an empty separator item
  // (index 0), then every font of the list; the typed text is kept.
  void RefillFontList();

  // What the user picked, applied: the font box's text, the size box's text
  // (a message for a text that is no size), a colour.
  void ApplyFontFromBox();
  void ApplySizeFromBox();
  void ApplyColour(uint32_t colour);
  // Shows a size in twentieths of a point and remembers it.
  void ShowSize(int64_t twentieths);
  // The colour button's chooser and the colour menu button's pop-up.
  void ChooseColour();
  void ShowColourPopup();

  QComboBox* FontBox() const { return fontBox_; }
  QComboBox* SizeBox() const { return sizeBox_; }
  CMenuButton* ColourMenuButton() const { return colourMenu_; }
  QAbstractButton* ColourButton() const { return colourButton_; }
  QAction* CommandAction(uint32_t command) const;
  int64_t LastSize() const { return lastSize_; }
  const QString& LastAppliedFont() const { return lastFont_; }
  bool BarEnabled() const { return enabled_; }
  // Set while the bridge itself shows or hides the bar.
  bool& ChangingVisibility() { return changingVisibility_; }

  // The colour popup's menu while it is open (tests), else null.
  QMenu* OpenColourPopup() const { return colourPopup_; }

 protected:
  void hideEvent(QHideEvent* event) override;
  // The Display menu's item reads "hide" while the bar shows.
  void showEvent(QShowEvent* event) override;
  // Leaving a box applies what it holds.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectFontOfStyle(int16_t field);
  void ReselectLastFont();
  void GiveFocusBack();
  static void RecentFontsChanged(void* data, int32_t fontIndex);

  std::function<void(uint32_t)> command_;
  QPointer<CLocalComboBox> fontBox_;
  QPointer<CSizeComboBox> sizeBox_;
  QPointer<CMenuButton> colourMenu_;
  QPointer<QAbstractButton> colourButton_;
  QMenu* colourPopup_ = nullptr;
  int64_t lastSize_ = 0;
  QString lastFont_;
  void* fontObserver_ = nullptr;
  bool enabled_ = false;
  bool created_ = false;
  bool changingVisibility_ = false;
  bool refillPending_ = false;
  bool applying_ = false;
};

// The format bar of a main window; null when it has none.
CFormatBar* FormatBarOf(QWidget* window);

}  // namespace vgp
