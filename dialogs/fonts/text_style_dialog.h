#pragma once
// The text-style dialog: the font dialog with the six kinds of text of new
// objects on its left, each with its own style, and the apply-scope boxes of
// the page that opened it, mirrored both ways.

#include <array>

#include "dialogs/fonts/font_dialog.h"
#include "dialogs/widgets/dialog_controls.h"

namespace vgp {

inline constexpr size_t kTextKindCount = 6;
using TextStyleTable = std::array<MfsStyle, kTextKindCount>;

class CVgpTextStyleDialog : public CVgpFontDialog {
  Q_OBJECT

 public:
  static constexpr int kStylesTemplate = 312;
  static constexpr int kKindList = 1293;
  static constexpr int kHelpTopic = 66;

  // owner: the page whose scope boxes the dialog mirrors (may be null);
  // scope: the apply scope the boxes stand for, written on each click.
  CVgpTextStyleDialog(QWidget* owner, DialogControls* ownerBoxes, TextStyleTable* styles, int* scope,
                      bool scopeEnabled);

  MfsStyle* GetStyle() override;
  QString GetCaption() const override { return QString(); }
  bool SavedPlacement(bool store, QPoint& point) override;
  int SelectedKind() const { return kind_; }

 protected:
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;

 private:
  void KindChosen(int row);

  DialogControls* ownerBoxes_ = nullptr;
  TextStyleTable* styles_ = nullptr;
  int* scope_ = nullptr;
  bool scopeEnabled_ = false;
  int kind_ = 0;
};

}  // namespace vgp
