#pragma once
// A control that shows a styled-text tree (the styled-text button) takes a
// tree handed to it by the value exchange; the tree becomes the control's.

namespace vgp {

struct MfsNode;

class StyledTextReceiver {
 public:
  virtual ~StyledTextReceiver() = default;
  // Takes ownership of the tree (may be null: show nothing).
  virtual void SetStyledText(MfsNode* tree) = 0;
};

}  // namespace vgp
