#pragma once
// The font dialog: font, size, bold, italic, underline and colour of one text
// style, with a live sample. Each field may be unspecified (0), so that one
// dialog edits the common style of texts whose styles differ: the boxes then
// show indeterminate and only what the user touches becomes definite.

#include <QString>
#include <array>
#include <optional>

#include "VGPCore/interaction/commands/text_style_command.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "dialogs/framework/vgp_dialog.h"

class QComboBox;

namespace vgp {

class ExchangeContext;

class CVgpFontDialog : public CVGPDialog {
  Q_OBJECT

 public:
  // The colour the colour pop-up shows as current: the style's own, else the
  // contrast colour of the current view's port; none without either.
  static std::optional<uint32_t> ShownColour(const MfsStyle& style);
  static constexpr int kFontTemplate = 180;
  static constexpr int kFontList = 1121;
  static constexpr int kSizeList = 1122;
  static constexpr int kBoldBox = 1123;
  static constexpr int kItalicBox = 1124;
  static constexpr int kUnderlineBox = 1125;
  static constexpr int kColourMenuButton = 1248;
  static constexpr int kColourSwatch = 1249;
  static constexpr int kSample = 1266;
  static constexpr int kColourMenuCommand = 3248;
  static constexpr size_t kSizeTextCapacity = 40;

  // The context holds the style to edit and an optional caption (may be null
  // for a subclass that keeps its styles itself). A null parent: the main window.
  CVgpFontDialog(QWidget* parent, TextStyleDialogRecord* context, int templateId = kFontTemplate);

  // The style being edited, or null.
  virtual MfsStyle* GetStyle();
  virtual QString GetCaption() const;
  bool SavedPlacement(bool store, QPoint& point) override;

  QString RememberedFace() const { return face_; }
  QComboBox* FontList() const;
  QComboBox* SizeList() const;

  // The controls into a style: with a context, a size that cannot be read
  // refuses (message shown, the exchange failed); without one it is skipped.
  bool SaveStyleControls(MfsStyle& style, ExchangeContext* context);
  void LoadStyleControls(const MfsStyle& style);
  // The style the sample shows: the controls over a copy of the style.
  MfsStyle SampleStyle();

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
  void OnButtonClicked(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  void FillFontList();
  void RepaintSample();
  // Merges a colour (red in the low byte) into the style.
  void SetStyleColour(uint32_t colorRef);

 private:
  void FontChosen(int index);
  void SizeEdited(const QString& text);
  void CheckClicked(int id);
  void ShowColourMenu();
  void ChooseOtherColour();
  void PaintSwatch(QWidget* button);
  void PaintSample(QWidget* button);

  TextStyleDialogRecord* record_ = nullptr;
  QString face_;
  // Per box (bold, italic, underline): whether the field was definite when
  // loaded, and the state the dialog set.
  std::array<bool, 3> definite_{};
  std::array<Qt::CheckState, 3> states_{};
  bool trimming_ = false;
};

}  // namespace vgp
