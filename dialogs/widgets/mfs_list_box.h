#pragma once
// A list of styled-text rows: every row is laid out once, when the owner says
// how many there are, with the list's own font, and drawn from then on at
// the size it was measured at. Subclasses say what row i holds.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "dialogs/widgets/owner_draw_list_box.h"

namespace vgp {

class CMFSListBox : public COwnerDrawListBox {
  Q_OBJECT
 public:
  struct ItemSize {
    int16_t width = 0;
    int16_t height = 0;
  };

  explicit CMFSListBox(QWidget* parent = nullptr);
  ~CMFSListBox() override;

  // Lays every row out (LayoutItemText once each), then fills the list.
  void SetItemCount(int count) override;
  void DrawItemContent(DrawItemRecord& record) override;
  // The row's laid-out size with a pixel of room on every side.
  void MeasureItemContent(MeasureItemRecord& record) override;

  const std::vector<ItemSize>& ItemSizes() const { return sizes_; }
  // The state's font and size for the list's font: the face's font field and
  // the font's em height; every flag off, no colour, script level 0.
  void PrepareTextStyle(TextDrawState& state) const;

 protected:
  // Draws row i into the text rectangle of the state's port.
  virtual void DrawItemText(TextDrawState& state, int item, const Rect16& rect) = 0;
  // Measures row i.
  virtual void LayoutItemText(TextDrawState& state, int item, ItemSize& size) = 0;

 private:
  std::vector<ItemSize> sizes_;
};

}  // namespace vgp
